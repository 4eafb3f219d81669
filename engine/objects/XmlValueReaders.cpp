#include "objects/XmlValueReaders.h"

#include <tinyxml.h>

#include <cmath>

#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

// The attribute's value when the element has it; the target is left alone otherwise.
bool ReadValueFloat(const TiXmlElement* element, const char* name, float& target)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    if (attribute == nullptr)
    {
        return false;
    }
    target = FloatValue(attribute);
    return true;
}

} // namespace

qormath::Rect2<float> LoadRect2(const TiXmlElement* element)
{
    qormath::Rect2<float> rect;
    if (element == nullptr)
    {
        return rect;
    }
    if (ReadValueFloat(element, "left", rect.left))
    {
        ReadValueFloat(element, "top", rect.top);
        ReadValueFloat(element, "right", rect.right);
        ReadValueFloat(element, "bottom", rect.bottom);
    }
    else
    {
        ReadValueFloat(element, "x", rect.left);
        ReadValueFloat(element, "y", rect.top);
        float size = 0.0f;
        if (ReadValueFloat(element, "w", size))
        {
            rect.right = rect.left + size;
        }
        if (ReadValueFloat(element, "h", size))
        {
            rect.bottom = rect.top - size;
        }
    }
    rect.width = std::fabs(rect.right - rect.left);
    rect.height = std::fabs(rect.bottom - rect.top);
    return rect;
}

qormath::Vec3<float> LoadVec3(const TiXmlElement* element)
{
    qormath::Vec3<float> v;
    if (element != nullptr)
    {
        ReadValueFloat(element, "x", v.x);
        ReadValueFloat(element, "y", v.y);
        ReadValueFloat(element, "z", v.z);
    }
    return v;
}

void LoadEventSoundName(const TiXmlElement* sounds, const wchar_t* tag, std::wstring& target)
{
    if (sounds == nullptr || tag == nullptr)
    {
        return;
    }
    const TiXmlElement* child = FirstChildElementUpper(sounds, tag);
    if (child == nullptr)
    {
        return;
    }
    const TiXmlAttribute* name = FindAttributeUpper(child, "Name");
    target = name != nullptr ? ValueUnicode(name) : std::wstring();
}

} // namespace qorgame
