// The frame-animated model's drawing, its blending on the processor, picking by rectangle and the settings it
// applies to every frame of an animation.
#include <algorithm>
#include <cstring>

#include "mesh/SubMesh.h"
#include "objects/ModelAnimation3D.h"
#include "objects/ObjectRenderSystem.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kTransformWorld = 256;
// How far below the object its shadow is drawn, in world units along y.
constexpr float kShadowDepth = 0.25f;
// Position and normal, three floats each: the layout of a model's first vertex buffer.
constexpr uint32_t kBlendVertexFloats = 6;
constexpr uint32_t kBlendVertexBytes = kBlendVertexFloats * sizeof(float);
constexpr uint32_t kSmooth2D = 0;
constexpr uint32_t kSmooth3D = 4;

const SRGBColor kShadowBlack(0.0f, 0.0f, 0.0f, 1.0f);

bool InsideDrawArea(int32_t index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count;
}

float BlendFactor(const SInfoPlayAnimModel& entry)
{
    return entry.fDurationCadr == 0.0f ? 1.0f : entry.fTimeCadr / entry.fDurationCadr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Drawing

void CModelAnimation3D::BindTransform()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return;
    }
    if (m_bRender2D)
    {
        renderSystem->SetTransform3DWorld2D(&m_matTempWorld, true);
    }
    else
    {
        renderSystem->SetTransform(kTransformWorld, &m_matTempWorld);
    }
}

template <typename Draw> void CModelAnimation3D::DrawEntry(SInfoPlayAnimModel& entry, bool plain, Draw&& draw)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    SInfoAnimModel* record = RecordOf(entry);
    if (renderSystem == nullptr || record == nullptr || !InsideDrawArea(entry.iCadr, record->listCadr.size()))
    {
        return;
    }
    qorcore::CMesh& current = record->listCadr[static_cast<size_t>(entry.iCadr)].mesh;
    if (entry.bBlend && InsideDrawArea(entry.iNextCadr, record->listCadr.size()))
    {
        if (renderSystem->IsHardwareTweenBlending())
        {
            // The render system's blend is a plain draw; the other styles show the current frame in their style.
            if (plain && renderSystem->RenderBlendingMesh(
                             current, record->listCadr[static_cast<size_t>(entry.iNextCadr)].mesh, BlendFactor(entry)))
            {
                return;
            }
            draw(*renderSystem, current);
            return;
        }
        draw(*renderSystem, entry.meshBlend);
        return;
    }
    draw(*renderSystem, current);
}

template <typename Draw> void CModelAnimation3D::DrawFirst(Draw&& draw)
{
    if (!m_bVisible || m_listPlayAnim.empty())
    {
        return;
    }
    BindTransform();
    draw(m_listPlayAnim.front());
}

void CModelAnimation3D::RenderAnimation(SInfoPlayAnimModel& entry)
{
    DrawEntry(entry, true, [](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh) { rs.RenderMesh(mesh, false); });
}

void CModelAnimation3D::RenderAnimationAsOverlay(SInfoPlayAnimModel& entry, float alpha)
{
    DrawEntry(entry, false,
              [alpha](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh) { rs.RenderAsOverlay(mesh, alpha); });
}

void CModelAnimation3D::RenderAnimationAsOverlay(SInfoPlayAnimModel& entry, float alpha, SRGBColor color)
{
    DrawEntry(entry, false,
              [alpha, color](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh)
              { rs.RenderAsOverlay(mesh, alpha, color); });
}

void CModelAnimation3D::RenderAnimationAsOverlayZ(SInfoPlayAnimModel& entry, float alpha)
{
    DrawEntry(entry, false,
              [alpha](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh) { rs.RenderAsOverlayZ(mesh, alpha); });
}

void CModelAnimation3D::RenderAnimationAsOverlayZ(SInfoPlayAnimModel& entry, float alpha, SRGBColor color)
{
    DrawEntry(entry, false,
              [alpha, color](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh)
              { rs.RenderAsOverlayZ(mesh, alpha, color); });
}

void CModelAnimation3D::RenderAnimationShadow(SInfoPlayAnimModel& entry, float alpha)
{
    DrawEntry(entry, false,
              [alpha](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh) { rs.RenderShadow(mesh, alpha); });
}

void CModelAnimation3D::RenderAnimationShadow(SInfoPlayAnimModel& entry, float alpha, SRGBColor color)
{
    DrawEntry(entry, false,
              [alpha, color](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh)
              { rs.RenderShadow(mesh, alpha, color); });
}

void CModelAnimation3D::RenderAnimationColor(SInfoPlayAnimModel& entry, SRGBColor color)
{
    DrawEntry(entry, false,
              [color](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh) { rs.RenderColor(mesh, color); });
}

