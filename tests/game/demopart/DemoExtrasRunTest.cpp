// The extras' and the bonus chapter's demo content read and played by the real window, logic, scenes and episode
// over the data root the build assembles, headless (the recording GPU layer), with the recording panel, map, diary,
// hint menu and help window the logic creates and a temporary save folder: the extras window's lists and the files
// its pages take home; a replay of the intro from the extras, whose description the extras part names, ending in
// the return to the extras; the bonus chapter started as the play menu starts it, from the main menu and as the
// extras' collection run, played to its end; and the map and diary of the main game and of the bonus chapter loading
// their own model files. Nothing may log an error or a missing sound, model or picture, except the missing music
// file that the music page's export reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/DemoPartFixture.h"
#include "interface/BookKS.h"
#include "menus/ExtrasMenuExt.h"
#include "mesh/BaseMeshManager.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/BookWindowLink.h"
#include "shell/Dnevnik.h"
#include "shell/Map.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GameSoundSystem.h"
#include "support/LogCapture.h"
#include "xml/TiXmlDocumentW.h"

namespace
{

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class DemoExtrasRunTest : public qortest::DemoPartFixture
{
protected:
    void SetUp() override
    {
        DemoPartFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        LinkBonusAndExtrasParts();
        PrepareGame();
    }
    // The game's sound lists know `name`.
    bool Listed(const std::wstring& name) const
    {
        const auto* records = sounds->GetRecords(name);
        return records != nullptr && !records->empty();
    }
};

using qortest::demoscene::kTower;
using qortest::demoscene::kTowerObjects;
const auto& kHidden = qortest::demoscene::kTowerHidden;

} // namespace

TEST_F(DemoExtrasRunTest, TheExtrasWindowListsItsContentAndFindsTheFilesItsPagesTakeHome)
{
    qortest::LogCapture log;
    qorgame::CExtrasMenuExt extras;
    ASSERT_TRUE(extras.Load(L"data\\interface\\windows\\extrasmenuext.xml", 0x10001));

    // The intro to replay, every mini-game of the wing with an extras row (by its replay identifier) and the six
    // region puzzles of the puzzle page (their rows are the puzzle page's test's); the two tracks, each a sound of
    // the shared list.
    EXPECT_EQ(extras.GetCutscenes(), (std::map<int32_t, std::wstring>{{1, L"demo_intro"}}));
    EXPECT_EQ(extras.GetMinigames(),
              (std::map<int32_t, std::wstring>{{1, L"b1_mg"}, {2, L"b1_mg2"}, {3, L"b5_mg"}, {4, L"b4_mg"},
                                               {5, L"b6_mg"}, {6, L"b6_mg2"}, {7, L"b7_mg"}, {8, L"b9_mg"},
                                               {9, L"b10_mg2"}, {10, L"b20_mg"}, {11, L"b23_mg"}, {12, L"b24_mg"},
                                               {13, L"b24_mg3"}, {14, L"b25_mg"}, {15, L"b27_mg"}, {16, L"b32_mg"},
                                               {17, L"b35_mg"}, {18, L"b35_mg2"}, {19, L"b36_mg"}, {20, L"b37_mg"},
                                               {21, L"b38_mg"}, {22, L"b40_mg"}}));
    EXPECT_EQ(extras.GetPuzzles().size(), 6u);
    const std::vector<std::pair<std::wstring, float>> tracks = {{L"MainMenu", 6.0f}, {L"ExtrasEpisodeMusic", 8.0f}};
    ASSERT_EQ(extras.GetMusicTracks().size(), tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        const auto& track = extras.GetMusicTracks().at(static_cast<int32_t>(i + 1));
        EXPECT_EQ(track.loadName, tracks[i].first) << i;
        EXPECT_EQ(track.duration, tracks[i].second) << i;
        EXPECT_TRUE(Listed(track.loadName)) << Narrow(track.loadName);
    }
    EXPECT_NE(extras.GetProgressBar(), nullptr);
    EXPECT_EQ(extras.GetFilePrefixes(),
              (std::map<int32_t, std::wstring>{{2, L"Demo_wallpaper_"}, {3, L"Demo_concept_"}, {5, L"Demo_music_"}}));
    // Seven counter rows, each with its label; the last one's two captions take turns.
    ASSERT_EQ(extras.GetBonusParts().size(), 7u);
    for (const auto& row : extras.GetBonusParts())
    {
        EXPECT_NE(row.label, nullptr);
    }
    EXPECT_EQ(extras.GetBonusParts().back().iconCount, 2);
    EXPECT_EQ(extras.GetCrossFadePart(), 6);

    // The wallpaper in every size the desktop may pick, and the concept picture, are in the extras part's folders;
    // the music page lists its tracks, but no music file is shipped, which its export reports.
    extras.Show(0);
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    for (const char* size : {"1280x800", "1280x960", "1366x768"})
    {
        const std::wstring file = extras.GetFolders().at(2) + L"Demo_wallpaper_01_" +
                                  std::wstring(size, size + std::char_traits<char>::length(size)) + L".jpg";
        auto handle = resources->GetResource(file.c_str(), 1, true);
        EXPECT_TRUE(handle) << Narrow(file);
        resources->CloseResource(handle);
    }
    extras.SetPage(3);
    std::wstring picture;
    extras.GetItemFilePath(picture);
    auto handle = resources->GetResource(picture.c_str(), 1, true);
    EXPECT_TRUE(handle) << Narrow(picture);
    resources->CloseResource(handle);

    extras.OpenPage(5);
    extras.SaveAudioFile();
    const std::string text = log.Text();
    const std::string errors = qortest::ErrorLines(text);
    EXPECT_NE(errors.find("CExtrasMenuExt::SaveAudioFile. Not find file in resource "
                          "dataepisode_08_03\\dataunpack\\music\\Demo_music_01.mp3"),
              std::string::npos);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "the export's report is the only one";
    if (HasFailure())
    {
        std::cout << text;
    }
}

