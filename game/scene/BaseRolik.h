#pragma once
// One video cut-scene: a full-screen clip with its sound track, an optional voice-over and music, timed subtitle
// lines and a skip button, described by one small XML file (root "Rolik"). The logic makes one object per entry of
// the cut-scene list and keeps it; the episode or the logic loads it, starts it with the cut-scene window, updates
// and draws it each frame, and unloads it once both end marks are set: m_bEnded (skipped, or the clip stopped) and
// m_bFadeDone (the window's closing fade has passed; set at the start when there is no window).
//
// The window belongs to the shell and is reached through CSceneRolikWindowLink. The clip plays on the engine's
// video object; the sounds go through the game sound system. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/BaseObject.h"
#include "text/TextManager.h"

namespace qorgame
{
class CVideoObject3D;
class CGameSoundSystem;
} // namespace qorgame

// The cut-scene window as the cut-scene drives it: its skip button, subtitle text, closing fade and drawing.
class CSceneRolikWindowLink
{
public:
    virtual ~CSceneRolikWindowLink() = default;
    // The group and name of the skip button the window watches.
    virtual void SetSkipButton(const std::wstring& group, const std::wstring& name) = 0;
    // The opacity of the window's fade object.
    virtual void SetFadeOpacity(float opacity) = 0;
    virtual void Open() = 0;
    // Stops the window's secondary object.
    virtual void StopSecondary() = 0;
    // Empties the window's current text.
    virtual void ClearCurrentText() = 0;
    // The subtitle shown; empty clears it.
    virtual void SetText(const std::wstring& text) = 0;
    // The closing fade: its value counts up from 0 in the window's update once started.
    virtual void SetClosingFade(float value, bool started, bool ready) = 0;
    virtual float GetClosingFade() = 0;
    virtual bool IsClosingFadeStarted() = 0;
    // 1 when the player pressed skip.
    virtual int32_t Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
    virtual void Render() = 0;
    virtual void RenderWithoutBlackEnd() = 0;
};

// One subtitle line, shown while Time1 < time < Time2.
struct SRolikText
{
    std::wstring Text;
    qorgame::SInitInfoKeyText KeyText;
    float Time1 = 0.0f;
    float Time2 = 0.0f;
};

class CBaseRolik : public qorgame::CBaseObject
{
public:
    // The cut-scene of that XML (may be empty); nothing is loaded.
    explicit CBaseRolik(const wchar_t* fileName = nullptr);
    CBaseRolik(const CBaseRolik&) = delete;
    CBaseRolik& operator=(const CBaseRolik&) = delete;
    // Release.
    ~CBaseRolik() override;

    // --- Object operations.
    using CBaseObject::Load;
    // Creates the clip when there is none; true.
    bool Load(uint32_t flags) override;
    // While playing: the clip, then the window (plain with the black end, else without it); true.
    bool Render() override;
    // The frame: first the start of the clip and voice-over (with a step of 0), then time, subtitles, skip and the
    // end marks. 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    bool ReInit() override;
    // Scales the clip to cover the screen now; a clip without a valid design size keeps scale 1.0.
    bool ReInitChangeFov() override;
    // Drops the window, the subtitle lines and the clip; true.
    bool Release(int32_t mode) override;
    // Deletes the clip; true.
    bool UnLoad(uint32_t flags) override;
    void SetAlpha(float alpha) override;
    // The clip and the named sound track, voice-over and music.
    void Pause() override;
    void UnPause() override;

    // --- Its own operations.
    virtual bool IsLastRolik();
    virtual bool IsRateRolik();
    // Every line with a key takes its text again; the line shown is shown again.
    virtual void ReLoadTexts();
    // Reads the XML (a null path keeps m_FileName) and creates the clip; false when the file or its root "Rolik" is
    // missing. A clip that cannot be created leaves Video null (logged) and the load still succeeds.
    virtual bool LoadFromXML(const wchar_t* path, uint32_t flags);
    virtual bool LoadFromXML(uint32_t flags);
    // Starts from the beginning with that window (may be empty); true.
    virtual bool Start(const std::shared_ptr<CSceneRolikWindowLink>& window);

    std::wstring m_FileName;
    bool m_bLoad = false;
    std::unique_ptr<qorgame::CVideoObject3D> Video;
    // Seconds played: the clip's display time, never decreasing.
    float m_Time = 0.0f;
    bool m_bLoop = false;
    bool m_bLastRolik = false;
    bool m_bRateRolik = false;
    std::vector<SRolikText> m_vTexts;
    int32_t m_CurrentText = -1;
    float m_TimeEnd = 1000.0f;
    float m_TimeEnd2 = 0.0f;
    std::wstring Sound;
    std::wstring m_Music;
    std::wstring m_Voiceover;
    // 0 never started, -1 started and waiting for the first update, 1 playing.
    int32_t m_PlayState = 0;
    std::wstring m_VideoName;
    std::wstring m_VideoFile;
    std::wstring m_SkipGroup;
    std::wstring m_SkipName;
    float m_Width = -1.0f;
    float m_Height = -1.0f;
    float m_ClipWidth = -1.0f;
    float m_ClipHeight = -1.0f;
    std::shared_ptr<CSceneRolikWindowLink> m_pInterface;
    bool m_bSkipped = false;
    bool m_bEnded = false;
    bool m_bFadeDone = false;
    bool HideOnLevel = false;
    bool m_bBlackEnd = true;
    float m_TimeToHide = 2.0f;
    bool m_bPlayMusic = false;
    float m_VolumeAmbienBack = 0.0f;
    // Frame time since the first update (the sum of the steps), which the closing fade waits for.
    float m_FrameTime = 0.0f;

protected:
    // A new video object for the clip; tests hand in a recording one.
    virtual std::unique_ptr<qorgame::CVideoObject3D> NewVideo();
    // Computes the clip size and creates the clip; false (Video null) when it cannot be created.
    bool CreateVideo();
    // The size that covers the screen keeping the design aspect; false when the design size is not valid.
    bool CoverSize(float& width, float& height) const;
};

// The game sound system the cut-scenes play through; null (the default) means the engine's. Not owned.
void SetRolikGameSoundSystem(qorgame::CGameSoundSystem* sounds);
