#pragma once
// Where a widget stands on the screen, for the runs that click widgets as a player does: a widget found by name
// anywhere below a form, and the client pixel in the middle of its trigger rectangle, the rectangle in interface
// units through the widget's matrix mapped over the interface's view onto the back buffer. The in-process program
// (PlayThrough.h) and the scene fixture (DemoSceneFixture.h) click widgets through these.

#include <cstdint>
#include <string>
#include <utility>

#include "gui/GUIBaseObject.h"
#include "render/RenderSystemWinClassic.h"

namespace qortest
{

// The first widget of that name below `form` (depth first), or null.
inline qorgame::CGUIBaseObject* FindWidget(qorgame::CGUIBaseObject* form, const std::wstring& name)
{
    if (form == nullptr)
    {
        return nullptr;
    }
    if (qorgame::CGUIBaseObject* child = form->GetChild(name.c_str()))
    {
        return child;
    }
    for (size_t i = 0; i < form->GetCountChildren(); ++i)
    {
        if (qorgame::CGUIBaseObject* found = FindWidget(form->GetChildAt(i), name))
        {
            return found;
        }
    }
    return nullptr;
}

// The client pixel of the interface plane's point (x across, z up, the origin in the view's middle).
inline std::pair<int32_t, int32_t> InterfacePlanePoint(float x, float z)
{
    qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
    const auto& back = rs->GetRenderTargetView()->GetTexture()->GetDesc();
    return {static_cast<int32_t>((x / rs->GetOrthoFovX() + 0.5f) * static_cast<float>(back.width)),
            static_cast<int32_t>((0.5f - z / rs->GetOrthoFovY()) * static_cast<float>(back.height))};
}

// The client pixel in the middle of the widget's trigger rectangle as it is placed now.
inline std::pair<int32_t, int32_t> WidgetScreenPoint(qorgame::CGUIBaseObject* widget)
{
    const qormath::Rect2<float> r = widget->GetRectTrigger(qorgame::kCoordUnits3D, 1);
    return InterfacePlanePoint((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
}

} // namespace qortest
