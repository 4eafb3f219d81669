#pragma once
// The pieces of the rollers-and-rope board of back 41 below its scene class: the rollers (big ones of radius 90,
// small ones of 60) with their flights and glow pulse, the eight slots they are carried into, and the rope, a
// polyline from a fixed reel and guide that wraps around the rollers in the slots, straightens and reels itself in,
// and is drawn as one textured strip a segment with mitred joints. The rope's solver runs in fixed 0.01 s steps and
// answers the slots the rope runs around, in rope order. All of it lies in the board's x-z plane (y 0); the
// arithmetic is float. The geometry needs no renderer: a rope without a strip file makes no models, so tests and
// benchmarks drive it headless. Main thread only.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "render/VertexBuffer.h"

namespace qorgame
{
class CTriangleObject3D;
}

struct SRopeRoller
{
    static constexpr float kBigRadius = 90.0f;
    static constexpr float kSmallRadius = 60.0f;
    // Units a second of a flight into a slot or back to the tray.
    static constexpr float kFlightSpeed = 2000.0f;
    static constexpr float kGlowPeriod = 2.0f;

    // 0 or 1: big; 2: small; -1 before the board is set up.
    int32_t m_type = -1;
    bool m_glowOn = false;
    // In a slot or flying into one; false while in (or flying back to) the tray.
    bool m_inSlot = false;
    float m_glowTime = 0.0f;
    float m_moveTime = 0.0f;
    float m_moveDuration = 0.0f;
    qorgame::Vec3f m_moveTarget{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_moveOffset{0.0f, 0.0f, 0.0f};
    qorgame::CTriangleObject3D* m_startZone = nullptr;
    qorgame::CStaticObject3D* m_startGlow = nullptr;
    qorgame::CStaticObject3D* m_slotGlow = nullptr;
    qorgame::CStaticObject3D* m_startModel = nullptr;
    qorgame::CStaticObject3D* m_body = nullptr;
    qorgame::CStaticObject3D* m_startShadow = nullptr;
    qorgame::CStaticObject3D* m_slotShadow = nullptr;

    // 90 for the big types, 60 for the small one, 0 for none.
    static float RadiusOf(int32_t type);
    float Radius() const { return RadiusOf(m_type); }
    bool IsFlying() const { return m_moveTime != 0.0f; }
    // The body's position (y 0); the flight's end without a body.
    qorgame::Vec3f BodyPosition() const;
    void PlaceBody(const qorgame::Vec3f& at) const;
    // Starts a flight from the body to that point at the flight speed; a flight of zero length takes no time.
    void FlyTo(const qorgame::Vec3f& target);
    // Switched on, the pulse starts from full when it was at rest; switched off above half a pulse, the clock is
    // mirrored so that the pulse fades from the alpha it has.
    void SetGlow(bool on);
    // 0.5 - 0.5 cos(pi t).
    float GlowAlpha() const;
    // Out of its slot, glow off, flying back to its tray place.
    void ReturnToStart();
    // The body when flying or in a slot, else the tray model; then the glow of where it is while the clock runs.
    void Draw() const;
};

struct SRopeSlot
{
    SRopeRoller* m_roller = nullptr;
    qorgame::Vec3f m_position{0.0f, 0.0f, 0.0f};

    // The radius of the roller in it; 0 when empty.
    float Radius() const { return m_roller != nullptr ? m_roller->Radius() : 0.0f; }
    // The roller flies in (glow off, its slot shadow and glow placed here); answers the roller the slot held.
    // Nothing for a null roller.
    SRopeRoller* Insert(SRopeRoller* roller);
};

class CRope;

// One point of the rope. It draws the segment from itself back to the previous point; the reel point draws none.
class CRopePoint
{
public:
    // Strip corners: far left, far right, near left, near right.
    enum
    {
        kFarLeft,
        kFarRight,
        kNearLeft,
        kNearRight
    };
    static constexpr float kHalfWidth = 24.0f;

    // Direction (0, 0, 1), texture offset 0, one repeat, a strip of no length; the strip model is loaded when the
    // rope has a strip file, and takes the rope's world matrix.
    CRopePoint(const qorgame::Vec3f& position, bool fixed, SRopeSlot* slot, const CRope& rope);
    CRopePoint(const CRopePoint&) = delete;
    CRopePoint& operator=(const CRopePoint&) = delete;

