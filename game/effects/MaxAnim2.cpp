#include "effects/MaxAnim2.h"

#include <algorithm>
#include <cmath>

#include "xml/XmlAccess.h"

namespace
{

constexpr float kMaxAnim2RadiansPerDegree = 0.01745329251994329577f;

float MaxAnim2Mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

CMaxAnim2::CMaxAnim2()
{
    m_matBase.Identity();
}

CMaxAnim2::~CMaxAnim2() = default;

bool CMaxAnim2::Load(TiXmlElement* element, const std::wstring& path, uint32_t flags)
{
    if (!LoadProperty(element, flags))
    {
        return false;
    }
    m_pModel = LoadEffectModel(element, path, flags);
    m_carry.Place(*this, m_pModel.get());
    if (m_pModel)
    {
        m_matBase = m_pModel->GetLocationMatrix3D();
    }
    float speed = m_fSpeed;
    ReadEffectFloat(element, "Speed", speed);
    SetSpeed(speed);
    ReadEffectFloat(element, "Alpha", m_fAlphaFactor);
    ReadEffectBool(element, "Truncate", m_bTruncate);
    m_vecKeys.clear();
    for (TiXmlElement* child = FirstChildElementUpper(element, "Key"); child != nullptr;
         child = NextSiblingElementUpper(child, "Key"))
    {
        SKey key;
        ReadEffectFloat(child, "Time", key.time);
        ReadEffectFloat(child, "X", key.offset.x);
        ReadEffectFloat(child, "Y", key.offset.y);
        ReadEffectFloat(child, "Z", key.offset.z);
        ReadEffectFloat(child, "Turn", key.turn);
        ReadEffectFloat(child, "Scale", key.scale);
        ReadEffectFloat(child, "Alpha", key.alpha);
        m_vecKeys.push_back(key);
    }
    std::stable_sort(m_vecKeys.begin(), m_vecKeys.end(), [](const SKey& a, const SKey& b) { return a.time < b.time; });
    ApplyAlpha(1.0f);
    return true;
}

bool CMaxAnim2::Load(uint32_t flags)
{
    return m_pModel ? m_pModel->Load(flags) : true;
}

bool CMaxAnim2::UnLoad(uint32_t flags)
{
    return m_pModel ? m_pModel->UnLoad(flags) : true;
}

bool CMaxAnim2::Render()
{
    return m_pModel ? m_pModel->Render() : true;
}

int32_t CMaxAnim2::Update(float seconds, qorgame::CMouseCursor*)
{
    if (!m_bPlaying)
    {
        return 0;
    }
    m_fPosition += seconds * m_fSpeed;
    if (!std::isfinite(m_fPosition))
    {
        m_fPosition = 0.0f;
    }
    if (m_iPlayMode == 1)
    {
        m_fPosition -= std::floor(m_fPosition);
    }
    else if (m_fPosition >= 1.0f)
    {
        m_fPosition = 1.0f;
        m_bPlaying = false;
    }
    if (m_iMode != 0)
    {
        PlaceTarget();
    }
    return 0;
}

bool CMaxAnim2::Release(int32_t mode)
{
    m_carry.Stop();
    m_pModel.reset();
    m_pTargetObject = nullptr;
    m_bPlaying = false;
    return CBaseGeometryObject::Release(mode);
}

void CMaxAnim2::SetAlpha(float alpha)
{
    // Written so that a NaN counts as 0.
    m_fAlpha = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    ApplyAlpha(m_bPlaying && m_iMode != 0 ? KeyAt(m_fPosition).alpha : 1.0f);
}

void CMaxAnim2::Stop(int32_t)
{
    m_bPlaying = false;
}

void CMaxAnim2::SetTargetObject(qorgame::CBaseGeometryObject* object, int32_t, bool)
{
    m_pTargetObject = object;
    qorgame::CBaseGeometryObject* target = GetTargetObject();
    if (target != nullptr)
    {
        m_matBase = target->GetLocationMatrix3D();
    }
}

qorgame::CBaseGeometryObject* CMaxAnim2::GetTargetObject() const
{
    return m_pTargetObject != nullptr ? m_pTargetObject : m_pModel.get();
}

void CMaxAnim2::Play(int32_t mode, int32_t, bool, bool)
{
    m_iPlayMode = mode;
    m_fPosition = 0.0f;
    m_bPlaying = true;
    if (m_iMode != 0)
    {
        PlaceTarget();
    }
}

void CMaxAnim2::SetPlayState(int32_t state)
{
    if (state != 0)
    {
        m_bPlaying = true;
        return;
    }
    m_bPlaying = false;
    m_fPosition = 0.0f;
    if (m_iMode != 0)
    {
        PlaceTarget();
    }
}

void CMaxAnim2::SetSpeed(float speed)
{
    m_fSpeed = speed > 0.0f ? speed : 0.0f;
}

void CMaxAnim2::SetMode(int32_t mode)
{
    m_iMode = mode;
}

void CMaxAnim2::SetFrame(int32_t frame)
{
    m_iFrame = frame;
    if (m_vecKeys.empty())
    {
        m_fPosition = 0.0f;
    }
    else
    {
        const int32_t last = static_cast<int32_t>(m_vecKeys.size()) - 1;
        m_fPosition = std::clamp(m_vecKeys[static_cast<size_t>(std::clamp(frame, 0, last))].time, 0.0f, 1.0f);
    }
    if (m_iMode != 0)
    {
        PlaceTarget();
    }
}

void CMaxAnim2::RenderOverlay(float strength)
{
    const float s = (strength > 1.0f ? 1.0f : strength) * m_fAlpha * m_fAlphaFactor;
    if (m_pModel && s > 0.0f)
    {
        m_pModel->RenderAsOverlay(s);
    }
}

void CMaxAnim2::RenderTruncateTexture()
{
    if (m_pModel && m_bTruncate)
    {
        m_pModel->RenderTruncateTexture();
    }
}

void CMaxAnim2::SetModelTexture(int32_t model, int32_t slot, const qorcore::CTexture& texture)
{
    if (m_pModel)
    {
        m_pModel->GetMesh().SetTexture(model, slot, texture);
    }
}

void CMaxAnim2::LoadTransformForMesh()
{
    m_carry.Stop();
    CBaseGeometryObject::LoadTransformForMesh();
    m_carry.Place(*this, m_pModel.get());
}

void CMaxAnim2::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
    const qorgame::Vec3f moved = m_carry.Moved(*this);
    CEffectCarry::Carry(*this, m_pModel.get(), moved);
    if (m_pTargetObject == nullptr)
    {
        // The own model's base goes with it.
        m_matBase.m[3][0] += moved.x;
        m_matBase.m[3][1] += moved.y;
        m_matBase.m[3][2] += moved.z;
    }
}

