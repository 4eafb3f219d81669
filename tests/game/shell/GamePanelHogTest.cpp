// The panel's hidden-object lists over an episode whose group records the test gives: the line labels and counts,
// found reports, the found flights with their strokes, the quick-finish achievement, the links the episode calls,
// and the drawing of the push lists.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/LogCapture.h"
#include "support/PanelEpisodFake.h"
#include "text/TextManager.h"

using qorgame::Vec3f;

namespace
{

std::vector<std::string>& HogDrawJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

std::string HogNarrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string HogFixed(float v)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(v));
    return text;
}

// A line label: its text, colour and opacity; a draw notes the text and the opacity. Like the panel's line label it
// lays its text out centred in a 300 by 28 rectangle below its place; its text is 96 by 40 whatever it says.
class CHogLabel : public qorgame::CGUILabel
{
public:
    CHogLabel()
    {
        qormath::Rect2<float> rect;
        rect.left = -150.0f;
        rect.right = 150.0f;
        rect.bottom = -28.0f;
        SetTextRect(rect);
    }
    using qorgame::CGUILabel::GetTextLenght;
    bool GetTextLenght(int32_t, float& width, float& height) override
    {
        width = 96.0f;
        height = 40.0f;
        return true;
    }
    bool SetText(const wchar_t* text) override
    {
        shown = text;
        return true;
    }
    bool SetColorText(const SRGBColor& value) override
    {
        colour = value;
        return true;
    }
    void SetAlpha(float value) override { alpha = value; }
    bool Render() override
    {
        HogDrawJournal().push_back("label " + HogNarrow(shown) + " " + HogFixed(alpha));
        return true;
    }
    std::wstring shown;
    SRGBColor colour{0.0f, 0.0f, 0.0f, 0.0f};
    float alpha = 1.0f;
};

// A model whose draws note its name, place, x scale and opacity.
class CHogModel : public qorgame::CStaticObject3D
{
public:
    explicit CHogModel(const char* name) : name(name) {}
    bool Render() override
    {
        const Vec3f at = GetPosition3D();
        HogDrawJournal().push_back(name + " " + HogFixed(at.x) + " " + HogFixed(at.y) + " " + HogFixed(at.z) + " x" +
                                HogFixed(GetScaleX()) + " a" + HogFixed(alpha));
        return true;
    }
    void RenderAsOverlay(float value) override { HogDrawJournal().push_back(name + " glow " + HogFixed(value)); }
    void SetAlpha(float value) override { alpha = value; }
    std::string name;
    float alpha = 1.0f;
};

using HogGroups = std::vector<SHogListLine>;

SHogListLine HogGroup(int32_t line, const wchar_t* name, std::vector<int32_t> awaited, std::vector<int32_t> found,
                   float opacity = 1.0f)
{
    SHogListLine group;
    group.iLine = line;
    group.strName = name;
    group.vActive = std::move(awaited);
    group.vWaiting = std::move(found);
    group.fLineState = opacity;
    return group;
}

// The episode answers the group records of the lists the test gives.
class CHogEpisod : public qortest::CRecordingPanelEpisod
{
public:
    explicit CHogEpisod(std::vector<std::wstring>* journal) : CRecordingPanelEpisod(journal) {}
    void BuildHogList(std::vector<SHogListLine>& list, const std::wstring& scene) override
    {
        auto found = lists.find(scene);
        if (found != lists.end())
        {
            list.insert(list.end(), found->second.begin(), found->second.end());
        }
    }
    std::map<std::wstring, HogGroups> lists;
};

const SRGBColor kHogOn{1.0f, 1.0f, 1.0f, 1.0f};
const SRGBColor kHogOff{1.0f, 0.2f, 0.2f, 1.0f};

