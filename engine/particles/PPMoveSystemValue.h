#pragma once
// A key system: a list of keys (each a value generator, a start mark and a blend flag "inter") that a timeline
// moves on, one key at each end of a step whose mask names the system. Per slot it keeps the previous and the
// current value and the blend window between them, so that a value can be read at any time of the slot's play:
// the previous value until the window opens, the current one once it has closed, and in between a linear blend
// when the current key blends (else still the previous value).
//
// Key k is thus the value reached at the end of the k-th step that names the system. Before the first such end
// the value runs from the start value (or a start-marked first key) toward key 0; with neither the system has no
// value until then. Keys wrap around.
//
// Instances: floats (CPPValue<float>, float), vectors (CPPValue<PPVec3>, PPVec3) and indices (CPPPosArray,
// int32_t; CPPMoveSystemValuePA reads those as a pair of indices and a blend factor). Main thread only.

#include <cstdint>
#include <vector>

#include "particles/PPPosArray.h"
#include "particles/PPValue.h"

namespace qorgame
{

template <typename TValue, typename T> class CPPMoveSystemValue
{
public:
    struct SKey
    {
        TValue generator;
        bool startMark = false;
        // 0: no blend toward this key.
        int32_t inter = 0;
    };

    struct SPlay
    {
        float blendBegin = 0.0f;
        float blendEnd = 0.0f;
        T previous{};
        T current{};
        // -1 before the first key.
        int32_t key = 0;
    };

    virtual ~CPPMoveSystemValue() = default;

    // Keys and the start value are added while the state file is read, before any slot exists.
    void AddKey(const TValue& generator, bool startMark, int32_t inter);
    void SetStartValue(const TValue& generator);
    void Clear();

    // A new play at key 0 with zero values; every key's generator and the start value get a slot.
    void AddSlot();
    void RemoveLastSlot();

    // Blend window from 0; the previous value from the start value (or a start-marked first key) with key 0, else
    // key -1; the current value from key 0 with the window closing at 0. Nothing for a bad slot.
    void Restart(int slot);
    // Zeroes the slot's progress in every key's generator and in the start value, then Restart.
    void ZeroAndRestart(int slot);
    // Moves the slot to the next key (wrapping): previous = current, current = the next key's fresh value, and the
    // window runs from the old window end to `blendEnd`. Nothing without keys or for a bad slot.
    void NextKey(int slot, float blendEnd);
    // The value at `time`: false for a bad slot, before the first key, or without keys and start value.
    bool GetValue(int slot, float time, T& out) const;

    // Where the slot's blend window closes (the end of the next step that names the system).
    void SetBlendEnd(int slot, float blendEnd)
    {
        if (IsValidSlot(slot))
        {
            m_Plays[slot].blendEnd = blendEnd;
        }
    }

    // The index count of a slot in every key's generator (index systems).
    void SetCount(int slot, int32_t count);

    bool IsValidSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(m_Plays.size()); }
    bool HasKeys() const { return !m_Keys.empty(); }
    bool HasStartValue() const { return m_HasStart; }
    const std::vector<SKey>& Keys() const { return m_Keys; }
    const SPlay* Play(int slot) const { return IsValidSlot(slot) ? &m_Plays[slot] : nullptr; }

protected:
    // The generator's value for the slot; an index generator without a value for the slot gives -1.
    static T ValueOf(const TValue& generator, int slot);
    static void Fresh(TValue& generator, int slot);

    std::vector<SKey> m_Keys;
    std::vector<SPlay> m_Plays;
    bool m_HasStart = false;
    TValue m_Start;
};

// The emitter's point-array key system: a pair of indices and how far the blend has gone from the first to the
// second.
class CPPMoveSystemValuePA : public CPPMoveSystemValue<CPPPosArray, int32_t>
{
public:
    // False without keys, for a bad slot or before the first key. Before the window: both the previous index,
    // blend 0; inside it: with "inter" the previous and the current index and the share of the window passed
    // (without "inter" the previous index twice, blend 0); after it, or for an empty window: previous, current,
    // blend 1.
    virtual bool GetValue(int slot, float time, int32_t& index1, int32_t& index2, float& blend) const;
};

extern template class CPPMoveSystemValue<CPPValue<float>, float>;
extern template class CPPMoveSystemValue<CPPValue<PPVec3>, PPVec3>;
extern template class CPPMoveSystemValue<CPPPosArray, int32_t>;

} // namespace qorgame
