// The first part's episode with the interface the player uses, headless over the data root the build assembles:
// the real map, diary and help message window beside the demo stand-in panel, whose frame share (the help window's
// update) the test runs. At the start the keeper's message shows with its portrait and the map and the diary are on
// offer; the diary opens; the map opens and a click on a place travels there; the tips of the chest and the stars
// are texts of both languages; taking the key in the garden puts it on the strip and starts the two-line talk,
// played as the panel plays it, with its speakers and voices, after which the panel shows its inventory again; the
// key taken from the strip opens the chest and the episode ends. Nothing may log an error or a missing sound, model
// or picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "support/DemoPartFixture.h"
#include "app/EngineGlobals.h"
#include "input/BaseInputMouse.h"
#include "input/InputMouseWinClassic.h"
#include "interface/HelpMessageWindow.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/Dialog.h"
#include "shell/Dnevnik.h"
#include "shell/Map.h"
#include "text/TextManager.h"

namespace episoderun
{

using namespace qortest::demoscene;
using qortest::DemoPartFixture;

// A pointer resting where the test puts it.
class CPlacedCursor : public qorgame::CMouseCursor
{
public:
    qormath::Vec3<float> GetPosition3D(bool) override { return at; }
    qormath::Vec3<float> at;
};

// The sounds the talk asks for, by name.
class CVoiceRecorder : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        voices.push_back(name);
        return true;
    }
    std::vector<std::wstring> voices;
};

// Whether a language's text file holds a phrase `key` with a text in `group`.
bool HasPhrase(const char* language, const char* group, const std::string& key)
{
    TiXmlDocumentW texts;
    const std::filesystem::path file =
        std::filesystem::path(qortest::DataRootDir()) / "localization" / language / "text/text.xml";
    if (!texts.LoadFile(file.string()))
    {
        return false;
    }
    const TiXmlElement* container = texts.RootElement()->FirstChildElement("group");
    for (const TiXmlElement* g = container ? container->FirstChildElement("group") : nullptr; g != nullptr;
         g = g->NextSiblingElement("group"))
    {
        if (g->Attribute("Name") == nullptr || std::string(g->Attribute("Name")) != group)
        {
            continue;
        }
        for (const TiXmlElement* p = g->FirstChildElement("phrase"); p != nullptr; p = p->NextSiblingElement("phrase"))
        {
            if (p->Attribute("Name") != nullptr && p->Attribute("Name") == key && p->Attribute("text") != nullptr &&
                *p->Attribute("text") != '\0')
            {
                return true;
            }
        }
    }
    return false;
}

std::wstring Text(const wchar_t* group, const wchar_t* key)
{
    const wchar_t* text = qorgame::CGlobalTextManagerGetInstance()->GetText(group, key);
    return text != nullptr ? text : L"";
}

class DemoEpisodeRunTest : public DemoPartFixture
{
protected:
    void SetUp() override
    {
        DemoPartFixture::SetUp();
        creators.map = &MakeMap;
        creators.dnevnik = &MakeDnevnik;
        creators.helpMessageWindow = &MakeHelpMessageWindow;
        g_pCurrentCursor = &cursor;
    }
    void TearDown() override
    {
        g_pCurrentCursor = nullptr;
        DemoPartFixture::TearDown();
    }
    // The panel updates the help window every frame.
    void AfterLogicFrame(float seconds) override
    {
        if (CHelpMessageWindow* help = Help())
        {
            help->Update(seconds, nullptr);
        }
    }
    CHelpMessageWindow* Help() { return dynamic_cast<CHelpMessageWindow*>(logic.m_pHelpMessageWindow.get()); }
    CMap* Map() { return dynamic_cast<CMap*>(logic.m_pMap.get()); }
    CDnevnik* Diary() { return dynamic_cast<CDnevnik*>(logic.m_pDnevnik.get()); }
    int32_t EpisodeState() { return logic.m_pEpisod ? logic.m_pEpisod->iState : -1; }
    // The intro clip skipped by waiting, then the hall shown.
    void PlayToTheHall()
    {
        StartGame();
        RunUntil(200, [&] { return logic.m_StepState == 3; });
        ASSERT_TRUE(logic.m_pEpisod);
        RunUntil(40, [&] { return Shown() == L"demo_hall.xml"; });
        ASSERT_EQ(Shown(), L"demo_hall.xml");
    }
    // The map opened as the panel's map button opens it, a release over `place` on it, then until the episode
    // shows `scene` (at most 4 s).
    void TravelByMap(const wchar_t* place, const wchar_t* scene)
    {
        CMap* map = Map();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->m_mapLocations.count(place), 1u);
        SMapLocation* location = map->m_mapLocations[place];
        ASSERT_NE(location->m_pDefaultTri, nullptr);
        logic.m_pEpisod->OpenMap();
        RunUntil(40, [&] { return EpisodeState() == 13; });
        ASSERT_EQ(EpisodeState(), 13) << "the map is open";
        EXPECT_TRUE(location->m_bOpened);
        // The left button released over the place, as the device reports it (a release frame counts as held too).
        cursor.at = location->m_pDefaultTri->GetAABBoxPos3D();
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        mouse->ClearStateButtons(true);
        mouse->SetStateButton(0, 4, true);
        mouse->SetStateButton(0, 2, true);
        RunUntil(1, [] { return false; });
        mouse->ClearStateButtons(true);
        cursor.at = qormath::Vec3<float>(0.0f, 0.0f, 5000.0f);
        RunUntil(80, [&] { return Shown() == scene && EpisodeState() != 14; });
        EXPECT_EQ(Shown(), scene);
        EXPECT_EQ(map->GetChosenAction(), L"") << "the travel action ran";
    }

    CPlacedCursor cursor;
};

