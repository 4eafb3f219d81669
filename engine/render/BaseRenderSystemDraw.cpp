// The drawing operations of the render system on top of SetMaterial, DrawPrimitive and the managers' binding
// calls: materials, meshes in their special modes, triangle sets, outline rectangles and screenshots.

#include <algorithm>
#include <memory>

#include "core/DebugLog.h"
#include "mesh/BaseMeshManager.h"
#include "mesh/Mesh.h"
#include "mesh/MeshTri.h"
#include "render/BaseRenderSettingsManager.h"
#include "render/BaseRenderSystem.h"
#include "render/BaseTextureManager.h"
#include "render/BaseVertexBufferManager.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace qorcore
{

namespace
{

const SRGBColor kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The bytes of the outline rectangle buffer: six positions of three floats.
constexpr uint32_t kRectBufferBytes = 72;
constexpr uint32_t kPositionBytes = 12;

uint32_t PrimitiveCount(int32_t count)
{
    return static_cast<uint32_t>(std::max(count, 0));
}

} // namespace

int32_t CBaseRenderSystem::CachedRenderSettingsID(int32_t& id, const wchar_t* name)
{
    if (id == -1)
    {
        id = GetRenderSettingsID(name);
    }
    return id;
}

SColorMaterial CBaseRenderSystem::ColorMaterial(const SRGBColor& color, float alpha)
{
    SColorMaterial material;
    material.diffuse = SRGBColor(color.r, color.g, color.b, alpha);
    material.ambient = SRGBColor(color.r, color.g, color.b, alpha);
    material.specular = SRGBColor(color.r, color.g, color.b, 1.0f);
    return material;
}

SColorMaterial CBaseRenderSystem::ColorMaterial(const SRGBColor& color)
{
    SColorMaterial material;
    material.diffuse = color;
    material.ambient = color;
    material.specular = color;
    return material;
}

void CBaseRenderSystem::BindModeSettings(int32_t& id, const wchar_t* name, CMesh& /*mesh*/, uint32_t smoothingFlags,
                                         bool clamp)
{
    BindRenderSettings(CachedRenderSettingsID(id, name), smoothingFlags, false, clamp, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Materials

bool CBaseRenderSystem::BindMaterialPr(CMaterial& material, uint32_t smoothingFlags, float alpha, bool bindSettings,
                                       bool bindTextures, bool setMaterial, bool useClamp)
{
    BindDeclaration(material.m_iDeclaration);

    bool transparent = false;
    if (setMaterial)
    {
        const SColorMaterial& own = material.m_D3DMaterial;
        if (alpha >= 0.0f && alpha * own.diffuse.a < 1.0f)
        {
            SColorMaterial scaled = own;
            scaled.diffuse.a *= alpha;
            scaled.ambient.a *= alpha;
            transparent = true;
            SetMaterial(&scaled);
        }
        else
        {
            transparent = own.diffuse.a < 1.0f;
            SetMaterial(&own);
        }
    }

    if (bindSettings)
    {
        BindRenderSettings(material.m_iRenderSettings, smoothingFlags, transparent,
                           useClamp ? material.m_bTextureClamp : false, false);
    }
    else
    {
        SetAlphaMaterial(transparent);
    }

    if (bindTextures)
    {
        if (material.m_listTexture.empty())
        {
            if (!BindEmptyTexture(0))
            {
                QOR_LOG_ERROR("", L"BindMaterial. Bind empty texture.");
            }
        }
        else
        {
            // A texture that fails to bind is reported and skipped; the draw goes on.
            for (size_t stage = 0; stage < material.m_listTexture.size(); ++stage)
            {
                if (!BindTexture(static_cast<uint32_t>(stage), material.m_listTexture[stage]))
                {
                    QOR_LOG_ERROR("", L"BindMaterial. Bind texture.");
                }
            }
        }
    }
    return true;
}

bool CBaseRenderSystem::BindMaterial(CMaterial& material, uint32_t smoothingFlags, float alpha, bool bindSettings,
                                     bool bindTextures, bool setMaterial, bool useClamp)
{
    return BindMaterialPr(material, smoothingFlags, alpha, bindSettings, bindTextures, setMaterial, useClamp);
}

bool CBaseRenderSystem::BindMaterial(CMaterial& material, float alpha, bool bindSettings, bool bindTextures,
                                     bool setMaterial, bool useTypeSmooth, bool useClamp)
{
    return BindMaterialPr(material, useTypeSmooth ? material.m_dwTypeSmooth : 0, alpha, bindSettings, bindTextures,
                          setMaterial, useClamp);
}

// ---------------------------------------------------------------------------------------------------------------
// Meshes

bool CBaseRenderSystem::RenderMesh(CMesh& mesh, bool plain)
{
    Clear2DDraw();
    if (!m_pMeshManager)
    {
        QOR_LOG_ERROR("", L"RenderMesh. Null mesh manager!!!");
        return false;
    }
    if (!m_pVertexBufferManager)
    {
        QOR_LOG_ERROR("", L"RenderMesh. Null vertex buffers manager!!!");
        return false;
    }
    if (!mesh.GetMeshInfo())
    {
        return false;
    }
    SMeshManagedInfo* info = m_pMeshManager->GetMeshManagedInfoPointer(mesh.GetMeshInfo());
    if (!info)
    {
        return false;
    }
    const int32_t countRender = mesh.GetCountRender();
    for (const std::shared_ptr<CSubMesh>& sub : info->m_listSubMesh)
    {
        if (!sub)
        {
            continue;
        }
        if (!plain && !BindMaterial(sub->m_Material, mesh.GetTypeSmoothUseTempRender2D(sub->m_Material.m_dwTypeSmooth),
                                    mesh.GetAlphaAll(), true, true, true, true))
        {
            return false;
        }
        for (size_t stream = 0; stream < sub->m_listVertexBuffer.size(); ++stream)
        {
            if (!m_pVertexBufferManager->SetVertexBuffer(static_cast<uint32_t>(stream), sub->m_listVertexBuffer[stream],
                                                         0))
            {
                if (!plain)
                {
                    QOR_LOG_ERROR("", L"File name %ls, model name %ls", mesh.GetFullFileName(), mesh.GetNameModel());
                }
                return false;
            }
        }
        for (int32_t pass = 0; pass < countRender; ++pass)
        {
            DrawPrimitive(QOR_PT_TRIANGLELIST, 0, PrimitiveCount(sub->m_iCountPrimitive));
        }
    }
    return true;
}

bool CBaseRenderSystem::RenderMeshEx(CMesh& mesh, bool bindSettings, bool bindTextures, bool setMaterial,
                                     bool typeSmooth, bool useClamp)
{
    Clear2DDraw();
    if (!m_pVertexBufferManager)
    {
        QOR_LOG_ERROR("", L"RenderMeshEx. Null vertex buffers manager!!!");
        return false;
    }
    if (!m_pMeshManager)
    {
        QOR_LOG_ERROR("", L"RenderMeshEx. Null mesh manager!!!");
        return false;
    }
    if (!mesh.GetMeshInfo())
    {
        return false;
    }
    SMeshManagedInfo* info = m_pMeshManager->GetMeshManagedInfoPointer(mesh.GetMeshInfo());
    if (!info)
    {
        return false;
    }
    const int32_t countRender = mesh.GetCountRender();
    for (const std::shared_ptr<CSubMesh>& sub : info->m_listSubMesh)
    {
        if (!sub)
        {
            continue;
        }
        CMaterial& material = sub->m_Material;
        const bool bound =
            typeSmooth
                ? BindMaterial(material, mesh.GetTypeSmoothUseTempRender2D(material.m_dwTypeSmooth), mesh.GetAlphaAll(),
                               bindSettings, bindTextures, setMaterial, useClamp)
                : BindMaterial(material, mesh.GetAlphaAll(), bindSettings, bindTextures, setMaterial, false, useClamp);
        if (!bound)
        {
            return false;
        }
        for (size_t stream = 0; stream < sub->m_listVertexBuffer.size(); ++stream)
        {
            if (!m_pVertexBufferManager->SetVertexBuffer(static_cast<uint32_t>(stream), sub->m_listVertexBuffer[stream],
                                                         0))
            {
                return false;
            }
        }
        for (int32_t pass = 0; pass < countRender; ++pass)
        {
            DrawPrimitive(QOR_PT_TRIANGLELIST, 0, PrimitiveCount(sub->m_iCountPrimitive));
        }
    }
    return true;
}

bool CBaseRenderSystem::RenderMesh(CMeshTri& mesh)
{
    return RenderMeshEx(mesh, true);
}

bool CBaseRenderSystem::RenderMeshEx(CMeshTri& mesh, bool bindSettings)
{
    Clear2DDraw();
    if (!m_pMeshManager)
    {
        QOR_LOG_ERROR("", L"RenderMesh. Null mesh manager!!!");
        return false;
    }
    if (!m_pVertexBufferManager)
    {
        QOR_LOG_ERROR("", L"RenderMesh. Null vertex buffers manager!!!");
        return false;
    }
    SMeshTriManagedInfo* info = m_pMeshManager->GetMeshTriManagedInfoPointerForRender(mesh.GetMeshInfo());
    if (!info)
    {
        return false;
    }
    if (!info->m_pBufferForRender)
    {
        return true;
    }
    if (bindSettings &&
        !BindRenderSettings(CachedRenderSettingsID(m_iRSRenderRect, L"MT_RENDER_RECT"), 0, false, true, false))
    {
        return false;
    }
    if (!BindDeclaration(m_iDeclarationXYZ) || !SetVertexBuffer(0, *info->m_pBufferForRender, 0))
    {
        return false;
    }
    DrawPrimitive(QOR_PT_TRIANGLELIST, 0, PrimitiveCount(info->iCountTriangles));
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Special modes

bool CBaseRenderSystem::RenderAsOverlay(CMesh& mesh, float alpha)
{
    return RenderAsOverlay(mesh, alpha, kWhite);
}

bool CBaseRenderSystem::RenderAsOverlay(CMesh& mesh, float alpha, const SRGBColor& color)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    const SColorMaterial material = ColorMaterial(color, alpha);
    SetMaterial(&material);
    BindModeSettings(m_iRSTextureAlphaOverlay2, L"MT_TEXTURE_ALPHA_OVERLAY2_SR_SMOOTH", mesh,
                     mesh.GetTypeSmooth(0, true), mesh.GetTextureClamp(0));
    return RenderMeshEx(mesh, false, true, false, true, true);
}

bool CBaseRenderSystem::RenderAsOverlayEx(CMesh& mesh, float alpha, bool bindSettings, bool bindTextures,
                                          bool setMaterial, bool typeSmooth, bool useClamp)
{
    return RenderAsOverlayEx(mesh, alpha, kWhite, bindSettings, bindTextures, setMaterial, typeSmooth, useClamp);
}

bool CBaseRenderSystem::RenderAsOverlayEx(CMesh& mesh, float alpha, const SRGBColor& color, bool bindSettings,
                                          bool bindTextures, bool setMaterial, bool typeSmooth, bool useClamp)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    if (setMaterial)
    {
        const SColorMaterial material = ColorMaterial(color, alpha);
        SetMaterial(&material);
    }
    if (bindSettings)
    {
        // The overlay reads the smoothing switch the other way round.
        BindModeSettings(m_iRSTextureAlphaOverlay2, L"MT_TEXTURE_ALPHA_OVERLAY2_SR_SMOOTH", mesh,
                         typeSmooth ? 0 : mesh.GetTypeSmooth(0, true), useClamp ? mesh.GetTextureClamp(0) : false);
    }
    return RenderMeshEx(mesh, false, bindTextures, false, true, true);
}

bool CBaseRenderSystem::RenderAsOverlayZ(CMesh& mesh, float alpha)
{
    return RenderAsOverlayZ(mesh, alpha, kWhite);
}

bool CBaseRenderSystem::RenderAsOverlayZ(CMesh& mesh, float alpha, const SRGBColor& color)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    const SColorMaterial material = ColorMaterial(color, alpha);
    SetMaterial(&material);
    BindModeSettings(m_iRSTextureAlphaOverlay2Z, L"MT_TEXTURE_ALPHA_OVERLAY2_Z_SR_SMOOTH", mesh,
                     mesh.GetTypeSmooth(0, true), mesh.GetTextureClamp(0));
    return RenderMeshEx(mesh, false, true, false, true, true);
}

bool CBaseRenderSystem::RenderAsOverlayZEx(CMesh& mesh, float alpha, bool bindSettings, bool bindTextures,
                                           bool setMaterial, bool typeSmooth, bool useClamp)
{
    return RenderAsOverlayZEx(mesh, alpha, kWhite, bindSettings, bindTextures, setMaterial, typeSmooth, useClamp);
}

bool CBaseRenderSystem::RenderAsOverlayZEx(CMesh& mesh, float alpha, const SRGBColor& color, bool bindSettings,
                                           bool bindTextures, bool setMaterial, bool typeSmooth, bool useClamp)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    if (setMaterial)
    {
        const SColorMaterial material = ColorMaterial(color, alpha);
        SetMaterial(&material);
    }
    if (bindSettings)
    {
        BindModeSettings(m_iRSTextureAlphaOverlay2Z, L"MT_TEXTURE_ALPHA_OVERLAY2_Z_SR_SMOOTH", mesh,
                         typeSmooth ? mesh.GetTypeSmooth(0, true) : 0, useClamp ? mesh.GetTextureClamp(0) : false);
    }
    return RenderMeshEx(mesh, false, bindTextures, false, true, true);
}

