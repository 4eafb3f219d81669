#include "effects/ROMoveSpline.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "xml/XmlAccess.h"

namespace
{

// Points kept readable (1) and placed by their stored transform (8), as scenes load their point sets.
constexpr uint32_t kSplinePointFlags = 0x1u | qorgame::kLoadPlacementFromModel;

// The model file's name with the point-set extension: "e8back_15.qorm" gives "e8back_15.qorp".
std::wstring SplinePointFile(const std::wstring& modelFile)
{
    const size_t dot = modelFile.find_last_of(L'.');
    const size_t slash = modelFile.find_last_of(L"\\/");
    const bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    return (hasExtension ? modelFile.substr(0, dot) : modelFile) + L".qorp";
}

} // namespace

CROMoveSpline::CROMoveSpline() = default;

CROMoveSpline::~CROMoveSpline() = default;

bool CROMoveSpline::Load(TiXmlElement* element, const std::wstring& path, uint32_t flags)
{
    if (!LoadProperty(element, flags))
    {
        return false;
    }
    m_pModel = LoadEffectModel(element, path, flags);
    m_carry.Place(*this, m_pModel.get());
    m_vShift = qorgame::Vec3f();

    m_vecPoints.clear();
    m_vecLengths.clear();
    const std::optional<std::wstring> pointsName = AttributeUpper(element, L"NamePoints");
    if (pointsName && !pointsName->empty())
    {
        const std::wstring pointsFile = AttributeUpper(element, L"FilePoints").value_or(SplinePointFile(path));
        qorgame::CPointObject3D points;
        if (points.LoadModel(pointsFile.c_str(), pointsName->c_str(), flags | kSplinePointFlags))
        {
            const uint32_t count = points.GetCountPoints();
            float length = 0.0f;
            for (uint32_t i = 0; i < count; ++i)
            {
                const qorgame::Vec3f p = points.GetPoint(i, true);
                if (!m_vecPoints.empty())
                {
                    const qorgame::Vec3f& q = m_vecPoints.back();
                    length +=
                        std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
                }
                m_vecPoints.push_back(p);
                m_vecLengths.push_back(length);
            }
        }
    }

    const TiXmlElement* move = FirstChildElementUpper(element, "Move");
    ReadEffectBool(move, "Loop", m_bLoop);
    ReadEffectBool(move, "Rand", m_bRand);
    ReadEffectFloat(move, "MaxScale", m_fMaxScale);
    ReadEffectFloat(move, "MinScale", m_fMinScale);
    ReadEffectFloat(move, "TimeStop1", m_fTimeStop1);
    ReadEffectFloat(move, "TimeStop2", m_fTimeStop2);
    ReadEffectBool(move, "SmoothDir", m_bSmoothDir);
    ReadEffectInt(move, "UpKoef", m_iUpKoef);
    ReadEffectFloat(move, "TimeMove", m_fTimeMove);
    ReadEffectBool(move, "Infinity", m_bInfinity);
    const TiXmlElement* model = FirstChildElementUpper(element, "Model");
    ReadEffectFloat(model, "TimeAnim", m_fTimeAnim);
    ReadEffectFloat(model, "Alpha", m_fAlpha);
    ReadEffectBool(model, "zEnable", m_bZEnable);
    if (model != nullptr)
    {
        m_sTexture = AttributeUpper(model, L"Texture").value_or(m_sTexture);
    }
    if (m_pModel)
    {
        m_pModel->SetAlpha(m_fAlpha);
    }
    m_fWay = 0.0f;
    m_iDirection = 1;
    PlaceCarried();
    return true;
}

bool CROMoveSpline::Load(uint32_t flags)
{
    return m_pModel ? m_pModel->Load(flags) : true;
}

bool CROMoveSpline::UnLoad(uint32_t flags)
{
    return m_pModel ? m_pModel->UnLoad(flags) : true;
}

bool CROMoveSpline::Render()
{
    return m_pModel ? m_pModel->Render() : true;
}

