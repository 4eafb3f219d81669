// Finding and opening scenes: the scene of a name, both forms of OpenLevel with their requests, transition sounds
// and region forms, the closing of regions, the per-scene forwarders and the task-visibility broadcasts.

#include "EpisodTestFixture.h"

#include <algorithm>
#include <map>

#include "support/LogCapture.h"
#include "sound/GameSoundSystem.h"

namespace
{

using playtest::EpisodTest;
using Journal = std::vector<std::wstring>;

// Source states by name (0 playing); a name it does not hold answers 4, as an unknown sound does. "Play <name>".
class CLevelsRecordingSounds : public qorgame::CGameSoundSystem
{
public:
    int IsState(const std::wstring& name) override
    {
        const auto found = states.find(name);
        return found != states.end() ? found->second : 4;
    }
    bool Play(const std::wstring& name, float fadeIn, bool restart) override
    {
        played.push_back(name);
        return states.count(name) != 0;
    }
    std::map<std::wstring, int> states;
    Journal played;
};

class EpisodLevelsTest : public EpisodTest
{
protected:
    void SetUp() override
    {
        EpisodTest::SetUp();
        SetLogicGameSoundSystem(&sounds);
    }
    void TearDown() override
    {
        SetLogicGameSoundSystem(nullptr);
        EpisodTest::TearDown();
    }
    // Every transition sound known, in the state given (0 playing, 1 stopped).
    void SetTransitionStates(const std::vector<int>& states)
    {
        int number = 1;
        for (const int state : states)
        {
            sounds.states[L"I_Perehod_na_bek_0" + std::to_wstring(number++)] = state;
        }
    }
    CLevelsRecordingSounds sounds;
};

TEST_F(EpisodLevelsTest, FindLevelIgnoresCaseAndTakesTheFirst)
{
    g_arLevels.push_back(nullptr);
    auto* first = AddLevel(L"Room.xml");
    AddLevel(L"ROOM.XML");
    EXPECT_EQ(episode->FindLevel(L"room.xml"), first);
    EXPECT_EQ(episode->FindLevel(L"room"), nullptr);
    g_arLevels.erase(g_arLevels.begin());
}

TEST_F(EpisodLevelsTest, OpenLevelInPlace)
{
    auto* room = AddLevel(L"Room");
    auto* other = AddLevel(L"other");
    struct Case
    {
        const char* what;
        bool stackFilled;
        bool remember;
        const wchar_t* word;
        std::vector<int> soundStates;
        int32_t skipMode;
        // Expected.
        int32_t nextState;
        const wchar_t* currentBack;
        bool hog;
        const wchar_t* played;
        int32_t skipModeAfter;
    };
    const Case cases[] = {
        {"empty stack, remembered", false, true, L"", {1, 1, 1, 1, 1}, 3, 2, L"Room", false, L"I_Perehod_na_bek_01", 0},
        {"filled stack, hog", true, false, L"hog", {1, 1, 1, 1, 1}, 2, 3, L"old", true, nullptr, 2},
        {"Hog is not the hidden-object mode",
         true,
         true,
         L"Hog",
         {1, 1, 1, 1, 1},
         0,
         3,
         L"Room",
         false,
         L"I_Perehod_na_bek_01",
         0},
        {"the first that is not playing",
         false,
         false,
         L"",
         {0, 0, 1, 0, 1},
         0,
         2,
         L"old",
         false,
         L"I_Perehod_na_bek_03",
         0},
        {"all five playing", false, false, L"", {0, 0, 0, 0, 0}, 0, 2, L"old", false, nullptr, 0},
        {"an unknown name counts as not playing",
         false,
         false,
         L"",
         {},
         0,
         2,
         L"old",
         false,
         L"I_Perehod_na_bek_01",
         0},
    };
    for (const Case& c : cases)
    {
        journal.clear();
        sounds.states.clear();
        sounds.played.clear();
        SetTransitionStates(c.soundStates);
        qorgame::DebugSkipMode = c.skipMode;
        Slot().LogicInfo.currentBack = L"old";
        Slot().LogicInfo.hogFlag = !c.hog;
        episode->vPtrActiveLevels.clear();
        if (c.stackFilled)
        {
            episode->vPtrActiveLevels = {other};
        }
        episode->bTransitionSound = c.played == nullptr;
        episode->strReturnLevel = L"from";
        episode->iAfterState = 0;

        EXPECT_TRUE(episode->OpenLevel(L"ROOM", c.word, c.remember)) << c.what;
        EXPECT_EQ(episode->pOpenLevel, room) << c.what;
        EXPECT_EQ(episode->iNextState, c.nextState) << c.what;
        EXPECT_EQ(episode->iAfterState, 2) << c.what;
        EXPECT_EQ(Slot().LogicInfo.currentBack, c.currentBack) << c.what;
        EXPECT_EQ(Slot().LogicInfo.hogFlag, c.hog) << c.what;
        EXPECT_EQ(episode->bHogMode, c.hog) << c.what;
        EXPECT_EQ(sounds.played, c.played != nullptr ? Journal{c.played} : Journal{}) << c.what;
        EXPECT_EQ(episode->bTransitionSound, c.played != nullptr) << c.what;
        EXPECT_TRUE(episode->strReturnLevel.empty()) << c.what;
        EXPECT_EQ(qorgame::DebugSkipMode, c.skipModeAfter) << c.what;
        EXPECT_EQ(journal, (Journal{L"ClearHeldItem 0 panel", L"Room RunActionPr a_global_ambient 0"})) << c.what;
    }
}

TEST_F(EpisodLevelsTest, OpenLevelOfAnUnknownSceneWarnsAndChangesNothing)
{
    AddLevel(L"Room");
    episode->iNextState = 1;
    Slot().LogicInfo.currentBack = L"old";
    qorgame::DebugSkipMode = 3;
    qortest::LogCapture log;
    EXPECT_FALSE(episode->OpenLevel(L"nowhere", L"", true));
    EXPECT_FALSE(episode->OpenLevel(L"nowhere", qorgame::Vec3f(), L"", L""));
    const std::string text = log.Text();
    EXPECT_NE(text.find("CBaseEpisod::OpenLevel. Not find level name nowhere"), std::string::npos) << text;
    EXPECT_EQ(episode->iNextState, 1);
    EXPECT_EQ(episode->pOpenLevel, nullptr);
    EXPECT_EQ(Slot().LogicInfo.currentBack, L"old");
    EXPECT_EQ(qorgame::DebugSkipMode, 3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(EpisodLevelsTest, OpenLevelOnTopIsRefusedWhileRegionsChange)
{
    AddLevel(L"reg", 1);
    for (const int32_t state : {15, 17, 18})
    {
        episode->iState = state;
        EXPECT_FALSE(episode->OpenLevel(L"reg", qorgame::Vec3f(), L"entry", L"")) << state;
        EXPECT_EQ(episode->iNextState, 0) << state;
        EXPECT_EQ(episode->pOpenLevel, nullptr) << state;
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(EpisodLevelsTest, OpenLevelOnTopOfAGlobalBackSceneGoesThere)
{
    AddLevel(L"back", 3);
    EXPECT_FALSE(episode->OpenLevel(L"back", qorgame::Vec3f(), L"entry", L""));
    EXPECT_EQ(journal, (Journal{L"GoToLevel back"}));
    EXPECT_EQ(episode->iNextState, 0);
}

TEST_F(EpisodLevelsTest, OpenLevelOnTopOpensARegion)
{
    auto* base = AddLevel(L"base");
    auto* top = AddLevel(L"top", 1);
    auto* plain = AddLevel(L"plain", 1);
    auto* global = AddLevel(L"global", 2);
    plain->SetFrameName(L"frame");
    global->SetFrameName(L"frame");
    auto form = std::make_unique<CRecordingLogicRegionForm>(nullptr);
    CLogicRegionFormLink* registered = form.get();
    current.logic->m_RegionForms[L"global"] = std::move(form);
    current.logic->m_RegionForms[L"plain"] = std::make_unique<CRecordingLogicRegionForm>(nullptr);
    qorgame::DebugSkipMode = 3;
    episode->vPtrActiveLevels = {base, top};
    episode->strReturnLevel = L"old";

    EXPECT_TRUE(episode->OpenLevel(L"GLOBAL", qorgame::Vec3f(1.0f, 2.0f, 3.0f), L"entry", L"w"));
    EXPECT_EQ(journal, (Journal{L"global SetRegionWindow 1", L"global SetWindowAfterPass 0", L"global SetZoomOrigin",
                                L"global RunActionPr a_global_ambient 0", L"global SetParentRegionName entry",
                                L"NextState", L"OnRegionOpen panel"}));
    EXPECT_EQ(global->regionWindow, registered);
    EXPECT_EQ(global->zoomOrigin.x, 1.0f);
    EXPECT_EQ(global->zoomOrigin.z, 3.0f);
    EXPECT_EQ(episode->pOpenLevel, global);
    EXPECT_EQ(episode->iNextState, 15);
    EXPECT_EQ(episode->strReturnLevel, L"base");
    EXPECT_EQ(qorgame::DebugSkipMode, 0);

    // A region that is not global keeps its window's order; one without a form gets no window.
    journal.clear();
    EXPECT_TRUE(episode->OpenLevel(L"plain", qorgame::Vec3f(), L"", L""));
    EXPECT_EQ(journal.front(), L"plain SetRegionWindow 1");
    EXPECT_NE(journal[1], L"plain SetWindowAfterPass 0");
    journal.clear();
    EXPECT_TRUE(episode->OpenLevel(L"top", qorgame::Vec3f(), L"", L""));
    EXPECT_EQ(journal.front(), L"top SetZoomOrigin");

    // Without a panel the notification is skipped.
    current.logic->m_pGamePanel.reset();
    journal.clear();
    EXPECT_TRUE(episode->OpenLevel(L"top", qorgame::Vec3f(), L"", L""));
    EXPECT_EQ(journal.back(), L"NextState");
}

TEST_F(EpisodLevelsTest, AGlobalRegionReplacingAnotherEntersItsStateAtOnce)
{
    auto* base = AddLevel(L"base");
    auto* shown = AddLevel(L"shown", 2);
    AddLevel(L"next", 2);
    AddLevel(L"small", 1);
    episode->vPtrActiveLevels = {base, shown};
    episode->iState = 16;
    EXPECT_TRUE(episode->OpenLevel(L"next", qorgame::Vec3f(), L"", L""));
    EXPECT_EQ(episode->iState, 18);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), L"NextState"), 0);

    // Any other pair goes through the state change.
    episode->iState = 16;
    journal.clear();
    EXPECT_TRUE(episode->OpenLevel(L"small", qorgame::Vec3f(), L"", L""));
    EXPECT_EQ(episode->iState, 16);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), L"NextState"), 1);
}

