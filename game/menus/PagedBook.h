#pragma once
// What the two books of the pause menu share (the achievements and the goals): item slots taken from a point set,
// items laid out slot after slot and page after page, per-item models and cloned labels, the page label, a close
// button and Escape, and a linear fade in and out in place of the grow-and-shrink of the window base. Each book keeps
// its items and says how they are lit, paged and drawn. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "gui/GUILabel.h"
#include "interface/BaseWindowAnimation.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "shell/ShellWindows.h"

class TiXmlElement;

namespace qorgame
{

// One item of a book: its models (any may be missing), its two label clones and the page it stands on.
struct SBookItem
{
    std::unique_ptr<CStaticObject3D> icoFinBottom;
    std::unique_ptr<CStaticObject3D> icoFin;
    std::unique_ptr<CStaticObject3D> ico;
    std::unique_ptr<CStaticObject3D> icoBottom;
    std::unique_ptr<CStaticObject3D> icoTop;
    std::unique_ptr<CStaticObject3D> line;
    std::unique_ptr<CGUILabel> titleLabel;
    std::unique_ptr<CGUILabel> textLabel;
    int32_t page = 0;

    // The six models, then the two labels; missing ones are null.
    std::array<CBaseGeometryObject*, 8> Pieces() const;
    // Every model unloaded with the flags.
    void UnLoadModels(uint32_t flags);
};

// The children, files and names a book is made of.
struct SBookForm
{
    const wchar_t* closeButton;
    const wchar_t* leftButton;
    const wchar_t* rightButton;
    const wchar_t* titleTemplate;
    const wchar_t* textTemplate;
    const wchar_t* pageLabel;
    const wchar_t* pointFile;
    const wchar_t* sourceName; // the source the point-set error names
};

class CPagedBook : public CBaseWindowAnimation, public CShellShowFlagWindow
{
public:
    // Show states.
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowClosing = -1;
    static constexpr int32_t kShowClosingKeepInput = -3;
    // Fade progress a second; the fade-out reopens the pause menu when the book came from it.
    static constexpr float kFadeSpeed = 1.5f;
    static constexpr uint32_t kPointLoadFlags = 9;
    static constexpr uint32_t kCloseUnloadFlags = 0x10000;
    static constexpr const wchar_t* kSlotPoints = L"p_ico";
    static constexpr const wchar_t* kPauseMenu = L"EscWindow";
    static constexpr const wchar_t* kPageBackSound = L"I_Perelistyvanie_L";
    static constexpr const wchar_t* kPageForwardSound = L"I_Perelistyvanie_R";
    // Item counts of a form outside this range are refused: the keys and icon names have three digits.
    static constexpr int32_t kMaxItemCount = 999;

    CPagedBook() = default;
    ~CPagedBook() override = default;

    // The dim at 0.7 c and the form at c, c from the fade progress (doubled and shifted while fading), then the
    // items lit at c by the book.
    virtual void ApplyShowAlpha();
    // One fade step at 1.5 a second: 1 when the fade-in or the fade-out ended on this step, else 0. The end of the
    // fade-out unloads the models, hides the form, reopens the pause menu when the book came from it and closes the
    // book by its registered name; without a game object the book only hides.
    virtual int32_t UpdateShowAnimation(float dt);
    // The fade-out without clearing the input state. True.
    virtual bool BeginClose();
    // The input state cleared and the fade-out started. True.
    virtual bool Close();

    // Hidden: 0. Fading: the fade and the decorations without a cursor, 0. Still: the close button (a click closes
    // and ends the frame), the book's pages, the widgets and the base's Escape; the widgets' result.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // While visible: the dim, the form, then the book's items. True.
    bool Render() override;
    // The items' models and labels, the point set, the child links, then the window base. The book can load again.
    bool Release(int32_t mode) override;

    // The shell's opening: 1 from the pause menu, else 0.
    void Show(bool fromPauseMenu) override { Show(static_cast<int32_t>(fromPauseMenu ? 1 : 0)); }
    // The open entry (in place of the base's decoration switch). True.
    bool Show(int32_t openedFrom) override = 0;

