#include "objects/BaseObject.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"

namespace qorgame
{

bool IsUpdateForPriority(int32_t typePerformance, EObjectPriority priority)
{
    const EPerformanceOfTheDevice level =
        qorcore::CGlobalDevicePerformanceGetInstance()->GetPerformance(typePerformance);
    if (level == EPOD_LOW)
    {
        return priority > EOP_VERY_LOW;
    }
    if (level == EPOD_VERY_LOW)
    {
        return priority > EOP_LOW;
    }
    return true;
}

CBaseObject::CBaseObject() = default;

CBaseObject::CBaseObject(const CBaseObject& other)
    : m_sName(other.m_sName), m_ePriority(other.m_ePriority), m_bVisible(other.m_bVisible)
{
}

CBaseObject& CBaseObject::operator=(const CBaseObject& other)
{
    if (this != &other)
    {
        m_sName = other.m_sName;
        m_bVisible = other.m_bVisible;
        m_ePriority = other.m_ePriority;
        m_pListNameModels.reset();
    }
    return *this;
}

CBaseObject::~CBaseObject() = default;

bool CBaseObject::LoadProperty(TiXmlElement* element, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Null xml element.");
        return false;
    }
    if (const TiXmlAttribute* name = FindAttributeUpper(element, "Name"))
    {
        m_sName = ValueUnicode(name);
    }
    if (const TiXmlAttribute* visible = FindAttributeUpper(element, "Visible"))
    {
        m_bVisible = BoolValue(visible);
    }
    return true;
}

qormath::AABBox3<float> CBaseObject::GetAABBoxPr()
{
    return qormath::AABBox3<float>();
}

void CBaseObject::FillListNameModels(std::vector<std::wstring>& list) {}

bool CBaseObject::Load(uint32_t flags)
{
    return true;
}

bool CBaseObject::Load(TiXmlElement* element, const std::wstring& path, uint32_t flags)
{
    return LoadProperty(element, flags);
}

bool CBaseObject::Load(TiXmlElement* element, uint32_t flags)
{
    return Load(element, std::wstring(), flags);
}

bool CBaseObject::RenderEx(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6)
{
    return Render();
}

bool CBaseObject::ReInit()
{
    return true;
}

bool CBaseObject::ReInitChangeFov()
{
    return true;
}

bool CBaseObject::ReInitOnChangeActiveTouch()
{
    return true;
}

void CBaseObject::SetVisible(bool visible)
{
    m_bVisible = visible;
}

bool CBaseObject::GetVisible()
{
    return m_bVisible;
}

const wchar_t* CBaseObject::GetName()
{
    return m_sName.c_str();
}

void CBaseObject::SetName(const wchar_t* name)
{
    m_sName = name != nullptr ? name : L"";
}

bool CBaseObject::UnLoad(uint32_t flags)
{
    return true;
}

void CBaseObject::LoadTransformForMesh() {}

void CBaseObject::SetAlpha(float alpha) {}

float CBaseObject::GetAlpha()
{
    return 1.0f;
}

void CBaseObject::Stop(int32_t mode) {}

void CBaseObject::Pause() {}

void CBaseObject::UnPause() {}

void CBaseObject::OnEvent(uint32_t eventCode, void* data) {}

void CBaseObject::SetPriority(EObjectPriority priority)
{
    m_ePriority = priority;
}

bool CBaseObject::IsUpdateForPriority()
{
    return qorgame::IsUpdateForPriority(m_iTypePerformance, m_ePriority);
}

void CBaseObject::SetTypePerformance(int32_t typePerformance)
{
    m_iTypePerformance = typePerformance;
}

int32_t CBaseObject::GetTypePerformance()
{
    return m_iTypePerformance;
}

uint32_t CBaseObject::GetCountModels()
{
    if (m_pListNameModels)
    {
        m_pListNameModels->clear();
    }
    else
    {
        m_pListNameModels = std::make_unique<std::vector<std::wstring>>();
    }
    FillListNameModels(*m_pListNameModels);
    return static_cast<uint32_t>(m_pListNameModels->size());
}

uint32_t CBaseObject::GetNameModel(uint32_t index, wchar_t* buffer, uint32_t size)
{
    if (!m_pListNameModels)
    {
        m_pListNameModels = std::make_unique<std::vector<std::wstring>>();
        FillListNameModels(*m_pListNameModels);
    }
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    if (index >= m_pListNameModels->size())
    {
        buffer[0] = L'\0';
        return 0;
    }
    const std::wstring& name = (*m_pListNameModels)[index];
    const size_t count = std::min<size_t>(name.size(), size - 1);
    std::copy_n(name.begin(), count, buffer);
    buffer[count] = L'\0';
    return static_cast<uint32_t>(count);
}

bool CBaseObject::InRect(qormath::Rect2<float> rect)
{
    return true;
}

qormath::AABBox3<float> CBaseObject::GetAABBox(int32_t mode)
{
    return GetAABBoxPr();
}

qormath::Rect2<float> CBaseObject::GetRect(int32_t kind, int32_t mode)
{
    return qormath::Rect2<float>();
}

} // namespace qorgame
