#include "guiext/GUIComboBox.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/DebugLog.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUISlayder.h"
#include "objects/ScriptFunctions.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kEventOver = 0x1;
constexpr uint32_t kEventRelease = 0x10;
constexpr float kSliderRange = 60.0f;

std::wstring CommandName(TiXmlElement* event, const char* name)
{
    TiXmlElement* element = event != nullptr ? FirstChildElementUpper(event, name) : nullptr;
    const TiXmlAttribute* function = element != nullptr ? FindAttributeUpper(element, "NameFunc") : nullptr;
    return function != nullptr ? ValueUnicode(function) : std::wstring();
}

} // namespace

CGUIComboBox::CGUIComboBox() : CGUIComboBox(nullptr) {}

CGUIComboBox::CGUIComboBox(CGUIBaseObject* parent) : CGUIForm(parent) {}

CGUIComboBox::~CGUIComboBox()
{
    CGUIBaseObject::Release(0);
}

bool CGUIComboBox::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "ComboBox"), flags, 0u);
}

bool CGUIComboBox::Load(TiXmlElement* element, uint32_t flags, uint32_t)
{
    return CGUIBaseObject::Load(element, flags);
}

bool CGUIComboBox::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    // A second load starts from nothing: the parts were children and went with the release.
    m_pEditField = m_pIcon = m_pBacking = nullptr;
    m_pButtonExpand = m_pButtonCollapse = nullptr;
    m_pSlider = nullptr;
    m_Cells.clear();
    m_sSelectCommand.clear();
    m_sHintCommand.clear();
    m_iSelectedIndex = m_iSelectedId = m_iFirstVisibleItem = m_iFirstVisibleRow = 0;
    m_pSelectedTexture = nullptr;
    m_fSliderStep = m_fLastSliderValue = 0.0f;
    m_bReady = false;
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load label property.");
        return false;
    }
    if (!CGUIForm::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    TiXmlElement* base = FirstChildElementUpper(element, "BaseProperty");
    if (base == nullptr)
    {
        QOR_LOG_ERROR("", L"No Tag BaseProperty.");
        return false;
    }
    TiXmlElement* event = FirstChildElementUpper(base, "Event");
    m_sSelectCommand = CommandName(event, "ESelectElement");
    m_sHintCommand = CommandName(event, "EShowHint");

    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    if (property == nullptr)
    {
        QOR_LOG_ERROR("", L"No Tag Property.");
        return false;
    }
    m_iRows = 0;
    m_iColumns = 0;
    QueryIntAttribute(property, "CountRows", &m_iRows);
    QueryIntAttribute(property, "CountColumns", &m_iColumns);
    const TiXmlAttribute* texture = FindAttributeUpper(property, "TextureVopros");
    m_sInitialTexture = (texture != nullptr ? ValueUnicode(texture) : std::wstring()) + L".tga";
    texture = FindAttributeUpper(property, "TexturePoisk");
    m_sSearchTexture = (texture != nullptr ? ValueUnicode(texture) : std::wstring()) + L".tga";

    // Makes, loads, names and registers one part; a part that fails to load stays, with its message.
    auto makePart = [&](auto part, TiXmlElement* source, const std::wstring& name, const wchar_t* failure)
    {
        auto* raw = part.get();
        if (!raw->Load(source, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(), m_sDefaultKeyText.c_str(),
                       flags))
        {
            QOR_LOG_ERROR("", L"%ls", failure);
        }
        raw->SetName(name.c_str());
        AddChild(std::move(part));
        return raw;
    };
    struct SPartName
    {
        const char* element;
        const wchar_t* name;
        const wchar_t* failure;
    };
    const SPartName names[] = {
        {"EditFon", L"EditFon", L"Load background edit for ComboBox."},
        {"Icon", L"Icon", L"Load background icon for ComboBox."},
        {"ButtonExpand", L"ButtonExpand", L"Load checkbox for ComboBox."},
        {"ButtonCollaps", L"ButtonCollaps", L"Load checkbox for ComboBox."},
        {"Podlojka", L"Podlojka", L"Load Podlojka for ComboBox."},
        {"Slider", L"Slider", L"Load slider for ComboBox."},
    };
    TiXmlElement* parts[6];
    for (int i = 0; i < 6; ++i)
    {
        parts[i] = FirstChildElementUpper(property, names[i].element);
    }
    if (parts[0] != nullptr)
    {
        m_pEditField = makePart(std::make_unique<CGUIBackground>(this), parts[0], names[0].name, names[0].failure);
    }
    if (parts[1] != nullptr)
    {
        m_pIcon = makePart(std::make_unique<CGUIBackground>(this), parts[1], names[1].name, names[1].failure);
    }
    if (parts[2] != nullptr)
    {
        m_pButtonExpand = makePart(std::make_unique<CGUIButton>(this), parts[2], names[2].name, names[2].failure);
    }
    if (parts[3] != nullptr)
    {
        m_pButtonCollapse = makePart(std::make_unique<CGUIButton>(this), parts[3], names[3].name, names[3].failure);
    }
    if (parts[4] != nullptr)
    {
        m_pBacking = makePart(std::make_unique<CGUIBackground>(this), parts[4], names[4].name, names[4].failure);
    }
    if (parts[5] != nullptr)
    {
        m_pSlider = makePart(std::make_unique<CGUISlayder>(this), parts[5], names[5].name, names[5].failure);
    }

    int row = 0;
    int column = 0;
    for (TiXmlElement* cell = FirstChildElementUpper(property, "Element"); cell != nullptr;
         cell = NextSiblingElementUpper(cell, "Element"))
    {
        SCell entry;
        wchar_t name[64];
        wchar_t failure[64];
        if (TiXmlElement* selected = FirstChildElementUpper(cell, "Selected"))
        {
            std::swprintf(name, 64, L"Selected_%d_%d", row, column);
            std::swprintf(failure, 64, L"Load button row for ComboBox %d", column);
            entry.check = makePart(std::make_unique<CGUICheckBox>(), selected, name, failure);
        }
        if (TiXmlElement* icon = FirstChildElementUpper(cell, "IconRow"))
        {
            std::swprintf(name, 64, L"IconRow_%d_%d", row, column);
            std::swprintf(failure, 64, L"Load icon row for ComboBox %d", column);
            entry.icon = makePart(std::make_unique<CGUIBackground>(this), icon, name, failure);
        }
        m_Cells.push_back(entry);
        ++column;
        if (column == m_iColumns)
        {
            column = 0;
            ++row;
        }
    }

    // The box works only with every part, a grid of some size and a check box in every cell of the grid.
    const wchar_t* missing = nullptr;
    if (m_pButtonExpand == nullptr)
    {
        missing = L"ButtonExpand";
    }
    else if (m_pButtonCollapse == nullptr)
    {
        missing = L"ButtonCollaps";
    }
    else if (m_pBacking == nullptr)
    {
        missing = L"Podlojka";
    }
    else if (m_pSlider == nullptr)
    {
        missing = L"Slider";
    }
    if (missing != nullptr)
    {
        QOR_LOG_ERROR("", L"CGUIComboBox::LoadProperty. No part %ls.", missing);
        return false;
    }
    if (m_iRows < 1 || m_iColumns < 1)
    {
        QOR_LOG_ERROR("", L"CGUIComboBox::LoadProperty. CountRows and CountColumns must be at least 1.");
        return false;
    }
    const size_t gridCells = static_cast<size_t>(m_iRows) * static_cast<size_t>(m_iColumns);
    bool complete = m_Cells.size() >= gridCells;
    for (size_t i = 0; complete && i < gridCells; ++i)
    {
        complete = m_Cells[i].check != nullptr && m_Cells[i].icon != nullptr;
    }
    if (!complete)
    {
        QOR_LOG_ERROR("", L"CGUIComboBox::LoadProperty. Need %d cells with Selected and IconRow.",
                      static_cast<int>(gridCells));
        return false;
    }

    m_bReady = true;
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    m_pButtonExpand->SetVisible(true);
    m_pButtonCollapse->SetVisible(false);
    m_pBacking->SetVisible(false);
    m_pSlider->SetVisible(false);
    if (m_pIcon != nullptr)
    {
        m_pIcon->SetTexture(0, m_sInitialTexture.c_str(), false);
    }
    m_fSliderRange = kSliderRange;
    RefreshRows();
    SetMaxAlpha(m_fMaxAlpha);
    SetAlpha(m_fAlpha);
    return true;
}

