#pragma once
// The light chips of back 36 ("e8back_36_mg.xml"): 28 hexagonal chips turned a sixth at a click carry light from
// two gates along their lines (SLightChipsBoard's rules). The scene builds every chip's models, the beams and the
// markers itself from "e8back_36_mg.qorm"; the scene file gives the click zones (the chips' centres), the gates,
// the crystal and the board "s_mg", after which the class draws chips and light. A turn takes 1/6 s, then the light
// is traced again and newly lit beams grow from their chips in 1/6 s; the win is tested when the growth ends. Play
// while ("find", "active_mg_e8b36mg") is 1; at neither 1 nor 3 a click shows a tip. The skip sets the solved lines,
// turns every chip back to angle 0 in a tenth of a second and traces the light again without sound or win. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/LightChipsBoard.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B36_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B36_mg");
    static constexpr SMiniGameFit kFit = {0.0f, true, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_36_mg.qorm";
    static constexpr uint32_t kModelFlags = 0x10009;
    // A click takes the chip whose centre lies within this distance.
    static constexpr float kReach = 45.0f;
    // Rates per second: a turn and a growth take 1/6 s, the skip's turn back a tenth.
    static constexpr float kTurnRate = 6.0f;
    static constexpr float kGrowRate = 6.0f;
    static constexpr float kSkipRate = 10.0f;
    static constexpr float kHighlightRate = 2.0f;
    static constexpr float kGlowRate = 4.0f;
    static constexpr float kBeamScaleZ = 0.3f;
    // The models of a line's side j (the file numbers them 1, 2, 6, 4, 3, 5) and of its glow (j + 1).
    static constexpr int32_t kLineNumbers[SLightChipsBoard::kSides] = {1, 2, 6, 4, 3, 5};

    using ModelPtr = std::shared_ptr<qorgame::CStaticObject3D>;

    struct Chip
    {
        ModelPtr chip;
        ModelPtr highlight;
        ModelPtr hub;
        ModelPtr hubGlow;
        std::vector<ModelPtr> lines;
        std::vector<ModelPtr> lineGlows;
        std::vector<ModelPtr> markers;
        qorgame::CTriangleObject3D* zone = nullptr;
        // Bit j: the line and line glow models of side j are drawn (the solved pattern, in the chip's own frame).
        uint8_t shownLines = 0;
        float skipTurnDone = 0.0f;
        float angle = 0.0f;
        float skipTurnTotal = 0.0f;
        float targetAngle = 0.0f;
        float highlightAlpha = 0.0f;
        float glowAlpha = 0.0f;
        bool hovered = false;
    };
    struct Beam
    {
        ModelPtr beam;
        ModelPtr deadEnd;
        float width = 0.0f;
        qorgame::Vec3f start{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f end{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f target{0.0f, 0.0f, 0.0f};
    };

    CLevel_e8B36_mg();
    ~CLevel_e8B36_mg() override;

    const std::vector<Chip>& GetChips() const { return m_chips; }
    const std::vector<Beam>& GetBeams() const { return m_beams; }
    const SLightChipsBoard& GetBoard() const { return m_board; }
    const std::vector<ModelPtr>& GetCrystalRays() const { return m_crystalRays; }
    bool IsAutoSolving() const { return m_autoSolving; }
    bool IsTurning() const { return m_turning; }
    bool IsGrowing() const { return m_raysGrowing; }
    int32_t GetSelected() const { return m_selected; }
    float GetTweenTime() const { return m_tweenTime; }
    // A chip's centre: its click zone's position ((0, 0, 0) without a zone).
    qorgame::Vec3f ChipCentre(int32_t chip) const;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The steps of the puzzle, public for the tests as the scene runs them.
    using CMiniGameLevel::UpdateFades;
    void BuildBoard();
    void ResetBoard();
    void ScrambleBoard();
    void TraceRays();
    void UpdateRayGrowth(float dt);
    void UpdateRotation(float dt);
    void HandleInput(qorgame::CMouseCursor* cursor);
    void UpdateFades(float dt);
    void PlaceBeam(Beam& beam);
    void RotateChipBy(Chip& chip, float angle);
    void SetChipAngle(Chip& chip, float angle);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // An own model drawn in 3D and kept in the scene's frame; null when it does not load.
    ModelPtr MakeModel(const wchar_t* name);
    void SetGlow(Chip& chip, float alpha);
    void UpdateSkipTurn(float dt);
    void PlaceOpenBeams();
    void EndGrowth();
    void ShowNotActiveTip(qorgame::CMouseCursor* cursor);
    qorgame::Vec3f CrystalPosition() const;

    std::vector<Chip> m_chips;
    std::vector<Beam> m_beams;
    SLightChipsBoard m_board;
    bool m_autoSolving = false;
    bool m_turning = false;
    bool m_raysGrowing = false;
    float m_tweenTime = 0.0f;
    float m_turnProgress = 0.0f;
    float m_previousProgress = 0.0f;
    int32_t m_selected = -1;
    qorgame::CStaticObject3D* m_crystal = nullptr;
    qorgame::CStaticObject3D* m_gates[SLightChipsBoard::kGateBeams] = {nullptr, nullptr};
    std::vector<ModelPtr> m_crystalRays;
};
