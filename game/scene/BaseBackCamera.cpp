// The scene's camera: it never moves the game camera but itself, through one world matrix built from its base, the
// vertical scroll (or the fit to the view's height), the animated zoom and its place in the episode's stack.

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "gui/GUIForm.h"
#include "logic/LogicGlobals.h"
#include "objects/BaseGeometryObject.h"
#include "particles/ParticleSystem.h"
#include "scene/BaseBack.h"

namespace
{

// The scene's design extent: 512 either side, 384 up and down; a zoom centre keeps 100 units above the bottom so
// that the panel does not cover it, and a panned zoom stops 270 units down.
constexpr float kHalfWidth = 512.0f;
constexpr float kTop = 384.0f;
constexpr float kCentreBottom = -284.0f;
constexpr float kPanBottom = -270.0f;
constexpr float kFrameHeight = 245.0f;
// Each scene stacked above the first lies this much nearer the camera per place.
constexpr float kStackStep = 100.0f;

void GiveWorld(qorgame::CBaseObject* object, const qorgame::Mat4f& matrix)
{
    if (auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object))
    {
        geometry->SetWorldMatrix3D(matrix);
    }
}

void SetObjectAlpha(CBaseBack& back, int32_t index, float alpha)
{
    if (index < 0 || static_cast<size_t>(index) >= back.m_arObjects.size())
    {
        return;
    }
    if (qorgame::CBaseObject* model = back.m_arObjects[static_cast<size_t>(index)].m_pModel)
    {
        model->SetAlpha(alpha);
    }
}

bool IsVisibleRecord(const CBaseBack& back, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < back.m_arObjects.size() &&
           back.m_arObjects[static_cast<size_t>(index)].m_bVisible != 0;
}

// Gives alpha to the models of a camera entry: a logic-info object, the visible pieces of an object made of pieces
// (those in play, or all the scene file lists), or a model name.
void SetCameraEntryAlpha(CBaseBack& back, const SCameraObject& entry, float alpha, bool allPieces)
{
    if (entry.kind == L"simple")
    {
        CBaseBack::InfoMap::value_type* group = nullptr;
        SInfoObject* object = nullptr;
        if (back.FindInfoObject(entry.group, entry.name, group, object) && object != nullptr)
        {
            SetObjectAlpha(back, object->ind, alpha);
        }
    }
    else if (entry.kind == L"complex")
    {
        CBaseBack::InfoKusokMap::value_type* group = nullptr;
        SInfoKusokObject* object = nullptr;
        if (back.FindInfoKusok(entry.group, entry.name, group, object) && object != nullptr)
        {
            for (const SInfoKusok& piece : allPieces ? object->pieces : object->piecesInPlay)
            {
                if (IsVisibleRecord(back, piece.ind))
                {
                    SetObjectAlpha(back, piece.ind, alpha);
                }
            }
        }
    }
    else if (entry.kind == L"object")
    {
        auto found = back.m_mapModels.find(entry.name);
        if (found != back.m_mapModels.end())
        {
            SetObjectAlpha(back, found->second, alpha);
        }
    }
}

qorgame::Vec3f ClampCentre(const qorgame::Vec3f& target)
{
    return qorgame::Vec3f(std::clamp(target.x, -kHalfWidth, kHalfWidth), 0.0f,
                          std::clamp(target.z, kCentreBottom, kTop));
}

qorgame::Vec3f Mix(const qorgame::Vec3f& from, const qorgame::Vec3f& to, float t)
{
    return qorgame::Vec3f(from.x * (1.0f - t) + to.x * t, from.y * (1.0f - t) + to.y * t,
                          from.z * (1.0f - t) + to.z * t);
}

// Keeps a zoomed view inside the scene. With the frame following, the frame moves by what the centre lost, scaled
// by the zoom, so that it stays on the spot the zoom was meant for.
void LimitPan(CBaseBack& back, bool frameFollows)
{
    const float k = back.m_fZoom;
    const float f = 1.0f - 1.0f / k;
    qorgame::Vec3f& c = back.m_vZoomCentre;
    if (c.x < -kHalfWidth * f)
    {
        if (frameFollows)
        {
            back.m_vFramePos.x = (c.x + kHalfWidth * f) * k;
        }
        c.x = -kHalfWidth * f;
    }
    else if (c.x > kHalfWidth * f)
    {
        if (frameFollows)
        {
            back.m_vFramePos.x = (c.x - kHalfWidth * f) * k;
        }
        c.x = kHalfWidth * f;
    }
    if (c.z > kTop * f)
    {
        if (frameFollows)
        {
            back.m_vFramePos.z = (c.z - kTop * f) * k;
        }
        c.z = kTop * f;
    }
    else if (c.z < kPanBottom * f)
    {
        if (frameFollows)
        {
            back.m_vFramePos.z = (c.z - kPanBottom * f) * k;
        }
        c.z = kPanBottom * f;
    }
    if (frameFollows && back.m_pZoomFrame != nullptr)
    {
        back.m_pZoomFrame->SetPosition3D(back.m_vFramePos);
    }
}

