#include "interface/HintMenu.h"

#include <cmath>
#include <numbers>

#include "core/DebugLog.h"
#include "gui/GUIMessageBox.h"
#include "gui/InitInfoText.h"
#include "objects/ModelAnimation3D.h"
#include "objects/ModelAnimationManager.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "sound/GameSoundSystem.h"
#include "xml/XmlAccess.h"

namespace
{

// The source the load reports name.
const wchar_t* const kHintMenuSourceName = L"GameSource\\Source\\Interface\\text\\HintMenu";

constexpr uint32_t kHintMenuBoxLoadFlags = 0x10001;
constexpr uint32_t kHintMenuModelLoadFlags = 0x10009;
constexpr uint32_t kHintMenuAnimLoadFlags = 0x10201;
// SetText and SetTitle lay the texts out in interface units.
constexpr int32_t kHintMenuTextLayout = 2;
// The arrow of the corner (2, 0) stands this far right of and above the anchor.
constexpr float kHintMenuArrowOffset = 25.0f;

using HintVec3 = qormath::Vec3<float>;

std::wstring HintMenuText(const qorgame::SInitInfoKeyText& key)
{
    const wchar_t* text = qorgame::CGlobalTextManagerGetInstance()->GetText(key);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

// A key in the group with the name cut to the field.
void HintMenuKey(qorgame::SInitInfoKeyText& key, const std::wstring& group, const std::wstring& name)
{
    qorgame::CopyFixedText(key.m_KeyText, group);
    qorgame::CopyFixedText(key.m_NameText, name);
}

void HintMenuClearKey(qorgame::SInitInfoKeyText& key)
{
    key.m_KeyText[0] = L'\0';
    key.m_NameText[0] = L'\0';
}

bool HintMenuHasKey(const qorgame::SInitInfoKeyText& key)
{
    return key.m_NameText[0] != L'\0';
}

void HintMenuReadString(const TiXmlElement* element, const wchar_t* name, std::wstring& out)
{
    if (std::optional<std::wstring> value = AttributeUpper(element, name))
    {
        out = *value;
    }
}

void HintMenuReadFloat(const TiXmlElement* element, const char* name, float& out)
{
    float value = 0.0f;
    if (AttributeUpper(element, name, &value) != nullptr)
    {
        out = value;
    }
}

void HintMenuReadFlag(const TiXmlElement* element, const char* name, bool& out)
{
    int value = 0;
    if (AttributeUpper(element, name, &value) != nullptr)
    {
        out = value != 0;
    }
}

// The attributes a message shares with the defaults. A literal check text, or a keyed one, turns the check box
// on; neither leaves the check box as it was.
void HintMenuReadCommon(const TiXmlElement* element, CHintMenu::SHintText& text, const std::wstring& group)
{
    HintMenuReadString(element, L"ButtonOk", text.m_sButtonOk);
    HintMenuReadString(element, L"ButtonCancel", text.m_sButtonCancel);
    HintMenuReadString(element, L"ButtonClose", text.m_sButtonClose);
    if (std::optional<std::wstring> check = AttributeUpper(element, L"CheckText"))
    {
        text.m_sCheckText = *check;
        // A literal label stays through a language change.
        HintMenuClearKey(text.m_KeyCheck);
        text.m_bCheck = true;
    }
    else if (std::optional<std::wstring> key = AttributeUpper(element, L"CheckNameText"))
    {
        HintMenuKey(text.m_KeyCheck, group, *key);
        if (HintMenuHasKey(text.m_KeyCheck))
        {
            text.m_sCheckText = HintMenuText(text.m_KeyCheck);
        }
        text.m_bCheck = true;
    }
    HintMenuReadFloat(element, "MaxLenghtText", text.m_fMaxLenghtText);
    HintMenuReadFloat(element, "MaxLenghtTitle", text.m_fMaxLenghtTitle);
    HintMenuReadFlag(element, "PerenosText", text.m_bPerenosText);
    HintMenuReadFlag(element, "PerenosTitle", text.m_bPerenosTitle);
    HintMenuReadString(element, L"SoundOpen", text.m_sSoundOpen);
    HintMenuReadString(element, L"SoundClose", text.m_sSoundClose);
}

// The arrow's turn about Y for the corners; false where the table has no arrow (centred horizontally, not above or
// below).
bool HintMenuArrowAngle(int32_t h, int32_t v, float& angle)
{
    constexpr float pi = std::numbers::pi_v<float>;
    const int column = v == 0 ? 0 : (v == 4 ? 1 : 2);
    if (h == 0)
    {
        const float angles[3] = {-3.0f * pi / 4.0f, -pi / 2.0f, -pi / 4.0f};
        angle = angles[column];
        return true;
    }
    if (h == 1)
    {
        const float angles[3] = {-pi, 0.0f, 0.0f};
        angle = angles[column];
        return column != 1;
    }
    const float angles[3] = {3.0f * pi / 4.0f, pi / 2.0f, pi / 4.0f};
    angle = angles[column];
    return true;
}

HintVec3 HintMenuNormalised(const HintVec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f)
    {
        return v;
    }
    return HintVec3(v.x / length, v.y / length, v.z / length);
}

} // namespace

