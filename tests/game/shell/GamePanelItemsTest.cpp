// The in-game panel's inventory strip over the recording render system: entries added from item tables and a saved
// inventory made in the test, their counts and labels, paging, removal, taking into the cursor and putting back,
// the tutorial's restriction, place entries, scene objects dropped back home, the gamepad's shoulders and the
// panel's bottom offset. The episode, the hint menu, the map and the sounds are recording stand-ins.

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "core/TextConvert.h"
#include "engine/gui/GuiTestSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelCompanions.h"
#include "sound/GameSoundSystem.h"
#include "support/EpisodFakes.h"
#include "support/LogCapture.h"
#include "support/PanelEpisodFake.h"
#include "support/PlayLinkFakes.h"

using qorgame::Vec3f;

namespace
{

std::vector<std::wstring>& ItemsJournal()
{
    static std::vector<std::wstring> journal;
    return journal;
}

class CStripSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        ItemsJournal().push_back(L"sound " + name);
        return true;
    }
};

// A cursor at a point the test sets, noting the hover labels it is given.
class CStripCursor : public qorgame::CMouseCursor
{
public:
    qormath::Vec3<float> GetPosition3D(bool) override { return at; }
    void SetHint(const qormath::Vec3<float>&, const wchar_t* name, const wchar_t* text, unsigned long,
                 unsigned long) override
    {
        hints.push_back(std::wstring(name) + L" " + text);
    }
    Vec3f at;
    std::vector<std::wstring> hints;
};

class CStripPredmetMenu : public CGamePanelStandInPredmetMenu
{
public:
    Vec3f GetItemPicturePosition(const std::wstring&) override { return Vec3f(100.0f, 0.0f, 200.0f); }
};

// A scene zone that reports a hit at one point only.
class CPointZone : public qorgame::CTriangleObject3D
{
public:
    bool PickOrthoPointY(const Vec3f& point, int32_t) override
    {
        return std::fabs(point.x - hit.x) < 0.01f && std::fabs(point.z - hit.z) < 0.01f;
    }
    Vec3f hit;
};

// A page button whose click the test sets.
class CPageButton : public qorgame::CGUIBaseObject
{
public:
    uint32_t GetEvent() override { return clicked ? qorgame::kGuiMouseClick : 0u; }
    bool Render() override { return true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    bool clicked = false;
};

const SRGBColor kRed{1.0f, 0.2078f, 0.2078f, 1.0f};
const SRGBColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

uint32_t Argb(const SRGBColor& color)
{
    qorgame::CGUILabel probe;
    probe.SetColorText(color);
    return probe.GetColorText();
}

constexpr float kSlotX = -300.0f;
constexpr float kSlotZ = -340.0f;
constexpr float kStep = 80.0f;

class GamePanelItemsTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        FovX = 1366.0f;
        FovY = 768.0f;
        ScreenInsets = SScreenInsets();
        ItemsJournal().clear();
        SetLogicGameSoundSystem(&sounds);
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        hintMenu = std::make_shared<CRecordingLogicHintMenu>(&ignored);
        logic->m_pHintMenu = hintMenu;
        map = std::make_shared<CRecordingLogicMap>(L"map", &ignored);
        logic->m_pMap = map;
        for (const wchar_t* name : {L"knife", L"rope", L"coin", L"e8b1sadovyenozhnicy"})
        {
            const std::wstring key = L"t_" + std::wstring(name);
            std::wcsncpy(logic->m_PredmetsPush[name].KeyTextPanel.m_NameText, key.c_str(), 99);
        }
        logic->m_PredmetsRegion[L"reg_item"].RegionName = L"r_cellar.xml";
        logic->m_PredmetsBack[L"back_item"].BackName = L"b_yard.xml";
        for (int i = 0; i < 60; ++i)
        {
            logic->m_PredmetsPush[L"item" + std::to_wstring(i)];
        }
        panel = std::make_unique<CGamePanel>();
        panel->m_avBigSlotPos[0] = Vec3f(kSlotX, 0.0f, kSlotZ);
        panel->m_fBigSlotStep = kStep;
        panel->m_pCountPredmets = &countLabel;
        episode = std::make_unique<qortest::CRecordingPanelEpisod>(&ItemsJournal());
    }
    void TearDown() override
    {
        Pad()->ClearStateButtons(false);
        panel.reset();
        episode.reset();
        levels.clear();
        g_pCurrentLogic = nullptr;
        logic.reset();
        SetLogicGameSoundSystem(nullptr);
        qorgame::GetCurrentPlayer().Clear();
        FovX = FovY = 0.0f;
        ScreenInsets = SScreenInsets();
        GuiTest::TearDown();
    }

    static qorcore::CBaseInputGamepad* Pad() { return qorcore::CGlobalGamepadGetInstance(); }
    static std::vector<qorgame::SPredmetSave>& Saved()
    {
        return qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets;
    }
    static void Save(const std::wstring& name, int32_t count, int32_t total)
    {
        for (qorgame::SPredmetSave& record : Saved())
        {
            if (record.Name == name)
            {
                record.Count = count;
                record.Total = total;
                return;
            }
        }
        Saved().push_back({name, count, total});
    }
    // Saves and adds the item at once (no flight).
    void Give(const std::wstring& name, int32_t count = 1, int32_t total = 0)
    {
        Save(name, count, total);
        panel->AddItem(name, count, total, L"start");
    }
    SPanelItem& Item(int32_t i) { return *panel->m_apItems[static_cast<size_t>(i)]; }
    static float SlotX(int32_t slot) { return kSlotX + kStep * static_cast<float>(slot); }
    void Bind()
    {
        panel->SetEpisode(episode.get());
        ItemsJournal().clear();
    }
    // Active scenes, bottom first.
    void Scenes(const std::vector<const wchar_t*>& names)
    {
        for (const wchar_t* name : names)
        {
            levels.push_back(std::make_unique<qortest::CRecordingEpisodLevel>(name, &ItemsJournal()));
            episode->vPtrActiveLevels.push_back(levels.back().get());
        }
    }
    // One frame of the strip with the mouse's frame ("1" left down, "4" left up, "r" right up) and the pointer over
    // slot `slot` (far away without one).
    void Frame(float dt, const char* buttons = "", int slot = -100)
    {
        mouse.frame = buttons;
        cursor.at = slot == -100 ? Vec3f(5000.0f, 0.0f, 5000.0f) : Vec3f(SlotX(slot), 0.0f, kSlotZ);
        panel->UpdateItems(dt, &cursor);
        mouse.frame.clear();
    }
    std::vector<std::wstring> Journal() const { return ItemsJournal(); }

    objtest::CScriptedMouse mouse;
    CStripSounds sounds;
    std::unique_ptr<CLogic> logic;
    std::vector<std::wstring> ignored;
    std::shared_ptr<CRecordingLogicHintMenu> hintMenu;
    std::shared_ptr<CRecordingLogicMap> map;
    qorgame::CGUILabel countLabel;
    std::unique_ptr<CGamePanel> panel;
    std::unique_ptr<qortest::CRecordingPanelEpisod> episode;
    std::vector<std::unique_ptr<qortest::CRecordingEpisodLevel>> levels;
    CStripCursor cursor;
};