bool CBaseRenderSystem::RenderShadow(CMesh& mesh, float alpha)
{
    return RenderShadow(mesh, alpha, kWhite);
}

bool CBaseRenderSystem::RenderShadow(CMesh& mesh, float alpha, const SRGBColor& color)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    const SColorMaterial material = ColorMaterial(color, alpha);
    SetMaterial(&material);
    BindModeSettings(m_iRSTextureAlphaColorModulate, L"MT_TEXTURE_ALPHA_COLOR_MODULATE_SR_SMOOTH", mesh,
                     mesh.GetTypeSmooth(0, true), mesh.GetTextureClamp(0));
    return RenderMeshEx(mesh, false, true, false, true, true);
}

bool CBaseRenderSystem::RenderShadowEx(CMesh& mesh, float alpha, bool bindSettings, bool bindTextures, bool setMaterial,
                                       bool typeSmooth, bool useClamp)
{
    return RenderShadowEx(mesh, alpha, kWhite, bindSettings, bindTextures, setMaterial, typeSmooth, useClamp);
}

bool CBaseRenderSystem::RenderShadowEx(CMesh& mesh, float alpha, const SRGBColor& color, bool bindSettings,
                                       bool bindTextures, bool setMaterial, bool typeSmooth, bool useClamp)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    if (setMaterial)
    {
        const SColorMaterial material = ColorMaterial(color, alpha);
        SetMaterial(&material);
    }
    if (bindSettings)
    {
        BindModeSettings(m_iRSTextureAlphaColorModulate, L"MT_TEXTURE_ALPHA_COLOR_MODULATE_SR_SMOOTH", mesh,
                         typeSmooth ? mesh.GetTypeSmooth(0, true) : 0, useClamp ? mesh.GetTextureClamp(0) : false);
    }
    return RenderMeshEx(mesh, false, bindTextures, false, true, true);
}

