#pragma once
// Recording stand-ins for the episode's frame update, drawing and hint search (game/play/BaseEpisodUpdate.cpp,
// BaseEpisodRender.cpp, BaseEpisodHints.cpp): a scene whose update passes, drawing passes, searches and endings each
// write one journal line prefixed with its name ("a UpdateActive", "r RenderCovered", "a ProcessHint 16777215") and
// answer what a test sets; and a panel and a map that are both the logic's and the scenes' windows, as the shell's
// are, writing into one journal ("Update panel", "ShowInventoryHint coin panel", "HasPortalLink r map").

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/EpisodFakes.h"
#include "support/PlayLinkFakes.h"
#include "support/SceneLinkFakes.h"

namespace qortest
{

class CRecordingFrameLevel : public CRecordingEpisodLevel
{
public:
    using CRecordingEpisodLevel::CRecordingEpisodLevel;

    // --- Update passes.
    int32_t UpdateActive(float seconds, qorgame::CMouseCursor* cursor, bool noPick) override
    {
        Write(L"UpdateActive");
        if (onUpdateActive)
        {
            onUpdateActive();
        }
        return activeResult;
    }
    void UpdateUnderlying(float seconds, qorgame::CMouseCursor* cursor, bool unused) override
    {
        Write(L"UpdateUnderlying");
    }
    int32_t UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor) override
    {
        Write(L"UpdateWhileCovered");
        return 0;
    }
    void UpdateInactive(float seconds, qorgame::CMouseCursor* cursor) override { Write(L"UpdateInactive"); }
    // True while the step runs: `openingSteps` (and `closingSteps`) more steps answer true.
    bool UpdateRegionOpening(float seconds, qorgame::CMouseCursor* cursor) override
    {
        Write(L"UpdateRegionOpening");
        return openingSteps-- > 0;
    }
    bool UpdateRegionClosing(float seconds) override
    {
        Write(L"UpdateRegionClosing");
        return closingSteps-- > 0;
    }
    void StartRegionClosing(float delay) override
    {
        Write(L"StartRegionClosing " + std::to_wstring(static_cast<int>(delay)));
        if (m_nRegionState != 4)
        {
            m_nRegionState = 3;
        }
    }
    void UpdateSceneSounds(float seconds) override { Write(L"UpdateSceneSounds"); }
    void StartAmbientSounds() override { Write(L"StartAmbientSounds"); }
    void StartSecondAmbientSounds() override { Write(L"StartSecondAmbientSounds"); }
    bool StartBack(int32_t flags) override
    {
        Write(L"StartBack " + std::to_wstring(flags));
        return true;
    }

    // --- Leaving the stack.
    void StopSounds() override { Write(L"StopSounds"); }
    void CloseBack(const std::wstring& episodeName) override { Write(L"CloseBack " + episodeName); }
    bool UnLoad(uint32_t flags) override
    {
        Write(L"UnLoad " + std::to_wstring(flags));
        return true;
    }
    void PublishSceneName() override { Write(L"PublishSceneName"); }

    // --- Drawing.
    bool Render() override { return Write(L"Render"); }
    bool RenderOverlay() override { return Write(L"RenderOverlay"); }
    bool RenderCovered() override { return Write(L"RenderCovered"); }
    bool RenderOverlayCovered() override { return Write(L"RenderOverlayCovered"); }
    bool RenderWithPanel() override { return Write(L"RenderWithPanel"); }

    // --- Searches and queries: each search writes its name and the request, and answers from `answers` (0 when
    // the search has none).
    int32_t ProcessHint(int32_t flags) override { return Search(L"ProcessHint", flags); }
    int32_t FindLevelHint(int32_t flags) override { return Search(L"FindLevelHint", flags); }
    int32_t FindHeldItemHint(int32_t flags) override { return Search(L"FindHeldItemHint", flags); }
    int32_t FindExitHint(int32_t flags) override { return Search(L"FindExitHint", flags); }
    bool RunConsoleCommand(const std::vector<std::wstring>& words) override
    {
        Write(L"RunConsoleCommand " + std::to_wstring(words.size()));
        return knowsCommand;
    }
    bool IsObjectActive(const std::wstring& name) override { return activeObjects.count(name) != 0; }

