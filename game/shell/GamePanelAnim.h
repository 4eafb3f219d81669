#pragma once
// The in-game panel's companion form with its animated buttons (diary, map, tasks, strategy guide), the side
// decorations, the swaying decorations from "data\interface\gamepanel\game_panel_anim.xml" and the hint and skip
// recharge displays. The panel makes exactly one, loads it from the panel's own form file and drives it every frame.
//
// Ownership: the widgets belong to the form and are held here as plain pointers (null when the form lacks them);
// the book frames, the decoration animations, the swaying decorations and the recharge models are made here and
// owned here, freed by Release, by a second Load and by the destructor. The slide list points into both; Release
// empties it, so a slide before the panel rebuilds the list moves nothing.
//
// The buttons reach the episode through its link (a link that is not a full episode counts as none), the panel, the
// diary and the map through the current logic, the guide and message windows through the game object; each is
// skipped when missing. Sources: GamePanelAnim.cpp (construction, load, release, drawing, pointer),
// GamePanelAnimButtons.cpp (the diary, map and strategy buttons and their records), GamePanelAnimLayout.cpp (placement
// and slide), GamePanelHintSkip.cpp (the recharge display). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "gui/GUIForm.h"
#include "objects/GeometryMath.h"

class CSceneEpisodeLink;
class CBaseEpisod;
class CMaxAnim2;

namespace qorgame
{
class CMouseCursor;
class CStaticObject3D;
} // namespace qorgame

namespace ParticleEngine
{
class CParticleEffect;
}

class CGamePanelAnim : public qorgame::CGUIForm
{
public:
    // The game button of one panel function: the widget shown while its window is closed, the one used while it is
    // open, the caption that fades in under the pointer and a spare widget that only follows the layout and slide.
    struct SGamePanelButton
    {
        SGamePanelButton() = default;
        virtual ~SGamePanelButton() = default;

        // Stores the pointers and both flags; the label starts invisible.
        virtual void Init(uint32_t flags, qorgame::CGUIBaseObject* main, qorgame::CGUIBaseObject* second,
                          qorgame::CGUIBaseObject* label, qorgame::CGUIBaseObject* extra, uint8_t visible,
                          uint8_t pickable);
        virtual void RegisterSlide(CGamePanelAnim& owner, int32_t sign);
        // The label, while it shows at all and the pointer is not a touch.
        virtual void RenderNameLabel();
        // Of the main widget (0) or the second (1); (0, 0, 0) otherwise or when missing.
        virtual qorgame::Vec3f GetPosition(int32_t which);
        // Fades the label in while the pointer is over the button (+1.5 a second), out otherwise (-2.5 a second).
        virtual void UpdateNameLabel(float dt);
        virtual void SetNameAlpha(float alpha);
        // The second face (the close button while the window is open) lets go of the pointer: outside the window it
        // is not updated, and a window closed by a key or from elsewhere left it over the button, which kept the
        // caption up in every later scene.
        virtual void ReleaseSecond();
        // False while not pickable or for a missing widget.
        virtual bool Pick(qorgame::CMouseCursor* cursor, int32_t which);
        // Nothing moves when either factor is 0.
        virtual void Layout(float sideX, float sideZ);
        // Forgets the widgets; both flags back to 1.
        virtual void Reset();

        qorgame::CGUIBaseObject* m_pMain = nullptr;
        qorgame::CGUIBaseObject* m_pSecond = nullptr;
        qorgame::CGUIBaseObject* m_pNameLabel = nullptr;
        qorgame::CGUIBaseObject* m_pExtra = nullptr;
        uint8_t m_bVisible = 1;
        uint8_t m_bPickable = 1;
    };

    // The animated part of the diary or map button: the frames of the book, an optional particle effect and the
    // decoration animations, with the attention run's clock.
    struct SDiaryButtonEffect
    {
        struct SAnim
        {
            std::unique_ptr<CMaxAnim2> pObject;
            // Drawn only while the button is under the pointer.
            uint8_t bSelOnly = 0;
        };

        SDiaryButtonEffect();
        virtual ~SDiaryButtonEffect();

        // Frames prefix + "_01" onwards (a frame that does not load stays a null entry), the particle effect when
        // a file is given, the decoration animations from the elements of that name in the decoration file.
        virtual void Init(uint32_t flags, const std::wstring& prefix, int32_t count, const std::wstring& particleFile,
                          const std::wstring& elementName);
        virtual void RegisterSlide(CGamePanelAnim& owner, int32_t sign);
        virtual void Layout(float sideX, float sideZ, const qorgame::Vec3f& particlePosition);
        // Starts an attention run.
        virtual void Start();
        // A one-second fade at both ends of the run.
        virtual void UpdateParticleAlpha();
        virtual void RenderFrame(int32_t mode);
        virtual void UpdateAnims(bool hovered, float dt);
        // 3: the animations that are not selection-only; 4: all of them.
        virtual void RenderAnims(int32_t mode);
        virtual void ClampFrame();
        virtual void Release();
        // Play command 1 (restart, looping) on every decoration animation.
        void RestartAnims();

