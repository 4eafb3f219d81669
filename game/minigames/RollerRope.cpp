// The rollers' flights and glow, the slots, and the rope of back 41: its points, the fixed-step solver and its
// drawing.
#include "minigames/RollerRope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mesh/SubMesh.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"

namespace
{
using qorgame::Vec3f;

Vec3f RopeFlat(const Vec3f& v)
{
    return Vec3f(v.x, 0.0f, v.z);
}

Vec3f RopeScaled(const Vec3f& v, float s)
{
    return Vec3f(v.x * s, v.y * s, v.z * s);
}

// cross(u, v) = u.z v.x - u.x v.z, the turn the wrap walks read.
float RopeCross(const Vec3f& u, const Vec3f& v)
{
    return u.z * v.x - u.x * v.z;
}

Vec3f RopeTurn(const Vec3f& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vec3f(v.x * c - v.z * s, 0.0f, v.x * s + v.z * c);
}

bool RopeSame(const Vec3f& a, const Vec3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The arc steps of one full turn around a roller: no walk takes more, so no geometry keeps it turning.
int32_t RopeTurnSteps(float step)
{
    return static_cast<int32_t>(std::ceil(2.0f * std::numbers::pi_v<float> / step)) + 1;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Rollers and slots

float SRopeRoller::RadiusOf(int32_t type)
{
    if (type == 0 || type == 1)
    {
        return kBigRadius;
    }
    return type == 2 ? kSmallRadius : 0.0f;
}

qorgame::Vec3f SRopeRoller::BodyPosition() const
{
    return m_body != nullptr ? RopeFlat(m_body->GetPosition3D()) : m_moveTarget;
}

void SRopeRoller::PlaceBody(const qorgame::Vec3f& at) const
{
    if (m_body != nullptr)
    {
        m_body->SetPosition3D(at);
    }
}

void SRopeRoller::FlyTo(const qorgame::Vec3f& target)
{
    const qorgame::Vec3f from = BodyPosition();
    m_moveTarget = target;
    m_moveOffset = Vec3f(from.x - target.x, 0.0f, from.z - target.z);
    m_moveDuration = qorgame::VectorLength(m_moveOffset) / kFlightSpeed;
    // A flight from or to a place that is no number has no length to cover: the roller is set down at once rather
    // than flying for ever.
    if (!std::isfinite(m_moveDuration))
    {
        m_moveDuration = 0.0f;
    }
    m_moveTime = m_moveDuration;
    if (m_moveTime == 0.0f)
    {
        PlaceBody(target);
    }
}

void SRopeRoller::SetGlow(bool on)
{
    if (on)
    {
        m_glowOn = true;
        if (m_glowTime == 0.0f)
        {
            m_glowTime = kGlowPeriod;
        }
        return;
    }
    m_glowOn = false;
    if (m_glowTime > 1.0f)
    {
        m_glowTime = kGlowPeriod - m_glowTime;
    }
}

float SRopeRoller::GlowAlpha() const
{
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * m_glowTime);
}

void SRopeRoller::ReturnToStart()
{
    m_inSlot = false;
    m_glowOn = false;
    m_glowTime = 0.0f;
    FlyTo(m_startModel != nullptr ? RopeFlat(m_startModel->GetPosition3D()) : BodyPosition());
}

void SRopeRoller::Draw() const
{
    const bool placed = IsFlying() || m_inSlot;
    qorgame::CStaticObject3D* model = placed ? m_body : m_startModel;
    if (model != nullptr)
    {
        model->Render();
    }
    if (m_glowTime == 0.0f)
    {
        return;
    }
    qorgame::CStaticObject3D* glow = m_inSlot ? m_slotGlow : m_startGlow;
    if (glow != nullptr)
    {
        glow->SetAlpha(GlowAlpha());
        glow->Render();
    }
}

SRopeRoller* SRopeSlot::Insert(SRopeRoller* roller)
{
    if (roller == nullptr)
    {
        return nullptr;
    }
    roller->m_inSlot = true;
    roller->m_glowOn = false;
    roller->m_glowTime = 0.0f;
    roller->FlyTo(m_position);
    if (roller->m_slotShadow != nullptr)
    {
        roller->m_slotShadow->SetPosition3D(m_position);
    }
    if (roller->m_slotGlow != nullptr)
    {
        roller->m_slotGlow->SetPosition3D(m_position);
    }
    SRopeRoller* before = m_roller;
    m_roller = roller;
    return before;
}

// ---------------------------------------------------------------------------------------------------------------
// Points

CRopePoint::CRopePoint(const qorgame::Vec3f& position, bool fixed, SRopeSlot* slot, const CRope& rope)
    : m_isFixed(fixed), m_slot(slot), m_position(RopeFlat(position))
{
    m_corners = {Vec3f(-kHalfWidth, 0.0f, 0.0f), Vec3f(kHalfWidth, 0.0f, 0.0f), Vec3f(-kHalfWidth, 0.0f, 0.0f),
                 Vec3f(kHalfWidth, 0.0f, 0.0f)};
    if (!rope.GetStripFile().empty() &&
        m_segment.LoadModel(rope.GetStripFile().c_str(), rope.GetStripModel().c_str(), CRope::kStripFlags))
    {
        m_segment.SetRender2D(false);
        // The strip repeats its texture along its length, through the texture transform's render setting (the
        // model file names no render setting).
        m_segment.GetMesh().SetTextureClamp(0, false);
        qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
        const int32_t setting = render != nullptr ? render->GetRenderSettingsID(CRope::kStripRenderSetting) : -1;
        if (setting >= 0)
        {
            m_segment.GetMesh().SetRenderSettings(0, setting);
        }
        // The strip's own buffer (the load flags clone it), kept so that every step's rewrite takes no copy of the
        // sub-mesh.
        qorcore::CSubMesh sub;
        if (m_segment.GetMesh().GetSubMesh(0, sub) && !sub.m_listVertexBuffer.empty() && sub.m_iCountVertex >= 6)
        {
            m_stripBuffer = sub.m_listVertexBuffer.front();
            m_stripStride = sub.GetStride();
        }
    }
    m_segment.SetWorldMatrix3D(rope.GetWorldMatrix());
}

std::array<qorgame::Vec3f, 6> CRopePoint::StripPositions(const std::array<qorgame::Vec3f, 4>& corners)
{
    return {corners[kNearRight], corners[kFarRight], corners[kFarLeft],
            corners[kFarLeft],   corners[kNearLeft], corners[kNearRight]};
}

bool CRopePoint::HasStrip()
{
    return !m_stripBuffer.Empty() && m_stripStride >= 3 * sizeof(float);
}

void CRopePoint::UpdateMesh()
{
    m_segment.SetPosition3D(m_position);
    m_segment.SetDirection3D(qorgame::Normalised(m_direction));
    void* data = nullptr;
    if (!HasStrip() || !m_stripBuffer.Lock(&data, 0) || data == nullptr)
    {
        return;
    }
    const std::array<Vec3f, 6> positions = StripPositions(m_corners);
    auto* bytes = static_cast<uint8_t*>(data);
    for (size_t i = 0; i < positions.size(); ++i)
    {
        const float xyz[3] = {positions[i].x, positions[i].y, positions[i].z};
        std::copy(reinterpret_cast<const uint8_t*>(xyz), reinterpret_cast<const uint8_t*>(xyz) + sizeof(xyz),
                  bytes + i * m_stripStride);
    }
    m_stripBuffer.Unlock();
}

// ---------------------------------------------------------------------------------------------------------------
// The rope: set-up and grips

const qorgame::Vec3f CRope::kReel(790.0f, 0.0f, 42.0f);
const qorgame::Vec3f CRope::kGuide(555.0f, 0.0f, 42.0f);

void CRope::SetStrip(const std::wstring& file, const std::wstring& model)
{
    m_stripFile = file;
    m_stripModel = model;
}

void CRope::SetModels(qorgame::CStaticObject3D* corner, qorgame::CStaticObject3D* start, qorgame::CStaticObject3D* end)
{
    m_cornerModel = corner;
    m_startModel = start;
    m_endModel = end;
}

void CRope::SetWorldMatrix(const qorgame::Mat4f& world)
{
    m_world = world;
    for (const PointPtr& point : m_points)
    {
        point->m_segment.SetWorldMatrix3D(world);
    }
}

CRope::PointPtr CRope::MakePoint(const qorgame::Vec3f& position, bool fixed, SRopeSlot* slot) const
{
    return std::make_shared<CRopePoint>(position, fixed, slot, *this);
}

int32_t CRope::SlotIndex(const SRopeSlot* slot) const
{
    if (slot == nullptr || m_slots == nullptr || slot < m_slots || slot >= m_slots + kSlotCount)
    {
        return -1;
    }
    return static_cast<int32_t>(slot - m_slots);
}

void CRope::Reset()
{
    m_points.clear();
    m_timeAccumulator = 0.0f;
    m_points.push_back(MakePoint(kReel, true, nullptr));
    PointPtr guide = MakePoint(kGuide, true, nullptr);
    const float length = kReel.x - kGuide.x;
    guide->m_texRepeat = length / kTextureLength;
    guide->m_direction = Vec3f(1.0f, 0.0f, 0.0f);
    guide->m_corners = {Vec3f(-CRopePoint::kHalfWidth, 0.0f, length), Vec3f(CRopePoint::kHalfWidth, 0.0f, length),
                        Vec3f(-CRopePoint::kHalfWidth, 0.0f, 0.0f), Vec3f(CRopePoint::kHalfWidth, 0.0f, 0.0f)};
    guide->UpdateMesh();
    m_points.push_back(guide);
}

void CRope::Clear()
{
    m_points.clear();
    m_timeAccumulator = 0.0f;
}

void CRope::SetEndPoint(const qorgame::Vec3f& position)
{
    if (m_points.empty())
    {
        return;
    }
    CRopePoint& end = *m_points.back();
    end.m_position = RopeFlat(position);
    end.m_segment.SetPosition3D(end.m_position);
}

CRope::PointPtr CRope::GrabAt(const qorgame::Vec3f& where)
{
    const Vec3f p = RopeFlat(where);
    for (size_t i = m_points.size(); i-- > 2;)
    {
        const Vec3f& a = m_points[i]->m_position;
        const Vec3f& b = m_points[i - 1]->m_position;
        const Vec3f f = Foot(a, b, p);
        const float t = SegmentParam(a, b, f);
        if (t >= 0.0f && t < 1.0f && qorgame::FlatDistanceSquared(p, f) < kGrabSegment2)
        {
            m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i), m_points.end());
            PointPtr grip = MakePoint(p, true, nullptr);
            m_points.push_back(grip);
            return SolveKeeping(grip);
        }
    }
    if (m_points.empty() || qorgame::FlatDistanceSquared(p, m_points.back()->m_position) >= kGrabEnd2)
    {
        return nullptr;
    }
    if (m_points.size() == 2 && m_points.back()->m_isFixed)
    {
        m_points.push_back(MakePoint(p, true, nullptr));
    }
    else
    {
        // The end in the hand is fixed, as is every end the player holds.
        m_points.back()->m_position = p;
        m_points.back()->m_isFixed = true;
    }
    return SolveKeeping(m_points.back());
}

