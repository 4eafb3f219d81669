// The basic emitter's frame: emission window and ticks, releases with their random draws, load thinning, the
// per-particle step, the quads and the draw calls.
#include "particles/BasicEmitter.h"

#include <algorithm>
#include <cmath>

#include "core/AverageFPS.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "core/Random.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "particles/PPCommon.h"
#include "render/BaseRenderSystem.h"

namespace ParticleEngine
{

namespace
{

// Width and height offsets (as signs) of the six corners, and whether each takes the frame's right coordinate.
constexpr float kCornerW[6] = {1.0f, 1.0f, -1.0f, -1.0f, -1.0f, 1.0f};
constexpr float kCornerH[6] = {1.0f, -1.0f, -1.0f, -1.0f, 1.0f, 1.0f};
constexpr bool kCornerRight[6] = {false, false, true, true, true, false};
constexpr float kCornerV[6] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};

// Clamped to [0, 1] (NaN to 0), then quantised to a byte as the colour reaches the screen.
float Quantise(float v)
{
    const float clamped = v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
    return static_cast<float>(static_cast<int32_t>(clamped * 255.0f) & 0xff) / 255.0f;
}

void Grow(qormath::AABBox3<float>& box, const qormath::Vec3<float>& p, bool first)
{
    if (first)
    {
        box.vMin = box.vMax = p;
        return;
    }
    box.vMin = qormath::Vec3<float>(std::min(box.vMin.x, p.x), std::min(box.vMin.y, p.y), std::min(box.vMin.z, p.z));
    box.vMax = qormath::Vec3<float>(std::max(box.vMax.x, p.x), std::max(box.vMax.y, p.y), std::max(box.vMax.z, p.z));
}

} // namespace

CBasicEmitter::CBasicEmitter(int32_t count)
    : m_Particles(new ParticleCollection(std::min(count, kMaxParticlesPerEmitter))),
      m_Modifiers(new ModifierCollection())
{
    m_Color.Zero();
    m_Scale.One();
}

CBasicEmitter::~CBasicEmitter()
{
    CBasicEmitter::Release(0);
    delete m_Particles;
    delete m_Modifiers;
}

bool CBasicEmitter::Release(int32_t mode)
{
    m_ActiveParticles.clear();
    m_ReleasedCount = 0;
    if (m_Particles)
    {
        m_Particles->UnLoad();
    }
    delete m_Model;
    m_Model = nullptr;
    ReleaseBuffers();
    m_Texture.Release();
    return qorgame::CBaseGeometryObject::Release(mode);
}

int32_t CBasicEmitter::Update(float, qorgame::CMouseCursor*)
{
    return 0;
}

qormath::Vec3<float> CBasicEmitter::MeasuredPosition()
{
    const qormath::Vec3<float> p = GetPosition3D();
    return qormath::Vec3<float>(p.x + m_EmitterPosition.x, p.y + m_EmitterPosition.y, p.z + m_EmitterPosition.z);
}

void CBasicEmitter::Emit(float dt, bool mayEmit)
{
    bool emitting = false;
    if (m_Enabled && !m_IsWorkEnd && mayEmit)
    {
        const float s = m_EmitStartTime, l = m_EmitLiveTime, t = m_Time;
        if (s > 0.0f && l > 0.0f)
        {
            emitting = s <= t && t < s + l;
            m_IsWorkEnd = t >= s + l;
        }
        else if (s > 0.0f)
        {
            emitting = t >= s;
        }
        else if (l > 0.0f)
        {
            emitting = t < s + l;
            m_IsWorkEnd = !emitting;
        }
        else
        {
            emitting = true;
        }
    }
    if (!emitting)
    {
        m_TickTimer = 0.0f;
        return;
    }
    m_Emitting = true;
    if (!(m_TicksPerSecond > 0.0f) || !std::isfinite(m_TicksPerSecond))
    {
        // A tick rate of 0 or less (logged at load) emits nothing rather than ticking for ever.
        m_TickTimer = 0.0f;
        return;
    }
    m_TickTimer -= dt;
    if (!(m_TickTimer < 0.0f))
    {
        return;
    }
    // The ticks due in this frame. Once the pool has no free record (and past eight ticks a pool record, when the
    // pool is full whatever the tick size) the rest would release nothing and are skipped; a period too small to
    // move the timer cannot loop either.
    const double period = 1.0 / static_cast<double>(m_TicksPerSecond);
    const double due = std::ceil(-static_cast<double>(m_TickTimer) * static_cast<double>(m_TicksPerSecond));
    const double end = static_cast<double>(m_TickTimer) + due * period;
    const double cap = 8.0 * (static_cast<double>(std::max(m_Particles->Count(), 0)) + 1.0);
    const int64_t runs = static_cast<int64_t>(std::min(due, cap));
    const float step = static_cast<float>(period);
    for (int64_t i = 0; i < runs && m_TickTimer < 0.0f && m_Particles->HasFreeParticle(); ++i)
    {
        TickEmitter(-m_TickTimer - dt);
        m_TickTimer += step;
    }
    if (m_TickTimer < 0.0f)
    {
        m_TickTimer = std::isfinite(end) && end > 0.0 ? static_cast<float>(end) : 0.0f;
    }
}

