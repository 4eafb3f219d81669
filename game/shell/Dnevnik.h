#pragma once
// The diary: a full-screen window over the scene that shows one double page at a time of the pages the story has
// unlocked, turns pages, zooms and pans in tap-move mode and closes again. The logic makes it when a game starts and
// keeps it for the whole game; the current episode drives it through its three diary states (opening, open,
// closing) and draws it under the panel. It owns its decoration set, its back model, the page form shown and the
// book window, which shows as a closed cover inside the diary.
//
// Each game part's save record keeps the diary's page list, its current page and whether the diary is available.
// Page names are checked before they are joined into a path (IsPageNameSafe). Sources: Dnevnik.cpp (loading,
// opening, pages, fades, drawing, commands, lifecycle), DnevnikInput.cpp (the open frame, buttons and page turns,
// zoom and pan). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUIForm.h"
#include "gui/GUILabel.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/PlayLinks.h"
#include "shell/BookWindowLink.h"
#include "shell/MapAnimation.h"

class CDnevnik : public qorgame::CGUIForm, public CLogicDnevnikLink
{
public:
    // m_nState values.
    static constexpr int32_t kStateOpening = 1;
    static constexpr int32_t kStateOpen = 0;
    static constexpr int32_t kStateClosing = -1;
    static constexpr int32_t kStateCloseRequested = -3;
    // Page turns a second; load flags of the page forms.
    static constexpr float kTurnRate = 18.0f;
    static constexpr uint32_t kPageFlags = 0x10001;

    // Every pointer null, counts and flags 0, no pan, zoom 1.
    CDnevnik();
    ~CDnevnik() override;
    CDnevnik(const CDnevnik&) = delete;
    CDnevnik& operator=(const CDnevnik&) = delete;

    // --- Loading, opening, fades and drawing (Dnevnik.cpp)
    using qorgame::CGUIForm::Load;
    // The engine's form load, through LoadProperty below.
    bool Load(const wchar_t* file, uint32_t flags) override;
    void Open(CSceneEpisodeLink* episode) override;
    bool UpdateFade(float seconds) override;
    bool Render() override;
    void Close() override;
    // "open" refills the part's page list (11 pages in parts 0 and 3, pages 21 to 25 in parts 1 and 4); true.
    // Any other command: false.
    bool ExecuteCommand(const std::vector<std::wstring>& words) override;
    void ResetState() override;
    float GetFade() override { return m_fFade; }
    void SetFade(float fade) override { m_fFade = fade; }
    virtual void ApplyFade();
    virtual void ShowControls(bool show);
    virtual void ApplyControlAlpha(float t);
    virtual void RenderControls();
    // Shows double page m_nPage of the part's list (clamped to it) with its numbers and arrows, and stores it.
    void ShowPage();

    // --- The open frame (DnevnikInput.cpp): non-zero when the diary asks to close.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    // The buttons and the page turn; true when "BClose" was clicked.
    virtual bool UpdateControls(float seconds, qorgame::CMouseCursor* cursor, bool blocked);
    // Zoom and pan while the panel's tap-move switch is on; the view matrix placed on page, set, book and diary.
    virtual void UpdateView(float seconds, qorgame::CMouseCursor* cursor);

    // --- Texts, screen changes and release (Dnevnik.cpp)
    void ReLoadTexts() override;
    bool ReInit() override;
    bool ReInitChangeFov() override;
    bool ReInitOnChangeActiveTouch() override;
    void ForgetEpisode(CSceneEpisodeLink* episode) override;
    bool UnLoad(uint32_t flags) override;
    bool Release(int32_t mode) override;

    // The book window, which the main-menu book scene takes; empty when it failed to load.
    std::shared_ptr<CBookWindowLink> GetBook() const { return m_pBook; }

    // --- Members, in their order.
    std::unique_ptr<CMapAnimation> m_pAnimation;
    qorgame::CGUIBaseObject* m_pBClose = nullptr;
    qorgame::CGUIBaseObject* m_pBLeft = nullptr;
    qorgame::CGUIBaseObject* m_pBLeftPage = nullptr;
    qorgame::CGUIBaseObject* m_pBRight = nullptr;
    qorgame::CGUIBaseObject* m_pBRightPage = nullptr;
    qorgame::CTriangleObject3D* m_pBackZone = nullptr;
    std::unique_ptr<qorgame::CStaticObject3D> m_pBackModel;
    qorgame::CGUILabel* m_pLPageLeft = nullptr;
    qorgame::CGUILabel* m_pLPageRight = nullptr;
    int32_t m_nPageCount = 0;
    int32_t m_nPage = 0;
    int32_t m_nTurnDir = 0;
    float m_fPageFade = 0.0f;
    std::unique_ptr<qorgame::CGUIForm> m_pPage;
    CSceneEpisodeLink* m_pEpisode = nullptr;
    int32_t m_nState = 0;
    float m_fFade = 0.0f;
    bool m_bBookBusy = false;
    std::shared_ptr<CBookWindowLink> m_pBook;
    qorgame::Vec3f m_vPan;
    qorgame::Vec3f m_vZoom = qorgame::Vec3f(1.0f, 1.0f, 1.0f);
    qorgame::Vec3f m_vLastCursor;
    int32_t m_nLastTouches = 0;
    // The offset and the x zoom when the left button went down, to tell a drag from a click.
    qorgame::Vec3f m_vPressPan;
    float m_fPressZoom = 1.0f;

protected:
    // The form, its children, the back model, the decoration set and the book; false when the form or the book
    // fails (the book's failure logged as "CDnevnik::LoadProperty. Load bookKS.").
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using qorgame::CGUIForm::LoadProperty;

private:
    // The panel's go-back zone in use: its own zone with touch or gamepad input or without a big zone, else the big
    // one.
    void ChooseBackZone();
    // Whether the current game part draws the decoration set's effects (parts 0 and 3).
    static bool PartShowsEffects();
};

// The logic's diary creator: a new diary, not loaded.
std::shared_ptr<CLogicDnevnikLink> MakeDnevnik();
