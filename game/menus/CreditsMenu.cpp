#include "menus/CreditsMenu.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "app/AppGlobals.h"
#include "core/TextConvert.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUILabel.h"
#include "gui/InitInfoText.h"
#include "interface/OkNoticeWindow.h"
#include "interface/ShowAnimation.h"
#include "resources/BaseResourcesManager.h"
#include "shell/Game.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAccess.h"
#include "xml/XmlName.h"

namespace qorgame
{

namespace
{

// Every kind of resource root, packs included.
constexpr uint32_t kCreditsAllRoots = 0x0FFFFFFF;

// The window opens from a little right of and above its place and leaves towards the bottom left.
constexpr float kCreditsOpenX = 104.0f;
constexpr float kCreditsOpenZ = -66.0f;

SShowAnimationConstants CreditsAppear()
{
    SShowAnimationConstants show;
    show.startOffset = Vec3f(124.0f, 0.0f, -36.0f);
    return show;
}

SShowAnimationConstants CreditsDisappear()
{
    SShowAnimationConstants show;
    show.endOffset = Vec3f(-362.0f, 0.0f, -64.0f);
    return show;
}

bool CreditsNameIs(const TiXmlElement* element, const char* name)
{
    return element->Value() != nullptr && qorfile::XmlNamesEqualNoCase(element->Value(), name);
}

bool CreditsHasAttribute(const TiXmlElement* element, const char* name)
{
    return FindAttributeUpper(element, name) != nullptr;
}

void CreditsSetVisible(CGUIBaseObject* widget, bool visible)
{
    if (widget != nullptr)
    {
        widget->SetVisible(visible);
    }
}

std::wstring CreditsText(const SInitInfoKeyText& key)
{
    if (key.m_NameText[0] == L'\0')
    {
        return std::wstring();
    }
    const wchar_t* text = CGlobalTextManagerGetInstance()->GetText(key);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

// A language block is used when it is for every language or for the current one.
bool CreditsBlockUsed(const TiXmlElement* block)
{
    const char* value = AttributeUpper(block, "Value");
    const std::string code = value != nullptr ? std::string(value) : std::string("Default");
    return qorfile::XmlNamesEqualNoCase(code.c_str(), "Default") ||
           qorfile::XmlNamesEqualNoCase(code.c_str(), qorcore::WideToUtf8String(g_sLanguage).c_str());
}

} // namespace

CCreditsMenu::~CCreditsMenu()
{
    // The lines point at the form's children, which the base's destructor deletes.
    m_pages.clear();
    m_elements.clear();
}

bool CCreditsMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    LoadCredits();
    m_page = 0;
    m_showState = kShowStill;
    return result;
}

bool CCreditsMenu::Release(int32_t mode)
{
    m_pages.clear();
    m_elements.clear();
    return CBaseWindowAnimation::Release(mode);
}

void CCreditsMenu::ReadLine(TiXmlElement* element, Page& page, bool publisher)
{
    SCreditsLine line;
    if (CreditsNameIs(element, "Title"))
    {
        line.type = kLineTitle;
    }
    else if (CreditsNameIs(element, "Text"))
    {
        line.type = kLineText;
    }
    else if (CreditsNameIs(element, "Logo"))
    {
        line.type = kLineLogo;
    }
    else if (CreditsNameIs(element, "TextLogo"))
    {
        line.type = kLineTextLogo;
    }
    else if (CreditsNameIs(element, "EmptyLine"))
    {
        line.type = kLineEmpty;
        page.push_back(std::move(line));
        return;
    }
    else
    {
        return;
    }

    const bool textual = line.type != kLineLogo;
    if (textual && !CreditsHasAttribute(element, "NameText"))
    {
        return;
    }
    std::optional<std::wstring> widgetName;
    if (line.type == kLineTextLogo)
    {
        widgetName = AttributeUpper(element, L"Name");
    }
    else if (line.type == kLineLogo)
    {
        widgetName = AttributeUpper(element, L"NameCE");
        if (!widgetName)
        {
            widgetName = AttributeUpper(element, L"Name");
        }
    }
    if (!textual || line.type == kLineTextLogo)
    {
        if (!widgetName)
        {
            return;
        }
    }
    if (textual)
    {
        LoadInitInfoKeyText(line.key, element, GetDefaultKeyText().c_str());
        line.text = CreditsText(line.key);
    }

    if (line.type == kLineTitle || line.type == kLineText)
    {
        // Only a label can carry the line's text: a widget of another class under the name counts as missing.
        line.label = dynamic_cast<CGUILabel*>(GetChild(line.key.m_NameText));
        if (line.label == nullptr)
        {
            return;
        }
        line.label->SetText(line.text.c_str());
        line.label->SetVisible(false);
        if (line.type == kLineTitle)
        {
            line.lineWidget = GetChild(L"Line");
            if (line.lineWidget != nullptr)
            {
                line.lineWidget->SetVisible(false);
                line.lineWidget->SetPosition3D(line.label->GetPosition3D());
            }
        }
        const std::wstring keyName = line.key.m_NameText;
        if ((publisher && keyName == kDeveloperKey) || (!publisher && keyName == kPublisherDeveloperKey))
        {
            return;
        }
    }
    else
    {
        line.widget = GetChild(widgetName->c_str());
        if (line.widget == nullptr)
        {
            return;
        }
        line.widget->SetVisible(false);
        if (line.type == kLineTextLogo)
        {
            // A logo that is no label shows without its text.
            if (auto* label = dynamic_cast<CGUILabel*>(line.widget))
            {
                label->SetText(line.text.c_str());
            }
        }
    }
    page.push_back(std::move(line));
}

void CCreditsMenu::LoadCredits()
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    const bool publisher = resources != nullptr && resources->IsExistResource(kPublisherFile, kCreditsAllRoots, true);

