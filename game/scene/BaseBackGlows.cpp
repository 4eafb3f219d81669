// Highlights and glows: the blinking particles over items still to find, and the fading, pulsing overlay copies
// of objects that the pointer or the hint system asks to stand out.

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/ParticleSystem.h"
#include "render/BaseRenderSystem.h"
#include "scene/BaseBack.h"

namespace
{

constexpr float kGlowPi = 3.14159265358979323846f;

float GlowRandomUnit()
{
    return static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax);
}

// The easing of fades and pulses.
float GlowEase(float x)
{
    return std::sin(x * kGlowPi * 0.5f);
}

SBackObject* GlowRecord(std::vector<SBackObject>& table, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

SGlow* GlowOfOwner(std::vector<SGlow>& glows, int32_t owner)
{
    for (SGlow& glow : glows)
    {
        if (glow.owner == owner)
        {
            return &glow;
        }
    }
    return nullptr;
}

// One pulse step: half a second up, half a second down; each rise after the first ends one counted pulse.
void GlowPulseStep(SGlow& glow, float seconds)
{
    glow.pulsePhase += 2.0f * seconds;
    if (glow.pulsePhase >= 1.0f)
    {
        glow.pulsePhase -= 1.0f;
        glow.pulseValue = glow.pulseDirection;
        if (glow.pulseDirection == 0.0f)
        {
            glow.pulseDirection = 1.0f;
            if (glow.pulseCount > 0)
            {
                --glow.pulseCount;
            }
        }
        else
        {
            glow.pulseDirection = 0.0f;
        }
        return;
    }
    glow.pulseValue = glow.pulseDirection == 1.0f ? GlowEase(glow.pulsePhase) : 1.0f - GlowEase(glow.pulsePhase);
}

// The overlay is no longer drawn as a glow.
void GlowReleaseRecord(SBackObject* record)
{
    if (record != nullptr)
    {
        record->m_bVisible = 0;
        record->m_iTopRender = 0;
        record->m_bCustomRender = 0;
    }
}

} // namespace

void CBaseBack::AddHighlight(int32_t index, int32_t kind)
{
    const bool listed = std::any_of(m_arHighlights.begin(), m_arHighlights.end(),
                                    [&](const SHighlight& h) { return h.index == index && h.kind == kind; });
    const SBackObject* record = GlowRecord(m_arObjects, index);
    if (listed || (kind != 0 && kind != 1) || m_pParticles == nullptr || record == nullptr || record->m_bActive == 0)
    {
        return;
    }
    auto* triangle = dynamic_cast<qorgame::CTriangleObject3D*>(record->m_pTriangle);
    if (triangle == nullptr)
    {
        return;
    }
    qorgame::CBaseParamInitEmiter params;
    params.m_StateName = L"part_find_sel";
    params.m_TextureFile = L"a_zonablesk.tga";
    params.m_PictureCount = 8;
    params.m_RenderSettingsName = L"MT_PARTICLE_GAME";
    params.m_MaxCount = 5;
    params.m_QuadRect[0] = -16.0f;
    params.m_QuadRect[1] = -16.0f;
    params.m_QuadRect[2] = 16.0f;
    params.m_QuadRect[3] = 16.0f;
    params.m_RectSize[0] = 32.0f;
    params.m_RectSize[1] = 32.0f;
    params.m_Factor1 = 1.0f;
    params.m_Factor2 = 1.0f;
    params.m_Factor3 = 0.0f;
    Vec3f position = triangle->GetPosition3D();
    position.y = 90.0f;
    params.m_Position = position;
    // The particles rise inside the pick mesh's own triangles; an emitter with a region emits from it.
    params.m_Region.CreateRegion(triangle->GetMesh());
    const int32_t id = m_pParticles->AddEmiter(&params, 0.0f);
    m_pParticles->SetEmiterState(id, 0, false);
    SHighlight entry;
    entry.index = index;
    entry.kind = kind;
    entry.emitter = id;
    m_arHighlights.push_back(entry);
}

