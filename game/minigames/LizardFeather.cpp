// The lizard trap's feather: path, spacing, spring and flight.
#include "minigames/LizardFeather.h"

#include <cmath>
#include <utility>

#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"

namespace
{
constexpr float kFeatherPi = 3.14159265358979f;
constexpr float kFeatherArcStep = 0.175f;
constexpr float kFeatherArcStop = 0.2625f;
constexpr int kFeatherArcPoints = 27;
constexpr float kFeatherHookRadius = 80.0f;

// The meeting points with the one of smaller x first (or, failing that, smaller z); false when they do not meet.
bool FeatherOrderedIntersection(const qorgame::Vec3f& p0, float r0, const qorgame::Vec3f& p1, float r1,
                                qorgame::Vec3f& first, qorgame::Vec3f& second)
{
    if (!lizardfeather::CircleIntersection(p0, r0, p1, r1, first, second))
    {
        return false;
    }
    if (first.x > second.x || first.z > second.z)
    {
        std::swap(first, second);
    }
    return true;
}
} // namespace

bool SDampedOscillations::Update(float dt)
{
    bool settled = false;
    m_Accumulator += dt;
    while (m_Accumulator >= kStep)
    {
        m_Acceleration = -m_Stiffness * (m_Position - m_Rest) - m_Velocity * m_Damping;
        m_Velocity += m_Acceleration * kStep;
        float x = m_Position + m_Velocity * kStep;
        m_Value = x;
        if (std::fabs(x) > m_Limit)
        {
            x = x > 0.0f ? m_Limit : -m_Limit;
            m_Velocity = -m_Velocity;
            m_Value = x;
        }
        m_Position = x;
        if (std::fabs(x - m_Rest) < kSettled)
        {
            m_Velocity = 0.0f;
            m_Acceleration = 0.0f;
            settled = true;
        }
        m_Accumulator -= kStep;
    }
    return settled;
}

