#include "particles/ParticleEffect.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "particles/LineEmitter.h"
#include "particles/PPCommon.h"
#include "particles/ParticleModifiers.h"
#include "particles/SplineEmitter.h"
#include "render/BaseRenderSystem.h"
#include "resources/ResourceFileUtils.h"
#include "xml/XmlAccess.h"

namespace ParticleEngine
{

namespace
{

constexpr const wchar_t* kEffectFile = L"settingsparticleeffect.xml";

// Scenes write effect folders of the data with one leading separator ("\dataepisode_08_01\data\particles\...").
// On this system such a name starts at the root of the file tree, where the folder is not; when the resources
// manager does not find the effect file under the name as given, the folder is read from the data root. Two leading
// separators name a network folder and are left as they are.
std::wstring EffectFolder(const std::wstring& folder, const std::wstring& file)
{
    const bool oneSeparator = folder.size() > 1 && qorcore::IsPathSeparator(folder[0]) &&
                              !qorcore::IsPathSeparator(folder[1]);
    if (!oneSeparator || qorfile::ResourceExists(folder + L"\\" + file))
    {
        return folder;
    }
    return folder.substr(1);
}

void Merge(qormath::AABBox3<float>& box, const qormath::AABBox3<float>& other)
{
    box.vMin = qormath::Vec3<float>(std::min(box.vMin.x, other.vMin.x), std::min(box.vMin.y, other.vMin.y),
                                    std::min(box.vMin.z, other.vMin.z));
    box.vMax = qormath::Vec3<float>(std::max(box.vMax.x, other.vMax.x), std::max(box.vMax.y, other.vMax.y),
                                    std::max(box.vMax.z, other.vMax.z));
}

} // namespace

CParticleEffect::CParticleEffect()
{
    Initialize();
}

CParticleEffect::CParticleEffect(int32_t countFactor)
{
    Initialize();
    m_CountFactor = countFactor;
}

CParticleEffect::~CParticleEffect()
{
    for (CBasicEmitter* emitter : m_Emitters)
    {
        delete emitter;
    }
    m_Emitters.clear();
}

void CParticleEffect::Initialize()
{
    m_Alpha = 1.0f;
    m_KoefSpeedTime = 1.0f;
    m_Speed = 1.0f;
    m_CountFactor = 1;
    m_MeshMatrix.Identity();
    m_Time = 0.0f;
    m_IsEffectWorkEnd = m_Pause = m_Infinity = m_AlphaChanged = m_SinhronizeUpdateRender = false;
    m_Box = qormath::AABBox3<float>();
}

bool CParticleEffect::LoadEffect(const std::wstring& folder, bool infinity, const qormath::Mat4<float>* matrix,
                                 uint32_t flags, float speed)
{
    return LoadEffectXML(folder, kEffectFile, infinity, matrix, flags, speed);
}

bool CParticleEffect::LoadEffectXML(const std::wstring& folder, const std::wstring& file, bool infinity,
                                    const qormath::Mat4<float>* matrix, uint32_t flags, float speed)
{
    m_EffectPath = EffectFolder(folder, file);
    m_Infinity = infinity;
    m_Speed = speed;
    TiXmlDocumentW document(m_EffectPath + L"\\" + file);
    if (!document.LoadFile())
    {
        return false;
    }
    const TiXmlElement* root = FirstChildElementUpper(&document, "ParticleEffect");
    if (!root)
    {
        return false;
    }
    const TiXmlElement* settings = FirstChildElementUpper(root, "EffectSettings");
    const TiXmlElement* emitters = nullptr;
    if (settings)
    {
        ReadText(settings, "EffectName", m_EffectName);
        ReadText(settings, "Author", m_Author);
        ReadText(settings, "Description", m_Description);
        if (const TiXmlElement* position = FirstChildElementUpper(settings, "Position"))
        {
            float value = 0.0f;
            if (qorgame::PPReadFloat(position, "X", value))
            {
                SetPositionX3D(value);
            }
            if (qorgame::PPReadFloat(position, "Y", value))
            {
                SetPositionY3D(value);
            }
            if (qorgame::PPReadFloat(position, "Z", value))
            {
                SetPositionZ3D(value);
            }
        }
        ReadFloat(settings, "KoefSpeedTime", m_KoefSpeedTime);
        emitters = FirstChildElementUpper(settings, "Emitters");
    }
    m_StartMatrix = GetLocationMatrix3D();
    m_MeshMatrix = matrix ? *matrix : m_StartMatrix;
    for (const TiXmlElement* emitter = emitters ? FirstChildElementUpper(emitters, "Emitter") : nullptr; emitter;
         emitter = NextSiblingElementUpper(emitter, "Emitter"))
    {
        if (!LoadEmmiter(emitter, flags))
        {
            return false;
        }
    }
    SetLocationMatrix3D(m_MeshMatrix);
    m_SinhronizeUpdateRender = true;
    SavePos();
    return true;
}

int64_t CParticleEffect::PooledParticles()
{
    int64_t total = 0;
    for (CBasicEmitter* emitter : m_Emitters)
    {
        total += emitter ? std::max(emitter->ParticlesCount(), 0) : 0;
    }
    return total;
}

bool CParticleEffect::LoadEmmiter(const TiXmlElement* element, uint32_t flags)
{
    if (!element)
    {
        return false;
    }
    EmitterTypes type = BasicEmitterType;
    std::wstring typeText;
    if (qorgame::PPReadText(element, "EmitterType", typeText) && !typeText.empty())
    {
        type = typeText[0] == L'L' ? LineEmitterType : (typeText[0] == L'S' ? SplineEmitterType : BasicEmitterType);
    }
    int64_t count = 1000;
    int32_t given = 0;
    if (qorgame::PPReadInt(element, "ParticlesCount", given))
    {
        count = static_cast<int64_t>(given) * m_CountFactor;
    }
    std::wstring name;
    ReadText(element, "EmitterName", name);
    if (count > kMaxParticlesPerEmitter || PooledParticles() + std::max<int64_t>(count, 0) > kMaxParticlesPerEffect)
    {
        QOR_LOG_ERROR("", L"CParticleEffect->LoadEmmiter(), Too many particles %lld, Emiter: %ls, ParticleEffect: %ls",
                      static_cast<long long>(count), name.c_str(), m_EffectPath.c_str());
        return false;
    }
    CBasicEmitter* emitter = GetEmitterInstance(type, static_cast<int32_t>(count));
    emitter->m_EffectPath = m_EffectPath;
    if (!emitter->LoadContent(element, flags))
    {
        QOR_LOG_ERROR("", L"CParticleEffect->LoadEmmiter(), Error loading Emiter: %ls, ParticleEffect: %ls",
                      name.c_str(), m_EffectPath.c_str());
        delete emitter;
        return false;
    }
    AddEmitter(emitter);
    const TiXmlElement* modifiers = FirstChildElementUpper(element, "Modifiers");
    for (const TiXmlElement* modifier = modifiers ? FirstChildElementUpper(modifiers, "Modifier") : nullptr; modifier;
         modifier = NextSiblingElementUpper(modifier, "Modifier"))
    {
        emitter->m_Modifiers->Add(LoadModifier(modifier));
    }
    return true;
}

CModifier* CParticleEffect::LoadModifier(const TiXmlElement* element)
{
    const TiXmlAttribute* attribute = element ? FindAttributeUpper(element, "ModifierType") : nullptr;
    const ModifierTypes type = attribute ? ModifierTypeFromText(attribute->ValueStr()) : UnknownModifierType;
    CModifier* modifier = GetModifierInstance(type);
    if (modifier)
    {
        modifier->LoadContent(element);
    }
    return modifier;
}

CBasicEmitter* CParticleEffect::GetEmitterInstance(EmitterTypes type, int32_t count)
{
    switch (type)
    {
        case BasicEmitterType:
            return new CBasicEmitter(count);
        case LineEmitterType:
            return new CLineEmitter(count);
        case SplineEmitterType:
            return new CSplineEmitter(count);
    }
    return nullptr;
}

CModifier* CParticleEffect::GetModifierInstance(ModifierTypes type)
{
    switch (type)
    {
        case ColorModifierType:
            return new CColorModifier();
        case ColorMergeModifierType:
            return new CColorMergeModifier();
        case ColorInterpolatorModifierType:
            return new CColorInterpolatorModifier();
        case ColorSplineModifierType:
            return new CColorSplineModifier();
        case OpacityModifierType:
            return new COpacityModifier();
        case OpacityInterpolatorModifierType:
            return new COpacityInterpolatorModifier();
        case OpacityOscillatorModifierType:
            return new COpacityOscillatorModifier();
        case OpacitySplineModifierType:
            return new COpacitySplineModifier();
        case ScaleModifierType:
            return new CScaleModifier();
        case ScaleInterpolatorModifierType:
            return new CScaleInterpolatorModifier();
        case ScaleOscillatorModifierType:
            return new CScaleOscillatorModifier();
        case ScaleMergeModifierType:
            return new CScaleMergeModifier();
        case ScaleFullSplineModifierType:
            return new CScaleFullSplineModifier();
        case ScaleSeparateSplineModifierType:
            return new CScaleSeparateSplineModifier();
        case RotationModifierType:
            return new CRotationModifier();
        case RotationRateModifierType:
            return new CRotationRateModifier();
        case TrajectoryRotationModifierType:
            return new CTrajectoryRotationModifier();
        case DampingModifierType:
            return new CDampingModifier();
        case LinearGravityModifierType:
            return new CLinearGravityModifier();
        case RadialForceModifierType:
            return new CRadialForceModifier();
        case RadialGravityModifierType:
            return new CRadialGravityModifier();
        case RectangleForceModifierType:
            return new CRectangleForceModifier();
        case SingleForceModifierType:
            return new CSingleForceModifier();
        case SpeedClampModifierType:
            return new CSpeedClampModifier();
        case CadrAnimModifierType:
            return new CCadrAnimModifier();
        default:
            return nullptr;
    }
}

bool CParticleEffect::Load(TiXmlElement* element, const std::wstring& defaultTransformFile, uint32_t)
{
    if (!element)
    {
        return false;
    }
    bool infinity = false;
    float speed = 1.0f;
    std::wstring path;
    std::wstring transformFile = defaultTransformFile;
    std::wstring transformName;
    qorgame::PPReadBool(element, "Infinity", infinity);
    qorgame::PPReadFloat(element, "Speed", speed);
    if (!qorgame::PPReadText(element, "Path", path))
    {
        return false;
    }
    qorgame::PPReadText(element, "FileObjTransform", transformFile);
    if (qorgame::PPReadText(element, "NameObjTransform", transformName))
    {
        qormath::Mat4<float> matrix;
        if (qorgame::GetObjectRenderSystem()->GetMatrixTransform(matrix, transformFile, transformName))
        {
            return LoadEffect(path, infinity, &matrix, kLoadEffect, speed);
        }
    }
    return LoadEffect(path, infinity, nullptr, kLoadEffect, speed);
}

bool CParticleEffect::Load(uint32_t flags)
{
    float longest = 0.0f;
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->Load(flags);
            longest = std::max(longest, emitter->GetMaxLifeParticle());
        }
    }
    if (m_Infinity && longest > 0.0f)
    {
        for (float t = std::min(10.0f, longest); t > 0.0f; t -= 0.1f)
        {
            Update(0.1f, nullptr);
        }
    }
    return true;
}

