#pragma once
// The loading screen's logic. Loading code calls `Step` at every progress point: it keeps the window responsive
// (while it pumps messages itself), advances the start-up logos, turns the point into a target on the bar from the
// previous run's recorded times (CProgressTracker) and redraws when it is due. Until the main loop runs the screen
// draws frames of its own; afterwards it is drawn inside the game's frames ("embedded"). Drawing belongs to the
// subclasses: CLoadProgressWinClassic draws a frame through the render system, CLoadProgress holds the screen's
// models. One object exists, `g_pLoadProgress`. Main thread only.

#include <memory>
#include <vector>

#include "app/BaseLogoApp.h"
#include "app/ProgressTracker.h"
#include "core/Timer.h"

class CBaseAppConfig;

namespace qorgame
{
class CStaticObject3D;
}

// One model of the screen.
struct SLoadProgressObject
{
    bool m_bLoaded = false;
    // The model is a bar: it shrinks as loading advances.
    bool m_bBar = false;
    bool m_bRender2D = true;
    // Read from the layout, not used further.
    float m_fXMove = 0.0f;
    float m_fZMove = 0.0f;
    std::shared_ptr<qorgame::CStaticObject3D> m_pObject;
};

class CBaseLoadProgress
{
public:
    // Below this many seconds since the last redraw a step redraws only for a real change of the bar.
    static constexpr float kRedrawInterval = 0.1f;
    // Below this step time, a step that is not due never redraws (when the screen draws its own frames).
    static constexpr float kMinStepTime = 0.04f;
    // The longest time step the logos are given.
    static constexpr float kMaxLogoStep = 0.1f;

    CBaseLoadProgress() = default;
    CBaseLoadProgress(const CBaseLoadProgress&) = delete;
    CBaseLoadProgress& operator=(const CBaseLoadProgress&) = delete;

    // The screen's models; true in the base.
    virtual bool LoadObjects();
    // Called before a redraw that `RequestRefresh` asked for; nothing in the base.
    virtual void OnBeforeDraw();
    // Brings the models up to the shown progress before a redraw; nothing in the base.
    virtual void UpdateObjects();
    // Draws the models; nothing in the base.
    virtual void DrawObjects();
    // Draws the screen; true in the base.
    virtual bool Render(float dt);
    // Runs the application's message pump and updates the input, the write cache and the cursor; false when the
    // application's loop has ended.
    virtual bool PumpMessages();
    // Starts a loading run, not stopped: the logos of `logoFolder` (when a folder and a configuration are given), a
    // new tracker and the models. False (with the error "CBaseLoadProgress. Load objects") when the models do not load.
    virtual bool Init(bool waitActive, const wchar_t* logoFolder, CBaseAppConfig* config);
    // Ends the run (and a stop asked for it): saves the tracker, shows the bar full and logs the total time.
    virtual void End();
    // 2 when the bar is full and was full from the first point, 1 when it is full, the first point was taken and
    // no logo shows, else 0.
    virtual int GetState();
    // One progress point; false when loading is to stop (aborted, or the application's loop ended).
    virtual bool Step();
    virtual void RequestRefresh();
    // Every later step of this run fails.
    virtual void Abort();
    // Releases the models, the logos and the tracker.
    virtual bool Release();
    // After display changes; true.
    virtual bool ReInit();
    virtual void SetPumpMessages(bool pump);
    virtual void SetEmbedded(bool embedded);
    virtual ~CBaseLoadProgress();

    float GetProgress() const { return m_fProgress; }
    float GetFirstProgress() const { return m_fFirstProgress; }
    float GetTarget() const { return m_fTarget; }
    float GetTotalTime() const { return m_fTotalTime; }
    bool IsStarted() const { return m_bStarted; }
    bool IsEmbedded() const { return m_bEmbedded; }
    // Loading is to stop on purpose: aborted, or the application's loop has ended. A load that fails then has failed
    // because it was asked to, which is no fault to log.
    bool IsStopped() const;
    CBaseLogoApp* GetLogo() const { return m_pLogo.get(); }
    CProgressTracker* GetTracker() const { return m_pTracker.get(); }
    const std::vector<SLoadProgressObject>& GetObjects() const { return m_listObjects; }

protected:
    float m_fProgress = 0.0f;
    float m_fFirstProgress = 0.0f;
    bool m_bStarted = false;
    // The target of the last point in percent; -100 when that point came too soon after the previous one.
    float m_fTarget = 0.0f;
    float m_fTimeSinceDraw = 0.0f;
    float m_fTotalTime = 0.0f;
    std::vector<SLoadProgressObject> m_listObjects;
    std::shared_ptr<CProgressTracker> m_pTracker;
    std::shared_ptr<CBaseLogoApp> m_pLogo;
    qorcore::CTimerWinClassic m_timer;
    bool m_bRefresh = false;
    bool m_bAborted = false;
    bool m_bWaitActive = false;
    bool m_bPumpMessages = false;
    bool m_bEmbedded = false;
};