CHintMenu::CHintMenu()
{
    Clear();
}

CHintMenu::~CHintMenu()
{
    Clear();
}

void CHintMenu::Clear()
{
    m_pMessageBox.reset();
    m_pArrowAnim.reset();
    m_pArrow.reset();
    m_sArrowAnimName.clear();
    m_bArrowMove = false;
    m_fArrowSpeed = 0.0f;
    m_fArrowDelta = 0.0f;
    m_fArrowLength = 0.0f;
    m_fArrowPhase = 0.0f;
    m_bArrowShown = false;
    m_bActive = false;
    m_Texts.clear();
    m_Queue.clear();
    m_Request = SQueuedHint();
    m_Default = SHintText();
    m_Default.m_fMaxLenghtText = 400.0f;
    m_Default.m_fMaxLenghtTitle = 300.0f;
}

bool CHintMenu::Load(const std::wstring& path)
{
    Clear();
    TiXmlDocumentW document(path);
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR_FROM("", kHintMenuSourceName, L"Load info hint menu for xml %ls", path.c_str());
        return false;
    }
    TiXmlElement* root = FirstChildElementUpper(&document, "HintMenu");
    if (root == nullptr)
    {
        return false;
    }
    TiXmlElement* boxElement = FirstChildElementUpper(root, "MessageBox");
    if (boxElement == nullptr)
    {
        QOR_LOG_ERROR_FROM("", kHintMenuSourceName, L"No find teg <MessageBox> for xml hint menu");
        return false;
    }
    m_pMessageBox = std::make_unique<qorgame::CGUIMessageBox>();
    if (!m_pMessageBox->Load(boxElement, kHintMenuBoxLoadFlags))
    {
        QOR_LOG_ERROR_FROM("", kHintMenuSourceName, L"Load message box for hint menu.");
        return false;
    }
    const std::wstring group = m_pMessageBox->GetDefaultKeyText();

    if (TiXmlElement* defaults = FirstChildElementUpper(root, "DefaultProperty"))
    {
        HintMenuReadCommon(defaults, m_Default, group);
    }

    for (TiXmlElement* element = FirstChildElementUpper(root, "Text"); element != nullptr;
         element = NextSiblingElementUpper(element, "Text"))
    {
        SHintText text = m_Default;
        text.m_sText.clear();
        text.m_sTitle.clear();
        HintMenuClearKey(text.m_KeyText);
        HintMenuClearKey(text.m_KeyTitle);
        std::optional<std::wstring> name = AttributeUpper(element, L"Name");
        if (!name)
        {
            continue;
        }
        if (std::optional<std::wstring> value = AttributeUpper(element, L"Value"))
        {
            text.m_sText = *value;
        }
        else if (FindAttributeUpper(element, "NameText") != nullptr)
        {
            qorgame::LoadInitInfoKeyText(text.m_KeyText, element, group.c_str());
            if (HintMenuHasKey(text.m_KeyText))
            {
                text.m_sText = HintMenuText(text.m_KeyText);
            }
        }
        if (std::optional<std::wstring> title = AttributeUpper(element, L"Title"))
        {
            text.m_sTitle = *title;
        }
        else if (std::optional<std::wstring> key = AttributeUpper(element, L"NameTitle"))
        {
            HintMenuKey(text.m_KeyTitle, group, *key);
            if (HintMenuHasKey(text.m_KeyTitle))
            {
                text.m_sTitle = HintMenuText(text.m_KeyTitle);
            }
        }
        HintMenuReadCommon(element, text, group);
        // The first definition of a name wins.
        m_Texts.emplace(*name, text);
    }

    if (TiXmlElement* arrow = FirstChildElementUpper(root, "Arrow"))
    {
        LoadArrow(arrow);
    }
    return true;
}

