#include "interface/BookKS.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "factory/QORFactory.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/PageName.h"
#include "sound/GameSoundSystem.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"

namespace
{

const wchar_t* const kBookSourceName = L"GameSource\\Source\\Interface\\windows\\BookKS";
const wchar_t* const kPageFolder = L"interface\\bookks\\page\\";
const wchar_t* const kDimModelFile = L"i_game_panel.qorm";
const wchar_t* const kDimModelName = L"S_ScreenAlpha";
constexpr uint32_t kDimModelFlags = 0x10209;
// The dim model sits under the book at a share of its alpha.
constexpr float kDimShare = 1.33f;
// A widget's completed click.
constexpr uint32_t kClickEvent = 0x10;
// Pad buttons, as released this frame.
constexpr unsigned char kPadClose = 2;
constexpr unsigned char kPadBack = 21;
constexpr unsigned char kPadForward = 23;
constexpr int kPadReleased = 4;
// The fade-out's end unloads the book's models.
constexpr uint32_t kFadeOutUnloadFlags = 0x10000;

// The resource path of a file of the common data folder; the name alone without a logic.
std::wstring BookPath(const std::wstring& name)
{
    std::wstring path = name;
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->GetResourcePath(path, 0, name, 1, false);
    }
    return path;
}

qorgame::SEpisodeSaveInfo& BookRecord()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

bool BookClicked(qorgame::CGUIBaseObject* widget)
{
    return (widget->GetEvent() & kClickEvent) != 0;
}

bool PadReleased(unsigned char button)
{
    return qorcore::CGlobalGamepadGetInstance()->IsButton(button, kPadReleased);
}

void BookSetAlpha(qorgame::CBaseObject* object, float alpha)
{
    if (object != nullptr)
    {
        object->SetAlpha(alpha);
    }
}

void BookShow(qorgame::CGUIBaseObject* widget, bool visible, bool enable)
{
    if (widget != nullptr)
    {
        widget->SetVisible(visible);
        if (enable)
        {
            widget->SetEnable(visible);
        }
    }
}

void BookRender(qorgame::CBaseObject* object)
{
    if (object != nullptr)
    {
        object->Render();
    }
}

// A copy of the closed-book child, of its own class; null when the factory cannot copy that class.
std::unique_ptr<qorgame::CGUIBackground> CloneClosedBook(qorgame::CGUIBaseObject* child)
{
    const qorgame::QORFactory* factory = qorgame::QORFactory::GetInst();
    if (auto* button = dynamic_cast<qorgame::CGUIButton*>(child))
    {
        return std::unique_ptr<qorgame::CGUIBackground>(factory->Clone(button));
    }
    if (auto* background = dynamic_cast<qorgame::CGUIBackground*>(child))
    {
        return std::unique_ptr<qorgame::CGUIBackground>(factory->Clone(background));
    }
    return nullptr;
}

} // namespace

CBookKS::CBookKS() : CGUIForm(nullptr) {}

CBookKS::~CBookKS()
{
    m_spreadForm.reset();
    m_screenDim.reset();
    m_closedBook.reset();
    m_bottomModels.clear();
    m_topModels.clear();
    CGUIForm::Release(0);
}

bool CBookKS::Load(const wchar_t* file, uint32_t flags)
{
    return CGUIForm::Load(file, flags);
}

bool CBookKS::Render()
{
    return true;
}

int32_t CBookKS::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_fadeState == kFadeOff || !GetVisible())
    {
        return 0;
    }
    if (m_fadeState == kFadeAppearing || m_fadeState == kFadeOut)
    {
        UpdateFade(seconds);
    }
    else if (m_fadeState == kFadeShown)
    {
        UpdateOpenState(seconds, cursor);
    }
    return 1;
}

bool CBookKS::ReInit()
{
    if (m_spreadForm)
    {
        m_spreadForm->ReInit();
    }
    return CGUIBaseObject::ReInit();
}

bool CBookKS::ReInitChangeFov()
{
    const float scale = FovY < kSmallScreenHeight ? kSmallScreenScale : 1.0f;
    SetBookScaleX(scale);
    SetBookScaleZ(scale);
    ResetBookPositions();
    return true;
}