void CModelAnimation3D::RenderAnimationColor(SInfoPlayAnimModel& entry, float alpha, SRGBColor color)
{
    DrawEntry(entry, false,
              [alpha, color](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh)
              { rs.RenderColor(mesh, alpha, color); });
}

void CModelAnimation3D::RenderAnimationTruncateTexture(SInfoPlayAnimModel& entry)
{
    DrawEntry(entry, false,
              [](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh) { rs.RenderTruncateTexture(mesh); });
}

void CModelAnimation3D::RenderAnimationTruncateDiffuse(SInfoPlayAnimModel& entry)
{
    DrawEntry(entry, false,
              [](qorcore::CBaseRenderSystem& rs, qorcore::CMesh& mesh) { rs.RenderTruncateDiffuse(mesh); });
}

bool CModelAnimation3D::Render()
{
    DrawFirst([this](SInfoPlayAnimModel& entry) { RenderAnimation(entry); });
    return true;
}

void CModelAnimation3D::RenderAsOverlay(float alpha)
{
    DrawFirst([this, alpha](SInfoPlayAnimModel& entry) { RenderAnimationAsOverlay(entry, alpha); });
}

void CModelAnimation3D::RenderAsOverlay(float alpha, SRGBColor color)
{
    DrawFirst([this, alpha, color](SInfoPlayAnimModel& entry) { RenderAnimationAsOverlay(entry, alpha, color); });
}

void CModelAnimation3D::RenderAsOverlayZ(float alpha)
{
    DrawFirst([this, alpha](SInfoPlayAnimModel& entry) { RenderAnimationAsOverlayZ(entry, alpha); });
}

void CModelAnimation3D::RenderAsOverlayZ(float alpha, SRGBColor color)
{
    DrawFirst([this, alpha, color](SInfoPlayAnimModel& entry) { RenderAnimationAsOverlayZ(entry, alpha, color); });
}

void CModelAnimation3D::RenderShadow(float x, float z, float alpha)
{
    RenderShadow(x, z, alpha, kShadowBlack);
}

void CModelAnimation3D::RenderShadow(float x, float z, float alpha, SRGBColor color)
{
    const Mat4f saved = m_matTempWorld;
    m_matTempWorld.m[3][0] += x;
    m_matTempWorld.m[3][1] -= kShadowDepth;
    m_matTempWorld.m[3][2] += z;
    DrawFirst([this, alpha, color](SInfoPlayAnimModel& entry) { RenderAnimationShadow(entry, alpha, color); });
    m_matTempWorld = saved;
}

void CModelAnimation3D::RenderColor(SRGBColor color)
{
    DrawFirst([this, color](SInfoPlayAnimModel& entry) { RenderAnimationColor(entry, color); });
}

void CModelAnimation3D::RenderColor(float alpha, SRGBColor color)
{
    DrawFirst([this, alpha, color](SInfoPlayAnimModel& entry) { RenderAnimationColor(entry, alpha, color); });
}

void CModelAnimation3D::RenderTruncateTexture()
{
    DrawFirst([this](SInfoPlayAnimModel& entry) { RenderAnimationTruncateTexture(entry); });
}

void CModelAnimation3D::RenderTruncateDiffuse()
{
    DrawFirst([this](SInfoPlayAnimModel& entry) { RenderAnimationTruncateDiffuse(entry); });
}

// ---------------------------------------------------------------------------------------------------------------
// Blending on the processor