CRope::PointPtr CRope::SolveKeeping(const PointPtr& grip)
{
    Solve(0.0f, 0.0f);
    // A grip on the very place of the point before it merges into that point: nothing is taken then, so that the
    // hand never holds the guide or a point on a roller.
    if (m_points.size() < 3 || m_points.back() != grip)
    {
        return nullptr;
    }
    return grip;
}

void CRope::AppendPoints(const std::array<qorgame::Vec3f, 17>& points)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        m_points.push_back(MakePoint(points[i], i + 1 == points.size(), nullptr));
    }
}

void CRope::ForgetSlot(const SRopeSlot* slot)
{
    for (const PointPtr& point : m_points)
    {
        if (point->m_slot == slot)
        {
            point->m_slot = nullptr;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Geometry

float CRope::JointAngle(const qorgame::Vec3f& a, const qorgame::Vec3f& b, const qorgame::Vec3f& p)
{
    const float y = (b.z - a.z) * (p.x - b.x) - (b.x - a.x) * (p.z - b.z);
    const float x = (b.x - a.x) * (p.x - b.x) + (b.z - a.z) * (p.z - b.z);
    return std::atan2(y, x);
}

// ---------------------------------------------------------------------------------------------------------------
// The solver

CRope::SlotList CRope::Relax(float dt, float slack)
{
    SlotList list;
    m_timeAccumulator += dt;
    while (m_timeAccumulator > kStep)
    {
        list = Solve(kStep, slack);
        m_timeAccumulator -= kStep;
    }
    return list;
}

CRope::SlotList CRope::Solve(float step, float slack)
{
    SlotList list;
    if (m_points.size() < 2)
    {
        return list;
    }
    WrapForward();
    WrapBackward();
    AddContacts();
    std::array<int32_t, kSlotCount> winding{};
    float pull = step * kPullRate;
    if (!Straighten(pull, list, winding))
    {
        ReelIn(pull);
    }
    const float total = UpdateLengths(slack);
    UpdateJoints();
    Spin(winding, total);
    if (!m_points.empty() && m_points.back()->m_isFixed)
    {
        list.push_back(nullptr);
    }
    return list;
}

void CRope::WrapForward()
{
    for (size_t i = 0; i + 1 < m_points.size(); ++i)
    {
        SRopeSlot* slot = m_points[i]->m_slot;
        const float r = slot != nullptr ? slot->Radius() : 0.0f;
        if (r <= 0.0f)
        {
            continue;
        }
        const Vec3f c = slot->m_position;
        const Vec3f a = m_points[i]->m_position;
        const Vec3f b = m_points[i + 1]->m_position;
        if (!PassesThrough(a, b, c, r) ||
            (m_points[i + 1]->m_slot != slot && qorgame::FlatDistanceSquared(b, c) <= r * r))
        {
            continue;
        }
        const float step = kArc / r;
        const float turn = RopeCross(qorgame::Sub(a, c), qorgame::Sub(b, c)) < 0.0f ? step : -step;
        Vec3f v = qorgame::Sub(a, c);
        size_t at = i;
        for (int32_t n = RopeTurnSteps(step); n > 0; --n)
        {
            v = RopeTurn(v, turn);
            const Vec3f point = qorgame::Add(c, v);
            // Within 3 of B, as the backward walk stops within 3 of A: no two neighbours on a roller that close.
            if (qorgame::FlatDistanceSquared(point, b) < 1.0f ||
                (m_points[at + 1]->m_slot == slot && qorgame::FlatDistanceSquared(point, b) <= kMergeDistance2))
            {
                break;
            }
            const Vec3f p = m_points[at]->m_position;
            const Vec3f f = Foot(p, b, point);
            const float t = SegmentParam(p, b, f);
            if (!(t >= 0.0f && t < 1.0f && qorgame::FlatDistanceSquared(f, c) < r * r) ||
                qorgame::FlatDistanceSquared(p, point) <= kMergeDistance2)
            {
                break;
            }
            if (at == 0 || qorgame::FlatDistanceSquared(m_points[at - 1]->m_position, point) > kMergeDistance2)
            {
                m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(at + 1), MakePoint(point, false, slot));
                ++at;
            }
            else if (!m_points[at]->m_isFixed)
            {
                m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(at));
                --at;
            }
            else
            {
                break;
            }
        }
        i = std::max(i, at);
    }
}

void CRope::WrapBackward()
{
    for (size_t i = 0; i + 1 < m_points.size(); ++i)
    {
        SRopeSlot* slot = m_points[i + 1]->m_slot;
        const float r = slot != nullptr ? slot->Radius() : 0.0f;
        if (r <= 0.0f)
        {
            continue;
        }
        const Vec3f c = slot->m_position;
        const Vec3f a = m_points[i]->m_position;
        const Vec3f b = m_points[i + 1]->m_position;
        if (!PassesThrough(a, b, c, r) || (m_points[i]->m_slot != slot && qorgame::FlatDistanceSquared(a, c) <= r * r))
        {
            continue;
        }
        const float step = kArc / r;
        const float turn = RopeCross(qorgame::Sub(b, c), qorgame::Sub(a, c)) < 0.0f ? step : -step;
        Vec3f v = qorgame::Sub(b, c);
        size_t at = i + 1;
        const size_t before = m_points.size();
        for (int32_t n = RopeTurnSteps(step); n > 0 && at > 0; --n)
        {
            v = RopeTurn(v, turn);
            const Vec3f point = qorgame::Add(c, v);
            if (qorgame::FlatDistanceSquared(point, a) < 1.0f)
            {
                break;
            }
            const Vec3f p = m_points[at]->m_position;
            const Vec3f f = Foot(a, p, point);
            const float t = SegmentParam(a, p, f);
            if (!(t >= 0.0f && t < 1.0f && qorgame::FlatDistanceSquared(f, c) < r * r) ||
                qorgame::FlatDistanceSquared(point, m_points[at - 1]->m_position) <= kMergeDistance2)
            {
                break;
            }
            const bool afterInside =
                at + 2 < m_points.size() &&
                qorgame::FlatDistanceSquared(m_points[at + 1]->m_position, point) <= kMergeDistance2;
            if (afterInside && !m_points[at]->m_isFixed)
            {
                // The point after takes P's place in the walk.
                m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(at));
            }
            else
            {
                m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(at), MakePoint(point, false, slot));
            }
        }
        const size_t inserted = m_points.size() > before ? m_points.size() - before : 0;
        i += inserted;
    }
}