bool CBookKS::Release(int32_t mode)
{
    m_spreadForm.reset();
    m_screenDim.reset();
    m_closedBook.reset();
    // The pointers below name the form's children, which the form's release deletes: a frame after it must find
    // nothing to draw or update.
    m_bottomModels.clear();
    m_topModels.clear();
    m_closeButton = nullptr;
    m_backButton = nullptr;
    m_backPageButton = nullptr;
    m_forwardButton = nullptr;
    m_forwardPageButton = nullptr;
    m_numberBottom = nullptr;
    m_numberLeft = nullptr;
    m_numberRight = nullptr;
    return CGUIForm::Release(mode);
}

bool CBookKS::UnLoad(uint32_t flags)
{
    m_spreadForm.reset();
    if (m_screenDim)
    {
        m_screenDim->UnLoad(flags);
    }
    return CGUIForm::UnLoad(flags);
}

void CBookKS::ReLoadTexts()
{
    if (BookRecord().BookPages.empty())
    {
        return;
    }
    CGUIBaseObject::ReLoadTexts();
    ShowSpread();
    switch (m_openState)
    {
        case kOpenNone:
            SetBookViews(false, false);
            break;
        case kOpenClosedBook:
            SetBookViews(true, false);
            break;
        default:
            SetBookViews(true, true);
            break;
    }
}

bool CBookKS::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    m_fadeState = kFadeOff;
    m_openState = kOpenNone;
    m_fadeProgress = 0.0f;
    const bool result = CGUIForm::LoadProperty(element, root, flags | 0x8);

    m_closeButton = GetChild(L"BCloseBook");
    m_numberBottom = GetChild(L"BookNumerationBottom");
    m_numberLeft = dynamic_cast<qorgame::CGUILabel*>(GetChild(L"BookNumerationLeft"));
    m_numberRight = dynamic_cast<qorgame::CGUILabel*>(GetChild(L"BookNumerationRight"));
    m_backButton = GetChild(L"BLeftBook");
    m_backPageButton = GetChild(L"BLeftBookPage");
    m_forwardButton = GetChild(L"BRightBook");
    m_forwardPageButton = GetChild(L"BRightBookPage");
    if (qorgame::CGUIBaseObject* openBook = GetChild(L"BOpenBook"))
    {
        m_closedBook = CloneClosedBook(openBook);
        openBook->SetVisible(false);
    }

    m_screenDim = std::make_unique<qorgame::CStaticObject3D>();
    if (!m_screenDim->LoadModel(kDimModelFile, kDimModelName, kDimModelFlags))
    {
        // The book works without its dim.
        QOR_LOG_ERROR_FROM("", kBookSourceName, L"Load game panel S_ScreenAlpha");
    }
    m_screenDim->SetRender2D(false);

    LoadModelLists(element);
    return result;
}

void CBookKS::LoadModelLists(TiXmlElement* element)
{
    m_bottomModels.clear();
    m_topModels.clear();
    TiXmlElement* component = FirstChildElementUpper(element, "Component");
    if (component == nullptr)
    {
        return;
    }
    for (TiXmlElement* entry = component->FirstChildElement(); entry != nullptr; entry = entry->NextSiblingElement())
    {
        const std::string& value = entry->ValueStr();
        const bool bottom = qorfile::CXmlName("BottomModel").EqualsNoCase(value);
        const bool top = qorfile::CXmlName("TopModel").EqualsNoCase(value);
        if (!bottom && !top)
        {
            continue;
        }
        const std::optional<std::wstring> name = AttributeUpper(entry, L"Name");
        qorgame::CGUIBaseObject* child = name ? GetChild(name->c_str()) : nullptr;
        if (child == nullptr)
        {
            continue;
        }
        (bottom ? m_bottomModels : m_topModels).push_back(child);
    }
}

