#include "particles/PPCommon.h"

#include <cmath>
#include <limits>

#include "core/Random.h"
#include "objects/GeometryMath.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

float PPRandUnit()
{
    return static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax);
}

PPVec3 PPNormalised(const PPVec3& v)
{
    return Normalised(v);
}

int32_t PPTruncToInt(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

bool PPReadFloat(const TiXmlElement* element, const std::string& name, float& out)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    if (!attribute)
    {
        return false;
    }
    out = FloatValue(attribute);
    return true;
}

bool PPReadInt(const TiXmlElement* element, const std::string& name, int32_t& out)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    if (!attribute)
    {
        return false;
    }
    out = IntValue(attribute);
    return true;
}

bool PPReadBool(const TiXmlElement* element, const std::string& name, bool& out)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    if (!attribute)
    {
        return false;
    }
    out = BoolValue(attribute);
    return true;
}

bool PPHasAttribute(const TiXmlElement* element, const std::string& name)
{
    return FindAttributeUpper(element, name) != nullptr;
}

bool PPReadText(const TiXmlElement* element, const std::string& name, std::wstring& out)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    if (!attribute)
    {
        return false;
    }
    out = ValueUnicode(attribute);
    return true;
}

} // namespace qorgame
