#pragma once
// The in-game panel: the form along the bottom of the screen during play. It carries the inventory strip, the hint
// and skip buttons with their recharge, the menu button, the hidden-object lists and counters, the mini-game texts
// and the reload button; it takes items out of the scenes and hands them back. One object for the whole run: the
// logic makes it through the shell's creator (GamePanelLinks.h, which also gives it to the scenes) and loads it from
// "interface\gamepanel\gamepanel.xml".
//
// The panel owns its animated buttons (CGamePanelAnim), the found-object counter window, the bonus-game window and
// five notices (GamePanelCompanions.h), the models it loads and the 150 list entries. Widgets the form builds
// belong to the form; the bound children below are plain pointers into it (null when the form lacks them). Every
// model, effect and label the panel makes itself is held by an owning pointer, so a second Load replaces what the
// first made and nothing is freed twice.
//
// Sources by concern: GamePanel.cpp (construction, release, the small accessors and the recharge rescaling),
// GamePanelLoad.cpp (Load, ReInit, ReInitChangeFov, ReLoadTexts), GamePanelLinks.cpp (the scene's and the logic's
// links), GamePanelUpdate.cpp, GamePanelCursor.cpp and GamePanelRender.cpp (the frame, pointer test, cursors,
// drawing), GamePanelModes.cpp and GamePanelHeld.cpp (modes, dialogs, reset, held item, push lists),
// GamePanelItems.cpp, GamePanelTake.cpp and GamePanelDrop.cpp (the inventory strip), GamePanelHints.cpp and
// GamePanelHog.cpp (hints, skip, slide, hidden-object lists), GamePanelDeveloper.cpp (the developer commands).
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "gui/GUIForm.h"
#include "objects/GeometryMath.h"
#include "text/TextManager.h"

class CSceneEpisodeLink;
class CBaseEpisod;
struct SHogListLine;
class CDialog;
class CGamePanelAnim;
class CGamePanelPredmetMenu;
class CGamePanelBonusGame;
class CGamePanelBookNotice;
class CGamePanelCollectionNotice;
class CGamePanelGhostNotice;
class CGamePanelMagicMachineNotice;
class CGamePanelTaskNotice;

namespace qorcore
{
class CBaseTimer;
class CTexture;
} // namespace qorcore

namespace qorgame
{
class CGUILabel;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

namespace ParticleEngine
{
class CParticleEffect;
}

// One inventory or push-list entry. Its models and pictures belong to the entry.
struct SPanelItem
{
    std::unique_ptr<qorgame::CStaticObject3D> pModel;
    std::unique_ptr<qorgame::CStaticObject3D> pSmall;
    std::unique_ptr<qorgame::CStaticObject3D> pForm;
    std::wstring sName;
    // The item's text key (the same in every language); shown through the text manager.
    std::wstring sText;
    qorgame::Vec3f vTarget;
    qorgame::Vec3f vStart;
    qorgame::Vec3f vEnd;
    qorgame::Vec3f vPos;
    // 0 flying into place, 1 at rest, 2 sinking, 3 already used, 4 taken into the cursor.
    int32_t eState = 0;
    float fFlight = 0.0f;
    uint8_t bMark = 0;
    float fMarkTime = 0.0f;
    uint8_t bToFind = 0;
    // Inventory only: 0 ordinary item, 1 region entry, 2 scene entry.
    int32_t nType = 0;
    std::wstring sPlace;
    std::unique_ptr<qorgame::CGUIBaseObject> pPlacePicture;
    std::unique_ptr<qorgame::CGUIBaseObject> pPlacePictureLit;
    uint8_t bPlaceLit = 0;
    int32_t nShown = 0;
    int32_t nCount = 0;
    int32_t nTotal = 0;
    std::unique_ptr<qorgame::CGUILabel> pCountLabel;
    uint8_t bFlag = 0;