void CRope::AddContacts()
{
    if (m_slots == nullptr)
    {
        return;
    }
    for (int32_t s = 0; s < kSlotCount; ++s)
    {
        SRopeSlot* slot = &m_slots[s];
        const float r = slot->Radius();
        if (r <= 0.0f)
        {
            continue;
        }
        const Vec3f c = slot->m_position;
        const size_t count = m_points.size();
        for (size_t b = 1; b < count && b < m_points.size(); ++b)
        {
            const CRopePoint& start = *m_points[b - 1];
            const CRopePoint& end = *m_points[b];
            const Vec3f s0 = start.m_position;
            const Vec3f e = end.m_position;
            if (qorgame::FlatDistanceSquared(e, c) < r * r)
            {
                continue;
            }
            const Vec3f f = Foot(s0, e, c);
            if (RopeSame(f, e))
            {
                continue;
            }
            const float t = RopeSame(f, s0) ? 0.0f : SegmentParam(s0, e, f);
            if (!(t >= 0.0f && t < 1.0f && qorgame::FlatDistanceSquared(c, f) < r * r) || start.m_slot == slot ||
                end.m_slot == slot)
            {
                continue;
            }
            const float d = qorgame::FlatDistance(f, s0);
            const float bigD = qorgame::FlatDistance(c, s0);
            // A start on the centre has no side to meet the roller from.
            if (bigD == 0.0f || !(d + r > bigD && bigD > std::fabs(d - r)))
            {
                continue;
            }
            const float a = (bigD * bigD + d * d - r * r) / (2.0f * bigD);
            const Vec3f base = qorgame::Add(s0, RopeScaled(qorgame::Sub(c, s0), a / bigD));
            const float h = std::sqrt(std::max(0.0f, d * d - a * a));
            const float ux = c.x - s0.x;
            const float uz = c.z - s0.z;
            const float side = (f.z - c.z) * (s0.x - c.x) - (f.x - c.x) * (s0.z - c.z);
            const Vec3f offset = side > 0.0f ? Vec3f(uz, 0.0f, -ux) : Vec3f(-uz, 0.0f, ux);
            const Vec3f contact = RopeFlat(qorgame::Add(base, RopeScaled(offset, h / bigD)));
            m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(b), MakePoint(contact, false, slot));
        }
    }
}