bool CBaseRenderSystem::RenderColor(CMeshTri& mesh, const SRGBColor& color)
{
    const SColorMaterial material = ColorMaterial(color);
    SetMaterial(&material);
    return RenderMeshEx(mesh, true);
}

bool CBaseRenderSystem::RenderColor(CMeshTri& mesh, float alpha, const SRGBColor& color)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    const SColorMaterial material = ColorMaterial(color, alpha);
    SetMaterial(&material);
    return RenderMeshEx(mesh, true);
}

bool CBaseRenderSystem::RenderColor(CMesh& mesh, const SRGBColor& color)
{
    const SColorMaterial material = ColorMaterial(color);
    SetMaterial(&material);
    return RenderMeshEx(mesh, true, true, false, true, true);
}

bool CBaseRenderSystem::RenderColor(CMesh& mesh, float alpha, const SRGBColor& color)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    const SColorMaterial material = ColorMaterial(color, alpha);
    SetMaterial(&material);
    return RenderMeshEx(mesh, true, true, false, true, true);
}

bool CBaseRenderSystem::RenderColorEx(CMeshTri& mesh, const SRGBColor& color, bool bindSettings)
{
    const SColorMaterial material = ColorMaterial(color);
    SetMaterial(&material);
    return RenderMeshEx(mesh, bindSettings);
}