    SPanelItem();
    ~SPanelItem();
    SPanelItem(const SPanelItem&) = delete;
    SPanelItem& operator=(const SPanelItem&) = delete;
    // Frees the models, pictures and label.
    void FreeModels();
};

// A scene object flying back to the place it was taken from.
struct SReturningObject
{
    qorgame::CStaticObject3D* pObject = nullptr;
    qorgame::Vec3f vHome;
    qorgame::Vec3f vPos;
    float fFlight = 0.0f;
    std::wstring sName;
    std::wstring sScene;
    uint8_t bSaved = 0;
};

class CGamePanel : public qorgame::CGUIForm
{
public:
    // A hint mark: two sparks flying from the hint button to a target.
    struct SHintMark
    {
        qorgame::Vec3f vPos;
        // The object whose transform the sparks take on; null for none.
        qorgame::CBaseObject* pTarget = nullptr;
        float fTime = 0.0f;
        uint8_t bRunning = 0;
        std::unique_ptr<ParticleEngine::CParticleEffect> apEffects[2];
        // 0 idle, 1 follow the target's transform, 2 fixed position.
        int32_t eState = 0;

        SHintMark();
        ~SHintMark();
    };
    // One line of the hidden-object list.
    struct SHogLine
    {
        std::unique_ptr<qorgame::CGUILabel> pLabel;
        std::wstring sName;
        uint8_t bDone = 0;
        std::vector<int32_t> vecKeys;
        float fAlpha = 0.0f;
        std::wstring sObjectName;

        SHogLine();
        ~SHogLine();
        SHogLine(SHogLine&&) noexcept;
        SHogLine& operator=(SHogLine&&) noexcept;
    };
    struct SExitArrow
    {
        qorgame::CBaseObject* pObject = nullptr;
        qorgame::Vec3f vPos;
        qorgame::Vec3f vDir;
        uint8_t bAbovePanel = 0;
    };
    struct SSlideRecord
    {
        qorgame::CBaseGeometryObject* pObject = nullptr;
        int32_t nSign = 0;
        qorgame::Vec3f vBase;
        qorgame::Vec3f vSecond;
        qorgame::Vec3f vDir;
    };
    struct SFoundFlight
    {
        int32_t eState = 0;
        uint8_t bFollow = 0;
        float fTime = 0.0f;
        float fDuration = 0.0f;
        qorgame::Vec3f vPos;
        std::wstring sName;
        std::shared_ptr<qorgame::CStaticObject3D> pCopy;
        int32_t nValue = 0;
    };

    static constexpr int kListSize = 50;

    // Every member at its stated value; the 150 entries and the four timers are made here.
    CGamePanel();
    CGamePanel(const CGamePanel&) = delete;
    CGamePanel& operator=(const CGamePanel&) = delete;
    // Release (0), then the counter window, the dialog, the line model, the entries, the gear models and the timers.
    ~CGamePanel() override;

    // --- Overrides of the form.
    using qorgame::CGUIForm::Load;
    // Builds the panel from its form and model files (Release (0) first). False when the form, the animated
    // buttons, the counter window or a side window does not load (each logged); a missing model, zone, effect or
    // texture is logged, leaves its member null and the load goes on.
    bool Load(const wchar_t* path, uint32_t flags) override;
    bool Load(const std::wstring& path, uint32_t flags) { return Load(path.c_str(), flags); }
    // The form's, then the buttons, the counter window, the line labels, the inventory pictures, the side windows;
    // true.
    bool ReInit() override;
    // Re-anchors every widget and model to the current screen (see AnchorToScreenBottom); true.
    bool ReInitChangeFov() override;
    // Passes the call on to the animated buttons; true.
    bool ReInitOnChangeActiveTouch() override;
    // Drops the side windows, textures, models, effects and labels made by Load and forgets the form's children;
    // then the form's Release. True.
    bool Release(int32_t mode) override;
    void ReLoadTexts() override;
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override;
    bool Render() override;

