#include "objects/PointObject3D.h"

#include <tinyxml.h>

#include "core/DebugLog.h"
#include "objects/ObjectModelLoad.h"
#include "objects/ObjectRenderSystem.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"

namespace qorgame
{

CPointObject3D::CPointObject3D() : CBaseGeometryObject(false) {}

CPointObject3D::CPointObject3D(const CPointObject3D& other) : CBaseGeometryObject(other), m_Mesh(other.m_Mesh) {}

CPointObject3D& CPointObject3D::operator=(const CPointObject3D& other)
{
    if (this != &other)
    {
        CBaseGeometryObject::operator=(other);
        m_Mesh = other.m_Mesh;
    }
    return *this;
}

CPointObject3D::~CPointObject3D()
{
    m_Mesh.Release(0);
    CBaseGeometryObject::Release(0);
}

qormath::AABBox3<float> CPointObject3D::GetAABBoxPr()
{
    return m_Mesh.GetBox();
}

void CPointObject3D::FillListNameModels(std::vector<std::wstring>& list)
{
    if (!m_Mesh.IsEmpty())
    {
        list.emplace_back(m_Mesh.GetNameModel());
    }
}

bool CPointObject3D::LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags)
{
    return LoadObjectModel(*this, m_Mesh, path, nameModel, flags, true, [this] { m_Mesh.Release(0); });
}

bool CPointObject3D::LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags)
{
    return LoadObjectModel(*this, m_Mesh, path, numberModel, flags, true, [this] { m_Mesh.Release(0); });
}

uint32_t CPointObject3D::GetCountPoints()
{
    return m_Mesh.GetCountPoints();
}

Vec3f CPointObject3D::GetPoint(uint32_t index, bool transformed)
{
    const Vec3f point = m_Mesh.GetPoint(index, false);
    return transformed ? TransformPoint(point, m_matTemp) : point;
}

void CPointObject3D::SetPoint(uint32_t index, const Vec3f& point)
{
    m_Mesh.SetPoint(index, point);
}

uint32_t CPointObject3D::GetListPoints(Vec3f* out, uint32_t count, bool transformed)
{
    if (out == nullptr)
    {
        return 0;
    }
    const uint32_t copied = m_Mesh.GetListPoints(out, count, false);
    if (transformed)
    {
        for (uint32_t i = 0; i < copied; ++i)
        {
            out[i] = TransformPoint(out[i], m_matTemp);
        }
    }
    return copied;
}

bool CPointObject3D::Load(uint32_t flags)
{
    m_Mesh.Load(flags);
    return true;
}

bool CPointObject3D::UnLoad(uint32_t flags)
{
    m_Mesh.UnLoad(flags);
    return true;
}

bool CPointObject3D::Load(TiXmlElement* element, uint32_t flags)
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

bool CPointObject3D::Render()
{
    return true;
}

int32_t CPointObject3D::Update(float seconds, CMouseCursor* cursor)
{
    return 0;
}

bool CPointObject3D::Release(int32_t mode)
{
    m_Mesh.Release(mode);
    return CBaseGeometryObject::Release(mode);
}

void CPointObject3D::LoadTransformForMesh()
{
    CBaseGeometryObject::LoadTransformForMesh();
    if (!m_Mesh.IsEmpty())
    {
        SetLocationMatrix3D(m_Mesh.GetTransform());
        SavePos();
    }
}

} // namespace qorgame
