// The book-page notice over the recording render system and the recording episode: the page count and the pop-ups
// of the first and tenth page, the page records, and the flight into the diary with its arc, its end, the zoomed
// region's start, a screen change on the way and the big diary.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "engine/gui/GuiTestSupport.h"
#include "input/InputPlatformNull.h"
#include "interface/BookKSMove.h"
#include "interface/CongratulationsMenu.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/RecordingBonusGame.h"
#include "support/SceneLinkFakes.h"

using namespace guitest;
using qorgame::CBookKSMove;
using qormeshwriter::EMeshFormat;

namespace
{

// The pop-up as a plain form that notes its texts and its showing.
class CRecordingCongratulations : public qorgame::CCongratulationsMenu
{
public:
    void SetText(const std::wstring& title, const std::wstring& text) override
    {
        texts = Narrow(title) + " " + Narrow(text);
    }
    void Show() override { ++shown; }
    static inline std::string texts;
    static inline int shown = 0;

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        return CGUIForm::LoadProperty(element, root, flags);
    }
    using CGUIForm::LoadProperty;
};

const wchar_t* const kBookPath = L"data\\interface\\sidebarwindow\\bookksmovemenu.xml";

class BookNotice : public GuiTest
{
protected:
    void SetUp() override
    {
        qorplatform::SetInputPlatform(&input);
        GuiTest::SetUp();
        saved[0] = FovX;
        saved[1] = FovY;
        Screen(1366.0f, 768.0f);
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
        WriteForm("bookksmovemenu.xml",
                  "<Background Name='window'/><Background Name='icobottom'/><Background Name='closewindow'/>"
                  "<Label Name='bookkstext'/><Label Name='bookkscount'/><Background Name='ico'/>");
        WriteForm("flypage.xml", "<Background Name='page'/>");
        WriteMesh("page.QORM", EMeshFormat::Model, {objtest::OneTriangleModel("S_page")});
        WriteMesh("diary.QORM", EMeshFormat::Model, {objtest::OneTriangleModel("S_B1Dnevnik_big")});
        CRecordingCongratulations::texts.clear();
        CRecordingCongratulations::shown = 0;
    }
    void TearDown() override
    {
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
        FovX = saved[0];
        FovY = saved[1];
        GuiTest::TearDown();
        qorplatform::SetInputPlatform(nullptr);
    }
    static void Screen(float width, float height)
    {
        FovX = width;
        FovY = height;
    }
    void WriteForm(const std::string& file, const std::string& components)
    {
        const std::filesystem::path path = dir / ("game/data/interface/sidebarwindow/" + file);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), "<Form Name='" + file + "'><Component>" + components +
                                                               "</Component></Form>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    std::unique_ptr<CBookKSMove> Load()
    {
        auto notice = std::make_unique<CBookKSMove>();
        EXPECT_TRUE(notice->Load(kBookPath, 0x1));
        return notice;
    }
    static std::string Count(qorgame::CGUIForm& form)
    {
        return Narrow(dynamic_cast<qorgame::CGUILabel&>(*form.GetChild(L"bookkscount")).GetText());
    }
    static void Pages(size_t count)
    {
        std::vector<std::wstring>& pages = qorgame::GetCurrentPlayer().GetCurrentEpisode().BookPages;
        pages.clear();
        for (size_t i = 0; i < count; ++i)
        {
            pages.push_back(L"page" + std::to_wstring(i));
        }
    }
    static bool Called(const CRecordingSceneEpisode& episode, const std::wstring& line)
    {
        return std::find(episode.calls.begin(), episode.calls.end(), line) != episode.calls.end();
    }
    static void ExpectAt(qorgame::CBaseGeometryObject& object, float x, float y, float z)
    {
        const qorgame::Vec3f p = object.GetPosition3D();
        EXPECT_NEAR(p.x, x, 0.01f);
        EXPECT_NEAR(p.y, y, 0.01f);
        EXPECT_NEAR(p.z, z, 0.01f);
    }