        std::unique_ptr<ParticleEngine::CParticleEffect> m_pParticles;
        std::vector<std::unique_ptr<qorgame::CStaticObject3D>> m_vecFrames;
        int32_t m_nFrame = 0;
        int32_t m_nFrameCount = 0;
        // Seconds left of the attention run; 0 when none runs.
        float m_fTime = 0.0f;
        float m_fDuration = 5.0f;
        std::vector<SAnim> m_vecAnims;
        // 4 while the button is under the pointer, else 3.
        int32_t m_nAnimMode = 3;
        uint8_t m_bCloseSoundPending = 0;
    };

    // The recharge picture of the hint or skip button: a plate, a frame, the icon, a loader bar filled by moving a
    // mask in front of it, and a marker that rides with the mask.
    struct SHintSkip
    {
        enum EModel
        {
            kPlate = 0,
            kFrame,
            kIcon,
            kBar,
            kMask,
            kMarker,
            kModelCount
        };

        SHintSkip();
        virtual ~SHintSkip();

        // A model for each non-empty name from "i_game_panel.qorm"; one that fails stays null.
        virtual void Init(uint32_t flags, const std::array<std::wstring, kModelCount>& names, float fillWidth);
        // The bar's depth; the mask lies 5 units in front of it.
        virtual void SetDepth(float y);
        // The mask and the marker back at the empty-bar place.
        virtual void SetReady();
        // f from 1 (empty) down to 0 (full).
        virtual void SetFill(float f);
        virtual void RegisterSlide(CGamePanelAnim& owner, int32_t sign);
        virtual void Render(bool show, qorgame::CBaseObject* readyButton, float total, float elapsed);
        virtual void RenderIdle();
        virtual void RenderCharging(float total, float elapsed);
        virtual void Layout(float sideX, float sideZ);
        virtual void Release();

        qorgame::CStaticObject3D* Model(EModel which) const { return m_apModels[which].get(); }

        std::array<std::unique_ptr<qorgame::CStaticObject3D>, kModelCount> m_apModels;
        float m_fFillBaseX = 0.0f;
        float m_fMarkerOffset = 0.0f;
        float m_fFillWidth = 0.0f;
    };

    // A swaying decoration and its half of the screen (-1 left, +1 right).
    struct SSwayObject
    {
        std::unique_ptr<qorgame::CBaseGeometryObject> pObject;
        int32_t nSide = 1;
    };

    // One object of the slide list (not owned): hidden = vBase + nSign * vOffset.
    struct SSlideRecord
    {
        qorgame::CBaseGeometryObject* pObject = nullptr;
        int32_t nSign = 0;
        qorgame::Vec3f vBase;
        std::array<float, 5> afUnused{};
        qorgame::Vec3f vOffset;
    };

    CGamePanelAnim();
    ~CGamePanelAnim() override;

    using qorgame::CGUIForm::Load;
    // Release (0), then the form; false, with "Init form GamePanelAnim", when the form does not load. Without the
    // decoration file (or its "Objects") the form is kept and nothing else is set up: true.
    bool Load(const wchar_t* path, uint32_t flags) override;
    // Layout.
    bool ReInitChangeFov() override;
    // The form's frame for every child except the diary, map and strategy widgets, which their buttons update in
    // UpdateButtons by the episode's state: a widget updated twice in one frame loses its click, since the first
    // update takes the release. The form has no pointer input of its own.
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;