void CHintMenu::LoadArrow(TiXmlElement* arrow)
{
    TiXmlElement* object = FirstChildElementUpper(arrow, "Object3D");
    std::optional<std::wstring> nameModel = AttributeUpper(object, L"NameModel");
    if (object != nullptr)
    {
        if (nameModel && m_pMessageBox != nullptr)
        {
            m_pArrow = std::make_unique<qorgame::CStaticObject3D>();
            const std::wstring file = m_pMessageBox->GetDefaultFileModel();
            if (!m_pArrow->LoadModel(file.c_str(), nameModel->c_str(), kHintMenuModelLoadFlags))
            {
                m_pArrow.reset();
            }
            else
            {
                m_pArrow->SetRender2D(false);
                const qormath::AABBox3<float> box = m_pArrow->GetAABBox(qorgame::kBoxDrawn);
                m_fArrowLength = std::fabs(box.vMax.z - box.vMin.z);
            }
        }
    }
    else if (TiXmlElement* animation = FirstChildElementUpper(arrow, "Animation3D"))
    {
        if (std::optional<std::wstring> file = AttributeUpper(animation, L"FileAnim"))
        {
            qorgame::CGlobalModelAnimationManagerGetInstance()->LoadAnimations(file->c_str());
        }
        if (std::optional<std::wstring> name = AttributeUpper(animation, L"NameAnim"))
        {
            m_sArrowAnimName = *name;
            m_pArrowAnim = std::make_unique<qorgame::CModelAnimation3D>();
            m_pArrowAnim->LoadAnimation(m_sArrowAnimName, kHintMenuAnimLoadFlags);
            const qormath::AABBox3<float> box = m_pArrowAnim->GetAABBox(m_sArrowAnimName, qorgame::kBoxDrawn);
            m_fArrowLength = std::fabs(box.vMax.z - box.vMin.z);
            m_pArrowAnim->SetAllTypeSmooth(4);
        }
    }
    HintMenuReadFloat(arrow, "Width", m_fArrowLength);
    if (TiXmlElement* move = FirstChildElementUpper(arrow, "Move"))
    {
        HintMenuReadFloat(move, "Delta", m_fArrowDelta);
        if (m_fArrowDelta != 0.0f)
        {
            m_bArrowMove = true;
            m_fArrowSpeed = 0.0f;
            HintMenuReadFloat(move, "Speed", m_fArrowSpeed);
        }
    }
}

bool CHintMenu::SelectMessage(const std::wstring& name)
{
    m_Request.m_sName.clear();
    if (m_Texts.find(name) == m_Texts.end())
    {
        return false;
    }
    m_Request.m_sName = name;
    return true;
}

