#pragma once
// What the tests of the episode's frame update, drawing and hint search share: the episode fixture with a panel and a
// map that are also the scenes' windows, a diary, a recording game object, and an episode whose operations of the
// neighbouring parts (the state change, the black cover, the piece queue, the windows, the sounds) record their
// calls. The state change can be made to apply the requested state plainly, so a timeline runs over several frames.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "EpisodTestFixture.h"
#include "app/AppConfig.h"
#include "support/EpisodFrameFakes.h"

namespace playtest
{

class CFrameEpisod : public qortest::CRecordingEpisod
{
public:
    using CRecordingEpisod::CRecordingEpisod;

    // "NextState"; with `applyStates` the requested state becomes the state (entering a scene stacks pOpenLevel).
    bool NextState() override
    {
        journal->push_back(L"NextState");
        if (applyStates && iNextState != iState)
        {
            if (iNextState == 2 && pOpenLevel != nullptr)
            {
                vPtrActiveLevels = {pOpenLevel};
            }
            iState = iNextState;
        }
        return true;
    }
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                   qorgame::SLogicAction* out) override
    {
        journal->push_back(L"RunAction " + name + L" " + std::to_wstring(mode));
        if (onAction)
        {
            onAction(name);
        }
        return true;
    }
    bool RunActionEverywhere(const std::wstring& name) override
    {
        journal->push_back(L"RunActionEverywhere " + name);
        return true;
    }
    // The cover runs while `blackFrames` is above 0, one frame per call.
    bool UpdateBlack(float seconds) override { return blackFrames-- > 0; }
    void RenderBlack() override { journal->push_back(L"RenderBlack"); }
    void ProcessDelKusok(int32_t mode) override { journal->push_back(L"ProcessDelKusok " + std::to_wstring(mode)); }
    void FlushForSave() override { journal->push_back(L"FlushForSave"); }
    void OpenMap() override { journal->push_back(L"OpenMap"); }
    void OpenDiary() override { journal->push_back(L"OpenDiary"); }
    void UnPause() override { journal->push_back(L"UnPause"); }
    bool IsNoLevelPending() override { return realPending ? CBaseEpisod::IsNoLevelPending() : noLevelPending; }

    // The sounds write into their own journal.
    void UpdateDelayedActions(float seconds) override { sounds.push_back(L"UpdateDelayedActions"); }
    void UpdateLoopSounds(float seconds) override { sounds.push_back(L"UpdateLoopSounds"); }
    void UpdateMusic(float seconds) override { sounds.push_back(L"UpdateMusic"); }
    void UpdateAmbientSounds(float seconds) override { sounds.push_back(L"UpdateAmbientSounds"); }
    void UpdateGlobalAmbientSounds(float seconds) override { sounds.push_back(L"UpdateGlobalAmbientSounds"); }
    void UpdateSounds() override { sounds.push_back(L"UpdateSounds"); }
    void StopAmbientSounds() override { sounds.push_back(L"StopAmbientSounds"); }
    void StopGlobalAmbientSounds() override { sounds.push_back(L"StopGlobalAmbientSounds"); }
    void StopSounds(float fade) override { sounds.push_back(L"StopSounds " + std::to_wstring(fade).substr(0, 3)); }
    void StartAmbientSounds() override { sounds.push_back(L"StartAmbientSounds"); }
    void StartGlobalAmbientSounds() override { sounds.push_back(L"StartGlobalAmbientSounds"); }

    bool applyStates = false;
    bool realPending = false;
    int blackFrames = 0;
    std::function<void(const std::wstring&)> onAction;
    std::vector<std::wstring> sounds;
};

// A cut-scene that plays nothing: its update writes "Update rolik" and its end marks are the test's to set.
class CFrameRolik : public CBaseRolik
{
public:
    CFrameRolik(const wchar_t* name, std::vector<std::wstring>* journal) : journal(journal) { SetName(name); }
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        journal->push_back(L"Update rolik");
        return 0;
    }
    bool Render() override
    {
        journal->push_back(L"Render rolik");
        return true;
    }
    bool UnLoad(uint32_t flags) override
    {
        journal->push_back(L"UnLoad rolik " + std::to_wstring(flags));
        return true;
    }
    bool IsLastRolik() override { return last; }
    bool IsRateRolik() override { return rate; }
    bool last = false;
    bool rate = false;
    std::vector<std::wstring>* journal;
};

class EpisodFrameTest : public EpisodTest
{
protected:
    void SetUp() override
    {
        EpisodTest::SetUp();
        current.logic->m_pGamePanel = framePanel = std::make_shared<qortest::CRecordingFramePanel>(&journal);
        current.logic->m_pMap = frameMap = std::make_shared<qortest::CRecordingFrameMap>(&journal);
        current.logic->m_pDnevnik = diary = std::make_shared<CRecordingLogicDnevnik>(L"diary", &journal);
        auto made = std::make_unique<CFrameEpisod>(&journal);
        frame = made.get();
        episode = std::move(made);
        qorgame::SaveRequested = false;
        qorgame::UnsavedChanges = 0;
        g_fEpisodeBackLightTime = 0.0f;
    }
    void TearDown() override
    {
        SetLogicGameLink(nullptr);
        CAppConfig::ReleaseInstance();
        qorgame::SaveRequested = false;
        qorgame::UnsavedChanges = 0;
        EpisodTest::TearDown();
    }

    // A scene of the logic's list that records its frame calls.
    qortest::CRecordingFrameLevel* AddFrameLevel(const wchar_t* name, int32_t regionType = 0, int32_t regionState = 1)
    {
        auto* level = new qortest::CRecordingFrameLevel(name, &journal);
        level->SetRegionType(regionType);
        level->SetRegionState(regionState);
        g_arLevels.push_back(level);
        return level;
    }
    // The episode plays those scenes (base first) in that state.
    void Play(int32_t state, std::vector<CBaseLevel*> active)
    {
        frame->iState = state;
        frame->iNextState = state;
        frame->vPtrActiveLevels = std::move(active);
        frame->vPtrEpisodeLevels = frame->vPtrActiveLevels;
        frame->strEpisodName = L"ep";
    }
    // The journal from now on.
    std::vector<std::wstring> Take()
    {
        std::vector<std::wstring> taken;
        taken.swap(journal);
        return taken;
    }
    // The parts one after another, then the state's "NextState": the journal of one drawn frame.
    static std::vector<std::wstring> DrawnFrame(std::initializer_list<std::vector<std::wstring>> parts)
    {
        std::vector<std::wstring> joined;
        for (const std::vector<std::wstring>& part : parts)
        {
            joined.insert(joined.end(), part.begin(), part.end());
        }
        joined.push_back(L"NextState");
        return joined;
    }

    std::shared_ptr<qortest::CRecordingFramePanel> framePanel;
    std::shared_ptr<qortest::CRecordingFrameMap> frameMap;
    std::shared_ptr<CRecordingLogicDnevnik> diary;
    CFrameEpisod* frame = nullptr;
};

} // namespace playtest
