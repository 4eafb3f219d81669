// The program's first start on a fresh per-user folder, played to its exit as a player plays it: the logos skipped,
// the start screen and the intro skipped, Play with the casual difficulty, the cut-scene skipped, the keeper's help
// message, the chest's hover cursor held frame after frame, the shelf's hidden-object list with the hint after its
// recharge and the achievement's notice, the diary on its page, the map's travel to the garden, the stars, the key
// from the inventory strip to the chest, the win window, the extras' replay of the intro and the bonus chapter's play
// menu, and the exit through the question; afterwards the profile's save and the settings file read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "app/EngineGlobals.h"
#include "core/TextConvert.h"
#include "objects/MouseCursor.h"
#include "dialogs/DialogManager.h"
#include "dialogs/Mislya.h"
#include "interface/DialogInterface.h"
#include "interface/HelpMessageWindow.h"
#include "interface/RolikInterfaceMenu.h"
#include "objects/TriangleObject3D.h"
#include "shell/Dnevnik.h"
#include "shell/Map.h"
#include "app/LoadProgress.h"
#include "menus/ExtrasMenuExt.h"
#include "menus/MainMenu.h"
#include "objects/BaseGeometryObject.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoGame.h"
#include "support/DemoSceneRecords.h"
#include "support/PlayThrough.h"

#include "DemoSteps.h"

namespace
{
using demoplay::kGarden;
using demoplay::kHall;
using qortest::CPlayThrough;

// The records of the scenes' objects (their places in RenderObject).
using qortest::demoscene::kHallChest;
using qortest::demoscene::kHallChestOpen;
using qortest::demoscene::kHallDoor;
using qortest::demoscene::kHallGardenWay;
using qortest::demoscene::kGardenStars;
using qortest::demoscene::kGardenKey;
using qortest::demoscene::kGardenPath;
using qortest::demoscene::kHallShelf;
const wchar_t* const kShelf = L"demo_shelf.xml";

// The top scene of the episode: a zoom region while one is open.
std::wstring Top()
{
    CBaseLevel* level = g_pCurrentLogic->m_pEpisod ? g_pCurrentLogic->m_pEpisod->GetTopLevel() : nullptr;
    return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
}

// The episode's states while the diary and the map are open.
constexpr int32_t kDiaryOpen = 8;
constexpr int32_t kMapOpen = 13;
int32_t EpisodeState()
{
    return g_pCurrentLogic->m_pEpisod ? g_pCurrentLogic->m_pEpisod->iState : -1;
}

int32_t Value(const wchar_t* group, const wchar_t* name)
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
}

// The strip's entry of an inventory item, -1 when the strip holds none.
int32_t StripEntry(CGamePanel& panel, const std::wstring& name)
{
    for (int32_t i = 0; i < panel.m_nItems; ++i)
    {
        if (panel.m_apItems[static_cast<size_t>(i)]->sName == name)
        {
            return i;
        }
    }
    return -1;
}

// Pixels near the hint sparks' flight, from the hint button to the mark, that turned darker or lighter (by more
// than 90 in the sum of red, green and blue) from `before` to `after`; the panel's strip, whose hint button changes
// as it is used, is left out. The sparks are near white: drawn with their colour left black they darken the shelf
// where they pass and leave no light anywhere.
std::pair<int, int> SparkPathChange(const qortest::SAppFrame& before, const qortest::SAppFrame& after,
                                    const qorgame::Vec3f& from, const qorgame::Vec3f& to)
{
    constexpr float kReach = 30.0f;
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length2 = std::max(dx * dx + dz * dz, 1.0f);
    int darker = 0;
    int lighter = 0;
    for (int y = 0; y < after.height; ++y)
    {
        const float z = (0.5f - (static_cast<float>(y) + 0.5f) / static_cast<float>(after.height)) * after.fovY;
        if (z < -after.fovY / 2.0f + 100.0f)
        {
            continue;
        }
        for (int x = 0; x < after.width; ++x)
        {
            const float px = ((static_cast<float>(x) + 0.5f) / static_cast<float>(after.width) - 0.5f) * after.fovX;
            const float t = std::clamp(((px - from.x) * dx + (z - from.z) * dz) / length2, 0.0f, 1.0f);
            if (std::hypot(px - (from.x + t * dx), z - (from.z + t * dz)) > kReach)
            {
                continue;
            }
            const qortest::SPixel a = before.At(x, y);
            const qortest::SPixel b = after.At(x, y);
            const int change = (b.r + b.g + b.b) - (a.r + a.g + a.b);
            darker += change < -90 ? 1 : 0;
            lighter += change > 90 ? 1 : 0;
        }
    }
    return {darker, lighter};
}