bool CHintMenu::Show(const qormath::Vec3<float>& anchor, bool arrow, float gap, float fadeSpeed, int32_t h, int32_t v)
{
    if (m_pMessageBox == nullptr || m_Request.m_sName.empty())
    {
        return false;
    }
    if (!m_Queue.empty())
    {
        const SQueuedHint& front = m_Queue.front();
        if (front.m_sName == m_Request.m_sName && front.m_iState != 2)
        {
            m_Queue.resize(1);
        }
        else
        {
            m_Queue.clear();
        }
    }
    m_Request.m_vAnchor = anchor;
    m_Request.m_bArrow = arrow;
    m_Request.m_fGap = gap;
    m_Request.m_iH = h;
    m_Request.m_iV = v;
    m_Request.m_fFadeSpeed = fadeSpeed;
    m_Request.m_iState = -1;
    m_Request.m_fFade = 0.0f;
    m_Queue.push_back(m_Request);
    Update(0.0f, nullptr);
    return true;
}

void CHintMenu::Hide(bool all, float fadeSpeed)
{
    if (all)
    {
        m_Queue.clear();
        if (m_pMessageBox != nullptr)
        {
            m_pMessageBox->CloseBox();
        }
        m_bActive = false;
        return;
    }
    if (m_Queue.empty())
    {
        return;
    }
    if (fadeSpeed > 0.0f)
    {
        // The fade-out of Update removes the request; the box stays drawn while it fades.
        m_Queue.front().m_iState = 2;
        m_Queue.front().m_fFadeSpeed = fadeSpeed;
        m_bActive = false;
        return;
    }
    m_Queue.erase(m_Queue.begin());
    if (m_pMessageBox != nullptr)
    {
        m_pMessageBox->CloseBox();
    }
    m_bActive = false;
}

void CHintMenu::SetAlphaAll(float alpha)
{
    if (m_pMessageBox != nullptr)
    {
        m_pMessageBox->SetAlpha(alpha);
    }
    if (m_pArrowAnim != nullptr)
    {
        m_pArrowAnim->SetAlpha(m_sArrowAnimName, alpha);
    }
    if (m_pArrow != nullptr)
    {
        m_pArrow->SetAlpha(alpha);
    }
}

void CHintMenu::PlaySound(const std::wstring& name)
{
    if (name.empty())
    {
        return;
    }
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Play(name, 0.0f, true);
    }
}