void SetFrame(CBaseBack& back, float alpha, float scale)
{
    if (back.m_pZoomFrame != nullptr)
    {
        back.m_pZoomFrame->SetAlpha(alpha);
        back.m_pZoomFrame->SetScale(scale, 1.0f, scale);
    }
}

} // namespace

float CBaseBack::GetDepthShift()
{
    return 0.0f;
}

void CBaseBack::UpdateWorldMatrix()
{
    const float fovX = g_pCamera != nullptr ? g_pCamera->GetFovX() : FovX;
    const float fovY = g_pCamera != nullptr ? g_pCamera->GetFovY() : FovY;
    const float hx = fovX / 2.0f;
    const float hz = fovY / 2.0f;
    const float hs = std::max(hz, MinViewHeight / 2.0f);

    if (m_bScrolling != 0)
    {
        const float t = m_fScrollT;
        m_vScrollOffset = Mix(m_vScrollTo, m_vScrollFromOffset, t);
        m_vScrollScale = Vec3f((1.0f - t) + t * m_vScrollFromScale.x, (1.0f - t) + t * m_vScrollFromScale.y,
                               (1.0f - t) + t * m_vScrollFromScale.z);
    }

    // The scene keeps covering the view: no edge of it may come inside.
    Vec3f offset = m_vScrollOffset;
    const Vec3f scale = m_vScrollScale;
    if (scale.x >= 1.0f)
    {
        const float w = scale.x * hx;
        if (offset.x - w > -hx)
        {
            offset.x = w - hx;
        }
        if (offset.x + w < hx)
        {
            offset.x = hx - w;
        }
        const float h = hs * scale.z;
        if (offset.z - h > -hz)
        {
            offset.z = h - hz;
        }
        if (offset.z + h < hz)
        {
            offset.z = hz - h;
        }
    }
    m_vScrollOffset = offset;

    Mat4f m = m_matBase;
    const float k = m_fZoom;
    const Vec3f& c = m_vZoomCentre;
    m.m[0][0] += k + scale.x - 2.0f;
    m.m[2][2] += k + scale.z - 2.0f;
    m.m[3][0] += offset.x - k * c.x;
    m.m[3][2] += offset.z - k * c.z + GetDepthShift();
    if (m_pEpisode != nullptr)
    {
        const std::wstring name = GetName();
        const int32_t place = m_pEpisode->GetActiveScenePlace(name);
        if (place > 0 && m_pEpisode->GetActiveSceneRegionType(name) != 2)
        {
            m.m[3][1] = static_cast<float>(place + 1) * kStackStep;
        }
    }
    m_matWorld = m;

    for (SBackObject& record : m_arObjects)
    {
        if (record.m_bFollowWorld != 0 && record.m_iKeepMatrix == 0)
        {
            GiveWorld(record.m_pModel, m_matWorld);
            GiveWorld(record.m_pTriangle, m_matWorld);
        }
    }
    if (m_pParticles != nullptr)
    {
        m_pParticles->SetWorldMatrix3D(m_matWorld);
    }
    if (m_pForm != nullptr)
    {
        m_pForm->SetWorldMatrix3D(m_matWorld);
    }
}

void CBaseBack::ApplyWorldMatrix()
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_iKeepMatrix != 0)
        {
            continue;
        }
        if (record.m_bFormObject == 0)
        {
            GiveWorld(record.m_pModel, m_matWorld);
        }
        GiveWorld(record.m_pTriangle, m_matWorld);
    }
    if (m_pParticles != nullptr)
    {
        m_pParticles->SetWorldMatrix3D(m_matWorld);
    }
    if (m_pForm != nullptr)
    {
        m_pForm->SetWorldMatrix3D(m_matWorld);
    }
}

