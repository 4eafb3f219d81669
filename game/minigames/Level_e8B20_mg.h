#pragma once
// The rake and leaf piles of back 20 ("e8back_20_mg.xml"): a board of 13 x 6 cells (SRakeBoard's rules) with
// obstacles, eight leaf piles and a cloth in the bottom wall. The rake ("s_grabli" and its shadow) follows the cursor
// and snaps its four arrows ("s_strelka_*_sel" with their light rays "s_strelka_*") to a free hovered cell; releasing
// the button there rakes every neighbouring pile with a free cell behind it one cell on (0.5 s, a 1.0 to 1.2 pulse).
// A pile raked onto the cloth shrinks to 0.75 and its shadow fades. No pile left on the board wins once per start
// ("a_win_mg_e8b20mg" and "b20_mg"). A tap glides the rake to the tapped point at 1250 units a second first. The
// class reads no logic value; the piles and obstacles are its own models ("e8back_20_mg.qorm"), drawn after "back"
// and kept on the scene's world matrix. Nothing is saved. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/RakeBoard.h"
#include "scenes/PropertyTween.h"

class CROLuchi;

namespace qorgame
{
class CStaticObject3D;
} // namespace qorgame

class CLevel_e8B20_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B20_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_20_mg.qorm";
    // The yard's picture, to which the rake's drawing is clipped.
    static constexpr const wchar_t* kYard = L"back";
    static constexpr uint32_t kModelFlags = 0x10009;
    // Units a second of the touch glide.
    static constexpr float kGlideSpeed = 1250.0f;
    // The skip's arc: the height over the jump's length at its middle, times four.
    static constexpr float kSkipArc = 1.5f;

    using FloatTween = PropertyInterpolator<float>;
    using VecTween = PropertyInterpolator<qormath::Vec3<float>>;

    // One element of the start layout: a pile, an obstacle, a wall piece or the cloth.
    struct MgElem
    {
        int32_t m_Kind = 0;
        std::shared_ptr<qorgame::CStaticObject3D> m_Model;
        std::shared_ptr<qorgame::CStaticObject3D> m_Shadow;
        std::shared_ptr<VecTween> m_Move;
        std::shared_ptr<FloatTween> m_Shrink;
        std::shared_ptr<VecTween> m_Jump;
        std::shared_ptr<FloatTween> m_ShadowFade;
        int32_t m_X = 0;
        int32_t m_Y = 0;
        bool m_bOnCloth = false;
        int32_t m_StartX = 0;
        int32_t m_StartY = 0;

        bool IsPile() const { return SRakeBoard::IsPile(m_Kind); }
        // The model's position, else the shadow's, else the centre of the element's cell.
        qorgame::Vec3f GetPosition() const;
        void SetPosition(const qorgame::Vec3f& at);
        void SetScale(float scale);
    };
    struct Rake
    {
        qorgame::CStaticObject3D* m_Model = nullptr;
        qorgame::CStaticObject3D* m_Shadow = nullptr;
        std::shared_ptr<FloatTween> m_Fade;

        // The model's position, else the shadow's, else the origin.
        qorgame::Vec3f GetPosition() const;
        void SetPosition(const qorgame::Vec3f& at);
    };
    struct Arrow
    {
        qorgame::CStaticObject3D* m_Model = nullptr;
        CROLuchi* m_Rays = nullptr;
        qorgame::Vec3f m_RaysOffset{295.0f, 0.0f, -88.0f};
        bool m_bEnabled = false;
    };
    // The model and shadow of a cell value; nulls for values without models.
    struct SKindModel
    {
        const wchar_t* model;
        const wchar_t* shadow;
    };
    static SKindModel ModelOf(int32_t kind);

    CLevel_e8B20_mg();
    ~CLevel_e8B20_mg() override;

    const SRakeBoard& GetBoard() const { return m_Board; }
    const std::vector<std::shared_ptr<MgElem>>& GetElements() const { return m_Elements; }
    const std::vector<MgElem*>& GetPiles() const { return m_Piles; }
    const std::vector<MgElem*>& GetOnCloth() const { return m_OnCloth; }
    const std::vector<std::shared_ptr<Arrow>>& GetArrows() const { return m_Arrows; }
    const Rake& GetRake() const { return *m_Rake; }
    int32_t GetRakeX() const { return m_RakeX; }
    int32_t GetRakeY() const { return m_RakeY; }
    bool IsPushing() const { return m_bPushing; }
    bool IsSkipping() const { return m_bSkipping; }
    bool IsGliding() const { return m_Glide && m_Glide->m_forward; }
    float GetPulse() const { return *m_Pulse->m_current; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // Empties every list and both boards, makes the rake with its fade and a resting pulse; no board until built.
    void ResetGame();
    // The start layout, the elements with their models, the arrows and the rake looked up; the rake transparent.
    void BuildBoard();
    // The hover and click step at a point of the scene plane.
    void HoverAndClick(const qorgame::Vec3f& point, bool click);
    // The stroke from the rake's cell.
    void StartStroke();

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void UpdateInput(float seconds, qorgame::CMouseCursor* cursor);
    // The touch glide's part of the input step: the click flag, or false while the glide runs.
    bool UpdateGlide(float seconds, qorgame::CMouseCursor* cursor, const qorgame::Vec3f& point, bool clicked,
                     bool& gliding);
    void UpdateStroke(float seconds);
    void UpdateCloth(float seconds);
    void UpdateSkip(float seconds);
    void EvaluateArrows();
    bool HasElementAt(int32_t x, int32_t y) const;
    MgElem* PileAt(int32_t x, int32_t y) const;
    void PutOnCloth(MgElem& pile);

    SRakeBoard m_Board;
    SRakeBoard m_StartBoard;
    std::vector<std::shared_ptr<MgElem>> m_Elements;
    std::shared_ptr<Rake> m_Rake;
    std::vector<MgElem*> m_Piles;
    std::vector<MgElem*> m_OnCloth;
    std::vector<std::shared_ptr<Arrow>> m_Arrows;
    int32_t m_RakeX = SRakeBoard::kNoCell;
    int32_t m_RakeY = SRakeBoard::kNoCell;
    bool m_bPushing = false;
    std::vector<MgElem*> m_Pushed;
    std::shared_ptr<FloatTween> m_Pulse;
    std::shared_ptr<VecTween> m_Glide;
    bool m_bSkipping = false;
};