uint32_t CHintMenu::Update(float dt, qorgame::CMouseCursor* cursor)
{
    if (m_Queue.empty())
    {
        m_bArrowShown = false;
        m_bActive = false;
        return qorgame::CGUIMessageBox::kResultClosed;
    }
    if (m_Queue.front().m_iState == -1)
    {
        const SQueuedHint request = m_Queue.front();
        if (!FillMessageBox() ||
            !PlaceBox(request.m_vAnchor, request.m_bArrow, request.m_fGap, request.m_iH, request.m_iV))
        {
            m_Queue.erase(m_Queue.begin());
            return 0;
        }
        SQueuedHint& front = m_Queue.front();
        PlaySound(front.m_sSoundOpen);
        if (front.m_fFadeSpeed <= 0.0f)
        {
            front.m_iState = 1;
            SetAlphaAll(1.0f);
        }
        else
        {
            front.m_iState = 0;
            SetAlphaAll(0.0f);
        }
        return 0;
    }

    SQueuedHint& front = m_Queue.front();
    if (front.m_iState == 0)
    {
        front.m_fFade += dt * front.m_fFadeSpeed;
        if (front.m_fFade >= 1.0f)
        {
            front.m_fFade = 1.0f;
            front.m_iState = 1;
        }
        SetAlphaAll(front.m_fFade);
    }
    else if (front.m_iState == 2)
    {
        front.m_fFade -= dt * front.m_fFadeSpeed;
        if (front.m_fFade <= 0.0f)
        {
            SetAlphaAll(0.0f);
            m_Queue.erase(m_Queue.begin());
            return 0;
        }
        SetAlphaAll(front.m_fFade);
    }
    if (!m_bActive)
    {
        return 0;
    }
    if (m_bArrowShown)
    {
        if (m_pArrowAnim != nullptr)
        {
            m_pArrowAnim->Update(dt, nullptr);
        }
        if (m_bArrowMove && front.m_iState != -1)
        {
            m_fArrowPhase += dt * m_fArrowSpeed;
            if (m_fArrowPhase > 1.0f)
            {
                m_fArrowPhase -= 1.0f;
            }
            const float t = (std::sin(2.0f * std::numbers::pi_v<float> * m_fArrowPhase) + 1.0f) / 2.0f;
            const float k = m_fArrowDelta * t;
            const HintVec3 at(m_vArrowBase.x + k * m_vArrowDir.x, m_vArrowBase.y + k * m_vArrowDir.y,
                              m_vArrowBase.z + k * m_vArrowDir.z);
            if (m_pArrow != nullptr)
            {
                m_pArrow->SetPosition3D(at);
            }
            if (m_pArrowAnim != nullptr)
            {
                m_pArrowAnim->SetPosition3D(at);
            }
        }
    }
    if (front.m_iState == 1 && m_pMessageBox != nullptr)
    {
        const uint32_t result = m_pMessageBox->UpdateBox(dt, cursor);
        if ((result & qorgame::CGUIMessageBox::kResultClosed) != 0)
        {
            m_bActive = false;
            PlaySound(front.m_sSoundClose);
            if (front.m_fFadeSpeed > 0.0f)
            {
                front.m_iState = 2;
            }
        }
        return result;
    }
    return 0;
}

void CHintMenu::SetBoxTexts(const SHintText& text)
{
    m_pMessageBox->SetText(kHintMenuTextLayout, text.m_sText.c_str(), text.m_bPerenosText ? 1 : 0, L"",
                           text.m_fMaxLenghtText);
    m_pMessageBox->SetTitle(kHintMenuTextLayout, text.m_sTitle.c_str(), text.m_bPerenosTitle ? 1 : 0, L"",
                            text.m_fMaxLenghtTitle);
}

bool CHintMenu::FillMessageBox()
{
    SQueuedHint& front = m_Queue.front();
    front.m_sSoundOpen.clear();
    front.m_sSoundClose.clear();
    auto found = m_Texts.find(front.m_sName);
    if (found == m_Texts.end() || m_pMessageBox == nullptr)
    {
        return false;
    }
    const SHintText& text = found->second;
    m_pMessageBox->Clear();
    SetBoxTexts(text);
    m_pMessageBox->SetButtonProperty(text.m_sButtonOk.c_str(), text.m_sButtonCancel.c_str(),
                                     text.m_sButtonClose.c_str());
    m_pMessageBox->SetCheckProperty(text.m_bCheck, text.m_sCheckText.c_str());
    front.m_sSoundOpen = text.m_sSoundOpen;
    front.m_sSoundClose = text.m_sSoundClose;
    return true;
}

