// The difficulty choice (its presets stored into the profile and told to the panel, its two opening modes, the
// opening selection, the gamepad walk and the analytics text), the custom editor (time lists, arrows, the value's
// alpha, the preset written back or left) and the tutorial's hint-mode question fired through the shell's commands.

#include <gtest/gtest.h>

#include <cstring>

#include "MenusFixture.h"
#include "core/TextConvert.h"
#include "gui/GUICheckBox.h"
#include "logic/LogicGlobals.h"
#include "menus/CustomDifficultyMenu.h"
#include "menus/SelectDifficultyMenu.h"
#include "menus/SelectHintMenu.h"
#include "objects/ScriptFunctions.h"
#include "support/EpisodFakes.h"
#include "support/PlayLinkFakes.h"
#include "window/VirtualKeys.h"

using namespace menutest;
using qorgame::CCustomDifficultyMenu;
using qorgame::CSelectDifficultyMenu;
using qorgame::CSelectHintMenu;
using qorgame::SDifficultyInfo;

namespace
{

constexpr const char* kDifficultyForm =
    "<Label Name='DifficultName'/><Label Name='DifficultText'/>"
    "<Background Name='ButtonEffectCasual'/><Background Name='ButtonEffectMedium'/>"
    "<Background Name='ButtonEffectExpert'/><Background Name='ButtonEffectCustom'/>"
    "<Button Name='BCasual'/><Button Name='BMedium'/><Button Name='BExpert'/><Button Name='BCustom'/>"
    "<Button Name='BApply'/>";
constexpr const char* kCustomForm =
    "<Label Name='HintName'/><Label Name='HintSet'/><Label Name='SkipName'/><Label Name='SkipSet'/>"
    "<Button Name='BHintLeft'/><Button Name='BHintRight'/><Button Name='BSkipLeft'/><Button Name='BSkipRight'/>";
constexpr const char* kHintForm =
    "<Button Name='BCasual'><BaseProperty><Event><EMouseUp NameFunc='BCasualClick'/></Event></BaseProperty></Button>"
    "<Button Name='BExpert'><BaseProperty><Event><EMouseUp NameFunc='BExpertClick'/></Event></BaseProperty></Button>";

std::vector<float> Xyz(const qorgame::Vec3f& v)
{
    return {v.x, v.y, v.z};
}

const wchar_t* const kPresetButtons[] = {L"BCasual", L"BMedium", L"BExpert", L"BCustom"};
const wchar_t* const kGlows[] = {L"ButtonEffectCasual", L"ButtonEffectMedium", L"ButtonEffectExpert",
                                 L"ButtonEffectCustom"};
const wchar_t* const kBoxes[] = {L"CheckTutorial", L"CheckActiveLocation", L"CheckActiveZones",
                                 L"CheckAktiveZonesCursor", L"CheckMorf", L"CheckMorfCursor", L"CheckHint",
                                 L"CheckSkip"};

SDifficultyInfo Preset(int32_t level, bool helps, int32_t hintTime, int32_t skipTime)
{
    SDifficultyInfo p;
    p.Level = level;
    p.Tutor = p.Map = p.Morph = p.MorphHover = p.Sparkle = p.ItemGlow = helps;
    p.Hog = false;
    p.Hint = p.Skip = true;
    p.HintTime = hintTime;
    p.SkipTime = skipTime;
    return p;
}
const SDifficultyInfo kCasual = Preset(0, true, 15, 30);
const SDifficultyInfo kMedium = Preset(1, true, 30, 60);
const SDifficultyInfo kExpert = Preset(2, false, 60, 120);

class CTestDifficultyMenu : public CSelectDifficultyMenu
{
public:
    void UseButtons(std::map<std::wstring, CMenuButton>& buttons)
    {
        for (int i = 0; i < kPresetCount; ++i)
        {
            m_buttons[i].button = &buttons[kPresetButtons[i]];
            m_buttons[i].glow = &buttons[kGlows[i]];
        }
        m_pBApply = &buttons[L"BApply"];
    }
    void Select(int32_t selected) { m_selected = selected; }
};

class CTestCustomMenu : public CCustomDifficultyMenu
{
public:
    void UseButtons(std::map<std::wstring, CMenuButton>& buttons)
    {
        m_pBHintLeft = &buttons[L"BHintLeft"];
        m_pBHintRight = &buttons[L"BHintRight"];
        m_pBSkipLeft = &buttons[L"BSkipLeft"];
        m_pBSkipRight = &buttons[L"BSkipRight"];
    }
    void UseBoxes(std::map<std::wstring, qorgame::CGUICheckBox>& boxes)
    {
        qorgame::CGUICheckBox** members[] = {&m_pCheckTutorial, &m_pCheckActiveLocation, &m_pCheckActiveZones,
                                    &m_pCheckZonesCursor, &m_pCheckMorf,         &m_pCheckMorfCursor,
                                    &m_pCheckHint,        &m_pCheckSkip};
        for (size_t i = 0; i < std::size(members); ++i)
        {
            *members[i] = &boxes[kBoxes[i]];
        }
    }
};

class DifficultyMenus : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        WriteForm("selectdifficultymenu.xml", kDifficultyForm);
        WriteForm("customdifficultymenu.xml", kCustomForm);
        WriteForm("selecthintmenu.xml", kHintForm);
        // The pause menu, which comes back after a difficulty window it opened.
        WriteForm("escmenu.xml", "");
        // A game of its own, so the windows are made as the test's classes.
        game.reset();
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        SetShellWindowMaker<CTestDifficultyMenu>(CSelectDifficultyMenu::kWindowName);
        SetShellWindowMaker<CTestCustomMenu>(CCustomDifficultyMenu::kWindowName);
        ASSERT_TRUE(game->RegisterWindows());
        panel = std::make_shared<CRecordingLogicGamePanel>(L"panel", &journal);
        logic->m_pGamePanel = panel;
    }
    void TearDown() override
    {
        qorgame::DebugSkipMode = 0;
        logic->m_pGamePanel.reset();
        panel.reset();
        MenuWindows::TearDown();
    }

    CTestDifficultyMenu& OpenDifficulty(const wchar_t* parameter)
    {
        CTestDifficultyMenu& window = Prepared<CTestDifficultyMenu>(CSelectDifficultyMenu::kWindowName);
        EXPECT_TRUE(game->OpenModalWindow(CSelectDifficultyMenu::kWindowName, parameter));
        Run(window, kAppearFrames);
        EXPECT_EQ(window.GetShowState(), CSelectDifficultyMenu::kShowStill);
        return window;
    }
    CTestCustomMenu& OpenCustom()
    {
        if (!game->GetWindow(CCustomDifficultyMenu::kWindowName))
        {
            EXPECT_TRUE(game->LoadWindowPr(game->GetWindowInfo(CCustomDifficultyMenu::kWindowName)));
        }
        auto* window = dynamic_cast<CTestCustomMenu*>(game->GetWindow(CCustomDifficultyMenu::kWindowName).get());
        window->UseButtons(buttons);
        window->UseBoxes(boxes);
        EXPECT_TRUE(game->OpenModalWindow(CCustomDifficultyMenu::kWindowName, L""));
        Run(*window, kAppearFrames);
        EXPECT_EQ(window->GetShowState(), CCustomDifficultyMenu::kShowStill);
        return *window;
    }
    CSelectHintMenu& OpenHint()
    {
        if (!game->GetWindow(CSelectHintMenu::kWindowName))
        {
            EXPECT_TRUE(game->LoadWindowPr(game->GetWindowInfo(CSelectHintMenu::kWindowName)));
        }
        auto* window = dynamic_cast<CSelectHintMenu*>(game->GetWindow(CSelectHintMenu::kWindowName).get());
        EXPECT_TRUE(game->OpenModalWindow(CSelectHintMenu::kWindowName, L""));
        Run(*window, kAppearFrames);
        EXPECT_EQ(window->GetShowState(), CSelectHintMenu::kShowStill);
        return *window;
    }
    std::vector<bool> Glows()
    {
        std::vector<bool> shown;
        for (const wchar_t* glow : kGlows)
        {
            shown.push_back(buttons[glow].GetVisible());
        }
        return shown;
    }
    static SDifficultyInfo& Stored() { return qorgame::GetCurrentPlayer().Difficulty; }
    static std::wstring SetText(CCustomDifficultyMenu& window, const wchar_t* name)
    {
        return dynamic_cast<qorgame::CGUILabel*>(window.GetChild(name))->GetText();
    }

    std::vector<std::wstring> journal;
    std::shared_ptr<CRecordingLogicGamePanel> panel;
    std::map<std::wstring, qorgame::CGUICheckBox> boxes;
};

