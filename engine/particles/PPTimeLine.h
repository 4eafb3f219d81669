#pragma once
// A timeline of steps, played per slot: each step lasts a duration drawn from its own float generator and carries
// a mask of the key systems it moves on. The owner pushes time into a slot's play and then calls Advance until it
// answers something other than 1; each answer of 1 is one step end crossed, with the ended step's mask.
//
// After a crossing, the advance carried into the next call is the distance the play still had to go to the step
// end, not what was left of the push beyond it, so the play's time can run ahead of the time pushed (a push of 0.1
// from 0.4 over a step end at 0.5 leaves the time at 0.6). Effects were timed with that behaviour. One guard is
// added: a single push crosses at most kMaxCrossingsPerPush step ends, after which the carried advance is dropped;
// without it a repeating timeline of equal (or NaN) durations, pushed over a whole step, would cross step ends for
// ever. Main thread only.

#include <cstdint>
#include <vector>

#include "particles/PPValue.h"

class TiXmlElement;

namespace qorgame
{

class CPPTimeLine
{
public:
    static constexpr int kMaxCrossingsPerPush = 256;

    struct SStep
    {
        CPPValue<float> duration;
        uint32_t mask = 0;
    };

    struct SPlay
    {
        float time = 0.0f;
        float stepBegin = 0.0f;
        float stepEnd = 0.0f;
        float pending = 0.0f;
        float target = 0.0f;
        // Mask of the current step.
        uint32_t mask = 0;
        // Index of the current step; the step count once the timeline has run out.
        int32_t step = 0;
        int32_t repeatsLeft = 0;
        // Step ends crossed since the last push.
        int32_t crossings = 0;
    };

    // Appends a step (its duration generator gets the slots that already exist).
    void AddStep(const CPPValue<float>& duration, uint32_t mask);
    // -1 repeats for ever, 0 plays once, n plays n more times.
    void SetRepeatCount(int32_t count) { m_RepeatCount = count; }
    int32_t GetRepeatCount() const { return m_RepeatCount; }
    void Clear();

    // A new play at step 0 with the configured repeats; every step's duration gets a slot.
    void AddSlot();
    void RemoveLastSlot();

    // Draws every step's duration anew (restarting those marked dtzero), puts the play at step 0 with the window
    // from 0 to step 0's duration, and draws step 0's duration once more for its next turn. Nothing for a bad slot
    // or a timeline without steps.
    void Restart(int slot);
    // Zeroes the slot's progress in every duration generator first, then Restart.
    void RestartAll(int slot);

    // Queues dt: pending advance = dt, target = time + dt. Nothing without steps, for a bad slot or a play that has
    // run out.
    void Push(int slot, float dt);
    // Queues the way to an age: target = age, pending advance = age - time (0 when negative).
    void SetTime(int slot, float age);

    // -1 without steps or for a bad slot, -2 once the play has run out, 0 when the pending advance is used up
    // without reaching the step end, 1 when a step end was crossed: `mask` is the ended step's mask and
    // `toBoundary` the part of the advance used to reach the end.
    int Advance(int slot, uint32_t& mask, float& toBoundary);

    // The end time of the next step, from the current one, whose mask has `bit`; false without steps, for a bad
    // slot, for a play that has run out, and when the walk would pass the last step of a timeline that does not
    // repeat. A walk that comes back to the current step answers the current step's end.
    bool NextEnd(int slot, uint32_t bit, float& end) const;

    bool IsValidSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(m_Plays.size()); }
    bool HasSteps() const { return !m_Steps.empty(); }
    // The play's time; 0 without steps or for a bad slot.
    float GetTime(int slot) const;
    bool IsRunOut(int slot) const;
    const SPlay* Play(int slot) const { return IsValidSlot(slot) ? &m_Plays[slot] : nullptr; }
    const std::vector<SStep>& Steps() const { return m_Steps; }

private:
    std::vector<SStep> m_Steps;
    std::vector<SPlay> m_Plays;
    int32_t m_RepeatCount = 0;
};

} // namespace qorgame
