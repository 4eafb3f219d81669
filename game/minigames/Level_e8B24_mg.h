#pragma once
// The chips and rays of back 24 ("e8back_24_mg.xml"): seven chips on a circular track, six rays (line models the
// scene makes) joining fixed pairs of them (SChipsRaysTrack's rules). The player drags a chip along the track; a
// chip dropped too close to another slides on past the chips that crowd it. Solved when every ray lies along a
// target line, which happens where the scene file puts the chips (their home angles); the rays then fade on the
// scene's "rays_off_b24_mg". The skip turns every chip the short way home. Input only with a cursor while ("find",
// "active_mg_e8b24mg") is 1 and until the puzzle is finished; entered at any other value the chips stand home, lit,
// without rays. Chips and rays are drawn at the record "e8b24mg_render", the dragged chip's rays and chips on top.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/ChipsRaysTrack.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B24_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B24_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_24_mg.qorm";
    static constexpr const wchar_t* kLineModel = L"a_e8b24liniya_textura";
    static constexpr const wchar_t* kRenderRecord = L"e8b24mg_render";
    static constexpr uint32_t kModelFlags = 0x10009;
    // Rates per second: the snap takes 0.2 s, the skip 0.25 s, the ray fade 0.5 s.
    static constexpr float kSnapRate = 5.0f;
    static constexpr float kSkipRate = 4.0f;
    static constexpr float kFadeRate = 2.0f;
    static constexpr float kGlowRate = 5.0f;
    static constexpr float kFadeGlowRate = 2.5f;
    static constexpr float kHoverGlow = 0.4f;
    static constexpr float kFullGlow = 0.8f;
    static constexpr float kLineAlpha = 0.9f;
    static constexpr float kLineWidth = 0.5f;

    struct SChip
    {
        qorgame::CStaticObject3D* m_model = nullptr;
        qorgame::CStaticObject3D* m_shadow = nullptr;
        qorgame::CStaticObject3D* m_glow = nullptr;
        qorgame::CTriangleObject3D* m_zone = nullptr;
        float m_angle = 0.0f;
        float m_fromAngle = 0.0f;
        float m_toAngle = 0.0f;
        float m_homeAngle = 0.0f;
        float m_glowAlpha = 0.0f;
        bool m_isDrawn = false;
    };
    struct SLink
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_line;
        SChip* m_chipA = nullptr;
        SChip* m_chipB = nullptr;
        qorgame::Vec3f m_targetFrom{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_targetTo{0.0f, 0.0f, 0.0f};
    };

    CLevel_e8B24_mg();
    ~CLevel_e8B24_mg() override;

    const std::vector<SChip>& GetChips() const { return m_chips; }
    const std::vector<SLink>& GetLinks() const { return m_links; }
    const SChip* GetDraggedChip() const { return m_draggedChip; }
    const SChip* GetHoveredChip() const { return m_hoveredChip; }
    bool IsDragging() const { return m_Phase == EPhase::Dragging; }
    bool IsSnapping() const { return m_Phase == EPhase::Snapping; }
    bool IsSkipping() const { return m_Phase == EPhase::Skipping; }
    bool IsFinished() const { return m_Phase == EPhase::Finished; }
    bool IsFadingRays() const { return m_isFadingRays; }
    const qorgame::Vec3f& GetCenter() const { return m_center; }
    float GetRadius() const { return m_radius; }
    // The chip's model position ((0, 0, 0) without a model), as its rays and the win test take it.
    static qorgame::Vec3f ChipPosition(const SChip& chip);

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The steps of the puzzle, public for the tests as the scene runs them.
    void InitGame();
    void ResetPositions();
    void UpdateLink(SLink& link);
    void UpdateLinksOfDragged();
    void DragStep(qorgame::CMouseCursor* cursor);
    void SnapStep(float dt);
    void SkipStep(float dt);
    void GlowStep(float dt);
    void CheckWin();
    // The chip placed at that angle: its model, shadow, glow and zone.
    void PlaceChip(SChip& chip, float angle);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Hover: a chip may be taken. Dragging: a chip follows the pointer round the track. Snapping: a dropped chip
    // eases clear of its neighbours. Skipping: every chip turns home. Finished: solved or skipped, the rays fade on
    // their action.
    enum class EPhase : uint8_t
    {
        Hover,
        Dragging,
        Snapping,
        Skipping,
        Finished,
    };

    void ClearPlayState();
    void HoverTest(qorgame::CMouseCursor* cursor);
    void SettleDrop();
    void RenderChip(SChip& chip);
    float CursorAngle(qorgame::CMouseCursor* cursor);

    std::vector<SChip> m_chips;
    std::vector<SLink> m_links;
    SChip* m_draggedChip = nullptr;
    SChip* m_hoveredChip = nullptr;
    qorgame::Vec3f m_center{0.0f, 0.0f, 0.0f};
    float m_radius = 0.0f;
    float m_grabAngle = 0.0f;
    float m_minSpacing = SChipsRaysTrack::kMinSpacing;
    bool m_isFadingRays = false;
    float m_animTime = 0.0f;
    EPhase m_Phase = EPhase::Hover;
};
