// The display-mode operations of the platform application: re-creating the window and the device for new
// parameters, following desktop changes, and the switches between windowed, full-screen and test-frame play.

#include "app/AppGlobals.h"
#include "app/AppSettingsWinClassic.h"
#include "app/GameAppWinClassic.h"
#include "app/UserSettingsXml.h"
#include "core/DebugLog.h"
#include "render/RenderSystemWinClassic.h"
#include "window/WindowSystemWinClassic.h"

bool CGameAppWinClassic::ReInitRender(qorcore::SDevInitParams& params, bool reinitDevice, bool reinitObjects,
                                      bool retry, bool saveSettings)
{
    qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
    if (rs == nullptr)
    {
        return false;
    }
    const bool testFrameOnEntry = m_bTestFrameOn || m_bTestFrameMinOn;
    CalculateFovXFovY(params);
    rs->Set2DSizeInfo(FovX, FovY);
    rs->Set2DOrthoInfo(FovX, FovY);
    if (reinitDevice)
    {
        qorcore::CWindowSystemWinClassic* windows = qorcore::CGlobalWindowSystemGetInstance2();
        if (windows == nullptr)
        {
            return false;
        }
        m_bTestFrameOn = false;
        m_bTestFrameMinOn = false;
        if (!windows->ReInit(params.iWidth, params.iHeight, params.bFullScreen, true, qorplatform::WindowHandle::None))
        {
            QOR_LOG_ERROR("", L"CGameAppWinClassic::ReInitRender. Re init window system.");
            return false;
        }
        if (!rs->ReInitChangeSizeWindow(nullptr, params))
        {
            QOR_LOG_ERROR("", L"CGameAppWinClassic::ReInitRender. Re init render system.");
            if (retry)
            {
                // Back to the parameters that worked.
                ReInitRender(g_DisplayParams, true, reinitObjects, false, true);
            }
            return false;
        }
        rs->SetSyncInterval(false);
    }
    g_DisplayParams = params;
    if (g_DisplayParams.bFullScreen)
    {
        LastFullscreenMode = SAppDisplayMode{g_DisplayParams.iWidth, g_DisplayParams.iHeight,
                                             g_DisplayParams.iRefreshRate, g_DisplayParams.iFormat};
    }
    if (saveSettings && !testFrameOnEntry)
    {
        SaveVideoSettings();
    }
    ResetDefaultCamera();
    if ((reinitDevice || reinitObjects) && !ReInit())
    {
        QOR_LOG_ERROR("", L"CGameAppWinClassic::ReInitRender. ReInit.");
        return false;
    }
    ReInitChangeFov();
    rs->ReInitGlobalAmbient();
    return true;
}

bool CGameAppWinClassic::CorrectDisplaySettings()
{
    bool desktopChanged = false;
    qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
    if (iMessageChangeDisplaySetting > 0)
    {
        QOR_LOG_INFO("", L"CorrectDisplaySettings. iMessageChangeDisplaySetting > 0");
        GetSizeDesktop();
        SavedDesktopWidth = DesktopWidth;
        SavedDesktopHeight = DesktopHeight;
        qorcore::CGlobalWindowSystemGetInstance2()->SetSizeDesktop(DesktopWidth, DesktopHeight, WorkArea);
        rs->SetSizeDesktop(DesktopWidth, DesktopHeight);
        iMessageChangeDisplaySetting = 0;
        FindBestFullscreenMode();
        desktopChanged = true;
    }
    if (m_bTestFrameOn || m_bTestFrameMinOn)
    {
        return true;
    }
    QOR_LOG_INFO("", L"CGameAppWinClassic::CorrectDisplaySettings. Begin.");
    QOR_LOG_INFO("", L"CorrectDisplaySettings. wDesktop = %i hDesktop = %i", DesktopWidth, DesktopHeight);
    bool reinit = false;
    if (rs != nullptr)
    {
        FindBestWindowedMode();
        if (!rs->GetFullScreen() && (BestWindowedMode.IsEmpty() || BestWindowedMode.iWidth != g_DisplayParams.iWidth ||
                                     BestWindowedMode.iHeight != g_DisplayParams.iHeight))
        {
            reinit = true;
        }
        if (static_cast<uint32_t>(g_DisplayParams.iScreenOrientation) != rs->GetScreenOrientation())
        {
            reinit = true;
        }
    }
    if (reinit || m_iDisplayCorrectionRequest >= 100)
    {
        m_iDisplayCorrectionRequest = 0;
        bool changed = false;
        if (!InitRenderParams(g_DisplayParams, changed))
        {
            QOR_LOG_ERROR("", L"CGameAppWinClassic::CorrectDisplaySettings. InitRenderParams.");
            return false;
        }
        reinit = reinit || changed;
    }
    m_iDisplayCorrectionRequest = 0;
    if (!ReInitRender(g_DisplayParams, reinit, desktopChanged, false, reinit))
    {
        QOR_LOG_ERROR("", L"CGameAppWinClassic::CorrectDisplaySettings. ReInitRender.");
        return false;
    }
    QOR_LOG_INFO("", L"CGameAppWinClassic::CorrectDisplaySettings. OK!");
    return true;
}

