#pragma once
// The twenty-one turning figures of back 8 ("e8back_8_mg.xml"): a click turns a figure down or back up; solved when
// exactly the pattern's figures are down. The rules and turns are SFigurePanel's; the scene finds each figure's down
// picture, glow and zone, shows the turn as the down picture's alpha and the hover as the glow's, plays the sounds,
// tests the win when a player's turn ends (the win action once per start), and draws the figures after the record
// "a_luchi_okno_norm1". It plays only while the shield is open (("mouse", "e8b8shit_open") 1 and
// ("mouse", "e8b8shit_close") 3) or while skipping; clicks and glow only while ("find", "active_mg_e8b8mg") is 1.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "minigames/FigurePanel.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B8_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B8_mg");
    static constexpr SMiniGameFit kFit = {0.85f, true, 740.0f, 740.0f};
    static constexpr float kGlowSpeed = 4.0f;

    struct Figure
    {
        qorgame::CStaticObject3D* down = nullptr;
        qorgame::CStaticObject3D* highlight = nullptr;
        qorgame::CTriangleObject3D* zone = nullptr;
        PropertyInterpolator<float> glow{0.0f, 1.0f, kGlowSpeed};
    };

    CLevel_e8B8_mg();
    ~CLevel_e8B8_mg() override;

    const SFigurePanel& GetPanel() const { return m_Panel; }
    const Figure& GetFigure(int32_t i) const { return m_Figures[i]; }
    bool HasFigures() const { return m_bBuilt; }
    int32_t GetTurningIndex() const { return m_iTurning; }
    bool IsResetting() const { return m_bResetting; }
    bool IsSkipping() const { return m_bSkipping; }
    // Whether the shield stands open.
    static bool IsShieldOpen();

    // Draws the record "a_luchi_okno_norm1", then every figure's down picture, then every glow.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void UpdateGame(float seconds, qorgame::CMouseCursor* cursor);
    // Advances figure i's glow (forward only while enabled) and shows both alphas.
    void ShowFigure(int32_t i, float seconds, bool hover, bool enabled);
    void StepRunning(float seconds);

    SFigurePanel m_Panel;
    std::array<Figure, SFigurePanel::kFigures> m_Figures{};
    bool m_bBuilt = false;
    // -1 while no player's turn runs.
    int32_t m_iTurning = -1;
    bool m_bResetting = false;
    bool m_bSkipping = false;
};