    // --- Own operations, in their order.
    virtual void SyncLayoutFromAnim();
    virtual void ClearInput();
    virtual void ResetForNewGame();
    virtual void SetPanelMode(const std::wstring& mode, const std::wstring& text, const std::wstring& option,
                              const std::wstring& option2);
    // Clears the form's input, stores the episode (not owned); null also resets the animated buttons.
    virtual void SetEpisode(CSceneEpisodeLink* episode);
    virtual CSceneEpisodeLink* GetEpisode();
    virtual bool ReservedFalse();
    virtual void UpdateMotion(float dt, qorgame::CMouseCursor* cursor);
    virtual void NavigateItemsWithGamepad(float dt, qorgame::CMouseCursor* cursor);
    virtual bool RenderOverlays();
    virtual bool RenderHintMarks();
    // The dimming model and its four copies (n 1 to 4; null outside), and the hole model; not owned by the caller.
    virtual qorgame::CStaticObject3D* GetDark();
    virtual qorgame::CStaticObject3D* GetDarkCopy(int32_t n);
    virtual qorgame::CStaticObject3D* GetHole();
    // The counter window's answer while the window and an episode exist; false otherwise.
    virtual bool ForwardToPredmetMenu(const std::wstring& item, int32_t number);
    // The counter window's update result; -2 without the window.
    virtual int32_t UpdatePredmetMenu(float dt, qorgame::CMouseCursor* cursor);
    virtual void RenderPredmetMenu();
    virtual int32_t GetCursorKind();
    virtual int32_t GetPrevCursorKind();
    virtual void SetCursorKindByName(const std::wstring& name, qorgame::CBaseObject* object,
                                     qorgame::CBaseObject* zone);
    virtual void SetCursorKind(int32_t kind, qorgame::CBaseObject* object, qorgame::CBaseObject* zone);
    virtual void UpdateCursor(float dt, qorgame::CMouseCursor* cursor);
    virtual void UpdateItems(float dt, qorgame::CMouseCursor* cursor);
    virtual void UpdateHpushItems(float dt, qorgame::CMouseCursor* cursor);
    virtual void UpdateHog2Items(float dt, qorgame::CMouseCursor* cursor);
    virtual void UpdateDrop(float dt, qorgame::CMouseCursor* cursor);
    virtual void UpdateHook(float dt, qorgame::CMouseCursor* cursor);
    virtual void RenderItems();
    virtual void RenderMovingItems();
    virtual void RenderHpushItems();
    virtual void RenderHog2Items();
    virtual void RenderMovingHpushItems();
    virtual void RenderMovingHog2Items();
    virtual void RebuildItems(int32_t kind, const std::wstring& name, int32_t count, int32_t total,
                              const std::wstring& start, int32_t reserved, bool skip);
    virtual void AddItem(const std::wstring& name, int32_t count, int32_t total, const std::wstring& start);
    virtual void RemoveItem(const std::wstring& name, int32_t count);
    virtual void ScrollItems(int32_t first);
    // In the mini-game's push mode the caption starts right of the last item the strip offers there (the slot's edge
    // and a small gap), keeping the form's right edge before Reset, and wraps and shrinks in what is left; in every
    // other mode, and with no item offered, it has the form's rectangle. The label is laid out again only when its
    // rectangle changes.
    virtual void FitPushCaption();
    virtual bool IsPointerOverPanel(qorgame::CMouseCursor* cursor, bool checkPortal, bool checkScene, bool forHint);
    // The held model (a list entry's or the scene object), or null.
    virtual qorgame::CBaseObject* TakeFromScene(const std::wstring& name, qorgame::CBaseObject* model,
                                                qorgame::CBaseObject* attached);
    virtual void RenderHeldItem();
    virtual std::wstring GetHeldName();
    virtual void ReturnHeldItem(int32_t kind);
    virtual bool IsHandEmpty();
    virtual bool IsHeldSelected();
    virtual bool IsHolding(const std::wstring& name);
    virtual bool IsHoldingSceneObject();
    virtual void SetHogList(const std::wstring& name);
    virtual bool IsHogKeyListed(int32_t key);
    virtual bool OnHogObjectFound(const std::wstring& listName, int32_t key, int32_t value,
                                  qorgame::CBaseObject* found);
    // The four engine timers, in this order: the first, the third, the second, the fourth.
    virtual qorcore::CBaseTimer* GetTimerFirst();
    virtual qorcore::CBaseTimer* GetTimerThird();
    virtual qorcore::CBaseTimer* GetTimerSecond();
    virtual qorcore::CBaseTimer* GetTimerFourth();
    virtual bool RenderHintTargets();
    virtual void ClearHintMarks();
    virtual void StartHintMark(const qorgame::Vec3f& pos, qorgame::CBaseObject* target, uint32_t index,
                               qorgame::CBaseObject* follow);
    virtual void StartHintMarkAt(const qorgame::Vec3f& pos, qorgame::CBaseObject* target, uint32_t index);
    virtual void ShowItemHint(const std::wstring& name);
    virtual qorgame::Vec3f GetItemPosition(const std::wstring& name, bool scroll);
    virtual qorgame::Vec3f GetDiaryButtonPosition();
    virtual qorgame::Vec3f GetHintOrigin();
    virtual qorgame::Vec3f GetMapButtonPosition();
    virtual qorgame::Vec3f GetPortalZonePosition();
    virtual qorgame::Vec3f GetFirstHogLinePosition();
    virtual qorgame::Vec3f GetFirstOpenHogLinePosition();
    // New recharge maxima from the difficulty; the running game-wide timer keeps the fraction done.
    virtual void RescaleHintTimer();
    virtual void RescaleHogHintTimer();
    virtual void RescaleSkipTimer();
    // The three maxima from the difficulty, the buttons shown by its options; 1.1 s each with cheat mode and the
    // fast recharge switch.
    virtual void ResetRechargeTimes();
    // Passed on to the animated buttons when they exist.
    virtual void PlayDiaryAttention();
    virtual void PlayDiaryCloseSound();
    virtual void EmptyHook1();
    virtual void EmptyHook2();
    virtual bool IsDialogMode();
    virtual void StopHintMarks();
    virtual void ClearFoundFlights();
    virtual bool OnHintButton(const std::wstring& name, bool automatic);
    virtual bool OnSkipButton(bool automatic);
    virtual void BuildSlideList();
    virtual void AddToSlideList(qorgame::CBaseGeometryObject* object, int32_t sign);
    virtual bool HasItem(const std::wstring& name);
    virtual void ReturnAllSceneObjects();
    virtual bool ReservedTrue();
    virtual void CheckFastHogAchievement();
    virtual void SetHogLineText(const std::wstring& name, const std::wstring& text);
    virtual std::wstring GetHogLineText(const std::wstring& name);
    virtual void SetModeText(const std::wstring& text);
    virtual void SetHiddenByDeveloper(bool on);
    virtual bool IsHiddenByDeveloper();
    virtual bool IsTapMoveOn();
    virtual void RebuildHogLabels();
    virtual void ForgetObject(qorgame::CBaseObject* object);