const std::vector<std::wstring> kPanelTold = {L"RescaleHintTimer panel", L"RescaleHintTimer panel",
                                              L"RescaleSkipTimer panel", L"ApplyDifficulty panel"};

} // namespace

TEST_F(DifficultyMenus, ApplyStoresTheChosenPresetAndTellsThePanel)
{
    SDifficultyInfo expertLike = kExpert;
    expertLike.Level = 3;
    SDifficultyInfo ownCustom = kExpert;
    ownCustom.Level = 3;
    ownCustom.Map = true;
    ownCustom.Hog = true; // kept from the stored record it was copied from
    SDifficultyInfo expertHog = expertLike;
    expertHog.Hog = true;
    const struct
    {
        const char* what;
        int32_t selected;
        SDifficultyInfo custom;
        bool withPanel;
        SDifficultyInfo stored;
    } cases[] = {
        {"none chosen gives casual", -1, expertLike, true, kCasual},
        {"medium", 1, expertLike, true, kMedium},
        {"expert", 2, expertLike, true, kExpert},
        {"custom equal to expert is expert", 3, expertLike, true, kExpert},
        {"custom above 3 clamps to custom", 7, ownCustom, true, ownCustom},
        {"a differing custom stays custom, hog kept", 3, ownCustom, true, ownCustom},
        {"the hog option alone makes it differ", 3, expertHog, true, expertHog},
        {"without a panel only the profile", 0, expertLike, false, kCasual},
    };
    for (const auto& c : cases)
    {
        Stored() = SDifficultyInfo();
        Stored().Hog = true;
        qorgame::GetCurrentPlayer().MenuFlag = true;
        logic->m_pGamePanel = c.withPanel ? panel : nullptr;
        CTestDifficultyMenu& window = OpenDifficulty(L"EscWindow");
        window.SetCustomPreset(c.custom);
        window.Select(c.selected);
        journal.clear();
        window.Apply();
        EXPECT_EQ(Stored(), c.stored) << c.what;
        EXPECT_FALSE(qorgame::GetCurrentPlayer().MenuFlag) << c.what;
        EXPECT_EQ(journal, c.withPanel ? kPanelTold : std::vector<std::wstring>{}) << c.what;
        EXPECT_EQ(window.GetShowState(), CSelectDifficultyMenu::kShowDisappearing) << c.what;
        game->CloseWindow(CSelectDifficultyMenu::kWindowName);
    }
}