bool CBaseRenderSystem::RenderColorEx(CMeshTri& mesh, float alpha, const SRGBColor& color, bool bindSettings)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    const SColorMaterial material = ColorMaterial(color, alpha);
    SetMaterial(&material);
    return RenderMeshEx(mesh, bindSettings);
}

bool CBaseRenderSystem::RenderColorEx(CMesh& mesh, const SRGBColor& color, bool bindSettings, bool bindTextures,
                                      bool setMaterial, bool typeSmooth, bool useClamp)
{
    if (setMaterial)
    {
        const SColorMaterial material = ColorMaterial(color);
        SetMaterial(&material);
    }
    return RenderMeshEx(mesh, bindSettings, bindTextures, false, typeSmooth, useClamp);
}

bool CBaseRenderSystem::RenderColorEx(CMesh& mesh, float alpha, const SRGBColor& color, bool bindSettings,
                                      bool bindTextures, bool setMaterial, bool typeSmooth, bool useClamp)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    if (setMaterial)
    {
        const SColorMaterial material = ColorMaterial(color, alpha);
        SetMaterial(&material);
    }
    return RenderMeshEx(mesh, bindSettings, bindTextures, false, typeSmooth, useClamp);
}

bool CBaseRenderSystem::RenderTruncateTexture(CMesh& mesh)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    BindModeSettings(m_iRSTruncateAlpha2, L"MT_TRUNCATE_ALPHA2", mesh, mesh.GetTypeSmooth(0, true),
                     mesh.GetTextureClamp(0));
    return RenderMeshEx(mesh, false, true, true, true, true);
}