bool CParticleEffect::UnLoad(uint32_t flags)
{
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->UnLoad(flags);
        }
    }
    return true;
}

int32_t CParticleEffect::Update(float dt, qorgame::CMouseCursor* cursor, bool build)
{
    if (m_IsEffectWorkEnd || m_Pause)
    {
        return 1;
    }
    m_AlphaChanged = false;
    float depth = 0.0f;
    const float d = dt * m_KoefSpeedTime * m_Speed;
    m_Time += d;
    if (!m_Emitters.empty())
    {
        m_Box = qormath::AABBox3<float>();
        bool done = true;
        bool first = true;
        const qormath::Vec3<float> position = GetPosition3D();
        for (CBasicEmitter* emitter : m_Emitters)
        {
            if (!emitter)
            {
                continue;
            }
            emitter->m_Alpha = m_Alpha;
            emitter->SetPosition3D(position);
            emitter->m_Time = m_Time;
            emitter->Update(d, depth, true, cursor, build);
            if (first)
            {
                m_Box = emitter->m_Box;
                first = false;
            }
            Merge(m_Box, emitter->m_Box);
            if (!(emitter->GetIsWorkEnd() && emitter->m_ActiveParticles.empty()))
            {
                done = false;
            }
        }
        m_IsEffectWorkEnd = m_Pause = done;
    }
    if (m_SinhronizeUpdateRender)
    {
        m_RenderMatrix = GetTempMatrix3D();
    }
    return 0;
}