TEST_F(GamePanelItemsTest, AddItemSetsStateCountsAndLabel)
{
    struct SRow
    {
        const char* what;
        int32_t firstSaved; // 0: no entry before
        int32_t saved;
        int32_t total;
        const wchar_t* start;
        int32_t state;
        int32_t count;
        int32_t shown;
        const wchar_t* label; // empty: no label drawn
        bool red;
    };
    const SRow rows[] = {
        {"new single item", 0, 1, 0, L"start", 1, 1, 1, L"", false},
        {"three of five", 0, 3, 5, L"start", 1, 3, 1, L"3/5", true},
        {"five of five", 0, 5, 5, L"start", 1, 5, 1, L"5", false},
        {"again with a saved count of 1", 1, 1, 0, L"p_menu", 1, 1, 9, L"", false},
        {"again with 2 from the counter window", 1, 2, 0, L"p_menu", 0, 2, 1, L"1", false},
        {"again with 2 from elsewhere", 1, 2, 0, L"start", 1, 2, 1, L"2", false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        panel = std::make_unique<CGamePanel>();
        panel->m_avBigSlotPos[0] = Vec3f(kSlotX, 0.0f, kSlotZ);
        panel->m_fBigSlotStep = kStep;
        panel->m_pCountPredmets = &countLabel;
        panel->m_pPredmetMenu = std::make_unique<CStripPredmetMenu>();
        Saved().clear();
        if (row.firstSaved > 0)
        {
            Give(L"knife", row.firstSaved);
            Item(0).nShown = 9;
        }
        Save(L"knife", row.saved, row.total);
        panel->AddItem(L"knife", 1, row.total, row.start);
        ASSERT_EQ(panel->m_nItems, 1);
        SPanelItem& item = Item(0);
        EXPECT_EQ(item.eState, row.state);
        EXPECT_EQ(item.nCount, row.count);
        EXPECT_EQ(item.nShown, row.shown);
        if (row.state == 0)
        {
            EXPECT_FLOAT_EQ(item.vStart.x, 100.0f);
            EXPECT_FLOAT_EQ(item.vStart.z, 200.0f);
        }
        panel->RenderItems();
        if (*row.label == 0)
        {
            EXPECT_TRUE(item.pCountLabel == nullptr || item.pCountLabel->GetText().empty());
            continue;
        }
        ASSERT_NE(item.pCountLabel, nullptr);
        EXPECT_EQ(item.pCountLabel->GetText(), row.label);
        EXPECT_EQ(item.pCountLabel->GetColorText(), Argb(row.red ? kRed : kWhite));
    }
}

TEST_F(GamePanelItemsTest, StripPagesToTheLastSevenAndRefusesTheFiftyFirst)
{
    for (int i = 0; i < 8; ++i)
    {
        Give(L"item" + std::to_wstring(i));
    }
    EXPECT_EQ(panel->m_nFirstVisible, 1);
    EXPECT_FLOAT_EQ(Item(7).vTarget.x, SlotX(6));
    EXPECT_FLOAT_EQ(Item(0).vTarget.x, SlotX(-1));

    for (int i = 8; i < 50; ++i)
    {
        Give(L"item" + std::to_wstring(i));
    }
    qortest::LogCapture log;
    Give(L"item50");
    EXPECT_NE(log.Text().find("Too many items"), std::string::npos);
    EXPECT_EQ(panel->m_nItems, 50);
    EXPECT_EQ(panel->m_nFirstVisible, 43);
    // An unknown name adds nothing.
    panel->m_nItems = 3;
    Give(L"no_such_item");
    EXPECT_EQ(panel->m_nItems, 3);
}

TEST_F(GamePanelItemsTest, PlaceEntriesTakeTheirTablesPlace)
{
    Bind();
    Give(L"reg_item");
    Give(L"back_item");
    EXPECT_EQ(Item(0).nType, 1);
    EXPECT_EQ(Item(0).sPlace, L"r_cellar.xml");
    EXPECT_EQ(Item(1).nType, 2);
    EXPECT_EQ(Item(1).sPlace, L"b_yard.xml");
    EXPECT_EQ(Journal(), std::vector<std::wstring>{L"ResetLevelInput b_yard.xml"});
}

TEST_F(GamePanelItemsTest, RemoveItemCountsDownSinksAndEndsThePushList)
{
    Bind();
    Scenes({L"base.xml"});
    Give(L"knife", 3);
    panel->RemoveItem(L"knife", 1);
    EXPECT_EQ(Saved().at(0).Count, 2);
    EXPECT_EQ(Item(0).nCount, 2);
    EXPECT_EQ(Item(0).eState, 1);
    panel->RemoveItem(L"knife", 2);
    EXPECT_TRUE(Saved().empty());
    EXPECT_EQ(Item(0).eState, 2);
    Item(0).eState = 3;
    panel->RemoveItem(L"knife", 1);
    EXPECT_EQ(Item(0).eState, 3) << "an entry on its way out does not sink twice";

    panel->m_nHpush = 1;
    panel->m_apHpush[0]->sName = L"rope";
    panel->m_apHpush[0]->eState = 1;
    ItemsJournal().clear();
    panel->RemoveItem(L"rope", 1);
    EXPECT_EQ(panel->m_apHpush[0]->eState, 3);
    EXPECT_EQ(Journal(), std::vector<std::wstring>{L"run a_end_hog_push_base.xml"});
}

TEST_F(GamePanelItemsTest, RebuildKindsFillFromTheSaveOrAddOne)
{
    for (int i = 0; i < 9; ++i)
    {
        Save(L"item" + std::to_wstring(i), 1, 0);
    }
    struct SRow
    {
        int32_t kind;
        bool skip;
        int32_t items;
        int32_t first;
    };
    for (const SRow& row :
         {SRow{0, false, 9, 2}, SRow{1, false, 9, 0}, SRow{0, true, 0, 0}, SRow{2, false, 10, 3}, SRow{2, true, 9, 2}})
    {
        SCOPED_TRACE(row.kind * 10 + row.skip);
        panel->RebuildItems(0, L"", 0, 0, L"", 0, false);
        panel->RebuildItems(row.kind, L"knife", 1, 0, L"start", 0, row.skip);
        EXPECT_EQ(panel->m_nItems, row.items);
        EXPECT_EQ(panel->m_nFirstVisible, row.first);
        // A rebuild lands every entry at once; an added one slides.
        for (int32_t i = 0; i < (row.kind == 2 ? 0 : panel->m_nItems); ++i)
        {
            EXPECT_EQ(Item(i).eState, 1);
            EXPECT_FLOAT_EQ(Item(i).vPos.x, Item(i).vTarget.x);
        }
    }
}

// A saved item that none of the item lists knows (a profile of an older data set, or an edited one) gets no entry
// and stays in the save; the rebuild names it in a warning, once a rebuild, and the known items of each of the three
// lists (ordinary, region and scene entries) still fill the strip, unwarned.
TEST_F(GamePanelItemsTest, ARebuildReportsASavedItemNoListKnowsAndKeepsIt)
{
    Save(L"knife", 1, 0);
    Save(L"e8_old_amulet", 2, 0);
    Save(L"reg_item", 1, 0);
    Save(L"back_item", 1, 0);
    Save(L"item1", 1, 0);
    qortest::LogCapture log;
    panel->RebuildItems(0, L"", 0, 0, L"", 0, false);
    const std::string text = log.Text();
    const struct
    {
        const wchar_t* name;
        int32_t type;
    } kept[] = {{L"knife", 0}, {L"reg_item", 1}, {L"back_item", 2}, {L"item1", 0}};
    ASSERT_EQ(panel->m_nItems, static_cast<int32_t>(std::size(kept))) << text;
    for (size_t i = 0; i < std::size(kept); ++i)
    {
        EXPECT_EQ(Item(static_cast<int32_t>(i)).sName, kept[i].name) << i;
        EXPECT_EQ(Item(static_cast<int32_t>(i)).nType, kept[i].type) << i;
        EXPECT_EQ(text.find(qorcore::WideToUtf8String(kept[i].name)), std::string::npos) << text;
    }
    EXPECT_EQ(Saved().size(), 5u);
    const std::string line = "Saved item e8_old_amulet is in no item list";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << text;
}

TEST_F(GamePanelItemsTest, GetItemPositionScrollsToTheEntryAndLowersByTheBottomOffset)
{
    FovY = 868.0f;
    ScreenInsets.bottom = 10.0f;
    for (int i = 0; i < 10; ++i)
    {
        Give(L"item" + std::to_wstring(i));
    }
    ASSERT_EQ(panel->m_nFirstVisible, 3);
    Vec3f at = panel->GetItemPosition(L"item1", true);
    EXPECT_EQ(panel->m_nFirstVisible, 1);
    EXPECT_FLOAT_EQ(at.x, SlotX(0));
    EXPECT_FLOAT_EQ(at.z, kSlotZ - 40.0f);
    at = panel->GetItemPosition(L"item9", false);
    EXPECT_EQ(panel->m_nFirstVisible, 1);
    EXPECT_FLOAT_EQ(at.x, SlotX(8));
    panel->GetItemPosition(L"item9", true);
    EXPECT_EQ(panel->m_nFirstVisible, 3);
    EXPECT_FLOAT_EQ(panel->GetItemPosition(L"nothing", true).x, 0.0f);
}

TEST_F(GamePanelItemsTest, UsingAnEntryClampsThePageAndTurnsTheSlotOrder)
{
    for (int i = 0; i < 8; ++i)
    {
        Give(L"item" + std::to_wstring(i));
    }
    ASSERT_EQ(panel->m_nFirstVisible, 1);
    Item(3).eState = 2;
    panel->UpdateItems(0.5f, nullptr);
    EXPECT_EQ(panel->m_nItems, 7);
    EXPECT_EQ(panel->m_nFirstVisible, 0);
    EXPECT_EQ(Item(3).sName, L"item4");
    EXPECT_EQ(panel->m_aiSlotOrder, (std::array<int32_t, 7>{0, 1, 3, 4, 5, 6, 3}));
}

TEST_F(GamePanelItemsTest, TakingRunsBothActionsBroadly)
{
    struct SRow
    {
        const wchar_t* refused;
        std::vector<std::wstring> journal;
        bool held;
    };
    const SRow rows[] = {
        {L"", {L"broad gpanel_mc_t_knife", L"broad gpanel_in_cursor_knife", L"sound I_Vzyatie_obekta"}, true},
        {L"gpanel_mc_t_knife", {L"broad gpanel_mc_t_knife"}, false},
        {L"gpanel_in_cursor_knife", {L"broad gpanel_mc_t_knife", L"broad gpanel_in_cursor_knife"}, false},
    };
    Give(L"knife");
    Bind();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.refused, row.refused + std::wcslen(row.refused)));
        Item(0).eState = 1;
        panel->m_sHeldName.clear();
        panel->m_nSelected = -1;
        episode->refused = {row.refused};
        ItemsJournal().clear();
        Frame(0.01f, "1", 0);
        EXPECT_EQ(Journal(), row.journal);
        EXPECT_EQ(panel->m_sHeldName, row.held ? L"knife" : L"");
        EXPECT_EQ(Item(0).eState, row.held ? 4 : 1);
        EXPECT_EQ(panel->m_nSelected, row.held ? 0 : -1);
    }
}

