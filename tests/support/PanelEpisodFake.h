#pragma once
// The episode as the in-game panel's strip sees it: every action run, scene move and held-item notice writes one
// journal line ("run a_x", "broad gpanel_mc_t", "OpenLevel b.xml", "GoToLevel b.xml", "CloseLevel",
// "CloseTopRegion", "OpenRegion r 10 -340", "ClearPanelItem knife", "ResetLevelInput b.xml"); runs whose name a test
// lists in `refused` answer false. Its state and active scenes are the episode's own members.

#include <set>
#include <string>
#include <vector>

#include "play/BaseEpisod.h"
#include "scene/BaseLevel.h"

namespace qortest
{

class CRecordingPanelEpisod : public CBaseEpisod
{
public:
    explicit CRecordingPanelEpisod(std::vector<std::wstring>* journal) : journal(journal) { iState = 1; }

    bool RunAction(const std::wstring& name, int32_t, const qorgame::SLogicAction*, uint32_t,
                   qorgame::SLogicAction*) override
    {
        journal->push_back(L"run " + name);
        return refused.count(name) == 0;
    }
    bool RunActionEverywhere(const std::wstring& name) override
    {
        journal->push_back(L"broad " + name);
        return refused.count(name) == 0;
    }
    void ClearPanelItem(const std::wstring& item) override { journal->push_back(L"ClearPanelItem " + item); }
    bool OpenLevel(const std::wstring& name, const std::wstring&, bool) override
    {
        journal->push_back(L"OpenLevel " + name);
        return true;
    }
    bool OpenLevel(const std::wstring& name, const qorgame::Vec3f& target, const std::wstring& entry,
                   const std::wstring&) override
    {
        journal->push_back(L"OpenRegion " + name + L" " + std::to_wstring(static_cast<int>(target.x)) + L" " +
                           std::to_wstring(static_cast<int>(target.z)) + (entry.empty() ? L"" : L" from " + entry));
        return true;
    }
    bool GoToLevel(const std::wstring& name) override
    {
        journal->push_back(L"GoToLevel " + name);
        return true;
    }
    bool CloseLevel() override
    {
        journal->push_back(L"CloseLevel");
        return true;
    }
    void CloseTopRegion() override { journal->push_back(L"CloseTopRegion"); }
    void ResetLevelInput(const std::wstring& name) override { journal->push_back(L"ResetLevelInput " + name); }
    // The panel's mode words record their hidden-object list: "PrepareHogList hog cellar".
    void PrepareHogList(const std::wstring& kind, const std::wstring& name) override
    {
        journal->push_back(L"PrepareHogList " + kind + L" " + name);
    }

    std::set<std::wstring> refused;
    std::vector<std::wstring>* journal;
};

} // namespace qortest
