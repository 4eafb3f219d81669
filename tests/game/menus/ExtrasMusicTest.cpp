// The extras window's music page over the menus' fixture: a form with the music templates, its progress bar and four
// tracks, the track points written in the test, and the recording sound system whose source states the test
// scripts. The track commands are run with a row (or another object) as the viewer hands it to them.

#include <cmath>
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "gui/GUIPropertyViewer.h"
#include "menus/ExtrasMenuExt.h"
#include "mesh/BaseMeshManager.h"
#include "objects/ScriptFunctions.h"
#include "support/PointModel.h"
#include "support/RecordingSoundGroups.h"

namespace menutest
{
namespace
{

using qorgame::CExtrasMenuExt;

constexpr const wchar_t* kMusicWindow = L"ExtrasExtWindow";
constexpr int kSoundStopped = 2; // the source state of a sound that has ended

std::wstring MusicWide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Durations 2, 3 and 1 seconds, the last track none.
constexpr const char* kFourTracks =
    "<MusicTracks>"
    "<MusicTrack Number='1' MTrackLoadName='m1' MTrackTitleName='t1' MTrackDuration='2'/>"
    "<MusicTrack Number='2' MTrackLoadName='m2' MTrackTitleName='t2' MTrackDuration='3'/>"
    "<MusicTrack Number='3' MTrackLoadName='m3' MTrackTitleName='t3' MTrackDuration='1'/>"
    "<MusicTrack Number='4' MTrackLoadName='m4' MTrackTitleName='t4' MTrackDuration='0'/>"
    "</MusicTracks>";

constexpr const char* kMusicForm =
    "<Label Name='ExtrMExt_LPage'/><Button Name='ExtrMExt_BtMusic'/><Button Name='ExtrMExt_BtConcept'/>"
    "<Background Name='ExtrMExt_BkgSubstrateMusic1'/><Background Name='ExtrMExt_BkgSubstrateMusic2'/>"
    "<Background Name='ExtrMExt_BkgTopMusic1'/><Label Name='ExtrMExt_LMusicName'/>"
    "<Button Name='ExtrMExt_BtPlay'/><Button Name='ExtrMExt_BtStop'/>"
    "<ProgressBar Name='ExtrMExt_PrBMusic'><Property fScale='1'/></ProgressBar>";

class ExtrasMusic : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        SetLogicGameSoundSystem(&recording);
        TiXmlDocument document;
        document.Parse("<texts><group Name='k_extras'><phrase Name='t1' text='First'/><phrase Name='t2' text='Second'/>"
                       "<phrase Name='t3' text='Third'/><phrase Name='t4' text='Fourth'/></group></texts>");
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
        WriteMesh("extras_window.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("ico_achievements"), objtest::OneTriangleModel("s_line_achievements")});
        Points(3);
        WriteForm("extrasmenuext.xml", std::string(kMusicForm) + kFourTracks);
        SetShellWindowMaker<CExtrasMenuExt>(kMusicWindow);
        NewGame();
    }

