#include "objects/TriangleObject3D.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/DebugLog.h"
#include "objects/ObjectModelLoad.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/OrthoPick.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kTriangleTransformWorld = 256;

} // namespace

CTriangleObject3D::CTriangleObject3D() : CBaseGeometryObject(false)
{
    ResetDebugMaterial();
}

CTriangleObject3D::CTriangleObject3D(const CTriangleObject3D& other) : CBaseGeometryObject(other)
{
    m_Mesh = other.m_Mesh;
    m_Region = other.m_Region;
    m_DebugMaterial = other.m_DebugMaterial;
}

CTriangleObject3D& CTriangleObject3D::operator=(const CTriangleObject3D& other)
{
    if (this != &other)
    {
        CBaseGeometryObject::operator=(other);
        m_Mesh = other.m_Mesh;
        m_Region = other.m_Region;
        m_DebugMaterial = other.m_DebugMaterial;
    }
    return *this;
}

CTriangleObject3D::~CTriangleObject3D()
{
    CTriangleObject3D::Release(1);
}

void CTriangleObject3D::ResetDebugMaterial()
{
    m_DebugMaterial = SColorMaterial();
    m_DebugMaterial.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, 0.5f);
    m_DebugMaterial.ambient = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
}

qormath::AABBox3<float> CTriangleObject3D::GetAABBoxPr()
{
    return m_Mesh.GetBox();
}

void CTriangleObject3D::FillListNameModels(std::vector<std::wstring>& list)
{
    if (!m_Mesh.IsEmpty())
    {
        list.emplace_back(m_Mesh.GetNameModel());
    }
}

bool CTriangleObject3D::LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags)
{
    return LoadObjectModel(*this, m_Mesh, path, nameModel, flags, true, [this] { Release(1); });
}

bool CTriangleObject3D::LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags)
{
    return LoadObjectModel(*this, m_Mesh, path, numberModel, flags, true, [this] { Release(1); });
}

bool CTriangleObject3D::PickMesh(int32_t axis, const Vec3f& point, float* result, int32_t mode)
{
    return PickMeshTriangles(static_cast<EPickAxis>(axis), point, mode, m_matTemp, m_Mesh, result);
}

bool CTriangleObject3D::PickOrthoPointX(const Vec3f& point, int32_t mode)
{
    return PickMesh(EPA_X, point, nullptr, mode);
}

bool CTriangleObject3D::PickOrthoPointX(const Vec3f& point, float& result, int32_t mode)
{
    return PickMesh(EPA_X, point, &result, mode);
}

bool CTriangleObject3D::PickOrthoPointY(const Vec3f& point, int32_t mode)
{
    return PickMesh(EPA_Y, point, nullptr, mode);
}

bool CTriangleObject3D::PickOrthoPointY(const Vec3f& point, float& result, int32_t mode)
{
    return PickMesh(EPA_Y, point, &result, mode);
}

bool CTriangleObject3D::PickOrthoPointZ(const Vec3f& point, int32_t mode)
{
    return PickMesh(EPA_Z, point, nullptr, mode);
}

bool CTriangleObject3D::PickOrthoPointZ(const Vec3f& point, float& result, int32_t mode)
{
    return PickMesh(EPA_Z, point, &result, mode);
}

bool CTriangleObject3D::CreateRegion()
{
    return m_Region.CreateRegion(m_Mesh);
}

bool CTriangleObject3D::GetPoint(Vec3f& out, int32_t transformed)
{
    const bool result = m_Region.GenPoint(out);
    if (transformed != 0)
    {
        out = TransformPoint(out, m_matTemp);
    }
    return result;
}

void CTriangleObject3D::ReleaseRegion()
{
    m_Region.Release();
}