bool CBaseRenderSystem::RenderTruncateDiffuse(CMesh& mesh)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    BindModeSettings(m_iRSTruncateAlpha, L"MT_TRUNCATE_ALPHA", mesh, mesh.GetTypeSmooth(0, true),
                     mesh.GetTextureClamp(0));
    return RenderMeshEx(mesh, false, true, true, true, true);
}

bool CBaseRenderSystem::RenderTruncateTextureEx(CMesh& mesh, bool bindSettings, bool bindTextures, bool setMaterial,
                                                bool typeSmooth, bool useClamp)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    if (bindSettings)
    {
        BindModeSettings(m_iRSTruncateAlpha2, L"MT_TRUNCATE_ALPHA2", mesh, typeSmooth ? mesh.GetTypeSmooth(0, true) : 0,
                         useClamp ? mesh.GetTextureClamp(0) : false);
    }
    return RenderMeshEx(mesh, false, bindTextures, setMaterial, true, true);
}

bool CBaseRenderSystem::RenderTruncateDiffuseEx(CMesh& mesh, bool bindSettings, bool bindTextures, bool setMaterial,
                                                bool typeSmooth, bool useClamp)
{
    if (!m_pMeshManager)
    {
        return false;
    }
    if (bindSettings)
    {
        BindModeSettings(m_iRSTruncateAlpha, L"MT_TRUNCATE_ALPHA", mesh, typeSmooth ? mesh.GetTypeSmooth(0, true) : 0,
                         useClamp ? mesh.GetTextureClamp(0) : false);
    }
    return RenderMeshEx(mesh, false, bindTextures, setMaterial, true, true);
}

