#pragma once
// The game logic as the scene's object records read it, shared by the records' states (BaseBackStates.cpp) and
// the counts of what is left to do (BaseBackCounts.cpp): the current game part's logic, a record by its index, and
// the active objects and tasks. Main thread only.

#include <cstdint>
#include <string>

#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"

namespace backstates
{

inline qorgame::SLogicInfo& StatesLogic()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
}

inline SBackObject* StatesRecord(CBaseBack& back, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= back.m_arObjects.size())
    {
        return nullptr;
    }
    return &back.m_arObjects[static_cast<size_t>(index)];
}

// The logic holds the object active.
inline bool StatesActiveValue(const std::wstring& group, const std::wstring& name)
{
    return StatesLogic().GetValue(group, name) == 1;
}

// An element of that number still open, or, for hidden-object lists, not taken.
inline bool StatesInPlayElement(const qorgame::SLogicSadanie& task, int32_t number, bool hogList)
{
    for (const qorgame::SLogicSadanieKusok& element : task.kuski)
    {
        if (element.number == number && (element.active || (hogList && element.value == 0)))
        {
            return true;
        }
    }
    return false;
}

// The task of value 1 of that object, null otherwise.
inline qorgame::SLogicSadanie* StatesActiveTask(const std::wstring& group, const std::wstring& name)
{
    qorgame::SLogicSadanie* task = nullptr;
    if (!StatesLogic().FindSadanie(group, name, task) || task->state != 1)
    {
        return nullptr;
    }
    return task;
}

} // namespace backstates
