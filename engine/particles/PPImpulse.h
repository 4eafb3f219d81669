#pragma once
// The start impulse and start offset of a particle: a direction (vector generator), a magnitude and a turn angle
// about the y axis (float generators, the angle's attributes prefixed with "a"), combined per slot. A direction
// that varies is normalised before it is scaled; a constant one is used as written. The offset can take its
// direction from the impulse of the same move entry instead (child "DirFromImpulse"). Main thread only.

#include <vector>

#include "particles/PPValue.h"

class TiXmlElement;

namespace qorgame
{

class CPPImpulse
{
public:
    CPPImpulse() = default;
    virtual ~CPPImpulse() = default;

    // One result a slot when any part varies (or while there is none); every part that varies gets a slot too.
    virtual void AddSlot();
    virtual void RemoveLastSlot();
    // The slot's result: direction times magnitude, turned about y by the angle. A slot outside the results is
    // ignored when a part varies (otherwise the shared result is computed).
    virtual void Calculate(int slot);
    // The slot's result; the shared one when no part varies; the zero vector for a bad slot or no results.
    virtual PPVec3 Get(int slot) const;
    // Progress 0 in all three parts for the slot.
    virtual void ZeroSlot(int slot);
    // Empties everything and sets the three parts to their defaults.
    virtual void Clear();
    // Clear, then the direction, the magnitude (no prefix) and the angle (prefix "a") from the element.
    virtual bool Load(const TiXmlElement* element);
    // Progress 0 for the slot in the parts whose restart flag is set.
    virtual void RestartSlot(int slot);

    bool IsPerSlot() const;
    const CPPValue<PPVec3>& Direction() const { return m_Direction; }
    const CPPValue<float>& Magnitude() const { return m_Magnitude; }
    const CPPValue<float>& Angle() const { return m_Angle; }

protected:
    // Scales the direction and turns the result, then stores it at `index`.
    void Finish(int slot, int index, PPVec3 direction);
    // The entry of the results a slot uses, or -1.
    int ResultIndex(int slot) const;

    std::vector<PPVec3> m_Results;
    CPPValue<PPVec3> m_Direction;
    CPPValue<float> m_Magnitude;
    CPPValue<float> m_Angle;
};

class CPPDeltaPos : public CPPImpulse
{
public:
    CPPDeltaPos() = default;
    // A copy does not keep the link: it would point into another move entry.
    CPPDeltaPos(const CPPDeltaPos& other) : CPPImpulse(other), m_DirFromImpulse(other.m_DirFromImpulse) {}
    CPPDeltaPos& operator=(const CPPDeltaPos& other)
    {
        CPPImpulse::operator=(other);
        m_DirFromImpulse = other.m_DirFromImpulse;
        m_Impulse = nullptr;
        return *this;
    }

    // With the direction-from-impulse flag and a linked impulse, the direction is that impulse's result for the
    // slot, normalised; otherwise its own direction, unnormalised.
    void Calculate(int slot) override;
    void Clear() override;
    bool Load(const TiXmlElement* element) override;

    bool IsDirFromImpulse() const { return m_DirFromImpulse; }
    // Not owned; the move entry that holds both sets it.
    void SetImpulse(const CPPImpulse* impulse) { m_Impulse = impulse; }
    const CPPImpulse* GetImpulse() const { return m_Impulse; }

private:
    bool m_DirFromImpulse = false;
    const CPPImpulse* m_Impulse = nullptr;
};

} // namespace qorgame