TEST_F(DifficultyMenus, TheOpeningModeDecidesTheWayOutAndTheOffsets)
{
    const struct
    {
        const wchar_t* parameter;
        qorgame::Vec3f start;
        qorgame::Vec3f end;
        float dt;
        int frames;
        std::vector<int32_t> queued;
        bool menuBack;
    } cases[] = {
        {L"EscWindow", {4.0f, 0.0f, 584.0f}, {-362.0f, 0.0f, -64.0f}, kFrame, kDisappearFrames, {}, true},
        // The fade to dark in quarter steps of its half second.
        {L"", {104.0f, 0.0f, -66.0f}, {-512.0f, 0.0f, 4.0f}, 0.125f, 4, {6}, false},
    };
    for (const auto& c : cases)
    {
        game->CloseWindow(L"EscWindow");
        game->m_stateQueue.clear();
        game->m_globalDark->SetAlpha(0.25f);
        CTestDifficultyMenu& window = OpenDifficulty(c.parameter);
        EXPECT_EQ(Xyz(window.GetStartOffset()), Xyz(c.start));
        EXPECT_EQ(Xyz(window.GetEndOffset()), Xyz(c.end));
        buttons[L"BApply"].released = true;
        Run(window, 1);
        EXPECT_FALSE(buttons[L"BApply"].released);
        Run(window, c.frames - 1, c.dt);
        EXPECT_TRUE(IsOpen(CSelectDifficultyMenu::kWindowName));
        Run(window, 1, c.dt);
        EXPECT_FALSE(IsOpen(CSelectDifficultyMenu::kWindowName));
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_FLOAT_EQ(game->m_globalDark->GetAlpha(), c.queued.empty() ? 0.25f : 1.0f);
        EXPECT_EQ(IsOpen(L"EscWindow"), c.menuBack) << "the pause menu comes back after an apply it opened";
    }
    // B, Escape on a keyboard and the close button close without applying, from the pause menu and before a new
    // game alike; the pause menu comes back when it opened the window.
    const struct
    {
        const char* what;
        const wchar_t* parameter;
        std::initializer_list<unsigned char> keys;
        int pad;
        const wchar_t* command;
    } ways[] = {{"B", L"EscWindow", {}, kPadB, nullptr},
                {"Escape from the pause menu", L"EscWindow", {qorplatform::kVkEscape}, 0, nullptr},
                {"the close button from the pause menu", L"EscWindow", {}, 0, L"DiffM_CloseWindow"},
                {"Escape before a new game", L"", {qorplatform::kVkEscape}, 0, nullptr},
                {"the close button before a new game", L"", {}, 0, L"DiffM_CloseWindow"}};
    for (const auto& way : ways)
    {
        game->CloseWindow(L"EscWindow");
        game->m_stateQueue.clear();
        Stored() = kMedium;
        CTestDifficultyMenu& window = OpenDifficulty(way.parameter);
        window.Select(0);
        Frame(way.keys, way.pad);
        if (way.command != nullptr)
        {
            qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(way.command);
        }
        window.Update(kFrame, &cursor);
        EXPECT_EQ(window.GetShowState(), CSelectDifficultyMenu::kShowDisappearing) << way.what;
        EXPECT_EQ(window.GetCloseMode(), 0) << way.what;
        Run(window, kDisappearFrames);
        EXPECT_FALSE(IsOpen(CSelectDifficultyMenu::kWindowName)) << way.what;
        EXPECT_EQ(Stored(), kMedium) << way.what;
        EXPECT_EQ(Queued(), std::vector<int32_t>()) << way.what << ": no game starts";
        EXPECT_EQ(IsOpen(L"EscWindow"), way.parameter == std::wstring(L"EscWindow"))
            << way.what << ": the pause menu comes back only to the window it opened";
    }
}

