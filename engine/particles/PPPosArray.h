#pragma once
// The index generator of the older particle system: picks an index into a list whose length the caller sets per
// slot (the emitter's point array, the pictures of its texture): a fixed start index, a random index, or one that
// steps through the list and wraps. Read from "rd", "dt", "dtzero" and "beg" (else "val"). Like the value
// generators it keeps one entry a slot only when it varies (random or stepping). Main thread only.

#include <cstdint>
#include <vector>

class TiXmlElement;

namespace qorgame
{

class CPPPosArray
{
public:
    // Empties the per-slot arrays and reads the element; a null element leaves the defaults. Always true.
    bool Load(const TiXmlElement* element);
    void Reset();

    // A new entry starts at the start index with an index count of 0.
    void AddSlot();
    void RemoveLastSlot();

    // The slot's next index: the start index while fewer than two indices are available, else a random one, or
    // the cursor's (which then moves on by the step and wraps to 0). Ignored for a bad slot.
    void Calculate(int slot);
    // The cursor back to the start index when the restart flag ("dtzero") is set.
    void Restart(int slot);
    // Value, cursor and index count of a per-slot entry to 0.
    void Zero(int slot);
    // The number of indices the slot may pick from (the single shared entry when the generator does not vary).
    void SetCount(int slot, int32_t count);

    // The slot's index (entry 0 when the generator does not vary); the start index when there is no entry.
    int32_t Value(int slot) const;
    bool HasValue(int slot) const { return Index(slot) >= 0; }
    bool IsPerSlot() const { return m_Random || m_Step != 0; }

    bool IsRandom() const { return m_Random; }
    int32_t GetStep() const { return m_Step; }
    bool IsRestart() const { return m_Restart; }
    int32_t GetStart() const { return m_Start; }
    int32_t Count(int slot) const;
    int SlotCount() const { return static_cast<int>(m_Values.size()); }

private:
    int Index(int slot) const;

    bool m_Random = false;
    int32_t m_Step = 0;
    bool m_Restart = true;
    int32_t m_Start = 0;
    std::vector<int32_t> m_Counts;
    std::vector<int32_t> m_Cursors;
    std::vector<int32_t> m_Values;
};

} // namespace qorgame