TEST_F(GamePanelItemsTest, PutBackFliesHomeAndLandsOnce)
{
    Give(L"knife", 2);
    Bind();
    struct SRow
    {
        const char* what;
        const char* input;
        bool touch;
        int frames;
    };
    const SRow rows[] = {{"right release", "r", false, 2}, {"touch lands at once", "r", true, 1}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        mouse.touch = row.touch;
        Frame(0.01f, "1", 0);
        ASSERT_EQ(panel->m_sHeldName, L"knife");
        ItemsJournal().clear();
        Frame(0.01f, row.input);
        EXPECT_EQ(Journal(), std::vector<std::wstring>{L"ClearPanelItem knife"});
        EXPECT_TRUE(panel->m_sHeldName.empty());
        EXPECT_EQ(Item(0).eState, 0);
        EXPECT_EQ(Item(0).nShown, 2);
        for (int f = 0; f < row.frames; ++f)
        {
            Frame(0.6f);
        }
        EXPECT_EQ(Item(0).eState, 1);
        EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"ClearPanelItem knife", L"sound I_Popadanie_obekta",
                                                        L"run a_add_predmet_in_gp_knife"}));
        Frame(0.6f);
        EXPECT_EQ(Journal().size(), 3u);
    }
    mouse.touch = false;

    // Out of sight an entry lands without a sound or an action.
    for (int i = 0; i < 8; ++i)
    {
        Give(L"item" + std::to_wstring(i));
    }
    Item(0).eState = 0;
    Item(0).fFlight = 0.0f;
    ItemsJournal().clear();
    Frame(0.01f);
    EXPECT_EQ(Item(0).eState, 1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(GamePanelItemsTest, AFlightHomeArcsAboveItsLine)
{
    Give(L"knife");
    Bind();
    SPanelItem& item = Item(0);
    // A flight of 500 units eases along its line and rises by 0.35 of its length at half time, by half that at a
    // quarter and three quarters.
    const struct
    {
        float time;
        float along; // the share of the line behind it
        float lift;
    } rows[] = {{0.25f, 0.1464466f, 87.5f}, {0.5f, 0.5f, 175.0f}, {0.75f, 0.8535534f, 87.5f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.time);
        item.eState = 0;
        item.fFlight = 0.0f;
        item.vEnd = item.vTarget;
        item.vStart = Vec3f(item.vTarget.x - 400.0f, item.vTarget.y, item.vTarget.z - 300.0f);
        Frame(row.time);
        EXPECT_NEAR(item.vPos.x, item.vTarget.x - 400.0f * (1.0f - row.along), 0.01f);
        EXPECT_NEAR(item.vPos.z, item.vTarget.z - 300.0f * (1.0f - row.along) + row.lift, 0.01f);
    }
}

TEST_F(GamePanelItemsTest, APressTakesAnEntryOnlyWithinItsHoverZone)
{
    Give(L"knife");
    Bind();
    // The zone reaches 0.45 of a slot step (36 units) from the slot's middle on each axis.
    const struct
    {
        float dx;
        float dz;
        bool takes;
    } rows[] = {{35.0f, 0.0f, true},   {-35.0f, 0.0f, true},  {0.0f, 35.0f, true},   {0.0f, -35.0f, true},
                {35.0f, -35.0f, true}, {37.0f, 0.0f, false},  {-37.0f, 0.0f, false}, {0.0f, 37.0f, false},
                {0.0f, -37.0f, false}, {37.0f, 37.0f, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.dx << " " << row.dz);
        Item(0).eState = 1;
        panel->m_sHeldName.clear();
        panel->m_nSelected = -1;
        mouse.frame = "1";
        cursor.at = Vec3f(Item(0).vTarget.x + row.dx, 0.0f, Item(0).vTarget.z + panel->m_fSlideY + row.dz);
        panel->UpdateItems(0.01f, &cursor);
        mouse.frame.clear();
        EXPECT_EQ(panel->m_sHeldName == L"knife", row.takes);
    }
}

// The mini-game's push mode offers the items marked for it in a row, each in a place of its own, whatever else the
// strip holds (here nine entries, the offered ones on both pages of the plain strip, others between them) and whichever
// offered item was used before: a press on an entry's place gives that entry, taken in any order (here last first).
TEST_F(GamePanelItemsTest, ThePushModeRowGivesEachOfferedItemItsOwnPlaceAfterAnyUse)
{
    const std::vector<std::wstring> offered = {L"knife", L"coin", L"item1"};
    for (const std::wstring& name : offered)
    {
        logic->m_PredmetsPush[name].MiniGamePush = true;
    }
    panel->m_vSmallRowLabelPos = Vec3f(kSlotX - 15.0f, 0.0f, kSlotZ - 5.0f);
    Bind();
    const auto entry = [this](const std::wstring& name) -> SPanelItem*
    {
        for (int32_t i = 0; i < panel->m_nItems; ++i)
        {
            if (Item(i).sName == name)
            {
                return &Item(i);
            }
        }
        return nullptr;
    };
    // The last row uses none.
    for (size_t used = 0; used <= offered.size(); ++used)
    {
        SCOPED_TRACE(used < offered.size() ? qorcore::WideToUtf8String(offered[used]) + " used" : "none used");
        Saved().clear();
        panel->m_nItems = 0;
        panel->m_nFirstVisible = 0;
        panel->SetPanelMode(L"push", L"", L"", L"");
        for (const wchar_t* name :
             {L"knife", L"rope", L"item2", L"coin", L"item3", L"item4", L"item5", L"item6", L"item1"})
        {
            Give(name);
        }
        panel->SetPanelMode(L"minigame_push", L"t_push", L"", L"");
        std::vector<std::wstring> left;
        for (size_t i = 0; i < offered.size(); ++i)
        {
            if (i != used)
            {
                left.push_back(offered[i]);
            }
        }
        if (used < offered.size())
        {
            panel->RemoveItem(offered[used], 1);
            for (int frame = 0; frame < 4; ++frame)
            {
                Frame(0.5f);
            }
            ASSERT_FALSE(panel->HasItem(offered[used])) << "the used item stays on the strip";
        }
        std::vector<float> places;
        for (auto name = left.rbegin(); name != left.rend(); ++name)
        {
            SCOPED_TRACE(qorcore::WideToUtf8String(*name));
            SPanelItem* item = entry(*name);
            ASSERT_NE(item, nullptr);
            ASSERT_EQ(item->eState, 1);
            const Vec3f at = item->vTarget;
            EXPECT_GE(at.x, panel->m_vSmallRowLabelPos.x) << "left of the row";
            EXPECT_LE(at.x, kSlotX + 6.0f * kStep) << "right of the strip's window";
            for (float other : places)
            {
                EXPECT_GE(std::fabs(at.x - other), kStep) << "two offered items share a place";
            }
            places.push_back(at.x);
            mouse.frame = "1";
            cursor.at = Vec3f(at.x, 0.0f, at.z + panel->m_fSlideY);
            panel->UpdateItems(0.01f, &cursor);
            mouse.frame.clear();
            EXPECT_EQ(qorcore::WideToUtf8String(panel->m_sHeldName), qorcore::WideToUtf8String(*name))
                << "a press on the item's place";
            item->eState = 1;
            panel->m_sHeldName.clear();
            panel->m_nSelected = -1;
        }
    }
}

// The push caption starts right of the last item the push mode offers (its slot's edge), however many stand in the
// row, and keeps its end: with one the form's start lies further right; with seven the room left is narrower than any
// least width the caption could keep, and the caption takes that room rather than run under the last items.
TEST_F(GamePanelItemsTest, ThePushCaptionStartsRightOfTheLastOfferedItemHoweverMany)
{
    qorgame::CGUILabel caption;
    qormath::Rect2<float> form;
    form.left = -250.0f;
    form.right = 250.0f;
    form.top = 20.0f;
    form.bottom = -20.0f;
    caption.SetTextRect(form);
    panel->m_pTextMiniGamePush = &caption;
    panel->m_rPushCaptionForm = form;
    panel->m_vSmallRowLabelPos = Vec3f(kSlotX - 15.0f, 0.0f, kSlotZ - 5.0f);
    for (int i = 0; i < 7; ++i)
    {
        logic->m_PredmetsPush[L"item" + std::to_wstring(i)].MiniGamePush = true;
    }
    const struct
    {
        int offered;
        float left;
    } rows[] = {{1, -250.0f}, {4, kSlotX - 15.0f + 3.0f * kStep + 0.5f * kStep + 10.0f},
                {7, kSlotX - 15.0f + 6.0f * kStep + 0.5f * kStep + 10.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.offered << " offered");
        Saved().clear();
        panel->m_nItems = 0;
        panel->m_eMode = 0;
        Give(L"knife");
        for (int i = 0; i < row.offered; ++i)
        {
            Give(L"item" + std::to_wstring(i));
        }
        panel->m_eMode = 11;
        panel->ScrollItems(0);
        panel->FitPushCaption();
        const qormath::Rect2<float> placed = caption.GetTextRect(qorgame::kCoordUnits3D, 1);
        EXPECT_NEAR(placed.left, row.left, 0.01f);
        EXPECT_NEAR(placed.right, form.right, 0.01f) << "the caption's end moved";
        for (int32_t i = 0; i < panel->m_nItems; ++i)
        {
            if (Item(i).bFlag != 0)
            {
                EXPECT_GE(placed.left, Item(i).vTarget.x + 0.5f * kStep) << "under " << i;
            }
        }
    }
    panel->m_pTextMiniGamePush = nullptr;
}

TEST_F(GamePanelItemsTest, TutorialMessageFreesOnlyItsItem)
{
    struct SRow
    {
        const wchar_t* message;
        const wchar_t* item;
        bool free;
    };
    const SRow rows[] = {{L"hint_take_kustores", L"e8b1sadovyenozhnicy", true},
                         {L"hint_take_kustores", L"knife", false},
                         {L"hint_craft", L"e8b1sadovyenozhnicy", false},
                         {L"", L"knife", true}};
    Bind();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(std::wstring(row.message) + L" " + row.item);
        panel->RebuildItems(0, L"", 0, 0, L"", 0, true);
        panel->m_sHeldName.clear();
        Give(row.item);
        hintMenu->shownMessage = row.message;
        cursor.hints.clear();
        Frame(0.01f, "1", 0);
        ASSERT_EQ(cursor.hints.size(), row.free ? 1u : 0u);
        if (row.free)
        {
            EXPECT_EQ(cursor.hints[0].rfind(L"hint_def ", 0), 0u);
        }
        EXPECT_EQ(panel->m_sHeldName, row.free ? std::wstring(row.item) : L"");
    }
}

