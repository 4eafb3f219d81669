#pragma once
// The time-index curve of a particle move: keys that carry their own durations and each an index generator. Per
// slot a play walks through the keys as time is pushed into it, and the value is the index of the last key whose
// time has been reached (keys read from the state file never blend). Time is carried across a key's end the same
// way the timeline carries it: the advance left after a key change is the distance that remained to that key's end.
// A curve of zero durations stops after ten wraps within one update; beyond that, one update changes key at most
// kMaxKeyChangesPerUpdate times, so equal durations repeating for ever cannot hold the update in its loop.
// Main thread only.

#include <cstdint>
#include <vector>

#include "particles/PPPosArray.h"
#include "particles/PPValue.h"

namespace qorgame
{

template <typename TIndex, typename T> class CPPMoveSystemTimeOld;

template <> class CPPMoveSystemTimeOld<CPPPosArray, int32_t>
{
public:
    static constexpr int kMaxKeyChangesPerUpdate = 256;

    struct SKey
    {
        CPPValue<float> duration;
        CPPPosArray index;
        // 0 for keys read from the state file.
        int32_t inter = 0;
        // 1 for keys read from the state file: the first key's duration is not waited for.
        int32_t startPoint = 1;
    };

    struct SPlay
    {
        float time = 0.0f;
        float stepBegin = 0.0f;
        float stepEnd = 0.0f;
        float pending = 0.0f;
        float target = 0.0f;
        int32_t previous = 0;
        int32_t current = 0;
        int32_t key = 0;
        int32_t repeatsLeft = 0;
    };

    virtual ~CPPMoveSystemTimeOld() = default;

    void AddKey(const CPPValue<float>& duration, const CPPPosArray& index);
    // -1 repeats for ever, 0 plays once ("LoopIndex" "Count"; 0 without it).
    void SetRepeatCount(int32_t count) { m_RepeatCount = count; }
    int32_t GetRepeatCount() const { return m_RepeatCount; }
    void Clear();

    // A new play of zeros with the configured repeats; every key's generators get a slot.
    void AddSlot();
    void RemoveLastSlot();
    // Zeroes the slot's progress in every key's generators (index generators: value, cursor and count).
    void Zero(int slot);
    // Puts the play on its first key (on key 1 when key 0 is a start point and there are two keys or more).
    // Nothing without keys or for a bad slot.
    void Start(int slot);
    // The index count of a slot in every key's index generator.
    void SetCount(int slot, int32_t count);

    // Queues dt, or the way to an age (not below 0), when the curve has keys and has not run out.
    void Push(int slot, float dt);
    void SetTime(int slot, float age);
    // Uses up the pending advance: -1 without keys, for a bad slot, or when the last repeat ends in this call; -2
    // once the curve has run out; 1 when the key changed; else 0.
    int Update(int slot);
    // The index at the play's time: 0 without keys or for a bad slot; the current index once the curve has run out;
    // the previous index for a key that does not blend.
    virtual int32_t GetValue(int slot) const;

    bool IsValidSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(m_Plays.size()); }
    bool HasKeys() const { return !m_Keys.empty(); }
    bool IsRunOut(int slot) const;
    const SPlay* Play(int slot) const { return IsValidSlot(slot) ? &m_Plays[slot] : nullptr; }
    const std::vector<SKey>& Keys() const { return m_Keys; }

private:
    static int32_t IndexOf(const CPPPosArray& index, int slot) { return index.HasValue(slot) ? index.Value(slot) : -1; }

    std::vector<SKey> m_Keys;
    std::vector<SPlay> m_Plays;
    int32_t m_RepeatCount = 0;
};

using CPPTimeIndexCurve = CPPMoveSystemTimeOld<CPPPosArray, int32_t>;

} // namespace qorgame