namespace
{

enum ESide
{
    LOW,
    MIDDLE,
    HIGH,
};

Vec3f Anchor(const qormath::AABBox3<float>& box, ESide x, ESide z)
{
    const auto pick = [](float low, float high, ESide side) {
        return side == LOW ? low : side == HIGH ? high : (low + high) * 0.5f;
    };
    return Vec3f(pick(box.vMin.x, box.vMax.x, x), (box.vMin.y + box.vMax.y) * 0.5f, pick(box.vMin.z, box.vMax.z, z));
}

} // namespace

Vec3f CTriangleObject3D::GetAABBoxPos3DTop()
{
    return Anchor(GetAABBox(kBoxDrawn), MIDDLE, HIGH);
}

Vec3f CTriangleObject3D::GetAABBoxPos3DTopLeft()
{
    return Anchor(GetAABBox(kBoxDrawn), LOW, HIGH);
}

Vec3f CTriangleObject3D::GetAABBoxPos3DLeft()
{
    return Anchor(GetAABBox(kBoxDrawn), LOW, MIDDLE);
}

Vec3f CTriangleObject3D::GetAABBoxPos3DBotLeft()
{
    return Anchor(GetAABBox(kBoxDrawn), LOW, LOW);
}

Vec3f CTriangleObject3D::GetAABBoxPos3DBot()
{
    return Anchor(GetAABBox(kBoxDrawn), MIDDLE, LOW);
}

Vec3f CTriangleObject3D::GetAABBoxPos3DBotRight()
{
    return Anchor(GetAABBox(kBoxDrawn), HIGH, LOW);
}

Vec3f CTriangleObject3D::GetAABBoxPos3DRight()
{
    return Anchor(GetAABBox(kBoxDrawn), HIGH, MIDDLE);
}

Vec3f CTriangleObject3D::GetAABBoxPos3DTopRight()
{
    return Anchor(GetAABBox(kBoxDrawn), HIGH, HIGH);
}

bool CTriangleObject3D::Load(uint32_t flags)
{
    m_Mesh.Load(flags);
    return true;
}

bool CTriangleObject3D::UnLoad(uint32_t flags)
{
    m_Mesh.UnLoad(flags);
    return true;
}

bool CTriangleObject3D::Load(TiXmlElement* element, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    const std::wstring fileName = TextAttribute(element, "FileName");
    const std::wstring nameModel = TextAttribute(element, "NameModel");
    return LoadModel(fileName.c_str(), nameModel.c_str(), flags);
}

bool CTriangleObject3D::Load(TiXmlElement* element, const std::wstring& defaultFile, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    const std::wstring nameModel = TextAttribute(element, "NameModel");
    return LoadModel(defaultFile.c_str(), nameModel.c_str(), flags);
}

bool CTriangleObject3D::Render()
{
    return RenderEx(true, true, true, true, true, true);
}

bool CTriangleObject3D::RenderEx(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return true;
    }
    renderSystem->SetTransform(kTriangleTransformWorld, &m_matTemp);
    if (flag3)
    {
        renderSystem->SetMaterial(&m_DebugMaterial);
    }
    return renderSystem->RenderMeshEx(m_Mesh, flag1);
}

int32_t CTriangleObject3D::Update(float seconds, CMouseCursor* cursor)
{
    return 0;
}

void CTriangleObject3D::LoadTransformForMesh()
{
    CBaseGeometryObject::LoadTransformForMesh();
    if (!m_Mesh.IsEmpty())
    {
        SetLocationMatrix3D(m_Mesh.GetTransform());
        SavePos();
    }
}

bool CTriangleObject3D::InRect(qormath::Rect2<float> rect)
{
    return BoxOverlapsRect(GetAABBox(kBoxDrawn), rect);
}

bool CTriangleObject3D::Release(int32_t mode)
{
    ResetDebugMaterial();
    CBaseGeometryObject::Release(mode);
    m_Mesh.Release(mode);
    m_Region.Release();
    return CBaseGeometryObject::Release(mode);
}

} // namespace qorgame
