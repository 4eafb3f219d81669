#include "app/AppScreenEdges.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/BaseGameApp.h"
#include "app/EngineGlobals.h"
#include "input/InputMouseWinClassic.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"
#include "system/FrameCode.h"

float ScreenEdgeOffsetX(float kx)
{
    const float roomX = (std::min(FovX, MaxViewWidth) - MinViewWidth) / 2.0f;
    return kx * (roomX - (kx > 0.0f ? ScreenInsets.right : ScreenInsets.left));
}

void AnchorToScreenEdges(qorgame::CBaseGeometryObject* object, float kx, float kz)
{
    if (object == nullptr)
    {
        return;
    }
    object->LoadPosX();
    object->LoadPosZ();
    qorgame::Vec3f position = object->GetPosition3D();
    const float roomZ = (std::min(FovY, MaxViewHeight) - MinViewHeight) / 2.0f;
    position.x += ScreenEdgeOffsetX(kx);
    position.z += kz * (roomZ - (kz > 0.0f ? ScreenInsets.top : ScreenInsets.bottom));
    object->SetPosition3D(position);
}

void ActivateGameCursor()
{
    if (g_pMouseCursor == nullptr || g_pCurrentCursor == g_pMouseCursor)
    {
        return;
    }
    g_pCurrentCursor = g_pMouseCursor;
    g_pCurrentCursor->Update(0.0f);
    g_pCurrentCursor->UpdatePosition();
}

namespace
{
// Strictly inside the model's x-z extent.
bool IsOver(qorgame::CStaticObject3D* model, const qorgame::Vec3f& point)
{
    if (model == nullptr)
    {
        return false;
    }
    const qormath::AABBox3<float> box = model->GetAABBox(qorgame::kBoxPlaced);
    const float left = std::min(box.vMin.x, box.vMax.x);
    const float right = std::max(box.vMin.x, box.vMax.x);
    const float bottom = std::min(box.vMin.z, box.vMax.z);
    const float top = std::max(box.vMin.z, box.vMax.z);
    return point.x > left && point.x < right && point.z > bottom && point.z < top;
}
} // namespace

QOR_FRAME_CODE bool CBaseGameApp::SwallowClicksOnEdgeModels()
{
    if (!ScreenEdgeTestOn || m_darknessLeft == nullptr || g_pCurrentCursor == nullptr)
    {
        return false;
    }
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    if (!mouse->IsButton(0, 4))
    {
        return false;
    }
    const qorgame::Vec3f point = g_pCurrentCursor->GetPosition3D(true);
    if (!IsOver(m_darknessLeft, point) && !IsOver(m_darknessRight, point) && !IsOver(m_darknessTop, point))
    {
        return false;
    }
    mouse->ClearStateButtons(false);
    return true;
}

void CBaseGameApp::RenderEdgeModels()
{
    if (!ScreenEdgeTestOn)
    {
        return;
    }
    const float width = FovX;
    const float height = FovY;
    if (m_darknessLeft != nullptr)
    {
        m_darknessLeft->SetPosition3D(
            qorgame::Vec3f(-((m_fDarknessWidth - width) * 0.5f + (width - ScreenInsets.left)), 0.0f, 0.0f));
        m_darknessLeft->Render();
    }
    if (m_darknessRight != nullptr)
    {
        m_darknessRight->SetPosition3D(
            qorgame::Vec3f((m_fDarknessWidth - width) * 0.5f + (width - ScreenInsets.right), 0.0f, 0.0f));
        m_darknessRight->Render();
    }
    if (m_darknessTop != nullptr)
    {
        m_darknessTop->SetPosition3D(
            qorgame::Vec3f(0.0f, 0.0f, (m_fDarknessHeight - height) * 0.5f + (height - ScreenInsets.top)));
        m_darknessTop->Render();
    }
}
