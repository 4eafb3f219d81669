#pragma once
// The object toggles of hidden-object region 1 of back 8 ("e8back_8_hog_reg_1.xml"): twelve objects in a cupboard,
// all hidden at the start, each fading in or out in a quarter second when its click triangle is clicked; the
// puzzle is solved when exactly the jug, the hat and the broom show, and the class then runs "a_win_minigame_h8r1".
// Nothing reacts until the picture's missing piece is in place; while the mini-game is not active only two toggles
// are taken and the next click runs "mc_lupa_e8h8r1_text". The objects are drawn at the cupboard's entry
// "s_e8b8back_mebel", under it. Nothing of the objects is saved. Main thread only.

#include <cstdint>
#include <string>

#include "scenes/ObjectToggles.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B8_hog_reg_1 : public CRegionPuzzleLevel
{
public:
    static constexpr const wchar_t* kEntry = L"s_e8b8back_mebel";
    static constexpr const wchar_t* kWinAction = L"a_win_minigame_h8r1";
    static constexpr const wchar_t* kTextAction = L"mc_lupa_e8h8r1_text";
    static constexpr const wchar_t* kPieceAction = L"del_hpush_e8h8chastkartini";

    CLevel_e8B8_hog_reg_1() = default;
    ~CLevel_e8B8_hog_reg_1() override = default;

    // The objects under the cupboard, then the cupboard itself; other entries are the scene's.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // --- Read access for tests and windows.
    const SObjectToggles& Toggles() const { return m_Toggles; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void UpdateClicks(qorgame::CMouseCursor* cursor);

    SObjectToggles m_Toggles;
};
