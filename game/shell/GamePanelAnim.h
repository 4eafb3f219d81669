#pragma once
// The in-game panel's companion form with its animated buttons (diary, map, tasks, strategy guide), the side
// decorations and the hint and skip recharge displays. The panel makes exactly one, loads it from the panel's own
// form file and drives it every frame.
//
// What is built: the form's load (a missing or broken form fails, so the panel's load fails with it) and the layout
// constants that the panel copies (SyncLayoutFromAnim). Not built yet, with neutral bodies (nothing, false, zero):
// the buttons and their effects, the decoration file, the placement and slide, the recharge displays. Main thread
// only.

#include <array>
#include <cstdint>
#include <string>

#include "core/Color.h"
#include "gui/GUIForm.h"
#include "objects/GeometryMath.h"

class CSceneEpisodeLink;

namespace qorgame
{
class CMouseCursor;
}

class CGamePanelAnim : public qorgame::CGUIForm
{
public:
    CGamePanelAnim();
    ~CGamePanelAnim() override;

    using qorgame::CGUIForm::Load;
    // Release (0), then the form; false, with "Init form GamePanelAnim", when the form does not load.
    bool Load(const wchar_t* path, uint32_t flags) override;
    bool ReInitChangeFov() override;
    bool Release(int32_t mode) override;

    virtual void InitButtons(uint32_t flags);
    virtual void OnEpisodeChanged(CSceneEpisodeLink* episode);
    virtual bool IsCursorOverButtons(qorgame::CMouseCursor* cursor, bool a, bool b, bool c, CSceneEpisodeLink* episode);
    // (0, 0, 0) while the buttons are not built.
    virtual qorgame::Vec3f GetMapButtonPosition();
    virtual qorgame::Vec3f GetDiaryButtonPosition();
    virtual void UpdateSwayObjects(float dt);
    virtual void UpdateButtons(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* episode,
                               const std::wstring& allowedTarget, bool restricted, int32_t blockClicks);
    virtual void UpdateStrategyButton(float dt, qorgame::CMouseCursor* cursor, CSceneEpisodeLink* episode);
    virtual void RenderBack();
    virtual void RenderTop();
    virtual void RenderDiaryButton(CSceneEpisodeLink* episode);
    virtual void RenderMapButton(CSceneEpisodeLink* episode);
    virtual void RenderHook();
    virtual void RenderStrategyButton();
    virtual void PlayDiaryAttention();
    virtual void PlayDiaryCloseSound();
    virtual void SlideIn(float t);
    virtual void SlideOut(float t);
    virtual void SetHiddenPositions();
    virtual void SetShownPositions();
    virtual void RegisterSlideObjects();
    virtual void AddSlideObject(qorgame::CBaseGeometryObject* object, int32_t sign);
    virtual void SetHintReady();
    virtual void SetSkipReady();
    virtual void SetHintFill(float fill);
    virtual void SetSkipFill(float fill);
    virtual void EpisodeLostHook();

    // The panel layout constants.
    int32_t m_nSlideDepth = 86;
    qorgame::Vec3f m_vItemOffset{60.0f, 0.0f, -45.0f};
    qorgame::Vec3f m_vItemOffsetWin{38.0f, 0.0f, -30.0f};
    float m_fHintSpeed = 75.0f;
    float m_fSlideDistance = 200.0f;
    std::array<float, 10> m_afAnimLayout{-50.0f, 0.0f, -73.0f, 50.0f, 0.0f, -73.0f, -247.0f, 0.0f, -341.0f, 86.0f};
    SRGBColor m_cHogLineColour{1.0f, 1.0f, 1.0f, 1.0f};
    SRGBColor m_cHogLineColourOff{1.0f, 0.2078f, 0.2078f, 1.0f};
};