    qorplatform::CInputPlatformNull input;
    float saved[2] = {0.0f, 0.0f};
};

TEST_F(BookNotice, FirstAndTenthPagesWithAndWithoutTheTutorial)
{
    CGame game;
    game.m_windowFactory.RegisterObject<CRecordingCongratulations>(qorgame::CCongratulationsMenu::kWindowName);
    ASSERT_TRUE(game.RegisterWindowPr(qorgame::CCongratulationsMenu::kWindowName, kBookPath, 0x90009, 0, 0));
    ASSERT_TRUE(game.LoadWindowPr(game.GetWindowInfo(qorgame::CCongratulationsMenu::kWindowName)));
    struct Case
    {
        size_t pages;
        bool tutor;
        const char* count;
        bool hideHint;
        const char* popup; // empty: none
    };
    const Case cases[] = {
        {1, true, "1/10", true, "t_title_mm t_text_mm"},
        {1, false, "1/10", true, ""},
        {3, true, "3/10", false, ""},
        {10, true, "10/10", false, "t_title_mm_all t_text_mm_all"},
        {10, false, "10/10", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.count) + (c.tutor ? " tutor" : ""));
        game.CloseWindow(qorgame::CCongratulationsMenu::kWindowName);
        CRecordingCongratulations::texts.clear();
        qorgame::GetCurrentPlayer().Difficulty.Tutor = c.tutor;
        qorgame::GetCurrentPlayer().AchievementCounters[10] = qorgame::SAchievementCounter();
        Pages(c.pages);
        CRecordingSceneEpisode episode;
        auto notice = Load();
        EXPECT_TRUE(notice->Show(&episode));
        EXPECT_TRUE(notice->GetVisible());
        EXPECT_EQ(Count(*notice), c.count);
        EXPECT_EQ(Called(episode, L"RunAction a_hide_HintMagicMachine 0"), c.hideHint);
        EXPECT_EQ(CRecordingCongratulations::texts, c.popup);
        EXPECT_EQ(CGame::IsWindowOpen(qorgame::CCongratulationsMenu::kWindowName), *c.popup != '\0');
        // The page counter's achievement is reached with the tenth page.
        EXPECT_EQ(qorgame::GetCurrentPlayer().AchievementCounters[10].Value, 1);
        EXPECT_EQ(qorgame::GetCurrentPlayer().AchievementCounters[10].Reached, c.pages == 10);
    }

    // Without an episode or a game the notice still shows.
    qorgame::GetCurrentPlayer().Difficulty.Tutor = true;
    Pages(1);
    auto notice = Load();
    EXPECT_TRUE(notice->Show(nullptr));
    EXPECT_EQ(Count(*notice), "1/10");
}

TEST_F(BookNotice, PagesAreRecordedOncePerSlot)
{
    auto notice = Load();
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    notice->AddPage(L"p1", 0);
    notice->AddPage(L"p1", 1);
    notice->AddPage(L"p2", 0);
    notice->AddPage(L"p1", 0);
    notice->AddPage(L"P1", 0);
    EXPECT_EQ(player.Episodes[0].BookPages, (std::vector<std::wstring>{L"p1", L"p2", L"P1"}));
    EXPECT_EQ(player.Episodes[0].BookPage, 3);
    EXPECT_EQ(player.Episodes[1].BookPages, (std::vector<std::wstring>{L"p1"}));
    EXPECT_EQ(player.Episodes[1].BookPage, 1);
    // A slot outside the profile changes nothing.
    notice->AddPage(L"p3", -1);
    notice->AddPage(L"p3", static_cast<int32_t>(player.Episodes.size()));
    EXPECT_EQ(player.Episodes[0].BookPages.size(), 3u);

    // A page already recorded still raises the notice and its flight.
    notice->AddPage(L"p1", 0);
    CRecordingSceneEpisode episode;
    EXPECT_TRUE(notice->Show(&episode));
    notice->StartFlight(&episode, true, L"", L"page", L"S_page");
    EXPECT_TRUE(notice->GetVisible());
    EXPECT_TRUE(notice->IsFlying());
    EXPECT_EQ(Count(*notice), "3/10");
}

