#pragma once
// The text reference of a cut-scene, dialogue, item or hint record read from its XML element: the group comes from
// the caller, the key from one attribute of the element. Main thread only (it may log).

#include "text/TextManager.h"

class TiXmlElement;

namespace qorgame
{

// Empties both fields of `key`; with an element, the group field takes `group` and the key field the value of the
// attribute `attribute`, found without regard to ASCII letter case (empty when absent). Each field keeps at most 99
// characters: a longer group or value is cut there with a warning. Both fields are always terminated.
void ReadTextKey(SInitInfoKeyText& key, const TiXmlElement* element, const wchar_t* group, const char* attribute);

} // namespace qorgame