void CModelAnimation3D::UpdateBlendMesh(SInfoPlayAnimModel& entry)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    SInfoAnimModel* record = RecordOf(entry);
    if (renderSystem == nullptr || renderSystem->IsHardwareTweenBlending() || record == nullptr || !entry.bBlend ||
        !InsideDrawArea(entry.iCadr, record->listCadr.size()) || !InsideDrawArea(entry.iNextCadr, record->listCadr.size()))
    {
        return;
    }
    qorcore::CMesh& current = record->listCadr[static_cast<size_t>(entry.iCadr)].mesh;
    qorcore::CMesh& next = record->listCadr[static_cast<size_t>(entry.iNextCadr)].mesh;
    const float w = BlendFactor(entry);
    const int32_t subMeshes = entry.meshBlend.GetCountSubMeshes();
    for (int32_t i = 0; i < subMeshes; ++i)
    {
        qorcore::CSubMesh target;
        qorcore::CSubMesh a;
        qorcore::CSubMesh b;
        if (!entry.meshBlend.GetSubMesh(i, target) || !current.GetSubMesh(i, a) || !next.GetSubMesh(i, b))
        {
            break;
        }
        const size_t buffers = target.m_listVertexBuffer.size();
        if (target.m_iCountVertex != a.m_iCountVertex || target.m_iCountVertex != b.m_iCountVertex || buffers == 0 ||
            buffers != a.m_listVertexBuffer.size() || buffers != b.m_listVertexBuffer.size())
        {
            break;
        }
        const auto vertices = static_cast<uint32_t>(std::max(target.m_iCountVertex, 0));
        const uint64_t bytes = static_cast<uint64_t>(vertices) * kBlendVertexBytes;
        qorcore::CVertexBuffer& bufferT = target.m_listVertexBuffer[0];
        qorcore::CVertexBuffer& bufferA = a.m_listVertexBuffer[0];
        qorcore::CVertexBuffer& bufferB = b.m_listVertexBuffer[0];
        // A buffer shorter than its vertices claim is left alone rather than read past its end.
        if (vertices > 0 && bufferT.GetLength() >= bytes && bufferA.GetLength() >= bytes &&
            bufferB.GetLength() >= bytes)
        {
            void* dataT = nullptr;
            void* dataA = nullptr;
            void* dataB = nullptr;
            const bool lockedT = bufferT.Lock(&dataT, 0);
            const bool lockedA = lockedT && bufferA.Lock(&dataA, 0);
            const bool lockedB = lockedA && bufferB.Lock(&dataB, 0);
            if (lockedB && dataT != nullptr && dataA != nullptr && dataB != nullptr)
            {
                auto* t = static_cast<float*>(dataT);
                const auto* va = static_cast<const float*>(dataA);
                const auto* vb = static_cast<const float*>(dataB);
                for (uint64_t k = 0; k < static_cast<uint64_t>(vertices) * kBlendVertexFloats; ++k)
                {
                    t[k] = (1.0f - w) * va[k] + w * vb[k];
                }
            }
            if (lockedB)
            {
                bufferB.Unlock();
            }
            if (lockedA)
            {
                bufferA.Unlock();
            }
            if (lockedT)
            {
                bufferT.Unlock();
            }
        }
        target.m_Material.m_D3DMaterial = a.m_Material.m_D3DMaterial;
        entry.meshBlend.SetSubMesh(i, target);
    }
    entry.meshBlend.SetAlphaAll(current.GetAlphaAll());
}

// ---------------------------------------------------------------------------------------------------------------
// Boxes and picking

qormath::AABBox3<float> CModelAnimation3D::GetAABBoxPr()
{
    if (m_listPlayAnim.empty())
    {
        return {};
    }
    SInfoPlayAnimModel& entry = m_listPlayAnim.front();
    SInfoAnimModel* record = RecordOf(entry);
    if (record == nullptr || !InsideDrawArea(entry.iCadr, record->listCadr.size()))
    {
        return {};
    }
    return record->listCadr[static_cast<size_t>(entry.iCadr)].mesh.GetBox();
}

bool CModelAnimation3D::InRect(qormath::Rect2<float> rect)
{
    if (!m_bVisible || m_listPlayAnim.empty())
    {
        return false;
    }
    SInfoPlayAnimModel& entry = m_listPlayAnim.front();
    SInfoAnimModel* record = RecordOf(entry);
    if (record == nullptr || !InsideDrawArea(entry.iCadr, record->listCadr.size()))
    {
        return false;
    }
    const qormath::AABBox3<float> box = record->listCadr[static_cast<size_t>(entry.iCadr)].mesh.GetBox();
    const Vec3f low = TransformPoint(box.vMin, m_matTemp);
    const Vec3f high = TransformPoint(box.vMax, m_matTemp);
    const bool acrossX = (rect.left <= low.x && low.x <= rect.right) || (low.x <= rect.left && rect.left <= high.x);
    const bool acrossZ = (rect.bottom <= low.z && low.z <= rect.top) || (low.z <= rect.bottom && rect.bottom <= high.z);
    return acrossX && acrossZ;
}

// ---------------------------------------------------------------------------------------------------------------
// Settings per animation

void CModelAnimation3D::SetAlpha(const std::wstring& name, float alpha)
{
    if (SInfoAnimModel* record = RecordOf(name))
    {
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.SetAlphaAll(alpha);
        }
    }
}

float CModelAnimation3D::GetAlpha(const std::wstring& name)
{
    SInfoAnimModel* record = RecordOf(name);
    if (record == nullptr || record->listCadr.empty())
    {
        return 1.0f;
    }
    return record->listCadr.front().mesh.GetD3DMaterial(0).diffuse.a;
}

int32_t CModelAnimation3D::GetRenderSettings(const std::wstring& name)
{
    SInfoAnimModel* record = RecordOf(name);
    if (record == nullptr || record->listCadr.empty())
    {
        return -1;
    }
    return record->listCadr.front().mesh.GetRenderSettings(0);
}

