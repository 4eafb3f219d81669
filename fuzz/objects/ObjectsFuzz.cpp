// The XML readers of the placed objects: the static object (with its model and placement), the mouse trigger (model,
// default names, rectangle, sounds and commands), the triangle set and the point set, each loaded from the element
// the input holds, as a scene loads them, over the null GPU layer with the target's model files. The first byte picks
// the object (bits 0-1), the placement flag 8 (bit 2), a default file or model name (bit 3) and the vertex data in
// memory (bit 4); the rest is the element. The loaded object is then placed, picked, drawn and released.
#include <tinyxml.h>

#include <cstdint>
#include <string>

#include "ObjectModels.h"
#include "gpu/GpuPlatformNull.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "objects/TriggerMouse3D.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace
{

using qorgame::Vec3f;

qormath::Rect2<float> WideRect()
{
    qormath::Rect2<float> rect;
    rect.left = -100, rect.top = 100, rect.right = 100, rect.bottom = -100;
    return rect;
}

void UseStatic(TiXmlElement* element, uint32_t flags, bool withDefault)
{
    qorgame::CStaticObject3D object;
    object.Load(element, withDefault ? std::wstring(L"m\\models.qorm") : std::wstring(), flags);
    object.LoadTriggerModel(L"m\\hit.qort", L"area", flags);
    object.Render();
    object.RenderShadow(1.0f, 2.0f, 0.5f);
    object.InRect(WideRect());
    object.GetAABBox(1);
    object.Pick3D(Vec3f(0.5f, 0.0f, 0.2f), 1);
    qorgame::CStaticObject3D copy(object);
    copy.Render();
}

void UseTrigger(TiXmlElement* element, uint32_t flags, bool withDefault)
{
    qorgame::CTriggerMouse3D trigger;
    trigger.Load(element, withDefault ? L"m\\hit.qort" : L"", withDefault ? L"btn" : L"", flags);
    float height = 0.0f;
    trigger.Pick3D(Vec3f(0.2f, 0.0f, 0.2f), height, 1);
    trigger.Pick2D(qorgame::kCoordUnits2D, qormath::Vec2<float>(10.0f, 10.0f), 1);
    trigger.GetAABBox(1);
    trigger.Render();
    delete trigger.Clone();
}

void UseTriangles(TiXmlElement* element, uint32_t flags, bool withDefault)
{
    qorgame::CTriangleObject3D triangles;
    if (withDefault)
    {
        triangles.Load(element, std::wstring(L"m\\hit.qort"), flags);
    }
    else
    {
        triangles.Load(element, flags);
    }
    float height = 0.0f;
    triangles.PickOrthoPointY(Vec3f(0.2f, 0.0f, 0.2f), height, 1);
    triangles.PickOrthoPointX(Vec3f(0.0f, 0.0f, 0.0f), 0);
    triangles.PickOrthoPointZ(Vec3f(0.0f, 0.0f, 0.0f), 0);
    if (triangles.CreateRegion())
    {
        Vec3f point;
        triangles.GetPoint(point, 1);
    }
    triangles.InRect(WideRect());
    triangles.Render();
    qorgame::CTriangleObject3D copy;
    copy = triangles;
    copy.Render();
}

void UsePoints(TiXmlElement* element, uint32_t flags)
{
    qorgame::CPointObject3D points;
    points.Load(element, flags);
    const uint32_t count = points.GetCountPoints();
    Vec3f list[8];
    points.GetListPoints(list, 8, true);
    if (count > 0)
    {
        points.SetPoint(count - 1, points.GetPoint(0, true));
    }
    points.GetPoint(count, false);
    points.Render();
    qorgame::CPointObject3D copy(points);
    copy.Render();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool written = []
    {
        for (const auto& [name, bytes] : qorfuzz::ObjectModelFiles())
        {
            if (qorfuzz::WriteScratch("data/" + name, bytes).empty())
            {
                return false;
            }
        }
        return true;
    }();
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string text = input.Rest();
    TiXmlDocument document;
    document.Parse(text.c_str());
    TiXmlElement* element = document.RootElement();
    if (!written)
    {
        return 0;
    }
    {
        qorplatform::CGpuPlatformNull platform;
        qorplatform::SetGpuPlatform(&platform);
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(qorfuzz::ScratchPath("data").c_str(), qorfile::RESOURCE_ALL);
        {
            qorcore::CRenderSystemWinClassic render;
            qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
            qorcore::SDevInitParams params;
            params.iWidth = 64;
            params.iHeight = 48;
            params.iScreenOrientation = 1;
            if (render.Init(&window, params))
            {
                render.Set2DOrthoInfo(64.0f, 48.0f);
                render.Set2DSizeInfo(64.0f, 48.0f);
                render.CalculateInterfaceKoef();
                uint32_t flags = (pick & 4) != 0 ? 0x8u : 0u;
                flags |= (pick & 16) != 0 ? 0x1u : 0u;
                const bool withDefault = (pick & 8) != 0;
                switch (pick & 3)
                {
                    case 0:
                        UseStatic(element, flags, withDefault);
                        break;
                    case 1:
                        UseTrigger(element, flags, withDefault);
                        break;
                    case 2:
                        UseTriangles(element, flags, withDefault);
                        break;
                    default:
                        UsePoints(element, flags);
                        break;
                }
            }
        }
        qorplatform::SetGpuPlatform(nullptr);
    }
    qorfuzz::EndInput();
    return 0;
}
