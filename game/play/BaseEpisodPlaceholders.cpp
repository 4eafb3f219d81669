// The episode's operations that are not built yet, each with a neutral answer: nothing happens, false, 0 or null.
// They are grouped by what will replace them, so each group can move to a file of its own when it is built.

#include "play/BaseEpisod.h"

// ---------------------------------------------------------------------------------------------------------------
// Actions, tasks, pieces and items.

bool CBaseEpisod::IsActionRunning(const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::RunLevelAction(const std::wstring& scene, const std::wstring& region, const std::wstring& name,
                                 int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                                 qorgame::SLogicAction* out)
{
    return false;
}

bool CBaseEpisod::RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                            qorgame::SLogicAction* out)
{
    return false;
}

bool CBaseEpisod::ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool randomize)
{
    return false;
}

bool CBaseEpisod::RunIfBlock(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& group, const std::wstring& blockName,
                             int32_t& result, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                             qorgame::SLogicAction* out)
{
    return false;
}

bool CBaseEpisod::CheckCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& group)
{
    return false;
}

bool CBaseEpisod::RunIfBlockByRef(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& group,
                                  const std::wstring& blockName, int32_t& result, int32_t mode,
                                  const qorgame::SLogicAction* match, uint32_t flags, qorgame::SLogicAction* out)
{
    return false;
}

bool CBaseEpisod::CheckRefCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& group)
{
    return false;
}

bool CBaseEpisod::OnAction(const std::wstring& name, int32_t mode)
{
    return false;
}

void CBaseEpisod::UpdateDelayedActions(float seconds) {}

void CBaseEpisod::FlushDelayedActions() {}

bool CBaseEpisod::RunTopLevelAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                                    uint32_t flags, qorgame::SLogicAction* out)
{
    return false;
}

bool CBaseEpisod::RunActionEverywhere(const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::RunLevelActionChecked(const std::wstring& scene, const std::wstring& region, const std::wstring& name,
                                        int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                                        qorgame::SLogicAction* out)
{
    return false;
}

bool CBaseEpisod::RunActionChecked(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                                   uint32_t flags, qorgame::SLogicAction* out)
{
    return false;
}

bool CBaseEpisod::HasAction(const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::GetGamePanelActionName(const std::wstring& word, std::wstring& out)
{
    return false;
}

bool CBaseEpisod::HasGamePanelAction(const std::wstring& word)
{
    return false;
}

bool CBaseEpisod::IsInNameLists(const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::DoAction(qorgame::SLogicAction& action, int32_t mode, bool randomize)
{
    return false;
}

void CBaseEpisod::SetValueText(const std::wstring& group, const std::wstring& name, const std::wstring& text) {}

void CBaseEpisod::SetSadanieText(const std::wstring& group, const std::wstring& name, const std::wstring& text) {}

void CBaseEpisod::SetKusokText(const std::wstring& group, const std::wstring& name, int32_t number,
                               const std::wstring& text)
{
}

void CBaseEpisod::AddSimpleObject(const std::wstring& group, const std::wstring& name, const std::wstring& text,
                                  const std::wstring& word, bool alwaysPick, int32_t param)
{
}

void CBaseEpisod::AddComplexObject(const std::wstring& group, const std::wstring& name, const std::wstring& text,
                                   const std::wstring& word, bool alwaysPick, bool mark)
{
}

void CBaseEpisod::DelSimpleObject(const std::wstring& group, const std::wstring& name) {}

void CBaseEpisod::DelComplexObject(const std::wstring& group, const std::wstring& name) {}

void CBaseEpisod::QueueDelKusok(const std::wstring& group, const std::wstring& name, int32_t number) {}

bool CBaseEpisod::IsComplexVisible(const std::wstring& group, const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::IsSimpleVisible(const std::wstring& group, const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::IsComplexOpen(const std::wstring& group, const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::IsKusokOpen(const std::wstring& group, const std::wstring& name, int32_t number)
{
    return false;
}

bool CBaseEpisod::IsSimpleOpen(const std::wstring& group, const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::IsComplexDone(const std::wstring& group, const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::IsHogItemOpen(const std::wstring& group, const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::IsSimpleDone(const std::wstring& group, const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::CountRestKus(const std::wstring& group, const std::wstring& name, int32_t number)
{
    return false;
}

void CBaseEpisod::OnObjectFound(const std::wstring& group, const std::wstring& name, int32_t unused, bool count) {}

bool CBaseEpisod::OnKusokFound(const std::wstring& group, const std::wstring& name, int32_t number, int32_t panel1,
                               int32_t panel2, bool count)
{
    return false;
}

bool CBaseEpisod::ShowAddedPredmet(const std::wstring& name, int32_t count, int32_t total, const std::wstring& word,
                                   bool quiet)
{
    return false;
}

bool CBaseEpisod::AddPredmet(const std::wstring& name, int32_t count, int32_t total)
{
    return false;
}

void CBaseEpisod::AddItemRecord(const std::wstring& name, int32_t count, int32_t total) {}

bool CBaseEpisod::AddInteractivePredmet(const std::wstring& item, const std::wstring& kind, const std::wstring& group,
                                        const std::wstring& name)
{
    return false;
}

bool CBaseEpisod::DelInteractivePredmet(const std::wstring& item, const std::wstring& kind, const std::wstring& group,
                                        const std::wstring& name)
{
    return false;
}

void CBaseEpisod::ProcessDelKusok(int32_t mode) {}

void CBaseEpisod::ApplyHogList(const std::wstring& scene, std::vector<SHogListLine> list) {}

void CBaseEpisod::RunHogItemActions(const std::wstring& scene) {}

void CBaseEpisod::SetHogTask(const std::wstring& group, const std::wstring& name) {}

void CBaseEpisod::BuildHogList(std::vector<SHogListLine>& list, const std::wstring& scene) {}

void CBaseEpisod::ResetItemLevels() {}

// The scene link's hidden-object list preparation: BuildHogList on the panel's list.
void CBaseEpisod::PrepareHogList(const std::wstring& scene, const std::wstring& task) {}