bool CParticleEffect::Render()
{
    if (m_IsEffectWorkEnd || m_Pause)
    {
        return true;
    }
    if (m_AlphaChanged)
    {
        Update(0.0f, nullptr);
        m_AlphaChanged = false;
    }
    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (!emitter)
        {
            continue;
        }
        const qormath::Mat4<float> world = m_SinhronizeUpdateRender ? m_RenderMatrix : GetTempMatrix3D();
        render->SetTransform(qorcore::QOR_TS_WORLD, &world);
        emitter->Render();
    }
    return true;
}

void CParticleEffect::Start(bool clear, float preTime)
{
    m_Time = 0.0f;
    m_IsEffectWorkEnd = m_Pause = false;
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->Start(clear);
        }
    }
    if (preTime > 0.0f)
    {
        Update(preTime, nullptr, false);
    }
}

void CParticleEffect::Stop(int32_t mode)
{
    if (mode < 0 || mode > 3 || (m_Infinity && (mode == 0 || mode == 2)))
    {
        return;
    }
    const bool clear = mode == 0 || mode == 1;
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->Stop(clear);
        }
    }
}

void CParticleEffect::SetAlpha(float alpha)
{
    m_Alpha = alpha;
    m_AlphaChanged = true;
}

void CParticleEffect::SetPriority(qorgame::EObjectPriority priority)
{
    m_ePriority = priority;
    CEmitterCollection::SetPriority(priority);
}

