#include "theora/TheoraFrameQueue.h"

#include <algorithm>

namespace qorplatform
{

CTheoraFrameQueue::CTheoraFrameQueue(int capacity, size_t frameBytes) : m_frameBytes(frameBytes)
{
    SetCapacity(capacity);
}

void CTheoraFrameQueue::SetCapacity(int capacity)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    capacity = std::max(capacity, 1);
    m_slots.resize(static_cast<size_t>(capacity));
    m_capacity.store(capacity);
    for (auto& slot : m_slots)
    {
        if (!slot)
        {
            slot = std::make_unique<STheoraFrame>();
            slot->pixels.assign(m_frameBytes, 0);
        }
    }
    Clear();
}

int CTheoraFrameQueue::GetReadyCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    int count = 0;
    for (const auto& slot : m_slots)
    {
        count += (slot->bInUse && slot->bReady) ? 1 : 0;
    }
    return count;
}

STheoraFrame* CTheoraFrameQueue::GetFirstFrame()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    STheoraFrame* head = m_slots.front().get();
    return head->bInUse ? head : nullptr;
}

STheoraFrame* CTheoraFrameQueue::GetLastReadyFrame()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    STheoraFrame* last = nullptr;
    for (const auto& slot : m_slots)
    {
        if (!slot->bInUse)
        {
            break;
        }
        if (slot->bReady)
        {
            last = slot.get();
        }
    }
    return last;
}

STheoraFrame* CTheoraFrameQueue::RequestEmptyFrame()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (auto& slot : m_slots)
    {
        if (!slot->bInUse)
        {
            slot->bInUse = true;
            slot->bReady = false;
            return slot.get();
        }
    }
    return nullptr;
}

void CTheoraFrameQueue::MarkReady(STheoraFrame* frame, float time, unsigned iteration)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    frame->fTimeToDisplay = time;
    frame->iIteration = iteration;
    frame->bReady = true;
}

void CTheoraFrameQueue::Release(STheoraFrame* frame)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    frame->bInUse = false;
    frame->bReady = false;
    // Keep used slots in front: a freed slot in the middle moves behind the used ones.
    auto it = std::find_if(m_slots.begin(), m_slots.end(), [frame](const auto& s) { return s.get() == frame; });
    if (it != m_slots.end())
    {
        std::unique_ptr<STheoraFrame> held = std::move(*it);
        m_slots.erase(it);
        m_slots.push_back(std::move(held));
    }
}

void CTheoraFrameQueue::Pop()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_slots.front()->bInUse)
    {
        Release(m_slots.front().get());
    }
}

void CTheoraFrameQueue::Clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (auto& slot : m_slots)
    {
        slot->bInUse = false;
        slot->bReady = false;
    }
}

} // namespace qorplatform
