// One second of the back 41 rope's solver (100 fixed steps of 0.01 s) on the platform render system over the
// recording GPU layer: the rope laid along the skip path and settling around the eight rollers with its end hooked
// (BM_RopeSettlingHooked), and the wound rope let go and reeling in (BM_RopeReelingIn), each with a strip model a
// point whose six positions are rewritten through its vertex buffer's lock; the GPU buffer writes a step (new
// strips' buffers: a rewrite goes to the buffer's CPU copy) are reported as "gpu_writes_per_step". The rope is laid
// out again outside the timed part of each iteration.
//
// The baseline (BM_RopeSettlingHookedPlain, BM_RopeReelingInPlain) is the same nine steps over a plain array of
// point records writing the six strip positions into a plain array (CPlainRope below: no shared points, no models,
// no locks); target: the rope within 2 times of it. "x_plain" is that ratio, measured apart from the benchmark's
// own loop as the median of interleaved rounds (one run of each side a round, thread CPU time), so that a burst of
// other work on a shared machine does not enter it. The rope does more than the baseline by design: each point is
// its own shared object holding a model (a new point loads its strip from the mesh manager, which clones the
// strip's buffers), a rewrite places the model and goes through the buffer's lock, and a roller's spin turns its
// body's matrix. The same rope without strip models (BM_RopeSettlingHookedGeometry,
// BM_RopeReelingInGeometry: the points keep their geometry and bare models, no model loads and no locks) shows
// what the strips cost.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BenchLog.h"
#include "BenchRenderSystem.h"
#include "BenchSmoke.h"
#include "MeshWriter.h"
#include "gpu/GpuPlatformNull.h"
#include "minigames/Level_e8B41_mg.h"
#include "minigames/RollerRope.h"
#include "render/RenderSystemWinClassic.h"
#include "support/DemoGame.h"
#include "support/RopeBoard.h"
#include "support/TempDir.h"

namespace
{

struct SRopeBench
{
    qortest::TempDir folder;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    std::unique_ptr<qorcore::CRenderSystemWinClassic> rs;
    std::string error;