void CMaxAnim2::FillListNameModels(std::vector<std::wstring>& list)
{
    AppendEffectModelNames(m_pModel.get(), list);
}

CMaxAnim2::SKey CMaxAnim2::KeyAt(float position) const
{
    if (m_vecKeys.empty())
    {
        return SKey();
    }
    if (position <= m_vecKeys.front().time)
    {
        return m_vecKeys.front();
    }
    for (size_t i = 1; i < m_vecKeys.size(); ++i)
    {
        const SKey& b = m_vecKeys[i];
        if (position > b.time)
        {
            continue;
        }
        const SKey& a = m_vecKeys[i - 1];
        const float span = b.time - a.time;
        const float t = span > 0.0f ? (position - a.time) / span : 1.0f;
        SKey key;
        key.time = position;
        key.offset = qorgame::Vec3f(MaxAnim2Mix(a.offset.x, b.offset.x, t), MaxAnim2Mix(a.offset.y, b.offset.y, t),
                                    MaxAnim2Mix(a.offset.z, b.offset.z, t));
        key.turn = MaxAnim2Mix(a.turn, b.turn, t);
        key.scale = MaxAnim2Mix(a.scale, b.scale, t);
        key.alpha = MaxAnim2Mix(a.alpha, b.alpha, t);
        return key;
    }
    return m_vecKeys.back();
}

void CMaxAnim2::PlaceTarget()
{
    qorgame::CBaseGeometryObject* target = GetTargetObject();
    if (target == nullptr || m_vecKeys.empty())
    {
        return;
    }
    const SKey key = KeyAt(m_fPosition);
    const float angle = key.turn * kMaxAnim2RadiansPerDegree;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    qorgame::Mat4f placed = m_matBase;
    for (int row = 0; row < 3; ++row)
    {
        const float x = m_matBase.m[row][0];
        const float z = m_matBase.m[row][2];
        placed.m[row][0] = (x * c + z * s) * key.scale;
        placed.m[row][1] = m_matBase.m[row][1] * key.scale;
        placed.m[row][2] = (z * c - x * s) * key.scale;
    }
    placed.m[3][0] += key.offset.x;
    placed.m[3][1] += key.offset.y;
    placed.m[3][2] += key.offset.z;
    target->SetLocationMatrix3D(placed);
    ApplyAlpha(key.alpha);
}

void CMaxAnim2::ApplyAlpha(float keyAlpha)
{
    if (m_pModel)
    {
        m_pModel->SetAlpha(m_fAlpha * m_fAlphaFactor * keyAlpha);
    }
}
