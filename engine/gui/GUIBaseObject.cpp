#include "gui/GUIBaseObject.h"

#include "core/DebugLog.h"
#include "gui/GUIGlobals.h"
#include "objects/TriggerMouse3D.h"

namespace qorgame
{

const uint32_t CGUIBaseObject::kEventCodes[GUI_EVENT_COUNT] = {
    kGuiMouseMove,         kGuiMouseClick,         kGuiMouseUp,     kGuiMousePressed, kGuiMousePressedTime,
    kGuiMouseDBClick,      kGuiMouseClickNoClient, kGuiNoFocus,     kGuiSelChange,    kGuiButDelete,
    kGuiMouseClickDisable, kGuiMouseRUp,           kGuiCheckChange,
};

const char* const CGUIBaseObject::kEventElements[GUI_EVENT_COUNT] = {
    "EMouseMove",         "EMouseClick",         "EMouseUp",     "EMousePressed", "EMousePressedTime",
    "EMouseDBClick",      "EMouseClickNoClient", "ENoFocus",     "ESelChange",    "EButDelete",
    "EMouseClickDisable", "EMouseRUp",           "ECheckChange",
};

CGUIBaseObject::CGUIBaseObject() : CGUIBaseObject(nullptr) {}

CGUIBaseObject::CGUIBaseObject(CGUIBaseObject* parent) : CBaseGeometryObject(true), m_pParent(parent)
{
    m_Children.reserve(10);
}

CGUIBaseObject::CGUIBaseObject(const CGUIBaseObject& other) : CGUIBaseObject(nullptr)
{
    *this = other;
}

CGUIBaseObject& CGUIBaseObject::operator=(const CGUIBaseObject& other)
{
    if (this == &other)
    {
        return *this;
    }
    Release(0);
    CBaseGeometryObject::operator=(other);
    m_sLoadName = other.m_sLoadName;
    m_sDefaultFileModel = other.m_sDefaultFileModel;
    m_sDefaultTriggerModel = other.m_sDefaultTriggerModel;
    m_sDefaultKeyText = other.m_sDefaultKeyText;
    m_bEnable = other.m_bEnable;
    m_bActive = other.m_bActive;
    m_bDown = other.m_bDown;
    m_bFocus = other.m_bFocus;
    m_dwEvent = other.m_dwEvent;
    m_dwReportedEvent = other.m_dwReportedEvent;
    m_bNotify = other.m_bNotify;
    m_iTypeTextRender = other.m_iTypeTextRender;
    m_fAlpha = other.m_fAlpha;
    m_fMaxAlpha = other.m_fMaxAlpha;
    m_dwFOVPropX = other.m_dwFOVPropX;
    m_dwFOVPropZ = other.m_dwFOVPropZ;
    m_pParent = other.m_pParent;
    for (int i = 0; i < GUI_EVENT_COUNT; ++i)
    {
        m_sCommands[i] = other.m_sCommands[i];
        m_Events[i] = other.m_Events[i];
    }
    m_sSoundClick = other.m_sSoundClick;
    m_sSoundUp = other.m_sSoundUp;
    m_sSoundDBClick = other.m_sSoundDBClick;
    m_iGPClickButton = other.m_iGPClickButton;
    m_iGPUpButton = other.m_iGPUpButton;
    // Each widget owns its own trigger; the children stay with the source.
    if (other.m_pTrigger)
    {
        m_pTrigger.reset(other.m_pTrigger->Clone());
    }
    return *this;
}

CGUIBaseObject::~CGUIBaseObject()
{
    ReleaseGui();
    for (qor::CObjectCursorEvent& list : m_Events)
    {
        list.ClearAll();
    }
    m_pParent = nullptr;
    CBaseGeometryObject::Release(0);
}

void CGUIBaseObject::ReleaseGui()
{
    m_bVisible = true;
    m_bEnable = true;
    m_bActive = false;
    SetFocusPr(false);
    m_bDown = false;
    m_bNotify = true;
    m_dwEvent = 0;
    m_dwReportedEvent = 0;
    m_iTypeTextRender = 0;
    m_fAlpha = 1.0f;
    m_fMaxAlpha = 1.0f;
    m_pTrigger.reset();
    m_Children.clear();
    m_mapChildren.clear();
    for (std::wstring& command : m_sCommands)
    {
        command.clear();
    }
    m_sSoundClick.clear();
    m_sSoundUp.clear();
    m_sSoundDBClick.clear();
}

bool CGUIBaseObject::Release(int32_t)
{
    ReleaseGui();
    return true;
}

CGUIBaseObject* CGUIBaseObject::AddChild(std::unique_ptr<CGUIBaseObject> child)
{
    if (!child)
    {
        return nullptr;
    }
    CGUIBaseObject* added = child.get();
    m_mapChildren[added->GetName()] = static_cast<int32_t>(m_Children.size());
    m_Children.push_back(std::move(child));
    return added;
}

CGUIBaseObject* CGUIBaseObject::GetChild(const wchar_t* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    auto it = m_mapChildren.find(name);
    if (it == m_mapChildren.end() || it->second < 0 || static_cast<size_t>(it->second) >= m_Children.size())
    {
        return nullptr;
    }
    return m_Children[static_cast<size_t>(it->second)].get();
}

CBaseTriggerObject* CGUIBaseObject::GetTrigger()
{
    return m_pTrigger.get();
}

CGUIBaseObject* CGUIBaseObject::GetParentObject()
{
    return m_pParent;
}

bool CGUIBaseObject::Load(const wchar_t*, uint32_t)
{
    return true;
}

bool CGUIBaseObject::Load(uint32_t flags)
{
    for (const auto& child : m_Children)
    {
        child->Load(flags);
    }
    if (m_pTrigger)
    {
        m_pTrigger->Load(flags);
    }
    return true;
}

bool CGUIBaseObject::UnLoad(uint32_t flags)
{
    for (const auto& child : m_Children)
    {
        child->UnLoad(flags);
    }
    if (m_pTrigger)
    {
        m_pTrigger->UnLoad(flags);
    }
    return true;
}

bool CGUIBaseObject::Render()
{
    for (const auto& child : m_Children)
    {
        child->Render();
    }
    if (m_pTrigger && GetRenderRectTrigger())
    {
        m_pTrigger->Render();
    }
    return true;
}

bool CGUIBaseObject::RenderAlways()
{
    const bool visible = m_bVisible;
    m_bVisible = true;
    Render();
    m_bVisible = visible;
    return true;
}

bool CGUIBaseObject::ReInit()
{
    if (m_pTrigger && !m_pTrigger->ReInit())
    {
        QOR_LOG_ERROR("", L"Trigger reinit.");
        return false;
    }
    for (const auto& child : m_Children)
    {
        child->ReInit();
    }
    UpdateTempMatrix();
    return true;
}

void CGUIBaseObject::ReLoadTexts()
{
    for (const auto& child : m_Children)
    {
        child->ReLoadTexts();
    }
}

void CGUIBaseObject::SetVisible(bool visible)
{
    m_bVisible = visible;
    for (const auto& child : m_Children)
    {
        child->SetVisible(visible);
    }
}

void CGUIBaseObject::SetAlpha(float alpha)
{
    m_fAlpha = alpha;
    for (const auto& child : m_Children)
    {
        child->SetAlpha(alpha * m_fMaxAlpha);
    }
}

float CGUIBaseObject::GetAlpha()
{
    return m_fAlpha;
}

void CGUIBaseObject::SetMaxAlpha(float maxAlpha)
{
    m_fMaxAlpha = maxAlpha;
    SetAlpha(m_fAlpha);
}

float CGUIBaseObject::GetMaxAlpha()
{
    return m_fMaxAlpha;
}

void CGUIBaseObject::SetRender2D(bool render2D)
{
    for (const auto& child : m_Children)
    {
        child->SetRender2D(render2D);
    }
}

void CGUIBaseObject::SetFOVPropX(uint32_t value)
{
    m_dwFOVPropX = value;
}

uint32_t CGUIBaseObject::GetFOVPropX()
{
    return m_dwFOVPropX;
}

void CGUIBaseObject::SetFOVPropZ(uint32_t value)
{
    m_dwFOVPropZ = value;
}

uint32_t CGUIBaseObject::GetFOVPropZ()
{
    return m_dwFOVPropZ;
}

void CGUIBaseObject::SetEnable(bool enable)
{
    m_bEnable = enable;
    if (!m_bEnable)
    {
        m_bActive = false;
    }
    for (const auto& child : m_Children)
    {
        child->SetEnable(enable);
    }
}

void CGUIBaseObject::SetFocusPr(bool focus)
{
    m_bFocus = focus;
}

void CGUIBaseObject::SetFocus(bool focus)
{
    if (m_bEnable)
    {
        SetFocusPr(focus);
    }
}

void CGUIBaseObject::SetActiv(bool active)
{
    m_bActive = active;
}

void CGUIBaseObject::SetDown(bool down)
{
    m_bDown = down;
}

bool CGUIBaseObject::GetEnable()
{
    return m_bEnable;
}

bool CGUIBaseObject::GetFocus()
{
    return m_bFocus;
}

uint32_t CGUIBaseObject::GetEvent()
{
    return m_dwEvent;
}

bool CGUIBaseObject::GetActive()
{
    return m_bActive;
}

void CGUIBaseObject::SetTypeTextRender(int32_t type)
{
    m_iTypeTextRender = type > 1 ? 1 : type;
    for (const auto& child : m_Children)
    {
        child->SetTypeTextRender(m_iTypeTextRender);
    }
}

int32_t CGUIBaseObject::GetTypeTextRender(bool deep)
{
    if (deep && m_iTypeTextRender != 0)
    {
        for (const auto& child : m_Children)
        {
            if (child->GetTypeTextRender(true) == 0)
            {
                return 0;
            }
        }
    }
    return m_iTypeTextRender;
}

void CGUIBaseObject::ClearState()
{
    m_bActive = false;
    SetFocusPr(false);
    m_bDown = false;
    for (const auto& child : m_Children)
    {
        child->ClearState();
    }
}

void CGUIBaseObject::SetAllTypeSmooth(uint32_t smooth)
{
    for (const auto& child : m_Children)
    {
        child->SetAllTypeSmooth(smooth);
    }
}

void CGUIBaseObject::SetAllTextureClamp(bool clamp)
{
    for (const auto& child : m_Children)
    {
        child->SetAllTextureClamp(clamp);
    }
}

void CGUIBaseObject::SetDefaultFileModel(const wchar_t* name)
{
    m_sDefaultFileModel = name != nullptr ? name : L"";
}

void CGUIBaseObject::SetDefaultTriggerModel(const wchar_t* name)
{
    m_sDefaultTriggerModel = name != nullptr ? name : L"";
}

void CGUIBaseObject::SetDefaultKeyText(const wchar_t* name)
{
    m_sDefaultKeyText = name != nullptr ? name : L"";
}

std::wstring CGUIBaseObject::GetDefaultFileModel()
{
    return m_sDefaultFileModel;
}

std::wstring CGUIBaseObject::GetDefaultTriggerModel()
{
    return m_sDefaultTriggerModel;
}

std::wstring CGUIBaseObject::GetDefaultKeyText()
{
    return m_sDefaultKeyText;
}

std::wstring CGUIBaseObject::GetFirstNameModel()
{
    if (!m_pTrigger)
    {
        return std::wstring();
    }
    const wchar_t* name = m_pTrigger->GetTriggerMesh().GetNameModel();
    return name != nullptr ? std::wstring(name) : std::wstring();
}

} // namespace qorgame
