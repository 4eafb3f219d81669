// The panel's hand and push lists over item tables and a saved part made in the test: what TakeFromScene holds,
// how ReturnHeldItem puts each list's entry back, scene objects sent home, ForgetObject on every reference the panel
// keeps, and the limits, refreshes and logic values of the two push lists. The episode is a recording stand-in.

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "support/EpisodFakes.h"
#include "support/LogCapture.h"
#include "support/PanelEpisodFake.h"

using qorgame::Vec3f;

namespace
{

class GamePanelHeldTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        for (int i = 0; i < 60; ++i)
        {
            logic->m_PredmetsPush[L"item" + std::to_wstring(i)];
        }
        std::wcsncpy(logic->m_PredmetsPush[L"knife"].KeyTextPanel.m_NameText, L"t_knife", 99);
        panel = std::make_unique<CGamePanel>();
        panel->m_vSmallSlotPos = Vec3f(-100.0f, 0.0f, -330.0f);
        panel->m_fSmallSlotStep = 60.0f;
        episode = std::make_unique<qortest::CRecordingPanelEpisod>(&journal);
        qorgame::HintPushListOpen = 0;
        qorgame::HintLongListOff = 1;
        qorgame::HintLongListOn = 0;
        qorgame::HintRepeatPicks = 0;
        for (float& t : qorgame::HintPickTimes)
        {
            t = 0.0f;
        }
    }
    void TearDown() override
    {
        panel.reset();
        episode.reset();
        levels.clear();
        g_pCurrentLogic = nullptr;
        logic.reset();
        qorgame::GetCurrentPlayer().Clear();
        GuiTest::TearDown();
    }
    void Bind(const wchar_t* scene = nullptr)
    {
        panel->SetEpisode(episode.get());
        if (scene != nullptr)
        {
            levels.push_back(std::make_unique<qortest::CRecordingEpisodLevel>(scene, &journal));
            episode->vPtrActiveLevels.push_back(levels.back().get());
        }
        journal.clear();
    }
    static qorgame::SLogicInfo& Values() { return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo; }
    SPanelItem& Hpush(int i) { return *panel->m_apHpush[static_cast<size_t>(i)]; }
    SPanelItem& Hog2(int i) { return *panel->m_apHog2Push[static_cast<size_t>(i)]; }
    // An inventory entry at rest with `count` pieces.
    SPanelItem& Give(const wchar_t* name, int32_t count)
    {
        SPanelItem& item = *panel->m_apItems[static_cast<size_t>(panel->m_nItems++)];
        item.sName = name;
        item.pModel = std::make_unique<qorgame::CStaticObject3D>();
        item.nCount = count;
        item.eState = 1;
        return item;
    }

    std::vector<std::wstring> journal;
    std::unique_ptr<CLogic> logic;
    std::unique_ptr<CGamePanel> panel;
    std::unique_ptr<qortest::CRecordingPanelEpisod> episode;
    std::vector<std::unique_ptr<qortest::CRecordingEpisodLevel>> levels;
    objtest::CScriptedMouse mouse;
};