void CParticleEffect::SetCamera(qorgame::CCamera* camera)
{
    m_Camera = camera;
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->SetCamera(camera);
        }
    }
}

void CParticleEffect::AddEmitter(CBasicEmitter* emitter)
{
    if (!emitter)
    {
        return;
    }
    emitter->SetCamera(m_Camera);
    emitter->SetPriority(m_ePriority);
    CEmitterCollection::AddEmitter(emitter);
}

void CParticleEffect::Clear(bool particlesOnly)
{
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            particlesOnly ? emitter->ClearParticle() : emitter->Clear();
        }
    }
}

void CParticleEffect::SetEnabledEmitter(int32_t index, bool on)
{
    if (index >= 0 && index < Count() && m_Emitters[static_cast<size_t>(index)])
    {
        m_Emitters[static_cast<size_t>(index)]->m_Enabled = on;
    }
}

void CParticleEffect::SetEnabledEmitter(const std::wstring& name, bool on)
{
    if (CBasicEmitter* emitter = ObjectOf(name))
    {
        emitter->m_Enabled = on;
    }
}

void CParticleEffect::SetSinhronizeUpdateRender(bool on)
{
    m_SinhronizeUpdateRender = on;
    if (on)
    {
        m_RenderMatrix = GetTempMatrix3D();
    }
}

CParticleEffect* CParticleEffect::Clone()
{
    auto* clone = new CParticleEffect();
    clone->m_EffectPath = m_EffectPath;
    clone->m_EffectName = m_EffectName;
    clone->m_Author = m_Author;
    clone->m_Description = m_Description;
    clone->m_Time = m_Time;
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            clone->AddEmitter(emitter->Clone());
        }
    }
    clone->SetAlpha(GetAlpha());
    clone->SetStartMatrix(GetStartMatrix());
    clone->SetCamera(m_Camera);
    clone->m_SinhronizeUpdateRender = false;
    return clone;
}

void CParticleEffect::SetPosition3DWithParticles(const qormath::Vec3<float>& position)
{
    CEmitterCollection::SetPosition3D(position);
}

void CParticleEffect::SetPosition3D(const qormath::Vec3<float>& position)
{
    const qormath::Vec3<float> old = GetPosition3D();
    CEmitterCollection::SetPosition3D(position);
    const qormath::Vec3<float> back(old.x - position.x, old.y - position.y, old.z - position.z);
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->AddPosition3DParticle(back);
        }
    }
}

void CParticleEffect::SetPositionX3D(float x)
{
    const float back = GetPosition3D().x - x;
    CEmitterCollection::SetPositionX3D(x);
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->AddPositionX3DParticle(back);
        }
    }
}

void CParticleEffect::SetPositionY3D(float y)
{
    const float back = GetPosition3D().y - y;
    CEmitterCollection::SetPositionY3D(y);
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->AddPositionY3DParticle(back);
        }
    }
}

void CParticleEffect::SetPositionZ3D(float z)
{
    const float back = GetPosition3D().z - z;
    CEmitterCollection::SetPositionZ3D(z);
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->AddPositionZ3DParticle(back);
        }
    }
}

void CParticleEffect::UpdateTempMatrix()
{
    CEmitterCollection::UpdateTempMatrix();
    const qormath::Mat4<float> temp = m_matTemp;
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter && emitter->m_ParticleType == ModelParticleType && emitter->m_Model)
        {
            emitter->m_Model->SetWorldMatrix3D(temp);
        }
    }
}

void CParticleEffect::LoadTransformForMesh()
{
    CEmitterCollection::LoadTransformForMesh();
    SetLocationMatrix3D(m_MeshMatrix);
}

bool CParticleEffect::InRect(qormath::Rect2<float> rect)
{
    const qormath::Mat4<float> temp = GetTempMatrix3D();
    const qormath::Vec3<float> low = qorgame::TransformPoint(m_Box.vMin, temp);
    const qormath::Vec3<float> high = qorgame::TransformPoint(m_Box.vMax, temp);
    return low.x <= rect.right && high.x >= rect.left && low.z <= rect.top && high.z >= rect.bottom;
}

} // namespace ParticleEngine
