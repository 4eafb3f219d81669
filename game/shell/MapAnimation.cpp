#include "shell/MapAnimation.h"

#include <cstring>
#include <optional>

#include "core/DebugLog.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "effects/ROListopad.h"
#include "effects/ROLuchi.h"
#include "effects/ROOtragenie.h"
#include "effects/ROSimpleDerevo.h"
#include "particles/ParticleEffect.h"
#include "xml/XmlAccess.h"

namespace
{

constexpr uint32_t kMapAnimEffectFlags = 0x10009;

// An empty object of the effect word's class; null for any other word.
std::unique_ptr<qorgame::CBaseGeometryObject> MapAnimMakeEffect(const char* type)
{
    if (std::strcmp(type, "MAX_ANIM") == 0)
    {
        return std::make_unique<CMaxAnim>();
    }
    if (std::strcmp(type, "MAX_ANIM2") == 0)
    {
        return std::make_unique<CMaxAnim2>();
    }
    if (std::strcmp(type, "PARTICLE_EFFECT") == 0)
    {
        return std::make_unique<ParticleEngine::CParticleEffect>();
    }
    if (std::strcmp(type, "LISTOPAD") == 0)
    {
        return std::make_unique<CROListopad>();
    }
    if (std::strcmp(type, "OTRAGENIE") == 0)
    {
        return std::make_unique<CROOtragenie>();
    }
    if (std::strcmp(type, "LUCHI") == 0)
    {
        return std::make_unique<CROLuchi>();
    }
    if (std::strcmp(type, "KACHANIE") == 0)
    {
        return std::make_unique<CROSimpleDerevo>();
    }
    return nullptr;
}

} // namespace

CMapAnimation::CMapAnimation() = default;

CMapAnimation::~CMapAnimation()
{
    Release();
}

void CMapAnimation::Load(TiXmlElement* element, bool flag, uint32_t flags, const std::wstring& modelFile,
                         const std::wstring& xmlPath)
{
    // A second load builds the set anew instead of adding a second copy of every object.
    Release();
    flags |= 8;
    TiXmlDocument document;
    if (!qorfile::LoadFile(document, xmlPath))
    {
        return;
    }
    TiXmlElement* root = FirstChildElementUpper(&document, "Objects");
    if (root == nullptr)
    {
        return;
    }
    for (TiXmlElement* object = FirstChildElementUpper(root, "Object"); object != nullptr;
         object = NextSiblingElementUpper(object, "Object"))
    {
        const char* type = AttributeUpper(object, "Type");
        if (type == nullptr)
        {
            QOR_LOG_WARNING("", L"CMapAnimation::Load. Object without Type in %ls", xmlPath.c_str());
            continue;
        }
        TiXmlElement* properties = FirstChildElementUpper(object, "Properties");
        if (properties == nullptr)
        {
            continue;
        }
        std::unique_ptr<qorgame::CBaseGeometryObject> effect = MapAnimMakeEffect(type);
        if (!effect)
        {
            continue;
        }
        bool loaded = false;
        if (auto* particles = dynamic_cast<ParticleEngine::CParticleEffect*>(effect.get()))
        {
            const std::optional<std::wstring> path = AttributeUpper(properties, L"Path");
            loaded = particles->LoadEffect(path.value_or(std::wstring()), false, nullptr, kMapAnimEffectFlags, 1.0f);
        }
        else
        {
            loaded = effect->Load(properties, modelFile, flags);
        }
        if (loaded)
        {
            m_effects.push_back(std::move(effect));
        }
    }

    for (TiXmlElement* object = FirstChildElementUpper(root, "Object"); object != nullptr;
         object = NextSiblingElementUpper(object, "Object"))
    {
        const char* type = AttributeUpper(object, "Type");
        TiXmlElement* properties = FirstChildElementUpper(object, "Properties");
        if (type == nullptr || std::strcmp(type, "STATIC") != 0 || properties == nullptr)
        {
            continue;
        }
        auto model = std::make_unique<qorgame::CStaticObject3D>();
        const std::optional<std::wstring> name = AttributeUpper(properties, L"NameModel");
        if (!model->LoadModel(modelFile.c_str(), name.value_or(std::wstring()).c_str(), flags))
        {
            continue;
        }
        if (FindAttributeUpper(object, "Render2D") != nullptr)
        {
            model->SetRender2D(false);
        }
        m_statics.push_back(std::move(model));
    }
}

void CMapAnimation::RestartKeyframeAnimations()
{
    for (const auto& effect : m_effects)
    {
        if (auto* anim = dynamic_cast<CMaxAnim*>(effect.get()))
        {
            anim->SetPlayMode(1);
            anim->Update(0.0f, nullptr);
        }
        else if (auto* anim2 = dynamic_cast<CMaxAnim2*>(effect.get()))
        {
            anim2->SetMode(1);
            anim2->Update(0.0f, nullptr);
        }
    }
}

void CMapAnimation::StartParticleEffects(bool flag)
{
    if (flag)
    {
        return;
    }
    for (const auto& effect : m_effects)
    {
        if (auto* particles = dynamic_cast<ParticleEngine::CParticleEffect*>(effect.get()))
        {
            particles->Start(true, 0.0f);
        }
    }
}

void CMapAnimation::SetWorldMatrix(const qorgame::Mat4f& matrix)
{
    for (const auto& effect : m_effects)
    {
        effect->SetWorldMatrix3D(matrix);
    }
    for (const auto& model : m_statics)
    {
        model->SetWorldMatrix3D(matrix);
    }
}

void CMapAnimation::Update(float seconds)
{
    for (const auto& effect : m_effects)
    {
        effect->Update(seconds, nullptr);
    }
}

void CMapAnimation::SetAlpha(float alpha)
{
    for (const auto& effect : m_effects)
    {
        effect->SetAlpha(alpha);
    }
    for (const auto& model : m_statics)
    {
        model->SetAlpha(alpha);
    }
}

void CMapAnimation::RenderEffects()
{
    for (const auto& effect : m_effects)
    {
        effect->Render();
    }
}

void CMapAnimation::RenderStatics()
{
    for (const auto& model : m_statics)
    {
        model->Render();
    }
}

void CMapAnimation::RenderStatic(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_statics.size())
    {
        m_statics[static_cast<size_t>(index)]->Render();
    }
}

void CMapAnimation::UnLoad(uint32_t flags)
{
    for (const auto& effect : m_effects)
    {
        effect->UnLoad(flags);
    }
    for (const auto& model : m_statics)
    {
        model->UnLoad(flags);
    }
}

void CMapAnimation::Release()
{
    m_effects.clear();
    m_statics.clear();
}