    int32_t GetShowState() const { return m_showState; }
    float GetShowProgress() const { return m_showProgress; }
    int32_t GetPage() const { return m_page; }
    int32_t GetItemsPerPage() const { return m_itemsPerPage; }
    int32_t GetOpenedFrom() const { return m_openedFrom; }
    // The last page when every item is laid out: the item count over the slots, less one when they divide evenly;
    // 0 without slots or items.
    int32_t GetLastPage() const;
    // The last page the running layout reached: its page, or the one before when it stopped at a page's first slot.
    int32_t GetLastLaidOutPage() const;

    virtual size_t GetBookItemCount() const = 0;
    virtual SBookItem& GetBookItem(size_t index) = 0;

protected:
    // Escape closes the book while it stands still.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    void CloseByEscape() override { Close(); }

    // The base's loading; the children by name; still on page 0; the slot points loaded (logged and dropped when
    // missing). The base's result.
    bool LoadBook(TiXmlElement* element, bool root, uint32_t flags, const SBookForm& form);
    // "Count" of "Component"/`component` of the form element (any letter case); `fallback` when it is missing or
    // outside 0 to 999 (the latter logged).
    int32_t ReadItemCount(TiXmlElement* element, const char* component, int32_t fallback) const;
    // The model of that name from the file; null when it does not load.
    static std::unique_ptr<CStaticObject3D> LoadItemModel(const wchar_t* file, const wchar_t* name, uint32_t flags);
    // A clone of the template when it is a label; null otherwise.
    static std::unique_ptr<CGUILabel> CloneLabel(CGUIBaseObject* label);
    // The icon texture loaded with the flags and set on the model's first part.
    static void SetItemIcon(CStaticObject3D* model, const std::wstring& texture, uint32_t flags);

    // The layout counters back to the first slot of page 0.
    void ResetLayout();
    // The item on the next slot: its pieces moved to the slot point and its page noted. Without slot points every
    // item stands on page 0 and nothing moves.
    void PlaceBookItem(SBookItem& item);
    // The page label shows the page number (1-based).
    void ShowPageNumber();
    // The button took the cursor and reported a click this frame: its state cleared and the sound played.
    bool PageButtonClicked(CGUIBaseObject* button, float dt, CMouseCursor* cursor, const wchar_t* sound);
    // Input state cleared, the opener kept, form visible, the fade-in from 0.
    void BeginOpening(int32_t openedFrom);
    bool IsClosing() const { return m_showState == kShowClosing || m_showState == kShowClosingKeepInput; }

    // The book's share: its registered name, its items lit at c, its still frame after the close button, its items
    // drawn.
    virtual const wchar_t* GetBookName() const = 0;
    virtual void ApplyItemsAlpha(float alpha) = 0;
    virtual void UpdatePages(float dt, CMouseCursor* cursor) = 0;
    virtual void RenderItems() = 0;
    // Drops every item (the vector is the book's).
    virtual void ClearBookItems() = 0;

    // Children of the form, not owned; any may be missing.
    CGUIBaseObject* m_closeButton = nullptr;
    CGUIBaseObject* m_leftButton = nullptr;
    CGUIBaseObject* m_rightButton = nullptr;
    CGUIBaseObject* m_titleTemplate = nullptr;
    CGUIBaseObject* m_textTemplate = nullptr;
    CGUIBaseObject* m_pageLabel = nullptr;
    int32_t m_showState = kShowStill;
    int32_t m_itemsPerPage = 0;
    int32_t m_itemCount = 0;
    int32_t m_page = 0;
    int32_t m_layoutPage = 0;
    int32_t m_layoutSlot = 0;
    float m_showProgress = 0.0f;
    std::unique_ptr<CPointObject3D> m_slotPoints;
    int32_t m_openedFrom = 0;
};

} // namespace qorgame