TEST_F(DemoExtrasRunTest, TheIntroReplayedFromTheExtrasFindsItsDescriptionInTheExtrasPartAndReturnsThere)
{
    qortest::LogCapture log;
    // What the extras' cut-scene page writes for a watched intro.
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.CurrentEpisode = 2;
    player.Episodes[2].StepName = L"Step_001";
    player.TempEpisodeName = L"rolik_demo_intro";
    ASSERT_TRUE(logic.LoadGlobalInterface());
    ASSERT_TRUE(logic.Play());

    EXPECT_EQ(logic.m_GamePart, 3);
    EXPECT_EQ(logic.m_LoadedParts, std::list<int32_t>{3});
    EXPECT_EQ(logic.m_StepState, 1);
    ASSERT_TRUE(logic.m_pRolik);
    EXPECT_NE(logic.m_pRolik->Video, nullptr);
    EXPECT_EQ(logic.m_pRolik->m_vTexts.size(), 2u);
    EXPECT_TRUE(Listed(L"demo_intro_track"));

    // The clip plays out and the game fades back to the menus, which open the extras again.
    RunUntil(200, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_FALSE(player.PartFinished);
    ExpectNoErrors(log);
}

TEST_F(DemoExtrasRunTest, TheBonusChapterPlaysToItsEndFromTheMenuAndAsTheExtrasCollectionRun)
{
    struct Case
    {
        const char* name;
        int32_t slot;
        const wchar_t* step;   // the step the play menu writes into the slot
        const wchar_t* target; // the play menu's target
        bool clip;             // the chapter's intro clip plays first
        int32_t menuState;     // the state the end of the fade asks for
        int32_t finished;      // the chapter counted as finished (a run is a replay)
    };
    const Case cases[] = {
        // the bonus button of the play menu, once the main game is finished
        {"bonus chapter", 1, L"", L"", true, 4, 1},
        // the extras' bonus part opens the play menu's collection run of the bonus chapter
        // (which never ends for lack of work: the room's last object sends it back to the menus)
        {"collection run", 4, L"Step_002", L"BonusPart", false, 9, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qortest::LogCapture log;
        game.states.clear();
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.Name = L"player";
        player.PartFinished = 1;
        player.FinishState1 = 1;
        player.CurrentEpisode = c.slot;
        player.Episodes[static_cast<size_t>(c.slot)].StepName = c.step;
        player.TempEpisodeName = c.target;
        CLogic run;
        g_pCurrentLogic = &run;
        // One case played; a failed assertion ends the case, and the log is shown below.
        [&]
        {
            ASSERT_TRUE(run.LoadGlobalInterface());
            ASSERT_TRUE(run.Play());
            EXPECT_EQ(run.m_GamePart, 2);
            EXPECT_EQ(run.m_StepState, c.clip ? 1 : 3);
            RunUntil(run, 100, [&] { return run.m_StepState == 3; });
            ASSERT_TRUE(run.m_pEpisod);
            RunUntil(run, 40, [&] { return Shown(run) == kTower; });
            ASSERT_EQ(Shown(run), kTower);

            // Each hidden object is taken when clicked; the third ends the episode and the chapter.
            CBaseLevel* tower = Scene(kTower);
            ASSERT_NE(tower, nullptr);
            for (int i = 0; i < 3; ++i)
            {
                SCOPED_TRACE(i);
                EXPECT_EQ(Value(L"find", kHidden[i]), 1);
                tower->ClickObject(kTowerObjects[i], L"simple", L"find", kHidden[i]);
                RunUntil(run, 20, [] { return false; });
                EXPECT_FALSE(tower->m_arObjects[static_cast<size_t>(kTowerObjects[i])].m_bVisible);
                if (i == 0)
                {
                    // The room gave the diary the chapter's page.
                    EXPECT_EQ(player.GetCurrentEpisode().DnevnikPages, std::vector<std::wstring>{L"p021"});
                }
            }
            RunUntil(run, 100, [&] { return !game.states.empty(); });
            EXPECT_EQ(game.states, std::vector<int32_t>{c.menuState});
            EXPECT_EQ(player.FinishState2, c.finished);
            EXPECT_EQ(player.Episodes[static_cast<size_t>(c.slot)].CompletionCount, c.finished);
        }();
        run.Clear();
        g_pCurrentLogic = &logic;
        ExpectNoErrors(log);
    }
}

TEST_F(DemoExtrasRunTest, TheMainGameAndTheBonusChapterLoadTheirOwnMapAndDiaryModels)
{
    struct Case
    {
        int32_t slot;
        int32_t folder;
        const wchar_t* mapModels;
    };
    // The main game and its run load the plain names, the bonus chapter and its run the "_ce" ones.
    const Case cases[] = {{0, 1, L"projectmap.qorm"},
                          {3, 1, L"projectmap.qorm"},
                          {1, 2, L"projectmap_ce.qorm"},
                          {4, 2, L"projectmap_ce.qorm"}};
    SetBookWindowMaker(&MakeBookKS);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        qortest::LogCapture log;
        qorgame::GetCurrentPlayer().CurrentEpisode = c.slot;
        CLogic part;
        g_pCurrentLogic = &part;
        part.m_GamePart = c.folder;
        part.RequestPart(c.folder);
        part.LoadReourcesPathActiveEpisodes();
        {
            CMap map;
            std::wstring path;
            part.GetResourcePath(path, 0, L"interface\\map\\map.xml", 2, false);
            ASSERT_TRUE(map.Load(path.c_str(), 0x10001));
            ASSERT_NE(map.m_pBackModel, nullptr);
            ASSERT_FALSE(map.m_vecLocations.empty());
            // Every place on the map has its look and pick triangle; every other scene is shown through a place on
            // the map.
            for (const auto& location : map.m_vecLocations)
            {
                if (location->m_bInMap == 0)
                {
                    EXPECT_TRUE(location->m_pAnchor != nullptr && location->m_pAnchor->m_bInMap != 0)
                        << Narrow(location->m_sName) << " belongs to no place on the map";
                    continue;
                }
                EXPECT_NE(location->m_pOpenModel, nullptr) << Narrow(location->m_sName);
                EXPECT_NE(location->m_pDefaultTri, nullptr) << Narrow(location->m_sName);
            }
            // Every scene of the part's level list is a location, so the map opened there shows a page.
            const std::filesystem::path levels = std::filesystem::path(qortest::DataRootDir()) /
                                                 ("dataepisode_08_0" + std::to_string(c.folder)) / "data" / "level" /
                                                 "Levels.xml";
            TiXmlDocumentW list(qorcore::Utf8ToWideString(levels.string()));
            ASSERT_TRUE(list.LoadFile()) << levels;
            size_t scenes = 0;
            for (const TiXmlElement* e = list.RootElement()->FirstChildElement("Level"); e != nullptr;
                 e = e->NextSiblingElement("Level"))
            {
                const std::string file = e->Attribute("Xml") != nullptr ? e->Attribute("Xml") : "";
                const std::wstring name = qorcore::Utf8ToWideString(file.substr(0, file.rfind(".xml")));
                EXPECT_NE(map.GetLocation(name), nullptr) << file << " is no location of the map";
                ++scenes;
            }
            EXPECT_GT(scenes, 1u);
            // The map's own ground comes from the part's model file of the game part's name.
            bool found = false;
            for (const auto& info : qorcore::CGlobalRenderSystemGetInstance2()->GetMeshManager()->GetListManagedInfo())
            {
                if (info->m_sNameModel == L"po_mapback")
                {
                    found = true;
                    EXPECT_EQ(info->m_sFileName, c.mapModels);
                }
            }
            EXPECT_TRUE(found);

            CDnevnik diary;
            part.GetResourcePath(path, 0, L"interface\\dnevnik\\dnevnik.xml", 2, false);
            ASSERT_TRUE(diary.Load(path.c_str(), 0x10001));
            EXPECT_NE(diary.m_pBackModel, nullptr);
        }
        // The program mounts one of the two parts at a time.
        part.DelResourcesPathEpisodeNumber(c.folder);
        part.Clear();
        g_pCurrentLogic = &logic;
        ExpectNoErrors(log);
    }
    SetBookWindowMaker(nullptr);
}

// The ambience a scene's group holds, by name.
static bool HoldsAmbience(CBaseLevel* scene, const wchar_t* name)
{
    if (scene == nullptr || scene->m_pFirstAmbient == nullptr)
    {
        return false;
    }
    const auto& held = scene->m_pFirstAmbient->GetSounds();
    return std::any_of(held.begin(), held.end(), [&](const auto& entry) { return entry.sName == name; });
}

TEST_F(DemoExtrasRunTest, APartChangeLeavesNoSoundOfTheOldPartsScenesBehind)
{
    qortest::LogCapture log;
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    // The main game's shelf region loads its frame window with the level list (the fixture's makers give it).
    // The parts played in turn; a failed assertion ends the run, and the log is shown below.
    [&]
    {
        ASSERT_TRUE(logic.LoadGlobalInterface());

        // The main game to its hall, whose ambience plays as it shows.
        ASSERT_TRUE(logic.Play());
        RunUntil(300, [&] { return Shown() == L"demo_hall.xml"; });
        ASSERT_EQ(Shown(), L"demo_hall.xml");
        EXPECT_TRUE(HoldsAmbience(Scene(L"demo_hall.xml"), L"demo_hall_ambience"));
        // The fresh game's mark was taken by the start that opened the hall.
        EXPECT_EQ(Value(L"find", L"demo_fresh"), 3);

        // Back to the menus and into the bonus chapter: the main game's part goes with its sounds list, its scenes
        // before it; the tower room's ambience plays.
        ASSERT_TRUE(logic.RequestBackToMainMenu());
        RunUntil(100, [&] { return !game.states.empty(); });
        player.PartFinished = 1;
        player.FinishState1 = 1;
        player.CurrentEpisode = 1;
        ASSERT_TRUE(logic.Play());
        EXPECT_EQ(logic.m_LoadedParts, std::list<int32_t>{2});
        EXPECT_EQ(Scene(L"demo_hall.xml"), nullptr);
        RunUntil(300, [&] { return Shown() == kTower; });
        ASSERT_EQ(Shown(), kTower);
        EXPECT_TRUE(HoldsAmbience(Scene(kTower), L"demo_tower_ambience"));

        // From there to the extras' replay of the intro: only the extras part's own level list (the mini-games and
        // the region puzzles with their locations it replays) is loaded, no scene of the earlier parts.
        ASSERT_TRUE(logic.RequestBackToMainMenu());
        game.states.clear();
        RunUntil(100, [&] { return !game.states.empty(); });
        player.CurrentEpisode = 2;
        player.Episodes[2].StepName = L"Step_001";
        player.TempEpisodeName = L"rolik_demo_intro";
        ASSERT_TRUE(logic.Play());
        EXPECT_EQ(logic.m_GamePart, 3);
        std::vector<std::wstring> names;
        for (CBaseLevel* level : g_arLevels)
        {
            names.push_back(level->GetName());
        }
        EXPECT_EQ(names, (std::vector<std::wstring>{L"e8back_1_mg.xml", L"e8back_1_mg2.xml", L"e8back_10_mg2.xml",
                                                     L"e8back_23_mg.xml", L"e8back_27_mg.xml", L"e8back_5_mg.xml",
                                                     L"e8back_7_mg.xml", L"e8back_24_mg.xml", L"e8back_25_mg.xml",
                                                     L"e8back_4_mg.xml", L"e8back_6_mg2.xml", L"e8back_6_mg.xml",
                                                     L"e8back_24_mg3.xml", L"e8back_9_mg.xml", L"e8back_32_mg.xml",
                                                     L"e8back_36_mg.xml", L"e8back_37_mg.xml", L"e8back_35_mg.xml",
                                                     L"e8back_35_mg2.xml", L"e8back_38_mg.xml", L"e8back_40_mg.xml",
                                                     L"e8back_20_mg.xml", L"e8back_24.xml", L"e8back_24_reg_8.xml",
                                                     L"e8back_11.xml", L"e8back_11_reg_2.xml", L"e8back_20.xml",
                                                     L"e8back_20_reg_9.xml", L"e8back_15_hog.xml",
                                                     L"e8back_15_hog_reg_6.xml", L"e8back_15_hog_reg_9.xml",
                                                     L"e8back_13_hog.xml", L"e8back_13_hog_reg_1.xml"}));
    }();

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    EXPECT_EQ(text.find("No find sound"), std::string::npos);
    if (HasFailure())
    {
        std::cout << text;
    }
}