TEST_F(BookNotice, FlightAlongTheArcIntoTheDiary)
{
    auto notice = Load();
    CRecordingSceneEpisode episode;
    notice->StartFlight(&episode, false, L"data\\interface\\sidebarwindow\\flypage", L"page", L"S_page");
    ASSERT_NE(notice->GetFlyModel(), nullptr);
    ASSERT_NE(notice->GetFlyForm(), nullptr);
    EXPECT_TRUE(episode.calls.empty());

    // Halfway: eased half the way, bulged by 0.275 of the distance (661.91), scaled 0.45 and 0.5.
    notice->UpdateFlight(&episode, 0.75f);
    const float bulge = 0.275f * std::sqrt(595.0f * 595.0f + 290.0f * 290.0f);
    for (qorgame::CBaseGeometryObject* object :
         {static_cast<qorgame::CBaseGeometryObject*>(notice->GetFlyModel()),
          static_cast<qorgame::CBaseGeometryObject*>(notice->GetFlyForm())})
    {
        ExpectAt(*object, -297.5f + bulge, 50.0f + bulge, -145.0f + bulge);
        EXPECT_NEAR(object->GetScaleX(), 0.45f, 1e-4f);
        EXPECT_NEAR(object->GetScaleZ(), 0.5f, 1e-4f);
    }
    // At the end: on the diary point, shrunk to nothing; the next step ends the flight.
    notice->UpdateFlight(&episode, 0.75f);
    ExpectAt(*notice->GetFlyModel(), -595.0f, 100.0f, -290.0f);
    EXPECT_NEAR(notice->GetFlyModel()->GetScaleX(), 0.0f, 1e-4f);
    EXPECT_NEAR(notice->GetFlyModel()->GetScaleZ(), 0.0f, 1e-4f);
    EXPECT_TRUE(notice->IsFlying());
    notice->UpdateFlight(&episode, 0.01f);
    EXPECT_FALSE(notice->IsFlying());
    EXPECT_EQ(notice->GetFlyModel(), nullptr);
    EXPECT_FALSE(qorgame::GetCurrentPlayer().GetCurrentEpisode().DnevnikEnabled);
    EXPECT_TRUE(episode.calls.empty());
    TakeJournal();
    EXPECT_TRUE(notice->RenderFlight());
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(BookNotice, ScreenChangesAndZoomedRegionsMoveTheFlight)
{
    auto notice = Load();
    CRecordingSceneEpisode episode;
    notice->StartFlight(&episode, false, L"", L"page", L"S_page");
    notice->UpdateFlight(&episode, 0.75f);
    // A larger screen on the way: the flight continues toward the diary point of the new screen.
    Screen(1536.0f, 1024.0f);
    notice->ReInitChangeFov();
    EXPECT_FLOAT_EQ(notice->GetFlightEnd().x, -680.0f);
    EXPECT_FLOAT_EQ(notice->GetFlightEnd().z, -418.0f);
    notice->UpdateFlight(&episode, 0.75f);
    ExpectAt(*notice->GetFlyModel(), -680.0f, 100.0f, -418.0f);
    EXPECT_FLOAT_EQ(notice->GetDiaryTarget().x, -680.0f);

    // A flight from a zoomed region starts higher: 50, more on screens lower than 768.
    struct Case
    {
        float height;
        int32_t regionType;
        float offset;
    };
    const Case cases[] = {{768.0f, 4, 50.0f}, {600.0f, 1, 56.5625f}, {768.0f, 2, 0.0f}, {600.0f, 0, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.regionType);
        Screen(1366.0f, c.height);
        CRecordingSceneEpisode zoomed;
        zoomed.activeScenes = {L"level", L"zoom"};
        zoomed.regionTypes[L"zoom"] = c.regionType;
        notice->StartFlight(&zoomed, false, L"", L"page", L"S_page");
        EXPECT_FLOAT_EQ(notice->GetRegionOffset(), c.offset);
        ExpectAt(*notice->GetFlyModel(), 0.0f, 0.0f, c.offset);
    }
}

TEST_F(BookNotice, TheBigDiaryGivesTheDiaryEvenWhenAnotherFlightStarts)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    for (bool interrupted : {false, true})
    {
        SCOPED_TRACE(interrupted ? "interrupted" : "to the end");
        player.GetCurrentEpisode().DnevnikEnabled = false;
        auto notice = Load();
        CRecordingSceneEpisode episode;
        notice->StartFlight(&episode, false, L"", L"diary", L"S_B1Dnevnik_big");
        EXPECT_EQ(episode.calls, (std::vector<std::wstring>{L"RunAction a_paused_HintOpenDiary 0"}));
        EXPECT_FLOAT_EQ(notice->GetFlightEnd().x, -495.0f);
        notice->UpdateFlight(&episode, 0.3f);
        EXPECT_FALSE(player.GetCurrentEpisode().DnevnikEnabled);
        if (interrupted)
        {
            notice->StartFlight(&episode, false, L"", L"page", L"S_page");
            EXPECT_TRUE(notice->IsFlying());
            EXPECT_FLOAT_EQ(notice->GetFlight(), 0.0f);
            EXPECT_FLOAT_EQ(notice->GetFlightEnd().x, -595.0f);
        }
        else
        {
            for (int i = 0; i < 20 && notice->IsFlying(); ++i)
            {
                notice->UpdateFlight(&episode, 0.1f);
            }
            EXPECT_FALSE(notice->IsFlying());
        }
        EXPECT_TRUE(player.GetCurrentEpisode().DnevnikEnabled);
        EXPECT_EQ(episode.calls, (std::vector<std::wstring>{L"RunAction a_paused_HintOpenDiary 0",
                                                            L"RunAction a_reload_HintOpenDiary 0"}));
    }
}

