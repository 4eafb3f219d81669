#pragma once
// The base of the full-screen mini-games, over the shared puzzle base: the class's row of the mini-game table (its
// names and gating value), its screen fit under the panel's tap-move mode, the replay identifier its win and skip
// record for the extras, and the achievements a few classes award. Main thread only.

#include <cstdint>
#include <memory>

#include "minigames/MiniGameTable.h"
#include "scenes/ScenePuzzleLevel.h"

// How a class fits the screen on "a_back_start" while the panel's tap-move mode is on: the vertical scroll position
// (0 centred, 1 the top), applied at once or animated, and the height it fits on views lower than the threshold.
struct SMiniGameFit
{
    float position = 0.0f;
    bool immediate = true;
    float threshold = 740.0f;
    float height = 740.0f;
};

class CMiniGameLevel : public CScenePuzzleLevel
{
public:
    CMiniGameLevel(const SMiniGameRow& row, const SMiniGameFit& fit);

    const SMiniGameRow& GetRow() const { return m_Row; }
    const SMiniGameFit& GetFit() const { return m_Fit; }

    // The gating value ("find", the row's name); 0 for a class without one.
    int32_t GetGatingValue() const;
    // Whether the row's gating lets the puzzle be played: the value is 1 now (read every frame), it is not 3 (plays
    // until solved), it was 1 on the last "a_back_start" (read on start), or always for a class without one.
    bool IsPlayOpen() const;
    // An on-start gating value is read before the class reacts to "a_back_start"; then the puzzle base's dispatch.
    bool OnAction(const std::wstring& name, int32_t mode) override;
    // Only while the in-game panel's tap-move mode is on: the scroll lock set, the scroll put at the fit's position,
    // and on a view lower than the threshold the scene fitted to the height (keeping the width ratio). Nothing
    // without a panel.
    void FitForTapMove();
    // Appends the row's replay identifier to the player's played mini-games unless it stands there already (exact
    // comparison); false when nothing was appended (present already, or the class has none).
    bool AddReplayId();
    // Awards the achievement through the game object; nothing when there is none.
    void AddAchievement(int32_t id);
    // The row's win action, once per start (the puzzle base's latch).
    bool RunWinAction();
    // The angle `step` radians further, kept below a full turn. Equal steps summed in floats fall short of 2π by a
    // rounding error; a sum within 1e-4 of it counts as a full turn, so a piece turned round stands at 0 again.
    static float NextTurnAngle(float angle, float step);

    // While the scroll-fixed flag is set (the tap-move fit sets it) the scene takes no zoom or pan gesture, so a drag
    // moves the puzzle's pieces rather than the scene; otherwise the level's gestures.
    bool UpdateZoomInput(float seconds, qorgame::CMouseCursor* cursor) override;

private:
    const SMiniGameRow& m_Row;
    SMiniGameFit m_Fit;
    // The on-start gating value was 1 on the last "a_back_start".
    bool m_bOpenAtStart = false;
};