TEST_F(GamePanelItemsTest, PageButtonsTurnBySevenOnlyInTheInventoryWithoutATutorial)
{
    CPageButton left;
    CPageButton right;
    panel->m_pBLeft = &left;
    panel->m_pBRight = &right;
    for (int i = 0; i < 16; ++i)
    {
        Give(L"item" + std::to_wstring(i));
    }
    ASSERT_EQ(panel->m_nFirstVisible, 9);
    left.clicked = true;
    Frame(0.01f);
    EXPECT_EQ(panel->m_nFirstVisible, 2);
    Frame(0.01f);
    EXPECT_EQ(panel->m_nFirstVisible, 0);
    Frame(0.01f);
    EXPECT_EQ(panel->m_nFirstVisible, 0);
    EXPECT_FALSE(left.GetEnable());
    EXPECT_FALSE(left.GetVisible());
    left.clicked = false;
    right.clicked = true;
    Frame(0.01f);
    EXPECT_EQ(panel->m_nFirstVisible, 7);
    Frame(0.01f);
    EXPECT_EQ(panel->m_nFirstVisible, 9);
    Frame(0.01f);
    EXPECT_EQ(panel->m_nFirstVisible, 9);
    EXPECT_FALSE(right.GetEnable());

    right.clicked = false;
    left.clicked = true;
    hintMenu->shownMessage = L"hint_craft";
    Frame(0.01f);
    EXPECT_EQ(panel->m_nFirstVisible, 9) << "a tutorial message holds the page";
    EXPECT_FALSE(left.GetEnable());
    hintMenu->shownMessage.clear();
    panel->m_eMode = 11;
    Frame(0.01f);
    EXPECT_FALSE(left.GetEnable()) << "only the inventory mode pages";
    panel->m_pBLeft = panel->m_pBRight = nullptr;
}