// An apply (the pad's A, or a click on BApply) and an Escape in the same frame: the apply stands, with its way out
// (into the new game, or back to the pause menu); the Escape does not turn it into a plain close.
TEST_F(DifficultyMenus, EscapeInTheFrameOfAnApplyLeavesTheApply)
{
    const struct
    {
        const char* way;
        const wchar_t* parameter;
        int32_t state;
        int frames;
        std::vector<int32_t> queued;
    } cases[] = {
        {"A", L"", CSelectDifficultyMenu::kShowFadingToDark, 4, {6}},
        {"A", L"EscWindow", CSelectDifficultyMenu::kShowDisappearing, kDisappearFrames, {}},
        {"BApply", L"", CSelectDifficultyMenu::kShowFadingToDark, 4, {6}},
        {"BApply", L"EscWindow", CSelectDifficultyMenu::kShowDisappearing, kDisappearFrames, {}},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::string(c.way) + " " + qorcore::WideToUtf8String(c.parameter);
        const bool pressA = std::string(c.way) == "A";
        game->CloseWindow(L"EscWindow");
        game->m_stateQueue.clear();
        Stored() = kMedium;
        CTestDifficultyMenu& window = OpenDifficulty(c.parameter);
        window.Select(2);
        pad->SetIsInterfaceControl(pressA);
        buttons[L"BApply"].released = !pressA;
        Frame({qorplatform::kVkEscape}, pressA ? kPadA : 0);
        window.Update(kFrame, &cursor);
        pad->SetIsInterfaceControl(false);
        EXPECT_FALSE(buttons[L"BApply"].released) << what << ": the click is taken";
        EXPECT_EQ(window.GetShowState(), c.state) << what;
        EXPECT_EQ(window.GetCloseMode(), 1) << what;
        EXPECT_EQ(Stored(), kExpert) << what;
        Run(window, c.frames, 0.125f);
        EXPECT_FALSE(IsOpen(CSelectDifficultyMenu::kWindowName)) << what;
        EXPECT_EQ(Queued(), c.queued) << what;
    }
}

// Escape while the window still grows does nothing; once it stands still, it closes the window.
TEST_F(DifficultyMenus, EscapeIsIgnoredWhileAppearing)
{
    CTestDifficultyMenu& window = Prepared<CTestDifficultyMenu>(CSelectDifficultyMenu::kWindowName);
    ASSERT_TRUE(game->OpenModalWindow(CSelectDifficultyMenu::kWindowName, L"EscWindow"));
    Frame({qorplatform::kVkEscape});
    window.Update(kFrame, &cursor);
    EXPECT_EQ(window.GetShowState(), CSelectDifficultyMenu::kShowAppearing);
    Run(window, kAppearFrames);
    ASSERT_EQ(window.GetShowState(), CSelectDifficultyMenu::kShowStill);
    Frame({qorplatform::kVkEscape});
    window.Update(kFrame, &cursor);
    EXPECT_EQ(window.GetShowState(), CSelectDifficultyMenu::kShowDisappearing);
}