    // The six strip positions in the strip's vertex order: near right, far right, far left, far left, near left,
    // near right.
    static std::array<qorgame::Vec3f, 6> StripPositions(const std::array<qorgame::Vec3f, 4>& corners);
    // The strip model put at the point along its direction, its first sub-mesh's six positions rewritten; nothing
    // is written without that sub-mesh or its buffer.
    void UpdateMesh();
    // Whether the strip model has a first sub-mesh with its buffer (its file loaded).
    bool HasStrip();

    bool m_isFixed = false;
    bool m_isSharp = false;
    bool m_isDirty = false;
    float m_texOffset = 0.0f;
    float m_texRepeat = 1.0f;
    SRopeSlot* m_slot = nullptr;
    qorgame::Vec3f m_position{0.0f, 0.0f, 0.0f};
    // To the previous point, not normalised.
    qorgame::Vec3f m_direction{0.0f, 0.0f, 1.0f};
    std::array<qorgame::Vec3f, 4> m_corners{};
    qorgame::CStaticObject3D m_segment;

private:
    // The vertex buffer of the strip's first sub-mesh and its vertex size; empty without a strip.
    qorcore::CVertexBuffer m_stripBuffer;
    uint32_t m_stripStride = 0;
};

class CRope
{
public:
    static constexpr float kStep = 0.01f;
    static constexpr float kArc = 15.0f;
    // Units of rope pulled straight (or reeled in) a second: 50 a step.
    static constexpr float kPullRate = 5000.0f;
    static constexpr float kTextureLength = 49.0f;
    static constexpr float kSharpAngle = 0.78f;
    // Squared distance under which two points on a roller count as one.
    static constexpr float kMergeDistance2 = 9.0f;
    static constexpr float kGrabSegment2 = 400.0f;
    static constexpr float kGrabEnd2 = 4900.0f;
    static constexpr int32_t kSlotCount = 8;
    static constexpr uint32_t kStripFlags = 0x10109;
    // The render setting of the texture-transform group the strips draw with.
    static constexpr const wchar_t* kStripRenderSetting = L"MT_STRUYA";
    static const qorgame::Vec3f kReel;
    static const qorgame::Vec3f kGuide;
    // Texture stage 0's transform.
    static constexpr uint32_t kTextureTransform = 16;

    using PointPtr = std::shared_ptr<CRopePoint>;
    using SlotList = std::vector<SRopeSlot*>;

    CRope() = default;
    CRope(const CRope&) = delete;
    CRope& operator=(const CRope&) = delete;

    // The eight slots the rope winds around (kept, not owned).
    void SetSlots(SRopeSlot* slots) { m_slots = slots; }
    SRopeSlot* GetSlots() const { return m_slots; }
    // The model file and name each new point loads its strip from; an empty file makes points without strips.
    void SetStrip(const std::wstring& file, const std::wstring& model);
    const std::wstring& GetStripFile() const { return m_stripFile; }
    const std::wstring& GetStripModel() const { return m_stripModel; }
    void SetModels(qorgame::CStaticObject3D* corner, qorgame::CStaticObject3D* start, qorgame::CStaticObject3D* end);
    const qorgame::Mat4f& GetWorldMatrix() const { return m_world; }
    // Kept for new points and given to every point's strip.
    void SetWorldMatrix(const qorgame::Mat4f& world);

    // Only the reel (790, 0, 42) and the guide (555, 0, 42), fixed; no time pending.
    void Reset();
    // No points at all (their strips released) and no time pending, until the next reset.
    void Clear();
    // The last point (and its strip) moved there.
    void SetEndPoint(const qorgame::Vec3f& position);
    // The point the player takes at p: a grip on a segment past the guide cuts the rope there and ends it in a new
    // fixed point; a grip near the end takes the end (or, on a rope of the reel and guide only, a new end); else
    // nothing. One step of no time follows a grip.
    PointPtr GrabAt(const qorgame::Vec3f& p);
    // Fixed steps of 0.01 s for the time passed; the slot list of the last step run (empty when none ran).
    SlotList Relax(float dt, float slack);
    // One step: wrap forward and backward, new contacts, straighten (and reel in), lengths and texture, joints,
    // roller spin. Answers the slots the rope runs around in order, with a null entry when its end is fixed.
    SlotList Solve(float step, float slack);
    // Sixteen loose points and a fixed end appended.
    void AppendPoints(const std::array<qorgame::Vec3f, 17>& points);
    // Every point wrapping this slot forgets it.
    void ForgetSlot(const SRopeSlot* slot);
    // The strips with their texture repeats, the corner pieces, the reel's start piece, the carabiner at the end,
    // and the rollers the rope passes over them drawn on top.
    void Render();