bool SameColour(const SRGBColor& a, const SRGBColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class GamePanelHogTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        HogDrawJournal().clear();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        panel = std::make_unique<CGamePanel>();
        panel->m_cHogLineColour = kHogOn;
        panel->m_cHogLineColourOff = kHogOff;
        panel->m_pTextMiniGame = &miniText;
        panel->m_vecHogLines.resize(3);
        for (size_t i = 0; i < 3; ++i)
        {
            auto label = std::make_unique<CHogLabel>();
            labels[i] = label.get();
            label->SetPosition3D(Vec3f(-200.0f, 0.0f, -300.0f - 30.0f * static_cast<float>(i)));
            label->SavePos();
            panel->m_vecHogLines[i].pLabel = std::move(label);
        }
        episode = std::make_unique<CHogEpisod>(&journal);
        episode->lists[L"cellar"] = {HogGroup(1, L"Cup", {1, 2, 3}, {}), HogGroup(2, L"Key", {4}, {}),
                                     HogGroup(0, L"Spare", {6}, {7, 8})};
        panel->SetEpisode(episode.get());
    }
    void TearDown() override
    {
        panel.reset();
        episode.reset();
        game.reset();
        g_pCurrentLogic = nullptr;
        logic.reset();
        qorgame::GetCurrentPlayer().Clear();
        qorgame::HogItemCount = 15;
        qorgame::HogListLines = 6;
        GuiTest::TearDown();
    }
    void Found(const wchar_t* name)
    {
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"find", std::wstring(L"was_find_") + name,
                                                                           1);
    }
    std::vector<std::string> TakeDraws()
    {
        std::vector<std::string> out;
        out.swap(HogDrawJournal());
        return out;
    }

    std::vector<std::wstring> journal;
    std::unique_ptr<CLogic> logic;
    std::unique_ptr<CGamePanel> panel;
    std::unique_ptr<CHogEpisod> episode;
    std::unique_ptr<CGame> game;
    std::array<CHogLabel*, 3> labels{};
    qorgame::CGUILabel miniText;
    objtest::CScriptedMouse mouse;
};

TEST_F(GamePanelHogTest, LinesShowTheirNamesAndCountsAndKeepTheTextOfTheLastFind)
{
    panel->m_eMode = 1;
    panel->SetHogList(L"cellar");
    EXPECT_EQ(panel->m_sHogListName, L"cellar");
    EXPECT_EQ(labels[0]->shown, L"Cup (3)");
    EXPECT_EQ(labels[1]->shown, L"Key");
    EXPECT_EQ(labels[2]->shown, L"");
    EXPECT_EQ(panel->m_vecHogLines[2].bDone, 1);
    EXPECT_EQ(panel->m_vecHogLines[0].vecKeys, (std::vector<int32_t>{1, 2, 3}));
    // Found objects count only on lines: the spare group's two do not.
    EXPECT_EQ(panel->m_nHogFound, 0);
    EXPECT_EQ(panel->m_bFastHogRun, 1);
    EXPECT_TRUE(panel->IsHogKeyListed(4));
    EXPECT_FALSE(panel->IsHogKeyListed(6));

    const struct
    {
        const wchar_t* list;
        int32_t key;
        bool taken;
        const wchar_t* cup;
        uint8_t cupDone;
        size_t flights;
    } steps[] = {
        {L"attic", 1, false, L"Cup (3)", 0, 0}, {L"cellar", 9, false, L"Cup (3)", 0, 0},
        {L"cellar", 2, true, L"Cup (2)", 0, 1}, {L"cellar", 1, true, L"Cup", 0, 2},
        {L"cellar", 3, true, L"Cup", 1, 3},     {L"cellar", 3, false, L"Cup", 1, 3},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(HogNarrow(step.list) + " " + std::to_string(step.key));
        EXPECT_EQ(panel->OnHogObjectFound(step.list, step.key, 0, nullptr), step.taken);
        EXPECT_EQ(labels[0]->shown, step.cup);
        EXPECT_EQ(panel->m_vecHogLines[0].bDone, step.cupDone);
        EXPECT_EQ(panel->m_vecFoundFlights.size(), step.flights);
    }
    EXPECT_EQ(panel->m_vecFoundFlights.back().sName, L"Cup");
    // The flight starts at the line's saved place, moved with the panel's slide.
    panel->m_fSlideY = -40.0f;
    EXPECT_TRUE(panel->OnHogObjectFound(L"cellar", 4, 0, nullptr));
    EXPECT_EQ(panel->m_vecFoundFlights.back().vPos.z, -370.0f);
    EXPECT_EQ(panel->m_vecHogLines[1].bDone, 1);
    EXPECT_EQ(labels[1]->shown, L"Key");

    // A new list clears the lines it does not fill: no object of the old list stays listed there.
    episode->lists[L"attic"] = {HogGroup(1, L"Lamp", {9}, {})};
    panel->m_vecHogLines[1].vecKeys = {4};
    panel->SetHogList(L"attic");
    EXPECT_FALSE(panel->IsHogKeyListed(4));
    EXPECT_FALSE(panel->OnHogObjectFound(L"attic", 4, 0, nullptr));
    EXPECT_EQ(panel->GetFirstOpenHogLinePosition().z, -300.0f);
    Found(L"thk_attic_09");
    EXPECT_EQ(panel->GetFirstOpenHogLinePosition().z, 0.0f) << "lines without an object are not open";
}