// A shown balloon's ground in the band between its top edge and its text, at five points across: the frame
// picture's dark ground, whatever the scene or the clip shows behind it. Without its picture the frame drew with
// the texture bound last: the scene stretched into bands, or the font's glyphs in a scrambled line.
void ExpectBalloonGround(const qortest::SAppFrame& frame, qorgame::CMislya* balloon, const char* what)
{
    ASSERT_NE(balloon, nullptr) << what;
    ASSERT_TRUE(balloon->IsOpenMislya()) << what;
    qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
    // The balloons follow the bottom edge: they move down by half of what the view has over the design height.
    const float shift = (std::min(rs->GetOrthoFovY(), rs->GetSizeGraphicsY()) - 768.0f) / 2.0f;
    const qorgame::Vec3f at = balloon->GetPosition3D();
    const qormath::Rect2<float>& text = balloon->GetTextRect();
    const float z = at.z - shift + text.top + 5.0f;
    for (int i = 0; i < 5; ++i)
    {
        const float x = at.x + text.left + (text.right - text.left) * (0.1f + 0.2f * static_cast<float>(i));
        const qortest::SPixel p = frame.AtPlane(x, z);
        EXPECT_TRUE(qortest::Near(p, qortest::SPixel{0x12, 0x18, 0x1F, 0}, 24))
            << what << " at " << x << ", " << z << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
    }
}
} // namespace