TEST_F(GamePanelItemsTest, PushListAnswersOnlyItsEighthEntryDuringItsTutorial)
{
    Bind();
    panel->m_eMode = 4;
    for (int i = 0; i < 9; ++i)
    {
        SPanelItem& entry = *panel->m_apHpush[static_cast<size_t>(i)];
        entry.sName = L"p" + std::to_wstring(i);
        entry.eState = 1;
        entry.vTarget = entry.vEnd = Vec3f(SlotX(i), 0.0f, kSlotZ);
    }
    panel->m_nHpush = 9;
    EXPECT_TRUE(panel->HasItem(L"p8"));
    hintMenu->shownMessage = L"HintPredmPanel";
    Frame(0.01f, "1", 0);
    EXPECT_TRUE(panel->m_sHeldName.empty());
    Frame(0.01f, "1", 7);
    EXPECT_EQ(panel->m_sHeldName, L"p7");
    EXPECT_EQ(panel->m_nHpushSelected, 7);
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"broad gpanel_mc_", L"broad gpanel_in_cursor_p7",
                                                    L"sound I_Vzyatie_obekta"}));
    // A left press over the panel or a right release puts it back.
    Frame(0.01f, "r");
    EXPECT_TRUE(panel->m_sHeldName.empty());
    EXPECT_EQ(panel->m_apHpush[7]->eState, 0);
    EXPECT_EQ(panel->m_nHpushSelected, -1);
}