int32_t CBasicEmitter::Update(float dt, float& depth, bool mayEmit, qorgame::CMouseCursor*, bool build)
{
    m_Box = qormath::AABBox3<float>();
    m_Emitting = false;
    Emit(dt, mayEmit);

    m_VelocityTime += dt;
    if (m_VelocityTime > 0.1f)
    {
        const qormath::Vec3<float> p = MeasuredPosition();
        m_EmitterVelocity =
            qormath::Vec3<float>((p.x - m_LastPosition.x) / m_VelocityTime, (p.y - m_LastPosition.y) / m_VelocityTime,
                                 (p.z - m_LastPosition.z) / m_VelocityTime);
        m_VelocityTime = 0.0f;
        m_LastPosition = p;
    }
    if (m_ActiveParticles.empty())
    {
        return 0;
    }
    const float startDepth = depth;
    const bool texture = m_ParticleType == TextureParticleType;
    bool locked = false;
    if (texture && build)
    {
        locked = LockBuffers();
        m_QuadsWritten = locked;
    }
    if (build)
    {
        // One stable pass: the dead leave the list, the others keep their order.
        int32_t count = 0;
        size_t kept = 0;
        for (size_t i = 0; i < m_ActiveParticles.size(); ++i)
        {
            CParticle* particle = m_ActiveParticles[i];
            if (!particle->m_Alive)
            {
                m_ActiveParticles[kept++] = particle;
                continue;
            }
            if (particle->m_Age + dt >= particle->m_LifeTime)
            {
                particle->m_Alive = false;
                m_Particles->PushFreeParticle(particle);
                --m_ReleasedCount;
                continue;
            }
            m_ActiveParticles[kept++] = particle;
            InitParticlePreUpdate(particle);
            m_Modifiers->RunProcessors(dt, particle);
            particle->Update(dt);
            if (locked)
            {
                setNewPos(particle, count, depth);
            }
        }
        m_ActiveParticles.resize(kept);
    }
    if (NeedOpacityOverlayToRender())
    {
        depth += 2.0f * (depth - startDepth);
    }
    if (locked)
    {
        UnlockBuffers();
    }
    return 0;
}

void CBasicEmitter::TickEmitter(float age)
{
    int64_t n = m_ParticlesPerTick.m_Value;
    const int64_t s = m_ParticlesPerTick.m_Variation;
    if (s != 0)
    {
        const int64_t range = 2 * s;
        n += static_cast<int64_t>(qorcore::Rand()) % range - s;
    }
    for (int64_t i = 0; i < n; ++i)
    {
        CParticle* particle = m_Particles->PopFreeParticle();
        if (!particle)
        {
            return;
        }
        ReleaseParticle(particle, age);
    }
}

qormath::Vec3<float> CBasicEmitter::DrawExtend(const CVariableFloat3Extend& value)
{
    const float length = value.m_Len + RandomVariation(value.m_VariationLen);
    const float angle = value.m_Angle + RandomVariation(value.m_VariationAngle);
    float x = 0.0f, z = length;
    if (angle != 0.0f)
    {
        const float c = std::cos(angle), s = std::sin(angle);
        x = 0.0f * c + z * s;
        z = -0.0f * s + z * c;
    }
    x += RandomVariation(value.m_Value[0]);
    z += RandomVariation(value.m_Value[2]);
    return qormath::Vec3<float>(x, 0.0f, z);
}

