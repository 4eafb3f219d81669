#include "interface/RolikInterfaceMenu.h"

#include <algorithm>

#include "app/AppScreenEdges.h"
#include "core/DebugLog.h"
#include "dialogs/Mislya.h"
#include "gui/GUIButton.h"
#include "gui/GUILabel.h"
#include "input/BaseInputMouse.h"
#include "logic/LogicGlobals.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "text/TextManager.h"
#include "xml/XmlAccess.h"

namespace
{

// The source the load reports name.
const wchar_t* const kRolikSourceName = L"GameSource\\Source\\Interface\\text\\RolikInterface";

// The balloon's dock (centred, reference point at the bottom, wrap widths following the screen) and its layout.
constexpr uint32_t kRolikBalloonDock = 320;
constexpr int32_t kRolikDesignWidth = 1024;
constexpr int32_t kRolikDesignHeight = 768;
constexpr float kRolikBalloonMaxLength = 980.0f;
constexpr float kRolikBalloonZ = -374.0f;
// Click bit of a widget's event word.
constexpr uint32_t kRolikClickBit = 0x10;
// The overlay is drawn only once the fade shows.
constexpr float kRolikDimThreshold = 0.01f;
// Developer skip modes that leave cut-scenes running: off, and the cut-scene skip's own.
constexpr int32_t kRolikSkipOff = 0;
constexpr int32_t kRolikSkipCutScene = 5;

void RolikSetCaption(qorgame::CGUIBaseObject* widget, const std::wstring& caption)
{
    if (auto* button = dynamic_cast<qorgame::CGUIButton*>(widget))
    {
        button->SetText(caption.c_str());
    }
    else if (auto* label = dynamic_cast<qorgame::CGUILabel*>(widget))
    {
        label->SetText(caption.c_str());
    }
}

std::wstring RolikText(const std::wstring& group, const std::wstring& key)
{
    const wchar_t* text = qorgame::CGlobalTextManagerGetInstance()->GetText(group, key);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

} // namespace

CRolikInterfaceMenu::CRolikInterfaceMenu() : m_Link(*this) {}

CRolikInterfaceMenu::~CRolikInterfaceMenu()
{
    m_pBalloon.reset();
    m_pDim.reset();
    m_pSkip = nullptr;
    CGUIForm::Release(0);
}

std::unique_ptr<qorgame::CMislya> CRolikInterfaceMenu::NewBalloon()
{
    return std::make_unique<qorgame::CMislya>();
}

std::unique_ptr<qorgame::CStaticObject3D> CRolikInterfaceMenu::NewDimOverlay()
{
    return std::make_unique<qorgame::CStaticObject3D>();
}

bool CRolikInterfaceMenu::Load(const wchar_t* file, uint32_t flags)
{
    const bool result = CGUIForm::Load(file, flags);
    m_pSkip = GetChild(L"BSkip");
    m_pDim = NewDimOverlay();
    if (!m_pDim->LoadModel(kDimModelFile, kDimModelName, flags))
    {
        m_pDim.reset();
    }
    ReInitChangeFov();
    return result;
}

bool CRolikInterfaceMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    // The skip button is looked up again whenever the form's children change.
    m_pSkip = GetChild(L"BSkip");
    TiXmlElement* component = element != nullptr ? FirstChildElementUpper(element, "Component") : nullptr;
    if (component == nullptr)
    {
        return result;
    }
    m_pBalloon = NewBalloon();
    if (!m_pBalloon->Load(FirstChildElementUpper(component, "Mislya"), flags))
    {
        QOR_LOG_ERROR_FROM("", kRolikSourceName, L"Load mislya.");
        m_pBalloon.reset();
    }
    return result;
}

void CRolikInterfaceMenu::Start(const std::wstring& group, const std::wstring& key)
{
    m_sSkipGroup = group;
    m_sSkipKey = key;
    SetSkipAlpha(1.0f);
    UpdateSkipCaption();
    StopBalloon();
    m_sCurrentLine.clear();
    m_bSkipAllowed = true;
    m_fFade = 1.0f;
    m_bClosing = false;
    SetText(std::wstring(), false);
}