void CBookKS::ShowSpread()
{
    for (qorgame::CGUIBaseObject* button : {m_backButton, m_backPageButton, m_forwardButton, m_forwardPageButton})
    {
        if (button != nullptr)
        {
            button->SetEnable(true);
        }
    }
    // Without pages the book stays on its first spread, whatever the save holds.
    if (m_spread < 1 || m_pageCount < 1)
    {
        m_spread = 1;
    }
    if (m_pageCount >= 1 && m_spread > m_pageCount)
    {
        m_spread = m_pageCount;
    }

    if (m_numberLeft != nullptr)
    {
        wchar_t text[16];
        if (m_numberRight != nullptr)
        {
            std::swprintf(text, std::size(text), L"%i", 2 * m_spread - 1);
            m_numberLeft->SetText(text);
            std::swprintf(text, std::size(text), L"%i", 2 * m_spread);
            m_numberRight->SetText(text);
        }
        else
        {
            std::swprintf(text, std::size(text), L"%i", m_spread);
            m_numberLeft->SetText(text);
        }
    }

    if (m_spread < 2)
    {
        for (qorgame::CGUIBaseObject* button : {m_backButton, m_backPageButton})
        {
            if (button != nullptr)
            {
                button->SetEnable(false);
            }
        }
    }
    if (m_spread >= m_pageCount)
    {
        for (qorgame::CGUIBaseObject* button : {m_forwardButton, m_forwardPageButton})
        {
            if (button != nullptr)
            {
                button->SetEnable(false);
            }
        }
    }

    qorgame::SEpisodeSaveInfo& record = BookRecord();
    record.BookPage = m_spread;
    m_spreadForm.reset();
    if (m_pageCount >= 1 && static_cast<size_t>(m_spread) <= record.BookPages.size())
    {
        const std::wstring& name = record.BookPages[static_cast<size_t>(m_spread - 1)];
        // The name comes from the save file: it must not lead the path out of the page folder.
        if (!IsPageNameSafe(name))
        {
            QOR_LOG_ERROR_FROM("", kBookSourceName, L"CBookKS::ShowSpread. Refused page name %ls", name.c_str());
        }
        else
        {
            auto form = std::make_unique<qorgame::CGUIForm>(nullptr);
            if (form->Load(BookPath(kPageFolder + name + L".xml").c_str(), kSpreadFlags))
            {
                m_spreadForm = std::move(form);
            }
        }
    }
    ReInitChangeFov();
}

void CBookKS::ApplyBookFade()
{
    const float p = std::clamp(m_fadeProgress, 0.0f, 1.0f);
    if (m_fadeState == kFadeAppearing)
    {
        SetBookAlpha(p, 0.0f);
    }
    else if (m_fadeState == kFadeOut)
    {
        SetBookAlpha(p, p);
    }
}

void CBookKS::SetBookViews(bool closedVisible, bool openVisible)
{
    BookShow(m_closedBook.get(), closedVisible, true);
    if (m_screenDim)
    {
        m_screenDim->SetVisible(openVisible);
    }
    for (qorgame::CGUIBaseObject* widget : {m_numberBottom, static_cast<qorgame::CGUIBaseObject*>(m_numberLeft),
                                            static_cast<qorgame::CGUIBaseObject*>(m_numberRight)})
    {
        BookShow(widget, openVisible, false);
    }
    for (qorgame::CGUIBaseObject* model : m_bottomModels)
    {
        BookShow(model, openVisible, false);
    }
    for (qorgame::CGUIBaseObject* model : m_topModels)
    {
        BookShow(model, openVisible, false);
    }
    for (qorgame::CGUIBaseObject* button :
         {m_closeButton, m_backButton, m_backPageButton, m_forwardButton, m_forwardPageButton})
    {
        BookShow(button, openVisible, true);
    }

    m_spreadAlphaCap = m_spreadFade > 0.0f && m_spreadFade < 1.0f ? m_spreadFade : 0.0f;
    m_turnDirection = 0;
    m_spreadFade = 1.0f;
    const qorgame::SEpisodeSaveInfo& record = BookRecord();
    m_spread = record.BookPage;
    m_openProgress = 0.0f;
    m_pageCount = static_cast<int32_t>(record.BookPages.size());
    ShowSpread();
    if (m_spreadForm)
    {
        m_spreadForm->SetVisible(openVisible);
    }
}