    // What the tests set.
    int32_t activeResult = 0;
    int openingSteps = 0;
    int closingSteps = 0;
    bool knowsCommand = false;
    std::map<std::wstring, int32_t> answers;
    std::set<std::wstring> activeObjects;
    // Runs inside UpdateActive, as a scene's own actions would.
    std::function<void()> onUpdateActive;

private:
    bool Write(const std::wstring& call)
    {
        if (journal != nullptr)
        {
            journal->push_back(std::wstring(GetName()) + L" " + call);
        }
        return true;
    }
    int32_t Search(const wchar_t* search, int32_t flags)
    {
        Write(std::wstring(search) + L" " + std::to_wstring(flags));
        const auto found = answers.find(search);
        return found != answers.end() ? found->second : 0;
    }
};

// The panel as the shell makes it: the logic's link and the scenes' in one object. The scene side's calls that the
// episode makes write lines naming the panel.
class CRecordingFramePanel : public CRecordingLogicGamePanel, public CRecordingScenePanel
{
public:
    explicit CRecordingFramePanel(std::vector<std::wstring>* journal)
        : CRecordingLogicGamePanel(L"panel", journal), CRecordingScenePanel(*journal)
    {
    }
    void ClearHeldItem(int32_t mode) override { Line(L"ClearHeldItem " + std::to_wstring(mode)); }
    // One hand for both sides, as in the shell's panel: the scene side's field.
    std::wstring GetHeldItem() override { return CRecordingScenePanel::heldItem; }
    bool IsHandEmpty() override { return CRecordingScenePanel::heldItem.empty(); }
    void ClearHintPointers() override { Line(L"ClearHintPointers"); }
    void ShowInventoryHint(const std::wstring& item) override { Line(L"ShowInventoryHint " + item); }
    void Update(float seconds, qorgame::CMouseCursor* cursor) override { Line(L"Update"); }
    void Render() override { Line(L"Render"); }
    void RenderOverlayLayer() override { Line(L"RenderOverlayLayer"); }
    void RenderTop() override { Line(L"RenderTop"); }

private:
    void Line(const std::wstring& call)
    {
        if (CRecordingLogicGamePanel::journal != nullptr)
        {
            CRecordingLogicGamePanel::journal->push_back(call + L" panel");
        }
    }
};

// The map as the shell makes it: the logic's link and the scenes' in one object.
class CRecordingFrameMap : public CRecordingLogicMap, public CRecordingSceneMap
{
public:
    explicit CRecordingFrameMap(std::vector<std::wstring>* journal)
        : CRecordingLogicMap(L"map", journal), CRecordingSceneMap(*journal)
    {
    }
};

// The game object at a checkpoint save: "SaveConfig game" while the settings are marked changed.
class CRecordingFrameGame : public CLogicGameLink
{
public:
    explicit CRecordingFrameGame(std::vector<std::wstring>* journal) : journal(journal) {}
    void AddAchievement(int32_t id) override {}
    bool IsModalWindowOpen() override { return false; }
    qorgame::CStaticObject3D* GetGlobalDark() override { return nullptr; }
    float GetGlobalDarkVisible() override { return 0.0f; }
    void SetGlobalDarkVisible(float visible) override {}
    bool IsSettingsChanged() override { return settingsChanged; }
    void SetSettingsChanged(bool changed) override { settingsChanged = changed; }
    void SaveConfig() override { journal->push_back(L"SaveConfig game"); }
    void PushState(int32_t state) override {}
    std::shared_ptr<qorgame::CGUIForm> GetWindow(const std::wstring& name) override
    {
        const auto found = windows.find(name);
        return found != windows.end() ? found->second : nullptr;
    }
    bool IsInOrderList(const std::wstring& name) override { return false; }
    bool OpenModalWindow(const std::wstring& name, const std::wstring& parameter) override { return false; }

    bool settingsChanged = false;
    // The registered windows by name (the cut-scene window "RolikInterface").
    std::map<std::wstring, std::shared_ptr<qorgame::CGUIForm>> windows;
    std::vector<std::wstring>* journal;
};

} // namespace qortest
