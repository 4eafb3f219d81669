#pragma once
// Back 5's location ("e8back_5.xml"): the map tutorial and the boat. While the boat (the "mouse" object "e8b5lodka")
// lies in the scene, the zones of its two small regions ("tr_e8b5r5", "tr_e8b5r8") stand 140 units further left and
// 30 further down, where the boat covers them; taking the boat puts them back. The first time a player comes here with
// the tutorial on and the map already opened, the hint menu's message "hint_button_map" points at the panel's map
// button; while it shows, the scene refuses the player's hover and click actions. The message re-shows when the
// screen layout changes so that its arrow follows the button. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "objects/GeometryMath.h"
#include "scenes/ScenePuzzleLevel.h"

namespace qorgame
{
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B5 : public CScenePuzzleLevel
{
public:
    static constexpr const wchar_t* kHintName = L"hint_button_map";
    static constexpr const wchar_t* kTutorialValue = L"active_hint_button_map_e8tutorial";
    static constexpr const wchar_t* kBoat = L"e8b5lodka";
    static constexpr const wchar_t* kBoatTakenAction = L"del_mouse_e8b5lodka";
    static constexpr const wchar_t* kDeleteHintAction = L"a_delete_hint_button_map";
    static constexpr const wchar_t* kBoatPickNames[2] = {L"tr_e8b5r5", L"tr_e8b5r8"};
    // Where the boat puts the two zones, from their places in the scene file.
    static constexpr float kBoatShiftX = -140.0f;
    static constexpr float kBoatShiftZ = -30.0f;

    CLevel_e8B5() = default;
    ~CLevel_e8B5() override = default;

    // With the map-button hint showing, hides and shows it again so that its arrow is placed for the new layout.
    bool ReInitChangeFov() override;
    // The base operation; for the map-button hint also the hint menu's message at the panel's map button.
    bool ShowHint(const std::wstring& name) override;
    // Shows the map-button hint when the tutorial may run (no developer state, the tutorial option on), it has not
    // been shown to this player (the value 1) and the player has opened the map; marks it shown (3). Whether it did.
    virtual bool TryShowMapHint();

    // The scene's head event is the hint and it is the map-button hint.
    bool IsMapHintShown();
    const std::vector<qorgame::CTriangleObject3D*>& GetBoatPicks() const { return m_boatPicks; }
    bool IsMapHintPending() const { return m_showMapHint; }

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitBoat();
    void ShiftBoatPicks(float sign);
    static bool TutorialOption();

    std::vector<qorgame::CTriangleObject3D*> m_boatPicks;
    bool m_showMapHint = false;
    bool m_tutorialOption = false;
};