bool CBookKS::UpdateOpenState(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_locked || m_openState == kOpenNone || !GetVisible())
    {
        return false;
    }
    switch (m_openState)
    {
        case kOpenClosedBook:
            if (m_closedBook && m_closedBook->GetVisible())
            {
                m_closedBook->Update(seconds, cursor);
                if (BookClicked(m_closedBook.get()))
                {
                    m_closedBook->ClearState();
                    SetBookViews(true, true);
                    SetBookAlpha(1.0f, 0.0f);
                    m_openState = kOpenOpening;
                    m_openProgress = 0.0f;
                }
            }
            break;
        case kOpenOpening:
        case kOpenClosing:
        {
            const bool opening = m_openState == kOpenOpening;
            if (m_openProgress < 1.0f)
            {
                m_openProgress = std::clamp(m_openProgress + kOpenRate * seconds, 0.0f, 1.0f);
                const float q = m_openProgress;
                if (opening)
                {
                    SetBookAlpha(1.0f - q, q);
                }
                else
                {
                    SetBookAlpha(q, 1.0f - q);
                }
            }
            else if (opening)
            {
                m_openProgress = 0.0f;
                m_openState = kOpenOpen;
                SetBookAlpha(0.0f, 1.0f);
                SetBookViews(false, true);
            }
            else
            {
                m_openProgress = 0.0f;
                m_openState = kOpenClosedBook;
                SetBookAlpha(1.0f, 0.0f);
                SetBookViews(true, false);
            }
            break;
        }
        case kOpenOpen:
            if (m_closeButton != nullptr && m_closeButton->GetVisible())
            {
                UpdateOpenBook(seconds, cursor);
            }
            break;
        default:
            break;
    }
    return false;
}

void CBookKS::UpdateOpenBook(float seconds, qorgame::CMouseCursor* cursor)
{
    m_closeButton->Update(seconds, cursor);
    if (BookClicked(m_closeButton) || PadReleased(kPadClose))
    {
        m_closeButton->ClearState();
        SetBookViews(true, true);
        SetBookAlpha(0.0f, 1.0f);
        m_openState = kOpenClosing;
        m_openProgress = 0.0f;
        return;
    }

    if (m_turnDirection == 0)
    {
        struct STurnButton
        {
            qorgame::CGUIBaseObject* widget;
            int32_t direction;
            unsigned char padButton;
        };
        const STurnButton buttons[] = {{m_backButton, -1, kPadBack},
                                       {m_backPageButton, -1, kPadBack},
                                       {m_forwardButton, 1, kPadForward},
                                       {m_forwardPageButton, 1, kPadForward}};
        for (const STurnButton& entry : buttons)
        {
            if (entry.widget == nullptr || !entry.widget->GetVisible())
            {
                continue;
            }
            entry.widget->Update(seconds, cursor);
            if (BookClicked(entry.widget) || (entry.widget->GetEnable() && PadReleased(entry.padButton)))
            {
                entry.widget->ClearState();
                m_turnDirection = entry.direction;
                m_spreadFade = 1.0f;
                GetLogicGameSoundSystem()->Play(entry.direction < 0 ? L"I_Perelistyvanie_L" : L"I_Perelistyvanie_R",
                                                0.0f, true);
                // One turn a frame: both buttons of a side answer the same pad button, and a second click must not
                // play a second sound for the same turn.
                break;
            }
        }
    }

    const float step = kTurnRate * seconds;
    if (m_turnDirection != 0)
    {
        m_spreadFade -= step;
        if (m_spreadFade < 0.0f)
        {
            m_spread += m_turnDirection;
            ShowSpread();
            m_spreadFade = 0.0f;
            m_turnDirection = 0;
        }
    }
    else if (m_spreadFade < 1.0f)
    {
        m_spreadFade += step;
    }
    else
    {
        return;
    }
    BookSetAlpha(m_spreadForm.get(), std::clamp(m_spreadFade, 0.0f, 1.0f));
}

void CBookKS::SetBookAlpha(float closedAlpha, float openAlpha)
{
    BookSetAlpha(m_closedBook.get(), closedAlpha);
    BookSetAlpha(m_screenDim.get(), openAlpha / kDimShare);
    for (qorgame::CGUIBaseObject* widget :
         {m_closeButton, m_backButton, m_backPageButton, m_forwardButton, m_forwardPageButton, m_numberBottom})
    {
        BookSetAlpha(widget, openAlpha);
    }
    BookSetAlpha(m_spreadForm.get(), openAlpha);
    BookSetAlpha(m_numberLeft, openAlpha);
    BookSetAlpha(m_numberRight, openAlpha);
    for (qorgame::CGUIBaseObject* model : m_bottomModels)
    {
        BookSetAlpha(model, openAlpha);
    }
    for (qorgame::CGUIBaseObject* model : m_topModels)
    {
        BookSetAlpha(model, openAlpha);
    }
    if (m_spreadAlphaCap != 0.0f && openAlpha > m_spreadAlphaCap)
    {
        BookSetAlpha(m_spreadForm.get(), m_spreadAlphaCap);
    }
}