bool CHintMenu::PlaceBox(const qormath::Vec3<float>& anchor, bool arrow, float gap, int32_t h, int32_t v)
{
    if (m_pMessageBox == nullptr)
    {
        return false;
    }
    m_bArrowShown = false;
    m_bActive = false;
    m_fArrowPhase = 0.0f;

    float angle = 0.0f;
    if (arrow && (m_pArrow != nullptr || m_pArrowAnim != nullptr))
    {
        if (!HintMenuArrowAngle(h, v, angle))
        {
            m_pMessageBox->SetPosition3D(anchor);
        }
        else
        {
            const float offset = (h != 0 && h != 1 && v == 0) ? kHintMenuArrowOffset : 0.0f;
            const HintVec3 point(anchor.x + offset, anchor.y, anchor.z + offset);
            HintVec3 direction;
            if (m_pArrow != nullptr)
            {
                m_pArrow->SetPosition3D(point);
                m_pArrow->SetAngleAxisY(angle);
                direction = m_pArrow->GetDirection3D();
            }
            else
            {
                m_pArrowAnim->SetPosition3D(point);
                m_pArrowAnim->SetAngleAxisY(angle);
                direction = m_pArrowAnim->GetDirection3D();
                m_pArrowAnim->PlayLoop(m_sArrowAnimName, true, false, 0.0f, nullptr, nullptr);
            }
            const HintVec3 u = HintMenuNormalised(direction);
            m_vArrowDir = HintVec3(-u.x, -u.y, -u.z);
            m_vArrowBase =
                HintVec3(point.x + m_fArrowDelta * u.x, point.y + m_fArrowDelta * u.y, point.z + m_fArrowDelta * u.z);
            m_pMessageBox->SetPosition3D(HintVec3(anchor.x + m_fArrowLength * u.x, anchor.y + m_fArrowLength * u.y,
                                                  anchor.z + m_fArrowLength * u.z));
            m_bArrowShown = true;
        }
    }
    else if (gap == 0.0f)
    {
        m_pMessageBox->SetPosition3D(anchor);
    }
    else
    {
        HintVec3 d;
        if (!(h == 1 && v != 0 && v != 8))
        {
            d.x = h == 0 ? -1.0f : (h == 1 ? 0.0f : 1.0f);
            d.z = v == 0 ? 1.0f : (v == 4 ? 0.0f : -1.0f);
            d = HintMenuNormalised(d);
        }
        m_pMessageBox->SetPosition3D(HintVec3(anchor.x - gap * d.x, anchor.y - gap * d.y, anchor.z - gap * d.z));
    }
    m_pMessageBox->VisibleBox(static_cast<uint32_t>(h), static_cast<uint32_t>(v));
    m_bActive = true;
    return true;
}

void CHintMenu::Render()
{
    if (m_Queue.empty())
    {
        return;
    }
    if (m_bActive)
    {
        if (m_pMessageBox != nullptr)
        {
            m_pMessageBox->Render();
        }
    }
    else if (m_Queue.front().m_iState == 2)
    {
        if (m_pMessageBox != nullptr)
        {
            m_pMessageBox->RenderAlways();
        }
    }
    else
    {
        return;
    }
    if (m_bArrowShown)
    {
        if (m_pArrow != nullptr)
        {
            m_pArrow->Render();
        }
        if (m_pArrowAnim != nullptr)
        {
            m_pArrowAnim->Render();
        }
    }
}

void CHintMenu::ReLoadTexts()
{
    if (HintMenuHasKey(m_Default.m_KeyCheck))
    {
        m_Default.m_sCheckText = HintMenuText(m_Default.m_KeyCheck);
    }
    for (auto& entry : m_Texts)
    {
        SHintText& text = entry.second;
        if (HintMenuHasKey(text.m_KeyText))
        {
            text.m_sText = HintMenuText(text.m_KeyText);
        }
        if (HintMenuHasKey(text.m_KeyTitle))
        {
            text.m_sTitle = HintMenuText(text.m_KeyTitle);
        }
        if (HintMenuHasKey(text.m_KeyCheck))
        {
            text.m_sCheckText = HintMenuText(text.m_KeyCheck);
        }
    }
    if (m_pMessageBox == nullptr)
    {
        return;
    }
    m_pMessageBox->ReLoadTexts();
    if (m_Queue.empty())
    {
        return;
    }
    auto found = m_Texts.find(m_Queue.front().m_sName);
    if (found == m_Texts.end())
    {
        return;
    }
    SetBoxTexts(found->second);
    m_pMessageBox->SetCheckProperty(found->second.m_bCheck, found->second.m_sCheckText.c_str());
    m_pMessageBox->ReInit();
}

