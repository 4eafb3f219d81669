#include "interface/BaseWindowAnimation.h"

#include <cstring>
#include <optional>
#include <string>

#include "core/Random.h"
#include "interface/OkNoticeWindow.h"
#include "play/Logic.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

constexpr float kFeatherStepShare = 5.0f;  // spring step h = 5 x dt
constexpr float kGearPowerFall = 0.35f;    // power lost a second
constexpr float kFeatherDampingShare = 0.23f;
constexpr float kFeatherStiffnessShare = 0.55f;

float WindowRandShare()
{
    return static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax);
}

} // namespace

CBaseWindowAnimation::CBaseWindowAnimation() : CGUIForm(nullptr) {}

CBaseWindowAnimation::~CBaseWindowAnimation()
{
    m_screenDim.reset();
    CGUIForm::Release(0);
}

bool CBaseWindowAnimation::Show(int32_t state)
{
    switch (state)
    {
        case 0:
            m_featherPush = 1;
            m_gearPower = 1.0f;
            break;
        case 1:
            m_featherPush = 0;
            break;
        case 2:
            m_featherPush = 0;
            m_gearPower = 0.0f;
            break;
        default:
            break;
    }
    return true;
}

void CBaseWindowAnimation::SetAlphaWithDim(float formAlpha, float dimAlpha)
{
    if (m_screenDim)
    {
        m_screenDim->SetAlpha(kDimShare * dimAlpha);
    }
    CGUIBaseObject::SetAlpha(formAlpha);
}

void CBaseWindowAnimation::SetAlpha(float alpha)
{
    SetAlphaWithDim(alpha, alpha);
}

bool CBaseWindowAnimation::Release(int32_t mode)
{
    m_screenDim.reset();
    // The decorations point at the form's children, which the form's release deletes: a frame after it must find
    // nothing to move.
    m_feathers.clear();
    m_gears.clear();
    return CGUIForm::Release(mode);
}

bool CBaseWindowAnimation::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);

    m_screenDim = std::make_unique<CStaticObject3D>();
    if (!m_screenDim->LoadModel(kDimModelFile, kDimModelName, kDimModelFlags))
    {
        m_screenDim.reset();
    }

    // A reload reads every decoration again, so both lists start over (a gear kept from the last load would turn
    // twice as often).
    m_feathers.clear();
    m_gears.clear();

    std::wstring path;
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->GetResourcePath(path, 0, kDecorationFile, 1, false);
    }
    TiXmlDocument document;
    if (path.empty() || !qorfile::LoadFile(document, path))
    {
        return true;
    }
    LoadDecorations(FirstChildElementUpper(&document, "BaseWindowAnimation"));
    return result;
}

void CBaseWindowAnimation::LoadDecorations(TiXmlElement* root)
{
    if (root == nullptr)
    {
        return;
    }
    for (TiXmlElement* element = FirstChildElementUpper(root, "Element"); element != nullptr;
         element = NextSiblingElementUpper(element, "Element"))
    {
        const char* type = AttributeUpper(element, "Type");
        if (type == nullptr)
        {
            continue;
        }
        const std::optional<std::wstring> name = AttributeUpper(element, L"Name");
        CGUIBaseObject* object = name ? GetChild(name->c_str()) : nullptr;
        if (std::strcmp(type, "Feather") == 0)
        {
            SFeather feather;
            feather.object = object;
            int direction = feather.direction;
            QueryIntAttributeUpper(element, "Direction", &direction);
            feather.direction = direction;
            QueryFloatAttributeUpper(element, "ZeroPower", &feather.force);
            QueryFloatAttributeUpper(element, "KoefZatuhanie", &feather.damping);
            QueryFloatAttributeUpper(element, "KoefKolebanie", &feather.stiffness);
            // Both draws are made for every feather, found or not, so the sequence does not depend on the form.
            feather.damping += WindowRandShare() * kFeatherDampingShare;
            feather.stiffness += WindowRandShare() * kFeatherStiffnessShare;
            if (object != nullptr)
            {
                m_feathers.push_back(feather);
            }
        }
        else if (std::strcmp(type, "Gear") == 0)
        {
            SGear gear;
            gear.object = object;
            int direction = gear.direction;
            QueryIntAttributeUpper(element, "Direction", &direction);
            gear.direction = direction;
            QueryFloatAttributeUpper(element, "Speed", &gear.speed);
            if (object != nullptr)
            {
                m_gears.push_back(gear);
            }
        }
    }
}

