#pragma once
// Recording stand-ins for the logic's game flow (game/play/Logic.h): the game object as the logic sees it (its queued
// states, the dim overlay's opacities and visibility, the granted achievements, the modal indicator and the settings
// mark), an achievement window that reports its count, and an episode whose operations write one journal line each
// ("Init", "Start", "Update", "PauseForMenu", "RunAction a_open_E3_x") and answer as the test sets. The episode can
// also run the episode's own Init, Restore and Start ("real"), with the first state change answered true, for runs
// over real scenes. Install the game with its constructor; it removes itself when it goes.

#include <memory>
#include <string>
#include <vector>

#include "gui/GUIForm.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "play/PlayLinks.h"

namespace qortest
{

// The dim overlay: every opacity it is given, in order.
class CRecordingLogicDark : public qorgame::CStaticObject3D
{
public:
    void SetAlpha(float alpha) override { opacities.push_back(alpha); }
    std::vector<float> opacities;
};

// "AchievementWindow" with its count.
class CRecordingAchievementWindow : public qorgame::CGUIForm, public CLogicAchievementListLink
{
public:
    explicit CRecordingAchievementWindow(int32_t count) : count(count) {}
    int32_t GetAchievementCount() override { return count; }
    int32_t count;
};

class CRecordingLogicGame : public CLogicGameLink
{
public:
    CRecordingLogicGame() { SetLogicGameLink(this); }
    ~CRecordingLogicGame() override
    {
        if (GetLogicGameLink() == this)
        {
            SetLogicGameLink(nullptr);
        }
    }
    CRecordingLogicGame(const CRecordingLogicGame&) = delete;
    CRecordingLogicGame& operator=(const CRecordingLogicGame&) = delete;

    void AddAchievement(int32_t id) override { achievements.push_back(id); }
    bool IsModalWindowOpen() override { return modal; }
    qorgame::CStaticObject3D* GetGlobalDark() override { return hasDark ? &dark : nullptr; }
    float GetGlobalDarkVisible() override { return darkVisible; }
    void SetGlobalDarkVisible(float visible) override { darkVisible = visible; }
    bool IsSettingsChanged() override { return settingsChanged; }
    void SetSettingsChanged(bool changed) override { settingsChanged = changed; }
    void SaveConfig() override { ++configSaves; }
    void PushState(int32_t state) override { states.push_back(state); }
    std::shared_ptr<qorgame::CGUIForm> GetWindow(const std::wstring& name) override
    {
        return name == L"AchievementWindow" ? achievementWindow : nullptr;
    }
    bool IsInOrderList(const std::wstring& name) override { return false; }
    bool OpenModalWindow(const std::wstring& name, const std::wstring& parameter) override { return false; }

    // What the tests set.
    bool modal = false;
    bool hasDark = true;
    bool settingsChanged = false;
    std::shared_ptr<qorgame::CGUIForm> achievementWindow;
    // What the tests read.
    CRecordingLogicDark dark;
    float darkVisible = 0.0f;
    int configSaves = 0;
    std::vector<int32_t> states;
    std::vector<int32_t> achievements;
};

class CRecordingFlowEpisod : public CBaseEpisod
{
public:
    explicit CRecordingFlowEpisod(std::vector<std::wstring>* journal) : journal(journal) {}
    ~CRecordingFlowEpisod() override { Note(L"Deleted"); }

    bool Init() override
    {
        Note(L"Init");
        return real ? CBaseEpisod::Init() : initAnswer;
    }
    bool Restore() override
    {
        Note(L"Restore");
        return real ? CBaseEpisod::Restore() : restoreAnswer;
    }
    bool Start() override
    {
        Note(L"Start");
        return real ? CBaseEpisod::Start() : startAnswer;
    }
    bool NextState() override { return true; }
    void Stop() override { Note(L"Stop"); }
    // The episode has ended once its end action ran.
    bool Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        Note(L"Update");
        return ended;
    }
    void UpdateLevelSounds(float seconds) override { Note(L"UpdateLevelSounds"); }
    void PauseForMenu() override { Note(L"PauseForMenu"); }
    void UnPauseForMenu() override { Note(L"UnPauseForMenu"); }
    void StopAllSounds() override { Note(L"StopAllSounds"); }
    void FlushForSave() override { Note(L"FlushForSave"); }
    void OnPause(bool flush) override { Note(flush ? L"OnPause 1" : L"OnPause 0"); }
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                   qorgame::SLogicAction* out) override
    {
        Note(L"RunAction " + name);
        ended = ended || name == endAction;
        return true;
    }
    bool ExecuteConsoleCommand(std::vector<std::wstring>& words) override
    {
        Note(L"ExecuteConsoleCommand " + (words.empty() ? std::wstring() : words.front()));
        return consoleAnswer;
    }

    // What the tests set.
    bool real = false;
    bool initAnswer = true;
    bool restoreAnswer = true;
    bool startAnswer = true;
    bool consoleAnswer = false;
    bool ended = false;
    // The action that ends the episode.
    std::wstring endAction = L"a_episod_end";
    std::vector<std::wstring>* journal;

private:
    void Note(const std::wstring& call)
    {
        if (journal != nullptr)
        {
            journal->push_back(call);
        }
    }
};

} // namespace qortest
