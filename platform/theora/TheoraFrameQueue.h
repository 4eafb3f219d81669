#pragma once
// A clip's queue of decoded frames: a fixed number of slots kept in display order, guarded by the queue's own
// mutex. The decoding thread takes a free slot, fills its pixels outside the lock and marks it ready under the
// lock; the thread that shows frames reads the head and pops it. A slot keeps its address for the queue's life,
// so a frame handed out stays valid until it is popped or the queue is cleared.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace qorplatform
{

struct STheoraFrame
{
    // Taken by the decoder (filled or being filled).
    bool bInUse = false;
    // Pixels and time are complete.
    bool bReady = false;
    // Display time in seconds from the start of its loop iteration.
    float fTimeToDisplay = 0.0f;
    // The loop iteration the frame belongs to (0 for the first pass).
    unsigned iIteration = 0;
    std::vector<uint8_t> pixels;
};

class CTheoraFrameQueue
{
public:
    // `capacity` slots of `frameBytes` bytes each.
    CTheoraFrameQueue(int capacity, size_t frameBytes);
    CTheoraFrameQueue(const CTheoraFrameQueue&) = delete;
    CTheoraFrameQueue& operator=(const CTheoraFrameQueue&) = delete;

    // The lock of every operation below; callers take it around several steps that must agree.
    std::recursive_mutex& GetMutex() { return m_mutex; }

    // Read without the lock (the slot list itself changes order under it).
    int GetCapacity() const { return m_capacity.load(); }
    // Changes the number of slots; clears the queue.
    void SetCapacity(int capacity);
    int GetReadyCount();
    // The head when it is in use (ready or not); null for an empty queue.
    STheoraFrame* GetFirstFrame();
    // The newest ready frame, or null.
    STheoraFrame* GetLastReadyFrame();
    // Takes the first free slot (marked in use, not ready); null when every slot is taken.
    STheoraFrame* RequestEmptyFrame();
    // Marks a taken slot ready with its time.
    void MarkReady(STheoraFrame* frame, float time, unsigned iteration);
    // Gives a taken slot back without showing it.
    void Release(STheoraFrame* frame);
    // Frees the head slot and moves it to the back.
    void Pop();
    // Frees every slot.
    void Clear();

private:
    std::recursive_mutex m_mutex;
    size_t m_frameBytes;
    std::atomic<int> m_capacity{0};
    // In display order: used slots first, then free ones.
    std::vector<std::unique_ptr<STheoraFrame>> m_slots;
};

} // namespace qorplatform