TEST_F(BookNotice, MissingFlightFilesStillEndAfterTheFlightTime)
{
    auto notice = Load();
    notice->StartFlight(nullptr, false, L"nothere", L"nothere", L"S_page");
    EXPECT_EQ(notice->GetFlyForm(), nullptr);
    EXPECT_EQ(notice->GetFlyModel(), nullptr);
    int steps = 0;
    for (; steps < 100 && notice->IsFlying(); ++steps)
    {
        notice->UpdateFlight(nullptr, 0.1f);
    }
    EXPECT_GE(steps, 16);
    EXPECT_LE(steps, 17);
}

TEST_F(BookNotice, TheBonusGameCountersRefreshOnlyInTheReplaySlots)
{
    // The replays are the profile's slots 3 and 4; the logic mounts the main game's and the bonus chapter's data
    // folders (1 and 2) for them, so the folder number never tells a replay.
    CLogic logic;
    g_pCurrentLogic = &logic;
    struct SLogicScope
    {
        ~SLogicScope() { g_pCurrentLogic = nullptr; }
    } logicScope;
    auto links = std::make_shared<CGamePanelLinks>();
    auto bonus = std::make_shared<qortest::CRecordingBonusGame>();
    links->Panel().m_pBonusGameWindow = bonus;
    logic.m_pGamePanel = links;
    auto notice = Load();
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        qorgame::GetCurrentPlayer().CurrentEpisode = slot;
        logic.m_GamePart = slot % 3 + 1;
        Pages(2);
        bonus->refreshes = 0;
        EXPECT_TRUE(notice->Show(nullptr));
        EXPECT_EQ(bonus->refreshes, slot >= 3 ? 1 : 0) << slot;
    }
    logic.m_pGamePanel.reset();
}

} // namespace