void CRolikInterfaceMenu::SetText(const std::wstring& text, bool trailer)
{
    m_bTrailer = trailer;
    // Trailer lines advertise what follows the game; they wait until the game has been completed.
    const std::wstring& shown = trailer && !qorgame::GetCurrentPlayer().GameCompleted ? std::wstring() : text;
    if (!shown.empty() && shown != m_sCurrentLine)
    {
        m_sCurrentLine = shown;
        if (m_pBalloon)
        {
            m_pBalloon->Stop(0);
            m_pBalloon->SetDock(kRolikBalloonDock, kRolikDesignWidth, kRolikDesignHeight);
            m_pBalloon->GenMislya(2, shown.c_str(), 1, 8, 1, L"", kRolikBalloonMaxLength, 0.0f);
            m_pBalloon->StartMislya(0.05f, 1.0f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f);
            m_pBalloon->SetPosition3D(qormath::Vec3<float>(0.0f, 0.0f, kRolikBalloonZ));
        }
    }
    else if (shown.empty() && !m_sCurrentLine.empty())
    {
        m_sCurrentLine.clear();
        if (m_pBalloon)
        {
            m_pBalloon->EndMislya(0.5f, 1.0f, 0.0f, 0.0f);
        }
    }
}

void CRolikInterfaceMenu::StartClosing()
{
    if (!m_bClosing)
    {
        m_fFade = 0.0f;
        m_bClosing = true;
    }
}

int32_t CRolikInterfaceMenu::Update(float dt, qorgame::CMouseCursor* cursor)
{
    if (m_pBalloon)
    {
        m_pBalloon->Update(dt, cursor);
    }
    if (m_bClosing)
    {
        m_fFade += dt / m_fFadeTime;
        return 0;
    }
    m_fFade = std::max(m_fFade - 2.0f * dt, 0.0f);

    // A finger is less precise than a pointer: the skip button is picked from further away for this update.
    qorcore::CBaseInputMouse* mouse = qorgame::GetObjectMouse();
    const float radius = mouse->GetRadiusTouchPick();
    mouse->SetRadiusTouchPick(radius * 3.0f, false);
    CGUIForm::Update(dt, cursor);
    mouse->SetRadiusTouchPick(radius, false);

    if (m_pSkip != nullptr && m_bSkipAllowed &&
        ((m_pSkip->GetEvent() & kRolikClickBit) != 0 ||
         (qorgame::DebugSkipMode != kRolikSkipOff && qorgame::DebugSkipMode != kRolikSkipCutScene)))
    {
        StartClosing();
        MarkSkipped();
        return 1;
    }
    return 0;
}

void CRolikInterfaceMenu::MarkSkipped()
{
    if (g_pCurrentLogic == nullptr)
    {
        return;
    }
    // The part is the profile's slot: the main game's own data folder is numbered 1, and the replays (slots 3 and 4)
    // leave the marks of the parts they replay alone.
    switch (qorgame::GetCurrentPlayer().CurrentEpisode)
    {
        case 0:
            qorgame::GetCurrentPlayer().TipFlags[kSkippedMarkPart0] = true;
            break;
        case 1:
            qorgame::GetCurrentPlayer().TipFlags[kSkippedMarkPart1] = true;
            break;
        default:
            break;
    }
}

bool CRolikInterfaceMenu::Render()
{
    return RenderWithFade(m_fFade);
}

bool CRolikInterfaceMenu::RenderWithoutDim()
{
    return RenderWithFade(0.0f);
}

bool CRolikInterfaceMenu::RenderWithFade(float fade)
{
    // Closed again every frame once dark, so a line that arrives late never shows over the black screen.
    if (fade > 1.0f && m_pBalloon)
    {
        m_pBalloon->EndMislya(0.5f, 1.0f, 0.0f, 0.0f);
    }
    SetSkipAlpha(1.0f);
    if (m_pDim && fade > kRolikDimThreshold && m_bClosing)
    {
        m_pDim->SetAlpha(std::min(fade, 1.0f));
        m_pDim->Render();
    }
    if (m_pSkip != nullptr)
    {
        m_pSkip->Render();
    }
    if (m_pBalloon)
    {
        m_pBalloon->Render();
    }
    return true;
}