void CBaseBack::RemoveHighlight(int32_t index, bool stop)
{
    for (auto it = m_arHighlights.begin(); it != m_arHighlights.end();)
    {
        if (it->index != index)
        {
            ++it;
            continue;
        }
        if (it->emitter != -1 && m_pParticles != nullptr)
        {
            m_pParticles->SetEmiterState(it->emitter, 3, stop);
        }
        it = m_arHighlights.erase(it);
    }
}

void CBaseBack::UpdateHighlights(float seconds)
{
    const size_t count = m_arHighlights.size();
    for (SHighlight& entry : m_arHighlights)
    {
        switch (entry.state)
        {
            case 0:
                // A lone highlight blinks often; many share the time between them.
                entry.timer = count == 1
                                  ? GlowRandomUnit() * 3.0f + 2.0f
                                  : GlowRandomUnit() * std::min(1.0f, static_cast<float>(count) / 7.0f) * 14.0f + 2.0f;
                entry.state = 1;
                break;
            case 1:
                entry.timer -= seconds;
                if (entry.timer <= 0.0f)
                {
                    if (m_pParticles != nullptr)
                    {
                        m_pParticles->SetEmiterState(entry.emitter, 1, false);
                    }
                    entry.state = 2;
                    entry.timer = entry.kind == 0 ? GlowRandomUnit() * 3.0f + 3.0f : 3.0f;
                }
                break;
            case 2:
                entry.timer -= seconds;
                if (entry.timer <= 0.0f)
                {
                    if (m_pParticles != nullptr)
                    {
                        m_pParticles->SetEmiterState(entry.emitter, 0, false);
                    }
                    entry.state = 0;
                }
                break;
            case 3:
                if (entry.kind == 0)
                {
                    entry.timer -= seconds;
                    if (entry.timer <= 0.0f)
                    {
                        entry.state = 2;
                        entry.timer = 0.0f;
                    }
                }
                break;
            default:
                break;
        }
    }
}

void CBaseBack::AddGlow(int32_t owner, int32_t glow)
{
    if (glow == -1)
    {
        return;
    }
    if (SGlow* entry = GlowOfOwner(m_arGlows, owner))
    {
        if (entry->state != -2)
        {
            entry->state = -1;
        }
        return;
    }
    SGlow entry;
    entry.state = 0;
    entry.owner = owner;
    entry.glow = glow;
    entry.strength = 1.0f;
    entry.request = 0;
    entry.pulseDirection = 0.0f;
    m_arGlows.push_back(entry);
    if (SBackObject* record = GlowRecord(m_arObjects, glow))
    {
        record->m_iTopRender = 1;
        record->m_bCustomRender = 1;
    }
}

void CBaseBack::RequestGlow(int32_t owner)
{
    SGlow* entry = GlowOfOwner(m_arGlows, owner);
    if (entry != nullptr && entry->state != -2)
    {
        entry->request = 1;
    }
}

void CBaseBack::RequestAllGlows()
{
    for (SGlow& entry : m_arGlows)
    {
        if (entry.state != -2)
        {
            entry.request = 1;
        }
    }
}

void CBaseBack::FlashGlow(int32_t owner)
{
    RequestGlow(owner);
    if (SGlow* entry = GlowOfOwner(m_arGlows, owner))
    {
        entry->pulseCount = 3;
    }
}

void CBaseBack::SetGlowStrength(float strength)
{
    for (SGlow& entry : m_arGlows)
    {
        entry.strength = strength;
    }
}

void CBaseBack::EndGlow(int32_t owner)
{
    for (auto it = m_arGlows.begin(); it != m_arGlows.end(); ++it)
    {
        if (it->owner != owner)
        {
            continue;
        }
        switch (it->state)
        {
            case 0:
                GlowReleaseRecord(GlowRecord(m_arObjects, it->glow));
                m_arGlows.erase(it);
                return;
            case 2:
                it->fade = 1.0f;
                it->state = -2;
                return;
            case 1:
            case -1:
                it->state = -2;
                return;
            default:
                return;
        }
    }
}

