#include "objects/StaticObject3D.h"

#include <tinyxml.h>

#include "core/DebugLog.h"
#include "objects/ObjectModelLoad.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriggerMouse3D.h"
#include "objects/XmlValueReaders.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kStaticTransformWorld = 256;
// How far below the object its shadow is drawn, in world units along y.
constexpr float kStaticShadowDepth = 0.25f;

const SRGBColor kStaticShadowBlack(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace

CStaticObject3D::CStaticObject3D() : CBaseStaticObject(false) {}

CStaticObject3D::CStaticObject3D(const CStaticObject3D& other) : CBaseStaticObject(other) {}

CStaticObject3D& CStaticObject3D::operator=(const CStaticObject3D& other)
{
    CBaseStaticObject::operator=(other);
    return *this;
}

CStaticObject3D::~CStaticObject3D()
{
    CStaticObject3D::Release(1);
}

qormath::AABBox3<float> CStaticObject3D::GetAABBoxPr()
{
    return m_Mesh.GetBox();
}

void CStaticObject3D::UpdateTempMatrix()
{
    CBaseStaticObject::UpdateTempMatrix();
    if (m_pTrigger)
    {
        m_pTrigger->SetWorldMatrix3D(m_matTempWorld);
    }
}

bool CStaticObject3D::LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags)
{
    if (!LoadObjectModel(*this, m_Mesh, path, nameModel, flags, true, [this] { Release(1); }))
    {
        return false;
    }
    SetRender2D(true);
    return true;
}

bool CStaticObject3D::LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags)
{
    if (!LoadObjectModel(*this, m_Mesh, path, numberModel, flags, true, [this] { Release(1); }))
    {
        return false;
    }
    SetRender2D(true);
    return true;
}

bool CStaticObject3D::LoadTriggerModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags)
{
    m_pTrigger = std::make_unique<CTriggerMouse3D>();
    if (!m_pTrigger->LoadModel(path, nameModel, flags))
    {
        QOR_LOG_ERROR("", L"Load trigger file %ls name model = %ls", path, nameModel);
        return false;
    }
    m_pTrigger->SetWorldMatrix3D(m_matTempWorld);
    return true;
}

bool CStaticObject3D::LoadTriggerModel(const wchar_t* path, int32_t numberModel, uint32_t flags)
{
    m_pTrigger = std::make_unique<CTriggerMouse3D>();
    if (!m_pTrigger->LoadModel(path, numberModel, flags))
    {
        QOR_LOG_ERROR("", L"Load trigger file %ls number model = %i", path, numberModel);
        return false;
    }
    m_pTrigger->SetWorldMatrix3D(m_matTempWorld);
    return true;
}

bool CStaticObject3D::Load(TiXmlElement* element, const std::wstring& defaultFile, uint32_t flags)
{
    Release(1);
    return LoadElement(element, defaultFile, flags);
}

bool CStaticObject3D::Load(TiXmlElement* element, uint32_t flags)
{
    Release(1);
    return LoadElement(element, std::wstring(), flags);
}

bool CStaticObject3D::LoadElement(TiXmlElement* element, const std::wstring& defaultFile, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Null xml elemnt.");
        return false;
    }
    if (!CBaseObject::LoadProperty(element, flags))
    {
        QOR_LOG_ERROR("", L"Load baseobject xml.");
    }
    bool render2D = true;
    const auto [fileName, nameModel, numberModel] = ReadModelAttributes(element);
    if (const TiXmlAttribute* flag = FindAttributeUpper(element, "fRender2D"))
    {
        render2D = BoolValue(flag);
    }

    // The model: by name from the element's file, by name from the default file, then by number from the
    // element's file; each failure is logged and the next rule tried.
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    bool chosen = false;
    if (renderSystem != nullptr && !nameModel.empty())
    {
        if (!fileName.empty())
        {
            chosen = renderSystem->LoadMesh(fileName, m_Mesh, nameModel, flags);
            if (!chosen)
            {
                ReportModelNotLoaded(fileName.c_str(), nameModel.c_str());
            }
        }
        else if (!defaultFile.empty())
        {
            chosen = renderSystem->LoadMesh(defaultFile, m_Mesh, nameModel, flags);
            if (!chosen)
            {
                ReportModelNotLoaded(defaultFile.c_str(), nameModel.c_str());
            }
            else if ((flags & kLoadPlacementFromModel) != 0)
            {
                const Mat4f transform = m_Mesh.GetTransform();
                SetPosition3D(MatrixRow(transform, 3));
                SetDirection3D(MatrixRow(transform, 1));
            }
        }
    }
    if (renderSystem != nullptr && !chosen && numberModel != -1 && !fileName.empty())
    {
        if (!renderSystem->LoadMesh(fileName, m_Mesh, numberModel, flags))
        {
            ReportModelNotLoaded(fileName.c_str(), numberModel);
        }
    }

    LoadElementPosition(*this, element);
    if ((flags & kLoadPlacementFromModel) != 0)
    {
        SetLocationMatrix3D(m_Mesh.GetTransform());
    }
    SetRender2D(render2D);
    SavePos();
    return true;
}