void CRolikInterfaceMenu::UpdateSkipCaption()
{
    if (m_pSkip == nullptr || m_sSkipKey.empty())
    {
        return;
    }
    const std::wstring group = m_sSkipGroup.empty() ? std::wstring(kDefaultSkipGroup) : m_sSkipGroup;
    std::wstring caption = RolikText(group, m_sSkipKey);
    if (caption.empty())
    {
        caption = RolikText(group, kFallbackSkipKey);
    }
    RolikSetCaption(m_pSkip, caption);
}

bool CRolikInterfaceMenu::ReInitChangeFov()
{
    AnchorToScreenEdges(m_pSkip, 1.0f, 1.0f);
    return true;
}

bool CRolikInterfaceMenu::ReInit()
{
    const bool result = CGUIForm::ReInit();
    if (m_pBalloon)
    {
        m_pBalloon->SetDock(kRolikBalloonDock, kRolikDesignWidth, kRolikDesignHeight);
        if (!m_pBalloon->ReInit())
        {
            QOR_LOG_ERROR("", L"ReInit CRolikInterfaceMenu mislya");
        }
    }
    return result;
}

void CRolikInterfaceMenu::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    const std::wstring line = m_sCurrentLine;
    SetText(line, m_bTrailer);
    UpdateSkipCaption();
}

bool CRolikInterfaceMenu::Release(int32_t mode)
{
    if (m_pBalloon)
    {
        m_pBalloon->Release(mode);
    }
    m_pDim.reset();
    m_pBalloon.reset();
    m_pSkip = nullptr;
    return CGUIForm::Release(mode);
}

void CRolikInterfaceMenu::SetSkipAlpha(float alpha)
{
    if (m_pSkip != nullptr)
    {
        m_pSkip->SetAlpha(alpha);
    }
}

void CRolikInterfaceMenu::StopBalloon()
{
    if (m_pBalloon)
    {
        m_pBalloon->Stop(0);
    }
}

std::shared_ptr<CSceneRolikWindowLink> CRolikInterfaceMenu::GetSceneLink(
    const std::shared_ptr<CRolikInterfaceMenu>& window)
{
    if (!window)
    {
        return nullptr;
    }
    // Shares the window's ownership: the link lives exactly as long as the window does.
    return std::shared_ptr<CSceneRolikWindowLink>(window, &window->m_Link);
}

// --- The cut-scene object's link: its separate writes together make up Start.

void CRolikInterfaceMenu::CSceneLink::SetSkipButton(const std::wstring& group, const std::wstring& name)
{
    m_window.m_sSkipGroup = group;
    m_window.m_sSkipKey = name;
    m_window.UpdateSkipCaption();
}

void CRolikInterfaceMenu::CSceneLink::SetFadeOpacity(float opacity)
{
    m_window.SetSkipAlpha(opacity);
}

void CRolikInterfaceMenu::CSceneLink::Open()
{
    m_window.m_bSkipAllowed = true;
}

void CRolikInterfaceMenu::CSceneLink::StopSecondary()
{
    m_window.StopBalloon();
}

void CRolikInterfaceMenu::CSceneLink::ClearCurrentText()
{
    m_window.m_sCurrentLine.clear();
}

void CRolikInterfaceMenu::CSceneLink::SetText(const std::wstring& text)
{
    m_window.SetText(text, false);
}

void CRolikInterfaceMenu::CSceneLink::SetClosingFade(float value, bool started, bool)
{
    // Whether the screen is dark follows from the value; it is never stored on its own.
    m_window.m_fFade = value;
    m_window.m_bClosing = started;
}

int32_t CRolikInterfaceMenu::CSceneLink::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    return m_window.Update(seconds, cursor);
}

void CRolikInterfaceMenu::CSceneLink::Render()
{
    m_window.Render();
}

void CRolikInterfaceMenu::CSceneLink::RenderWithoutBlackEnd()
{
    m_window.RenderWithoutDim();
}

std::shared_ptr<CSceneRolikWindowLink> GetRolikWindowLink()
{
    return CRolikInterfaceMenu::GetSceneLink(CGame::GetWindow<CRolikInterfaceMenu>(L"RolikInterface"));
}