int32_t CROMoveSpline::Update(float seconds, qorgame::CMouseCursor*)
{
    if (m_vecPoints.size() < 2 || m_iPlayState == 0 || !(seconds > 0.0f))
    {
        return 0;
    }
    if (m_iPlayState == 1)
    {
        m_fWait -= seconds;
        if (m_fWait > 0.0f)
        {
            return 0;
        }
        if (!m_bInfinity)
        {
            m_iPlayState = 0;
            return 0;
        }
        if (m_bLoop)
        {
            m_fWay = 0.0f;
            m_iDirection = 1;
        }
        else
        {
            m_iDirection = -m_iDirection;
        }
        m_iPlayState = 2;
        PlaceCarried();
        return 0;
    }
    // A way of no time is travelled at once.
    const float step = m_fTimeMove > 0.0f ? seconds / m_fTimeMove : 1.0f;
    m_fWay += step * static_cast<float>(m_iDirection);
    const bool arrived = m_iDirection > 0 ? m_fWay >= 1.0f : m_fWay <= 0.0f;
    m_fWay = std::clamp(m_fWay, 0.0f, 1.0f);
    PlaceCarried();
    if (arrived)
    {
        m_fCurrentStopTime = DrawStopTime();
        m_fWait = m_fCurrentStopTime;
        m_iPlayState = 1;
    }
    return 0;
}

bool CROMoveSpline::Release(int32_t mode)
{
    m_carry.Stop();
    m_pModel.reset();
    m_pTargetObject = nullptr;
    m_vecPoints.clear();
    m_vecLengths.clear();
    return CBaseGeometryObject::Release(mode);
}

void CROMoveSpline::Stop(int32_t)
{
    m_iPlayState = 0;
}

void CROMoveSpline::SetTargetObject(qorgame::CBaseGeometryObject* object)
{
    m_pTargetObject = object;
}

void CROMoveSpline::Play(int32_t)
{
    m_fWay = 0.0f;
    m_iDirection = 1;
    m_iPlayState = 2;
    PlaceCarried();
}

qorgame::CBaseGeometryObject* CROMoveSpline::GetMoveObject(int32_t index) const
{
    if (index != 0)
    {
        return nullptr;
    }
    return m_pTargetObject != nullptr ? m_pTargetObject : m_pModel.get();
}

void CROMoveSpline::LoadTransformForMesh()
{
    m_carry.Stop();
    CBaseGeometryObject::LoadTransformForMesh();
    m_carry.Place(*this, m_pModel.get());
}

void CROMoveSpline::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
    const qorgame::Vec3f moved = m_carry.Moved(*this);
    m_vShift = qorgame::Vec3f(m_vShift.x + moved.x, m_vShift.y + moved.y, m_vShift.z + moved.z);
    CEffectCarry::Carry(*this, m_pModel.get(), moved);
}

void CROMoveSpline::FillListNameModels(std::vector<std::wstring>& list)
{
    AppendEffectModelNames(m_pModel.get(), list);
}

void CROMoveSpline::PlaceCarried()
{
    qorgame::CBaseGeometryObject* carried = GetMoveObject(0);
    if (carried == nullptr || m_vecPoints.size() < 2)
    {
        return;
    }
    const float total = m_vecLengths.back();
    const float at = m_fWay * total;
    size_t i = 1;
    while (i + 1 < m_vecPoints.size() && m_vecLengths[i] < at)
    {
        ++i;
    }
    const qorgame::Vec3f& a = m_vecPoints[i - 1];
    const qorgame::Vec3f& b = m_vecPoints[i];
    const float span = m_vecLengths[i] - m_vecLengths[i - 1];
    const float t = span > 0.0f ? std::clamp((at - m_vecLengths[i - 1]) / span, 0.0f, 1.0f) : 1.0f;
    carried->SetPosition3D(qorgame::Vec3f(a.x + (b.x - a.x) * t + m_vShift.x, a.y + (b.y - a.y) * t + m_vShift.y,
                                          a.z + (b.z - a.z) * t + m_vShift.z));
    const float dx = (b.x - a.x) * static_cast<float>(m_iDirection);
    const float dz = (b.z - a.z) * static_cast<float>(m_iDirection);
    if (m_bSmoothDir && (dx != 0.0f || dz != 0.0f))
    {
        carried->SetDirection3D(qorgame::Vec3f(dx, 0.0f, dz));
    }
}

float CROMoveSpline::DrawStopTime() const
{
    if (!m_bRand)
    {
        return m_fTimeStop1;
    }
    const float unit = static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax);
    return m_fTimeStop1 + (m_fTimeStop2 - m_fTimeStop1) * unit;
}
