#pragma once
// The container widget: every window, menu and panel of the game is a form, loaded from an XML file whose root is
// "Form". The form reads its own widget properties and then makes one child widget for each element under its
// "Component" element, choosing the class by the element's name (ignoring case): "Label", "ScrollingLabel",
// "Background", "Button", "EditBox", "EditMemo", "CheckBox", "Slayder", "ListBox", "ProgressBar". Each kind is made
// by its own class; a kind whose class is not part of the engine yet is refused with the logged error "CGUIForm::
// MakeGUIElement. No widget class for %ls yet." (and the component is skipped), never replaced by another widget.
// Children with a name already taken are dropped. The form clears the model-transform load flag 0x8 for itself and
// its children. Main thread only.

#include <cstdint>
#include <vector>

#include "gui/GUIBaseObject.h"

namespace qorgame
{

class CGUIForm : public CGUIBaseObject
{
public:
    CGUIForm();
    explicit CGUIForm(CGUIBaseObject* parent);
    CGUIForm(const CGUIForm& other);
    CGUIForm& operator=(const CGUIForm& other);
    ~CGUIForm() override;

    using CGUIBaseObject::Load;
    // The base widget's loads with the flag 0x8 cleared.
    bool Load(TiXmlElement* element, uint32_t flags) override;
    bool Load(TiXmlElement* element, const wchar_t* model, const wchar_t* trigger, const wchar_t* keyText,
              uint32_t flags) override;
    // The file's first "Form" element, through the virtual element loads (so a derived window's own reading takes
    // part). False, with "No load file xml %ls." and the form unchanged, when the file does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    virtual bool Load(const wchar_t* file, const wchar_t* model, const wchar_t* trigger, const wchar_t* keyText,
                      uint32_t flags);

    // Null previous: the first child; otherwise the child after previous; null after the last child or for a
    // widget that is not a child of this form.
    virtual CGUIBaseObject* IterateChild(CGUIBaseObject* previous);

protected:
    // The base widget's XML ("Init base class." when it fails), then one child per element under "Component", then
    // (root only) the pivots of the whole tree. False, with "Load label property.", for a null element.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBaseObject::LoadProperty;
    // Makes, registers and announces one child; a child whose name is taken is logged ("No add for map child
    // object. Object name = %ls") and deleted, the earlier one stays.
    virtual void LoadChild(TiXmlElement* element, bool root, uint32_t flags);
    // The widget of the element's kind, loaded with the form's default names; null (logged) when its load fails or
    // its kind has no class yet, null (silently) for an element outside the table. The caller owns the result.
    virtual CGUIBaseObject* MakeGUIElement(TiXmlElement* element, bool root, uint32_t flags);
    // Called after a child is registered; nothing here, true.
    virtual bool LoadObjectTag(TiXmlElement* element, CGUIBaseObject* child);

    // Kept for windows that list forms of their own; the form itself never fills it.
    std::vector<uint32_t> m_ListFormPointers;
};

} // namespace qorgame