TEST_F(DifficultyMenus, OpeningSelectsTheStoredChoiceAndResetsTheCustomPreset)
{
    SDifficultyInfo stored = kCasual;
    stored.Level = 3;
    stored.HintTime = 45;
    SDifficultyInfo expertCustom = kExpert;
    expertCustom.Level = 3;
    const struct
    {
        SDifficultyInfo stored;
        int32_t selected;
        SDifficultyInfo custom;
    } cases[] = {
        {SDifficultyInfo(), 0, expertCustom},
        {kMedium, 1, expertCustom},
        {stored, 3, stored},
    };
    for (const auto& c : cases)
    {
        Stored() = c.stored;
        CTestDifficultyMenu& window = OpenDifficulty(L"");
        window.SetCustomPreset(kCasual); // what an earlier opening left
        window.Open(false, true);
        EXPECT_EQ(window.GetSelected(), c.selected);
        EXPECT_EQ(window.GetPreset(3), c.custom);
        std::vector<bool> glows(4, false);
        glows[c.selected] = true;
        EXPECT_EQ(Glows(), glows);
        game->CloseWindow(CSelectDifficultyMenu::kWindowName);
    }
}

TEST_F(DifficultyMenus, TheGamepadWalksThePresetsAndApply)
{
    Stored() = SDifficultyInfo();
    CTestDifficultyMenu& window = OpenDifficulty(L"EscWindow");
    const struct
    {
        int pad;
        int32_t selected;
        bool applyFocused;
    } steps[] = {{kPadDown, 1, false}, {kPadDown, 2, false}, {kPadDown, 3, false}, {kPadDown, 3, true},
                 {kPadDown, 3, true},  {kPadUp, 3, false},   {kPadUp, 2, false},   {kPadUp, 1, false},
                 {kPadUp, 0, false},   {kPadUp, 0, false}};
    for (const auto& s : steps)
    {
        Frame({}, s.pad);
        window.Update(kFrame, &cursor);
        EXPECT_EQ(window.GetSelected(), s.selected);
        EXPECT_EQ(buttons[L"BApply"].GetFocus(), s.applyFocused);
        EXPECT_TRUE(pad->IsInterfaceControl());
    }
    EXPECT_EQ(Glows(), (std::vector<bool>{true, false, false, false}));

    // A on each: a preset applies; custom opens the editor; A with "BApply" focused applies custom.
    const struct
    {
        int32_t selected;
        bool applyFocused;
        bool editor;
        int32_t level;
    } presses[] = {{0, false, false, 0}, {1, false, false, 1}, {2, false, false, 2}, {3, false, true, -1},
                   {3, true, false, 3}};
    for (const auto& p : presses)
    {
        Stored() = SDifficultyInfo();
        CTestDifficultyMenu& w = OpenDifficulty(L"EscWindow");
        SDifficultyInfo custom = kCasual;
        custom.Level = 3;
        w.SetCustomPreset(custom);
        w.Select(p.selected);
        buttons[L"BApply"].SetFocus(p.applyFocused);
        pad->SetIsInterfaceControl(true);
        Frame({}, kPadA);
        w.Update(kFrame, &cursor);
        EXPECT_EQ(IsOpen(CCustomDifficultyMenu::kWindowName), p.editor) << p.selected;
        EXPECT_EQ(Stored().Level, p.level) << p.selected;
        game->CloseWindow(CCustomDifficultyMenu::kWindowName);
        game->CloseWindow(CSelectDifficultyMenu::kWindowName);
    }
}

TEST_F(DifficultyMenus, AnalyticsTextOfTheStoredRecord)
{
    const std::string expected = "tutor|1|map|1|morph|1|sparkle|1|hint|1|hinttime|30|hog|0|skip|1|skiptime|60";
    char exact[76];
    ASSERT_EQ(expected.size() + 1, sizeof(exact));
    EXPECT_EQ(qorgame::FormatDifficultyAnalytics(kMedium, exact, sizeof(exact)), static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(exact), expected);
    // A short buffer is cut and still ended.
    char shortBuffer[12];
    std::memset(shortBuffer, 'x', sizeof(shortBuffer));
    qorgame::FormatDifficultyAnalytics(kMedium, shortBuffer, sizeof(shortBuffer));
    EXPECT_EQ(std::string(shortBuffer), expected.substr(0, 11));

    CTestDifficultyMenu& window = OpenDifficulty(L"EscWindow");
    window.Select(1);
    window.Apply();
    EXPECT_EQ(window.GetLastAnalytics(), expected);
}

