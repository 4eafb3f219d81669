#pragma once
// The strategy guide ("GuideWindow"): an in-game book of walkthrough pages. It opens on a table of contents with one
// button a chapter (the bonus levels included) or on the page read last; a page shows its marked text lines and up
// to six screenshots laid out by their number, the arrows page through the walkthrough, and a screenshot zooms from
// its place to a big view. The pause menu opens it with the flag set and gets reopened when it closes; the panel's
// strategy button opens it without. The constructor binds the window's "Guide_..." commands; each finds the window
// by name. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interface/BaseWindowAnimation.h"
#include "objects/GeometryMath.h"
#include "render/Texture.h"
#include "shell/ShellWindows.h"

class TiXmlElement;

namespace qorgame
{
class CGUILabel;

// One walkthrough page of the page file.
struct SGuidePage
{
    static constexpr size_t kTextKeyLength = 50;
    // The page's text key ("Text", else the "ID" text), at most 49 characters and the terminator.
    std::array<wchar_t, kTextKeyLength> textKey{};
    // Picture numbers of the six slots, 0 for none.
    std::array<int32_t, 6> pictures{};
    int32_t id = 0;
};

class CGuideWnd : public CBaseWindowAnimation, public CShellShowFlagWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"GuideWindow";
    static constexpr const wchar_t* kPageFile = L"data\\interface\\windows\\fullguidepage.xml";
    static constexpr const wchar_t* kModelFile = L"guide_window.qorm";
    static constexpr const wchar_t* kTextGroup = L"k_guide";
    static constexpr const wchar_t* kMarkerKey = L"t_Marker";
    static constexpr int32_t kPictureCount = 6;
    // Show states.
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;
    // The zoomed picture travels this many interface units a second.
    static constexpr float kZoomSpeed = 2500.0f;
    // "Guide_CloseBigPic" waits until the zoom has gone this far.
    static constexpr float kZoomCloseFrom = 0.1f;
    // Chapter marks outside 0 to this are ignored: the mark sizes the chapter-button list.
    static constexpr int32_t kMaxChapter = 99;
    static constexpr float kPadPointerHeight = 350.0f;
    static constexpr float kHoverAlpha = 0.5f;

    // The page shown when the guide was left, -1 for the contents. Program-wide, not saved.
    static int32_t s_lastGuidePage;

    // Binds the window's commands.
    CGuideWnd();
    ~CGuideWnd() override;

    // One step of the drop-in or of the way out; the small pictures follow the window.
    virtual void UpdateShowAnimation(float dt);
    // Starts the way out with the close sound. True.
    virtual bool Close();
    // Visible, the contents or the remembered page, the drop-in started. fromPauseMenu 1 reopens the pause menu at
    // the end of the way out. True.
    virtual bool Open(int32_t fromPauseMenu);

    // Hidden: 0. Animating: the animation and the decorations without a cursor. A zoomed picture under the pointer
    // takes the input alone. Otherwise the gamepad, the widgets and the base's Escape.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // The dim, the form, the small pictures (the one under the pointer once more, lighter), the backdrop and the big
    // picture. True.
    bool Render() override;
    void ReLoadTexts() override;
    // Only the window's own flag.
    void SetVisible(bool visible) override;
    // The child links go with the form's children; the picture models stay until the window goes.
    bool Release(int32_t mode) override;

    // The shell's opening: the flag is true from the pause menu.
    void Show(bool fromPauseMenu) override { Open(fromPauseMenu ? 1 : 0); }
    using CBaseWindowAnimation::Show;

    // The page view off; the chapter buttons shown when showChapters (which also forgets the page read last). A
    // running zoom ends with it.
    void ShowContents(bool showChapters);
    // The page m_currentPage (kept within the first and last page); the contents when the file has no such page.
    void ShowPage();
    // The first page of chapter n; nothing for a chapter without a mark.
    void OpenChapter(int32_t n);
    // Starts the zoom of small picture i (0 to 5).
    void OpenBigPicture(int32_t i);
    void HandleGamepad(float dt, CMouseCursor* cursor);

