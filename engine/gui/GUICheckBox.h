#pragma once
// A two-state toggle: a background widget whose skins draw the box and whose trigger takes the clicks, with two
// optional children from its "Property" element: the check mark "Check" (a background drawn only while checked)
// and the title "Title" (a label). A completed click (the release event) inverts the state and raises the
// check-change event after the release handlers ran. Main thread only.

#include "gui/GUIBackground.h"

namespace qorgame
{

class CGUILabel;

class CGUICheckBox : public CGUIBackground
{
public:
    CGUICheckBox();
    explicit CGUICheckBox(CGUIBaseObject* parent);
    ~CGUICheckBox() override;

    // The state; raises no event.
    virtual void SetCheck(bool check);
    virtual bool GetCheck();

    using CGUIBackground::Load;
    // The file's first "CheckBox" element; false, with "No load xml file %ls", when the file does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    // The widget's frame; a release inverts the state, adds the check-change bit and runs its handler.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // The skin and the title, then the mark while checked.
    bool Render() override;
    bool Release(int32_t mode) override;
    // The title's visibility too; the mark stays hidden.
    void SetVisible(bool visible) override;
    void SetAlpha(float alpha) override;
    // Type 2: the title's text, the mark and the trigger merged; types 0 and 1 that in screen units.
    qormath::Rect2<float> GetRectTrigger(int32_t coordType, int32_t mode) override;
    using CGUIBackground::GetRectTrigger;

    CGUIBackground* GetCheckMark() const { return m_pCheck; }
    CGUILabel* GetTitle() const { return m_pTitle; }

    // The cloning factory builds its copies with these.
    friend class QORFactory;

protected:
    // Copies take the source's mark and title as new children.
    CGUICheckBox(const CGUICheckBox& other);
    CGUICheckBox& operator=(const CGUICheckBox& other);

    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBackground::LoadProperty;

    // The children that the two pointers refer to; they are owned as ordinary children.
    CGUIBackground* m_pCheck = nullptr;
    CGUILabel* m_pTitle = nullptr;
    bool m_bCheck = false;
};

} // namespace qorgame