TEST_F(GamePanelItemsTest, PlaceEntriesGoBackCloseOrOpenTheirPlace)
{
    struct SRow
    {
        const char* what;
        const wchar_t* item;
        bool held;
        std::vector<const wchar_t*> scenes;
        int32_t topType;
        const wchar_t* wayBack;
        std::vector<std::wstring> journal;
    };
    const float x = SlotX(0);
    const std::wstring open = L"OpenRegion b_yard.xml " + std::to_wstring(static_cast<int>(x)) + L" -340";
    const SRow rows[] = {
        {"region on top", L"reg_item", false, {L"base.xml", L"r_cellar.xml"}, 2, L"", {L"CloseTopRegion"}},
        {"region elsewhere", L"reg_item", true, {L"base.xml"}, 0, L"", {L"run a_delete_hint_craft"}},
        {"scene held, its own base", L"back_item", true, {L"b_yard.xml"}, 0, L"", {L"CloseLevel"}},
        {"scene held",
         L"back_item",
         true,
         {L"base.xml"},
         0,
         L"",
         {L"run a_delete_hint_craft", L"GoToLevel b_yard.xml"}},
        {"scene free, no way back", L"back_item", false, {L"base.xml"}, 0, L"", {L"run a_delete_hint_craft", open}},
        {"scene free, way back to it", L"back_item", false, {L"base.xml"}, 0, L"b_yard.xml", {L"CloseLevel"}},
        {"scene free, way back elsewhere",
         L"back_item",
         false,
         {L"base.xml"},
         0,
         L"c_road.xml",
         {L"run a_delete_hint_craft", open}},
    };
    map->locations[L"b_yard"] = L"b_yard";
    map->locations[L"c_road"] = L"c_road";
    Bind();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        panel->RebuildItems(0, L"", 0, 0, L"", 0, true);
        Give(row.item);
        levels.clear();
        episode->vPtrActiveLevels.clear();
        Scenes(row.scenes);
        levels.back()->SetRegionType(row.topType);
        levels.front()->m_bHasReturnTarget = *row.wayBack != 0;
        levels.front()->m_sReturnTarget = row.wayBack;
        panel->m_sHeldName = row.held ? L"rope" : L"";
        panel->m_pHeldModel = nullptr;
        ItemsJournal().clear();
        Frame(0.01f, "1", 0);
        std::vector<std::wstring> journal = Journal();
        if (!row.held)
        {
            ASSERT_FALSE(journal.empty());
            EXPECT_EQ(journal.front(), L"broad gpanel_mc_");
            journal.erase(journal.begin());
        }
        EXPECT_EQ(journal, row.journal);
    }
}

