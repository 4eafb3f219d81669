#include "gui/GUIForm.h"

#include <tinyxml.h>

#include <memory>

#include "core/DebugLog.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUIEditBox.h"
#include "gui/GUIEditMemo.h"
#include "gui/GUILabel.h"
#include "gui/GUISlayder.h"
#include "gui/GUIListBox.h"
#include "gui/GUIScrollingLabel.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

// The component kinds, matched in this order. A kind without a maker has no class in the engine yet.
struct SComponentKind
{
    const char* element;
    CGUIBaseObject* (*make)(CGUIBaseObject* parent);
    const wchar_t* failure;
};

template <typename T> CGUIBaseObject* Make(CGUIBaseObject* parent)
{
    return new T(parent);
}

const SComponentKind kComponentKinds[] = {
    {"Label", Make<CGUILabel>, L"Load element label name = %ls."},
    {"ScrollingLabel", Make<CGUIScrollingLabel>, L"Load element scrollinglabel name = %ls."},
    {"Background", Make<CGUIBackground>, L"Load element background name = %ls."},
    {"Button", Make<CGUIButton>, L"Load element button name = %ls."},
    {"EditBox", Make<CGUIEditBox>, L"Load element edit box name = %ls."},
    {"EditMemo", Make<CGUIEditMemo>, L"Load element edit memo name = %ls."},
    {"CheckBox", Make<CGUICheckBox>, L"Load element check box name = %ls."},
    {"Slayder", Make<CGUISlayder>, L"Load element slayder name = %ls."},
    {"ListBox", Make<CGUIListBox>, L"Load element list box name = %ls."},
    {"ProgressBar", nullptr, L"Load element progress bar name = %ls."},
};

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

CGUIForm::CGUIForm() : CGUIForm(nullptr) {}

CGUIForm::CGUIForm(CGUIBaseObject* parent) : CGUIBaseObject(parent) {}

CGUIForm::CGUIForm(const CGUIForm& other) : CGUIForm(nullptr)
{
    *this = other;
}

CGUIForm& CGUIForm::operator=(const CGUIForm& other)
{
    if (this != &other)
    {
        CGUIBaseObject::operator=(other);
        m_ListFormPointers = other.m_ListFormPointers;
    }
    return *this;
}

CGUIForm::~CGUIForm() = default;

bool CGUIForm::Load(TiXmlElement* element, uint32_t flags)
{
    return CGUIBaseObject::Load(element, flags & ~kGuiLoadPlacementFromModel);
}

bool CGUIForm::Load(TiXmlElement* element, const wchar_t* model, const wchar_t* trigger, const wchar_t* keyText,
                    uint32_t flags)
{
    return CGUIBaseObject::Load(element, model, trigger, keyText, flags & ~kGuiLoadPlacementFromModel);
}

bool CGUIForm::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load file xml %ls.", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "Form"), flags & ~kGuiLoadPlacementFromModel);
}

bool CGUIForm::Load(const wchar_t* file, const wchar_t* model, const wchar_t* trigger, const wchar_t* keyText,
                    uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load file xml %ls.", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "Form"), model, trigger, keyText,
                flags & ~kGuiLoadPlacementFromModel);
}

bool CGUIForm::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load label property.");
        return false;
    }
    if (!CGUIBaseObject::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    TiXmlElement* components = FirstChildElementUpper(element, "Component");
    if (components == nullptr)
    {
        return true;
    }
    for (TiXmlElement* child = components->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        LoadChild(child, root, flags);
    }
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    return true;
}

void CGUIForm::LoadChild(TiXmlElement* element, bool root, uint32_t flags)
{
    std::unique_ptr<CGUIBaseObject> widget(MakeGUIElement(element, root, flags));
    if (!widget)
    {
        return;
    }
    const wchar_t* name = widget->GetName();
    const std::wstring key = name != nullptr ? name : L"";
    if (m_mapChildren.count(key) != 0)
    {
        QOR_LOG_ERROR("", L"No add for map child object. Object name = %ls", key.c_str());
        return;
    }
    CGUIBaseObject* added = AddChild(std::move(widget));
    LoadObjectTag(element, added);
}

CGUIBaseObject* CGUIForm::MakeGUIElement(TiXmlElement* element, bool, uint32_t flags)
{
    if (element == nullptr)
    {
        return nullptr;
    }
    for (const SComponentKind& kind : kComponentKinds)
    {
        if (!qorfile::CXmlName(kind.element).EqualsNoCase(element->ValueStr()))
        {
            continue;
        }
        if (kind.make == nullptr)
        {
            QOR_LOG_ERROR("", L"CGUIForm::MakeGUIElement. No widget class for %ls yet.",
                          Wide(element->ValueStr()).c_str());
            return nullptr;
        }
        std::unique_ptr<CGUIBaseObject> widget(kind.make(this));
        if (!widget->Load(element, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(),
                          m_sDefaultKeyText.c_str(), flags))
        {
            QOR_LOG_ERROR("", kind.failure, Wide(element->ValueStr()).c_str());
            return nullptr;
        }
        return widget.release();
    }
    return nullptr;
}

bool CGUIForm::LoadObjectTag(TiXmlElement*, CGUIBaseObject*)
{
    return true;
}

CGUIBaseObject* CGUIForm::IterateChild(CGUIBaseObject* previous)
{
    if (previous == nullptr)
    {
        return m_Children.empty() ? nullptr : m_Children.front().get();
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i].get() == previous)
        {
            return i + 1 < m_Children.size() ? m_Children[i + 1].get() : nullptr;
        }
    }
    return nullptr;
}

} // namespace qorgame