    // A piece only the old pages use (another language's line) must not stay on screen.
    for (size_t page = 0; page < m_pages.size(); ++page)
    {
        ShowPage(static_cast<int32_t>(page), false);
    }
    m_pages.clear();
    m_elements.clear();
    TiXmlDocumentW document(kDescriptionFile);
    if (!document.LoadFile())
    {
        return;
    }
    TiXmlElement* form = FirstChildElementUpper(&document, "Form");
    if (form == nullptr)
    {
        return;
    }

    for (TiXmlElement* window = FirstChildElementUpper(form, "Window"); window != nullptr;
         window = NextSiblingElementUpper(window, "Window"))
    {
        for (TiXmlElement* element = FirstChildElementUpper(window, "Element"); element != nullptr;
             element = NextSiblingElementUpper(element, "Element"))
        {
            const char* type = AttributeUpper(element, "Type");
            const std::optional<std::wstring> name = AttributeUpper(element, L"Name");
            CGUIBaseObject* child = name ? GetChild(name->c_str()) : nullptr;
            if (type == nullptr || child == nullptr)
            {
                continue;
            }
            SCreditsElement record;
            if (std::strcmp(type, "Background") == 0)
            {
                record.background = dynamic_cast<CGUIBackground*>(child);
            }
            else if (std::strcmp(type, "Button") == 0)
            {
                record.button = dynamic_cast<CGUIButton*>(child);
            }
            else if (std::strcmp(type, "Label") == 0)
            {
                record.label = dynamic_cast<CGUILabel*>(child);
            }
            // A child of another class than its type says is treated as missing.
            if (record.background != nullptr || record.button != nullptr || record.label != nullptr)
            {
                m_elements.push_back(record);
            }
        }
    }

    for (TiXmlElement* pages = FirstChildElementUpper(form, "Pages"); pages != nullptr;
         pages = NextSiblingElementUpper(pages, "Pages"))
    {
        for (TiXmlElement* pageElement = FirstChildElementUpper(pages, "Page"); pageElement != nullptr;
             pageElement = NextSiblingElementUpper(pageElement, "Page"))
        {
            Page page;
            for (TiXmlElement* block = pageElement->FirstChildElement(); block != nullptr;
                 block = block->NextSiblingElement())
            {
                if (!CreditsBlockUsed(block))
                {
                    // Another language's lines stay off the pages, but their widgets stand in the form like every
                    // other: read into nothing, they are hidden as well, or they would show in this language.
                    Page unused;
                    for (TiXmlElement* element = block->FirstChildElement(); element != nullptr;
                         element = element->NextSiblingElement())
                    {
                        ReadLine(element, unused, publisher);
                    }
                    continue;
                }
                for (TiXmlElement* element = block->FirstChildElement(); element != nullptr;
                     element = element->NextSiblingElement())
                {
                    ReadLine(element, page, publisher);
                }
            }
            if (!page.empty())
            {
                m_pages.push_back(std::move(page));
            }
        }
    }
}