TEST_F(GamePanelHeldTest, TakeSearchesTheListsInOrderThenHoldsTheSceneObject)
{
    SPanelItem& inventory = Give(L"knife", 2);
    ASSERT_TRUE(panel->AddHogPushPredmet(L"knife", false, Vec3f()));
    ASSERT_TRUE(panel->AddHogPushPredmet(L"item1", false, Vec3f()));
    panel->AddHog2PushPredmet(L"item2", false, Vec3f());
    qorgame::CStaticObject3D scene;
    scene.SetPosition3D(Vec3f(40.0f, 0.0f, 50.0f));
    const struct
    {
        const wchar_t* name;
        SPanelItem* entry;
    } rows[] = {{L"knife", &inventory}, {L"item1", &Hpush(1)}, {L"item2", &Hog2(0)}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::wstring(row.name));
        panel->m_bHeldFromList = 0;
        EXPECT_EQ(panel->TakeFromScene(row.name, &scene, &scene), row.entry->pModel.get());
        EXPECT_EQ(row.entry->eState, 4);
        EXPECT_EQ(panel->m_bHeldFromList, 1);
        EXPECT_EQ(panel->m_pHeldAttached, nullptr);
        EXPECT_FALSE(panel->IsHoldingSceneObject());
    }
    EXPECT_EQ(Hpush(0).eState, 1) << "the inventory entry of the same name was found first";

    // A scene object flying home is caught again and stops flying.
    SReturningObject flying;
    flying.pObject = &scene;
    panel->m_vecReturning.push_back(flying);
    qorgame::CStaticObject3D zone;
    EXPECT_EQ(panel->TakeFromScene(L"cup", &scene, &zone), &scene);
    EXPECT_TRUE(panel->m_vecReturning.empty());
    EXPECT_EQ(panel->m_bHeldFromList, 0);
    EXPECT_EQ(panel->m_pHeldAttached, &zone);
    EXPECT_FLOAT_EQ(panel->m_vHeldHome.x, 40.0f);
    EXPECT_TRUE(panel->IsHoldingSceneObject());
    EXPECT_TRUE(panel->IsHolding(L"cup"));
    EXPECT_FALSE(panel->IsHolding(L"Cup"));

    // Anything else: the name only.
    qorgame::CTriangleObject3D plain;
    EXPECT_EQ(panel->TakeFromScene(L"jug", &plain, &zone), nullptr);
    EXPECT_EQ(panel->GetHeldName(), L"jug");
    EXPECT_FALSE(panel->IsHandEmpty());
    EXPECT_EQ(panel->m_pHeldModel, nullptr);
    EXPECT_FALSE(panel->IsHoldingSceneObject());
}

TEST_F(GamePanelHeldTest, ReturnPutsEachListsEntryBackByKind)
{
    struct SRow
    {
        const char* what;
        int list; // 0 inventory, 1 push list, 2 second list
        int32_t count;
        int32_t kind;
        int32_t state;
    };
    const SRow rows[] = {
        {"inventory, rest at once", 0, 1, 0, 1},  {"inventory, fly back", 0, 1, 1, 0},
        {"inventory, one of two", 0, 2, 2, 1},    {"inventory, the last piece", 0, 1, 2, 4},
        {"push list, rest", 1, 0, 0, 1},          {"push list, fly back", 1, 0, 1, 0},
        {"push list, piece drop", 1, 0, 2, 4},    {"second list, rest", 2, 0, 0, 1},
        {"second list, fly back", 2, 0, 1, 0},    {"second list, piece drop", 2, 0, 2, 4},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        panel = std::make_unique<CGamePanel>();
        Bind();
        SPanelItem* entry = nullptr;
        if (row.list == 0)
        {
            entry = &Give(L"knife", row.count);
        }
        else if (row.list == 1)
        {
            panel->AddHogPushPredmet(L"knife", false, Vec3f());
            entry = &Hpush(0);
        }
        else
        {
            panel->AddHog2PushPredmet(L"knife", false, Vec3f());
            entry = &Hog2(0);
        }
        journal.clear();
        panel->TakeFromScene(L"knife", nullptr, nullptr);
        panel->m_vHeldPos = Vec3f(7.0f, 0.0f, 8.0f);
        panel->m_nSelected = 0;
        panel->ReturnHeldItem(row.kind);
        EXPECT_EQ(entry->eState, row.state);
        EXPECT_FLOAT_EQ(entry->vPos.x, 7.0f);
        EXPECT_EQ(entry->fFlight, 0.0f);
        if (row.list == 0)
        {
            EXPECT_EQ(entry->nShown, row.count);
        }
        EXPECT_TRUE(panel->IsHandEmpty());
        EXPECT_EQ(panel->m_pHeldModel, nullptr);
        EXPECT_EQ(panel->m_nSelected, -1);
        EXPECT_EQ(panel->m_bItemsChanged, 1);
        EXPECT_TRUE(panel->m_vecReturning.empty());
        EXPECT_EQ(journal, std::vector<std::wstring>{L"ClearPanelItem knife"});
        // With touch input the entry lands at once.
        mouse.touch = true;
        panel->TakeFromScene(L"knife", nullptr, nullptr);
        panel->ReturnHeldItem(row.kind);
        EXPECT_EQ(entry->fFlight, 1.0f);
        mouse.touch = false;
    }
}

