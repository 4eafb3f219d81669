#pragma once
// The value generators of the older particle system: a value that is constant, random within a range, ramping or
// cycling, read from the attributes of one XML element and kept per slot (an emitter instance or a particle) in
// vectors indexed by slot.
//
// A generator varies when it has a step or a range; only then does it keep one entry per slot. A generator that
// does not vary keeps one shared entry that every slot reads. Callers add and remove slots at the end only, call
// Restart before Calculate where the sequence should start over, and read Value afterwards.
//
//     CPPValue<float> alpha;
//     alpha.Load(element, "");     // mi/b, ma/e, dt, dtzero
//     alpha.AddSlot();
//     alpha.Calculate(0);
//     float a = alpha.Value(0);
//
// CPPValue<float> and CPPValue<PPVec3> share the primary template; CPPValue<int> (particle counts) has its own
// table. Random draws use the engine's 15-bit generator; none is drawn unless the generator has a range and no
// step. Main thread only.

#include <cstdint>
#include <vector>

#include "particles/PPCommon.h"

class TiXmlElement;

namespace qorgame
{

template <typename T> class CPPValue
{
public:
    // Empties the per-slot arrays and reads the element. Floats read prefix + "mi" (else "b"), "ma" (else "e"),
    // "dt" and "dtzero"; vectors read "x", "y", "z", "dt", "dtzero" and, when x, y and z are all 0, the children
    // "Beg", "End" and "Dir". A null element leaves the defaults. Always true.
    bool Load(const TiXmlElement* element, const char* prefix = "");
    // Sets every field back to its default and empties the arrays.
    void Reset();
    // A generator without a step, set by code: with random, every calculation draws uniformly between least and
    // greatest; without, it gives least. Empties the arrays as Load does.
    void SetRange(const T& least, const T& greatest, bool random);

    // A generator that varies gets one entry a slot; one that does not keeps a single entry.
    void AddSlot();
    void RemoveLastSlot();

    // The slot's next value; a slot outside the arrays of a per-slot generator is ignored.
    void Calculate(int slot);
    // Progress back to 0 when the restart flag ("dtzero") is set.
    void Restart(int slot);
    // Progress back to 0 whatever the flag says.
    void Zero(int slot);

    // The slot's value; the least value for a bad slot or a generator with no entry yet.
    T Value(int slot) const;
    bool HasValue(int slot) const { return Index(slot) >= 0; }
    bool IsPerSlot() const { return m_Step != 0.0f || m_Ranged; }

    const T& GetLeast() const { return m_Least; }
    const T& GetGreatest() const { return m_Greatest; }
    float GetStep() const { return m_Step; }
    bool IsRanged() const { return m_Ranged; }
    bool IsRestart() const { return m_Restart; }
    int SlotCount() const { return static_cast<int>(m_Values.size()); }

private:
    // The entry a slot uses, or -1.
    int Index(int slot) const;

    std::vector<T> m_Values;
    std::vector<float> m_Progress;
    T m_Least{};
    T m_Greatest{};
    float m_Step = 0.0f;
    bool m_Ranged = false;
    bool m_Restart = true;
};

// The particle count of a move entry. It reads "mi"/"b", "ma"/"e", "dt" and "dtzero" without a prefix; its restart
// flag stays true unless "dtzero" says otherwise.
template <> class CPPValue<int32_t>
{
public:
    bool Load(const TiXmlElement* element, const char* prefix = "");
    void Reset();

    void AddSlot();
    void RemoveLastSlot();

    void Calculate(int slot);
    void Restart(int slot);
    void Zero(int slot);

    int32_t Value(int slot) const;
    bool HasValue(int slot) const { return Index(slot) >= 0; }
    bool IsPerSlot() const { return m_Step != 0 || m_Ranged; }

    int32_t GetLeast() const { return m_Least; }
    int32_t GetGreatest() const { return m_Greatest; }
    int32_t GetStep() const { return m_Step; }
    bool IsRanged() const { return m_Ranged; }
    bool IsRestart() const { return m_Restart; }
    int SlotCount() const { return static_cast<int>(m_Values.size()); }

private:
    int Index(int slot) const;

    std::vector<int32_t> m_Values;
    std::vector<int32_t> m_Progress;
    int32_t m_Least = 0;
    int32_t m_Greatest = 0;
    int32_t m_Step = 0;
    bool m_Ranged = false;
    bool m_Restart = true;
};

template <> bool CPPValue<float>::Load(const TiXmlElement* element, const char* prefix);
template <> bool CPPValue<PPVec3>::Load(const TiXmlElement* element, const char* prefix);

extern template class CPPValue<float>;
extern template class CPPValue<PPVec3>;

} // namespace qorgame
