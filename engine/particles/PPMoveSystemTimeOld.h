#pragma once
// Two curves of keys that carry their own durations. The time-index curve of a particle move: each key has an index
// generator. Per slot a play walks through the keys as time is pushed into it, and the value is the index of the last
// key whose time has been reached (keys read from the state file never blend). Time is carried across a key's end
// the same way the timeline carries it: the advance left after a key change is the distance that remained to that
// key's end. A curve of zero durations stops after ten wraps within one update; beyond that, one update changes key
// at most kMaxKeyChangesPerUpdate times, so equal durations repeating for ever cannot hold the update in its loop.
// The value curve of the scene effects follows below it. Main thread only.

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

// The time-keyed value curve of the scene effects (light rays, flickers): keys of a duration and a value, each a
// generator that may draw afresh between its least and greatest value every time its key is entered, and a flag that
// blends the value from the previous key's target to this key's over the key's time. A play starts on key 0 with the
// previous target 0. Unlike the index curve, the time left over at a key's end carries into the next key. The same
// bounds hold: ten wraps within one update, at most kMaxKeyChangesPerUpdate key changes. Main thread only.
//
//     CPPValueCurve curve;
//     CPPValueCurve::SKey key;
//     key.duration.SetRange(1.0f, 2.0f, true);
//     key.value.SetRange(0.1f, 0.7f, true);
//     key.inter = 1;
//     curve.AddKey(key);
//     curve.SetRepeatCount(-1);
//     const int slot = curve.Start();
//     curve.Push(slot, dt);            // every frame
//     if (curve.Update(slot) != -1) alpha = curve.GetValue(slot);
template <> class CPPMoveSystemTimeOld<CPPValue<float>, float>
{
public:
    static constexpr int kMaxKeyChangesPerUpdate = 256;

    struct SKey
    {
        SKey();
        CPPValue<float> duration;
        CPPValue<float> value;
        // Non-zero: the value blends over the key's time; zero: the previous target holds until the key ends.
        int32_t inter = 0;
    };

    struct SPlay
    {
        float time = 0.0f;
        float stepBegin = 0.0f;
        float stepEnd = 0.0f;
        float pending = 0.0f;
        float previous = 0.0f;
        float current = 0.0f;
        int32_t key = 0;
        int32_t repeatsLeft = 0;
    };

    virtual ~CPPMoveSystemTimeOld() = default;

    // Appends a copy of the key; every play gets its slot in the key's generators.
    void AddKey(const SKey& key);
    // -1 repeats for ever, 0 plays once, n plays n + 1 times; read by Start.
    void SetRepeatCount(int32_t count) { m_RepeatCount = count; }
    int32_t GetRepeatCount() const { return m_RepeatCount; }
    // Removes every key and play; the repeat count goes back to 0.
    void Clear();
    // Adds a play (time 0, on key 0, the repeat count), draws every key's values for it and enters key 0. The play's
    // index; -1 without keys (nothing is added).
    int Start();
    // Queues dt for the next Update, when the play exists and has not run out.
    void Push(int slot, float dt);
    // Uses up the pending time: -1 without keys, for a bad slot, or when the last repeat ends in this call; -2 once
    // the play has run past its last key; 1 when a key was entered; else 0.
    int Update(int slot);
    // The value at the play's time: 0 without keys or for a bad slot; the last target once the play has run out.
    virtual float GetValue(int slot) const;

    bool IsValidSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(m_Plays.size()); }
    bool HasKeys() const { return !m_Keys.empty(); }
    bool IsRunOut(int slot) const;
    const SPlay* Play(int slot) const { return IsValidSlot(slot) ? &m_Plays[slot] : nullptr; }
    const std::vector<SKey>& Keys() const { return m_Keys; }

private:
    // Draws the key's duration and value for the slot and makes it the play's running segment.
    void EnterKey(SPlay& play, int slot);

    std::vector<SKey> m_Keys;
    std::vector<SPlay> m_Plays;
    int32_t m_RepeatCount = 0;
};

using CPPValueCurve = CPPMoveSystemTimeOld<CPPValue<float>, float>;

} // namespace qorgame