TEST_F(DemoEpisodeRunTest, TheInterfacePlaysTheEpisode)
{
    qortest::LogCapture log;
    cursor.at = qormath::Vec3<float>(0.0f, 0.0f, 5000.0f);
    PlayToTheHall();
    const qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();

    // The first entry to the hall: the keeper's message with the keeper's portrait; the map and the diary offered,
    // both places on the map.
    CHelpMessageWindow* help = Help();
    ASSERT_NE(help, nullptr);
    RunUntil(40, [&] { return help->IsChainActive(); });
    EXPECT_TRUE(help->IsChainActive());
    EXPECT_TRUE(help->GetVisible());
    EXPECT_EQ(help->GetChainName(), L"demo_start");
    EXPECT_EQ(help->GetMessage().NameCharacter, L"keeper");
    ASSERT_NE(help->GetLabel(), nullptr);
    EXPECT_EQ(help->GetLabel()->GetText(), Text(L"help_message", L"demo_start_1"));
    EXPECT_FALSE(help->GetLabel()->GetText().empty());
    ASSERT_NE(help->GetIcon(), nullptr);
    qorcore::CTexture portrait;
    ASSERT_TRUE(help->GetIcon()->GetMesh().GetTexture(0, 0, portrait));
    EXPECT_EQ(std::wstring(portrait.GetFileName()), L"help_text_02.tga");
    EXPECT_TRUE(slot.MapEnabled);
    EXPECT_TRUE(slot.DnevnikEnabled);
    for (const wchar_t* place : {L"demo_hall", L"demo_garden"})
    {
        const auto level = std::find_if(slot.MapLevels.begin(), slot.MapLevels.end(),
                                        [&](const qorgame::SMapLevel& l) { return l.Name == place; });
        ASSERT_NE(level, slot.MapLevels.end()) << "on the map";
        EXPECT_EQ(level->State, 2);
    }
    // The message's Close button ends the chain.
    help->CloseByButton();
    RunUntil(20, [] { return false; });
    EXPECT_FALSE(help->IsChainActive());
    EXPECT_FALSE(help->GetVisible());

    // The diary opens from the panel's button and closes again.
    logic.m_pEpisod->OpenDiary();
    RunUntil(40, [&] { return EpisodeState() == 8; });
    EXPECT_EQ(EpisodeState(), 8) << "the diary is open";
    ASSERT_NE(Diary(), nullptr);
    EXPECT_TRUE(Diary()->GetVisible());
    logic.m_pEpisod->CloseDiary();
    RunUntil(40, [&] { return EpisodeState() != 9; });
    EXPECT_EQ(Shown(), L"demo_hall.xml");

    // The map takes the player to the garden and back.
    TravelByMap(L"demo_garden", L"demo_garden.xml");
    TravelByMap(L"demo_hall", L"demo_hall.xml");

    // The tips of the chest and the stars: texts of the panel's tip group in both languages.
    const std::pair<const wchar_t*, const wchar_t*> tipped[] = {
        {L"push", L"chest"}, {L"find", L"star_1"}, {L"find", L"star_2"}, {L"find", L"star_3"}};
    for (const auto& [group, name] : tipped)
    {
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        qorgame::SLogicValue* value = nullptr;
        ASSERT_TRUE(qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.FindValue(group, name, value));
        ASSERT_FALSE(value->text.empty());
        EXPECT_FALSE(Text(L"k_game_text", value->text.c_str()).empty());
        const std::string key(value->text.begin(), value->text.end());
        for (const char* language : {"en", "de"})
        {
            EXPECT_TRUE(HasPhrase(language, "k_game_text", key)) << language;
        }
    }

    // The stars, then the key: onto the strip, and the panel starts the talk.
    Portal(L"demo_hall.xml", kHallDoor, L"demo_garden.xml");
    for (int i = 0; i < 3; ++i)
    {
        Click(L"demo_garden.xml", kGardenStars[i], L"find", kStars[i]);
    }
    ASSERT_TRUE(Visible(L"demo_garden.xml", kGardenKey));
    journal.clear();
    Click(L"demo_garden.xml", kGardenKey, L"mouse", L"key");
    EXPECT_EQ(DemoPanel()->strip, std::vector<std::wstring>{L"key"});
    const std::wstring talkFile = L"dataepisode_08_01\\data\\text\\help_message\\demo_key_talk.xml";
    const std::vector<std::wstring> expectedStart = {L"SetPanelMode dialog   ", L"StartDialog " + talkFile};
    std::vector<std::wstring> started;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(started), [](const std::wstring& line)
                 { return line.rfind(L"SetPanelMode", 0) == 0 || line.rfind(L"StartDialog", 0) == 0; });
    EXPECT_EQ(started, expectedStart);

    // The talk as the panel plays it: frames of 0.05 s with the episode, each line shown while its time runs.
    CDialog talk;
    ASSERT_TRUE(talk.LoadFromXml(talkFile));
    ASSERT_EQ(talk.m_vLines.size(), 2u);
    CVoiceRecorder voices;
    SetLogicGameSoundSystem(&voices);
    journal.clear();
    std::vector<std::wstring> shown;
    std::vector<int32_t> speakers;
    for (int frame = 0; frame < 120 && !talk.m_bFinished; ++frame)
    {
        talk.Update(0.05f, logic.m_pEpisod.get());
        for (const SDialogLine& line : talk.m_vLines)
        {
            if (line.Time1 <= talk.m_Time && talk.m_Time <= line.Time2 &&
                (shown.empty() || shown.back() != line.Text))
            {
                shown.push_back(line.Text);
                speakers.push_back(line.CharacterId);
                break;
            }
        }
    }
    SetLogicGameSoundSystem(sounds);
    EXPECT_TRUE(talk.m_bFinished);
    EXPECT_EQ(shown, (std::vector<std::wstring>{Text(L"k_dialog", L"demo_key_talk_1"),
                                                Text(L"k_dialog", L"demo_key_talk_2")}));
    EXPECT_FALSE(shown.empty() || shown.front().empty());
    // The speakers are the keeper and the gardener of the character list, whose portraits the part holds.
    EXPECT_EQ(speakers, (std::vector<int32_t>{2, 3}));
    for (const char* picture : {"help_text_02.tga", "help_text_03.tga"})
    {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(qortest::DataRootDir()) /
                                            "dataepisode_08_01/data/textures" / picture))
            << picture;
    }
    // Both voices are sounds of the lists the game loaded.
    EXPECT_EQ(voices.voices, (std::vector<std::wstring>{L"demo_voice_keeper", L"demo_voice_gardener"}));
    for (const std::wstring& voice : voices.voices)
    {
        EXPECT_NE(sounds->GetRecords(voice), nullptr) << std::string(voice.begin(), voice.end());
    }
    EXPECT_NE(std::find(journal.begin(), journal.end(), L"SetPanelMode push   "), journal.end())
        << "the talk's end gives the panel back its inventory";

    // Back in the hall the key, taken from the strip, opens the chest; the episode ends.
    Portal(L"demo_garden.xml", kGardenPath, L"demo_hall.xml");
    ASSERT_TRUE(DemoPanel()->TakeFromStrip(L"key"));
    EXPECT_EQ(Scene(L"demo_hall.xml")->ClickObject(kHallChest, L"simple", L"push", L"chest"), 0);
    EXPECT_TRUE(Visible(L"demo_hall.xml", kHallChestOpen));
    EXPECT_TRUE(DemoPanel()->strip.empty());
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{4});
    EXPECT_TRUE(Stored().PartFinished);

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    EXPECT_EQ(text.find("missing"), std::string::npos);
    if (HasFailure())
    {
        std::cout << text;
    }
}

} // namespace episoderun