void CBasicEmitter::ReleaseParticle(CParticle* p, float age)
{
    const float r = m_Rotation.m_Steps != 0.0f ? m_Rotation.GetStepsValue() : RandomVariation(m_Rotation.m_Variation);
    p->m_Rotation = GetAngleAxisY() + r + m_Rotation.m_Value;

    float w = m_RotationSpeed.m_Value + RandomVariation(m_RotationSpeed.m_Variation);
    if (m_RotationBilateral)
    {
        w *= (qorcore::Rand() & 1) ? 1.0f : -1.0f;
    }
    p->m_RotationSpeed = w;

    m_Scale.m_Value[1] = 1.0f;
    m_Scale.m_Variation[1] = 1.0f;
    float dx = 0.0f, dz = 0.0f;
    if (m_Scale.m_Variation[0] != m_Scale.m_Variation[2])
    {
        dx = RandomVariation(m_Scale.m_Variation[0]);
        dz = RandomVariation(m_Scale.m_Variation[2]);
    }
    else
    {
        dx = dz = RandomVariation(m_Scale.m_Variation[0]);
    }
    p->m_Scale = qormath::Vec3<float>(m_Scale.m_Value[0] + dx, 1.0f, m_Scale.m_Value[2] + dz);
    p->m_StartScale = p->m_Scale;

    qormath::Vec3<float> velocity = DrawExtend(m_Speed);
    velocity.x += m_InertionPercent * m_EmitterVelocity.x / 100.0f;
    velocity.z += m_InertionPercent * m_EmitterVelocity.z / 100.0f;
    p->m_Velocity = velocity;
    p->m_Impulse = DrawExtend(m_Impulse);
    p->m_ResistanceFactor = m_Resistance.Draw();

    p->m_OpacityNormal = 1.0f;
    p->m_OpacityOverlay = 1.0f;
    p->m_StartOpacityNormal = m_OpacityNormal.Draw();
    p->m_StartOpacityOverlay = m_OpacityOverlay.Draw();
    p->m_Color.m_Red = m_Color.m_Value.m_Red + RandomVariation(m_Color.m_Variation.m_Red);
    p->m_Color.m_Green = m_Color.m_Value.m_Green + RandomVariation(m_Color.m_Variation.m_Green);
    p->m_Color.m_Blue = m_Color.m_Value.m_Blue + RandomVariation(m_Color.m_Variation.m_Blue);

    p->m_Smoothing = m_Smoothing;
    p->m_Age = age;
    p->m_LifeTime = std::max(m_LifeTime.Draw(), 0.0f);
    if (!(p->m_LifeTime >= 0.0f))
    {
        p->m_LifeTime = 0.0f;
    }
    p->m_Direction = qormath::Vec3<float>(0.0f, 0.0f, 1.0f);

    int64_t cadr = m_ParticleCadr.m_Value;
    if (m_ParticleCadr.m_Variation != 0)
    {
        cadr += static_cast<int64_t>(qorcore::Rand()) % m_ParticleCadr.m_Variation;
    }
    cadr = std::max<int64_t>(std::min<int64_t>(cadr, static_cast<int64_t>(m_TextureCadr) - 1), 0);
    p->m_StartCadr = static_cast<int32_t>(cadr);
    p->m_CadrShift = 0;
    p->m_Alive = true;

    NextParticleParameters(p);

    if (ThinRelease())
    {
        p->m_Alive = false;
        m_Particles->PushFreeParticle(p);
        return;
    }
    m_SkipCount = 0;
    ++m_ReleasedCount;
    m_ActiveParticles.push_back(p);
}

void CBasicEmitter::NextParticleParameters(CParticle* p)
{
    p->m_Position = m_EmitterPosition;
    if (m_OffsetStartPosition[0] != 0.0f || m_OffsetStartPosition[1] != 0.0f || m_OffsetStartPosition[2] != 0.0f)
    {
        p->m_Position.x += RandomVariation(m_OffsetStartPosition[0]);
        p->m_Position.z += RandomVariation(m_OffsetStartPosition[2]);
    }
}

bool CBasicEmitter::ThinRelease()
{
    qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance();
    const int32_t level = performance->GetPerformance(qorgame::kTypePerformanceDynamic);
    const int32_t s = level >= 1 && level <= 5 ? 5 - level : 1;
    if (static_cast<int32_t>(m_ePriority) == 5 && performance->IsEventDownPerformanceParticle())
    {
        m_ePriority = qorgame::EOP_NORMAL;
    }
    if (!(m_SkipCount < s && static_cast<int32_t>(m_ePriority) <= 3))
    {
        return false;
    }
    const double perTick = static_cast<double>(m_ParticlesPerTick.m_Value) + m_ParticlesPerTick.m_Variation;
    const double life = static_cast<double>(m_LifeTime.m_Value) + m_LifeTime.m_Variation;
    const double most = perTick * (1.0 + std::trunc(life * m_TicksPerSecond));
    const int64_t m = qorgame::PPTruncToInt(most);
    const int32_t previous = GetPreviousCountRenderParticles();
    const float share =
        previous >= 1 ? static_cast<float>(m_ActiveParticles.size()) / static_cast<float>(previous) : 1.0f;
    const int32_t t = qorcore::CGlobalAverageFPSGetInstance()->GetAverageFPS() < 24 ? 5 : (share < 0.2f ? 8 : 10);
    const int64_t limit = m / (s + 1) >= t ? s : std::max<int64_t>(m / t - 1, 0);
    if (m_SkipCount < limit)
    {
        ++m_SkipCount;
        return true;
    }
    return false;
}