bool CBaseRenderSystem::RenderBlendingMesh(CMesh& /*first*/, CMesh& /*second*/, float /*factor*/)
{
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Outline rectangles

bool CBaseRenderSystem::RenderRect(int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                                   bool bindSettings, bool setMaterial)
{
    float x0 = rect.left;
    float y0 = rect.top;
    float x1 = rect.right;
    float y1 = rect.bottom;
    if (renderType == 0)
    {
        if (coordType == 1)
        {
            x0 *= m_fKW;
            x1 *= m_fKW;
            y0 *= m_fKH;
            y1 *= m_fKH;
        }
        else if (coordType != 0)
        {
            x0 *= m_fKW;
            x1 *= m_fKW;
            y0 = -y0 * m_fKH;
            y1 = -y1 * m_fKH;
        }
    }
    else if (coordType == 0)
    {
        x0 /= m_fKW;
        x1 /= m_fKW;
        y0 = -y0 / m_fKH;
        y1 = -y1 / m_fKH;
    }
    else if (coordType == 1)
    {
        y0 = -y0;
        y1 = -y1;
    }

    if (!m_pRenderRectBuffer)
    {
        m_pRenderRectBuffer = new CVertexBuffer();
        if (!CreateVertexBuffer(kRectBufferBytes, kPositionBytes, QOR_USAGE_REWRITTEN, QOR_FVF_XYZ, nullptr,
                                *m_pRenderRectBuffer))
        {
            QOR_LOG_ERROR("", L"CBaseRenderSystem. RenderRect. Create vertex buffer for render rect.");
            delete m_pRenderRectBuffer;
            m_pRenderRectBuffer = nullptr;
            return false;
        }
    }

    void* data = nullptr;
    if (!m_pRenderRectBuffer->Lock(&data, 0) || !data)
    {
        QOR_LOG_ERROR("", L"CBaseRenderSystem. RenderRect. Lock vertex for render rect.");
        return false;
    }
    bool written = false;
    auto* out = static_cast<float*>(data);
    if (renderType == 1 || renderType == 0)
    {
        // Two triangles over the corners, in the plane y = 0 for the XZ plane, z = 0 for the 2D mode.
        const float corners[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (const auto& corner : corners)
        {
            *out++ = corner[0];
            *out++ = renderType == 1 ? 0.0f : corner[1];
            *out++ = renderType == 1 ? corner[1] : 0.0f;
        }
        written = true;
    }
    if (!m_pRenderRectBuffer->Unlock())
    {
        QOR_LOG_ERROR("", L"CBaseRenderSystem. RenderRect. Unlock vertex for render triangles.");
    }
    if (!written)
    {
        return true;
    }

    if (renderType == 0)
    {
        Begin2DDraw(false);
    }
    else
    {
        End2DDraw(false);
    }
    if (setMaterial)
    {
        SetMaterial(&m_DebugMaterial);
    }
    if (bindSettings &&
        !BindRenderSettings(CachedRenderSettingsID(m_iRSRenderRect, L"MT_RENDER_RECT"), 0, false, true, false))
    {
        return false;
    }
    if (!BindDeclaration(m_iDeclarationXYZ) || !SetVertexBuffer(0, *m_pRenderRectBuffer, 0))
    {
        return false;
    }
    DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 2);
    if (renderType == 0)
    {
        End2DDraw(false);
    }
    return true;
}

bool CBaseRenderSystem::RenderAABBoxXY(int32_t renderType, const qormath::AABBox3<float>& box, bool bindSettings,
                                       bool setMaterial)
{
    qormath::Rect2<float> rect;
    rect.left = box.vMin.x;
    rect.top = box.vMin.y;
    rect.right = box.vMax.x;
    rect.bottom = box.vMax.y;
    return RenderRect(renderType, 2, rect, bindSettings, setMaterial);
}

bool CBaseRenderSystem::RenderAABBoxXZ(int32_t renderType, const qormath::AABBox3<float>& box, bool bindSettings,
                                       bool setMaterial)
{
    qormath::Rect2<float> rect;
    rect.left = box.vMin.x;
    rect.top = box.vMax.z;
    rect.right = box.vMax.x;
    rect.bottom = box.vMin.z;
    return RenderRect(renderType, 2, rect, bindSettings, setMaterial);
}

bool CBaseRenderSystem::RenderAABBoxYZ(int32_t renderType, const qormath::AABBox3<float>& box, bool bindSettings,
                                       bool setMaterial)
{
    // Callers rely on the same outline as the XY box.
    qormath::Rect2<float> rect;
    rect.left = box.vMin.x;
    rect.top = box.vMin.y;
    rect.right = box.vMax.x;
    rect.bottom = box.vMax.y;
    return RenderRect(renderType, 2, rect, bindSettings, setMaterial);
}

// ---------------------------------------------------------------------------------------------------------------
// Screenshots

bool CBaseRenderSystem::CreateScreenShot(const wchar_t* path, uint32_t fileType, CTexture& texture)
{
    if (!CreateScreenShot(texture, fileType))
    {
        return false;
    }
    CBaseTextureManager* manager = texture.GetTextureManager();
    return manager ? manager->SaveTexture(path, fileType, texture, 100) : false;
}

bool CBaseRenderSystem::CreateScreenShot(const wchar_t* path, uint32_t fileType)
{
    CTexture texture;
    const bool written = CreateScreenShot(path, fileType, texture);
    if (CBaseTextureManager* manager = texture.GetTextureManager())
    {
        manager->DeleteTexture(texture, 1);
    }
    return written;
}

} // namespace qorcore
