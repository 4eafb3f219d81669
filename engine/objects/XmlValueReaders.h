#pragma once
// Small values read out of the XML elements of scene objects, mouse triggers, widgets and dialogs: a rectangle, a
// three-component vector and the name of an event sound. Attribute and child names match in any letter case (the
// first match counts); numbers are floats by the standard conversion, text that holds no number reading 0. They
// sit with the objects because objects and widgets alike read with them. Any thread; no state.

#include <string>

#include "core/QorMath.h"
#include "core/Rect2.h"

class TiXmlElement;

namespace qorgame
{

// From "left", "top", "right", "bottom" when "left" is there (each missing one 0; "x", "y", "w", "h" are then
// ignored), else left = "x", top = "y", right = left + "w" (0 without "w"), bottom = top - "h" (0 without "h").
// Width and height are |right - left| and |bottom - top|; both factors 1 and the last value 0. A null element
// gives the empty rectangle.
qormath::Rect2<float> LoadRect2(const TiXmlElement* element);

// "x", "y", "z", each 0 when missing; (0, 0, 0) for a null element.
qormath::Vec3<float> LoadVec3(const TiXmlElement* element);

// The first child of the "Sounds" element named by the tag: its "Name" (the empty text when it has none) becomes
// the target. A missing child, or a null element, leaves the target alone.
void LoadEventSoundName(const TiXmlElement* sounds, const wchar_t* tag, std::wstring& target);

} // namespace qorgame