bool CRope::Straighten(float& pull, SlotList& list, std::array<int32_t, kSlotCount>& winding)
{
    for (size_t i = 1; i + 1 < m_points.size() && pull > 0.0f;)
    {
        CRopePoint& point = *m_points[i];
        if (point.m_isFixed)
        {
            ++i;
            continue;
        }
        const Vec3f p = point.m_position;
        const Vec3f prev = m_points[i - 1]->m_position;
        const Vec3f next = m_points[i + 1]->m_position;
        SRopeSlot* slot = point.m_slot;
        const Vec3f c = slot != nullptr ? slot->m_position : Vec3f(0.0f, 0.0f, 0.0f);
        const float r = slot != nullptr ? slot->Radius() : 0.0f;
        if (slot != nullptr)
        {
            const float sign = (prev.x - c.x) * (next.z - c.z) - (prev.z - c.z) * (next.x - c.x);
            const int32_t index = SlotIndex(slot);
            if (index >= 0)
            {
                winding[static_cast<size_t>(index)] += sign > 0.0f ? 1 : -1;
            }
            if (list.empty() || list.back() != slot)
            {
                list.push_back(slot);
            }
            const Vec3f f = Foot(next, prev, p);
            const float t = SegmentParam(next, prev, f);
            if (t >= 0.0f && t < 1.0f && qorgame::FlatDistanceSquared(c, f) < r * r &&
                qorgame::FlatDistanceSquared(next, c) > qorgame::FlatDistanceSquared(f, c))
            {
                ++i;
                continue;
            }
        }
        float lp = qorgame::FlatDistance(p, next);
        float lq = qorgame::FlatDistance(p, prev);
        const float l = qorgame::FlatDistance(next, prev);
        const float s = l - lp - lq + pull;
        if (s >= 0.0f)
        {
            m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i));
            pull = s;
            continue;
        }
        pull *= 0.5f;
        lp -= pull;
        lq -= pull;
        const float a = l != 0.0f ? (lq * lq - lp * lp + l * l) / (2.0f * l) : 0.0f;
        const float h2 = lq * lq - a * a;
        // Prev and next coincide, or the shortened lengths do not meet (P on their line, outside them): no sound
        // place to move to, so P stays.
        if (l == 0.0f || h2 < 0.0f)
        {
            ++i;
            continue;
        }
        const float h = std::sqrt(h2);
        const float dx = next.x - prev.x;
        const float dz = next.z - prev.z;
        const Vec3f base(prev.x + dx * a / l, 0.0f, prev.z + dz * a / l);
        const float side = (p.x - next.x) * (p.z - prev.z) - (p.z - next.z) * (p.x - prev.x);
        const Vec3f q = side > 0.0f ? Vec3f(base.x + h * dz / l, 0.0f, base.z - h * dx / l)
                                    : Vec3f(base.x - h * dz / l, 0.0f, base.z + h * dx / l);
        if (slot == nullptr || qorgame::FlatDistance(q, c) > r - 1.0f)
        {
            point.m_position = q;
            return true;
        }
        ++i;
    }
    return false;
}