void CGameAppWinClassic::ReInitRenderForChangeSize()
{
    bool changed = false;
    InitRenderParams(g_DisplayParams, changed);
    if (!ReInitRender(g_DisplayParams, true, true, false, true))
    {
        QOR_LOG_ERROR("", L"CGameAppWinClassic::ReInitRenderForChangeSize. ReInitRender.");
    }
}

int CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen()
{
    QOR_LOG_INFO("", L"CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen. Begin.");
    if (qorcore::CGlobalRenderSystemGetInstance() != nullptr)
    {
        if (g_DisplayParams.bFullScreen)
        {
            FindBestWindowedMode();
            if (BestWindowedMode.IsEmpty())
            {
                QOR_LOG_ERROR("", L"CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen: Can not run in "
                                  L"window mode");
                return -1;
            }
            g_DisplayParams.bFullScreen = false;
        }
        else
        {
            if (LastFullscreenMode.IsEmpty())
            {
                LastFullscreenMode = BestFullscreenMode;
            }
            if (LastFullscreenMode.IsEmpty())
            {
                QOR_LOG_ERROR("", L"CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen: Can not run in "
                                  L"fullscreen mode");
                return -1;
            }
            g_DisplayParams.bFullScreen = true;
            g_DisplayParams.iWidth = LastFullscreenMode.iWidth;
            g_DisplayParams.iHeight = LastFullscreenMode.iHeight;
            g_DisplayParams.iRefreshRate = LastFullscreenMode.iRefreshRate;
            g_DisplayParams.iFormat = LastFullscreenMode.iFormat;
        }
        bool changed = false;
        InitRenderParams(g_DisplayParams, changed);
        if (!ReInitRender(g_DisplayParams, true, true, false, true))
        {
            QOR_LOG_ERROR("", L"CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen. ReInitRender.");
            return 0;
        }
    }
    QOR_LOG_INFO("", L"CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen. [OK]!");
    return 1;
}

bool CGameAppWinClassic::ChangeScreenModeForTestRamka()
{
    return ChangeScreenModeForTestFrame(false);
}

bool CGameAppWinClassic::ChangeScreenModeForTestRamkaMin()
{
    return ChangeScreenModeForTestFrame(true);
}

bool CGameAppWinClassic::ChangeScreenModeForTestFrame(bool minimum)
{
    const std::wstring name = minimum ? L"CGameAppWinClassic::ChangeScreenModeForTestRamkaMin"
                                      : L"CGameAppWinClassic::ChangeScreenModeForTestRamka";
    bool& flag = minimum ? m_bTestFrameMinOn : m_bTestFrameOn;
    QOR_LOG_INFO("", L"%ls. Begin.", name.c_str());
    if (qorcore::CGlobalRenderSystemGetInstance() == nullptr)
    {
        QOR_LOG_INFO("", L"%ls. [OK]!", name.c_str());
        return true;
    }
    bool changed = false;
    if (flag)
    {
        if (minimum)
        {
            FovMinViewHeight = m_fSavedMinViewHeight;
        }
        LoadVideoSettings();
        InitRenderParams(g_DisplayParams, changed);
        if (!ReInitRender(g_DisplayParams, true, true, false, true))
        {
            QOR_LOG_ERROR("", L"%ls. ReInitRender.", name.c_str());
            return false;
        }
        QOR_LOG_INFO("", L"%ls. [OK]!", name.c_str());
        return true;
    }
    FindBestWindowedMode();
    if (BestWindowedMode.IsEmpty())
    {
        QOR_LOG_ERROR("", L"%ls: Can not run in window mode", name.c_str());
        return false;
    }
    BestWindowedMode.iWidth = static_cast<int32_t>(MinViewWidth);
    BestWindowedMode.iHeight = minimum ? static_cast<int32_t>(TestFrameMinHeight) : static_cast<int32_t>(MinViewHeight);
    if (minimum)
    {
        m_fSavedMinViewHeight = FovMinViewHeight;
        FovMinViewHeight = TestFrameMinHeight;
    }
    if (DoesWindowExceedWorkArea(BestWindowedMode.iWidth, BestWindowedMode.iHeight))
    {
        if (minimum)
        {
            FovMinViewHeight = m_fSavedMinViewHeight;
        }
        FindBestWindowedMode();
        return false;
    }
    g_DisplayParams.bFullScreen = false;
    InitRenderParams(g_DisplayParams, changed);
    const bool done = ReInitRender(g_DisplayParams, true, true, false, false);
    FindBestWindowedMode();
    if (!done)
    {
        if (minimum)
        {
            FovMinViewHeight = m_fSavedMinViewHeight;
        }
        QOR_LOG_ERROR("", L"%ls. ReInitRender.", name.c_str());
        return false;
    }
    flag = true;
    QOR_LOG_INFO("", L"%ls. [OK]!", name.c_str());
    return true;
}
