#pragma once
// The game's loading screen: the models that "data/interface/windows/loadprogress.xml" lists, drawn in order; the
// models marked as bars shrink from full to nothing between the first shown progress and 100. Ending a loading run
// also sets the engine's device-performance level from the total loading time. Main thread only.

#include <memory>

#include "app/LoadProgressWinClassic.h"

class CAppConfig;

class CLoadProgress : public CLoadProgressWinClassic
{
public:
    static constexpr const wchar_t* kLayoutFile = L"data/interface/windows/loadprogress.xml";

    // Reads the layout and loads its models; false when the layout does not load.
    bool LoadObjects() override;
    void OnBeforeDraw() override;
    // Every loaded bar takes the bar's scale as its X scale.
    void UpdateObjects() override;
    void DrawObjects() override;
    // The base's end, then the device-performance level (entries 3 and 1) from the total loading time.
    void End() override;
    ~CLoadProgress() override;

    // The bar's scale: 1 at the first shown progress, 0 at 100.
    float GetBarScale() const;
};

// The loading screen; made at start-up, deleted by the application's release.
extern std::unique_ptr<CBaseLoadProgress> g_pLoadProgress;

// The loading screen has stopped the load on purpose (a close, the session's end, the loop's end): the loaders that
// then fail, and the start they fail, log no error, since the program only does what it was asked to.
bool IsLoadStopped();

// Start-up: the shared engine objects, then the loading screen (with the application installed as what it asks),
// then the configuration, which it answers (made when it does not exist yet).
CAppConfig* CreateLoadProgress();