void CRope::ReelIn(float pull)
{
    if (pull == 0.0f)
    {
        return;
    }
    while (m_points.size() > 1 && !m_points.back()->m_isFixed)
    {
        CRopePoint& end = *m_points.back();
        const Vec3f prev = m_points[m_points.size() - 2]->m_position;
        const Vec3f along = qorgame::Sub(end.m_position, prev);
        const float len = qorgame::VectorLength(along);
        pull -= len;
        if (pull < 0.0f)
        {
            end.m_position = RopeFlat(qorgame::Add(prev, RopeScaled(along, -pull / len)));
            return;
        }
        m_points.pop_back();
    }
}

float CRope::UpdateLengths(float slack)
{
    float total = 0.0f;
    float fraction = 0.0f;
    for (size_t k = m_points.size(); k-- > 1;)
    {
        if (k >= m_points.size())
        {
            continue;
        }
        CRopePoint& point = *m_points[k];
        const Vec3f to = RopeFlat(qorgame::Sub(m_points[k - 1]->m_position, point.m_position));
        if (to.x == 0.0f && to.z == 0.0f)
        {
            m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        float length = 0.0f;
        if (RopeSame(to, point.m_direction))
        {
            point.m_isDirty = false;
            length = point.m_texRepeat * kTextureLength;
        }
        else
        {
            point.m_isDirty = true;
            point.m_direction = to;
            length = qorgame::VectorLength(to);
            if (k + 1 == m_points.size())
            {
                length -= slack;
            }
            point.m_corners[CRopePoint::kFarLeft].z = length;
            point.m_corners[CRopePoint::kFarRight].z = length;
            point.m_texRepeat = length / kTextureLength;
        }
        point.m_texOffset = fraction;
        total += length;
        const float repeat = point.m_texRepeat - std::floor(point.m_texRepeat);
        const float sum = repeat + fraction;
        fraction = sum - std::floor(sum);
    }
    return total;
}

void CRope::UpdateJoints()
{
    if (m_points.size() < 3)
    {
        return;
    }
    for (size_t i = m_points.size() - 2; i >= 1; --i)
    {
        CRopePoint& p = *m_points[i + 1];
        CRopePoint& b = *m_points[i];
        const CRopePoint& a = *m_points[i - 1];
        if (p.m_isDirty)
        {
            const float angle = JointAngle(a.m_position, b.m_position, p.m_position);
            p.m_isSharp = std::fabs(angle) > kSharpAngle;
            if (!p.m_isSharp)
            {
                const float y = CRopePoint::kHalfWidth * std::tan(angle * 0.5f);
                p.m_corners[CRopePoint::kFarLeft].z -= y;
                p.m_corners[CRopePoint::kFarRight].z += y;
                b.m_corners[CRopePoint::kNearLeft].z = y;
                b.m_corners[CRopePoint::kNearRight].z = -y;
                b.UpdateMesh();
            }
            p.m_isDirty = false;
            p.UpdateMesh();
        }
        if (i == 1)
        {
            break;
        }
    }
}

void CRope::Spin(const std::array<int32_t, kSlotCount>& winding, float total)
{
    const float delta = total - m_length;
    m_length = total;
    if (m_slots == nullptr)
    {
        return;
    }
    for (int32_t s = 0; s < kSlotCount; ++s)
    {
        const int32_t count = winding[static_cast<size_t>(s)];
        SRopeRoller* roller = m_slots[s].m_roller;
        if (count == 0 || roller == nullptr || roller->Radius() <= 0.0f)
        {
            continue;
        }
        float angle = std::fmod(delta / roller->Radius(), 6.2832f);
        if (count < 0)
        {
            angle = -angle;
        }
        if (roller->m_body != nullptr)
        {
            roller->m_body->RotateAxisY(angle);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing

void CRope::Render()
{
    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    if (render == nullptr || m_points.empty())
    {
        return;
    }
    render->SetEnableTransformTexture(0, true);
    const SRopeSlot* lastSlot = nullptr;
    for (size_t i = 1; i < m_points.size(); ++i)
    {
        CRopePoint& point = *m_points[i];
        if (point.m_texRepeat == 0.0f)
        {
            continue;
        }
        qorgame::Mat4f texture = qorgame::IdentityMatrix();
        texture.m[0][0] = point.m_texRepeat;
        texture.m[2][0] = point.m_texOffset;
        render->SetTransform(kTextureTransform, &texture);
        point.m_segment.Render();
        // The extras draw untransformed.
        render->SetEnableTransformTexture(0, false);
        if (point.m_isSharp && m_cornerModel != nullptr)
        {
            m_cornerModel->SetPosition3D(m_points[i - 1]->m_position);
            m_cornerModel->Render();
        }
        if (i == 1 && m_startModel != nullptr)
        {
            m_startModel->Render();
        }
        if (point.m_slot != lastSlot)
        {
            // A wrapped roller covers the segments that run around it.
            if (lastSlot != nullptr && lastSlot->m_roller != nullptr)
            {
                lastSlot->m_roller->Draw();
            }
            lastSlot = point.m_slot;
        }
        render->SetEnableTransformTexture(0, true);
    }
    render->SetTransformIdentity(kTextureTransform);
    render->SetEnableTransformTexture(0, false);
    if (m_endModel != nullptr)
    {
        const CRopePoint& end = *m_points.back();
        m_endModel->SetPosition3D(end.m_position);
        m_endModel->SetDirection3D(qorgame::Normalised(RopeScaled(end.m_direction, -1.0f)));
        m_endModel->Render();
    }
    if (lastSlot != nullptr && lastSlot->m_roller != nullptr)
    {
        lastSlot->m_roller->Draw();
    }
}