TEST_F(GamePanelHogTest, LineColoursFollowTheFoundStateOfTheirObjects)
{
    episode->lists[L"shelf"] = {HogGroup(1, L"Jug", {2, 5}, {1}), HogGroup(2, L"Bell", {7}, {}, -3.0f)};
    Found(L"thk_shelf_05");
    panel->m_eMode = 1;
    panel->SetHogList(L"shelf");
    // The walk stops at the first found object; a line with none takes the other colour and its last name.
    EXPECT_TRUE(SameColour(labels[0]->colour, kHogOn));
    EXPECT_EQ(panel->m_vecHogLines[0].sObjectName, L"thk_shelf_05");
    EXPECT_TRUE(SameColour(labels[1]->colour, kHogOff));
    EXPECT_EQ(panel->m_vecHogLines[1].sObjectName, L"thk_shelf_07");
    EXPECT_EQ(panel->m_nHogFound, 1);
    EXPECT_EQ(panel->m_bFastHogRun, 0);
    EXPECT_EQ(panel->GetFirstOpenHogLinePosition().z, -330.0f);
    EXPECT_EQ(panel->GetFirstHogLinePosition().z, -300.0f);

    // Each frame the colour follows the object and a line filled later fades in after its wait.
    Found(L"thk_shelf_07");
    panel->UpdateHogLineColours(1.0f);
    EXPECT_TRUE(SameColour(labels[1]->colour, kHogOn));
    EXPECT_EQ(labels[1]->alpha, 0.0f);
    EXPECT_EQ(labels[0]->alpha, 1.0f);
    panel->UpdateHogLineColours(2.5f);
    EXPECT_EQ(labels[1]->alpha, 0.5f);
    // Not in the push faces.
    panel->m_eMode = 0;
    panel->UpdateHogLineColours(1.0f);
    EXPECT_EQ(labels[1]->alpha, 0.5f);
}

TEST_F(GamePanelHogTest, SameObjectListShowsItsTitleAndFoundCounter)
{
    qorgame::HogItemCount = 9;
    episode->lists[L"spoons"] = {HogGroup(1, L"Spoon", {3, 4}, {1, 2})};
    Found(L"thk_spoons_03");
    panel->m_eMode = 10;
    panel->m_sHogSameName = L"spoons_hog_same_predmet";
    panel->SetHogList(L"spoons");
    const wchar_t* title = qorgame::CGlobalTextManagerGetInstance()->GetText(L"k_game_text", L"spoons_hog_same_predmet");
    EXPECT_EQ(std::wstring(miniText.GetText()), std::wstring(title != nullptr ? title : L"") + L"\n2 / 9");
    EXPECT_EQ(panel->m_vecHogLines[0].sObjectName, L"thk_spoons_03");
    EXPECT_TRUE(SameColour(labels[0]->colour, kHogOn));
    EXPECT_EQ(labels[0]->shown, L"Spoon (2)");
}

