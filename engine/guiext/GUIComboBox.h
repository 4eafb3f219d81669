#pragma once
// A drop-down picker of pictures. Closed, it shows an edit field, an icon with the selected item's picture and an
// expand button; open, a backing with a grid of cells (an icon and a check box each), a collapse button and a
// slider that scrolls the grid by rows. The owner adds items (an id and a texture, not owned), reads the selected id
// and hears of a selection through the "ESelectElement" command; pointing at a cell runs the "EShowHint" command
// with the cell's item record (a record command of the registry, typed on SComboItem). The parts are child widgets
// made from the "Property" element; loading refuses a box whose parts, column count or cells are incomplete. Main
// thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/GUIForm.h"

namespace qorcore
{
class CTexture;
}

namespace qorgame
{

class CGUIBackground;
class CGUIButton;
class CGUICheckBox;
class CGUISlayder;

// One item of the combo box: the id the owner gave and its picture (not owned).
struct SComboItem
{
    int id = 0;
    qorcore::CTexture* texture = nullptr;
};

class CGUIComboBox : public CGUIForm
{
public:
    CGUIComboBox();
    explicit CGUIComboBox(CGUIBaseObject* parent);
    ~CGUIComboBox() override;

    using CGUIForm::Load;
    // The file's first "ComboBox" element; false with "No load xml file %ls" when the file does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    virtual bool Load(TiXmlElement* element, uint32_t flags, uint32_t unused);

    void AddRow(int id, qorcore::CTexture* texture);
    void Clear();
    void ExpandList(bool open);
    // Selects the item shown in that cell, closes the list and runs the select command; false for a cell without
    // an item.
    bool SelectElementAt(int cell);
    // Selects the first item with that id without running the command; nothing for an unknown id.
    void SetSelectedElement(int id);
    int GetSelectedElement() const { return m_iSelectedId; }
    qorcore::CTexture* GetSelectedTexture() const { return m_pSelectedTexture; }
    int GetFirstVisibleItem() const { return m_iFirstVisibleItem; }
    float GetSliderStep() const { return m_fSliderStep; }
    bool PickMouseCursor();
    // Moves every part so that the edit field lands on p.
    void SetPosition(const Vec3f& p);

    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;

    CGUIButton* GetExpandButton() const { return m_pButtonExpand; }
    CGUIButton* GetCollapseButton() const { return m_pButtonCollapse; }
    CGUIBackground* GetBacking() const { return m_pBacking; }
    CGUIBackground* GetIcon() const { return m_pIcon; }
    CGUISlayder* GetSlider() const { return m_pSlider; }
    size_t GetCountCells() const { return m_Cells.size(); }
    CGUICheckBox* GetCellCheck(size_t cell) const { return m_Cells[cell].check; }
    CGUIBackground* GetCellIcon(size_t cell) const { return m_Cells[cell].icon; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;
    void RefreshRows();
    // The selection of shown item index, the other visible cells unchecked, the list closed.
    void Select(size_t index);

    struct SCell
    {
        CGUIBackground* icon = nullptr;
        CGUICheckBox* check = nullptr;
    };

    CGUIBackground* m_pEditField = nullptr;
    CGUIBackground* m_pIcon = nullptr;
    CGUIButton* m_pButtonExpand = nullptr;
    CGUIButton* m_pButtonCollapse = nullptr;
    CGUIBackground* m_pBacking = nullptr;
    CGUISlayder* m_pSlider = nullptr;
    float m_fSliderRange = 0.0f;
    std::wstring m_sInitialTexture;
    std::wstring m_sSearchTexture;
    int m_iRows = 0;
    int m_iColumns = 0;
    int m_iSelectedIndex = 0;
    int m_iSelectedId = 0;
    qorcore::CTexture* m_pSelectedTexture = nullptr;
    int m_iFirstVisibleItem = 0;
    int m_iFirstVisibleRow = 0;
    float m_fSliderStep = 0.0f;
    float m_fLastSliderValue = 0.0f;
    std::vector<SCell> m_Cells;
    std::wstring m_sSelectCommand;
    std::wstring m_sHintCommand;
    std::vector<SComboItem> m_Items;
    std::vector<SComboItem> m_ShownItems;
    // Set by a load that found every part and cell; a refused box opens, closes and selects nothing.
    bool m_bReady = false;
};

} // namespace qorgame
