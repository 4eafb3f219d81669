// The episode's hint dispatcher over recording scenes, panel and map; the item searches; the hint clicks and the
// panel's item clear; the console entry; the top-scene queries.

#include "EpisodFrameFixture.h"

#include <functional>

#include "core/DevicePerformance.h"
#include "core/TextCase.h"

namespace
{

using playtest::EpisodFrameTest;
using Journal = std::vector<std::wstring>;
using qortest::CRecordingFrameLevel;

constexpr int32_t kProbe = 0x10000000;
constexpr int32_t kAll = 0x00FFFFFF;

class EpisodHintsTest : public EpisodFrameTest
{
protected:
    void SetUp() override
    {
        EpisodFrameTest::SetUp();
        base = AddFrameLevel(L"a");
        region = AddFrameLevel(L"r", 1);
        other = AddFrameLevel(L"b");
        // The coin is meant for scene b, the key for the base scene.
        current.logic->m_PredmetsBack[L"coin"].BackName = L"b";
        current.logic->m_PredmetsBack[L"key"].BackName = L"a";
    }
    void Hold(const wchar_t* item) { framePanel->CRecordingScenePanel::heldItem = item; }
    void Carry(const wchar_t* item) { Slot().Predmets.push_back({item, 1, 1}); }

    CRecordingFrameLevel* base = nullptr;
    CRecordingFrameLevel* region = nullptr;
    CRecordingFrameLevel* other = nullptr;
};

TEST_F(EpisodHintsTest, FindHintFollowsTheSearchOrderOverTheDoubles)
{
    const std::wstring all = std::to_wstring(kAll);
    const std::wstring probe = std::to_wstring(kAll | kProbe);
    struct Case
    {
        const char* what;
        int32_t state;
        bool withRegion;
        int32_t mask;
        std::function<void()> setUp;
        int32_t code;
        Journal journal;
        bool regionDone;
    };
    const Case cases[] = {
        {"outside the playing states nothing is searched", 2, false, kAll, nullptr, 0, {}, false},
        {"items waiting for the inventory come before any scene",
         1,
         true,
         kAll,
         [this] {
             Slot().PendingPredmets.push_back({L"gem", 0, 0, L""});
         },
         0x800000,
         {},
         false},
        {"a region that is not open has no hint",
         16,
         true,
         kAll,
         [this] { region->SetRegionState(2); },
         0x1000000,
         {},
         false},
        {"the first search drops the held item",
         1,
         false,
         kAll,
         [this] { base->answers[L"ProcessHint"] = 5; },
         5,
         {L"a ProcessHint " + all, L"ClearHeldItem 0 panel"},
         false},
        {"a probe keeps the held item",
         1,
         false,
         kAll | kProbe,
         [this] { base->answers[L"ProcessHint"] = 5; },
         5,
         {L"a ProcessHint " + probe},
         false},
        {"the second search",
         1,
         false,
         kAll,
         [this] { base->answers[L"FindLevelHint"] = 7; },
         7,
         {L"a ProcessHint " + all, L"a FindLevelHint " + all},
         false},
        {"the third search after the held item is dropped",
         1,
         false,
         kAll,
         [this] { base->answers[L"FindHeldItemHint"] = 9; },
         9,
         {L"a ProcessHint " + all, L"a FindLevelHint " + all, L"ClearHeldItem 0 panel", L"a FindHeldItemHint " + all},
         false},
        {"a spent region without a portal link closes",
         16,
         true,
         kAll,
         nullptr,
         0x1000000,
         {L"r ProcessHint " + all, L"r FindLevelHint " + all, L"ClearHeldItem 0 panel", L"r FindHeldItemHint " + all,
          L"HasPortalLink r map", L"r StartRegionClosing 0"},
         true},
        {"a probe closes a spent region too",
         16,
         true,
         kAll | kProbe,
         nullptr,
         0x1000000,
         {L"r ProcessHint " + probe, L"r FindLevelHint " + probe, L"r FindHeldItemHint " + probe,
          L"HasPortalLink r map", L"r StartRegionClosing 0"},
         true},
        {"a region with a portal link shows the way out",
         16,
         true,
         kAll,
         [this]
         {
             frameMap->portalLinks = {L"r"};
             region->answers[L"FindExitHint"] = 4096;
         },
         4096,
         {L"r ProcessHint " + all, L"r FindLevelHint " + all, L"ClearHeldItem 0 panel", L"r FindHeldItemHint " + all,
          L"HasPortalLink r map", L"r FindExitHint " + all},
         false},
        {"a portal link whose way out finds nothing still closes",
         16,
         true,
         kAll,
         [this] { frameMap->portalLinks = {L"r"}; },
         0x1000000,
         {L"r ProcessHint " + all, L"r FindLevelHint " + all, L"ClearHeldItem 0 panel", L"r FindHeldItemHint " + all,
          L"HasPortalLink r map", L"r FindExitHint " + all, L"r StartRegionClosing 0"},
         true},
        {"one scene in panel mode 0: an item for another scene",
         1,
         false,
         kAll,
         [this]
         {
             Carry(L"coin");
             other->answers[L"FindHeldItemHint"] = 0x800;
         },
         2048,
         {L"a ProcessHint " + all, L"a FindLevelHint " + all, L"ClearHeldItem 0 panel", L"a FindHeldItemHint " + all,
          L"b FindHeldItemHint " + probe, L"ClearHintPointers panel", L"ShowInventoryHint coin panel"},
         false},
        {"the item target counts only the bits 0xFEFFF",
         1,
         false,
         kAll,
         [this]
         {
             Carry(L"coin");
             other->answers[L"FindHeldItemHint"] = 0x1001000;
             base->answers[L"FindExitHint"] = 4096;
         },
         4096,
         {L"a ProcessHint " + all, L"a FindLevelHint " + all, L"ClearHeldItem 0 panel", L"a FindHeldItemHint " + all,
          L"b FindHeldItemHint " + probe, L"a FindExitHint " + all},
         false},
        {"a probe shows no item hint",
         1,
         false,
         kAll | kProbe,
         [this]
         {
             Carry(L"coin");
             other->answers[L"FindHeldItemHint"] = 0x800;
         },
         2048,
         {L"a ProcessHint " + probe, L"a FindLevelHint " + probe, L"a FindHeldItemHint " + probe,
          L"b FindHeldItemHint " + probe},
         false},
        {"another panel mode skips the item target",
         1,
         false,
         kAll,
         [this]
         {
             Carry(L"coin");
             framePanel->mode = 4;
         },
         0,
         {L"a ProcessHint " + all, L"a FindLevelHint " + all, L"ClearHeldItem 0 panel", L"a FindHeldItemHint " + all,
          L"a FindExitHint " + all},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Slot() = qorgame::SEpisodeSaveInfo();
        framePanel->mode = 0;
        frameMap->portalLinks.clear();
        for (CRecordingFrameLevel* level : {base, region, other})
        {
            level->answers.clear();
            level->SetRegionState(1);
        }
        std::vector<CBaseLevel*> active{base};
        if (c.withRegion)
        {
            active.push_back(region);
        }
        Play(c.state, active);
        frame->vPtrEpisodeLevels = {base, region, other};
        if (c.setUp)
        {
            c.setUp();
        }
        frame->bRegionDone = !c.regionDone;
        Take();
        EXPECT_EQ(frame->FindHint(c.mask), c.code);
        EXPECT_EQ(Take(), c.journal);
        EXPECT_EQ(frame->bRegionDone, c.regionDone);
    }
}

TEST_F(EpisodHintsTest, AnItemElsewhereIsFoundForTheHeldItemButNeverInTheBaseScene)
{
    Play(1, {base});
    frame->vPtrEpisodeLevels = {base, other};
    Carry(L"key");
    Carry(L"coin");
    base->answers[L"FindLevelHint"] = 0;
    other->answers[L"FindLevelHint"] = 2;
    base->answers[L"FindHeldItemHint"] = 0x800;

    // Nothing is held: no scene is asked.
    EXPECT_EQ(frame->FindHintUseItem(kAll), 0);
    EXPECT_TRUE(Take().empty());

    Hold(L"coin");
    EXPECT_EQ(frame->FindHintUseItem(kAll), 2048);
    // The key's scene is the base scene: skipped; the coin's scene is asked as a probe.
    EXPECT_EQ(Take(), (Journal{L"b FindLevelHint " + std::to_wstring(kAll | kProbe), L"ClearHintPointers panel",
                               L"ShowInventoryHint coin panel"}));
    EXPECT_EQ(frame->FindHintUseItem(kAll | kProbe), 2048);
    EXPECT_EQ(Take(), (Journal{L"b FindLevelHint " + std::to_wstring(kAll | kProbe)}));

    // CanUseItem asks the base scene as well, and knows only the items of the table.
    EXPECT_EQ(frame->CanUseItem(L"key"), 2048);
    EXPECT_EQ(Take(), (Journal{L"a FindHeldItemHint " + std::to_wstring(0x10FFFFFF)}));
    EXPECT_EQ(frame->CanUseItem(L"coin"), 0);
    EXPECT_EQ(frame->CanUseItem(L"unknown"), 0);
}

TEST_F(EpisodHintsTest, HintClicksAndThePanelItemClearDependOnTheState)
{
    struct Case
    {
        const char* what;
        int32_t state;
        int32_t event;
        int32_t lock;
        bool clicked;
    };
    const Case clicks[] = {
        {"idle and unlocked", 1, 0, 0, true},
        {"regions on top", 16, 0, 0, false},
        {"an event queued", 1, 6, 0, false},
        {"locked", 1, 0, 1, false},
    };
    for (const Case& c : clicks)
    {
        SCOPED_TRACE(c.what);
        Play(c.state, {base});
        base->m_arEvents.clear();
        if (c.event != 0)
        {
            base->m_arEvents.push_back(c.event);
        }
        base->m_iLock = c.lock;
        Take();
        EXPECT_EQ(frame->ClickHintOnPanel(), c.clicked);
        EXPECT_EQ(Take(), c.clicked ? Journal{L"RunAction a_gp_click_hint 0"} : Journal{});
    }
    Play(1, {});
    EXPECT_FALSE(frame->ClickHintOnPanel());
    EXPECT_EQ(frame->ClickHint(), 0);
    Play(1, {base});
    Take();
    EXPECT_EQ(frame->ClickHint(), 1);
    EXPECT_EQ(Take(), (Journal{L"a RunActionPr a_click_hint 0"}));

    const struct
    {
        int32_t state;
        bool levelState;
        bool runs;
    } clears[] = {{2, false, true}, {3, false, true}, {5, false, false}, {16, true, true}};
    for (const auto& c : clears)
    {
        SCOPED_TRACE(c.state);
        Play(c.state, {base});
        frame->levelState = c.levelState;
        Take();
        frame->ClearPanelItem(L"coin");
        EXPECT_EQ(Take(), c.runs ? Journal{L"RunActionEverywhere gpanel_clear_p_coin"} : Journal{});
    }
}

TEST_F(EpisodHintsTest, ConsoleWordsRunActionsAndGoToTheSceneOrTheDiary)
{
    auto* global = AddFrameLevel(L"g", 2);
    auto* linked = AddFrameLevel(L"l");
    base->SetLinkedScenes({linked});
    global->knowsCommand = true;
    diary->knowsCommand = true;
    struct Case
    {
        const char* what;
        int32_t state;
        std::vector<CBaseLevel*> active;
        std::vector<std::wstring> words;
        bool result;
        Journal journal;
    };
    const Case cases[] = {
        {"three words",
         5,
         {base},
         {L"Use", L"KEY", L"door"},
         false,
         {L"RunAction use_key_door 0", L"RunAction a_open_back_use 0", L"RunAction use 0"}},
        {"two words", 5, {base}, {L"Open", L"Gate"}, false, {L"RunAction a_open_back_open 0", L"RunAction open 0"}},
        {"a global region on top takes the words",
         16,
         {base, global},
         {L"x"},
         true,
         {L"RunAction a_open_back_x 0", L"RunAction x 0", L"g RunConsoleCommand 1"}},
        {"a plain base scene takes them after its linked scenes",
         1,
         {base},
         {L"x"},
         false,
         {L"RunAction a_open_back_x 0", L"RunAction x 0", L"l RunConsoleCommand 1", L"a RunConsoleCommand 1"}},
        {"the open diary takes them",
         8,
         {base},
         {L"x"},
         true,
         {L"RunAction a_open_back_x 0", L"RunAction x 0", L"ExecuteCommand diary x"}},
        {"no words run nothing", 5, {base}, {}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Play(c.state, c.active);
        std::vector<std::wstring> words = c.words;
        Take();
        EXPECT_EQ(frame->ExecuteConsoleCommand(words), c.result);
        EXPECT_EQ(Take(), c.journal);
        for (const std::wstring& word : words)
        {
            EXPECT_EQ(word, qorcore::FoldCase(word)) << "words are folded in place";
        }
    }

    // The three performance words force the device's level: 1 for "plow", 5 for "phigh", the static one for "poff".
    qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance();
    performance->SetPerformance(1, EPOD_LOW);
    const struct
    {
        const wchar_t* word;
        EPerformanceOfTheDevice level;
    } levels[] = {{L"PLOW", EPOD_VERY_LOW}, {L"phigh", EPOD_HIGH}, {L"Poff", EPOD_LOW}};
    Play(5, {base});
    for (const auto& c : levels)
    {
        std::vector<std::wstring> words{c.word};
        frame->ExecuteConsoleCommand(words);
        EXPECT_EQ(performance->GetPerformance(1), c.level) << std::string(c.word, c.word + wcslen(c.word));
    }
    performance->SetPerformanceFromCheat(0);
    performance->SetPerformance(1, EPOD_HIGH);
}

TEST_F(EpisodHintsTest, TopSceneQueries)
{
    auto* global = AddFrameLevel(L"g", 2);
    global->m_matWorld = qorgame::IdentityMatrix();
    global->m_matWorld.m[3][0] = 7.0f;
    Play(16, {base, global});
    global->m_arEvents = {13};
    EXPECT_EQ(frame->GetTopLevelEvent(), 13);
    EXPECT_TRUE(frame->IsTopLevelEvent13());
    EXPECT_FALSE(frame->IsTopLevelEvent6());
    EXPECT_TRUE(frame->IsTopLevelUnlocked());
    global->m_iLock = 1;
    EXPECT_FALSE(frame->IsTopLevelUnlocked());
    qorgame::Mat4f matrix;
    frame->GetTopGlobalLevelMatrix(matrix);
    EXPECT_EQ(matrix.m[3][0], 7.0f);

    // A plain top scene gives the identity; without a top scene every query is empty.
    Play(2, {base});
    frame->GetTopGlobalLevelMatrix(matrix);
    EXPECT_EQ(matrix.m[3][0], 0.0f);
    EXPECT_FALSE(frame->IsTopLevelUnlocked());
    EXPECT_FALSE(frame->ForwardTopLevelQuery(1, 2));
    Play(1, {});
    EXPECT_EQ(frame->GetTopLevelEvent(), 0);
    EXPECT_FALSE(frame->IsTopLevelEvent6());
    EXPECT_FALSE(frame->IsObjectActiveNearby(L"lamp"));

    // An object counts as nearby in the base scene or in a scene reachable from it.
    auto* linked = AddFrameLevel(L"l");
    base->SetLinkedScenes({linked});
    linked->activeObjects = {L"lamp"};
    Play(1, {base});
    EXPECT_TRUE(frame->IsObjectActiveNearby(L"lamp"));
    EXPECT_FALSE(frame->IsObjectActiveNearby(L"vase"));
}

} // namespace