bool CBaseBack::StartZoom(const Vec3f& target, float scale, float frameScale, float speed, bool drawFrame)
{
    // A speed that is not above 0 would never end the zoom, and the camera event waiting for it would hold the
    // queue for ever; refused like a zoom in the wrong state, so the event ends at once.
    if (m_iZoomState != 0 || !(speed > 0.0f))
    {
        return false;
    }
    m_iZoomState = 1;
    // A negative scale would run the progress backwards: taken as the default like 0.
    m_fZoomScaleX = scale > 0.0f ? scale : 2.0f;
    m_fZoomFrameScale = frameScale != 0.0f ? frameScale : 2.0f;
    m_fZoomFrom = 1.0f;
    m_fZoomTo = m_fZoomScaleX;
    m_fZoom = 1.0f;
    m_fFrameFrom = 2.0f;
    m_fFrameTo = m_fZoomFrameScale;
    m_fFrameScale = 2.0f;
    m_vZoomCentreFrom = Vec3f();
    m_vZoomCentreTo = ClampCentre(target);
    m_vZoomCentre = Vec3f();
    m_vFramePos = Vec3f(0.0f, kFrameHeight, 0.0f);
    m_bDrawZoomFrame = drawFrame ? 1 : 0;
    m_fZoomSpeed = speed;
    m_fZoomT = 0.0f;
    UpdateZoom(0.0f, false);
    SetCameraObjectsAlpha(0.0f);
    return true;
}

bool CBaseBack::ZoomToObject(const std::wstring& name, float scale, float frameScale, float speed, bool drawFrame)
{
    if (m_iZoomState != 0)
    {
        return false;
    }
    auto positionOf = [](qorgame::CBaseObject* first, qorgame::CBaseObject* second)
    {
        for (qorgame::CBaseObject* object : {first, second})
        {
            if (auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object))
            {
                return geometry->GetPosition3D();
            }
        }
        return Vec3f();
    };
    Vec3f target;
    auto model = m_mapModels.find(name);
    auto triangle = m_mapTriangles.find(name);
    if (model != m_mapModels.end() && model->second >= 0 && static_cast<size_t>(model->second) < m_arObjects.size())
    {
        const SBackObject& record = m_arObjects[static_cast<size_t>(model->second)];
        target = positionOf(record.m_pModel, record.m_pTriangle);
    }
    else if (triangle != m_mapTriangles.end() && triangle->second >= 0 &&
             static_cast<size_t>(triangle->second) < m_arObjects.size())
    {
        const SBackObject& record = m_arObjects[static_cast<size_t>(triangle->second)];
        target = positionOf(record.m_pTriangle, record.m_pModel);
    }
    else
    {
        return false;
    }
    // A refused zoom is passed on, so that the camera event that asked for it ends instead of waiting.
    if (!StartZoom(target, scale, frameScale, speed, drawFrame))
    {
        return false;
    }
    SetCameraObjectsAlpha(0.0f);
    return true;
}

void CBaseBack::UpdateZoom(float seconds, bool force)
{
    if (!force && (m_arEvents.empty() || (m_arEvents.front() != 2 && m_arEvents.front() != 8)))
    {
        return;
    }
    // A smaller zoom runs faster, so that every zoom takes about as long on screen.
    float step = seconds;
    if (m_fZoomScaleX < 2.0f)
    {
        step = seconds * 2.0f / m_fZoomScaleX;
    }
    m_fZoomT += step * m_fZoomSpeed;

    if (m_iZoomState == 1)
    {
        if (m_fZoomT < 0.5f)
        {
            const float u = 2.0f * m_fZoomT;
            m_fZoom = m_fZoomFrom * (1.0f - u) + m_fZoomTo * u;
            m_fFrameScale = m_fFrameFrom * (1.0f - u) + m_fFrameTo * u;
            m_vZoomCentre = Mix(m_vZoomCentreFrom, m_vZoomCentreTo, u);
            SetFrame(*this, u, m_fFrameScale);
        }
        else
        {
            SetFrame(*this, 1.0f, m_fFrameTo);
            m_fZoom = m_fZoomTo;
            m_vZoomCentre = m_vZoomCentreTo;
            m_iZoomState = 2;
            if (!force && m_arEvents.front() != 8)
            {
                PopEvent(false);
            }
        }
        LimitPan(*this, true);
        UpdateWorldMatrix();
    }
    else if (m_iZoomState == 3)
    {
        if (m_fZoomT < 1.0f)
        {
            const float t = m_fZoomT;
            SetCameraObjectsAlpha(std::min(2.0f * t, 1.0f));
            m_fZoom = (1.0f - t) * m_fZoomFrom + t * m_fZoomTo;
            m_fFrameScale = (1.0f - t) * m_fFrameFrom + t * m_fFrameTo;
            m_vZoomCentre = Mix(m_vZoomCentreFrom, m_vZoomCentreTo, t);
            SetFrame(*this, 1.0f - t, m_fFrameScale);
        }
        else
        {
            SetFrame(*this, 0.0f, m_fFrameTo);
            SetCameraObjectsAlpha(1.0f);
            ClearCameraObjects();
            m_fZoom = m_fZoomTo;
            m_fFrameScale = m_fFrameTo;
            m_vZoomCentre = m_vZoomCentreTo;
            m_iZoomState = 0;
            if (!force && m_arEvents.front() != 8)
            {
                PopEvent(false);
            }
        }
        LimitPan(*this, false);
        UpdateWorldMatrix();
    }
}

