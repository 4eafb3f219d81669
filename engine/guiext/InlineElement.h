#pragma once
// The base of every block of a rich text box: a small widget with its own rectangle in the interface plane (x
// right, z up: bottom = top - height), its kind, the box that holds it (not owned), four callbacks, the editable,
// selectable and hovered flags and the alpha it draws with. The box measures, places, merges, splits, edits and
// draws its blocks; each block answers for its own text, cursor positions and size. Main thread only.

#include <cstdint>
#include <string>

#include "core/Rect2.h"
#include "gui/GUIBaseObject.h"

namespace qorgame
{

class CGUIRichTextBox;
class CInlineElement;

enum EElementType : int32_t
{
    ET_INLINE = 1,
    ET_TEXT = 2,
    ET_NEW_LINE = 3,
    ET_RETURN_CARET = 4,
    ET_SPLITTER = 5,
};

using InlineCallback = void (*)(CInlineElement* element, void* data);

// The interface point under the pointer (x right, z up): the cursor's position, or the mouse's without a cursor,
// through the render system's conversion; false without a render system.
bool GetMouseInterfacePoint(CMouseCursor* cursor, float& x, float& z);

class CInlineElement : public CGUIBaseObject
{
public:
    CInlineElement();
    CInlineElement(const CInlineElement& other);
    CInlineElement& operator=(const CInlineElement& other);
    ~CInlineElement() override = default;

    // A new element of the same class holding the same fields; the caller owns it.
    virtual CInlineElement* CloneElement() const = 0;

    virtual EElementType GetElementType() const { return m_eType; }
    virtual CGUIRichTextBox* GetHolder() const { return m_pHolder; }
    virtual void SetHolder(CGUIRichTextBox* holder) { m_pHolder = holder; }
    // The text as the box's GetText sees it.
    virtual std::wstring GetText() const = 0;
    virtual const std::wstring& GetTextStr() const = 0;
    virtual int32_t GetTextLength() const = 0;
    virtual float GetDepth() { return 0.0f; }
    virtual bool GetSelectable() const { return m_bSelectable; }
    virtual bool GetEditable() const { return m_bEditable; }
    virtual void SetSelectable(bool selectable) { m_bSelectable = selectable; }
    virtual void SetEditable(bool editable) { m_bEditable = editable; }
    virtual int32_t GetMaxCursorPos() const = 0;
    // The point of a cursor position (x, 0, z); the position is clamped into the block.
    virtual Vec3f GetCursorCoords(int32_t position) = 0;
    virtual qormath::Rect2<float> GetRect() const;
    virtual float GetWidth() const { return m_Rect.right - m_Rect.left; }
    virtual float GetHeight() const { return m_Rect.top - m_Rect.bottom; }
    virtual float GetHeightMain() = 0;
    virtual void SetHeight(float height);
    virtual float GetLeft() const { return m_Rect.left; }
    virtual float GetTop() const { return m_Rect.top; }
    virtual float GetRight() const { return m_Rect.right; }
    virtual float GetBottom() const { return m_Rect.bottom; }
    virtual void SetLeft(float x);
    virtual void SetTop(float y);
    virtual void SetTopMain(float y) = 0;
    virtual void SetRight(float x);
    virtual void SetBottom(float y);
    // Sizes the rectangle at its left and top, the depth given; returns it.
    virtual qormath::Rect2<float> Measure(float depth) = 0;
    virtual void MoveTo(float x, float y);
    virtual void Move(float dx, float dy);
    virtual void SetOnClick(InlineCallback callback) { m_pOnClick = callback; }
    virtual void SetOnRightClick(InlineCallback callback) { m_pOnRightClick = callback; }
    virtual void SetOnSelect(InlineCallback callback) { m_pOnSelect = callback; }
    virtual void SetOnDeleteChar(InlineCallback callback) { m_pOnDeleteChar = callback; }

    void ClickCallback(CInlineElement* element, void* data);
    void RightClickCallback(CInlineElement* element, void* data);
    void SelectCallback(CInlineElement* element, void* data);
    void DeleteCharCallback(CInlineElement* element, void* data);
    InlineCallback GetOnClick() const { return m_pOnClick; }
    InlineCallback GetOnSelect() const { return m_pOnSelect; }
    InlineCallback GetOnDeleteChar() const { return m_pOnDeleteChar; }
    bool GetHovered() const { return m_bHovered; }

    // Own alpha a; children a x max alpha; the drawing alpha max(0, max alpha x a), no upper clamp.
    void SetAlpha(float alpha) override;
    float GetAlpha() override { return m_fElementAlpha; }
    void UpdateTempMatrix() override { CGUIBaseObject::UpdateTempMatrix(); }
    bool Render() override = 0;

protected:
    CGUIRichTextBox* m_pHolder = nullptr;
    EElementType m_eType = ET_INLINE;
    qormath::Rect2<float> m_Rect;
    InlineCallback m_pOnClick = nullptr;
    InlineCallback m_pOnRightClick = nullptr;
    InlineCallback m_pOnSelect = nullptr;
    InlineCallback m_pOnDeleteChar = nullptr;
    bool m_bEditable = false;
    bool m_bSelectable = false;
    bool m_bHovered = false;
    float m_fElementAlpha = 1.0f;
};

} // namespace qorgame
