#pragma once
// The credits ("CreditsWindow"): pages of title lines, text lines, logos and blank lines that the player leafs
// through, both ways round. Every widget a page uses already stands in the form; the credits description, which lies
// beside the form's widgets in the same file, only says which widget shows on which page with which text, so pages
// may differ by language ("Default" blocks, and blocks for one language code). Whether the publisher's own credits
// file is installed decides between two developer lines. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "interface/BaseWindowAnimation.h"
#include "shell/ShellWindows.h"
#include "text/TextManager.h"

class TiXmlElement;

namespace qorgame
{
class CGUIBackground;
class CGUIButton;
class CGUILabel;

// One element of the description's window list: exactly one of the pointers is set, by the element's type. The
// widgets are children of the form, not owned.
struct SCreditsElement
{
    CGUIBackground* background = nullptr;
    CGUILabel* label = nullptr;
    CGUIButton* button = nullptr;
};

// One line of a page. The widgets belong to the form; a line owns only its text and key.
struct SCreditsLine
{
    int32_t type = 0;
    // The logo of a "Logo" or "TextLogo" line.
    CGUIBaseObject* widget = nullptr;
    // The form's child "Line", under a "Title" line.
    CGUIBaseObject* lineWidget = nullptr;
    // The label of a "Title" or "Text" line.
    CGUILabel* label = nullptr;
    std::wstring text;
    SInitInfoKeyText key;
};

class CCreditsMenu : public CBaseWindowAnimation, public CShellShowWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"CreditsWindow";
    static constexpr const wchar_t* kDescriptionFile = L"Data/Interface/windows/CreditsMenu.xml";
    // Present only in the publisher's edition: its developer line replaces the plain one.
    static constexpr const wchar_t* kPublisherFile = L"Data\\XML\\QorCredits.xml";
    static constexpr const wchar_t* kDeveloperKey = L"t_Developer";
    static constexpr const wchar_t* kPublisherDeveloperKey = L"t_DeveloperQOR";
    // Line kinds.
    static constexpr int32_t kLineTitle = 0;
    static constexpr int32_t kLineText = 1;
    static constexpr int32_t kLineLogo = 4;
    static constexpr int32_t kLineTextLogo = 5;
    static constexpr int32_t kLineEmpty = 6;
    // Show states.
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;

    using Page = std::vector<SCreditsLine>;

    CCreditsMenu() = default;
    ~CCreditsMenu() override;

    // Rebuilds the element list and the pages from the description; every piece it names is hidden.
    virtual void LoadCredits();
    // One step of the appear or disappear animation; the end of the latter closes the window.
    virtual void UpdateShowAnimation(float dt);
    // Hides the pieces of page `from` and shows those of page `to`; a page index outside the pages is skipped.
    virtual void SwitchPage(int32_t from, int32_t to);
    // Shows the pieces of that page and hides those of every other page.
    virtual void ShowOnlyPage(int32_t page);
    // One page on or back, round at both ends.
    virtual void NextPage();
    virtual void PreviousPage();
    // Page 0, the appear animation with its sound. True.
    virtual bool Open();
    // The disappear animation with its sound. True.
    virtual bool Close();

    // Animating: the animation and the decorations without a cursor, 0. Still: the widgets and the base's Escape,
    // then the page buttons and the close buttons; the widgets' result.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // The dim and the form while visible, then the lines of the current page. True.
    bool Render() override;
    // The pages and the element list go before the form's children do.
    bool Release(int32_t mode) override;
    // The widgets' texts, the description read again, the page kept where it still exists.
    void ReLoadTexts() override;

    // The shell's opening.
    void Show() override { Open(); }
    using CBaseWindowAnimation::Show;

    int32_t GetShowState() const { return m_showState; }
    int32_t GetPage() const { return m_page; }
    const std::vector<Page>& GetPages() const { return m_pages; }
    const std::vector<SCreditsElement>& GetElements() const { return m_elements; }

protected:
    // The base's loading, then the credits; page 0, still.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;
    // Escape closes the credits while they stand still.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    void CloseByEscape() override { Close(); }

    bool IsPage(int32_t page) const { return page >= 0 && static_cast<size_t>(page) < m_pages.size(); }
    // The pieces of one page shown or hidden.
    void ShowPage(int32_t page, bool visible);
    // One line element of a used language block appended to the page, unless it is skipped.
    void ReadLine(TiXmlElement* element, Page& page, bool publisher);

    std::vector<Page> m_pages;
    std::vector<SCreditsElement> m_elements;
    int32_t m_showState = kShowStill;
    int32_t m_page = 0;
    float m_showPhase = 0.0f;
};

} // namespace qorgame
