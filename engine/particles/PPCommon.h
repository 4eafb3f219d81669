#pragma once
// Small pieces the older particle system's value generators share: the vector type, the draw of a random number
// in 0..1 from the engine's 15-bit generator, integer sums that wrap instead of overflowing, a float-to-int
// truncation that stays defined for values no int holds, and the attribute reads of the state file (names
// matched ignoring case). Main thread only.

#include <cstdint>
#include <string>

#include "core/QorMath.h"

class TiXmlElement;

namespace qorgame
{

using PPVec3 = qormath::Vec3<float>;

// The engine generator's value divided by 32767: 0 to 1, both ends included.
float PPRandUnit();

inline PPVec3 PPAdd(const PPVec3& a, const PPVec3& b)
{
    return PPVec3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline PPVec3 PPSub(const PPVec3& a, const PPVec3& b)
{
    return PPVec3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline PPVec3 PPScale(const PPVec3& a, float s)
{
    return PPVec3(a.x * s, a.y * s, a.z * s);
}
inline bool PPIsZero(const PPVec3& a)
{
    return a.x == 0.0f && a.y == 0.0f && a.z == 0.0f;
}
// Divides by the length unless the squared length is exactly 1 or the vector is zero.
PPVec3 PPNormalised(const PPVec3& v);

// Two's-complement sums: counters driven by data may run past the int range and wrap, as they did on the
// platform the data was made for, without undefined behaviour.
inline int32_t PPWrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// The integer part of a value, clamped to the int range; NaN gives 0.
int32_t PPTruncToInt(double value);

// The entry a slot of a generator uses: a generator that varies keeps one entry a slot, one that does not a single
// shared entry; -1 when there is no such entry.
inline int PPSlotEntry(int slot, int entries, bool perSlot)
{
    if (!perSlot)
    {
        return entries > 0 ? 0 : -1;
    }
    return (slot >= 0 && slot < entries) ? slot : -1;
}

// Attribute reads by name ignoring case; each answers whether the attribute is there and leaves `out` alone
// when it is not.
bool PPReadFloat(const TiXmlElement* element, const std::string& name, float& out);
bool PPReadInt(const TiXmlElement* element, const std::string& name, int32_t& out);
// False only for "false" or "0" (any letter case).
bool PPReadBool(const TiXmlElement* element, const std::string& name, bool& out);
bool PPHasAttribute(const TiXmlElement* element, const std::string& name);
// The value as wide text of at most 1999 characters; false when the attribute is missing.
bool PPReadText(const TiXmlElement* element, const std::string& name, std::wstring& out);

} // namespace qorgame