namespace lizardfeather
{

bool CircleIntersection(const qorgame::Vec3f& p0, float r0, const qorgame::Vec3f& p1, float r1, qorgame::Vec3f& first,
                        qorgame::Vec3f& second)
{
    const float d = qorgame::FlatDistance(p1, p0);
    if (!(d > 0.0f))
    {
        return false;
    }
    const float a = d - (d * d - r0 * r0 + r1 * r1) / (2.0f * d);
    const float mx = p0.x + (p1.x - p0.x) * (a / d);
    const float mz = p0.z + (p1.z - p0.z) * (a / d);
    const float h2 = r0 * r0 - a * a;
    if (!(h2 >= 0.0f))
    {
        return false;
    }
    const float h = std::sqrt(h2);
    first = qorgame::Vec3f(mx + h * (p1.z - p0.z) / d, 0.0f, mz - h * (p1.x - p0.x) / d);
    second = qorgame::Vec3f(mx - h * (p1.z - p0.z) / d, 0.0f, mz + h * (p1.x - p0.x) / d);
    return true;
}

float DirectionAngle(const qorgame::Vec3f& p, const qorgame::Vec3f& c)
{
    const float length = qorgame::VectorLength(qorgame::Sub(c, p));
    if (!(length > 0.0f))
    {
        return 0.0f;
    }
    const float cosine = (c.x - p.x) / length;
    if (cosine <= -1.0f)
    {
        return kFeatherPi;
    }
    if (cosine >= 1.0f)
    {
        return 0.0f;
    }
    return std::acos(cosine);
}

void AppendArc(std::vector<qorgame::Vec3f>& path, const qorgame::Vec3f& centre, float radius, float a0, float a1,
               float step)
{
    if (std::fabs(a0 - a1) < kFeatherArcStop)
    {
        return;
    }
    float a = a0;
    for (int i = 0; i < kFeatherArcPoints && std::fabs(a - a1) >= kFeatherArcStop; ++i)
    {
        if (a >= 2.0f * kFeatherPi)
        {
            a -= 2.0f * kFeatherPi;
        }
        else if (a <= 0.0f)
        {
            a += 2.0f * kFeatherPi;
        }
        path.emplace_back(centre.x + radius * std::cos(a), 0.0f, centre.z + radius * std::sin(a));
        a += step;
    }
}

std::vector<qorgame::Vec3f> BuildPath(const qorgame::Vec3f& from, const qorgame::Vec3f& to)
{
    std::vector<qorgame::Vec3f> path;
    const float r1 = qorgame::FlatDistance(to, from) * 0.5f * 1.1f;
    qorgame::Vec3f a1;
    qorgame::Vec3f other;
    if (!FeatherOrderedIntersection(from, r1, to, r1, a1, other))
    {
        return path;
    }
    const qorgame::Vec3f m((from.x + a1.x) * 0.5f, (from.y + a1.y) * 0.5f, (from.z + a1.z) * 0.5f);
    const float r2 = qorgame::VectorLength(qorgame::Sub(m, from));
    AppendArc(path, m, r2, DirectionAngle(m, from), DirectionAngle(m, a1), -kFeatherArcStep);
    const qorgame::Vec3f c2(to.x + kFeatherHookRadius, to.y, to.z);
    const qorgame::Vec3f p3(to.x + kFeatherHookRadius, to.y, to.z + 40.0f);
    qorgame::Vec3f k2(0.0f, 0.0f, 0.0f);
    qorgame::Vec3f near;
    qorgame::Vec3f far;
    if (FeatherOrderedIntersection(c2, kFeatherHookRadius, p3, kFeatherHookRadius, near, far))
    {
        const auto distance2 = [&to](const qorgame::Vec3f& p)
        { return (p.x - to.x) * (p.x - to.x) + (p.z - to.z) * (p.z - to.z); };
        k2 = distance2(far) > distance2(near) ? far : near;
    }
    AppendArc(path, c2, kFeatherHookRadius, DirectionAngle(c2, k2), DirectionAngle(c2, to), kFeatherArcStep);
    return path;
}

bool IsFlyable(const std::vector<qorgame::Vec3f>& path)
{
    if (path.size() < 2)
    {
        return false;
    }
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
    {
        length += qorgame::FlatDistance(path[i], path[i - 1]);
    }
    return length > 0.0f && std::isfinite(length);
}

std::vector<qorgame::Vec3f> ResamplePath(const std::vector<qorgame::Vec3f>& path)
{
    // A step of 0 would place points for ever; such a path is left as it is.
    if (!IsFlyable(path))
    {
        return path;
    }
    const size_t n = path.size();
    float total = 0.0f;
    for (size_t i = 1; i < n; ++i)
    {
        total += qorgame::FlatDistance(path[i], path[i - 1]);
    }
    const float step = total / static_cast<float>(n - 1);
    std::vector<qorgame::Vec3f> spaced;
    spaced.push_back(path.front());
    float carried = 0.0f;
    for (size_t i = 1; i < n; ++i)
    {
        const qorgame::Vec3f& a = path[i - 1];
        const qorgame::Vec3f& b = path[i];
        const float length = qorgame::FlatDistance(b, a);
        if (carried + length < step)
        {
            carried += length;
            continue;
        }
        float at = step - carried;
        spaced.push_back(qorgame::Lerp(a, b, at / length));
        float left = length - at;
        while (left >= step)
        {
            at += step;
            spaced.push_back(qorgame::Lerp(a, b, at / length));
            left -= step;
        }
        carried = left;
    }
    if (spaced.size() != n)
    {
        spaced.push_back(path.back());
    }
    return spaced;
}

} // namespace lizardfeather

CLizardFeather::CLizardFeather()
    : m_PathPos(std::make_shared<PropertyInterpolator<float>>()),
      m_Scale(std::make_shared<PropertyInterpolator<float>>()), m_Swing(std::make_shared<SDampedOscillations>()),
      m_FadeOut(std::make_shared<PropertyInterpolator<float>>())
{
}