TEST_F(GamePanelItemsTest, DroppedSceneObjectsFlyHomeWithinReach)
{
    Bind();
    Scenes({L"base.xml"});
    qorgame::CStaticObject3D cup;
    const auto hold = [&]
    {
        panel->m_sHeldName = L"cup";
        panel->m_pHeldModel = &cup;
        panel->m_bHeldFromList = 0;
        panel->m_vHeldHome = Vec3f(0.0f, 0.0f, 0.0f);
        cup.SetPosition3D(Vec3f(500.0f, 0.0f, 500.0f));
    };
    for (const auto& [distance, back] : {std::pair{24.0f, true}, std::pair{26.0f, false}})
    {
        SCOPED_TRACE(distance);
        hold();
        panel->m_vecReturning.clear();
        mouse.frame = "4";
        cursor.at = Vec3f(distance, 0.0f, 0.0f);
        panel->UpdateDrop(0.0f, &cursor);
        EXPECT_EQ(panel->m_sHeldName.empty(), back);
        EXPECT_EQ(panel->m_vecReturning.size(), back ? 1u : 0u);
    }
    // Far from home, over the attached zone or 47 units left of and 30 above it.
    CPointZone zone;
    for (const auto& [hit, back] :
         {std::pair{Vec3f(300.0f, 0.0f, 300.0f), true}, std::pair{Vec3f(347.0f, 0.0f, 270.0f), true},
          std::pair{Vec3f(253.0f, 0.0f, 330.0f), false}})
    {
        SCOPED_TRACE(hit.x);
        hold();
        panel->m_pHeldAttached = &zone;
        zone.hit = hit;
        cursor.at = Vec3f(300.0f, 0.0f, 300.0f);
        panel->UpdateDrop(0.0f, &cursor);
        EXPECT_EQ(panel->m_sHeldName.empty(), back);
        EXPECT_EQ(panel->m_pHeldAttached == nullptr, back);
    }
    panel->m_pHeldAttached = nullptr;
    mouse.frame.clear();

    // The flight ends after a third of a second: the found value stays and its scene hears of it.
    qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"sfind", L"cup", 1);
    panel->m_vecReturning.clear();
    hold();
    mouse.frame = "r";
    ItemsJournal().clear();
    panel->UpdateDrop(0.1f, &cursor);
    mouse.frame.clear();
    ASSERT_EQ(panel->m_vecReturning.size(), 1u);
    EXPECT_EQ(panel->m_vecReturning[0].sScene, L"base.xml");
    panel->UpdateDrop(0.1f, &cursor);
    panel->UpdateDrop(0.1f, &cursor);
    EXPECT_EQ(panel->m_vecReturning.size(), 1u);
    panel->UpdateDrop(0.05f, &cursor);
    EXPECT_TRUE(panel->m_vecReturning.empty());
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"ClearPanelItem cup", L"run a_return_sfind_cup",
                                                    L"base.xml RunActionPr a_return_end_sfind_cup 0",
                                                    L"sound I_Popadanie_obekta"}));
    EXPECT_FLOAT_EQ(cup.GetPosition3D().x, 0.0f);
}