void CBaseBack::UpdateGlows(float seconds)
{
    for (size_t i = 0; i < m_arGlows.size();)
    {
        SGlow& entry = m_arGlows[i];
        SBackObject* record = GlowRecord(m_arObjects, entry.glow);
        const SBackObject* owner = GlowRecord(m_arObjects, entry.owner);
        if (record != nullptr && owner != nullptr)
        {
            // The overlay draws in the pass just above its owner.
            if (owner->m_iTopRender == 0)
            {
                record->m_iTopRender = 1;
            }
            else if (owner->m_iTopRender == 2 || owner->m_iTopRender == 4)
            {
                record->m_iTopRender = 3;
            }
        }
        const bool hasModel = record != nullptr && record->m_pModel != nullptr;
        auto show = [&](uint8_t visible)
        {
            if (record != nullptr)
            {
                record->m_bVisible = visible;
            }
        };
        switch (entry.state)
        {
            case 0:
                show(0);
                if (entry.request != 0)
                {
                    entry.state = 1;
                    entry.fade = 0.0f;
                    entry.pulsePhase = 0.0f;
                    entry.alpha = 0.0f;
                    entry.pulseValue = 0.0f;
                    entry.pulseCount = 0;
                    entry.spare = 0;
                    entry.pulseDirection = 1.0f;
                }
                break;
            case 1:
                show(1);
                entry.fade += 3.0f * seconds;
                if (entry.fade >= 1.0f)
                {
                    entry.state = 2;
                    entry.fade = 0.0f;
                    entry.alpha = 1.0f;
                    GlowPulseStep(entry, seconds);
                }
                else if (hasModel)
                {
                    entry.alpha = GlowEase(entry.fade);
                }
                break;
            case 2:
                show(1);
                if (entry.request == 0)
                {
                    entry.state = -1;
                    entry.fade = 1.0f;
                }
                else
                {
                    GlowPulseStep(entry, seconds);
                }
                break;
            case -1:
            case -2:
                show(1);
                if (entry.state == -1 && entry.request != 0)
                {
                    entry.state = 1;
                    break;
                }
                entry.fade -= 3.0f * seconds;
                if (entry.fade <= 0.0f)
                {
                    if (entry.state == -2)
                    {
                        GlowReleaseRecord(record);
                        m_arGlows.erase(m_arGlows.begin() + static_cast<std::ptrdiff_t>(i));
                        continue;
                    }
                    entry.state = 0;
                }
                if (hasModel)
                {
                    entry.alpha = GlowEase(entry.fade);
                }
                break;
            default:
                break;
        }
        entry.request = 0;
        ++i;
    }
}

void CBaseBack::RenderGlow(qorgame::CBaseObject* model)
{
    if (model == nullptr)
    {
        return;
    }
    for (const SGlow& entry : m_arGlows)
    {
        const SBackObject* record = GlowRecord(m_arObjects, entry.glow);
        if (record == nullptr || record->m_pModel != model)
        {
            continue;
        }
        auto* overlay = dynamic_cast<qorgame::CStaticObject3D*>(model);
        if (overlay == nullptr)
        {
            return;
        }
        const float level = entry.strength * entry.alpha * entry.pulseValue;
        if (entry.pulseCount > 0)
        {
            // A flash: a red wash under the overlay.
            if (qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem())
            {
                SColorMaterial material;
                material.diffuse.r = 1.0f;
                material.diffuse.a = 0.2f * level;
                material.ambient.r = 1.0f;
                material.ambient.a = 0.2f * level;
                rs->SetMaterial(&material);
            }
            overlay->RenderEx(true, true, false, true, true, true);
        }
        overlay->RenderAsOverlay(level);
        return;
    }
}
