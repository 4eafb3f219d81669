// Installs the link through which forms make progress bars and property viewers write them, when the engine
// library loads.
#include "gui/GUIExtensionLink.h"
#include "guiext/GUIProgressBar.h"
#include "guiext/GUIProgressBarEx.h"

namespace qorgame
{

namespace
{

CGUIBaseObject* MakeProgressBar(CGUIBaseObject* parent)
{
    return new CGUIProgressBar(parent);
}

bool SetProgress(CGUIBaseObject* widget, int32_t viewType, float value)
{
    if (viewType == 8)
    {
        if (auto* bar = dynamic_cast<CGUIProgressBar*>(widget))
        {
            bar->SetProgress(value);
            return true;
        }
    }
    else if (viewType == 16)
    {
        if (auto* bar = dynamic_cast<CGUIProgressBarEx*>(widget))
        {
            bar->SetProgress(value);
            return true;
        }
    }
    return false;
}

const SGUIExtensionLink kLink{MakeProgressBar, SetProgress};

struct SInstall
{
    SInstall() { SetGUIExtensionLink(&kLink); }
};

const SInstall g_Install;

} // namespace

} // namespace qorgame