TEST(PlayThroughGl, FromTheFirstStartToTheExit)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    {
        demoplay::CRunLog log;
        CPlayThrough play(root);
        const std::filesystem::path user = play.harness.UserFolder();
        ASSERT_FALSE(std::filesystem::exists(user / "gameini.xml")) << "a first start";
        ASSERT_TRUE(play.Start());

        // The logos go by at a click each, well before their 5 s.
        ASSERT_TRUE(
            play.RunUntil(100, [] { return g_pLoadProgress != nullptr && g_pLoadProgress->GetLogo() != nullptr; }));
        int logoFrames = 0;
        while (g_pLoadProgress != nullptr && g_pLoadProgress->GetLogo() != nullptr && logoFrames < 100)
        {
            if (logoFrames == 5)
            {
                play.Screen("playthrough-first-logo.png");
            }
            if (logoFrames % 10 == 9)
            {
                ASSERT_TRUE(play.ClickAt({play.rest.first - 300, play.rest.second + 300}));
                logoFrames += CPlayThrough::kClickGap + 3;
            }
            else
            {
                ASSERT_TRUE(play.Wait(1));
                ++logoFrames;
            }
        }
        EXPECT_LT(logoFrames, 60) << "the logos skipped";
        ASSERT_TRUE(play.SkipToMainMenu());
        play.Screen("playthrough-first-menu.png");
        EXPECT_EQ(qorgame::GetCurrentPlayer().Name, L"player") << "a new profile";

        // Play: the difficulty, the cut-scene skipped, the hall with the panel.
        demoplay::PlayIntoHall(play, "playthrough-first");
        ASSERT_FALSE(HasFatalFailure());
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);

        // The keeper's help message at the first entry, closed by its button.
        auto* help = dynamic_cast<CHelpMessageWindow*>(g_pCurrentLogic->m_pHelpMessageWindow.get());
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(play.RunUntil(60, [&] { return help->IsChainActive() && help->GetVisible(); }));
        ASSERT_TRUE(play.Wait(20));
        EXPECT_EQ(help->GetChainName(), L"demo_start");
        play.Screen("playthrough-first-help.png");
        ASSERT_TRUE(play.ClickWidget(help, L"Close"));
        ASSERT_TRUE(play.RunUntil(40, [&] { return !help->IsChainActive(); }));

        // Under the pointer the chest shows the panel's hover cursor (the gear), frame after frame: the application
        // puts the default back before every update, so a cursor set only when the kind changes would last one
        // frame.
        const CPlayThrough::Point chest = CPlayThrough::ScenePoint(kHall, kHallChest, true);
        ASSERT_TRUE(play.harness.MovePointer(chest.first, chest.second));
        ASSERT_TRUE(play.Wait(2));
        EXPECT_NE(panel->GetCursorKind(), 0) << "a hover kind over the chest";
        std::string hovered;
        for (int frame = 0; frame < 10; ++frame)
        {
            ASSERT_TRUE(play.Wait(1));
            ASSERT_NE(g_pCurrentCursor, nullptr);
            const auto& shown = g_pCurrentCursor->GetRenderCursors();
            hovered += (shown.empty() ? std::string("none") : qorcore::WideToUtf8String(shown.front()->m_Name)) + " ";
        }
        EXPECT_EQ(hovered.find("cur_def"), std::string::npos) << hovered;
        EXPECT_EQ(hovered.find("none"), std::string::npos) << hovered;
        play.Screen("playthrough-first-chest-hover.png");
        ASSERT_TRUE(play.harness.MovePointer(play.rest.first, play.rest.second));
        // The locked chest clicked without its key says why, in a tip above the panel that goes by itself.
        ASSERT_TRUE(play.ClickZone(kHall, kHallChest, 10));
        qorgame::CDialogManager* tips = g_pCurrentLogic->m_pDialogManager.get();
        ASSERT_NE(tips, nullptr);
        EXPECT_TRUE(tips->GetActive()) << "the chest's tip";
        EXPECT_EQ(tips->GetTempNameDialog(), L"tips2_gp");
        play.Screen("playthrough-first-chest-tip.png");
        ASSERT_TRUE(play.RunUntil(120, [&] { return !tips->GetActive(); }));

        // The shelf's region: its six objects listed on the panel.
        ASSERT_TRUE(play.ClickZone(kHall, kHallShelf, 1));
        ASSERT_TRUE(
            play.RunUntil(60, [] { return Top() == kShelf && CPlayThrough::Scene(kShelf)->m_nRegionState == 1; }));
        ASSERT_TRUE(play.Wait(20));
        ASSERT_EQ(panel->m_vecHogLines.size(), 6u);
        const qortest::SAppFrame shelf = play.Screen("playthrough-first-shelf.png");

        // The hint, once recharged on the game clock, points at one of the shelf's objects.
        EXPECT_LT(g_fHogHintRechargeTimer, panel->m_fHogHintRecharge) << "the hint recharges first";
        ASSERT_TRUE(
            play.RunUntil(static_cast<int>(panel->m_fHogHintRecharge / qortest::CAppHarness::kFrameSeconds) + 40,
                          [&] { return g_fHogHintRechargeTimer > panel->m_fHogHintRecharge; }));
        ASSERT_TRUE(play.ClickWidget(panel, L"BHint"));
        ASSERT_TRUE(play.RunUntil(20, [&] { return panel->m_aHintMarks[0].bRunning != 0; }));
        // The mark stands where one of the objects still to be found stands.
        bool onObject = false;
        const qorgame::Vec3f mark = panel->m_aHintMarks[0].vPos;
        for (int32_t piece = 1; piece <= 6; ++piece)
        {
            auto* model = dynamic_cast<qorgame::CBaseGeometryObject*>(
                CPlayThrough::Scene(kShelf)->m_arObjects[static_cast<size_t>(piece)].m_pModel);
            ASSERT_NE(model, nullptr);
            const qorgame::Vec3f at = model->GetPosition3D();
            onObject = onObject || (std::fabs(at.x - mark.x) < 1.0f && std::fabs(at.z - mark.z) < 1.0f);
        }
        EXPECT_TRUE(onObject) << "the hint points at a hidden object";
        ASSERT_TRUE(play.Wait(10));
        const auto [darker, lighter] =
            SparkPathChange(shelf, play.Screen("playthrough-first-hint.png"), panel->m_vHintOrigin, mark);
        EXPECT_LE(darker, 5) << "the sparks draw no dark marks";
        EXPECT_GE(lighter, 50) << "the sparks show light";

        // Each object clicked leaves the shelf and its line is crossed out; the last brings the achievement's notice.
        for (int32_t piece = 1; piece <= 6; ++piece)
        {
            SCOPED_TRACE(piece);
            ASSERT_TRUE(play.ClickZone(kShelf, piece, 8));
            EXPECT_EQ(panel->m_vecHogLines[static_cast<size_t>(piece - 1)].bDone, 1);
            if (piece == 3)
            {
                play.Screen("playthrough-first-crossed.png");
            }
        }
        EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements, std::vector<int32_t>{18});
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().BookPages, std::vector<std::wstring>{L"p002"});
        ASSERT_TRUE(play.RunUntil(60, [] { return CGame::IsWindowOpen(L"CongratulationsWindow"); }));
        ASSERT_TRUE(play.Wait(10));
        play.Screen("playthrough-first-achievement.png");
        ASSERT_TRUE(play.ClickWidget(L"CongratulationsWindow", L"BOk"));
        ASSERT_TRUE(play.RunUntil(200, [] { return Top() == kHall && !g_pGame->IsModalWindowOpen(); }));

        // The diary, opened by the panel's diary button, on the shelf's page; with more than one page it turns a
        // page. Closed by its button. The notices slide away first.
        ASSERT_TRUE(play.Wait(160));
        auto* diary = dynamic_cast<CDnevnik*>(g_pCurrentLogic->m_pDnevnik.get());
        ASSERT_NE(diary, nullptr);
        // Under the pointer the book shows its caption.
        const CPlayThrough::Point book =
            CPlayThrough::WidgetPoint(CPlayThrough::FindWidget(panel->m_pAnim.get(), L"BDnevnik"));
        ASSERT_TRUE(play.harness.MovePointer(book.first, book.second));
        ASSERT_TRUE(play.Wait(20));
        EXPECT_GT(panel->m_pAnim->m_diaryButton.m_pNameLabel->GetAlpha(), 0.9f);
        play.Screen("playthrough-first-panel-buttons.png");
        ASSERT_TRUE(play.ClickWidget(panel->m_pAnim.get(), L"BDnevnik"));
        ASSERT_TRUE(play.RunUntil(60, [] { return EpisodeState() == kDiaryOpen; }));
        ASSERT_TRUE(play.Wait(20));
        EXPECT_TRUE(diary->GetVisible());
        const std::vector<std::wstring> pages = qorgame::GetCurrentPlayer().GetCurrentEpisode().DnevnikPages;
        EXPECT_NE(std::find(pages.begin(), pages.end(), L"p003"), pages.end());
        play.Screen("playthrough-first-diary.png");
        if (pages.size() >= 2)
        {
            const int32_t shown = diary->m_nPage;
            const bool forward = shown < static_cast<int32_t>(pages.size());
            ASSERT_TRUE(play.ClickWidget(diary, forward ? L"BRight" : L"BLeft"));
            ASSERT_TRUE(play.RunUntil(40, [&] { return diary->m_nPage == shown + (forward ? 1 : -1); }));
            ASSERT_TRUE(play.Wait(10));
            play.Screen("playthrough-first-diary-turned.png");
        }
        ASSERT_TRUE(play.ClickWidget(diary, L"BClose"));
        ASSERT_TRUE(play.RunUntil(60, [] { return EpisodeState() != kDiaryOpen && Top() == kHall; }));

        // With nothing left in the hall but the key waiting in the garden, the hall's map hint points at the door
        // the map's way to the garden goes through.
        {
            CBaseLevel* hall = CPlayThrough::Scene(kHall);
            ASSERT_NE(hall, nullptr);
            EXPECT_EQ(hall->FindMapHint(0x16), 2048) << "the hint points at the way to the garden";
            EXPECT_EQ(hall->m_arObjects[static_cast<size_t>(kHallGardenWay)].m_sTriangleModel, L"tr_to_garden");
            ASSERT_TRUE(play.RunUntil(20, [&] { return panel->m_aHintMarks[0].bRunning != 0; }));
            const qorgame::Vec3f mark = panel->m_aHintMarks[0].vPos;
            EXPECT_TRUE(mark.x > 180.0f && mark.x < 380.0f && mark.z > -200.0f && mark.z < 200.0f)
                << "the mark stands on the garden door: " << mark.x << " " << mark.z;
            play.Screen("playthrough-first-hall-hint.png");
            ASSERT_TRUE(play.Wait(60));
        }

        // The map, opened by the panel's map button: the garden's place clicked takes the player there.
        ASSERT_TRUE(play.Wait(20));
        auto* map = dynamic_cast<CMap*>(g_pCurrentLogic->m_pMap.get());
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(play.ClickWidget(panel->m_pAnim.get(), L"BMap"));
        ASSERT_TRUE(play.RunUntil(60, [] { return EpisodeState() == kMapOpen; }));
        ASSERT_TRUE(play.Wait(20));
        play.Screen("playthrough-first-map.png");
        ASSERT_EQ(map->m_mapLocations.count(L"demo_garden"), 1u);
        const SMapLocation* garden = map->m_mapLocations[L"demo_garden"];
        ASSERT_NE(garden->m_pDefaultTri, nullptr);
        const qorgame::Vec3f place = garden->m_pDefaultTri->GetAABBoxPos3D();
        ASSERT_TRUE(play.ClickAt(CPlayThrough::PlanePoint(place.x, place.z)));
        ASSERT_TRUE(play.WaitForScene(kGarden));
        play.Screen("playthrough-first-garden.png");

        // The stars taken; the key shows.
        for (int32_t star : kGardenStars)
        {
            SCOPED_TRACE(star);
            ASSERT_TRUE(play.ClickZone(kGarden, star));
            EXPECT_FALSE(CPlayThrough::Visible(kGarden, star));
        }
        EXPECT_EQ(Value(L"find", L"star_1") + Value(L"find", L"star_2") + Value(L"find", L"star_3"), 9);
        ASSERT_TRUE(CPlayThrough::Visible(kGarden, kGardenKey));
        play.Screen("playthrough-first-stars.png");

        // The key goes onto the strip and the panel plays the talk; then it shows its inventory again.
        ASSERT_TRUE(play.ClickZone(kGarden, kGardenKey, 10));
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"key"), 1);
        {
            auto* talk = dynamic_cast<CDialogInterface*>(g_pGame->GetWindow(L"DialogInterface").get());
            ASSERT_NE(talk, nullptr);
            ExpectBalloonGround(play.Screen("playthrough-first-talk.png"), talk->GetBalloon(), "the talk's balloon");
        }
        ASSERT_TRUE(play.RunUntil(400, [&] { return panel->m_eMode == 0; })) << "the talk ends";

        // Back in the hall the strip rises under the pointer; the key taken from it opens the chest.
        ASSERT_TRUE(play.ClickZone(kGarden, kGardenPath));
        ASSERT_TRUE(play.WaitForScene(kHall));
        const int32_t key = StripEntry(*panel, L"key");
        ASSERT_GE(key, 0) << "the key in the strip";
        const CPlayThrough::Point bottom = CPlayThrough::PlanePoint(-100.0f, -500.0f);
        ASSERT_TRUE(play.harness.MovePointer(bottom.first, bottom.second));
        ASSERT_TRUE(play.Wait(20));
        const qorgame::Vec3f at = panel->m_apItems[static_cast<size_t>(key)]->vTarget;
        play.Screen("playthrough-first-strip.png");
        ASSERT_TRUE(play.ClickAt(CPlayThrough::PlanePoint(at.x, at.z + panel->m_fSlideY)));
        EXPECT_EQ(panel->m_sHeldName, L"key");
        ASSERT_TRUE(play.ClickZone(kHall, kHallChest, 1));
        EXPECT_EQ(Value(L"push", L"chest"), 3);
        EXPECT_TRUE(CPlayThrough::Visible(kHall, kHallChestOpen));

        // The episode's end: back in the menu, the win window over the play window.
        ASSERT_TRUE(play.RunUntil(400, [] { return g_pGame->GetState() == G_MAIN_MENU; }));
        ASSERT_TRUE(play.RunUntil(100, [] { return CGame::IsWindowOpen(L"WinWindow"); }));
        ASSERT_TRUE(play.Wait(40));
        play.Screen("playthrough-first-win.png");
        ASSERT_TRUE(play.ClickWidget(L"WinWindow", L"BOk"));
        ASSERT_TRUE(play.RunUntil(100, [] { return CGame::IsWindowOpen(L"PlayWindow"); }));
        ASSERT_TRUE(play.Wait(20));
        ASSERT_TRUE(play.ClickWidget(L"PlayWindow", L"BClose"));
        ASSERT_TRUE(play.RunUntil(100, [] { return !g_pGame->IsModalWindowOpen(); }));
        ASSERT_TRUE(play.Wait(20));

        // The profile as the save folder holds it: the main game finished once.
        {
            qorgame::CBasePlayers reader;
            reader.LoadPlayers();
            qorgame::SInfoPlayer stored;
            ASSERT_EQ(reader.GetPlayerByName(L"player", stored), 0);
            EXPECT_EQ(stored.Episodes[0].CompletionCount, 1);
            EXPECT_TRUE(stored.PartFinished);
            EXPECT_EQ(stored.Difficulty.Level, 0) << "casual";
            EXPECT_EQ(stored.Achievements, std::vector<int32_t>{18});
            // The finished main game's record is kept in the replay slot 3, with its pages.
            EXPECT_EQ(stored.Episodes[3].DnevnikPages, std::vector<std::wstring>({L"p001", L"p003"}));
            EXPECT_EQ(stored.Episodes[3].BookPages, std::vector<std::wstring>{L"p002"});
        }

        // The extras' cut-scene page replays the intro, skipped, and the extras come back.
        ASSERT_TRUE(play.ClickWidget(qorgame::CMainMenu::kWindowName, L"B_extras"));
        ASSERT_TRUE(play.RunUntil(60, [] { return CGame::IsWindowOpen(L"ExtrasExtWindow"); }));
        ASSERT_TRUE(play.Wait(20));
        // The achievements page: every entry has its title and its text beside its icon.
        ASSERT_TRUE(play.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtAchievements"));
        ASSERT_TRUE(play.Wait(10));
        {
            auto extras = CGame::GetWindow<qorgame::CExtrasMenuExt>(L"ExtrasExtWindow");
            ASSERT_NE(extras, nullptr);
            ASSERT_EQ(extras->GetAchievements().size(), 22u);
            for (const auto& entry : extras->GetAchievements())
            {
                ASSERT_NE(entry.title, nullptr);
                ASSERT_NE(entry.text, nullptr);
                EXPECT_FALSE(entry.title->GetText().empty()) << qorcore::WideToUtf8String(entry.titleKey);
                EXPECT_FALSE(entry.text->GetText().empty()) << qorcore::WideToUtf8String(entry.textKey);
            }
        }
        play.Screen("playthrough-first-extras-achievements.png");
        // The wallpapers page: the second of its ten wallpapers.
        ASSERT_TRUE(play.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtWallpapers"));
        ASSERT_TRUE(play.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtNextImg"));
        play.Screen("playthrough-first-extras-wallpaper-2.png");
        ASSERT_TRUE(play.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtVideo"));
        ASSERT_TRUE(play.Wait(10));
        play.Screen("playthrough-first-extras.png");
        // The page's action button plays the chosen cut-scene.
        ASSERT_TRUE(play.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtSetSaveEtc"));
        ASSERT_TRUE(play.RunUntil(200,
                                  [] {
                                      return g_pGame->GetState() == G_GAME_PROCESS &&
                                             g_pCurrentLogic->m_StepState == 1 && g_pCurrentLogic->m_pRolik;
                                  }))
            << "the replay";
        ASSERT_TRUE(play.Wait(30));
        {
            auto* captions = dynamic_cast<CRolikInterfaceMenu*>(g_pGame->GetWindow(L"RolikInterface").get());
            ASSERT_NE(captions, nullptr);
            ASSERT_NE(captions->GetBalloon(), nullptr);
            // The subtitles follow the picture shown, which the clip's worker decodes on its own clock: on a busy
            // machine the first line comes later in passes. Past the window's fade in, wait for its balloon to stand
            // open.
            ASSERT_TRUE(play.RunUntilClipDone([&] { return captions->GetBalloon()->IsOpenMislya(); },
                                              "the replay's first subtitle standing open"));
            ExpectBalloonGround(play.Screen("playthrough-first-replay.png"), captions->GetBalloon(), "the subtitle");
        }
        ASSERT_TRUE(play.ClickWidget(L"RolikInterface", L"BSkip"));
        ASSERT_TRUE(play.RunUntil(300, [] { return CGame::IsWindowOpen(L"ExtrasExtWindow"); })) << "back in the extras";
        ASSERT_TRUE(play.Wait(20));
        play.Screen("playthrough-first-extras-again.png");
        // The bonus chapter's page: its play button offers the collection runs in the play menu.
        ASSERT_TRUE(play.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtBonusPart"));
        ASSERT_TRUE(play.Wait(10));
        ASSERT_TRUE(play.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtSetSaveEtc"));
        ASSERT_TRUE(play.RunUntil(60, [] { return CGame::IsWindowOpen(L"PlayWindow"); }));
        ASSERT_TRUE(play.Wait(20));
        for (const wchar_t* button : {L"BGameCollection", L"BBonusCollection"})
        {
            qorgame::CGUIBaseObject* widget = CPlayThrough::Widget(L"PlayWindow", button);
            ASSERT_NE(widget, nullptr) << qorcore::WideToUtf8String(button);
            EXPECT_TRUE(widget->GetVisible()) << qorcore::WideToUtf8String(button);
        }
        play.Screen("playthrough-first-extras-bonus.png");
        ASSERT_TRUE(play.ClickWidget(L"PlayWindow", L"BClose"));
        ASSERT_TRUE(play.RunUntil(60, [] { return CGame::IsWindowOpen(L"ExtrasExtWindow"); }));
        ASSERT_TRUE(play.Wait(20));
        ASSERT_TRUE(play.ClickWidget(L"ExtrasExtWindow", L"ExtrMExt_BtMenu"));
        ASSERT_TRUE(play.RunUntil(100, [] { return !g_pGame->IsModalWindowOpen(); }));
        ASSERT_TRUE(play.Wait(20));

        // The exit through the question.
        ASSERT_TRUE(play.ClickWidget(qorgame::CMainMenu::kWindowName, L"B_quit"));
        ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"ExitWindow"); }));
        ASSERT_TRUE(play.Wait(20));
        play.Screen("playthrough-first-exit.png");
        ASSERT_TRUE(play.ClickWidget(L"ExitWindow", L"BYes") || g_pGame == nullptr);
        EXPECT_TRUE(play.RunUntilLoopEnds(200)) << "the program ends";
        play.harness.Stop();

        // The settings as the release wrote them.
        const std::string settings = qortest::ReadWholeFile(user / "gameini.xml");
        EXPECT_NE(settings.find("<PlayerName Value=\"player\""), std::string::npos) << settings;
        EXPECT_NE(settings.find("<MusikVolume Value=\"0.800000\""), std::string::npos) << settings;
        EXPECT_TRUE(std::filesystem::exists(user / "save/player.dat"));
        // The loop ends as the game's update answers false on the exit state: the player's quit, which is no
        // fault (the check finds no error line).
        const std::string text = log.Check();
        EXPECT_NE(text.find("G_EXIT_GAME"), std::string::npos);
    }
    RemoveGameWiring();
}