void CStaticObject3D::BindTransform()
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
        renderSystem->SetTransform(kStaticTransformWorld, &m_matTempWorld);
    }
}

void CStaticObject3D::RenderExclusive(float alpha, SRGBColor color, int32_t renderSettings)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return;
    }
    const SRGBColor tinted(color.r, color.g, color.b, alpha);
    SColorMaterial material;
    material.diffuse = tinted;
    material.ambient = tinted;
    material.specular = tinted;
    renderSystem->SetMaterial(&material);
    renderSystem->BindRenderSettings(renderSettings, 0, false, true, false);
    RenderEx(false, true, false, true, true, true);
}

qorcore::CBaseRenderSystem* CStaticObject3D::AnnounceDrawAndGetRenderSystem()
{
    if (m_bVisible)
    {
        OnVisibleDraw();
    }
    return GetObjectRenderSystem();
}

bool CStaticObject3D::Render()
{
    qorcore::CBaseRenderSystem* renderSystem = AnnounceDrawAndGetRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    if (!m_bVisible)
    {
        return true;
    }
    BindTransform();
    return renderSystem->RenderMesh(m_Mesh, false);
}

bool CStaticObject3D::RenderEx(bool b1, bool b2, bool b3, bool b4, bool b5, bool bind)
{
    qorcore::CBaseRenderSystem* renderSystem = AnnounceDrawAndGetRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    if (!m_bVisible)
    {
        return true;
    }
    if (bind)
    {
        BindTransform();
    }
    return renderSystem->RenderMeshEx(m_Mesh, b1, b2, b3, b4, b5);
}

template <typename Draw> void CStaticObject3D::DrawWith(bool bind, Draw&& draw)
{
    qorcore::CBaseRenderSystem* renderSystem = AnnounceDrawAndGetRenderSystem();
    if (renderSystem == nullptr || !m_bVisible)
    {
        return;
    }
    if (bind)
    {
        BindTransform();
    }
    draw(*renderSystem);
}

template <typename Draw> void CStaticObject3D::DrawShadow(float dx, float dz, Draw&& draw)
{
    const Mat4f saved = m_matTempWorld;
    m_matTempWorld.m[3][0] += dx;
    m_matTempWorld.m[3][1] -= kStaticShadowDepth;
    m_matTempWorld.m[3][2] += dz;
    draw();
    m_matTempWorld = saved;
}

void CStaticObject3D::RenderAsOverlay(float alpha)
{
    DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderAsOverlay(m_Mesh, alpha); });
}

void CStaticObject3D::RenderAsOverlay(float alpha, SRGBColor color)
{
    DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderAsOverlay(m_Mesh, alpha, color); });
}

void CStaticObject3D::RenderAsOverlayEx(float alpha, bool b1, bool b2, bool b3, bool b4, bool b5, bool bind)
{
    DrawWith(bind, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderAsOverlayEx(m_Mesh, alpha, b1, b2, b3, b4, b5); });
}

void CStaticObject3D::RenderAsOverlayEx(float alpha, SRGBColor color, bool b1, bool b2, bool b3, bool b4, bool b5,
                                        bool bind)
{
    DrawWith(bind,
             [&](qorcore::CBaseRenderSystem& rs) { rs.RenderAsOverlayEx(m_Mesh, alpha, color, b1, b2, b3, b4, b5); });
}

void CStaticObject3D::RenderAsOverlayZ(float alpha)
{
    DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderAsOverlayZ(m_Mesh, alpha); });
}

void CStaticObject3D::RenderAsOverlayZ(float alpha, SRGBColor color)
{
    DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderAsOverlayZ(m_Mesh, alpha, color); });
}