TEST_F(GamePanelHogTest, UnknownListLogsAndLeavesThePanelAsItWas)
{
    panel->m_eMode = 1;
    panel->SetHogList(L"cellar");
    qortest::LogCapture capture;
    panel->SetHogList(L"nothing");
    panel->SetHogList(L"");
    EXPECT_NE(capture.Text().find("Invalid complex object hog nothing"), std::string::npos);
    EXPECT_EQ(panel->m_sHogListName, L"cellar");
    EXPECT_EQ(labels[0]->shown, L"Cup (3)");
    EXPECT_TRUE(panel->OnHogObjectFound(L"cellar", 1, 0, nullptr));
    // Other faces keep the name but draw no lines.
    panel->m_eMode = 5;
    panel->SetHogList(L"cellar");
    EXPECT_EQ(labels[0]->shown, L"Cup (2)");
}

TEST_F(GamePanelHogTest, FoundFlightPulsesStrikesAndFades)
{
    panel->m_eMode = 1;
    panel->m_pHogNameExtra = std::make_unique<CHogLabel>();
    auto line = std::make_unique<CHogModel>("line");
    panel->m_pLine = std::move(line);
    panel->SetHogList(L"cellar");
    CHogModel found("cup");
    found.SetPosition3D(Vec3f(100.0f, 0.0f, 50.0f));
    ASSERT_TRUE(panel->OnHogObjectFound(L"cellar", 4, 7, &found));
    ASSERT_EQ(panel->m_vecFoundFlights.size(), 1u);
    ASSERT_TRUE(panel->m_vecFoundFlights[0].pCopy);
    EXPECT_EQ(panel->m_vecFoundFlights[0].bFollow, 1);

    // Quarter seconds: states at 0.5, 1.0 and 2.5 s, then the flight is gone.
    const int32_t states[] = {0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 3};
    for (size_t i = 0; i < std::size(states); ++i)
    {
        panel->UpdateFoundFlights(0.25f);
        ASSERT_EQ(panel->m_vecFoundFlights.size(), 1u) << i;
        EXPECT_EQ(panel->m_vecFoundFlights[0].eState, states[i]) << (i + 1) * 0.25f;
    }
    panel->UpdateFoundFlights(0.25f);
    EXPECT_TRUE(panel->m_vecFoundFlights.empty());

    // The strokes grow one after the other over the strike; the name box is 96 by 40, its diagonals 104 long.
    const struct
    {
        int32_t state;
        float time;
        const char* first;
        const char* second;
    } frames[] = {{1, 0.125f, "x0.41", "x0.00"}, {1, 0.375f, "x0.81", "x0.41"}, {2, 0.75f, "x0.81", "x0.81"}};
    int32_t key = 1;
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.time);
        panel->m_vecFoundFlights.clear();
        ASSERT_TRUE(panel->OnHogObjectFound(L"cellar", key++, 0, nullptr));
        CGamePanel::SFoundFlight& flight = panel->m_vecFoundFlights.back();
        flight.eState = frame.state;
        flight.fDuration = frame.state == 1 ? 0.5f : 1.5f;
        flight.fTime = frame.time;
        TakeDraws();
        panel->RenderFoundFlights();
        std::vector<std::string> lines;
        for (const std::string& draw : TakeDraws())
        {
            if (draw.rfind("line ", 0) == 0)
            {
                lines.push_back(draw.substr(draw.find(" x") + 1, 5));
            }
        }
        EXPECT_EQ(lines, (std::vector<std::string>{frame.first, frame.second}));
    }
    // The fade takes the line, the name and the copy down together.
    EXPECT_NEAR(static_cast<CHogModel*>(panel->m_pLine.get())->alpha, 0.5f, 1e-5f);
}