void CBasicEmitter::InitParticlePreUpdate(CParticle* p)
{
    p->m_OpacityNormal = p->m_StartOpacityNormal * m_Alpha;
    p->m_OpacityOverlay = p->m_StartOpacityOverlay * m_Alpha;
    p->m_Scale = p->m_StartScale;
}

void CBasicEmitter::setNewPos(CParticle* p, int32_t& count, float& depth)
{
    if (count < 0 || count >= m_Particles->Count() || !m_pPositionData)
    {
        return;
    }
    const float h = m_FrameWidth * 0.5f * p->m_Scale.x;
    const float g = m_FrameHeight * 0.5f * p->m_Scale.z;
    qormath::Vec3<float> d;
    if (m_SpeedDirection)
    {
        d = qorgame::PPNormalised(p->m_Direction);
    }
    else
    {
        d = qormath::Vec3<float>(std::cos(p->m_Rotation), 0.0f, std::sin(p->m_Rotation));
    }
    const qormath::Vec3<float> w(-d.z, 0.0f, d.x);

    float u0 = 0.0f, u1 = 1.0f;
    const int32_t frames = m_TextureCadr;
    if (frames > 1)
    {
        const int64_t c = static_cast<int64_t>(p->m_StartCadr) + p->m_CadrShift;
        const float f = static_cast<float>(frames);
        if (c < 0)
        {
            u1 = 1.0f / f;
        }
        else if (c >= frames)
        {
            u0 = (f - 1.0f) / f;
        }
        else
        {
            u0 = static_cast<float>(c) / f;
            u1 = static_cast<float>(c + 1) / f;
        }
    }
    if (m_FlipTexture)
    {
        std::swap(u0, u1);
    }

    const float color[4] = {Quantise(p->m_Color.m_Red), Quantise(p->m_Color.m_Green), Quantise(p->m_Color.m_Blue),
                            Quantise(p->m_OpacityNormal)};
    const float overlay = Quantise(p->m_OpacityOverlay);
    const size_t first = static_cast<size_t>(count) * 6;
    // Everything the corners read is copied into locals first: the vertex stores go through float pointers that
    // the compiler must otherwise assume may alias the emitter's own fields, reloading them for every corner.
    const qormath::Vec3<float> centre = p->m_Position;
    const float lift = depth;
    const float pivotW = m_OpornPoint[0];
    const float pivotH = m_OpornPoint[1];
    float* v = m_pPositionData + first * 5;
    float* c = m_pColorData + first * 4;
    float* o = m_pOverlayColorData + first * 4;
    qormath::AABBox3<float> box = m_Box;
    for (int k = 0; k < 6; ++k, v += 5, c += 4, o += 4)
    {
        const float a = kCornerW[k] * h - pivotW;
        const float b = kCornerH[k] * g - pivotH;
        qormath::Vec3<float> corner(centre.x + a * w.x + b * d.x, centre.y + a * w.y + b * d.y,
                                    centre.z + a * w.z + b * d.z);
        corner.y += lift;
        v[0] = corner.x;
        v[1] = corner.y;
        v[2] = corner.z;
        v[3] = kCornerRight[k] ? u1 : u0;
        v[4] = kCornerV[k];
        c[0] = color[0];
        c[1] = color[1];
        c[2] = color[2];
        c[3] = color[3];
        o[0] = o[1] = o[2] = 1.0f;
        o[3] = overlay;
        // Corners 3 and 5 repeat 2 and 0.
        if (k != 3 && k != 5)
        {
            Grow(box, corner, count == 0 && k == 0);
        }
    }
    m_Box = box;
    depth += 0.01f;
    ++count;
}

bool CBasicEmitter::NeedOpacityNormalToRender()
{
    return std::any_of(m_ActiveParticles.begin(), m_ActiveParticles.end(),
                       [](const CParticle* p) { return p->m_OpacityNormal > 0.01f; });
}

bool CBasicEmitter::NeedOpacityOverlayToRender()
{
    return std::any_of(m_ActiveParticles.begin(), m_ActiveParticles.end(),
                       [](const CParticle* p) { return p->m_OpacityOverlay > 0.01f; });
}