    // --- For the commands and the tests.
    const std::vector<SGuidePage>& GetPages() const { return m_pages; }
    const std::map<int32_t, int32_t>& GetChapterPages() const { return m_chapterPages; }
    const std::vector<CGUIBaseObject*>& GetChapterButtons() const { return m_chapterButtons; }
    CStaticObject3D* GetSmallPicture(int32_t i) const;
    CStaticObject3D* GetBigPicture() const { return m_bigPicture.get(); }
    Vec3f GetHomePosition(int32_t i) const { return m_homePositions[static_cast<size_t>(i)]; }
    Vec3f GetLayoutPosition(int32_t i) const { return m_layoutPositions[static_cast<size_t>(i)]; }
    Vec3f GetBigHome() const { return m_bigHome; }
    int32_t GetCurrentPage() const { return m_currentPage; }
    void SetCurrentPage(int32_t page) { m_currentPage = page; }
    int32_t GetLastPage() const { return m_lastPage; }
    int32_t GetChapterCount() const { return m_chapterCount; }
    int32_t GetShowState() const { return m_showState; }
    int32_t GetZoomPicture() const { return m_zoomPicture; }
    float GetZoom() const { return m_zoom; }
    bool IsZoomingOut() const { return m_zoomingOut != 0; }
    float GetZoomStartScaleX() const { return m_zoomStartScaleX; }
    float GetZoomStartScaleZ() const { return m_zoomStartScaleZ; }
    int32_t GetOpenedFrom() const { return m_openedFrom; }
    void SetHoverPicture(int32_t i) { m_hoverPicture = i; }
    void SetMouseOverBig() { m_mouseOverBig = 1; }
    // "Guide_CloseBigPic": the zoom turns back once it is past its first tenth.
    void RequestCloseBigPicture();
    // "Guide_NextImg" and "Guide_PrevImg": one page on while a page is shown.
    void StepPage(int32_t step);

    // The page text as shown: each non-empty line of the text behind the marker, one line a row.
    static std::wstring MarkText(const std::wstring& text, const std::wstring& marker);

protected:
    // The base's loading, the children, the picture models, the zoom's start scales and the page file; ends on the
    // contents, hidden. The base's result (the page file's absence is no failure).
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;
    // Escape closes the guide while it stands still. The pad's B is the guide's own: it goes back to the contents
    // from a page first.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    void CloseByEscape() override { Close(); }

    // Reads the page file into m_pages and the chapter marks.
    void LoadPages();
    // The record of that page ID, first in file order; null when the file has none.
    const SGuidePage* FindPage(int32_t id) const;
    // The page's text through the marker, on both text labels.
    void ApplyPageText(const SGuidePage& page);
    // One step of the big picture's zoom in or out.
    void StepZoom(float dt);

    CGUIBaseObject* m_menuButton = nullptr;
    CGUIBaseObject* m_nextButton = nullptr;
    CGUIBaseObject* m_prevButton = nullptr;
    CGUIBaseObject* m_contentsButton = nullptr;
    std::vector<CGUIBaseObject*> m_chapterButtons;
    CGUIBaseObject* m_pageBackground = nullptr;
    CGUIBaseObject* m_bottomFrame = nullptr;
    CGUIBaseObject* m_blackModel = nullptr;
    std::array<std::unique_ptr<CStaticObject3D>, kPictureCount> m_smallPictures;
    std::unique_ptr<CStaticObject3D> m_bigPicture;
    std::array<CGUIBaseObject*, kPictureCount> m_smallPictureLabels{};
    CGUIBaseObject* m_closeBigLabel = nullptr;
    CGUILabel* m_pageLabel = nullptr;
    CGUIBaseObject* m_textLabel = nullptr;
    CGUIBaseObject* m_smallTextLabel = nullptr;
    std::vector<SGuidePage> m_pages;
    std::map<int32_t, int32_t> m_chapterPages;
    int32_t m_currentPage = 0;
    int32_t m_lastPage = 0;
    int32_t m_chapterCount = 0;
    int32_t m_hoverPicture = -1;
    int32_t m_zoomPicture = -1;
    int32_t m_showState = kShowStill;
    uint8_t m_zoomingOut = 0;
    uint8_t m_mouseOverBig = 0;
    std::array<qorcore::CTexture, kPictureCount> m_pictureTextures;
    std::array<Vec3f, kPictureCount> m_homePositions{};
    std::array<Vec3f, kPictureCount> m_layoutPositions{};
    Vec3f m_bigHome{};
    float m_zoom = 0.0f;
    float m_zoomStartScaleX = 1.0f;
    float m_zoomStartScaleZ = 1.0f;
    float m_showPhase = 0.0f;
    std::vector<CGUIBaseObject*> m_focusList;
    int32_t m_focusIndex = -1;
    float m_repeatTimer = 0.0f;
    int32_t m_openedFrom = 0;
};

} // namespace qorgame