TEST_F(GamePanelHogTest, HighlightedValueDrawsWithItsOpacity)
{
    panel->m_eMode = 1;
    auto extra = std::make_unique<CHogLabel>();
    panel->m_pHogNameExtra = std::move(extra);
    panel->SetHogList(L"cellar");
    panel->OnHogObjectFound(L"cellar", 1, 7, nullptr);
    panel->OnHogObjectFound(L"cellar", 4, 3, nullptr);
    panel->m_nFoundHighlight = 7;
    panel->m_fFoundHighlightAlpha = 0.25f;
    TakeDraws();
    panel->RenderFoundFlights();
    EXPECT_EQ(TakeDraws(), (std::vector<std::string>{"label Cup 0.25", "label Key 1.00"}));
    // A zero highlight marks nothing.
    panel->m_nFoundHighlight = 0;
    panel->RenderFoundFlights();
    EXPECT_EQ(TakeDraws(), (std::vector<std::string>{"label Cup 1.00", "label Key 1.00"}));
    // Without the name label nothing is drawn.
    panel->m_pHogNameExtra.reset();
    panel->RenderFoundFlights();
    EXPECT_TRUE(TakeDraws().empty());
}

TEST_F(GamePanelHogTest, QuickFinishAwardsTheAchievementOnce)
{
    g_pCurrentLogic = nullptr;
    game = std::make_unique<CGame>();
    g_pCurrentLogic = logic.get();
    std::vector<int32_t>& achievements = qorgame::GetCurrentPlayer().Achievements;
    const struct
    {
        float elapsed;
        bool fresh;
        bool awarded;
    } rows[] = {{119.0f, true, true}, {121.0f, true, false}, {10.0f, false, false}};
    for (const auto& row : rows)
    {
        achievements.clear();
        panel->m_eMode = 1;
        episode->lists[L"cellar"][1].vWaiting = row.fresh ? std::vector<int32_t>{} : std::vector<int32_t>{5};
        panel->SetHogList(L"cellar");
        panel->m_fHogListTime = row.elapsed;
        panel->CheckFastHogAchievement();
        panel->CheckFastHogAchievement();
        EXPECT_EQ(achievements, row.awarded ? std::vector<int32_t>{18} : std::vector<int32_t>{}) << row.elapsed;
        EXPECT_EQ(panel->m_bFastHogRun, 0);
        EXPECT_EQ(panel->m_fHogListTime, 0.0f);
    }
}

TEST_F(GamePanelHogTest, EpisodeReachesTheListsThroughTheLogicsLink)
{
    CGamePanelLinks links;
    CGamePanel& linked = links.Panel();
    linked.SetEpisode(episode.get());
    linked.m_vecHogLines.resize(2);
    linked.m_eMode = 1;
    std::vector<SHogListLine>* list = links.GetHogList();
    ASSERT_NE(list, nullptr);
    list->push_back(HogGroup(1, L"Old", {1}, {}));
    // Each build starts from an empty list.
    EXPECT_TRUE(links.GetHogList()->empty());
    linked.SetHogList(L"cellar");
    EXPECT_TRUE(links.IsHogPieceListed(3));
    EXPECT_FALSE(links.OnHogPieceFound(L"attic", 3, 0, 0));
    EXPECT_TRUE(links.OnHogPieceFound(L"cellar", 3, 5, 9));
    EXPECT_FALSE(links.IsHogPieceListed(3));
    EXPECT_EQ(linked.m_vecFoundFlights.back().nValue, 5);
    linked.m_bFastHogRun = 1;
    links.CheckHogTaskEnd();
    EXPECT_EQ(linked.m_bFastHogRun, 0);
    linked.SetEpisode(nullptr);
}

