#pragma once
// What the tests of the logic's game flow share: a scratch data root with the part's list files, the logic published
// as the current one, a cleared current profile, the recording windows and game object, a plain game sound system,
// and recording episodes made by the logic (the last one made is `episode`). Everything the windows and the episodes
// do goes into one journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogicFilesFixture.h"
#include "logic/LogicGlobals.h"
#include "saves/InfoPlayer.h"
#include "sound/GameSoundSystem.h"
#include "support/LogicFlowFakes.h"
#include "support/PlayLinkFakes.h"

namespace playtest
{

inline SLogicStep FlowStep(int32_t kind, int32_t part, const wchar_t* name, const wchar_t* command = L"",
                           const wchar_t* value = L"")
{
    SLogicStep step;
    step.Kind = kind;
    step.GamePart = part;
    step.NameStep = name;
    step.NameState = command;
    step.Value = value;
    return step;
}

class LogicFlowTest : public LogicFilesTest
{
protected:
    void SetUp() override
    {
        LogicFilesTest::SetUp();
        logic.m_GamePart = 0;
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        qorgame::GameSpeed = 1.0f;
        SetLogicGameSoundSystem(&sounds);
        g_pCurrentLogic = &logic;
        SetLogicEpisodMaker(
            [this]() -> std::unique_ptr<CBaseEpisod>
            {
                if (!makesEpisodes)
                {
                    return nullptr;
                }
                auto made = std::make_unique<qortest::CRecordingFlowEpisod>(&journal);
                made->real = realEpisodes;
                made->initAnswer = initAnswer;
                made->restoreAnswer = restoreAnswer;
                made->startAnswer = startAnswer;
                episode = made.get();
                return made;
            });
    }
    void TearDown() override
    {
        SetLogicEpisodMaker(nullptr);
        logic.Clear();
        g_pCurrentLogic = nullptr;
        SetLogicGameSoundSystem(nullptr);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        qorgame::GameSpeed = 1.0f;
        LogicFilesTest::TearDown();
    }

    // A file of a part's data folder by its name there.
    void WritePart(int32_t part, const std::string& name, const std::string& text)
    {
        Write("dataepisode_08_0" + std::to_string(part) + "\\data\\" + name, text);
    }
    // Every list a part needs, each as small as it may be, with these steps and one episode "ep1" whose one scene
    // is "a.xml" (not in the level list).
    void WriteLists(int32_t part, const std::string& steps)
    {
        WritePart(part, "logic\\steps.xml", "<Steps>" + steps + "</Steps>");
        WritePart(part, "text\\roliki\\roliki.xml", "<Roliki><Rolik Name=\"intro\" File=\"intro.xml\"/></Roliki>");
        WritePart(part, "logic\\predmets.xml", "<Panel/>");
        WritePart(part, "logic\\hog_predmets.xml", "<Predmets/>");
        WritePart(part, "text\\help_message\\help_message_chain.xml", "<HelpMessages/>");
        WritePart(part, "level\\Levels.xml", "<Levels/>");
        const std::string folder = "dataepisode_08_0" + std::to_string(part) + "\\data\\ep\\";
        WritePart(part, "logic\\logic.xml",
                  "<Logic><Episodes><Episode Path=\"" + folder + "\" XML=\"ep1.xml\"/></Episodes></Logic>");
        WritePart(part, "ep\\ep1.xml", "<Episode Name=\"ep1\"><Back Name=\"a.xml\"/></Episode>");
    }
    // An episode record filed directly, counting these scenes.
    SEpisodInfo& AddEpisode(const std::wstring& name, const std::vector<std::wstring>& scenes = {})
    {
        auto record = std::make_unique<SEpisodInfo>();
        record->Name = name;
        record->Logic.episode = name;
        for (const std::wstring& scene : scenes)
        {
            record->Logic.backCounters[scene] = qorgame::SLogicBackCounter();
        }
        SEpisodInfo& filed = *record;
        logic.m_Episodes[name] = std::move(record);
        return filed;
    }
    qorgame::SInfoPlayer& Player() { return qorgame::GetCurrentPlayer(); }
    qorgame::SEpisodeSaveInfo& Slot() { return Player().GetCurrentEpisode(); }
    // How often the journal holds that line.
    size_t Count(const std::wstring& line) const
    {
        size_t count = 0;
        for (const std::wstring& entry : journal)
        {
            count += entry == line ? 1 : 0;
        }
        return count;
    }

    std::vector<std::wstring> journal;
    CRecordingLogicCreators creators{&journal};
    qortest::CRecordingLogicGame game;
    qorgame::CGameSoundSystem sounds;
    // How the logic's episodes answer; the last one made.
    bool makesEpisodes = true;
    bool realEpisodes = false;
    bool initAnswer = true;
    bool restoreAnswer = true;
    bool startAnswer = true;
    qortest::CRecordingFlowEpisod* episode = nullptr;
};

} // namespace playtest
