#pragma once
// The stained-glass window of back 38 ("e8back_38_mg.xml"): twenty glass pieces float at scattered places and the
// player puts each into its place in the window, by dragging it there (a drag begins 20 units from the press; a piece
// let go within the square root of 700 units of its place snaps in) or by clicking it, which lifts it, and clicking
// its place (or anywhere else, where it flies; a click on the lifted piece itself drops it where it floats). Flights
// take 0.25 s with a hop. Placed pieces can be taken out again. Solved when all twenty are placed. The pieces' homes
// are where the scene file puts them; they start hidden and fade in at set-up while ("find", "active_mg_e8b38mg") is
// 1, or when the scene runs "del_push_e8b38_detal_vitrazh". Input and flights only with a cursor while the value is 1.
// A drag never takes a piece below the upper edge of the scene's "tpo_e8b38mgb38". The pieces are drawn at the
// window's frame "a_puhletaet_01", under it. Positions are in the scene's unscrolled space; the pointer is carried
// there through the inverse of the scene's world matrix. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B38_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B38_mg");
    static constexpr SMiniGameFit kFit = {0.0f, true, 780.0f, 780.0f};
    static constexpr const wchar_t* kFrameEntry = L"a_puhletaet_01";
    static constexpr const wchar_t* kFloorObject = L"tpo_e8b38mgb38";
    static constexpr int32_t kPieces = 20;
    // Squared distances: a drag begins beyond 20 units; a drop snaps within the square root of 700; a click on the
    // lifted piece itself places it within the square root of 50.
    static constexpr float kDragStart = 400.0f;
    static constexpr float kSnap = 700.0f;
    static constexpr float kDropInPlace = 50.0f;
    // Rates per second: a flight and the reload take 0.25 s, the skip and the fade-in 1/3 s.
    static constexpr float kFlightRate = 4.0f;
    static constexpr float kSkipRate = 3.0f;
    static constexpr float kFadeRate = 3.0f;
    // A flight's hop: its height is this share of the way at the middle, times t - t².
    static constexpr float kHop = 1.2f;
    // The floating motion's amplitudes and the x phase's speed factor.
    static constexpr float kFloatX = 3.3f;
    static constexpr float kFloatZ = 1.8f;
    static constexpr float kFloatSpeedX = 1.4f;
    static const qorgame::Vec3f kScatter[kPieces];

    struct SPiece
    {
        qorgame::CStaticObject3D* m_pModel = nullptr;
        qorgame::CTriangleObject3D* m_pPick = nullptr;
        float m_fPhaseX = 0.0f;
        float m_fPhaseZ = 0.0f;
        qorgame::Vec3f m_vBase{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vFrom{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vTo{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vScatter{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vHome{0.0f, 0.0f, 0.0f};
        bool m_bInserted = false;
        bool m_bFloating = false;

        // The model's position; the origin without a model.
        qorgame::Vec3f Position() const;
        // Model and click area to that point.
        void Place(const qorgame::Vec3f& at);
        // While floating: both phases advance by a fresh random speed each (two draws of the program's generator),
        // and a piece with model and click area is placed about its base.
        void UpdateFloat(float dt);
    };

    CLevel_e8B38_mg();
    ~CLevel_e8B38_mg() override;

    const std::vector<SPiece>& GetPieces() const { return m_arPieces; }
    const std::vector<int32_t>& GetOrder() const { return m_arOrder; }
    const SPiece* GetPressed() const { return m_pPressed; }
    const SPiece* GetLifted() const { return m_pLifted; }
    const SPiece* GetCarried() const { return m_pCarried; }
    const SPiece* GetHover() const { return m_pHover; }
    float GetMinZ() const { return m_fMinZ; }
    bool IsFadingIn() const { return m_bFadeIn; }
    bool IsPressed() const { return m_bPressed; }
    bool IsDragging() const { return m_bDragging; }
    bool IsFlying() const { return m_bFlying; }
    bool IsFinished() const { return m_bFinished; }
    bool IsReloading() const { return m_bReloading; }
    bool IsSkipping() const { return m_bSkipping; }

    void RenderEntry(const SBackObject& record) override;

    // The steps of the puzzle, public for the tests as the scene runs them.
    void ResetState();
    void SetupPieces();
    void ScatterPieces();
    void BringToFront(int32_t index);
    void UpdateIdle(qorgame::CMouseCursor* cursor);
    void UpdatePressed(qorgame::CMouseCursor* cursor);
    void UpdateDrag(qorgame::CMouseCursor* cursor);
    void UpdateFlight(float dt);
    void UpdateReloadFlight(float dt);
    void UpdateSkipFlight(float dt);
    // The win, when every piece is placed: the win action (once per start), finished, the replay id.
    void CheckWin();

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Every piece on its way from m_vFrom to m_vTo at `t` of the hop.
    void FlyAll(float t);

    std::vector<int32_t> m_arOrder;
    std::vector<SPiece> m_arPieces;
    SPiece* m_pPressed = nullptr;
    int32_t m_iPressed = -1;
    SPiece* m_pLifted = nullptr;
    SPiece* m_pCarried = nullptr;
    SPiece* m_pHover = nullptr;
    qorgame::Vec3f m_vSavedPos{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_vPressPoint{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_vGrabOffset{0.0f, 0.0f, 0.0f};
    bool m_bFadeIn = false;
    bool m_bPressed = false;
    bool m_bDragging = false;
    bool m_bFlying = false;
    float m_fMinZ = 0.0f;
    float m_fProgress = 0.0f;
    bool m_bFinished = false;
    bool m_bReloading = false;
    bool m_bSkipping = false;
};