bool CBookKS::UpdateFade(float seconds)
{
    if (m_fadeState == kFadeAppearing)
    {
        m_fadeProgress += kFadeRate * seconds;
        if (m_fadeProgress > 1.0f)
        {
            m_fadeProgress = 1.0f;
            ApplyBookFade();
            m_fadeState = kFadeShown;
            m_openState = kOpenClosedBook;
            return true;
        }
        ApplyBookFade();
        return false;
    }
    if (m_fadeState == kFadeOut)
    {
        m_fadeProgress -= kFadeRate * seconds;
        if (m_fadeProgress < 0.0f)
        {
            m_fadeProgress = 0.0f;
            ApplyBookFade();
            m_fadeState = kFadeOff;
            m_openState = kOpenNone;
            UnLoad(kFadeOutUnloadFlags);
            return true;
        }
        ApplyBookFade();
    }
    return false;
}

void CBookKS::Start(CSceneEpisodeLink* episode, bool show, bool locked)
{
    m_episode = episode;
    m_locked = locked;
    m_fadeState = kFadeOff;
    m_openState = kOpenNone;
    m_fadeProgress = 0.0f;
    m_openProgress = 0.0f;
    SetBookViews(false, false);
    if (show)
    {
        m_fadeState = kFadeAppearing;
        SetBookViews(true, false);
    }
    ReInitChangeFov();
    UpdateFade(0.0f);
}

void CBookKS::FadeOut()
{
    m_fadeState = kFadeOut;
    m_fadeProgress = m_openProgress != 0.0f ? m_openProgress : 1.0f;
}

bool CBookKS::RenderOpenBook()
{
    if (m_fadeState == kFadeOff || !GetVisible())
    {
        return true;
    }
    BookRender(m_screenDim.get());
    for (qorgame::CGUIBaseObject* model : m_bottomModels)
    {
        model->Render();
    }
    BookRender(m_spreadForm.get());
    for (qorgame::CGUIBaseObject* widget :
         {m_closeButton, m_numberBottom, m_backButton, m_backPageButton, m_forwardButton, m_forwardPageButton,
          static_cast<qorgame::CGUIBaseObject*>(m_numberLeft), static_cast<qorgame::CGUIBaseObject*>(m_numberRight)})
    {
        BookRender(widget);
    }
    for (qorgame::CGUIBaseObject* model : m_topModels)
    {
        model->Render();
    }
    return true;
}

bool CBookKS::RenderClosedBook()
{
    if (m_fadeState != kFadeOff && GetVisible())
    {
        BookRender(m_closedBook.get());
    }
    return true;
}

void CBookKS::SetBookScaleX(float scale)
{
    if (m_spreadForm)
    {
        m_spreadForm->SetScaleX(scale);
    }
    SetScaleX(scale);
}

void CBookKS::SetBookScaleZ(float scale)
{
    if (m_spreadForm)
    {
        m_spreadForm->SetScaleZ(scale);
    }
    SetScaleZ(scale);
}

void CBookKS::ResetBookPositions()
{
    if (m_spreadForm)
    {
        m_spreadForm->SetPosition3D(m_spreadForm->GetSavePos());
    }
    if (m_closedBook)
    {
        m_closedBook->SetPosition3D(m_closedBook->GetSavePos());
    }
    SetPosition3D(qorgame::Vec3f(0.0f, 0.0f, 0.0f));
}

int32_t CBookKS::GetSpreadIndex()
{
    return m_spread - 1;
}

void CBookKS::SetBookWorldMatrix(const qorgame::Mat4f& world)
{
    SetWorldMatrix3D(world);
    if (m_spreadForm)
    {
        m_spreadForm->SetWorldMatrix3D(world);
    }
    if (m_closedBook)
    {
        m_closedBook->SetWorldMatrix3D(world);
    }
}

void CBookKS::ClearEpisode()
{
    m_episode = nullptr;
}

std::shared_ptr<CBookWindowLink> MakeBookKS()
{
    return std::make_shared<CBookKS>();
}