TEST_F(GamePanelHeldTest, SceneObjectsGoHomeOneByOneOrAllAtOnce)
{
    Bind(L"base.xml");
    qorgame::CStaticObject3D cup;
    cup.SetPosition3D(Vec3f(10.0f, 0.0f, 20.0f));
    panel->TakeFromScene(L"cup", &cup, nullptr);
    cup.SetPosition3D(Vec3f(300.0f, 0.0f, 200.0f));
    panel->ReturnHeldItem(2);
    EXPECT_TRUE(panel->m_vecReturning.empty()) << "a piece drop sends no scene object home";

    cup.SetPosition3D(Vec3f(10.0f, 0.0f, 20.0f));
    panel->TakeFromScene(L"cup", &cup, nullptr);
    cup.SetPosition3D(Vec3f(300.0f, 0.0f, 200.0f));
    journal.clear();
    panel->ReturnHeldItem(1);
    ASSERT_EQ(panel->m_vecReturning.size(), 1u);
    const SReturningObject& record = panel->m_vecReturning[0];
    EXPECT_EQ(record.pObject, &cup);
    EXPECT_FLOAT_EQ(record.vHome.x, 10.0f);
    EXPECT_FLOAT_EQ(record.vPos.x, 300.0f);
    EXPECT_EQ(record.sName, L"cup");
    EXPECT_EQ(record.sScene, L"base.xml");
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"ClearPanelItem cup", L"run a_return_sfind_cup"}));

    // All at once: the found value is set again from the saved flag and the owning scene hears of it; a record of
    // an unknown scene goes to the episode, a record without an object stays.
    qorgame::CStaticObject3D jug;
    SReturningObject other;
    other.pObject = &jug;
    other.sName = L"jug";
    other.sScene = L"gone.xml";
    other.bSaved = 1;
    panel->m_vecReturning.push_back(other);
    SReturningObject empty;
    empty.sName = L"none";
    panel->m_vecReturning.push_back(empty);
    Values().SetValue(L"sfind", L"jug", 3);
    journal.clear();
    panel->ReturnAllSceneObjects();
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"base.xml RunActionPr a_return_end_sfind_cup 0",
                                                  L"run a_return_end_sfind_jug"}));
    EXPECT_EQ(Values().GetValue(L"sfind", L"jug"), 1);
    ASSERT_EQ(panel->m_vecReturning.size(), 1u);
    EXPECT_EQ(panel->m_vecReturning[0].sName, L"none");
}