    virtual void InitButtons(uint32_t flags);
    virtual void OnEpisodeChanged(CSceneEpisodeLink* episode);
    virtual bool IsCursorOverButtons(qorgame::CMouseCursor* cursor, bool a, bool b, bool c, CSceneEpisodeLink* episode);
    // (0, 0, 0) while the widget is missing.
    virtual qorgame::Vec3f GetMapButtonPosition();
    virtual qorgame::Vec3f GetDiaryButtonPosition();
    virtual void UpdateSwayObjects(float dt);
    // While restricted, only the button named by allowedTarget reacts; blockClicks keeps the diary shut.
    virtual void UpdateButtons(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* episode,
                               const std::wstring& allowedTarget, bool restricted, int32_t blockClicks);
    virtual void UpdateDiaryButton(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* episode,
                                   const std::wstring& allowedTarget, bool restricted, int32_t blockClicks);
    // kind 0 or 1: the book follows the diary window's fade; 2: the attention run.
    virtual void SetDiaryFrame(int32_t kind, CSceneEpisodeLink* episode);
    virtual void UpdateMapButton(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* episode,
                                 const std::wstring& allowedTarget, bool restricted, int32_t blockClicks);
    virtual void SetMapFrame(int32_t kind);
    virtual void UpdateStrategyButton(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* episode);
    virtual void RenderBack();
    virtual void RenderTop();
    virtual void RenderDiaryButton(CSceneEpisodeLink* episode);
    virtual void RenderMapButton(CSceneEpisodeLink* episode);
    virtual void RenderHook();
    virtual void RenderStrategyButton();
    virtual void RenderHintDisplay(bool show, qorgame::CBaseObject* readyButton, float total, float elapsed);
    virtual void RenderSkipDisplay(bool show, qorgame::CBaseObject* readyButton, float total, float elapsed);
    virtual void PlayDiaryAttention();
    virtual void PlayDiaryCloseSound();
    virtual void SlideIn(float t);
    virtual void SlideOut(float t);
    virtual void SetHiddenPositions();
    virtual void SetShownPositions();
    virtual void RegisterSlideObjects();
    // A null object is ignored.
    virtual void AddSlideObject(qorgame::CBaseGeometryObject* object, int32_t sign);
    virtual void SetHintReady();
    virtual void SetSkipReady();
    virtual void SetHintFill(float fill);
    virtual void SetSkipFill(float fill);
    virtual void EpisodeLostHook();

    // Every placement of the buttons, decorations and displays for the current screen; the slide list's shown
    // positions follow.
    void Layout();
    // The buttons' anchoring: to the bottom when sideZ < 0, else to the edges, then pinned to the bottom edge.
    static void AnchorObject(qorgame::CBaseGeometryObject* object, float sideX, float sideZ);
    // z = stored z - half the extra height; x is kept. Nothing for a null object.
    static void PinToBottom(qorgame::CBaseGeometryObject* object);

    // --- Members, in their order.
    SGamePanelButton m_diaryButton;
    SDiaryButtonEffect m_diaryEffect;
    SGamePanelButton m_mapButton;
    SDiaryButtonEffect m_mapEffect;
    SGamePanelButton m_tasksButton;
    std::vector<SSwayObject> m_vecSway;
    SHintSkip m_hint;
    SHintSkip m_skip;
    std::vector<SSlideRecord> m_vecSlideRecords;
    qorgame::CGUIBaseObject* m_pLeftDecorShadow = nullptr;
    qorgame::CGUIBaseObject* m_pLeftSide = nullptr;
    qorgame::CGUIBaseObject* m_pRightDecorShadow = nullptr;
    qorgame::CGUIBaseObject* m_pRightSide = nullptr;
    qorgame::CGUIBaseObject* m_pLeftSideTop = nullptr;
    qorgame::CGUIBaseObject* m_pRightSideTop = nullptr;
    qorgame::CGUIBaseObject* m_pBStrategy = nullptr;
    uint8_t m_bStrategyShown = 0;

    // The panel layout constants.
    int32_t m_nSlideDepth = 86;
    qorgame::Vec3f m_vItemOffset{60.0f, 0.0f, -45.0f};
    qorgame::Vec3f m_vItemOffsetWin{38.0f, 0.0f, -30.0f};
    float m_fHintSpeed = 75.0f;
    float m_fSlideDistance = 200.0f;
    std::array<float, 10> m_afAnimLayout{-50.0f, 0.0f, -73.0f, 50.0f, 0.0f, -73.0f, -247.0f, 0.0f, -341.0f, 86.0f};
    SRGBColor m_cHogLineColour{1.0f, 1.0f, 1.0f, 1.0f};
    SRGBColor m_cHogLineColourOff{1.0f, 0.2078f, 0.2078f, 1.0f};

private:
    // OpenDiaryFromPanel and OpenMapFromPanel: the panel stops its hint marks and takes back the held item first.
    void OpenFromPanel(CBaseEpisod* episode, bool diary);
    void ReleaseParts();
};

// The decoration file of the animated buttons.
extern const wchar_t* const kGamePanelAnimFile;
// The episode behind the link; null for none or a link that is not a full episode.
CBaseEpisod* GamePanelEpisod(CSceneEpisodeLink* episode);
// The episode's diary states: opening, open, closing.
bool IsDiaryOnScreen(int32_t state);