TEST_F(GamePanelHogTest, PushListEntriesAreDeletedAndDrawn)
{
    for (int i = 0; i < 3; ++i)
    {
        SPanelItem& item = *panel->m_apHpush[static_cast<size_t>(i)];
        item.sName = L"e" + std::to_wstring(i);
        item.pModel = std::make_unique<CHogModel>(("big" + std::to_string(i)).c_str());
        item.pSmall = std::make_unique<CHogModel>(("small" + std::to_string(i)).c_str());
        item.pForm = std::make_unique<CHogModel>(("form" + std::to_string(i)).c_str());
        item.vPos = Vec3f(100.0f * static_cast<float>(i), 0.0f, -300.0f);
        item.vEnd = Vec3f(100.0f * static_cast<float>(i), 0.0f, -320.0f);
        item.eState = 1;
    }
    panel->m_nHpush = 3;
    panel->RunDeleteHpushActions();
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"run del_hpush_e0", L"run del_hpush_e1", L"run del_hpush_e2"}));

    // Outlines of entries still to find (fading while they fly), small models at rest, the big one under the mouse.
    SPanelItem& flying = *panel->m_apHpush[0];
    flying.bToFind = 1;
    flying.eState = 0;
    flying.fFlight = 0.25f;
    panel->m_apHpush[1]->bToFind = 1;
    panel->m_apHpush[2]->bMark = 1;
    panel->m_fSlideY = -10.0f;
    TakeDraws();
    panel->RenderHpushItems();
    EXPECT_EQ(TakeDraws(), (std::vector<std::string>{"form0 0.00 0.00 -330.00 x1.00 a0.75",
                                                     "form1 100.00 0.00 -330.00 x1.00 a1.00",
                                                     "small1 100.00 0.00 -310.00 x1.00 a1.00",
                                                     "big2 200.00 0.00 -310.00 x1.00 a1.00"}));
    mouse.touch = true;
    panel->RenderHpushItems();
    EXPECT_EQ(TakeDraws().back(), "small2 200.00 0.00 -310.00 x1.00 a1.00");

    // Moving: the flying entry comes down with the slide; with touch the held one sits raised in its slot.
    flying.vPos = Vec3f(0.0f, 0.0f, -200.0f);
    panel->m_apHpush[1]->eState = 4;
    panel->RenderMovingHpushItems();
    const std::vector<std::string> moving = TakeDraws();
    ASSERT_EQ(moving.size(), 3u);
    EXPECT_EQ(moving[0], "big0 0.00 0.00 -202.50 x1.00 a1.00");
    EXPECT_EQ(moving[1], "big1 100.00 249.00 -280.00 x1.20 a1.00");
    EXPECT_EQ(moving[2].rfind("big1 glow", 0), 0u);
    EXPECT_EQ(panel->m_vHeldPos.z, -280.0f);
    mouse.touch = false;
    panel->RenderMovingHpushItems();
    EXPECT_EQ(TakeDraws().size(), 1u);
}

TEST_F(GamePanelHogTest, RebuiltLabelsFollowTheGameWideLineCount)
{
    qorgame::HogListLines = 4;
    panel->m_pHogNameExtra = std::make_unique<CHogLabel>();
    panel->RebuildHogLabels();
    // A form without the "LHogName" label gives lines without labels and no name label.
    EXPECT_EQ(panel->m_vecHogLines.size(), 4u);
    EXPECT_FALSE(panel->m_vecHogLines[0].pLabel);
    EXPECT_FALSE(panel->m_pHogNameExtra);
}