void CGUIComboBox::AddRow(int id, qorcore::CTexture* texture)
{
    m_Items.push_back(SComboItem{id, texture});
    m_ShownItems = m_Items;
}

void CGUIComboBox::Clear()
{
    m_Items.clear();
    m_ShownItems.clear();
    RefreshRows();
}

void CGUIComboBox::RefreshRows()
{
    for (SCell& cell : m_Cells)
    {
        if (cell.icon != nullptr)
        {
            cell.icon->SetVisible(false);
        }
        if (cell.check != nullptr)
        {
            cell.check->SetVisible(false);
            cell.check->SetCheck(false);
        }
    }
    const int shown = static_cast<int>(m_ShownItems.size());
    for (int i = 0; i < static_cast<int>(m_Cells.size()) && i < shown; ++i)
    {
        if (m_iFirstVisibleItem + i >= shown)
        {
            continue;
        }
        SCell& cell = m_Cells[static_cast<size_t>(i)];
        if (cell.check != nullptr)
        {
            cell.check->SetVisible(true);
        }
        qorcore::CTexture* texture = m_ShownItems[static_cast<size_t>(m_iFirstVisibleItem + i)].texture;
        if (texture != nullptr && cell.icon != nullptr)
        {
            cell.icon->SetTexture(0, *texture, false);
            cell.icon->SetVisible(true);
        }
    }
    const int selectedCell = m_iSelectedIndex - m_iFirstVisibleItem;
    if (selectedCell >= 0 && selectedCell < static_cast<int>(m_Cells.size()) &&
        m_Cells[static_cast<size_t>(selectedCell)].check != nullptr)
    {
        m_Cells[static_cast<size_t>(selectedCell)].check->SetCheck(true);
    }
    if (m_pSlider == nullptr || m_iColumns < 1)
    {
        return;
    }
    const bool enable = m_iRows * m_iColumns < shown;
    m_pSlider->SetEnable(enable);
    if (enable)
    {
        const int rowsNeeded = (shown - 1 + m_iColumns) / m_iColumns;
        m_fSliderStep = m_fSliderRange / static_cast<float>(rowsNeeded - m_iRows);
        m_pSlider->SetButtonStep(m_fSliderStep);
    }
    else
    {
        m_iFirstVisibleItem = 0;
    }
}