TEST_F(EpisodLevelsTest, CloseRegionsClosesRegionKindsAboveTheBase)
{
    auto* base = AddLevel(L"base", 1);
    auto* reg = AddLevel(L"reg", 1);
    auto* four = AddLevel(L"four", 4);
    auto* big = AddLevel(L"big", 5);
    auto* global = AddLevel(L"global", 2);
    auto* back = AddLevel(L"back", 3);
    episode->vPtrActiveLevels = {base, reg, four, big, global, back};
    episode->CloseRegions();
    EXPECT_EQ(episode->iNextState, 17);
    EXPECT_EQ(journal, (Journal{L"global StartRegionClosing", L"big StartRegionClosing", L"reg StartRegionClosing"}));
}

TEST_F(EpisodLevelsTest, ForwardersReachTheNamedSceneOnly)
{
    AddLevel(L"Room");
    episode->SetObjectUpdate(L"nowhere", L"", L"obj", true);
    episode->DecLevelBeg(L"nowhere", L"r");
    EXPECT_FALSE(episode->IsObjectVisible(L"nowhere", L"", L"obj"));
    EXPECT_TRUE(journal.empty());

    episode->SetObjectUpdate(L"room", L"reg", L"obj", true);
    EXPECT_TRUE(episode->IsObjectVisible(L"ROOM", L"", L"obj"));
    episode->DecLevelBeg(L"room", L"");
    episode->DecLevelEnd(L"room", L"reg");
    EXPECT_EQ(journal, (Journal{L"Room SetObjectUpdateIn [reg] obj 1", L"Room IsObjectVisibleIn [] obj",
                                L"Room DecBeginCount []", L"Room DecActiveCount [reg]"}));

    episode->SetLevelRegionType(L"ROOM", 5);
    EXPECT_EQ(g_arLevels[0]->GetRegionType(), 5);
}