TEST_F(GamePanelHogTest, StrokesCrossTheTextWhereTheLabelLaysItOut)
{
    // The label's rectangle is 300 wide, its text 96 by 40: the strokes span the text, placed as the label's
    // orientation places it. The Key line's label stands at (-200, -330), its rectangle from x -350 to -50 and from
    // z -330 down to -358.
    panel->m_eMode = 1;
    panel->m_pHogNameExtra = std::make_unique<CHogLabel>();
    panel->m_pLine = std::make_unique<CHogModel>("line");
    panel->SetHogList(L"cellar");
    const struct
    {
        const char* what;
        uint32_t orientation;
        const char* first;
        const char* second;
    } rows[] = {
        {"centred", qorgame::kTextHCenter + qorgame::kTextVCenter, "-248.00 0.00 -324.00", "-152.00 0.00 -324.00"},
        {"left and top", qorgame::kTextLeft + qorgame::kTextTop, "-350.00 0.00 -330.00", "-254.00 0.00 -330.00"},
        {"right and bottom", qorgame::kTextRight + qorgame::kTextBottom, "-146.00 0.00 -318.00",
         "-50.00 0.00 -318.00"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        panel->m_pHogNameExtra->SetOrientationText(row.orientation);
        panel->m_vecFoundFlights.clear();
        panel->m_vecHogLines[1].vecKeys = {4};
        ASSERT_TRUE(panel->OnHogObjectFound(L"cellar", 4, 0, nullptr));
        CGamePanel::SFoundFlight& flight = panel->m_vecFoundFlights.back();
        flight.eState = 2;
        flight.fDuration = 1.5f;
        TakeDraws();
        panel->RenderFoundFlights();
        std::vector<std::string> starts;
        for (const std::string& draw : TakeDraws())
        {
            if (draw.rfind("line ", 0) == 0)
            {
                starts.push_back(draw.substr(5, draw.find(" x") - 5));
            }
        }
        EXPECT_EQ(starts, (std::vector<std::string>{row.first, row.second}));
    }
}

TEST_F(GamePanelHogTest, AFoundPieceKeepsItsLineInTheFoundColour)
{
    // The whole way of a find: the episode hands the piece to the panel through the logic's link and records it found
    // in the slot's logic values, so from the next frame on the line shows the found colour.
    auto links = std::make_shared<CGamePanelLinks>();
    CGamePanel& linked = links->Panel();
    linked.m_cHogLineColour = kHogOn;
    linked.m_cHogLineColourOff = kHogOff;
    linked.m_vecHogLines.resize(2);
    std::array<CHogLabel*, 2> lineLabels{};
    for (size_t i = 0; i < 2; ++i)
    {
        auto label = std::make_unique<CHogLabel>();
        lineLabels[i] = label.get();
        linked.m_vecHogLines[i].pLabel = std::move(label);
    }
    linked.SetEpisode(episode.get());
    logic->m_pGamePanel = links;
    qorgame::SLogicSadanie task;
    task.Name = L"cellar";
    task.state = 1;
    for (int32_t number = 1; number <= 4; ++number)
    {
        qorgame::SLogicSadanieKusok piece;
        piece.number = number;
        piece.active = true;
        task.kuski.push_back(piece);
    }
    qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.AddSadanie(L"hog", task);
    linked.m_eMode = 1;
    linked.SetHogList(L"cellar");

    // Cup waits for 1, 2 and 3 and follows its last object; Key waits for 4.
    const struct
    {
        int32_t piece;
        bool cupFound;
        bool keyFound;
    } steps[] = {{4, false, true}, {1, false, true}, {3, true, true}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.piece);
        EXPECT_TRUE(episode->OnKusokFound(L"hog", L"cellar", step.piece, 0, 0, false));
        linked.UpdateHogLineColours(0.1f);
        EXPECT_TRUE(SameColour(lineLabels[0]->colour, step.cupFound ? kHogOn : kHogOff));
        EXPECT_TRUE(SameColour(lineLabels[1]->colour, step.keyFound ? kHogOn : kHogOff));
    }
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(L"find", L"was_find_thk_cellar_03"), 1);
    // A piece of another list is refused by the panel and stays unfound.
    EXPECT_FALSE(episode->OnKusokFound(L"hog", L"attic", 2, 0, 0, false));
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(L"find", L"was_find_thk_attic_02"), 0);
    logic->m_pGamePanel.reset();
    linked.SetEpisode(nullptr);
}

} // namespace