TEST_F(GamePanelHeldTest, ForgetObjectDropsEveryReferenceBeforeTheObjectGoes)
{
    auto object = std::make_unique<qorgame::CStaticObject3D>();
    qorgame::CStaticObject3D* const raw = object.get();
    qorgame::CStaticObject3D keep;
    panel->TakeFromScene(L"cup", raw, raw);
    panel->m_pArrowObject = raw;
    panel->m_pHintTarget = raw;
    panel->m_aHintMarks[0].pTarget = raw;
    panel->m_aHintMarks[1].pTarget = &keep;
    SReturningObject flying;
    flying.pObject = raw;
    panel->m_vecReturning.push_back(flying);
    CGamePanel::SExitArrow arrow;
    arrow.pObject = raw;
    panel->m_vecExitArrows.push_back(arrow);
    arrow.pObject = &keep;
    panel->m_vecExitArrows.push_back(arrow);

    panel->ForgetObject(nullptr);
    EXPECT_EQ(panel->m_pHeldModel, raw);
    panel->ForgetObject(raw);
    object.reset();
    EXPECT_EQ(panel->m_pHeldModel, nullptr);
    EXPECT_EQ(panel->m_pHeldAttached, nullptr);
    EXPECT_EQ(panel->m_pArrowObject, nullptr);
    EXPECT_EQ(panel->m_pHintTarget, nullptr);
    EXPECT_EQ(panel->m_aHintMarks[0].pTarget, nullptr);
    EXPECT_EQ(panel->m_aHintMarks[1].pTarget, &keep);
    EXPECT_TRUE(panel->m_vecReturning.empty());
    ASSERT_EQ(panel->m_vecExitArrows.size(), 1u);
    EXPECT_EQ(panel->m_vecExitArrows[0].pObject, &keep);
    // What stays behind is safe to use: the hand goes back without touching the freed object.
    panel->ReturnHeldItem(1);
    EXPECT_TRUE(panel->m_vecReturning.empty());
}

TEST_F(GamePanelHeldTest, PushListFillsRefreshesAndRefuses)
{
    qorcore::InitAllDebugSystemForConsole();
    // The first entry opens the hint logic's wait; its slot follows the small-slot geometry.
    EXPECT_TRUE(panel->AddHogPushPredmet(L"knife", false, Vec3f()));
    EXPECT_EQ(qorgame::HintPushListOpen, 1);
    EXPECT_EQ(Hpush(0).sText, L"t_knife");
    EXPECT_EQ(Hpush(0).eState, 1);
    ASSERT_TRUE(Hpush(0).pModel && Hpush(0).pSmall);
    EXPECT_FALSE(Hpush(0).pForm);
    EXPECT_TRUE(panel->IsInHogList(L"knife"));
    EXPECT_FALSE(panel->IsInHogList(L"Knife"));

    // Added again: the flight restarts from the new start and the pick times rotate.
    panel->m_afHintClocks[0] = 42.0f;
    qorgame::HintPickTimes[1] = 5.0f;
    qorgame::HintPickTimes[2] = 6.0f;
    const int32_t counter = qorgame::GetCurrentPlayer().GetCurrentEpisode().ProgressCount;
    panel->AddHogPushPredmet(L"knife", false, Vec3f(11.0f, 0.0f, 12.0f));
    EXPECT_EQ(panel->m_nHpush, 1);
    EXPECT_EQ(Hpush(0).eState, 0);
    EXPECT_FLOAT_EQ(Hpush(0).vPos.x, 11.0f);
    EXPECT_FLOAT_EQ(Hpush(0).vStart.z, 12.0f);
    EXPECT_EQ(qorgame::HintRepeatPicks, 1);
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().ProgressCount, counter + 1);
    EXPECT_FLOAT_EQ(qorgame::HintPickTimes[0], 5.0f);
    EXPECT_FLOAT_EQ(qorgame::HintPickTimes[1], 6.0f);
    EXPECT_FLOAT_EQ(qorgame::HintPickTimes[2], 42.0f);

    {
        qortest::LogCapture log;
        panel->AddHogPushPredmet(L"ghost", false, Vec3f());
        panel->AddHog2PushPredmet(L"ghost", false, Vec3f());
        const std::string text = log.Text();
        EXPECT_NE(text.find("AddSimpleObject. No find predmet for logic ghost"), std::string::npos) << text;
    }
    EXPECT_EQ(panel->m_nHpush, 1);
    EXPECT_EQ(panel->m_nHog2Push, 0);

    // The tenth entry while items wait sets the two long-list switches.
    for (int i = 1; i < 10; ++i)
    {
        panel->AddHogPushPredmet(L"item" + std::to_wstring(i), false, Vec3f());
        EXPECT_EQ(qorgame::HintLongListOn, i == 9 ? 1 : 0) << i;
    }
    EXPECT_EQ(qorgame::HintLongListOff, 0);
    EXPECT_FLOAT_EQ(Hpush(9).vTarget.x, -100.0f + 9 * 60.0f);
    for (int i = 10; i < 50; ++i)
    {
        panel->AddHogPushPredmet(L"item" + std::to_wstring(i), false, Vec3f());
    }
    qortest::LogCapture log;
    panel->AddHogPushPredmet(L"item55", false, Vec3f());
    EXPECT_NE(log.Text().find("Too many HogPushPredmet"), std::string::npos);
    EXPECT_EQ(panel->m_nHpush, 50);
}

