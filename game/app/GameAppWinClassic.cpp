#include "app/GameAppWinClassic.h"

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/AppSettingsWinClassic.h"
#include "app/EngineGlobals.h"
#include "app/FrameLimiter.h"
#include "app/UserSettingsXml.h"
#include "core/DebugLog.h"
#include "gui/GUIGlobals.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "render/BaseTextureManager.h"
#include "render/BaseVertexBufferManager.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "sound/BaseInitParamSoundSystem.h"
#include "sound/GameSoundSystem.h"
#include "system/FrameCode.h"
#include "text/TextManager.h"
#include "video/VideoPlayer.h"
#include "window/WindowPlatform.h"
#include "window/WindowSystemWinClassic.h"

namespace
{
constexpr uint32_t kIconResource = 101;
constexpr int kSoundVolumeTypes = 5;
} // namespace

CGameAppWinClassic::CGameAppWinClassic()
{
    GetSizeDesktop();
    SavedDesktopWidth = DesktopWidth;
    SavedDesktopHeight = DesktopHeight;
    m_bFpsLimiterOn = true;
    SetFpsLimit(60);
    m_iCaptureState = 0;
}

bool CGameAppWinClassic::InitLanguage()
{
    g_sLanguage.clear();
    CAppConfig* config = CAppConfig::GetExisting();
    if (config != nullptr)
    {
        // The language the player chose last is kept in the settings; it holds while the configuration still
        // offers it, else the configuration's default does.
        CUserSettingsXml settings;
        const std::optional<std::wstring> kept = settings.GetValue(L"Language", L"TempLanguage");
        g_sLanguage = kept.has_value() && config->IsLanguage(*kept) ? *kept : config->GetDefLanguage();
    }
    return true;
}

bool CGameAppWinClassic::InitDisplayMode()
{
    LoadVideoSettings();
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    if (g_pGlobalModes != nullptr && rs->m_pAddapterInfo != nullptr)
    {
        rs->m_pAddapterInfo->ReleaseMode(&g_pGlobalModes);
    }
    qorcore::SFindModeParams find;
    find.iRefreshSelection = 1;
    find.iFormat = 1095;
    find.iMinWidth = 800;
    find.iMaxWidth = 0;
    find.iMinHeight = 600;
    find.iMaxHeight = 0;
    find.bFourToThree = false;
    g_pGlobalModes = rs->FindMode(find);
    if (g_pGlobalModes == nullptr)
    {
        QOR_LOG_ERROR("", L"Find global mode.");
        return false;
    }
    FindBestWindowedMode();
    FindBestFullscreenMode();
    bool changed = false;
    if (!InitRenderParams(g_DisplayParams, changed))
    {
        QOR_LOG_ERROR("", L"No init render params.");
        return false;
    }
    SaveVideoSettings();
    return true;
}

bool CGameAppWinClassic::InitTextManager()
{
    CAppConfig* config = CAppConfig::GetExisting();
    if (config == nullptr)
    {
        return true;
    }
    qorgame::CGlobalTextManagerGetInstance()->Release();
    if (!config->InitTextManager(g_sLanguage.c_str()))
    {
        QOR_LOG_ERROR("", L"Init TextManager from ConfigApp");
        return false;
    }
    return true;
}

bool CGameAppWinClassic::InitWindow()
{
    const wchar_t* title = qorgame::CGlobalTextManagerGetInstance()->GetText(L"window_app_name_CE");
    qorcore::CWindowSystemWinClassic* windows = qorcore::CGlobalWindowSystemGetInstance2();
    windows->SetSizeDesktop(DesktopWidth, DesktopHeight, WorkArea);
    if (!windows->Init(title != nullptr ? title : L"", kIconResource, g_DisplayParams.iWidth, g_DisplayParams.iHeight,
                       g_DisplayParams.bFullScreen, &AppWindowProc, qorplatform::WindowHandle::None))
    {
        QOR_LOG_ERROR("", L"Init window.");
        return false;
    }
    QOR_LOG_INFO("", L"Init window [OK].");
    return true;
}

bool CGameAppWinClassic::InitInput()
{
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    mouse->Init();
    mouse->SetVisibleSystemCursor(true, true);
    mouse->SetArrowSystemCursor();
    mouse->SetRadiusTouchPick(10.0f, false);
    qorcore::CGlobalKeyboardGetInstance()->Init();
    QOR_LOG_INFO("", L"Init input [OK].");
    return true;
}