TEST_F(DifficultyMenus, TheEditorFindsTheTimesInItsLists)
{
    const struct
    {
        int32_t hintTime;
        int32_t skipTime;
        int32_t hintIndex;
        int32_t skipIndex;
        const wchar_t* hintText;
    } cases[] = {{15, 30, 1, 1, L"15"}, {90, 150, 5, 5, L"90"}, {20, 7, 0, 0, L"5"}};
    for (const auto& c : cases)
    {
        CTestDifficultyMenu& difficulty = OpenDifficulty(L"EscWindow");
        SDifficultyInfo custom = kCasual;
        custom.Level = 3;
        custom.HintTime = c.hintTime;
        custom.SkipTime = c.skipTime;
        difficulty.SetCustomPreset(custom);
        CTestCustomMenu& editor = OpenCustom();
        EXPECT_EQ(editor.GetHintIndex(), c.hintIndex);
        EXPECT_EQ(editor.GetSkipIndex(), c.skipIndex);
        EXPECT_EQ(SetText(editor, L"HintSet"), c.hintText);
        // A time outside the list stays until an arrow moves it.
        EXPECT_EQ(editor.GetRecord().HintTime, c.hintTime);
        EXPECT_TRUE(boxes[L"CheckTutorial"].GetCheck());
        game->CloseWindow(CCustomDifficultyMenu::kWindowName);
        game->CloseWindow(CSelectDifficultyMenu::kWindowName);
    }
    CTestDifficultyMenu& difficulty = OpenDifficulty(L"EscWindow");
    SDifficultyInfo custom = kCasual;
    custom.Level = 3;
    custom.HintTime = 20;
    difficulty.SetCustomPreset(custom);
    CTestCustomMenu& editor = OpenCustom();
    buttons[L"BHintRight"].released = true;
    Run(editor, 1);
    EXPECT_EQ(editor.GetHintIndex(), 1);
    EXPECT_EQ(editor.GetRecord().HintTime, 15);
    EXPECT_EQ(SetText(editor, L"HintSet"), L"15");
}

TEST_F(DifficultyMenus, TheArrowsFollowTheBoxAndTheListEnds)
{
    CTestDifficultyMenu& difficulty = OpenDifficulty(L"EscWindow");
    (void)difficulty;
    CTestCustomMenu& editor = OpenCustom();
    const struct
    {
        bool ticked;
        int32_t hintTime;
        bool left;
        bool right;
    } cases[] = {{false, 30, false, false}, {true, 5, false, true}, {true, 90, true, false}, {true, 30, true, true}};
    for (const auto& c : cases)
    {
        SDifficultyInfo custom = kExpert;
        custom.Hint = c.ticked;
        custom.HintTime = c.hintTime;
        difficulty.SetCustomPreset(custom);
        editor.Open();
        Run(editor, kAppearFrames);
        EXPECT_EQ(buttons[L"BHintLeft"].GetEnable(), c.left) << c.hintTime;
        EXPECT_EQ(buttons[L"BHintRight"].GetEnable(), c.right) << c.hintTime;
        const float alpha = editor.GetChild(L"HintSet")->GetAlpha();
        EXPECT_FLOAT_EQ(alpha, c.ticked ? editor.GetAlpha() : editor.GetAlpha() / 3.0f) << c.hintTime;
    }
    // Ticking the box enables the arrows in that frame's update.
    boxes[L"CheckHint"].SetCheck(true);
    Run(editor, 1);
    EXPECT_TRUE(buttons[L"BHintLeft"].GetEnable());
    EXPECT_FLOAT_EQ(editor.GetChild(L"HintSet")->GetAlpha(), editor.GetAlpha());
}

TEST_F(DifficultyMenus, TheEditorWritesThePresetBackOnlyOnApply)
{
    const struct
    {
        const char* what;
        const wchar_t* command; // null: the pad's B
        bool written;
    } cases[] = {{"close", L"CustomDifficultyClose", false},
                 {"apply", L"CustomDifficultyApply", true},
                 {"pad B keeps the edits", nullptr, true}};
    for (const auto& c : cases)
    {
        CTestDifficultyMenu& difficulty = OpenDifficulty(L"EscWindow");
        SDifficultyInfo custom = kExpert;
        custom.Level = 3;
        custom.Hog = true;
        difficulty.SetCustomPreset(custom);
        CTestCustomMenu& editor = OpenCustom();
        boxes[L"CheckTutorial"].SetCheck(true);
        boxes[L"CheckSkip"].SetCheck(false);
        if (c.command != nullptr)
        {
            qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(c.command);
        }
        else
        {
            // Escape is not the editor's way out; the pad's B is.
            Frame({qorplatform::kVkEscape});
            editor.Update(kFrame, &cursor);
            EXPECT_EQ(editor.GetShowState(), CCustomDifficultyMenu::kShowStill) << c.what;
            Frame({}, kPadB);
            editor.Update(kFrame, &cursor);
        }
        EXPECT_EQ(editor.GetShowState(), CCustomDifficultyMenu::kShowDisappearing) << c.what;
        Run(editor, kDisappearFrames - 1);
        EXPECT_EQ(difficulty.GetPreset(3), custom) << c.what; // nothing before the window has gone
        Run(editor, 1);
        EXPECT_FALSE(IsOpen(CCustomDifficultyMenu::kWindowName));
        SDifficultyInfo expected = custom;
        if (c.written)
        {
            expected.Tutor = true;
            expected.Skip = false;
        }
        EXPECT_EQ(difficulty.GetPreset(3), expected) << c.what;
        game->CloseWindow(CSelectDifficultyMenu::kWindowName);
    }
}