TEST_F(GamePanelItemsTest, ReturnFlagComesFromTheGlobalOrTheSceneRecord)
{
    EXPECT_FALSE(panel->ReadReturnFlag(L"cup")) << "no episode";
    Bind();
    Scenes({L"base.xml"});
    qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    slot.BackSaves[L"base.xml"].SceneValues.SetVisible(L"tsf_cup", nullptr, true);
    slot.GlobalSaves[L"global"].SetVisible(L"sf_jug", nullptr, true);
    EXPECT_TRUE(panel->ReadReturnFlag(L"cup"));
    EXPECT_FALSE(panel->ReadReturnFlag(L"jug"));
    levels.back()->SetRegionType(2);
    EXPECT_FALSE(panel->ReadReturnFlag(L"cup"));
    EXPECT_TRUE(panel->ReadReturnFlag(L"jug"));
}

TEST_F(GamePanelItemsTest, ShoulderRepeatsAfterTheDelayThenQuickly)
{
    for (int i = 0; i < 9; ++i)
    {
        Give(L"item" + std::to_wstring(i));
    }
    panel->ScrollItems(0);
    panel->m_nSelected = 0;
    panel->m_ePrevCursorKind = 1;
    const auto frame = [&](float dt, int state)
    {
        Pad()->ClearStateButtons(false);
        Pad()->SetStateButton(16, state, false);
        panel->NavigateItemsWithGamepad(dt, &cursor);
    };
    frame(0.0f, 1);
    EXPECT_EQ(panel->m_nSelected, 1);
    // Held in frames of 0.05 s: no step before 0.6 s, then one every 0.12 s.
    const auto hold = [&](int frames)
    {
        for (int f = 0; f < frames; ++f)
        {
            frame(0.05f, 2);
        }
        return panel->m_nSelected;
    };
    EXPECT_EQ(hold(11), 1) << "0.55 s";
    EXPECT_EQ(hold(2), 2) << "0.65 s";
    EXPECT_EQ(hold(3), 3) << "0.15 s later";
    EXPECT_TRUE(panel->m_bPadUsed);
    for (int f = 0; f < 30; ++f)
    {
        frame(0.2f, 2);
    }
    EXPECT_EQ(panel->m_nSelected, 8);
    EXPECT_EQ(panel->m_nFirstVisible, 2);
    Pad()->ClearStateButtons(false);

    // X takes the first resting entry when nothing is selected.
    Bind();
    panel->m_nSelected = -1;
    Item(2).eState = 0;
    panel->ScrollItems(2);
    Pad()->SetStateButton(3, 4, false);
    ItemsJournal().clear();
    Frame(0.0f);
    Pad()->ClearStateButtons(false);
    EXPECT_EQ(panel->m_sHeldName, L"item3");
    EXPECT_EQ(panel->m_nSelected, 3);
    EXPECT_EQ(Journal().front(), L"run gpanel_mc_");

    // DOWN clicks the top scene's gamepad highlight, except while the episode is changing scenes.
    Scenes({L"e8back_a.xml", L"e8back_b.xml"});
    const std::pair<int32_t, bool> downRows[] = {{1, true}, {8, false}, {9, false}, {13, false}, {14, false},
                                                 {15, true}};
    for (const auto& [state, clicks] : downRows)
    {
        episode->iState = state;
        ItemsJournal().clear();
        Pad()->ClearStateButtons(false);
        Pad()->SetStateButton(24, 4, false);
        panel->NavigateItemsWithGamepad(0.0f, &cursor);
        const std::vector<std::wstring> expected =
            clicks ? std::vector<std::wstring>{L"e8back_b.xml ClickGamepadHighlight"} : std::vector<std::wstring>{};
        EXPECT_EQ(ItemsJournal(), expected) << state;
    }
    Pad()->ClearStateButtons(false);
}

TEST_F(GamePanelItemsTest, BottomOffsetKeepsTheSafeMarginOnlyInPlainScenes)
{
    FovY = 868.0f;
    ScreenInsets.bottom = 10.0f;
    struct SRow
    {
        const char* what;
        int32_t mode;
        bool menuScene;
        int32_t state;
        const wchar_t* scene;
        float offset;
    };
    const SRow rows[] = {{"plain", 0, false, 1, L"base.xml", 40.0f},
                         {"mini-game", 2, false, 1, L"base.xml", 50.0f},
                         {"minigame_push keeps the margin", 11, false, 1, L"base.xml", 40.0f},
                         {"menu scene", 0, true, 1, L"base.xml", 50.0f},
                         {"state 8", 0, false, 8, L"base.xml", 50.0f},
                         {"state 13", 0, false, 13, L"base.xml", 50.0f},
                         {"first named scene", 0, false, 1, L"e8back_8_reg_2.xml", 50.0f},
                         {"second named scene", 0, false, 1, L"e8back_29.xml", 50.0f}};
    Bind();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        levels.clear();
        episode->vPtrActiveLevels.clear();
        Scenes({row.scene});
        panel->m_eMode = row.mode;
        panel->m_bIsMenuScene = row.menuScene ? 1 : 0;
        episode->iState = row.state;
        EXPECT_FLOAT_EQ(panel->GetPanelBottomOffset(), row.offset);
    }
}

} // namespace
