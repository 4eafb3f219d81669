#include "gui/GUIExtensionLink.h"

#include "gui/GUIBaseObject.h"

namespace qorgame
{

namespace
{

const SGUIExtensionLink* g_pLink = nullptr;

} // namespace

void SetGUIExtensionLink(const SGUIExtensionLink* link)
{
    g_pLink = link;
}

const SGUIExtensionLink* GetGUIExtensionLink()
{
    return g_pLink;
}

CGUIBaseObject* MakeLinkedProgressBar(CGUIBaseObject* parent)
{
    if (g_pLink != nullptr && g_pLink->makeProgressBar != nullptr)
    {
        return g_pLink->makeProgressBar(parent);
    }
    return new CGUIBaseObject(parent);
}

} // namespace qorgame