bool CBasicEmitter::DrawTextureParticles(bool settings)
{
    const bool normal = NeedOpacityNormalToRender();
    const bool overlay = settings && NeedOpacityOverlayToRender();
    // Nothing is drawn from buffers that the last update could not write.
    if ((!normal && !overlay) || !m_QuadsWritten)
    {
        return true;
    }
    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    const int32_t active = static_cast<int32_t>(m_ActiveParticles.size());
    const uint32_t triangles = static_cast<uint32_t>(active) * 2;
    render->BindDeclaration(m_DeclarationId);
    if (settings)
    {
        render->BindRenderSettings(m_RenderSettingsId, 0, false, true, false);
    }
    render->SetVertexBuffer(0, m_PositionBuffer, 0);
    render->SetVertexBuffer(1, m_ColorBuffer, 0);
    render->BindTexture(0, m_Texture);
    if (normal)
    {
        if (!render->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, triangles))
        {
            QOR_LOG_ERROR("", L"Render particle error...");
        }
        AddGlobalCountRenderParticles(active);
    }
    if (overlay)
    {
        qormath::Mat4<float> world;
        render->GetTransform(qorcore::QOR_TS_WORLD, &world);
        qormath::Mat4<float> raised = world;
        raised.m[3][1] += static_cast<float>(active) * 0.01f + 0.01f;
        render->SetTransform(qorcore::QOR_TS_WORLD, &raised);
        render->BindDeclaration(m_DeclarationId);
        render->BindRenderSettings(m_OverlayRenderSettingsId, 0, false, true, false);
        render->SetVertexBuffer(1, m_OverlayColorBuffer, 0);
        if (!render->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, triangles))
        {
            QOR_LOG_ERROR("", L"Render particle error...");
        }
        render->SetTransform(qorcore::QOR_TS_WORLD, &world);
        AddGlobalCountRenderParticles(active);
    }
    return true;
}

bool CBasicEmitter::Render()
{
    if (!m_Enabled)
    {
        return true;
    }
    if (m_ParticleType == ModelParticleType)
    {
        for (CParticle* particle : m_ActiveParticles)
        {
            if (particle->m_Alive)
            {
                particle->Render();
            }
        }
        AddGlobalCountRenderParticles(static_cast<int32_t>(m_ActiveParticles.size()));
        return true;
    }
    return DrawTextureParticles(true);
}

bool CBasicEmitter::RenderDefSet()
{
    if (m_ParticleType == ModelParticleType)
    {
        return Render();
    }
    if (!NeedOpacityNormalToRender())
    {
        return true;
    }
    qormath::Mat4<float> world = GetWorldMatrix3D();
    qorgame::GetObjectRenderSystem()->SetTransform(qorcore::QOR_TS_WORLD, &world);
    return DrawTextureParticles(false);
}

void CBasicEmitter::Start(bool clear)
{
    m_EmitterVelocity = qormath::Vec3<float>();
    m_IsWorkEnd = false;
    m_SkipCount = 0;
    m_Time = 0.0f;
    m_TickTimer = 0.0f;
    m_Rotation.ZeroSteps();
    m_VelocityTime = 0.0f;
    m_LastPosition = MeasuredPosition();
    if (clear)
    {
        ClearParticle();
    }
}

void CBasicEmitter::Stop(bool clear)
{
    m_IsWorkEnd = true;
    if (clear)
    {
        ClearParticle();
    }
}

void CBasicEmitter::ClearParticle()
{
    for (CParticle* particle : m_ActiveParticles)
    {
        particle->m_Alive = false;
        m_Particles->PushFreeParticle(particle);
    }
    m_ActiveParticles.clear();
    m_ReleasedCount = 0;
}

void CBasicEmitter::Clear()
{
    ClearParticle();
    m_EmitterVelocity = qormath::Vec3<float>();
    m_VelocityTime = 0.0f;
    m_LastPosition = MeasuredPosition();
}

void CBasicEmitter::AddPosition3DParticle(const qormath::Vec3<float>& offset)
{
    for (CParticle* particle : m_ActiveParticles)
    {
        particle->m_Position.x += offset.x;
        particle->m_Position.y += offset.y;
        particle->m_Position.z += offset.z;
    }
}

void CBasicEmitter::AddPositionX3DParticle(const float& offset)
{
    AddPosition3DParticle(qormath::Vec3<float>(offset, 0.0f, 0.0f));
}

void CBasicEmitter::AddPositionY3DParticle(const float& offset)
{
    AddPosition3DParticle(qormath::Vec3<float>(0.0f, offset, 0.0f));
}

void CBasicEmitter::AddPositionZ3DParticle(const float& offset)
{
    AddPosition3DParticle(qormath::Vec3<float>(0.0f, 0.0f, offset));
}

} // namespace ParticleEngine
