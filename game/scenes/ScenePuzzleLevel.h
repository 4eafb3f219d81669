#pragma once
// The thin base of every puzzle scene, region puzzles and mini-games alike: what each of them would otherwise
// repeat. It takes the scene's actions (a query run in mode 1 is ignored, names are compared without regard to
// case, and every call answers true unless the class's own answer for a name says otherwise), hands "a_back_start",
// "a_skip" and "a_reload_minigame" to the class, reads and sets logic values, carries the cursor into the scene's
// unscrolled space, reads the left button and touch, shows cursor pictures and plays sounds by name, formats names
// with numbers, runs the win action once per start (the latch), and hands the drawing of the scene records the
// class draws its pieces at (its anchors) to the class. Its update runs the class's per-frame step and
// then the level's own update of its two member objects, so no class forgets the latter. It keeps the class's own
// pieces (models and pick meshes the class loads and draws itself) in the scene's frame: each takes the scene's world
// matrix when the class loads it and again whenever the scene's records get it, so no piece drifts when the scene
// scrolls or is fitted. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/GeometryMath.h"
#include "scene/BaseLevel.h"

namespace qorgame
{
class CBaseGeometryObject;
class CMouseCursor;
} // namespace qorgame

// How a scene record's name is compared with the class's anchors.
enum class EAnchorMatch : uint8_t
{
    // Without regard to case.
    Folded,
    Exact,
};

class CScenePuzzleLevel : public CBaseLevel
{
public:
    CScenePuzzleLevel() = default;
    ~CScenePuzzleLevel() override = default;

    // Mode 1 (the framework only asks whether the action could run) changes nothing and answers true. Otherwise
    // "a_back_start" clears the win latch, reaches OnBackStart and hands the own pieces the current world matrix,
    // "a_skip" OnSkip, "a_reload_minigame" OnReload,
    // and any other name OnOtherAction; the answer is true, or OnOtherAction's for the other names.
    bool OnAction(const std::wstring& name, int32_t mode) override;
    // The class's step (UpdatePuzzle), then the level's update of its two member objects.
    void UpdateScene(float seconds, qorgame::CMouseCursor* cursor) override;
    // The class forgets the scene objects it points to (ForgetSceneObjects), then the level unloads them.
    bool UnLoad(uint32_t flags) override;
    // A custom-drawn record that is one of the class's anchors goes to RenderAnchor; any other (a glow the scene
    // marked) gets the base drawing, or none when the class draws only its anchors.
    void RenderEntry(const SBackObject& record) final;
    // Pass 0 inside the design screen when the class asks for it (m_bClipToDesignScreen); the base pass otherwise.
    void RenderPass(int32_t pass) override;

    // Whether the win action ran since the last "a_back_start".
    bool IsWinLatched() const { return m_bWinLatched; }

    // --- The class's own pieces.
    // An object of the class's own loaded from the file, not taken into the scene's frame (point sets are read where
    // they lie); null when the name is null or the load fails (the loader has logged why), so the class skips it
    // wherever it is used.
    template <class T> static std::shared_ptr<T> LoadOwnObject(const wchar_t* file, const wchar_t* name, uint32_t flags)
    {
        if (name == nullptr)
        {
            return nullptr;
        }
        auto object = std::make_shared<T>();
        return object->LoadModel(file, name, flags) ? object : nullptr;
    }
    // A model or pick mesh loaded as above that follows the scene's world matrix from now on.
    template <class T> std::shared_ptr<T> LoadOwnPiece(const wchar_t* file, const wchar_t* name, uint32_t flags)
    {
        return TrackOwnPiece(LoadOwnObject<T>(file, name, flags));
    }
    // A piece the class made itself takes the world matrix now and follows it from then on, as long as the class
    // keeps it; null is passed through untouched.
    template <class T> std::shared_ptr<T> TrackOwnPiece(std::shared_ptr<T> piece)
    {
        if (piece != nullptr)
        {
            FollowWorld(piece);
        }
        return piece;
    }
    // Stops handing the matrix to every piece tracked so far (a class reloading its pieces at its start calls it
    // first, so pieces of an earlier start no longer follow the scene).
    void ForgetOwnPieces() { m_OwnPieces.clear(); }
    // The tracked pieces the class still keeps.
    size_t OwnPieceCount() const;

    // The base operation first, then the scene's world matrix to every own piece.
    void UpdateWorldMatrix() override;
    void ApplyWorldMatrix() override;