TEST_F(GamePanelHeldTest, PushListReadsThePartsFindAndUseValues)
{
    // Still to find in the scene: an outline entry that cannot be picked yet.
    EXPECT_TRUE(panel->AddHogPushPredmet(L"item1", true, Vec3f()));
    EXPECT_EQ(Hpush(0).bToFind, 1);
    EXPECT_TRUE(Hpush(0).pForm);
    EXPECT_FALSE(panel->IsInHogList(L"item1"));
    // Already found: nothing waits any more.
    Values().SetValue(L"find", L"item2", 3);
    EXPECT_FALSE(panel->AddHogPushPredmet(L"item2", true, Vec3f()));
    EXPECT_EQ(Hpush(1).bToFind, 0);
    EXPECT_EQ(qorgame::HintPushListOpen, 0);
    // Already used: gone from view, but listed.
    Values().SetValue(L"hpush", L"item3", 3);
    qorgame::HintPushListOpen = 1;
    EXPECT_FALSE(panel->AddHogPushPredmet(L"item3", true, Vec3f()));
    EXPECT_EQ(Hpush(2).eState, 3);
    EXPECT_TRUE(panel->IsInHogList(L"item3"));
    EXPECT_EQ(qorgame::HintPushListOpen, 0);

    // A reused slot of another name gets new models; the hand does not keep the old one.
    panel->TakeFromScene(L"item1", nullptr, nullptr);
    ASSERT_EQ(panel->m_pHeldModel, Hpush(0).pModel.get());
    panel->m_nHpush = 0;
    panel->AddHogPushPredmet(L"item4", false, Vec3f());
    EXPECT_EQ(panel->m_pHeldModel, nullptr);
    EXPECT_TRUE(panel->IsHandEmpty());
    EXPECT_EQ(Hpush(0).sName, L"item4");
}

TEST_F(GamePanelHeldTest, SecondListHoldsFourSlotsFromTheLeft)
{
    qorcore::InitAllDebugSystemForConsole();
    Values().SetValue(L"push", L"item9", 3);
    panel->AddHog2PushPredmet(L"item9", false, Vec3f());
    EXPECT_EQ(panel->m_nHog2Push, 0) << "an item already used is not listed";
    for (int i = 0; i < 4; ++i)
    {
        panel->AddHog2PushPredmet(L"item" + std::to_wstring(i), i == 3, Vec3f(1.0f, 0.0f, 2.0f));
    }
    panel->AddHog2PushPredmet(L"item0", false, Vec3f());
    EXPECT_EQ(panel->m_nHog2Push, 4);
    EXPECT_FLOAT_EQ(Hog2(0).vTarget.x, -297.0f);
    EXPECT_FLOAT_EQ(Hog2(3).vTarget.x, -99.0f);
    EXPECT_FLOAT_EQ(Hog2(3).vTarget.z, -341.0f);
    EXPECT_EQ(Hog2(2).eState, 1);
    EXPECT_EQ(Hog2(3).eState, 0) << "a start position makes it fly in";
    EXPECT_FLOAT_EQ(Hog2(3).vPos.x, 1.0f);
    qortest::LogCapture log;
    panel->AddHog2PushPredmet(L"item5", false, Vec3f());
    EXPECT_NE(log.Text().find("Too many Hog2PushPredmet"), std::string::npos);
    EXPECT_EQ(panel->m_nHog2Push, 4);
}

} // namespace
