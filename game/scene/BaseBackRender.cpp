// Drawing a scene's records pass by pass, and the alpha effects of its objects: timed fades, the dimming layer and
// the event overlay lent by the panel, scripted moves, the pause of its videos and the developer's selection.

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "app/StringPathHelpers.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "gui/GUIForm.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleSystem.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"

uint8_t g_bRenderOnlyStateOne = 0;

namespace
{

// Dimming and the event overlay fade at this rate a second (a full fade takes 0.25 s).
constexpr float kOverlayRate = 4.0f;

// Pass 2 draws mode 4, pass 1 modes 2 and 3, every other pass the rest.
bool BelongsToPass(int32_t mode, int32_t pass)
{
    if (pass == 2)
    {
        return mode == 4;
    }
    if (pass == 1)
    {
        return mode == 2 || mode == 3;
    }
    return mode != 2 && mode != 3 && mode != 4;
}

// A record takes part in every scene mode while its list is empty.
bool InSceneMode(const SBackObject& record)
{
    if (record.m_arModes.empty())
    {
        return true;
    }
    const int32_t mode = qorgame::GetCurrentPlayer().SceneMode;
    return std::find(record.m_arModes.begin(), record.m_arModes.end(), mode) != record.m_arModes.end();
}

bool IsHogEffect(const std::wstring& name)
{
    return name == L"hog_effect" || name == L"hog_effect1" || name == L"hog_effect2";
}

bool ValidIndex(const CBaseBack& back, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < back.m_arObjects.size();
}

// The truncation source of a record (drawn once a frame, under depth testing) and then its model.
void DrawWithTruncation(CBaseBack& back, const SBackObject& record)
{
    qorgame::CBaseObject* source = nullptr;
    if (record.m_pTruncateModel != nullptr)
    {
        source = record.m_pTruncateModel;
    }
    else if (record.m_pTruncateMaxAnim != nullptr)
    {
        source = record.m_pTruncateMaxAnim;
    }
    else if (record.m_pTruncateMaxAnim2 != nullptr)
    {
        source = record.m_pTruncateMaxAnim2;
    }
    if (source == nullptr)
    {
        record.m_pModel->Render();
        return;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem();
    if (rs != nullptr)
    {
        rs->SetGlobalZEnable(true, true);
    }
    if (back.MarkAttachmentDrawn(source))
    {
        if (record.m_pTruncateModel != nullptr)
        {
            record.m_pTruncateModel->RenderTruncateTexture();
        }
        else if (record.m_pTruncateMaxAnim != nullptr)
        {
            record.m_pTruncateMaxAnim->RenderTruncateTexture();
        }
        else
        {
            record.m_pTruncateMaxAnim2->RenderTruncateTexture();
        }
    }
    record.m_pModel->Render();
    if (rs != nullptr)
    {
        rs->PopGlobalZEnable();
    }
}

// The alpha of a move at progress t. A fade point that leaves no room to fade (0 when appearing, 1 when vanishing)
// gives 1 rather than a division by zero.
float MoveAlpha(int32_t mode, float t, float fadePoint)
{
    if (mode == 0)
    {
        if (t > fadePoint || fadePoint == 0.0f)
        {
            return 1.0f;
        }
        return t / fadePoint;
    }
    if (t <= fadePoint || fadePoint == 1.0f)
    {
        return 1.0f;
    }
    return 1.0f - (t - fadePoint) / (1.0f - fadePoint);
}

} // namespace

void CBaseBack::RenderPass(int32_t pass)
{
    qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem();
    const bool noBlend = m_bNoBlend != 0 && rs != nullptr;
    if (noBlend)
    {
        rs->SetGlobalBlendEnable(false, true);
    }
    for (size_t i = 0; i < m_arObjects.size(); ++i)
    {
        const SBackObject& record = m_arObjects[i];
        if (g_bRenderOnlyStateOne != 0 && record.m_iState != 1)
        {
            continue;
        }
        const bool drawable =
            record.m_bVisible != 0 && record.m_pModel != nullptr && record.m_bNoRender == 0 && InSceneMode(record);
        const bool depth = record.m_bDepthTest != 0 && rs != nullptr;
        if (depth)
        {
            rs->SetGlobalZEnable(true, true);
        }
        if (drawable)
        {
            RenderObject(record, static_cast<int32_t>(i), pass);
        }
        // The table may have changed under a scene class's drawing.
        if (i < m_arObjects.size())
        {
            const SBackObject& shown = m_arObjects[i];
            if (shown.m_pTriangle != nullptr && shown.m_iState == 1 &&
                (m_bShowAllTriangles != 0 || (shown.m_bActive != 0 && m_bShowActiveTriangles != 0)) &&
                BelongsToPass(shown.m_iTopRender, pass))
            {
                shown.m_pTriangle->Render();
            }
        }
        if (depth)
        {
            rs->PopGlobalZEnable();
        }
    }
    if (noBlend)
    {
        rs->PopGlobalBlendEnable();
    }
}

void CBaseBack::RenderObject(const SBackObject& record, int32_t index, int32_t pass)
{
    if (!qorgame::GetCurrentPlayer().Difficulty.Hog && IsHogEffect(record.m_sNameModel))
    {
        return;
    }
    if (!BelongsToPass(record.m_iTopRender, pass) || record.m_pModel == nullptr)
    {
        return;
    }
    if (record.m_bCustomRender != 0)
    {
        RenderEntry(record);
        return;
    }
    if (record.m_pTruncateModel != nullptr || record.m_pTruncateMaxAnim != nullptr ||
        record.m_pTruncateMaxAnim2 != nullptr)
    {
        DrawWithTruncation(*this, record);
        return;
    }
    auto* model = index == m_iSelectedModel ? dynamic_cast<qorgame::CStaticObject3D*>(record.m_pModel) : nullptr;
    if (model != nullptr)
    {
        // The selected model shows in the selection colour; every sub-mesh gets its own material back.
        qorcore::CMesh& mesh = model->GetMesh();
        const int32_t count = mesh.GetCountSubMeshes();
        std::vector<SColorMaterial> own;
        own.reserve(static_cast<size_t>(std::max(count, 0)));
        for (int32_t s = 0; s < count; ++s)
        {
            own.push_back(mesh.GetD3DMaterial(s));
            mesh.SetD3DMaterial(s, m_SelectMaterial);
        }
        model->Render();
        for (int32_t s = 0; s < count; ++s)
        {
            mesh.SetD3DMaterial(s, own[static_cast<size_t>(s)]);
        }
        return;
    }
    record.m_pModel->Render();
}

void CBaseBack::RenderEntry(const SBackObject& record)
{
    if (record.m_pModel == nullptr)
    {
        return;
    }
    switch (record.m_iTopRender)
    {
        case 0:
        case 2:
        case 4:
            DrawWithTruncation(*this, record);
            break;
        case 1:
        case 3:
            RenderGlow(record.m_pModel);
            break;
        default:
            break;
    }
}

void CBaseBack::RenderSelection()
{
    qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem();
    if (rs != nullptr && ValidIndex(*this, m_iSelectedModel))
    {
        qorgame::CBaseObject* model = m_arObjects[static_cast<size_t>(m_iSelectedModel)].m_pModel;
        if (model != nullptr)
        {
            // The box pulses between 0.2 and 1.0 times its own alpha.
            const float pulse = 0.2f + 0.4f * (1.0f + std::sin(4.0f * m_fPhase));
            SColorMaterial box = m_SelectBoxMaterial;
            box.diffuse.a *= pulse;
            box.ambient.a *= pulse;
            rs->SetMaterial(&box);
            rs->SetTransformIdentity(0x100);
            rs->RenderAABBoxXZ(1, model->GetAABBox(1), true, false);
        }
    }
    if (ValidIndex(*this, m_iSelectedTriangle))
    {
        if (qorgame::CBaseObject* triangle = m_arObjects[static_cast<size_t>(m_iSelectedTriangle)].m_pTriangle)
        {
            triangle->Render();
        }
    }
}

void CBaseBack::ClearDrawnAttachments()
{
    m_arDrawnAttachments.clear();
}

void CBaseBack::UnmarkAttachmentDrawn(qorgame::CBaseObject* object)
{
    m_arDrawnAttachments.erase(std::remove(m_arDrawnAttachments.begin(), m_arDrawnAttachments.end(), object),
                               m_arDrawnAttachments.end());
}

bool CBaseBack::MarkAttachmentDrawn(qorgame::CBaseObject* object)
{
    if (std::find(m_arDrawnAttachments.begin(), m_arDrawnAttachments.end(), object) != m_arDrawnAttachments.end())
    {
        return false;
    }
    m_arDrawnAttachments.push_back(object);
    return true;
}

void CBaseBack::StartFade(int32_t index, const std::wstring& command)
{
    if (!ValidIndex(*this, index))
    {
        return;
    }
    m_arFades.erase(std::remove_if(m_arFades.begin(), m_arFades.end(),
                                   [index](const SBackFade& fade) { return fade.index == index; }),
                    m_arFades.end());

    const std::vector<std::wstring> parts = SplitString(command, L"_");
    if (parts.empty())
    {
        return;
    }
    const std::wstring& name = parts[0];
    const bool hasSeconds = parts.size() == 2;
    const float seconds = hasSeconds ? std::wcstof(parts[1].c_str(), nullptr) : 0.0f;
    SBackObject& record = m_arObjects[static_cast<size_t>(index)];
    SBackFade fade;
    fade.index = index;
    if (name == L"alpha+" || name == L"alpha1+" || name == L"alpha2+")
    {
        fade.direction = 0;
        fade.alpha = 0.0f;
        fade.duration = hasSeconds && seconds > 0.0f ? seconds : 1.0f;
        if (record.m_pModel != nullptr)
        {
            record.m_pModel->SetAlpha(0.0f);
        }
    }
    else if (name == L"alpha-" || name == L"alpha2-" || name == L"alpha1-")
    {
        fade.direction = 1;
        fade.alpha = 1.0f;
        const float plain = name == L"alpha1-" && !hasSeconds ? 0.7f : 1.0f;
        fade.duration = hasSeconds && seconds > 0.0f ? seconds : plain;
        if (record.m_pModel != nullptr)
        {
            record.m_pModel->SetAlpha(1.0f);
        }
        record.m_bVisible = 1;
    }
    else
    {
        return;
    }
    m_arFades.push_back(fade);
}

void CBaseBack::UpdateFades(float seconds, float alphaScale)
{
    for (size_t i = 0; i < m_arFades.size();)
    {
        SBackFade& fade = m_arFades[i];
        if (!ValidIndex(*this, fade.index))
        {
            m_arFades.erase(m_arFades.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        SBackObject& record = m_arObjects[static_cast<size_t>(fade.index)];
        fade.elapsed += seconds;
        bool done = false;
        if (fade.direction == 0)
        {
            fade.alpha = fade.elapsed < fade.duration ? fade.elapsed / fade.duration : 1.0f;
            if (record.m_pModel != nullptr)
            {
                record.m_pModel->SetAlpha(alphaScale * fade.alpha);
            }
            done = fade.alpha >= 1.0f;
        }
        else if (fade.elapsed >= fade.duration)
        {
            // Hidden, but opaque again for whoever shows it next.
            fade.alpha = 0.0f;
            record.m_bVisible = 0;
            if (record.m_pModel != nullptr)
            {
                record.m_pModel->SetAlpha(1.0f);
            }
            done = true;
        }
        else if (record.m_pModel != nullptr)
        {
            record.m_pModel->SetAlpha((1.0f - fade.elapsed / fade.duration) * alphaScale);
        }
        if (done)
        {
            m_arFades.erase(m_arFades.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
}

void CBaseBack::ResetFades()
{
    for (const SBackFade& fade : m_arFades)
    {
        if (ValidIndex(*this, fade.index) && m_arObjects[static_cast<size_t>(fade.index)].m_pModel != nullptr)
        {
            m_arObjects[static_cast<size_t>(fade.index)].m_pModel->SetAlpha(1.0f);
        }
    }
    m_arFades.clear();
}

void CBaseBack::SetSceneAlpha(float alpha)
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_pModel != nullptr)
        {
            record.m_pModel->SetAlpha(alpha);
        }
    }
    if (m_pParticles != nullptr)
    {
        m_pParticles->SetAlpha(alpha);
    }
    SetGlowStrength(alpha);
}

void CBaseBack::ShowDim(float maxAlpha)
{
    if (m_iDimState == 0)
    {
        m_iDimState = 1;
        if (m_pDimOverlay != nullptr)
        {
            m_pDimOverlay->SetAlpha(0.0f);
        }
        m_fDimAlpha = 0.0f;
        m_fDimMaxAlpha = maxAlpha;
    }
    else if (m_iDimState == -1)
    {
        // Turns back from where the fade-out is.
        m_iDimState = 1;
        m_fDimMaxAlpha = maxAlpha;
    }
}

void CBaseBack::HideDim(float delay)
{
    if (m_iDimState == 2)
    {
        m_iDimState = -1;
        if (m_pDimOverlay != nullptr)
        {
            m_pDimOverlay->SetAlpha(m_fDimMaxAlpha);
        }
        // Above 1 the layer stays full: the fade-out waits the delay first.
        m_fDimAlpha = 1.0f + kOverlayRate * delay;
    }
    else if (m_iDimState == 1)
    {
        m_iDimState = -1;
    }
}

void CBaseBack::UpdateDim(float seconds)
{
    if (m_iDimState == 1)
    {
        m_fDimAlpha += kOverlayRate * seconds;
        if (m_fDimAlpha >= 1.0f)
        {
            m_fDimAlpha = 1.0f;
            m_iDimState = 2;
        }
    }
    else if (m_iDimState == -1)
    {
        m_fDimAlpha -= kOverlayRate * seconds;
        if (m_fDimAlpha <= 0.0f)
        {
            m_fDimAlpha = 0.0f;
            m_iDimState = 0;
        }
    }
    else
    {
        return;
    }
    if (m_pDimOverlay != nullptr)
    {
        m_pDimOverlay->SetAlpha(m_fDimAlpha > 1.0f ? m_fDimMaxAlpha : m_fDimAlpha * m_fDimMaxAlpha);
    }
}

void CBaseBack::RenderDim()
{
    if (m_iDimState == 0 || m_pDimOverlay == nullptr)
    {
        return;
    }
    const float alpha = m_pDimOverlay->GetAlpha();
    m_pDimOverlay->SetAlpha(alpha * m_fDimFactor);
    m_pDimOverlay->Render();
    m_pDimOverlay->SetAlpha(alpha);
}

void CBaseBack::ShowEventOverlay()
{
    if (m_iEventOverlayState == 0)
    {
        m_iEventOverlayState = 1;
        if (m_pEventOverlay != nullptr)
        {
            m_pEventOverlay->SetAlpha(0.0f);
        }
        m_fEventOverlayAlpha = 0.0f;
    }
    else if (m_iEventOverlayState == -1)
    {
        m_iEventOverlayState = 1;
    }
}

void CBaseBack::HideEventOverlay()
{
    if (m_iEventOverlayState == 2)
    {
        m_iEventOverlayState = -1;
        if (m_pEventOverlay != nullptr)
        {
            m_pEventOverlay->SetAlpha(1.0f);
        }
        m_fEventOverlayAlpha = 1.0f;
    }
    else if (m_iEventOverlayState == 1)
    {
        m_iEventOverlayState = -1;
    }
}

void CBaseBack::UpdateEventOverlay(float seconds)
{
    bool ended = false;
    if (m_iEventOverlayState == 1)
    {
        m_fEventOverlayAlpha += kOverlayRate * seconds;
        if (m_fEventOverlayAlpha >= 1.0f)
        {
            m_fEventOverlayAlpha = 1.0f;
            m_iEventOverlayState = 2;
            ended = true;
        }
    }
    else if (m_iEventOverlayState == -1)
    {
        m_fEventOverlayAlpha -= kOverlayRate * seconds;
        if (m_fEventOverlayAlpha <= 0.0f)
        {
            m_fEventOverlayAlpha = 0.0f;
            m_iEventOverlayState = 0;
            ended = true;
        }
    }
    else
    {
        return;
    }
    if (m_pEventOverlay != nullptr)
    {
        m_pEventOverlay->SetAlpha(m_fEventOverlayAlpha);
    }
    if (ended)
    {
        PopEvent(false);
    }
}

void CBaseBack::RenderEventOverlay()
{
    if (m_iEventOverlayState != 0 && m_pEventOverlay != nullptr)
    {
        m_pEventOverlay->Render();
    }
}

void CBaseBack::UpdateMoves(float seconds)
{
    for (size_t i = 0; i < m_arMoves.size();)
    {
        SBackMove& move = m_arMoves[i];
        // A widget of the form first, then the model of a record by model name, then by pick-mesh name.
        qorgame::CBaseObject* object = nullptr;
        if (m_pForm != nullptr)
        {
            object = m_pForm->GetChild(move.name.c_str());
        }
        if (object == nullptr)
        {
            int32_t index = -1;
            auto model = m_mapModels.find(move.name);
            if (model != m_mapModels.end())
            {
                index = model->second;
            }
            else
            {
                auto triangle = m_mapTriangles.find(move.name);
                if (triangle != m_mapTriangles.end())
                {
                    index = triangle->second;
                }
            }
            if (ValidIndex(*this, index))
            {
                object = m_arObjects[static_cast<size_t>(index)].m_pModel;
            }
        }
        if (object == nullptr)
        {
            m_arMoves.erase(m_arMoves.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object);
        move.t += seconds / move.duration;
        if (move.t >= 1.0f)
        {
            if (move.mode == 0)
            {
                object->SetAlpha(1.0f);
                if (geometry != nullptr)
                {
                    geometry->SetScale(1.0f, 1.0f, 1.0f);
                }
            }
            else if (move.mode == 1 || move.mode == 3)
            {
                object->SetAlpha(0.0f);
                if (geometry != nullptr)
                {
                    geometry->SetScale(move.endScale, 1.0f, move.endScale);
                }
            }
            if (geometry != nullptr)
            {
                geometry->SetPosition3D(move.to);
            }
            m_arMoves.erase(m_arMoves.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float t = move.t;
        Vec3f position(move.from.x + t * (move.to.x - move.from.x), move.from.y + t * (move.to.y - move.from.y),
                       move.from.z + t * (move.to.z - move.from.z));
        if (move.mode == 3)
        {
            const float dx = move.to.x - move.from.x;
            const float dy = move.to.y - move.from.y;
            const float dz = move.to.z - move.from.z;
            const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
            position.z += (t - t * t) * length * 1.5f;
        }
        if (geometry != nullptr)
        {
            geometry->SetPosition3D(position);
        }
        if (move.mode == 0)
        {
            object->SetAlpha(MoveAlpha(0, t, move.fadePoint));
            const float s = move.endScale + t * (1.0f - move.endScale);
            if (geometry != nullptr)
            {
                geometry->SetScale(s, 1.0f, s);
            }
        }
        else if (move.mode == 1 || move.mode == 3)
        {
            object->SetAlpha(MoveAlpha(move.mode, t, move.fadePoint));
            const float s = 1.0f + t * (move.endScale - 1.0f);
            if (geometry != nullptr)
            {
                geometry->SetScale(s, 1.0f, s);
            }
        }
        ++i;
    }
}

void CBaseBack::PauseVideos()
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_bVideo != 0 && record.m_pModel != nullptr)
        {
            record.m_pModel->Pause();
        }
    }
}

void CBaseBack::UnPauseVideos()
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_bVideo != 0 && record.m_pModel != nullptr)
        {
            record.m_pModel->UnPause();
        }
    }
}