    const std::vector<PointPtr>& GetPoints() const { return m_points; }
    float GetLength() const { return m_length; }

    // For a point p on the line through a and b: 0 at a, 1 at b, else the larger (in magnitude) of the x and z
    // ratios, a ratio over zero counting as 0. (The three small tests are defined here so that every caller, the
    // benchmark's plain solver too, gets them inlined: the solver's loops call them for every segment and slot.)
    static float SegmentParam(const qorgame::Vec3f& a, const qorgame::Vec3f& b, const qorgame::Vec3f& p)
    {
        if (p.x == a.x && p.y == a.y && p.z == a.z)
        {
            return 0.0f;
        }
        if (p.x == b.x && p.y == b.y && p.z == b.z)
        {
            return 1.0f;
        }
        const float dx = b.x - a.x;
        const float dz = b.z - a.z;
        const float rx = dx != 0.0f ? (p.x - a.x) / dx : 0.0f;
        const float rz = dz != 0.0f ? (p.z - a.z) / dz : 0.0f;
        return std::fabs(rx) >= std::fabs(rz) ? rx : rz;
    }
    // The foot of x on the line through a and b; a (y 0) when a and b coincide.
    static qorgame::Vec3f Foot(const qorgame::Vec3f& a, const qorgame::Vec3f& b, const qorgame::Vec3f& x)
    {
        const float dx = b.x - a.x;
        const float dz = b.z - a.z;
        const float len2 = dx * dx + dz * dz;
        if (len2 == 0.0f)
        {
            return qorgame::Vec3f(a.x, 0.0f, a.z);
        }
        const float t = ((x.x - a.x) * dx + (x.z - a.z) * dz) / len2;
        return qorgame::Vec3f(a.x + dx * t, 0.0f, a.z + dz * t);
    }
    // The segment from a to b passes through the circle of centre c and radius r.
    static bool PassesThrough(const qorgame::Vec3f& a, const qorgame::Vec3f& b, const qorgame::Vec3f& c, float r)
    {
        const qorgame::Vec3f f = Foot(a, b, c);
        const float t = SegmentParam(a, b, f);
        const float dx = c.x - f.x;
        const float dz = c.z - f.z;
        return t >= 0.0f && t < 1.0f && dx * dx + dz * dz < r * r;
    }
    // The turn of a joint from segment A-B to B-P (radians), as the mitre takes it.
    static float JointAngle(const qorgame::Vec3f& a, const qorgame::Vec3f& b, const qorgame::Vec3f& p);

private:
    // One step of no time after a grip; the grip, unless it merged into the point before it.
    PointPtr SolveKeeping(const PointPtr& grip);
    PointPtr MakePoint(const qorgame::Vec3f& position, bool fixed, SRopeSlot* slot) const;
    int32_t SlotIndex(const SRopeSlot* slot) const;
    void WrapForward();
    void WrapBackward();
    void AddContacts();
    // Answers whether a point moved (which ends the straightening and skips the reel).
    bool Straighten(float& pull, SlotList& list, std::array<int32_t, kSlotCount>& winding);
    void ReelIn(float pull);
    float UpdateLengths(float slack);
    void UpdateJoints();
    void Spin(const std::array<int32_t, kSlotCount>& winding, float total);

    std::vector<PointPtr> m_points;
    SRopeSlot* m_slots = nullptr;
    float m_length = 0.0f;
    float m_timeAccumulator = 0.0f;
    qorgame::CStaticObject3D* m_cornerModel = nullptr;
    qorgame::CStaticObject3D* m_startModel = nullptr;
    qorgame::CStaticObject3D* m_endModel = nullptr;
    std::wstring m_stripFile;
    std::wstring m_stripModel;
    qorgame::Mat4f m_world = qorgame::IdentityMatrix();
};