void CModelAnimation3D::SetRenderSettings(const std::wstring& name, int32_t id)
{
    if (SInfoAnimModel* record = RecordOf(name))
    {
        for (SInfoCadr& frame : record->listCadr)
        {
            const int32_t subMeshes = frame.mesh.GetCountSubMeshes();
            for (int32_t i = 0; i < subMeshes; ++i)
            {
                frame.mesh.SetRenderSettings(i, id);
            }
        }
    }
}

void CModelAnimation3D::SetTypeSmooth(const std::wstring& name, uint32_t type)
{
    if (SInfoAnimModel* record = RecordOf(name))
    {
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.SetAllTypeSmooth(type);
        }
    }
}

void CModelAnimation3D::SetAllTypeSmooth(uint32_t type)
{
    for (SInfoAnimModel* record : m_listInfoAnim)
    {
        if (record == nullptr)
        {
            continue;
        }
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.SetAllTypeSmooth(type);
        }
    }
}

uint32_t CModelAnimation3D::GetTypeSmooth(const std::wstring& name)
{
    SInfoAnimModel* record = RecordOf(name);
    if (record == nullptr || record->listCadr.empty())
    {
        return 1;
    }
    return record->listCadr.front().mesh.GetTypeSmooth(0, false);
}

void CModelAnimation3D::SetTextureClamp(const std::wstring& name, bool clamp)
{
    if (SInfoAnimModel* record = RecordOf(name))
    {
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.SetAllTextureClamp(clamp);
        }
    }
}

void CModelAnimation3D::SetAllTextureClamp(bool clamp)
{
    for (SInfoAnimModel* record : m_listInfoAnim)
    {
        if (record == nullptr)
        {
            continue;
        }
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.SetAllTextureClamp(clamp);
        }
    }
}

bool CModelAnimation3D::GetTextureClamp(const std::wstring& name)
{
    SInfoAnimModel* record = RecordOf(name);
    if (record == nullptr || record->listCadr.empty())
    {
        return false;
    }
    return record->listCadr.front().mesh.GetTextureClamp(0);
}

qormath::AABBox3<float> CModelAnimation3D::GetAABBox(const std::wstring& name, int32_t transformed)
{
    SInfoAnimModel* record = RecordOf(name);
    if (record == nullptr || record->listCadr.empty())
    {
        return {};
    }
    qormath::AABBox3<float> box = record->listCadr.front().mesh.GetBox();
    if (transformed != 0)
    {
        box.vMin = TransformPoint(box.vMin, m_matTemp);
        box.vMax = TransformPoint(box.vMax, m_matTemp);
    }
    return box;
}

Mat4f CModelAnimation3D::GetTransformFirstMesh(const std::wstring& name)
{
    SInfoAnimModel* record = RecordOf(name);
    if (record == nullptr || record->listCadr.empty())
    {
        return IdentityMatrix();
    }
    return record->listCadr.front().mesh.GetTransform();
}

void CModelAnimation3D::SetTexture(const std::wstring& name, int32_t subMesh, const qorcore::CTexture& texture)
{
    if (SInfoAnimModel* record = RecordOf(name))
    {
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.SetTexture(subMesh, 0, texture);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Overrides of the base classes

void CModelAnimation3D::SetAlpha(float alpha)
{
    SetAlpha(GetTempAnimation(), alpha);
    if (!m_listPlayAnim.empty() && !m_listPlayAnim.front().meshBlend.IsEmpty())
    {
        m_listPlayAnim.front().meshBlend.SetAlphaAll(alpha);
    }
}

float CModelAnimation3D::GetAlpha()
{
    return GetAlpha(GetTempAnimation());
}

void CModelAnimation3D::SetRender2D(bool render2D)
{
    CBaseGeometryObject::SetRender2D(render2D);
    SetAllTypeSmooth(render2D ? kSmooth2D : kSmooth3D);
}

bool CModelAnimation3D::Load(uint32_t flags)
{
    for (SInfoAnimModel* record : m_listInfoAnim)
    {
        if (record == nullptr)
        {
            continue;
        }
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.Load(flags);
        }
    }
    for (SInfoPlayAnimModel& entry : m_listPlayAnim)
    {
        entry.meshBlend.Load(flags);
    }
    return true;
}

bool CModelAnimation3D::UnLoad(uint32_t flags)
{
    for (SInfoAnimModel* record : m_listInfoAnim)
    {
        if (record == nullptr)
        {
            continue;
        }
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.UnLoad(flags);
        }
    }
    for (SInfoPlayAnimModel& entry : m_listPlayAnim)
    {
        entry.meshBlend.UnLoad(flags);
    }
    return true;
}

} // namespace qorgame