bool CGameAppWinClassic::InitRender()
{
    qorfile::CGlobalResourcesManagerGetInstance()->PushSubFolderResources(L"data\\shaders", qorfile::RESOURCE_SHADERS);
    qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
    rs->SetSizeGraphicsInfo(MaxViewWidth, MaxViewHeight);
    CalculateFovXFovY(g_DisplayParams);
    rs->Set2DSizeInfo(FovX, FovY);
    rs->Set2DOrthoInfo(FovX, FovY);
    rs->SetSizeDesktop(DesktopWidth, DesktopHeight);
    if (!rs->Init(nullptr, g_DisplayParams))
    {
        QOR_LOG_ERROR("", L"Init render.");
        return false;
    }
    rs->SetSyncInterval(false);
    if (g_DisplayParams.bFullScreen)
    {
        LastFullscreenMode = SAppDisplayMode{g_DisplayParams.iWidth, g_DisplayParams.iHeight,
                                             g_DisplayParams.iRefreshRate, g_DisplayParams.iFormat};
    }
    m_fLastFovX = FovX;
    m_fLastFovY = FovY;
    rs->GetTextureManager()->SetTypeFreeMemory(0x1000);
    rs->GetTextureManager()->SetTimeFreeMemory(5.0f);
    rs->GetVertexBufferManager()->SetTypeFreeMemory(1);
    SaveVideoSettings();

    rs->SetGlobalZEnable(false, false);
    if (!rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true))
    {
        QOR_LOG_ERROR("", L"Init render setings.");
    }
    if (rs->IsEmptyListShaders())
    {
        QOR_LOG_ERROR("", L"Init Render. Empty list shaders!!!");
        return false;
    }
    qorgame::CalculateInterfaceKoef();
    CAppConfig* config = CAppConfig::GetExisting();
    if (config != nullptr && !config->InitRenderSystem(g_sLanguage.c_str()))
    {
        QOR_LOG_ERROR("", L"Init RenderSystem from ConfigApp");
    }
    if (g_pGameLight == nullptr)
    {
        QOR_LOG_ERROR("", L"Init light.");
        return false;
    }
    g_pGameLight->Init(L"Light");
    g_pGameLight->m_Light.SetType(QOR_LIGHT_DIRECTIONAL);
    g_pGameLight->m_Light.SetDiffuse(SRGBColor());
    g_pGameLight->m_Light.SetAmbient(SRGBColor());
    g_pGameLight->m_Light.SetSpecular(SRGBColor());
    g_pGameLight->m_Light.SetDirection(qormath::Vec3<float>(0.0f, -1.0f, 0.0f));
    g_pGameLight->Enable(true);
    rs->SetGlobalAmbient(SRGBColor(1.0f, 1.0f, 1.0f, 1.0f));
    ResetDefaultCamera();
    QOR_LOG_INFO("", L"Init render [OK].");
    return true;
}

bool CGameAppWinClassic::InitSound()
{
    qorsound::CBaseInitParamSoundSystem params;
    params.SetMaxIndexVolume(kSoundVolumeTypes);
    qorgame::CGameSoundSystem* sound = qorgame::CGlobalGameSoundSystemGetInstance();
    if (!sound->Init(&params))
    {
        QOR_LOG_ERROR("", L"Init sound.");
    }
    for (int type = 0; type < kSoundVolumeTypes; ++type)
    {
        sound->SetVolume(type, 1.0f);
    }
    QOR_LOG_INFO("", L"Init sound [OK].");
    return true;
}

bool CGameAppWinClassic::InitVideo()
{
    qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
    player->Init();
    player->SetDefaultVolumeIndex(0);
    for (int type : {0, 2, 1, 3})
    {
        player->SetVolume(type, 1.0f);
    }
    QOR_LOG_INFO("", L"Init video [OK].");
    return true;
}

void CGameAppWinClassic::Release()
{
    if (IsReleased())
    {
        return;
    }
    SaveVideoSettings();
    CBaseGameApp::Release();
}

QOR_FRAME_CODE bool CGameAppWinClassic::IsConsoleAllowed()
{
    CAppConfig* config = CAppConfig::GetExisting();
    return config != nullptr && config->IsCheatOn();
}

CGameAppWinClassic::~CGameAppWinClassic()
{
    CGameAppWinClassic::Release();
    SetFpsLimit(0);
}

int64_t AppWindowProc(qorplatform::WindowHandle window, const qorplatform::SWindowMessage& message)
{
    if (g_pGameAppWinClassic != nullptr)
    {
        const int64_t result = g_pGameAppWinClassic->OnWindowMessage(window, message);
        if (result != -1)
        {
            return result;
        }
    }
    return qorplatform::DefaultWindowProcedure(window, message);
}