TEST_F(DifficultyMenus, TheHintAnswerSetsTheTutorAndRunsTheTutorialActions)
{
    qortest::CRecordingEpisod episode(&journal);
    const struct
    {
        const wchar_t* command;
        bool withPanel;
        bool withEpisode;
        bool tutor;
        std::vector<std::wstring> told;
    } cases[] = {
        {L"BCasualClick", true, true, true,
         {L"ApplyDifficulty panel", L"RunAction a_delete_select_hint_menu_e8tutorial 0",
          L"RunAction a_reload_hint_e8b1tutorial 0"}},
        {L"BExpertClick", true, true, false,
         {L"ApplyDifficulty panel", L"RunAction a_delete_select_hint_menu_e8tutorial 0",
          L"RunAction a_reload_hint_e8b1tutorial 0"}},
        {L"BExpertClick", true, false, false, {L"ApplyDifficulty panel"}},
        {L"BCasualClick", false, true, true, {}},
    };
    for (const auto& c : cases)
    {
        SDifficultyInfo before = kMedium;
        before.Tutor = !c.tutor;
        Stored() = before;
        logic->m_pGamePanel = c.withPanel ? panel : nullptr;
        panel->episode = c.withEpisode ? &episode : nullptr;
        CSelectHintMenu& window = OpenHint();
        journal.clear();
        sounds.played.clear();
        qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(c.command);
        SDifficultyInfo expected = before;
        expected.Tutor = c.tutor;
        EXPECT_EQ(Stored(), expected) << c.command;
        EXPECT_EQ(journal, c.told) << c.command;
        // Later frames only animate: the close and the actions ran once.
        Run(window, kDisappearFrames);
        EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Zakrytie_okna"}) << c.command;
        EXPECT_EQ(journal, c.told) << c.command;
        EXPECT_FALSE(IsOpen(CSelectHintMenu::kWindowName));
    }
}

TEST_F(DifficultyMenus, TheHintQuestionAnswersExpertAtOnceInSkipMode)
{
    Stored() = kCasual;
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(CSelectHintMenu::kWindowName)));
    auto& window = dynamic_cast<CSelectHintMenu&>(*game->GetWindow(CSelectHintMenu::kWindowName));
    qorgame::DebugSkipMode = 1;
    ASSERT_TRUE(game->OpenModalWindow(CSelectHintMenu::kWindowName, L""));
    // While it appears the skip mode is not looked at.
    Run(window, kAppearFrames - 1);
    EXPECT_TRUE(Stored().Tutor);
    Run(window, 1);
    EXPECT_EQ(window.GetShowState(), CSelectHintMenu::kShowStill);
    Run(window, 1);
    EXPECT_FALSE(Stored().Tutor);
    EXPECT_EQ(window.GetShowState(), CSelectHintMenu::kShowDisappearing);
}

TEST_F(DifficultyMenus, AHeldStickMovesThePointerEveryFrame)
{
    CSelectHintMenu& window = OpenHint();
    for (int frame = 0; frame < 3; ++frame)
    {
        cursor.SetPosition3D(qormath::Vec3<float>(10.0f, 20.0f, 0.0f), true);
        Frame({}, 0, 14);
        window.Update(kFrame, &cursor);
        EXPECT_FLOAT_EQ(cursor.GetPosition3D(true).z, 350.0f) << frame;
        EXPECT_FLOAT_EQ(cursor.GetPosition3D(true).x, 10.0f) << frame;
    }
    EXPECT_TRUE(pad->IsInterfaceControl());
}