void CLizardFeather::Start(const qorgame::Vec3f& from, const qorgame::Vec3f& to)
{
    m_Path = lizardfeather::ResamplePath(lizardfeather::BuildPath(from, to));
    const bool flown = lizardfeather::IsFlyable(m_Path);
    *m_PathPos->m_start = 0.0f;
    *m_PathPos->m_current = 0.0f;
    *m_PathPos->m_end = flown ? static_cast<float>(m_Path.size() - 1) : 0.0f;
    m_PathPos->m_speed = kFlightSpeed;
    m_PathPos->m_forward = flown;
    *m_Scale->m_start = 1.0f;
    *m_Scale->m_current = 1.0f;
    *m_Scale->m_end = kEndScale;
    m_Scale->m_speed = kFlightSpeed;
    m_Scale->m_forward = flown;
    *m_FadeOut->m_start = 1.0f;
    *m_FadeOut->m_current = 1.0f;
    *m_FadeOut->m_end = 0.0f;
    m_FadeOut->m_speed = kFadeSpeed;
    m_FadeOut->m_forward = false;
    m_bArrived = false;
    m_bArmed = true;
}

void CLizardFeather::Reset()
{
    m_Path.clear();
    for (const auto& tween : {m_PathPos, m_Scale, m_FadeOut})
    {
        tween->m_forward = false;
        tween->m_progress = 0.0f;
        *tween->m_current = *tween->m_start;
    }
    m_Swing->m_Velocity = 0.0f;
    m_Swing->m_Acceleration = 0.0f;
    m_Swing->m_Rest = 0.0f;
    m_Swing->m_Value = 0.0f;
    m_bArmed = false;
    m_bArrived = false;
}

bool CLizardFeather::Update(float dt)
{
    const bool settled = m_Swing->Update(dt);
    if (m_FadeOut->m_forward)
    {
        m_FadeOut->UpdateOneWay(dt);
        if (m_Model)
        {
            m_Model->SetAlpha(*m_FadeOut->m_current);
        }
    }
    else if (m_PathPos->m_forward)
    {
        m_PathPos->UpdateOneWay(dt);
        if (m_Scale->m_forward)
        {
            m_Scale->UpdateOneWay(dt);
        }
        const float s = *m_PathPos->m_current;
        const size_t n = m_Path.size();
        const size_t i = s > 0.0f ? static_cast<size_t>(s) : 0;
        const float f = s - static_cast<float>(i);
        qorgame::Vec3f position = n > 0 ? m_Path.back() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
        float rest = kRestAngle;
        if (i + 1 < n)
        {
            position = qorgame::Lerp(m_Path[i], m_Path[i + 1], f);
            const qorgame::Vec3f d = qorgame::Sub(position, m_Path[i + 1]);
            const float length = qorgame::VectorLength(d);
            float theta = 0.0f;
            if (length > 0.0f)
            {
                const float cosine = d.z / length;
                theta = cosine <= -1.0f ? kFeatherPi : cosine >= 1.0f ? 0.0f : std::acos(cosine);
            }
            rest = kRestAngle - theta;
        }
        m_Swing->m_Rest = rest;
        if (m_Model)
        {
            m_Model->SetPosition3D(position);
            m_Model->SetScaleX(*m_Scale->m_current);
            m_Model->SetScaleZ(*m_Scale->m_current);
            m_Model->SetAngleAxisY(m_Swing->m_Value);
        }
    }
    else
    {
        m_Swing->m_Rest = kRestAngle;
        if (m_Model)
        {
            m_Model->SetAngleAxisY(m_Swing->m_Value);
        }
    }
    if (settled && !m_PathPos->m_forward && !m_bArrived && m_bArmed)
    {
        m_FadeOut->m_forward = true;
        m_bArrived = true;
        m_bArmed = false;
        return true;
    }
    return false;
}