    // --- Operations that are not virtual.
    void PushPanelMode(int32_t value);
    bool AddHogPushPredmet(const std::wstring& name, bool withForm, const qorgame::Vec3f& start);
    void AddHog2PushPredmet(const std::wstring& name, bool withStart, const qorgame::Vec3f& start);
    bool IsInHogList(const std::wstring& name);
    void StartDialog(const std::wstring& file);
    void StopDialog();
    void RunDialog();
    void RotateRecentPickTimes();
    void UpdateRecharge(float dt);
    float GetPanelBottomOffset();
    bool ReadReturnFlag(const std::wstring& name);
    void RunDeveloperCommands();
    void SetZoneMarkerFlag(bool on);
    void StartFoundFlight(int32_t line, qorgame::CBaseObject* found, int32_t value);
    void UpdateFoundFlights(float dt);
    void RenderFoundFlights();
    void UpdateHogLineColours(float dt);
    void RunDeleteHpushActions();
    // The count label: the first "###" and "***" of "t_HogListCount" ("k_game_panel") become the found and total
    // counts.
    void UpdateHogListCountText();
    // The panel's placement rule: the stored x and z come back; x moves by the smaller of the two sides' room
    // (half the extra width less that side's safe margin) times sideX; z moves down by half the extra height less
    // the bottom safe margin. Nothing for a null object.
    static void AnchorToScreenBottom(qorgame::CBaseGeometryObject* object, float sideX);
    // The dialogue frame (mode 3) and the slide frame (modes 8 and 9) of the update.
    void UpdateDialogFrame(float dt, qorgame::CMouseCursor* cursor);
    void UpdateSlideFrame(float dt);
    // Whether the go-back portal shows in the current scene (the scene's logic value, or forced by the episode's
    // state and its active scenes).
    bool IsPortalShown(bool* forced);
    // The opacity of a not-ready label that has t seconds left of its 1.33.
    static float NotReadyAlpha(float t);
    // The show-exits button and the arrows over the current scene's exits.
    void UpdateExitArrows(float dt, qorgame::CMouseCursor* cursor, CBaseEpisod* episode);
    // Gives an arrow model the arrow picture that matches the cursor option (the system one with the Windows cursor).
    void ApplyArrowTexture(qorgame::CBaseObject* object);
    // The opacity of the hint target's ghost t seconds into a mark: up to 0.6 over 0.7 s, held to 3 s, gone by 3.5 s.
    static float HintGhostAlpha(float t);
    // The scene object's found state ("thk_" names): the logic value ("find", "was_find_" + name) is 1.
    static bool IsHogObjectFound(const std::wstring& name);