    // The track points, one along x each, 10 up.
    void Points(int count)
    {
        std::vector<qormath::Vec3<float>> points;
        for (int i = 0; i < count; ++i)
        {
            points.emplace_back(100.0f * static_cast<float>(i + 1), 0.0f, 10.0f);
        }
        WriteMesh("extras_window.qorp", EMeshFormat::Points,
                  {qortest::PointModel("p_ico_achievements", points), qortest::PointModel("p_trackname", points)});
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    void NewGame()
    {
        game.reset();
        rs->GetMeshManager()->FreeNullMemory();
        rs->GetMeshManager()->ClearCache();
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        ASSERT_TRUE(game->RegisterWindows());
    }
    // Opened from the main menu, standing still, on the music page; the journal emptied.
    CExtrasMenuExt& OpenMusic()
    {
        if (!game->GetWindow(kMusicWindow))
        {
            EXPECT_TRUE(game->LoadWindowPr(game->GetWindowInfo(kMusicWindow)));
        }
        auto* window = dynamic_cast<CExtrasMenuExt*>(game->GetWindow(kMusicWindow).get());
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(game->OpenModalWindow(kMusicWindow, L"MainMenu"));
        Run(*window, kAppearFrames);
        Command("ExtrMExt_OpenMusic");
        journal.clear();
        return *window;
    }
    static void Command(const char* name, qorgame::CBaseObject* object = nullptr)
    {
        qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommand(MusicWide(name).c_str(), object);
    }
    static qorgame::CBaseObject* Row(CExtrasMenuExt& window, size_t index)
    {
        return window.GetTrackRows().at(index).get();
    }
    std::vector<std::wstring> Journal()
    {
        std::vector<std::wstring> lines;
        lines.swap(journal);
        return lines;
    }
    static const CExtrasMenuExt::SMusicTrack& Track(CExtrasMenuExt& window, int number)
    {
        return window.GetMusicTracks().at(number);
    }
    // A row's views, "type widget flags" each: d drawn, c on its own copy of the widget.
    static std::string Views(const qorgame::CGUIPropertyViewerVoid& row)
    {
        std::string text;
        for (size_t i = 0; i < row.GetCountViews(); ++i)
        {
            const qorgame::View* view = row.GetView(i);
            const std::string name = guitest::Narrow(view->GetWidget()->GetName());
            text += (i == 0 ? "" : " | ") + std::to_string(view->GetViewType()) + " " + name.substr(name.find('_') + 1) +
                    " " + (view->DoRender() ? "d" : "-") + (view->ObjectCloned() ? "c" : "-");
        }
        return text;
    }
    std::string PageLabel(CExtrasMenuExt& window)
    {
        auto* label = dynamic_cast<qorgame::CGUILabel*>(window.GetChild(L"ExtrMExt_LPage"));
        return label == nullptr ? "?" : guitest::Narrow(label->GetText());
    }

    std::vector<std::wstring> journal;
    qortest::CRecordingGameSounds recording{&journal};
};

using MusicLines = std::vector<std::wstring>;
const MusicLines kMenuSilenced = {L"Stop MainMenu 1", L"Stop IntroSound 1", L"Stop AS_MainMenu2 1"};
const MusicLines kMenuBack = {L"PlayLoop MainMenu 4.63 1", L"PlayLoop AS_MainMenu2 5 1"};

MusicLines JoinLines(std::initializer_list<MusicLines> parts)
{
    MusicLines all;
    for (const MusicLines& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST_F(ExtrasMusic, PlaysSelectsStepsAndEndsTracksWithTheMenuMusicSteppingAside)
{
    CExtrasMenuExt& window = OpenMusic();
    // After the reset track 1 is selected and nothing plays; the page shows it highlighted.
    EXPECT_EQ(window.GetSelectedTrack(), 1);
    EXPECT_EQ(window.GetPlayingTrack(), 0);
    EXPECT_EQ(window.GetCurrentTrack(), nullptr);
    EXPECT_EQ(PageLabel(window), "1/4");
    ASSERT_EQ(window.GetTrackRows().size(), 3u);
    EXPECT_TRUE(window.GetTrackRows()[0]->GetView(1)->DoRender());
    EXPECT_FALSE(window.GetTrackRows()[1]->GetView(1)->DoRender());
    Run(window, 10);
    EXPECT_TRUE(Journal().empty());

    // Next with nothing played plays track 1; after a reset, previous plays the last.
    Command("ExtrMExt_NextImg");
    EXPECT_EQ(Journal(), JoinLines({kMenuSilenced, {L"Play m1 0 1"}}));
    EXPECT_TRUE(Track(window, 1).playing);
    EXPECT_EQ(PageLabel(window), "1/4");
    window.ResetMusic();
    Command("ExtrMExt_PrevImg");
    EXPECT_EQ(Journal(), JoinLines({kMenuSilenced, {L"Play m4 0 1"}}));
    EXPECT_EQ(window.GetSelectedTrack(), 4);
    EXPECT_EQ(PageLabel(window), "4/4");

    // Playing 3 from its row while 2 plays stops 2 first, then the menu music, then plays 3.
    window.PlayTrackNumber(2);
    Run(window, 1);
    Journal();
    Command("ExtrMExt_PlayTrack", Row(window, 2));
    EXPECT_EQ(Journal(), JoinLines({{L"Stop m2 0"}, kMenuSilenced, {L"Play m3 0 1"}}));
    EXPECT_FALSE(Track(window, 2).playing);
    EXPECT_TRUE(Track(window, 3).playing);
    EXPECT_TRUE(Track(window, 3).selected);
    EXPECT_FALSE(Track(window, 2).selected);

    // The sound of 3 ends early: its row keeps the stop button until its second has passed.
    recording.states[L"m3"] = kSoundStopped;
    Run(window, 50);
    EXPECT_TRUE(Track(window, 3).playing);
    EXPECT_NEAR(Track(window, 3).progress, 0.5f, 0.01f);
    EXPECT_NE(Views(*window.GetTrackRows()[2]).find("11 BtStop dc"), std::string::npos);
    EXPECT_TRUE(Journal().empty());
    Run(window, 55);
    EXPECT_FALSE(Track(window, 3).playing);
    EXPECT_EQ(Track(window, 3).progress, 0.0f);
    EXPECT_EQ(Journal(), JoinLines({kMenuBack, {L"Stop m3 0"}}));
    Run(window, 1);
    EXPECT_NE(Views(*window.GetTrackRows()[2]).find("11 BtPlay dc"), std::string::npos);

    // Stopped from its row: the menu music comes back at once.
    window.PlayTrackNumber(1);
    Journal();
    Command("ExtrMExt_StopTrack", Row(window, 0));
    EXPECT_EQ(Journal(), JoinLines({kMenuBack, {L"Stop m1 0"}}));
    EXPECT_FALSE(Track(window, 1).playing);
    Run(window, 300);
    EXPECT_TRUE(Journal().empty());

    // A page switch or the close command stops the track and leaves the menu music silent.
    for (const char* command : {"ExtrMExt_OpenConcept", "ExtrMExt_CloseWindow"})
    {
        Command("ExtrMExt_OpenMusic");
        window.PlayTrackNumber(2);
        Journal();
        Command(command);
        EXPECT_EQ(Journal(), MusicLines{L"Stop m2 0"}) << command;
        EXPECT_FALSE(Track(window, 2).playing) << command;
    }
}

TEST_F(ExtrasMusic, RowsPairPointsWithTracksAndShowEachTrackState)
{
    // One row per point while tracks last.
    const std::pair<int, size_t> counts[] = {{2, 2u}, {4, 4u}, {6, 4u}};
    for (const auto& [points, rows] : counts)
    {
        Points(points);
        NewGame();
        CExtrasMenuExt& window = OpenMusic();
        ASSERT_EQ(window.GetTrackRows().size(), rows) << points;
        for (size_t i = 0; i < rows; ++i)
        {
            EXPECT_EQ(window.GetTrackRows()[i]->GetPosition3D().x, 100.0f * static_cast<float>(i + 1));
            EXPECT_EQ(window.GetTrackRows()[i]->GetOriginalData(), &Track(window, static_cast<int>(i) + 1));
        }
    }

    Points(3);
    NewGame();
    CExtrasMenuExt& window = OpenMusic();
    window.PlayTrackNumber(2);
    window.SelectTrackNumber(1);
    Run(window, 50);
    const auto& rows = window.GetTrackRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Views(*rows[0]),
              "11 BkgSubstrateMusic1 dc | 11 BkgTopMusic1 d- | 3 LMusicName d- | 11 BtStop -c | 11 BtPlay dc | "
              "11 BkgSubstrateMusic2 d-");
    EXPECT_EQ(Views(*rows[1]),
              "11 BkgSubstrateMusic1 dc | 11 BkgTopMusic1 -- | 3 LMusicName d- | 11 BtStop dc | 11 BtPlay -c | "
              "11 BkgSubstrateMusic2 d- | 8 PrBMusic d-");
    EXPECT_EQ(Views(*rows[2]),
              "11 BkgSubstrateMusic1 dc | 11 BkgTopMusic1 -- | 3 LMusicName d- | 11 BtStop -c | 11 BtPlay dc | "
              "11 BkgSubstrateMusic2 d-");
    // The title is the row's own text; the bar shows the playing track's progress (half a second of three).
    auto* title = dynamic_cast<qorgame::CGUILabel*>(window.GetChild(L"ExtrMExt_LMusicName"));
    ASSERT_NE(title, nullptr);
    rows[2]->GetView(2)->RefreshValue();
    EXPECT_EQ(guitest::Narrow(title->GetText()), "Third");
    rows[1]->GetView(6)->RefreshValue();
    EXPECT_NEAR(window.GetProgressBar()->GetProgress(), 0.5f / 3.0f, 0.01f);
}

TEST_F(ExtrasMusic, TrackCommandsActOnlyOnTheWindowsRows)
{
    CExtrasMenuExt& window = OpenMusic();
    qorgame::CBaseObject* notRows[] = {nullptr, window.GetChild(L"ExtrMExt_BtPlay"), &window};
    for (qorgame::CBaseObject* object : notRows)
    {
        for (const char* command : {"ExtrMExt_PlayTrack", "ExtrMExt_SelectTrack", "ExtrMExt_StopTrack"})
        {
            Command(command, object);
            EXPECT_TRUE(Journal().empty()) << command;
            EXPECT_EQ(window.GetSelectedTrack(), 1) << command;
            EXPECT_EQ(window.GetCurrentTrack(), nullptr) << command;
        }
    }
    // A row's select highlights its track without playing it.
    Command("ExtrMExt_SelectTrack", Row(window, 2));
    EXPECT_EQ(window.GetSelectedTrack(), 3);
    EXPECT_EQ(PageLabel(window), "3/4");
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ExtrasMusic, ATrackWithoutDurationShowsNoProgressAndEndsWithItsSound)
{
    CExtrasMenuExt& window = OpenMusic();
    window.PlayTrackNumber(4);
    Journal();
    Run(window, 20);
    EXPECT_TRUE(Track(window, 4).playing);
    EXPECT_EQ(Track(window, 4).progress, 0.0f);
    EXPECT_EQ(Track(window, 4).position, 0.0f);
    recording.states[L"m4"] = kSoundStopped;
    Run(window, 1);
    EXPECT_FALSE(Track(window, 4).playing);
    EXPECT_EQ(Journal(), JoinLines({kMenuBack, {L"Stop m4 0"}}));
}

TEST_F(ExtrasMusic, NumbersMissingFromTheFormGainEmptyRecords)
{
    WriteForm("extrasmenuext.xml",
              std::string(kMusicForm) +
                  "<MusicTracks><MusicTrack Number='1' MTrackLoadName='m1' MTrackTitleName='t1' MTrackDuration='2'/>"
                  "<MusicTrack Number='3' MTrackLoadName='m3' MTrackTitleName='t3' MTrackDuration='1'/></MusicTracks>");
    NewGame();
    CExtrasMenuExt& window = OpenMusic();
    ASSERT_EQ(window.GetMusicTracks().size(), 3u);
    EXPECT_TRUE(Track(window, 2).loadName.empty());
    EXPECT_EQ(Track(window, 3).loadName, L"m3");
    // Only the numbers up to the count are played: the arrows reach 2, not 3.
    window.PlayTrackNumber(2);
    EXPECT_EQ(Journal(), JoinLines({kMenuSilenced, {L"Play  0 1"}}));
}

TEST_F(ExtrasMusic, RowsFollowTheWindowAway)
{
    CExtrasMenuExt& window = OpenMusic();
    Command("ExtrMExt_CloseWindow");
    Run(window, kDisappearFrames / 2);
    // Midway each row lies between its point and the window's end: x = u * point - 600 * (1 - u), z = u * 10,
    // scaled from 1 towards 0.2 and fading with it (the title template is shared, so every row writes the same).
    qorgame::CGUIBaseObject* title = window.GetChild(L"ExtrMExt_LMusicName");
    ASSERT_NE(title, nullptr);
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& row = window.GetTrackRows()[i];
        const float u = row->GetPosition3D().z / 10.0f;
        EXPECT_GT(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        EXPECT_NEAR(row->GetPosition3D().x, u * 100.0f * static_cast<float>(i + 1) - 600.0f * (1.0f - u), 0.01f);
        EXPECT_NEAR(title->GetAlpha(), u, 0.01f);
        EXPECT_NEAR(row->GetView(0)->GetWidget()->GetScaleX(), 0.2f * (1.0f - u) + u, 0.01f);
    }
    Run(window, kDisappearFrames);
    EXPECT_FLOAT_EQ(title->GetAlpha(), 0.0f);
    for (const auto& row : window.GetTrackRows())
    {
        EXPECT_FLOAT_EQ(row->GetPosition3D().x, -600.0f);
        EXPECT_FLOAT_EQ(row->GetPosition3D().z, 0.0f);
        EXPECT_FLOAT_EQ(row->GetView(0)->GetWidget()->GetScaleX(), 0.2f);
    }
}

TEST_F(ExtrasMusic, AReleasedWindowDrawsAndUpdatesWithoutItsRowsOrTemplates)
{
    CExtrasMenuExt& window = OpenMusic();
    window.PlayTrackNumber(1);
    Run(window, 1);
    ASSERT_EQ(window.GetTrackRows().size(), 3u);
    window.Release(0);
    EXPECT_TRUE(window.GetTrackRows().empty());
    // The rows' views showed the form's templates, which are gone now (the address checker watches).
    window.SetVisible(true);
    window.Render();
    window.BuildTrackRows();
    window.Update(kFrame, &cursor);
    window.Render();
}

} // namespace
} // namespace menutest