void CHintMenu::ReInit()
{
    if (m_pMessageBox != nullptr)
    {
        m_pMessageBox->ReInit();
    }
    if (m_pArrowAnim != nullptr)
    {
        m_pArrowAnim->ReInit();
    }
    if (m_pArrow != nullptr)
    {
        m_pArrow->ReInit();
    }
}

qormath::AABBox3<float> CHintMenu::GetAABBox(int32_t flag)
{
    qormath::AABBox3<float> box;
    if (m_Queue.empty() || m_pMessageBox == nullptr)
    {
        return box;
    }
    const qormath::Rect2<float> rect = m_pMessageBox->GetRectRender(qorgame::kCoordUnits3D, flag);
    box.vMin = HintVec3(rect.left, 0.0f, rect.bottom);
    box.vMax = HintVec3(rect.right, 0.0f, rect.top);
    return box;
}

qormath::Rect2<float> CHintMenu::GetRect(int32_t type, int32_t flag)
{
    qormath::Rect2<float> rect;
    if (type != qorgame::kCoordScreen && type != 1 && type != qorgame::kCoordUnits3D)
    {
        return rect;
    }
    const qormath::AABBox3<float> box = GetAABBox(flag);
    if (type == qorgame::kCoordUnits3D)
    {
        rect.left = box.vMin.x;
        rect.top = box.vMax.z;
        rect.right = box.vMax.x;
        rect.bottom = box.vMin.z;
    }
    else if (flag != 0)
    {
        qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem();
        if (rs == nullptr)
        {
            return qormath::Rect2<float>();
        }
        rect.left = rs->Convert3DToX2D(box.vMin.x, type);
        rect.top = rs->Convert3DToY2D(box.vMax.z, type);
        rect.right = rs->Convert3DToX2D(box.vMax.x, type);
        rect.bottom = rs->Convert3DToY2D(box.vMin.z, type);
    }
    else
    {
        rect.left = box.vMin.x;
        rect.top = -box.vMax.z;
        rect.right = box.vMax.x;
        rect.bottom = -box.vMin.z;
        if (type == qorgame::kCoordScreen)
        {
            qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem();
            if (rs == nullptr)
            {
                return qormath::Rect2<float>();
            }
            rect.left *= rs->GetKW();
            rect.right *= rs->GetKW();
            rect.top *= rs->GetKH();
            rect.bottom *= rs->GetKH();
            rect.factor1 = rs->GetKH();
            rect.factor2 = rs->GetKW();
            rect.depth = 0.0f;
        }
    }
    rect.width = std::fabs(rect.right - rect.left);
    rect.height = std::fabs(rect.bottom - rect.top);
    return rect;
}

bool CHintMenu::PickCursor(qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return false;
    }
    const qormath::Vec2<float> at = cursor->GetPosition2D(true);
    const qormath::Rect2<float> rect = GetRect(qorgame::kCoordScreen, 1);
    const float left = std::fmin(rect.left, rect.right);
    const float right = std::fmax(rect.left, rect.right);
    const float top = std::fmin(rect.top, rect.bottom);
    const float bottom = std::fmax(rect.top, rect.bottom);
    return at.x >= left && at.x <= right && at.y >= top && at.y <= bottom;
}

void CHintMenu::CloseMessageBox()
{
    if (m_pMessageBox != nullptr)
    {
        m_pMessageBox->CloseBox();
    }
}

void CHintMenu::ResetChild()
{
    if (m_pMessageBox != nullptr)
    {
        m_pMessageBox->ClearState();
    }
}

bool CHintMenu::IsMessageBoxChecked()
{
    return m_pMessageBox != nullptr && m_pMessageBox->GetCheck();
}

std::shared_ptr<CLogicHintMenuLink> MakeHintMenu()
{
    return std::make_shared<CHintMenu>();
}

qorgame::CGUIBaseObject* CHintMenu::GetOkButton() const
{
    return m_pMessageBox != nullptr ? m_pMessageBox->GetChild(L"ok") : nullptr;
}