void CGUIComboBox::ExpandList(bool open)
{
    if (!m_bReady)
    {
        return;
    }
    m_pButtonExpand->SetVisible(!open);
    m_pButtonCollapse->SetVisible(open);
    m_pBacking->SetVisible(open);
    m_pSlider->SetVisible(open);
    if (open)
    {
        RefreshRows();
        return;
    }
    const size_t grid = static_cast<size_t>(m_iRows) * static_cast<size_t>(m_iColumns);
    for (size_t i = 0; i < grid && i < m_Cells.size(); ++i)
    {
        m_Cells[i].check->SetVisible(false);
        m_Cells[i].icon->SetVisible(false);
    }
}

void CGUIComboBox::Select(size_t index)
{
    const SComboItem& item = m_ShownItems[index];
    m_iSelectedIndex = static_cast<int>(index);
    if (m_pIcon != nullptr && item.texture != nullptr)
    {
        m_pIcon->SetTexture(0, *item.texture, false);
    }
    m_iSelectedId = item.id;
    m_pSelectedTexture = item.texture;
    const int cell = m_iSelectedIndex - m_iFirstVisibleItem;
    const size_t grid = static_cast<size_t>(m_iRows) * static_cast<size_t>(m_iColumns);
    for (size_t i = 0; i < grid && i < m_Cells.size(); ++i)
    {
        if (static_cast<int>(i) != cell && m_Cells[i].check != nullptr)
        {
            m_Cells[i].check->SetCheck(false);
        }
    }
    ExpandList(false);
}