TEST_F(EpisodLevelsTest, TaskVisibilitySendsCameraOnlyToTheBaseSceneInASceneState)
{
    auto* a = AddLevel(L"a");
    auto* b = AddLevel(L"b");
    episode->vPtrEpisodeLevels = {a, nullptr, b};
    episode->vPtrActiveLevels = {b};
    struct Case
    {
        bool complex;
        bool levelState;
        const wchar_t* word;
        Journal expected;
    };
    const Case cases[] = {
        {false, true, L"Camera", {L"a SetSimpleTaskVisible g n 1 [] 0", L"b SetSimpleTaskVisible g n 1 [camera] 0"}},
        {false,
         false,
         L"Camera",
         {L"a SetSimpleTaskVisible g n 1 [Camera] 0", L"b SetSimpleTaskVisible g n 1 [Camera] 0"}},
        {false, true, L"fade", {L"a SetSimpleTaskVisible g n 1 [fade] 0", L"b SetSimpleTaskVisible g n 1 [fade] 0"}},
        {true, true, L"camera", {L"a SetComplexTaskVisible g n 1 [] 0", L"b SetComplexTaskVisible g n 1 [camera] 0"}},
    };
    for (const Case& c : cases)
    {
        journal.clear();
        episode->levelState = c.levelState;
        if (c.complex)
        {
            episode->SetComplexTaskVisible(L"g", L"n", true, c.word, false);
        }
        else
        {
            episode->SetSimpleTaskVisible(L"g", L"n", true, c.word, false);
        }
        EXPECT_EQ(journal, c.expected) << c.complex << c.levelState;
    }
}

TEST_F(EpisodLevelsTest, BaseLevelObjectUpdateReachesTheLinkedScenes)
{
    auto* base = AddLevel(L"base");
    auto* linked = AddLevel(L"linked");
    auto* top = AddLevel(L"top");
    episode->SetBaseLevelObjectUpdate(L"obj", true);
    EXPECT_TRUE(journal.empty());

    base->SetLinkedScenes({linked, nullptr});
    episode->vPtrActiveLevels = {base, top};
    episode->SetBaseLevelObjectUpdate(L"obj", false);
    EXPECT_EQ(journal, (Journal{L"base SetObjectAndTriangleUpdate obj 0", L"linked SetObjectAndTriangleUpdate obj 0"}));
}

} // namespace