    bool Start()
    {
        qorcore::DestroyGlobalDebugLogs();
        qorbench::CLogLineCounter::Start();
        qortest::MountDemoGame(folder);
        qorplatform::SetGpuPlatform(&gpu);
        // The strip as the demo's model file has it: corners far left, far right, near left, near right, drawn
        // near right, far right, far left, far left, near left, near right.
        qormeshwriter::SModelDesc strip;
        strip.name = "s_verevka_02";
        strip.positions = {24, 0, 0, 24, 0, 1, -24, 0, 1, -24, 0, 1, -24, 0, 0, 24, 0, 0};
        strip.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 2;
        strip.subMeshes = {sub};
        qormeshwriter::ComputeBox(strip);
        if (!qormeshwriter::WriteMeshFileTo(folder / "game/rope.qorm", qormeshwriter::EMeshFormat::Model, {strip}))
        {
            error = "fixture files";
            return false;
        }
        rs = qorbench::StartDesignRenderSystem(window, error);
        if (!rs)
        {
            return false;
        }
        return true;
    }
};

SRopeBench& RopeBench()
{
    static SRopeBench bench;
    static const bool started = bench.Start();
    (void)started;
    return bench;
}

// ---------------------------------------------------------------------------------------------------------------
// The baseline: the solver's nine steps as a competent user would write them over a plain array of point records
// (points held by value, a slot as an index, no models), writing each strip's six positions into the record's own
// array where the rope rewrites its vertex buffer, and a roller's spin into an array of angles. It uses the rope's
// own pure geometry (SegmentParam, Foot, PassesThrough, JointAngle, the strip's vertex order) and copies the steps
// as they stand, so both walk the same path; the check before timing compares the two ropes point by point.

using qorgame::Vec3f;

float PlainDist2(const Vec3f& a, const Vec3f& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

bool PlainSame(const Vec3f& a, const Vec3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

Vec3f PlainScaled(const Vec3f& v, float s)
{
    return Vec3f(v.x * s, v.y * s, v.z * s);
}

struct SPlainPoint
{
    Vec3f position{0.0f, 0.0f, 0.0f};
    Vec3f direction{0.0f, 0.0f, 1.0f};
    std::array<Vec3f, 4> corners{Vec3f(-CRopePoint::kHalfWidth, 0.0f, 0.0f), Vec3f(CRopePoint::kHalfWidth, 0.0f, 0.0f),
                                 Vec3f(-CRopePoint::kHalfWidth, 0.0f, 0.0f), Vec3f(CRopePoint::kHalfWidth, 0.0f, 0.0f)};
    // The six positions the strip draws.
    std::array<Vec3f, 6> strip{};
    int32_t slot = -1;
    float texOffset = 0.0f;
    float texRepeat = 1.0f;
    bool fixed = false;
    bool sharp = false;
    bool dirty = false;
};

class CPlainRope
{
public:
    std::vector<SPlainPoint> points;
    std::array<Vec3f, CRope::kSlotCount> centres{};
    std::array<float, CRope::kSlotCount> radii{};
    std::array<float, CRope::kSlotCount> spin{};
    // The last step's slots in rope order, -1 for the fixed end's empty entry.
    std::vector<int32_t> list;
    float length = 0.0f;
    float accumulator = 0.0f;

    // A roller in every slot; the reel, the guide and the skip path with its fixed end.
    void Lay()
    {
        for (size_t s = 0; s < centres.size(); ++s)
        {
            centres[s] = CLevel_e8B41_mg::kSlotPositions[s];
            radii[s] = SRopeRoller::RadiusOf(CLevel_e8B41_mg::kTypes[s]);
        }
        spin = {};
        length = 0.0f;
        accumulator = 0.0f;
        points.clear();
        points.push_back(Make(CRope::kReel, true, -1));
        SPlainPoint guide = Make(CRope::kGuide, true, -1);
        const float reach = CRope::kReel.x - CRope::kGuide.x;
        guide.texRepeat = reach / CRope::kTextureLength;
        guide.direction = Vec3f(1.0f, 0.0f, 0.0f);
        guide.corners[CRopePoint::kFarLeft].z = reach;
        guide.corners[CRopePoint::kFarRight].z = reach;
        guide.strip = CRopePoint::StripPositions(guide.corners);
        points.push_back(guide);
        for (size_t i = 0; i < CLevel_e8B41_mg::kSkipPath.size(); ++i)
        {
            points.push_back(Make(CLevel_e8B41_mg::kSkipPath[i], i + 1 == CLevel_e8B41_mg::kSkipPath.size(), -1));
        }
    }

    void Relax(float dt, float slack)
    {
        accumulator += dt;
        while (accumulator > CRope::kStep)
        {
            Solve(CRope::kStep, slack);
            accumulator -= CRope::kStep;
        }
    }

private:
    static SPlainPoint Make(const Vec3f& at, bool fixed, int32_t slot)
    {
        SPlainPoint point;
        point.position = Vec3f(at.x, 0.0f, at.z);
        point.fixed = fixed;
        point.slot = slot;
        return point;
    }

    float Radius(int32_t slot) const { return slot >= 0 ? radii[static_cast<size_t>(slot)] : 0.0f; }

    static int32_t TurnSteps(float step)
    {
        return static_cast<int32_t>(std::ceil(2.0f * std::numbers::pi_v<float> / step)) + 1;
    }

    static Vec3f Turn(const Vec3f& v, float angle)
    {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return Vec3f(v.x * c - v.z * s, 0.0f, v.x * s + v.z * c);
    }

    void Insert(size_t at, const Vec3f& position, int32_t slot)
    {
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), Make(position, false, slot));
    }

    void Erase(size_t at) { points.erase(points.begin() + static_cast<std::ptrdiff_t>(at)); }

    void Solve(float step, float slack)
    {
        list.clear();
        if (points.size() < 2)
        {
            return;
        }
        WrapForward();
        WrapBackward();
        AddContacts();
        std::array<int32_t, CRope::kSlotCount> winding{};
        float pull = step * CRope::kPullRate;
        if (!Straighten(pull, winding))
        {
            ReelIn(pull);
        }
        const float total = UpdateLengths(slack);
        UpdateJoints();
        const float delta = total - length;
        length = total;
        for (size_t s = 0; s < winding.size(); ++s)
        {
            if (winding[s] != 0 && radii[s] > 0.0f)
            {
                const float angle = std::fmod(delta / radii[s], 6.2832f);
                spin[s] += winding[s] < 0 ? -angle : angle;
            }
        }
        if (points.back().fixed)
        {
            list.push_back(-1);
        }
    }

    void WrapForward()
    {
        for (size_t i = 0; i + 1 < points.size(); ++i)
        {
            const int32_t slot = points[i].slot;
            const float r = Radius(slot);
            if (r <= 0.0f)
            {
                continue;
            }
            const Vec3f c = centres[static_cast<size_t>(slot)];
            const Vec3f a = points[i].position;
            const Vec3f b = points[i + 1].position;
            if (!CRope::PassesThrough(a, b, c, r) || (points[i + 1].slot != slot && PlainDist2(b, c) <= r * r))
            {
                continue;
            }
            const float step = CRope::kArc / r;
            const Vec3f ca = qorgame::Sub(a, c);
            const Vec3f cb = qorgame::Sub(b, c);
            const float turn = ca.z * cb.x - ca.x * cb.z < 0.0f ? step : -step;
            Vec3f v = ca;
            size_t at = i;
            for (int32_t n = TurnSteps(step); n > 0; --n)
            {
                v = Turn(v, turn);
                const Vec3f point = qorgame::Add(c, v);
                if (PlainDist2(point, b) < 1.0f ||
                    (points[at + 1].slot == slot && PlainDist2(point, b) <= CRope::kMergeDistance2))
                {
                    break;
                }
                const Vec3f p = points[at].position;
                const Vec3f f = CRope::Foot(p, b, point);
                const float t = CRope::SegmentParam(p, b, f);
                if (!(t >= 0.0f && t < 1.0f && PlainDist2(f, c) < r * r) ||
                    PlainDist2(p, point) <= CRope::kMergeDistance2)
                {
                    break;
                }
                if (at == 0 || PlainDist2(points[at - 1].position, point) > CRope::kMergeDistance2)
                {
                    Insert(at + 1, point, slot);
                    ++at;
                }
                else if (!points[at].fixed)
                {
                    Erase(at);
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

    void WrapBackward()
    {
        for (size_t i = 0; i + 1 < points.size(); ++i)
        {
            const int32_t slot = points[i + 1].slot;
            const float r = Radius(slot);
            if (r <= 0.0f)
            {
                continue;
            }
            const Vec3f c = centres[static_cast<size_t>(slot)];
            const Vec3f a = points[i].position;
            const Vec3f b = points[i + 1].position;
            if (!CRope::PassesThrough(a, b, c, r) || (points[i].slot != slot && PlainDist2(a, c) <= r * r))
            {
                continue;
            }
            const float step = CRope::kArc / r;
            const Vec3f ca = qorgame::Sub(a, c);
            const Vec3f cb = qorgame::Sub(b, c);
            const float turn = cb.z * ca.x - cb.x * ca.z < 0.0f ? step : -step;
            Vec3f v = cb;
            size_t at = i + 1;
            const size_t before = points.size();
            for (int32_t n = TurnSteps(step); n > 0 && at > 0; --n)
            {
                v = Turn(v, turn);
                const Vec3f point = qorgame::Add(c, v);
                if (PlainDist2(point, a) < 1.0f)
                {
                    break;
                }
                const Vec3f p = points[at].position;
                const Vec3f f = CRope::Foot(a, p, point);
                const float t = CRope::SegmentParam(a, p, f);
                if (!(t >= 0.0f && t < 1.0f && PlainDist2(f, c) < r * r) ||
                    PlainDist2(point, points[at - 1].position) <= CRope::kMergeDistance2)
                {
                    break;
                }
                if (at + 2 < points.size() && PlainDist2(points[at + 1].position, point) <= CRope::kMergeDistance2 &&
                    !points[at].fixed)
                {
                    Erase(at);
                }
                else
                {
                    Insert(at, point, slot);
                }
            }
            i += points.size() > before ? points.size() - before : 0;
        }
    }

    void AddContacts()
    {
        for (size_t s = 0; s < radii.size(); ++s)
        {
            const float r = radii[s];
            if (r <= 0.0f)
            {
                continue;
            }
            const int32_t slot = static_cast<int32_t>(s);
            const Vec3f c = centres[s];
            const size_t count = points.size();
            for (size_t b = 1; b < count && b < points.size(); ++b)
            {
                const Vec3f s0 = points[b - 1].position;
                const Vec3f e = points[b].position;
                if (PlainDist2(e, c) < r * r)
                {
                    continue;
                }
                const Vec3f f = CRope::Foot(s0, e, c);
                if (PlainSame(f, e))
                {
                    continue;
                }
                const float t = PlainSame(f, s0) ? 0.0f : CRope::SegmentParam(s0, e, f);
                if (!(t >= 0.0f && t < 1.0f && PlainDist2(c, f) < r * r) || points[b - 1].slot == slot ||
                    points[b].slot == slot)
                {
                    continue;
                }
                const float d = std::sqrt(PlainDist2(f, s0));
                const float bigD = std::sqrt(PlainDist2(c, s0));
                if (bigD == 0.0f || !(d + r > bigD && bigD > std::fabs(d - r)))
                {
                    continue;
                }
                const float a = (bigD * bigD + d * d - r * r) / (2.0f * bigD);
                const Vec3f base = qorgame::Add(s0, PlainScaled(qorgame::Sub(c, s0), a / bigD));
                const float h = std::sqrt(std::max(0.0f, d * d - a * a));
                const float ux = c.x - s0.x;
                const float uz = c.z - s0.z;
                const float side = (f.z - c.z) * (s0.x - c.x) - (f.x - c.x) * (s0.z - c.z);
                const Vec3f offset = side > 0.0f ? Vec3f(uz, 0.0f, -ux) : Vec3f(-uz, 0.0f, ux);
                const Vec3f contact = qorgame::Add(base, PlainScaled(offset, h / bigD));
                Insert(b, Vec3f(contact.x, 0.0f, contact.z), slot);
            }
        }
    }

    bool Straighten(float& pull, std::array<int32_t, CRope::kSlotCount>& winding)
    {
        for (size_t i = 1; i + 1 < points.size() && pull > 0.0f;)
        {
            SPlainPoint& point = points[i];
            if (point.fixed)
            {
                ++i;
                continue;
            }
            const Vec3f p = point.position;
            const Vec3f prev = points[i - 1].position;
            const Vec3f next = points[i + 1].position;
            const int32_t slot = point.slot;
            const Vec3f c = slot >= 0 ? centres[static_cast<size_t>(slot)] : Vec3f(0.0f, 0.0f, 0.0f);
            const float r = Radius(slot);
            if (slot >= 0)
            {
                const float sign = (prev.x - c.x) * (next.z - c.z) - (prev.z - c.z) * (next.x - c.x);
                winding[static_cast<size_t>(slot)] += sign > 0.0f ? 1 : -1;
                if (list.empty() || list.back() != slot)
                {
                    list.push_back(slot);
                }
                const Vec3f f = CRope::Foot(next, prev, p);
                const float t = CRope::SegmentParam(next, prev, f);
                if (t >= 0.0f && t < 1.0f && PlainDist2(c, f) < r * r && PlainDist2(next, c) > PlainDist2(f, c))
                {
                    ++i;
                    continue;
                }
            }
            float lp = std::sqrt(PlainDist2(p, next));
            float lq = std::sqrt(PlainDist2(p, prev));
            const float l = std::sqrt(PlainDist2(next, prev));
            const float s = l - lp - lq + pull;
            if (s >= 0.0f)
            {
                Erase(i);
                pull = s;
                continue;
            }
            pull *= 0.5f;
            lp -= pull;
            lq -= pull;
            const float a = l != 0.0f ? (lq * lq - lp * lp + l * l) / (2.0f * l) : 0.0f;
            const float h2 = lq * lq - a * a;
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
            if (slot < 0 || std::sqrt(PlainDist2(q, c)) > r - 1.0f)
            {
                point.position = q;
                return true;
            }
            ++i;
        }
        return false;
    }

    void ReelIn(float pull)
    {
        if (pull == 0.0f)
        {
            return;
        }
        while (points.size() > 1 && !points.back().fixed)
        {
            SPlainPoint& end = points.back();
            const Vec3f prev = points[points.size() - 2].position;
            const Vec3f along = qorgame::Sub(end.position, prev);
            const float len = qorgame::VectorLength(along);
            pull -= len;
            if (pull < 0.0f)
            {
                const Vec3f to = qorgame::Add(prev, PlainScaled(along, -pull / len));
                end.position = Vec3f(to.x, 0.0f, to.z);
                return;
            }
            points.pop_back();
        }
    }

    float UpdateLengths(float slack)
    {
        float total = 0.0f;
        float fraction = 0.0f;
        for (size_t k = points.size(); k-- > 1;)
        {
            if (k >= points.size())
            {
                continue;
            }
            SPlainPoint& point = points[k];
            const Vec3f to = qorgame::Sub(points[k - 1].position, point.position);
            if (to.x == 0.0f && to.z == 0.0f)
            {
                Erase(k);
                continue;
            }
            float segment = 0.0f;
            if (PlainSame(Vec3f(to.x, 0.0f, to.z), point.direction))
            {
                point.dirty = false;
                segment = point.texRepeat * CRope::kTextureLength;
            }
            else
            {
                point.dirty = true;
                point.direction = Vec3f(to.x, 0.0f, to.z);
                segment = qorgame::VectorLength(point.direction);
                if (k + 1 == points.size())
                {
                    segment -= slack;
                }
                point.corners[CRopePoint::kFarLeft].z = segment;
                point.corners[CRopePoint::kFarRight].z = segment;
                point.texRepeat = segment / CRope::kTextureLength;
            }
            point.texOffset = fraction;
            total += segment;
            const float sum = point.texRepeat - std::floor(point.texRepeat) + fraction;
            fraction = sum - std::floor(sum);
        }
        return total;
    }

    void UpdateJoints()
    {
        for (size_t i = points.size() >= 3 ? points.size() - 2 : 0; i >= 1; --i)
        {
            SPlainPoint& p = points[i + 1];
            SPlainPoint& b = points[i];
            if (p.dirty)
            {
                const float angle = CRope::JointAngle(points[i - 1].position, b.position, p.position);
                p.sharp = std::fabs(angle) > CRope::kSharpAngle;
                if (!p.sharp)
                {
                    const float y = CRopePoint::kHalfWidth * std::tan(angle * 0.5f);
                    p.corners[CRopePoint::kFarLeft].z -= y;
                    p.corners[CRopePoint::kFarRight].z += y;
                    b.corners[CRopePoint::kNearLeft].z = y;
                    b.corners[CRopePoint::kNearRight].z = -y;
                    b.strip = CRopePoint::StripPositions(b.corners);
                }
                p.dirty = false;
                p.strip = CRopePoint::StripPositions(p.corners);
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------------------------
// The runs

// The two cases: settling hooked (slack 150, the end fixed) and, after half a second of that, let go and reeling in.
struct SRopeCase
{
    float slack;
    bool letGo;
};
constexpr SRopeCase kSettling{150.0f, false};
constexpr SRopeCase kReeling{0.0f, true};

// A board with a roller in every slot and its rope laid along the skip path (its end fixed, as when hooked); let
// go, the rope settled for half a second first and its end then loose.
std::unique_ptr<ropeboard::RopeBoard> LayRope(bool strips, const SRopeCase& which)
{
    auto board = std::make_unique<ropeboard::RopeBoard>();
    board->Fill({0, 1, 2, 3, 4, 5, 6, 7});
    board->rope.SetStrip(strips ? L"rope.qorm" : L"", L"s_verevka_02");
    board->rope.Reset();
    board->rope.AppendPoints(CLevel_e8B41_mg::kSkipPath);
    if (which.letGo)
    {
        board->rope.Relax(0.5f, 150.0f);
        board->rope.GetPoints().back()->m_isFixed = false;
    }
    return board;
}

std::unique_ptr<CPlainRope> LayPlain(const SRopeCase& which)
{
    auto plain = std::make_unique<CPlainRope>();
    plain->Lay();
    if (which.letGo)
    {
        plain->Relax(0.5f, 150.0f);
        plain->points.back().fixed = false;
    }
    return plain;
}

// The baseline walks the rope's path: after a second of each, the same points (positions, slots, fixed ends,
// strips, texture) and the same slot list.
bool SamePath(const SRopeCase& which)
{
    auto board = LayRope(false, which);
    const CRope::SlotList list = board->rope.Relax(1.0f, which.slack);
    auto plain = LayPlain(which);
    plain->Relax(1.0f, which.slack);
    const auto& points = board->rope.GetPoints();
    if (points.size() != plain->points.size() || list.size() != plain->list.size())
    {
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        const int32_t slot = list[i] != nullptr ? static_cast<int32_t>(list[i] - board->slots.data()) : -1;
        if (slot != plain->list[i])
        {
            return false;
        }
    }
    for (size_t i = 0; i < points.size(); ++i)
    {
        const CRopePoint& a = *points[i];
        const SPlainPoint& b = plain->points[i];
        const int32_t slot = a.m_slot != nullptr ? static_cast<int32_t>(a.m_slot - board->slots.data()) : -1;
        if (!PlainSame(a.m_position, b.position) || a.m_isFixed != b.fixed || slot != b.slot ||
            a.m_texRepeat != b.texRepeat || a.m_texOffset != b.texOffset)
        {
            return false;
        }
        for (size_t c = 0; c < a.m_corners.size(); ++c)
        {
            if (!PlainSame(a.m_corners[c], b.corners[c]))
            {
                return false;
            }
        }
    }
    return !points.empty();
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The rope's second over the baseline's: the median of rounds of one run of each, each laid out untimed.
double InterleavedRatio(qorplatform::SGpuNullJournal& journal, bool strips, const SRopeCase& which)
{
    const int rounds = qorbench::IsSmokeRun() ? 1 : 31;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
    {
        auto plain = LayPlain(which);
        double start = ThreadCpuSeconds();
        plain->Relax(1.0f, which.slack);
        const double plainSeconds = ThreadCpuSeconds() - start;
        benchmark::DoNotOptimize(plain->points.data());
        auto board = LayRope(strips, which);
        journal.calls.clear();
        start = ThreadCpuSeconds();
        benchmark::DoNotOptimize(board->rope.Relax(1.0f, which.slack));
        const double ropeSeconds = ThreadCpuSeconds() - start;
        if (plainSeconds > 0.0)
        {
            ratios.push_back(ropeSeconds / plainSeconds);
        }
    }
    if (ratios.empty())
    {
        return 0.0;
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

void RunRope(benchmark::State& state, bool strips, const SRopeCase& which)
{
    SRopeBench& bench = RopeBench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const int lines = qorbench::CLogLineCounter::Lines();
    size_t writes = 0;
    int64_t steps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto board = LayRope(strips, which);
        // The recording GPU's journal kept to one run, so that it neither grows nor takes long to count.
        bench.gpu.journal->calls.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(board->rope.Relax(1.0f, which.slack));
        state.PauseTiming();
        writes += bench.gpu.journal->Count("UpdateSubresource buffer");
        steps += 100;
        board.reset();
        state.ResumeTiming();
    }
    if (qorbench::CLogLineCounter::Lines() != lines)
    {
        state.SkipWithError("the timed loop logged");
        return;
    }
    state.counters["gpu_writes_per_step"] =
        benchmark::Counter(static_cast<double>(writes) / static_cast<double>(steps > 0 ? steps : 1));
    state.counters["x_plain"] = InterleavedRatio(*bench.gpu.journal, strips, which);
    state.SetItemsProcessed(steps);
}

void RunPlain(benchmark::State& state, const SRopeCase& which)
{
    if (!SamePath(which))
    {
        state.SkipWithError("the baseline left the rope's path");
        return;
    }
    int64_t steps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto plain = LayPlain(which);
        state.ResumeTiming();
        plain->Relax(1.0f, which.slack);
        benchmark::DoNotOptimize(plain->points.data());
        state.PauseTiming();
        steps += 100;
        plain.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(steps);
}

void BM_RopeSettlingHookedPlain(benchmark::State& state)
{
    RunPlain(state, kSettling);
}
BENCHMARK(BM_RopeSettlingHookedPlain);

void BM_RopeSettlingHooked(benchmark::State& state)
{
    RunRope(state, true, kSettling);
}
BENCHMARK(BM_RopeSettlingHooked);

void BM_RopeSettlingHookedGeometry(benchmark::State& state)
{
    RunRope(state, false, kSettling);
}
BENCHMARK(BM_RopeSettlingHookedGeometry);

void BM_RopeReelingInPlain(benchmark::State& state)
{
    RunPlain(state, kReeling);
}
BENCHMARK(BM_RopeReelingInPlain);

void BM_RopeReelingIn(benchmark::State& state)
{
    RunRope(state, true, kReeling);
}
BENCHMARK(BM_RopeReelingIn);

void BM_RopeReelingInGeometry(benchmark::State& state)
{
    RunRope(state, false, kReeling);
}
BENCHMARK(BM_RopeReelingInGeometry);

} // namespace