bool CGUIComboBox::SelectElementAt(int cell)
{
    m_iSelectedId = 0;
    m_pSelectedTexture = nullptr;
    if (!m_bReady || cell < 0 || m_iFirstVisibleItem + cell >= static_cast<int>(m_ShownItems.size()))
    {
        return false;
    }
    Select(static_cast<size_t>(m_iFirstVisibleItem + cell));
    if (!m_sSelectCommand.empty())
    {
        CGlobalScriptSystemGetInstance()->ExecuteCommand(m_sSelectCommand.c_str(), this);
    }
    return true;
}

void CGUIComboBox::SetSelectedElement(int id)
{
    if (!m_bReady)
    {
        return;
    }
    for (size_t i = 0; i < m_ShownItems.size(); ++i)
    {
        if (m_ShownItems[i].id == id)
        {
            Select(i);
            return;
        }
    }
}

bool CGUIComboBox::PickMouseCursor()
{
    return (m_pButtonExpand != nullptr && (m_pButtonExpand->GetEvent() & kEventOver) != 0) ||
           (m_pBacking != nullptr && (m_pBacking->GetEvent() & kEventOver) != 0);
}

void CGUIComboBox::SetPosition(const Vec3f& p)
{
    if (m_pEditField == nullptr)
    {
        return;
    }
    const Vec3f field = m_pEditField->GetPosition3D();
    for (const auto& child : m_Children)
    {
        const Vec3f at = child->GetPosition3D();
        child->SetPosition3D(Vec3f(at.x + p.x - field.x, at.y + p.y - field.y, at.z + p.z - field.z));
    }
}

int32_t CGUIComboBox::Update(float dt, CMouseCursor* cursor)
{
    if (!m_bVisible)
    {
        return 0;
    }
    const int32_t result = CGUIBaseObject::Update(dt, cursor);
    if (!m_bReady)
    {
        return result;
    }
    if ((m_pButtonExpand->GetEvent() & kEventRelease) != 0)
    {
        ExpandList(true);
    }
    if ((m_pButtonCollapse->GetEvent() & kEventRelease) != 0)
    {
        ExpandList(false);
    }
    for (size_t i = 0; i < m_Cells.size(); ++i)
    {
        if (m_Cells[i].check != nullptr && (m_Cells[i].check->GetEvent() & kEventRelease) != 0)
        {
            SelectElementAt(static_cast<int>(i));
            break;
        }
    }

    const float v = m_pSlider->GetPoint();
    if (v != m_fLastSliderValue)
    {
        const float half = m_fSliderStep / 2.0f;
        if (v < half)
        {
            m_iFirstVisibleRow = 0;
        }
        else if (m_fSliderStep > 0.0f)
        {
            // Searched only with a step: a step of 0 would never end the search.
            const float whole = std::floor(m_fSliderStep);
            for (int k = 1; whole <= 0.0f ? k == 1 : (k - 1) * whole < m_fSliderRange; ++k)
            {
                if (k * m_fSliderStep - half <= v && v < (k + 1) * m_fSliderStep - half)
                {
                    m_iFirstVisibleRow = k;
                    break;
                }
            }
        }
        m_iFirstVisibleItem = m_iColumns * m_iFirstVisibleRow;
        RefreshRows();
        m_fLastSliderValue = v;
    }

    if (!m_sHintCommand.empty())
    {
        for (size_t i = 0; i < m_Cells.size(); ++i)
        {
            if (m_Cells[i].check != nullptr && (m_Cells[i].check->GetEvent() & kEventOver) != 0)
            {
                const size_t index = static_cast<size_t>(m_iFirstVisibleItem) + i;
                if (index < m_ShownItems.size())
                {
                    CGlobalScriptSystemGetInstance()->ExecuteRecordCommand(m_sHintCommand.c_str(),
                                                                           &m_ShownItems[index]);
                }
                break;
            }
        }
    }
    return result;
}

bool CGUIComboBox::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    return CGUIBaseObject::Render();
}

} // namespace qorgame
