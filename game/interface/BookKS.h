#pragma once
// The title book: the illustrated book of the story pages the player has collected. It shows first as a closed book;
// a click opens it with a cross-fade into the open book, which shows one spread (one page form, numbered as two book
// pages) at a time with turning buttons, page numbers, models under and over the spread and a close button that folds
// it back. Mouse and gamepad both work.
//
// It is not a registered window: the diary makes it (through the maker installed by the program), loads it and owns
// it. Its own Render draws nothing; its owners draw it with RenderClosedBook and RenderOpenBook. In the game's diary
// it is started hidden and only faded out with the diary; the main-menu book scene starts it showing. The page list
// and the spread last shown live in the current episode record of the player's profile, so the book reopens where
// the player left it. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/GUIForm.h"
#include "shell/BookWindowLink.h"

class CSceneEpisodeLink;

namespace qorgame
{
class CGUIBackground;
class CGUILabel;
class CStaticObject3D;
} // namespace qorgame

class CBookKS : public qorgame::CGUIForm, public CBookWindowLink
{
public:
    // m_fadeState values.
    static constexpr int32_t kFadeOff = 0;
    static constexpr int32_t kFadeAppearing = 1;
    static constexpr int32_t kFadeShown = 2;
    static constexpr int32_t kFadeOut = 4;
    // m_openState values.
    static constexpr int32_t kOpenNone = 0;
    static constexpr int32_t kOpenClosedBook = 1;
    static constexpr int32_t kOpenOpening = 2;
    static constexpr int32_t kOpenOpen = 3;
    static constexpr int32_t kOpenClosing = 4;
    // Rates a second: the whole book's fade, opening and closing, the spread's turn fade.
    static constexpr float kFadeRate = 4.0f;
    static constexpr float kOpenRate = 5.0f;
    static constexpr float kTurnRate = 18.0f;
    // Load flags of the spread forms; the book's scale on screens below the height.
    static constexpr uint32_t kSpreadFlags = 0x10001;
    static constexpr float kSmallScreenHeight = 740.0f;
    static constexpr float kSmallScreenScale = 0.86f;

    // Every pointer null, counts and states 0.
    CBookKS();
    ~CBookKS() override;
    CBookKS(const CBookKS&) = delete;
    CBookKS& operator=(const CBookKS&) = delete;

    // --- The form's operations.
    using qorgame::CGUIForm::Load;
    bool Load(const wchar_t* file, uint32_t flags) override;
    // Draws nothing: the owners draw the two layers. True.
    bool Render() override;
    // Fade state 0 or a hidden form: 0. Fade states 1 and 4 run the fade, state 2 the open states: 1.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    bool ReInit() override;
    // The scale for the screen (0.86 below an interface height of 740, else 1) and the loaded positions. True.
    bool ReInitChangeFov() override;
    bool Release(int32_t mode) override;
    // The spread form goes, the dim model and the form unload.
    bool UnLoad(uint32_t flags) override;
    // Nothing while the episode record has no pages; else the texts, the spread and the views of the open state.
    void ReLoadTexts() override;

    // --- The book's own operations.
    virtual void ApplyBookFade();
    virtual void SetBookViews(bool closedVisible, bool openVisible);
    // The closed book, opening, open (with its turns) and closing; nothing while locked, in open state 0 or hidden.
    // False.
    virtual bool UpdateOpenState(float seconds, qorgame::CMouseCursor* cursor);
    // The closed book's alpha and the open book's (the dim model at b / 1.33, the spread kept under its cap).
    virtual void SetBookAlpha(float closedAlpha, float openAlpha);
    // One step of the whole book's fade; true on the step that ends it.
    bool UpdateFade(float seconds) override;
    // Starts the book for the episode (kept, not used, not owned): hidden, or fading in as the closed book; a locked
    // book ignores its input.
    virtual void Start(CSceneEpisodeLink* episode, bool show, bool locked);
    // Fades the whole book out, from the opening's progress when one runs; the end unloads it.
    virtual void FadeOut();
    // The open book: dim model, bottom models, spread, close button, numbers and turning buttons, top models. True.
    virtual bool RenderOpenBook();
    // The closed book. True.
    virtual bool RenderClosedBook();
    virtual void SetBookScaleX(float scale);
    virtual void SetBookScaleZ(float scale);
    // The spread form and the closed book at their loaded positions, the book at the origin.
    virtual void ResetBookPositions();
    // The spread shown, 0-based.
    virtual int32_t GetSpreadIndex();
    // The book's world matrix, then the spread form's and the closed book's.
    virtual void SetBookWorldMatrix(const qorgame::Mat4f& world);
    virtual void ClearEpisode();

    // Shows spread m_spread (clamped to the pages) with its numbers and buttons, stores it in the episode record and
    // loads its page form. A page name that could lead outside the page folder loads nothing and is logged.
    void ShowSpread();

    // --- The diary's calls.
    void OnDiaryOpened(CSceneEpisodeLink* episode) override { Start(episode, false, false); }
    void RequestClose() override { FadeOut(); }
    void RenderUpper() override { RenderClosedBook(); }
    void RenderBook() override { RenderOpenBook(); }
    using qorgame::CGUIForm::SetWorldMatrix;
    void SetWorldMatrix(const qorgame::Mat4f& world) override { SetBookWorldMatrix(world); }
    void ResetPending() override { ClearEpisode(); }
    int32_t GetViewMode() override { return m_openState; }

    // --- Members, in their order.
    std::unique_ptr<qorgame::CStaticObject3D> m_screenDim;
    std::vector<qorgame::CGUIBaseObject*> m_bottomModels;
    std::vector<qorgame::CGUIBaseObject*> m_topModels;
    std::unique_ptr<qorgame::CGUIBackground> m_closedBook;
    qorgame::CGUIBaseObject* m_closeButton = nullptr;
    qorgame::CGUIBaseObject* m_backButton = nullptr;
    qorgame::CGUIBaseObject* m_backPageButton = nullptr;
    qorgame::CGUIBaseObject* m_forwardButton = nullptr;
    qorgame::CGUIBaseObject* m_forwardPageButton = nullptr;
    qorgame::CGUIBaseObject* m_numberBottom = nullptr;
    qorgame::CGUILabel* m_numberLeft = nullptr;
    qorgame::CGUILabel* m_numberRight = nullptr;
    int32_t m_pageCount = 0;
    int32_t m_spread = 0;
    int32_t m_turnDirection = 0;
    float m_spreadFade = 0.0f;
    std::unique_ptr<qorgame::CGUIForm> m_spreadForm;
    float m_spreadAlphaCap = 0.0f;
    CSceneEpisodeLink* m_episode = nullptr;
    int32_t m_fadeState = 0;
    int32_t m_openState = 0;
    bool m_locked = false;
    float m_fadeProgress = 0.0f;
    float m_openProgress = 0.0f;

protected:
    // The children, the closed-book clone, the dim model and the model lists.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using qorgame::CGUIForm::LoadProperty;

private:
    void LoadModelLists(TiXmlElement* element);
    // The open book's input: the close button, the turning buttons and the turn fade.
    void UpdateOpenBook(float seconds, qorgame::CMouseCursor* cursor);
};

// The diary's book maker, installed by the program: a new title book, not loaded.
std::shared_ptr<CBookWindowLink> MakeBookKS();