int32_t CBaseWindowAnimation::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    const int32_t result = cursor != nullptr ? CGUIBaseObject::Update(dt, cursor) : 0;

    const float h = kFeatherStepShare * dt;
    for (SFeather& feather : m_feathers)
    {
        if (dt > 0.0f)
        {
            for (float remaining = dt; remaining > 0.0f; remaining -= h)
            {
                feather.angle += feather.velocity * h;
                if (feather.angle < feather.minAngle)
                {
                    feather.angle = feather.minAngle;
                }
                if (feather.angle > feather.maxAngle)
                {
                    feather.angle = feather.maxAngle;
                }
                feather.velocity += h * feather.acceleration;
                feather.acceleration = static_cast<float>(m_featherPush) * feather.force -
                                       feather.damping * feather.velocity - feather.stiffness * feather.angle;
            }
        }
        if (feather.object != nullptr)
        {
            feather.object->SetAngleAxisY(0.0f);
            feather.object->SetRender2D(false);
            feather.object->RotateAxisY(static_cast<float>(feather.direction) * feather.angle);
        }
    }

    if (m_gearPower > 0.0f)
    {
        m_gearPower -= kGearPowerFall * dt;
        for (SGear& gear : m_gears)
        {
            if (gear.object != nullptr)
            {
                gear.object->SetRender2D(false);
                gear.object->RotateAxisY(gear.speed * m_gearPower * static_cast<float>(gear.direction) * dt);
            }
        }
    }
    else
    {
        m_gearPower = 0.0f;
    }
    if (cursor != nullptr)
    {
        TakeWidgetEvents();
    }
    if (cursor != nullptr &&
        ((TakesEscape() && WindowEscapePressed()) || (TakesPadBack() && WindowPadReleased(kWindowPadBack))))
    {
        CloseByEscape();
    }
    return result;
}

bool CBaseWindowAnimation::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    if (m_screenDim)
    {
        m_screenDim->Render();
    }
    return CGUIBaseObject::Render();
}

void CBaseWindowAnimation::BeginAppear(int32_t& state, float& phase)
{
    state = 1;
    phase = 0.0f;
    PlayWindowSound(kOpenSound);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);
}

void CBaseWindowAnimation::BeginDisappear(int32_t& state, float& phase)
{
    state = -1;
    phase = 0.0f;
    m_featherPush = 0;
    m_gearPower = 0.0f;
    PlayWindowSound(kCloseSound);
}

bool CBaseWindowAnimation::StepShow(int32_t& state, float& phase, const SShowAnimationConstants& appear,
                                    const SShowAnimationConstants& disappear, float dt)
{
    SShowAnimationStep step;
    bool disappeared = false;
    if (state == 1)
    {
        step = StepAppear(appear, phase, dt);
        phase = step.phase;
        if (step.ended)
        {
            state = 0;
            SetRender2D(true);
            m_featherPush = 0;
        }
    }
    else if (state == -1)
    {
        step = StepDisappear(disappear, phase, dt);
        phase = step.phase;
        if (step.ended)
        {
            state = 0;
            SetRender2D(true);
            disappeared = true;
        }
    }
    else
    {
        state = 0;
        return false;
    }
    SetAlphaWithDim(step.alpha, step.alpha);
    SetScaleX(step.scale);
    SetScaleZ(step.scale);
    SetPosition3D(step.position);
    return disappeared;
}

} // namespace qorgame