void CCreditsMenu::ShowPage(int32_t page, bool visible)
{
    if (!IsPage(page))
    {
        return;
    }
    for (const SCreditsLine& line : m_pages[static_cast<size_t>(page)])
    {
        if (!visible)
        {
            CreditsSetVisible(line.widget, false);
            CreditsSetVisible(line.label, false);
            CreditsSetVisible(line.lineWidget, false);
            continue;
        }
        switch (line.type)
        {
            case kLineLogo:
            case kLineTextLogo:
                CreditsSetVisible(line.widget, true);
                break;
            case kLineTitle:
                CreditsSetVisible(line.label, true);
                CreditsSetVisible(line.lineWidget, true);
                break;
            case kLineText:
                CreditsSetVisible(line.label, true);
                break;
            default:
                break;
        }
    }
}

void CCreditsMenu::SwitchPage(int32_t from, int32_t to)
{
    ShowPage(from, false);
    ShowPage(to, true);
}

void CCreditsMenu::ShowOnlyPage(int32_t page)
{
    // The others are hidden first: a widget two pages share (the title rule) stays shown on this one.
    for (size_t other = 0; other < m_pages.size(); ++other)
    {
        if (static_cast<int32_t>(other) != page)
        {
            ShowPage(static_cast<int32_t>(other), false);
        }
    }
    ShowPage(page, true);
}

void CCreditsMenu::NextPage()
{
    const int32_t old = m_page;
    m_page = m_page + 1 > static_cast<int32_t>(m_pages.size()) - 1 ? 0 : m_page + 1;
    SwitchPage(old, m_page);
}

void CCreditsMenu::PreviousPage()
{
    const int32_t old = m_page;
    m_page = m_page - 1 < 0 ? static_cast<int32_t>(m_pages.size()) - 1 : m_page - 1;
    SwitchPage(old, m_page);
}

bool CCreditsMenu::Open()
{
    ClearState();
    SetPosition3D(Vec3f(kCreditsOpenX, 0.0f, kCreditsOpenZ));
    SwitchPage(m_page, 0);
    m_page = 0;
    BeginAppear(m_showState, m_showPhase);
    return true;
}

bool CCreditsMenu::Close()
{
    ClearState();
    BeginDisappear(m_showState, m_showPhase);
    return true;
}

void CCreditsMenu::UpdateShowAnimation(float dt)
{
    if (StepShow(m_showState, m_showPhase, CreditsAppear(), CreditsDisappear(), dt) && g_pGame != nullptr)
    {
        g_pGame->CloseWindow(kWindowName);
    }
}

int32_t CCreditsMenu::Update(float dt, CMouseCursor* cursor)
{
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
        return 0;
    }
    const int32_t result = CBaseWindowAnimation::Update(dt, cursor);
    for (const SCreditsElement& element : m_elements)
    {
        if (element.background != nullptr && (element.background->GetEvent() & kGuiMouseUp) != 0)
        {
            const std::wstring name = element.background->GetName();
            if (name == L"BRight")
            {
                NextPage();
            }
            else if (name == L"BLeft")
            {
                PreviousPage();
            }
        }
        if (element.button != nullptr && (element.button->GetEvent() & kGuiMouseUp) != 0)
        {
            const std::wstring name = element.button->GetName();
            if (name == L"BOk" || name == L"BClose")
            {
                Close();
            }
        }
    }
    return result;
}

bool CCreditsMenu::Render()
{
    CBaseWindowAnimation::Render();
    if (!IsPage(m_page))
    {
        return true;
    }
    for (const SCreditsLine& line : m_pages[static_cast<size_t>(m_page)])
    {
        switch (line.type)
        {
            case kLineLogo:
            case kLineTextLogo:
                if (line.widget != nullptr)
                {
                    line.widget->Render();
                }
                break;
            case kLineTitle:
                if (line.lineWidget != nullptr && line.label != nullptr)
                {
                    line.lineWidget->SetPosition3D(line.label->GetPosition3D());
                    line.lineWidget->Render();
                }
                if (line.label != nullptr)
                {
                    line.label->Render();
                }
                break;
            case kLineText:
                if (line.label != nullptr)
                {
                    line.label->Render();
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void CCreditsMenu::ReLoadTexts()
{
    CGUIBaseObject::ReLoadTexts();
    LoadCredits();
    for (Page& page : m_pages)
    {
        for (SCreditsLine& line : page)
        {
            if (line.key.m_NameText[0] != L'\0')
            {
                line.text = CreditsText(line.key);
                if (line.label != nullptr)
                {
                    line.label->SetText(line.text.c_str());
                }
            }
        }
    }
    m_page = std::max(std::min(m_page, static_cast<int32_t>(m_pages.size()) - 1), 0);
    ShowOnlyPage(m_page);
}

} // namespace qorgame
