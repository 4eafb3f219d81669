#pragma once
// The widgets of the GUI extensions (engine/guiext, above this folder) that forms make and property viewers write:
// the progress bars. This folder reaches them through a table of functions that the extensions install when the
// engine library loads, so it never includes them. Without a table installed a form makes a plain widget for a
// "ProgressBar" component and a viewer writes no progress. Main thread only.

#include <cstdint>

namespace qorgame
{

class CGUIBaseObject;

struct SGUIExtensionLink
{
    // A new progress bar under the parent, owned by the caller.
    CGUIBaseObject* (*makeProgressBar)(CGUIBaseObject* parent);
    // Writes a progress value into a progress bar (view type 8) or an extended one (16); false, with nothing
    // written, when the widget is not of that class.
    bool (*setProgress)(CGUIBaseObject* widget, int32_t viewType, float value);
};

// Not owned; null removes the table.
void SetGUIExtensionLink(const SGUIExtensionLink* link);
const SGUIExtensionLink* GetGUIExtensionLink();

// The form's maker of "ProgressBar" components (a plain widget without the table).
CGUIBaseObject* MakeLinkedProgressBar(CGUIBaseObject* parent);

} // namespace qorgame