void CStaticObject3D::RenderAsOverlayZEx(float alpha, bool b1, bool b2, bool b3, bool b4, bool b5, bool bind)
{
    DrawWith(bind, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderAsOverlayZEx(m_Mesh, alpha, b1, b2, b3, b4, b5); });
}

void CStaticObject3D::RenderAsOverlayZEx(float alpha, SRGBColor color, bool b1, bool b2, bool b3, bool b4, bool b5,
                                         bool bind)
{
    DrawWith(bind,
             [&](qorcore::CBaseRenderSystem& rs) { rs.RenderAsOverlayZEx(m_Mesh, alpha, color, b1, b2, b3, b4, b5); });
}

void CStaticObject3D::RenderShadow(float dx, float dz, float alpha)
{
    RenderShadow(dx, dz, alpha, kStaticShadowBlack);
}

void CStaticObject3D::RenderShadow(float dx, float dz, float alpha, SRGBColor color)
{
    DrawShadow(dx, dz,
               [&] { DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderShadow(m_Mesh, alpha, color); }); });
}

void CStaticObject3D::RenderShadowEx(float dx, float dz, float alpha, bool b1, bool b2, bool b3, bool b4, bool b5,
                                     bool b6)
{
    RenderShadowEx(dx, dz, alpha, kStaticShadowBlack, b1, b2, b3, b4, b5, true);
}

void CStaticObject3D::RenderShadowEx(float dx, float dz, float alpha, SRGBColor color, bool b1, bool b2, bool b3,
                                     bool b4, bool b5, bool bind)
{
    DrawShadow(dx, dz,
               [&]
               {
                   DrawWith(bind, [&](qorcore::CBaseRenderSystem& rs)
                            { rs.RenderShadowEx(m_Mesh, alpha, color, b1, b2, b3, b4, b5); });
               });
}

void CStaticObject3D::RenderColor(SRGBColor color)
{
    DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderColor(m_Mesh, color); });
}

void CStaticObject3D::RenderColor(float alpha, SRGBColor color)
{
    DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderColor(m_Mesh, alpha, color); });
}

void CStaticObject3D::RenderColorEx(SRGBColor color, bool b1, bool b2, bool b3, bool b4, bool b5, bool bind)
{
    DrawWith(bind, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderColorEx(m_Mesh, color, b1, b2, b3, b4, b5); });
}

void CStaticObject3D::RenderColorEx(float alpha, SRGBColor color, bool b1, bool b2, bool b3, bool b4, bool b5,
                                    bool bind)
{
    DrawWith(bind, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderColorEx(m_Mesh, alpha, color, b1, b2, b3, b4, b5); });
}

void CStaticObject3D::RenderTruncateTexture()
{
    DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderTruncateTexture(m_Mesh); });
}

void CStaticObject3D::RenderTruncateDiffuse()
{
    DrawWith(true, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderTruncateDiffuse(m_Mesh); });
}

void CStaticObject3D::RenderTruncateTextureEx(bool b1, bool b2, bool b3, bool b4, bool b5, bool bind)
{
    DrawWith(bind, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderTruncateTextureEx(m_Mesh, b1, b2, b3, b4, b5); });
}

void CStaticObject3D::RenderTruncateDiffuseEx(bool b1, bool b2, bool b3, bool b4, bool b5, bool bind)
{
    DrawWith(bind, [&](qorcore::CBaseRenderSystem& rs) { rs.RenderTruncateDiffuseEx(m_Mesh, b1, b2, b3, b4, b5); });
}

int32_t CStaticObject3D::Update(float seconds, CMouseCursor* cursor)
{
    if (m_pTrigger)
    {
        m_pTrigger->Update(seconds, cursor);
    }
    return 1;
}

bool CStaticObject3D::InRect(qormath::Rect2<float> rect)
{
    return BoxOverlapsRect(GetAABBox(kBoxDrawn), rect);
}

void CStaticObject3D::LoadTransformForMesh()
{
    CBaseStaticObject::LoadTransformForMesh();
    if (!m_Mesh.IsEmpty())
    {
        SetLocationMatrix3D(m_Mesh.GetTransform());
        SavePos();
    }
}

bool CStaticObject3D::Release(int32_t mode)
{
    m_Mesh.Release(mode);
    m_pTrigger.reset();
    return CBaseStaticObject::Release(mode);
}

} // namespace qorgame