    // --- Shared helpers, public so that models, tests and windows reach them as the scene does.
    // The integer value (group, name) of the current player's current episode; 0 when absent. Exact names.
    static int32_t GetLogicValue(const std::wstring& group, const std::wstring& name);
    static void SetLogicValue(const std::wstring& group, const std::wstring& name, int32_t value);
    // The name formatted with numbers or wide text ("s_zasov%.1i", "%ls"); never overflows.
    static std::wstring FormatName(const wchar_t* format, ...);
    // The left button: went down in this frame, down in this and the previous frame, released in this frame.
    static bool IsClick();
    static bool IsHold();
    static bool IsRelease();
    // Input comes from a touch screen.
    static bool IsTouch();
    // Plays the named sound once (value 0, restart); false when it is not listed or the sound system failed.
    static bool PlaySound(const std::wstring& name);
    // Shows the named cursor picture, leaving a cursor that already shows only it unchanged; nothing without a
    // cursor.
    static void ShowCursor(qorgame::CMouseCursor* cursor, const wchar_t* name);
    // The cursor over something clickable.
    static void ShowClickCursor(qorgame::CMouseCursor* cursor) { ShowCursor(cursor, L"cur_click"); }

    // Calls that pass over a missing object, raw or shared pointer alike: a class keeps null for a piece that did
    // not load or a record its scene lacks, and draws, places and fades whatever it has.
    template <class P> static void RenderIfAny(const P& piece)
    {
        if (piece)
        {
            piece->Render();
        }
    }
    template <class P> static void PlaceIfAny(const P& piece, const qorgame::Vec3f& at)
    {
        if (piece)
        {
            piece->SetPosition3D(at);
        }
    }
    template <class P> static void SetAlphaIfAny(const P& piece, float alpha)
    {
        if (piece)
        {
            piece->SetAlpha(alpha);
        }
    }
    template <class P> static void SetRender2DIfAny(const P& piece, bool render2D)
    {
        if (piece)
        {
            piece->SetRender2D(render2D);
        }
    }

    // The cursor's scene point (x, 0, z); the origin without a cursor.
    static qorgame::Vec3f CursorScenePoint(qorgame::CMouseCursor* cursor);
    // The same point carried into the scene's unscrolled space by the inverse of its world matrix.
    qorgame::Vec3f CursorLocalPoint(qorgame::CMouseCursor* cursor);
    // A scene point carried into the unscrolled space.
    qorgame::Vec3f ToLocalPoint(const qorgame::Vec3f& point);

protected:
    // The class's reactions to the standard actions; nothing here.
    virtual void OnBackStart() {}
    virtual void OnSkip() {}
    virtual void OnReload() {}
    // Any other action name (mode is never 1 here); the answer is passed on. True here.
    virtual bool OnOtherAction(const std::wstring& name, int32_t mode) { return true; }
    // The class's per-frame step; nothing here.
    virtual void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) {}
    // Clears every pointer the class keeps to objects of the scene's table, which the unload deletes; the next
    // "a_back_start" looks them up again. Nothing here.
    virtual void ForgetSceneObjects() {}

    // Names the scene records at which the class draws its own pieces, in the order RenderAnchor numbers them, and
    // marks them for custom drawing; a class calls it on "a_back_start", once the scene's records are there.
    // `othersDrawn`: whether the scene's other custom-drawn records (a glow it marks) still get the base drawing.
    void SetAnchors(std::initializer_list<std::wstring_view> names, EAnchorMatch match, bool othersDrawn);
    // The class's drawing at its anchor `index`: its pieces, with the record's own drawing (DrawRecord) before,
    // after or between them, or left out. Here only the record.
    virtual void RenderAnchor(const SBackObject& record, size_t index) { DrawRecord(record); }
    // The base drawing of a custom-drawn record.
    void DrawRecord(const SBackObject& record) { CBaseLevel::RenderEntry(record); }

    // Runs the win action (mode 0, every field) once per start: false, and nothing run, when the latch is set and
    // the class keeps it (m_bRepeatWin off).
    bool RunWin(const std::wstring& action);
    // Sets the latch without running the win: a finish that is not a win (a skip) so that no later move wins again.
    void LatchWin() { m_bWinLatched = true; }

    // A class whose puzzle may be won again within one start sets this (the latch is then never checked).
    bool m_bRepeatWin = false;
    // A class that moves its own camera (a zoom, a pan, a perspective walk) draws past the edges of its picture: it
    // sets this, and its pass 0 keeps inside the design screen (CSceneClip::DesignScreen); the panel and the windows,
    // drawn after the scene, are not clipped.
    bool m_bClipToDesignScreen = false;

private:
    // The index of the anchor of that record name; -1 when it is none.
    int32_t AnchorIndex(const std::wstring& name) const;
    void FollowWorld(const std::shared_ptr<qorgame::CBaseGeometryObject>& piece);
    void ApplyMatrixToOwnPieces();

    bool m_bWinLatched = false;
    // The anchors' names as the scene spells them (to mark them), and as they are compared (folded when the match
    // is).
    std::vector<std::wstring> m_AnchorNames;
    std::vector<std::wstring> m_AnchorKeys;
    EAnchorMatch m_AnchorMatch = EAnchorMatch::Folded;
    bool m_bOthersDrawn = true;
    // Weak, so that a piece the class drops (a reload's old pieces) is neither kept alive nor handed the matrix.
    std::vector<std::weak_ptr<qorgame::CBaseGeometryObject>> m_OwnPieces;
};
