#pragma once
// The twenty flickering stars of back 22 ("e8back_22_mg.xml"): a click gives a star its next colour
// (SFlickerStarsBoard's rules); solved on the counts 4 blue, 7 red and 5 gold. Each star has four models of its own,
// one a colour, loaded from the scene's model file and placed at its zone, which follow the scene's world matrix;
// their alpha wanders between 0.5 and 1 on an endless random curve, also while the scene is covered. Input only while
// the manuscript and the note are closed, the scene's event 3 does not run and the panel's hand is empty; the note's
// zone runs its action when no star is under the cursor. A skip only stops input; a value of 3 on entry shows the
// reset arrangement, won. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/FlickerStarsBoard.h"
#include "minigames/MiniGameLevel.h"
#include "particles/PPMoveSystemTimeOld.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B22_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B22_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 790.0f};
    static constexpr float kMaxHighlight = 0.2f;
    static constexpr float kMinKeySeconds = 0.2f;
    static constexpr float kMaxKeySeconds = 0.5f;
    static constexpr float kMinFlicker = 0.5f;
    static constexpr float kMaxFlicker = 1.0f;
    // The record before which the stars are drawn.
    static constexpr const wchar_t* kAnchor = L"d_listoshek28ten_01";
    static constexpr const wchar_t* kModelFile = L"e8back_22_mg.qorm";
    // The colour models' names, in colour order.
    static constexpr std::array<const wchar_t*, SFlickerStarsBoard::kColours> kColourModels = {
        L"a_zvezda_sin", L"a_zvezda_kras", L"a_zvezda_zol", L"a_zvezda_bel"};

    struct SStar
    {
        // One model a colour; null for a colour the star cannot take or whose model did not load.
        std::array<std::shared_ptr<qorgame::CStaticObject3D>, SFlickerStarsBoard::kColours> m_models;
        qorgame::CTriangleObject3D* m_zone = nullptr;
        float m_highlight = 0.0f;
        float m_flicker = 0.0f;
        std::shared_ptr<qorgame::CPPValueCurve> m_curve;
        int32_t m_slot = -1;
        qorgame::Vec3f m_position{0.0f, 0.0f, 0.0f};
    };

    CLevel_e8B22_mg();
    ~CLevel_e8B22_mg() override;

    const SStar& GetStar(int32_t star) const { return m_stars[static_cast<size_t>(star)]; }
    const SFlickerStarsBoard& GetBoard() const { return m_Board; }
    int32_t GetHoverStar() const { return m_hoverStar; }
    bool IsWon() const { return IsWinLatched(); }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;
    int32_t UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitBoard();
    void ResetGame();
    void UpdateInput(qorgame::CMouseCursor* cursor, float seconds);
    void StepStar(int32_t star, bool sound);
    void CheckWin();
    void ShowSolved();
    void UpdateFlicker(float seconds);
    bool InputOpen();

    std::vector<SStar> m_stars;
    SFlickerStarsBoard m_Board;
    int32_t m_hoverStar = -1;
    bool m_scrambling = false;
    qorgame::Vec3f m_cursorPos{0.0f, 0.0f, 0.0f};
    qorgame::CTriangleObject3D* m_noteZone = nullptr;
};