    // The scene's and the logic's view of the panel (made with it); see GamePanelLinks.h.
    std::shared_ptr<CGamePanelAnim> GetAnim() const { return m_pAnim; }

    // --- Members, in their order.
    // Layout copied from the animated buttons.
    qorgame::Vec3f m_vItemOffset;
    qorgame::Vec3f m_vItemOffsetWin;
    qorgame::Vec3f m_vHintOrigin{593.0f, 0.0f, -361.0f};
    qorgame::Vec3f m_vHintOriginDesign{593.0f, 0.0f, -361.0f};
    float m_fHintSpeed = 0.0f;
    float m_fSlideDistance = 0.0f;
    std::array<float, 10> m_afAnimLayout{};
    SRGBColor m_cHogLineColour{0.0f, 0.0f, 0.0f, 1.0f};
    SRGBColor m_cHogLineColourOff{0.0f, 0.0f, 0.0f, 1.0f};
    // Slot geometry.
    qorgame::Vec3f m_vSmallRowLabelPos;
    qorgame::Vec3f m_vSmallSlotPos;
    float m_fSmallSlotStep = 0.0f;
    std::array<int32_t, 7> m_aiSlotOrder{0, 1, 2, 3, 4, 5, 6};
    float m_fBigSlotStep = 0.0f;
    std::array<qorgame::Vec3f, 7> m_avBigSlotPos{};
    // Bound children (owned by the form).
    qorgame::CGUIBaseObject* m_pHpushBack = nullptr;
    qorgame::CGUIBaseObject* m_pHogBack = nullptr;
    qorgame::CGUIBaseObject* m_pHog2Back = nullptr;
    qorgame::CGUIBaseObject* m_pHogSameBack = nullptr;
    qorgame::CGUIBaseObject* m_pHpushFormBack = nullptr;
    qorgame::CGUIBaseObject* m_pBottom = nullptr;
    qorgame::CGUIBaseObject* m_pMiniGameBack = nullptr;
    qorgame::CGUIBaseObject* m_pMiniGamePushBack = nullptr;
    qorgame::CGUIBaseObject* m_pRightTop = nullptr;
    qorgame::CGUIBaseObject* m_pMiniGamePushDecor = nullptr;
    qorgame::CGUIBaseObject* m_pBRight = nullptr;
    qorgame::CGUIBaseObject* m_pBLeft = nullptr;
    qorgame::CGUIBaseObject* m_pBMenu = nullptr;
    qorgame::CGUIBaseObject* m_pBHint = nullptr;
    qorgame::CGUIBaseObject* m_pBHintDisable = nullptr;
    qorgame::CGUIBaseObject* m_pBSkip = nullptr;
    qorgame::CGUIBaseObject* m_pBSkipDisable = nullptr;
    qorgame::CGUIBaseObject* m_pBPlus = nullptr;
    qorgame::CGUIBaseObject* m_pBPlusInactive = nullptr;
    qorgame::CGUIBaseObject* m_pNotReadyHint = nullptr;
    qorgame::CGUIBaseObject* m_pNotReadySkip = nullptr;
    qorgame::CGUIBaseObject* m_pBReload = nullptr;
    qorgame::CGUIBaseObject* m_pBMove = nullptr;
    qorgame::CGUIBaseObject* m_pBLockClose = nullptr;
    qorgame::CGUIBaseObject* m_pBLockOpen = nullptr;
    qorgame::CGUILabel* m_pTextMiniGame = nullptr;
    qorgame::CGUILabel* m_pTipsMiniGame = nullptr;
    qorgame::CGUILabel* m_pCountPredmets = nullptr;
    qorgame::CGUILabel* m_pTextMiniGamePush = nullptr;
    // The push caption's rectangle as the form gives it (its own units), kept at load for FitPushCaption.
    qormath::Rect2<float> m_rPushCaptionForm;
    // The push caption's whole text and the words of it that FitPushCaption left shown (the same when all fit), and
    // the least scale it fitted them at, so that a narrower room shortens the whole text again, never the copy.
    std::wstring m_sPushCaptionWhole;
    std::wstring m_sPushCaptionShown;
    float m_fPushCaptionLeast = 0.0f;
    // The push caption font's line height at its own size (0 until measured).
    float m_fPushCaptionLine = 0.0f;
    qorgame::CGUIBaseObject* m_pHogListCountBack = nullptr;
    qorgame::CGUILabel* m_pHogListCount = nullptr;
    // Models owned by the panel.
    std::unique_ptr<qorgame::CStaticObject3D> m_pLine;
    std::unique_ptr<qorgame::CStaticObject3D> m_pDark;
    std::array<std::unique_ptr<qorgame::CStaticObject3D>, 4> m_apDarkCopy;
    std::unique_ptr<qorgame::CStaticObject3D> m_pHole;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pZoneCenter;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pZoneCenterHog;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pZoneUp;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pZoneLeft;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pZoneRight;
    std::unique_ptr<qorgame::CStaticObject3D> m_pPortalDef;
    std::unique_ptr<qorgame::CStaticObject3D> m_pPortalSel;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pPortalZone;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pPortalBigZone;
    std::unique_ptr<qorgame::CStaticObject3D> m_pHintBackBack;
    std::unique_ptr<qorgame::CStaticObject3D> m_pHintBack;
    std::unique_ptr<qorgame::CStaticObject3D> m_pMenuBack;
    std::unique_ptr<qorgame::CStaticObject3D> m_pFrameTest;
    uint8_t m_bShowFrameTest = 0;
    std::vector<std::unique_ptr<qorgame::CStaticObject3D>> m_vecCursorModels;
    std::array<SHintMark, 2> m_aHintMarks;
    std::unique_ptr<qorcore::CTexture> m_texArrowsSystem;
    std::unique_ptr<qorcore::CTexture> m_texArrows;
    std::unique_ptr<qorgame::CGUILabel> m_pHogNameExtra;
    std::vector<SHogLine> m_vecHogLines;
    // Side windows.
    std::shared_ptr<CGamePanelAnim> m_pAnim;
    std::shared_ptr<CGamePanelBookNotice> m_pBookKSMove;
    std::shared_ptr<CGamePanelCollectionNotice> m_pCollectionMove;
    std::shared_ptr<CGamePanelGhostNotice> m_pGhostObjectMove;
    std::shared_ptr<CGamePanelMagicMachineNotice> m_pMagicMachineMove;
    std::shared_ptr<CGamePanelTaskNotice> m_pTaskMove;
    std::shared_ptr<CGamePanelBonusGame> m_pBonusGameWindow;
    std::unique_ptr<CGamePanelPredmetMenu> m_pPredmetMenu;
    // Inventory and push lists: the 150 entries live as long as the panel.
    std::array<std::unique_ptr<SPanelItem>, kListSize> m_apItems;
    int32_t m_nItems = 0;
    int32_t m_nFirstVisible = 0;
    int32_t m_nSelected = -1;
    uint8_t m_bItemsChanged = 0;
    std::array<std::unique_ptr<SPanelItem>, kListSize> m_apHpush;
    int32_t m_nHpush = 0;
    int32_t m_nHpushSelected = -1;
    std::array<std::unique_ptr<SPanelItem>, kListSize> m_apHog2Push;
    int32_t m_nHog2Push = 0;
    // Held item.
    std::wstring m_sHeldName;
    uint8_t m_bHoldStarted = 0;
    uint8_t m_bHeldFromList = 0;
    qorgame::CBaseObject* m_pHeldAttached = nullptr;
    qorgame::Vec3f m_vHeldPos;
    uint8_t m_bHeldVisible = 1;
    qorgame::CBaseObject* m_pHeldModel = nullptr;
    qorgame::Vec3f m_vHeldHome;
    std::vector<SReturningObject> m_vecReturning;
    // Hidden-object list state.
    std::wstring m_sHogListName;
    std::wstring m_sHogCountText;
    int32_t m_nHogFound = 0;
    std::wstring m_sHogSameName;
    // The mini-game's title: group "k_minigame", key the mini-game's name.
    qorgame::SInitInfoKeyText m_keyMiniGameText;
    // Mode, cursor and timing.
    int32_t m_eMode = 0;
    std::vector<int32_t> m_vecModeStack;
    CSceneEpisodeLink* m_pEpisode = nullptr;
    int32_t m_eCursorKind = 0;
    int32_t m_ePrevCursorKind = 0;
    float m_fCursorPhase = 0.0f;
    qorgame::CBaseObject* m_pArrowObject = nullptr;
    qorgame::Vec3f m_vArrowDir{0.0f, 0.0f, 1.0f};
    float m_fArrowPhase = 0.0f;
    float m_fGearTime = 0.0f;
    float m_fGearRate = 0.0f;
    int32_t m_nGearFrame = 0;
    qorgame::Vec3f m_vGearOffset;
    uint8_t m_bZoneMarker = 0;
    float m_fHintRecharge = 60.0f;
    float m_fHogHintRecharge = 60.0f;
    float m_fSkipRecharge = 60.0f;
    uint8_t m_bRecharging = 0;
    uint8_t m_bFastRecharge = 0;
    uint8_t m_bButtonsActive = 1;
    float m_fNotReadyHintTime = 0.0f;
    float m_fNotReadySkipTime = 0.0f;
    float m_fPushFade = 1.0f;
    float m_fDialogDelay = 3.0f;
    std::shared_ptr<CDialog> m_pDialog;
    uint8_t m_bShowExits = 0;
    std::vector<SExitArrow> m_vecExitArrows;
    float m_fShowExitsTime = 0.0f;
    std::vector<SSlideRecord> m_vecSlide;
    float m_fSlide = 0.0f;
    float m_fSlideSpeed = 2.0f;
    uint8_t m_bPortalHover = 0;
    qorgame::CBaseObject* m_pHintTarget = nullptr;
    float m_fSlideY = 0.0f;
    float m_fSlideVel = 0.0f;
    float m_fSlideAccel = 0.0f;
    int32_t m_eSlideState = 0;
    int32_t m_eSlideStatePrev = 0;
    float m_fHogListTime = 0.0f;
    std::vector<SFoundFlight> m_vecFoundFlights;
    int32_t m_nFoundHighlight = 0;
    float m_fFoundHighlightAlpha = 0.0f;
    qorgame::Vec3f m_vHintTargetPos;
    uint8_t m_bItemHintRun = 0;
    float m_fItemHintTime = 0.0f;
    uint8_t m_bThog = 0;
    uint8_t m_bTapMove = 0;
    uint8_t m_bMiniGameGuide = 0;
    float m_fPadRepeat = 0.6f;
    float m_fPadRepeatDelay = 0.6f;
    uint8_t m_bPadUsed = 0;
    uint8_t m_bIsMenuScene = 0;
    uint8_t m_bHiddenByDeveloper = 0;
    std::vector<qorgame::CGUIForm*> m_vecOverlayForms;
    // The engine's timers carry no period; the four are kept in their order.
    std::array<std::unique_ptr<qorcore::CBaseTimer>, 4> m_apTimers;
    // The hint logic's two running clocks in the hidden-object use form (each wraps above 10000 s); the first is
    // what RotateRecentPickTimes records.
    std::array<float, 2> m_afHintClocks{};
    // Set when a hidden-object list starts with nothing found; the list's timer runs while it is set.
    uint8_t m_bFastHogRun = 0;
    // Where the cursor was at its last update (the held item follows it).
    qorgame::Vec3f m_vCursorPos;
    // The glow levels of the hint and skip buttons (0 to 1).
    float m_fHintGlow = 0.0f;
    float m_fSkipGlow = 0.0f;
    // The group records of the current hidden-object list as the episode last built them; the episode also builds
    // into it when it prepares a list (GetHogList on the logic's link).
    std::vector<SHogListLine> m_vecHogGroups;

private:
    // The steps of Load, in their order.
    void LoadPanelModels(uint32_t flags);
    void LoadSlotGeometry(uint32_t flags);
    void LoadHogLines();
    void LoadHintEffects();
    void LoadArrowTextures();
    void LoadCursorModels(uint32_t flags);
    bool LoadSideWindows(uint32_t flags);
    // The text key of an item of the logic's tables (0 ordinary, 1 region, 2 scene); empty when it has none.
    static std::wstring LookUpItemTextKey(const std::wstring& name, int32_t type);
};

// Game-wide values of the panel's hint logic: the three recharge timers in seconds (hint in ordinary scenes and
// mini-games with hints, hint in hidden-object scenes, skip in mini-games) and the slide depth published from the
// animated buttons' layout. The timers are the current profile's `HintRecharge` entries 0, 1 and 2.
extern float& g_fHintRechargeTimer;
extern float& g_fHogHintRechargeTimer;
extern float& g_fSkipRechargeTimer;
extern int32_t g_nPanelSlideDepth;
// Set when the gamepad took an item from the strip while nothing was selected; the panel shows itself while it is set.
extern bool g_bItemTakenWithGamepad;
// Seconds since the hint or the skip was last used (both buttons reset it).
extern float g_fTimeSinceHint;