bool CBaseBack::ZoomOut()
{
    if (m_iZoomState != 2)
    {
        return false;
    }
    m_fZoomFrom = m_fZoomScaleX;
    m_fZoom = m_fZoomScaleX;
    m_fZoomTo = 1.0f;
    m_fFrameFrom = m_fZoomFrameScale;
    m_fFrameScale = m_fZoomFrameScale;
    m_fFrameTo = 2.0f;
    m_vZoomCentreFrom = m_vZoomCentre;
    m_vZoomCentreTo = Vec3f();
    m_fZoomT = 0.0f;
    m_iZoomState = 3;
    UpdateZoom(0.0f, false);
    return true;
}

void CBaseBack::PanZoom(const Vec3f& centre)
{
    if (m_iZoomState != 2)
    {
        return;
    }
    m_vZoomCentre = ClampCentre(centre);
    LimitPan(*this, true);
    UpdateWorldMatrix();
}

void CBaseBack::RenderZoomFrame()
{
    if (m_iZoomState != 0 && m_pZoomFrame != nullptr && m_bDrawZoomFrame != 0)
    {
        m_pZoomFrame->Render();
    }
}

void CBaseBack::SetCameraObjectsAlpha(float alpha)
{
    // Copied: a scene class's lookup may touch the list.
    const std::vector<SCameraObject> entries = m_arCameraObjects;
    for (const SCameraObject& entry : entries)
    {
        SetCameraEntryAlpha(*this, entry, alpha, true);
    }
}

void CBaseBack::AddCameraObject(const std::wstring& kind, const std::wstring& group, const std::wstring& name)
{
    for (const SCameraObject& entry : m_arCameraObjects)
    {
        if (entry.kind == kind && entry.group == group && entry.name == name)
        {
            return;
        }
    }
    m_arCameraObjects.push_back({kind, group, name});
    SetCameraEntryAlpha(*this, m_arCameraObjects.back(), 0.0f, false);
}

void CBaseBack::AddCameraObjectsBySelection(const std::wstring& prefix, int32_t first, int32_t last)
{
    std::vector<int32_t> indices;
    CollectObjectsByMask(prefix, first, last, indices);
    for (int32_t index : indices)
    {
        if (index >= 0 && static_cast<size_t>(index) < m_arObjects.size())
        {
            const std::wstring name = m_arObjects[static_cast<size_t>(index)].m_sNameModel;
            AddCameraObject(L"object", L"", name);
        }
    }
}

void CBaseBack::ClearCameraObjects()
{
    m_arCameraObjects.clear();
}

void CBaseBack::SetVerticalScroll(float position, bool immediate)
{
    if (m_pParent != nullptr || m_bScrolling != 0)
    {
        return;
    }
    m_fScrollPos = position;
    m_bScrolling = 1;
    m_fScrollT = 1.0f;
    m_vScrollFromOffset = m_vScrollOffset;
    m_vScrollFromScale = m_vScrollScale;
    UpdateWorldMatrix();
    const float p = std::clamp(position, -1.0f, 1.0f);
    m_vScrollTo = Vec3f(0.0f, 0.0f, (std::min(FovY, MaxViewHeight) - MinViewHeight) * 0.5f * p);
    if (immediate || qorgame::DebugSkipMode != 0)
    {
        m_fScrollT = 0.0f;
        m_vScrollOffset = m_vScrollTo;
        m_vScrollScale = Vec3f(1.0f, 1.0f, 1.0f);
        m_bScrolling = 0;
        UpdateWorldMatrix();
    }
}

void CBaseBack::FitToScreenHeight(float height, bool keepWidth)
{
    if (!(height > 0.0f))
    {
        return;
    }
    float s = FovY / height;
    if (keepWidth)
    {
        s = std::max(s, FovX / MaxViewWidth);
    }
    if (s < 1.0f)
    {
        m_vScrollScale = Vec3f(s, 1.0f, s);
        m_bScrolling = 0;
        m_fScrollT = 0.0f;
        UpdateWorldMatrix();
    }
}