TEST_F(DifficultyMenus, EachPresetHasItsOwnLabelsThatMoveWithTheWindow)
{
    TiXmlDocument document;
    document.Parse("<texts><group Name='k_select_difficulty_menu'>"
                   "<phrase Name='t_title_medium' text='Medium'/><phrase Name='t_text_medium' text='Some help'/>"
                   "</group></texts>");
    qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    CTestDifficultyMenu& window = Prepared<CTestDifficultyMenu>(CSelectDifficultyMenu::kWindowName);
    const CSelectDifficultyMenu::SButton& medium = window.GetButton(1);
    ASSERT_TRUE(medium.title && medium.text);
    EXPECT_EQ(medium.name, L"medium");
    EXPECT_EQ(medium.title->GetText(), L"Medium");
    EXPECT_EQ(medium.text->GetText(), L"Some help");
    EXPECT_NE(medium.title.get(), window.GetChild(L"DifficultName"));
    const qorgame::Vec3f saved = medium.title->GetSavePos();
    EXPECT_EQ(Xyz(saved), Xyz(window.GetChild(L"BMedium")->GetPosition3D()));

    // At the start of the pause menu's fly-in: a fifth of the size, at the start offset (4, 0, 584).
    window.Open(true, false);
    EXPECT_NEAR(medium.title->GetPosition3D().x, saved.x * 0.2f + 4.0f, 1e-3f);
    EXPECT_NEAR(medium.title->GetPosition3D().z, saved.z * 0.2f + 584.0f, 1e-3f);
    EXPECT_FLOAT_EQ(medium.text->GetAlpha(), 0.0f);
    Run(window, kAppearFrames);
    EXPECT_NEAR(medium.text->GetPosition3D().x, saved.x, 1e-3f);
    EXPECT_NEAR(medium.text->GetPosition3D().z, saved.z, 1e-3f);
    EXPECT_FLOAT_EQ(medium.text->GetAlpha(), 1.0f);
}

TEST_F(DifficultyMenus, ALanguageChangeKeepsEveryPresetsOwnTexts)
{
    // The templates carry a text key of their own, as a form may; the copies must not fall back to it.
    WriteForm("selectdifficultymenu.xml", std::string("<Label Name='DifficultName'><Text Value='' "
                                                      "KeyText='k_select_difficulty_menu' NameText='t_title_casual'/>"
                                                      "</Label><Label Name='DifficultText'><Text Value='' "
                                                      "KeyText='k_select_difficulty_menu' NameText='t_text_casual'/>"
                                                      "</Label>") +
                                              std::strstr(kDifficultyForm, "<Background"));
    const auto language = [](const std::string& casualTitle, const std::string& casualText,
                             const std::string& mediumTitle, const std::string& mediumText) {
        TiXmlDocument document;
        document.Parse(("<texts><group Name='k_select_difficulty_menu'><phrase Name='t_title_casual' text='" +
                        casualTitle + "'/><phrase Name='t_text_casual' text='" + casualText +
                        "'/><phrase Name='t_title_medium' text='" + mediumTitle +
                        "'/><phrase Name='t_text_medium' text='" + mediumText + "'/></group></texts>")
                           .c_str());
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    };
    language("Casual", "Much help", "Medium", "Some help");
    CTestDifficultyMenu& window = Prepared<CTestDifficultyMenu>(CSelectDifficultyMenu::kWindowName);
    language("Leicht", "Viel Hilfe", "Mittel", "Etwas Hilfe");
    window.ReLoadTexts();
    const std::vector<std::vector<std::wstring>> expected = {{L"Leicht", L"Viel Hilfe"}, {L"Mittel", L"Etwas Hilfe"}};
    for (int i = 0; i < 2; ++i)
    {
        const CSelectDifficultyMenu::SButton& button = window.GetButton(i);
        ASSERT_TRUE(button.title && button.text);
        EXPECT_EQ((std::vector<std::wstring>{button.title->GetText(), button.text->GetText()}), expected[i])
            << "preset " << i;
    }
}

TEST_F(DifficultyMenus, OnlyTheChosenLevelsOwnGlowShowsOnTheOpenedForm)
{
    // The form's own glow children, not stand-ins: showing the window must not show all four again.
    Stored() = kMedium;
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(CSelectDifficultyMenu::kWindowName)));
    auto window = game->GetWindow(CSelectDifficultyMenu::kWindowName);
    ASSERT_TRUE(game->OpenModalWindow(CSelectDifficultyMenu::kWindowName, L""));
    std::vector<bool> shown;
    for (const wchar_t* glow : kGlows)
    {
        ASSERT_NE(window->GetChild(glow), nullptr);
        shown.push_back(window->GetChild(glow)->GetVisible());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false}));
}
