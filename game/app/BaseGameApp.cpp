#include "app/BaseGameApp.h"

#include <cmath>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "app/EmptyCursor.h"
#include "app/EngineGlobals.h"
#include "app/HTTPHelper.h"
#include "app/LoadProgress.h"
#include "app/TaskQueue.h"
#include "core/AverageFPS.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "core/PathHelpers.h"
#include "core/UseMemoryWinClassic.h"
#include "factory/QORFactory.h"
#include "gui/GUIGlobals.h"
#include "input/ClipboardWinClassic.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "objects/ModelAnimationManager.h"
#include "objects/ScriptFunctions.h"
#include "objects/SkinnedAnimationManager.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEmiterStateManager.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"
#include "text/TextManager.h"
#include "video/VideoPlayer.h"
#include "window/WindowSystemWinClassic.h"

CBaseGameApp* g_pBaseGameApp = nullptr;
CGameAppWinClassic* g_pGameAppWinClassic = nullptr;

namespace
{
// The virtual-key code of the key left of the digit 1.
constexpr unsigned char kVkBackQuote = 0xC0;
} // namespace

CBaseGameApp::CBaseGameApp()
{
    qor::InitManagerUseMemory();
    m_pMessageMutex = std::make_unique<CReentrantLock>();
}

bool CBaseGameApp::InitLanguage()
{
    CAppConfig* config = CAppConfig::GetExisting();
    if (config != nullptr && !config->IsLanguage(g_sLanguage))
    {
        g_sLanguage = config->GetDefLanguage();
    }
    return true;
}

bool CBaseGameApp::IsInitOK()
{
    return m_bInitRender && m_bInitWindow && m_bInitInput && m_bInitSound && m_bInitVideo && m_bInitTextManager;
}

bool CBaseGameApp::Init(const wchar_t* settingsFile, const wchar_t* overlayFile)
{
    m_sLastCommand.clear();
    QOR_LOG_INFO("", L"Init. Beg");
    QOR_LOG_INFO("", L">>WakeScreen DISABLED<<");

    CAppConfig* config = CAppConfig::GetExisting();
    if (config == nullptr)
    {
        return false;
    }
    if (!config->InitResourcesManager(nullptr))
    {
        QOR_LOG_ERROR("", L"Init ResourcesManager from ConfigApp.");
        return false;
    }
    const std::wstring file = settingsFile != nullptr ? settingsFile : L"";
    // The save root is read whole: a root cut short would name another folder.
    g_sUserSettingsPath =
        qorcore::IsAbsolutePath(file.c_str()) ? file : JoinPath(qorfile::GetRootSavePathString(), file);
    if (!InitLanguage())
    {
        return false;
    }
    if (!config->InitFileSystemForLanguage(g_sLanguage.c_str()))
    {
        QOR_LOG_ERROR("", L"Init ResourcesManager language from ConfigApp.");
        return false;
    }
    g_arLanguages.clear();
    const uint32_t count = config->GetCountLanguages();
    for (uint32_t index = 0; index < count; ++index)
    {
        g_arLanguages.push_back(config->GetLanguage(index));
    }
    qorfile::CGlobalResourcesManagerGetInstance()->StartWorkLoopUpdateDownloadableAssets();

    if (!InitDisplayMode())
    {
        return false;
    }
    if (!InitTextManager())
    {
        return false;
    }
    m_bInitTextManager = true;
    if (!InitWindow())
    {
        return false;
    }
    m_bInitWindow = true;
    if (!InitInput())
    {
        return false;
    }
    m_bInitInput = true;
    m_bTouchActive = qorcore::CGlobalMouseGetInstance()->IsActiveTouch();
    if (!InitRender())
    {
        return false;
    }
    m_bInitRender = true;
    if (!InitSound())
    {
        return false;
    }
    m_bInitSound = true;
    if (!InitVideo())
    {
        return false;
    }
    m_bInitVideo = true;

    LoadInfoLabel(overlayFile);
    LoadConsole(overlayFile);
    LoadDebugList(overlayFile);

    QOR_LOG_INFO("", L"Init. OK.");
    m_iFrameCount = 0;
    m_fSecondAccumulator = 0.0f;
    ScreenEdgeTestOn = false;
    ScreenEdgeTestForce = false;

    LoadDarknessModels();

    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    for (int number = 1; number <= 10; ++number)
    {
        const std::wstring group = L"F" + std::to_wstring(number);
        keyboard->AddKeyToGroupKeys(group, kVkBackQuote);
        keyboard->AddKeyToGroupKeys(group, static_cast<unsigned char>('0' + number % 10));
    }
    return true;
}

void CBaseGameApp::LoadDarknessModels()
{
    DeleteDarknessModels();
    auto model = std::make_unique<qorgame::CStaticObject3D>();
    if (!model->LoadModel(L"darkness.qorm", L"dark", 0x209))
    {
        QOR_LOG_WARNING("", L"CBaseGameApp::Init. Load m_darknessLeft. Model is needed for a testing.");
        return;
    }
    m_darknessLeft = model.release();
    const qormath::AABBox3<float> box = m_darknessLeft->GetAABBox(0);
    m_fDarknessWidth = std::fabs(box.vMax.x - box.vMin.x);
    m_fDarknessHeight = std::fabs(box.vMax.z - box.vMin.z);
    m_darknessLeft->SetAlpha(0.75f);
    const qorgame::QORFactory* factory = qorgame::QORFactory::GetInst();
    m_darknessRight = factory->Clone(m_darknessLeft);
    m_darknessTop = factory->Clone(m_darknessLeft);
    m_darknessBottom = factory->Clone(m_darknessLeft);
}

void CBaseGameApp::DeleteDarknessModels()
{
    DeleteAndClear(m_darknessLeft);
    DeleteAndClear(m_darknessRight);
    DeleteAndClear(m_darknessTop);
    DeleteAndClear(m_darknessBottom);
}

void CBaseGameApp::Release()
{
    if (m_bReleased)
    {
        return;
    }
    m_bReleased = true;

    ReleaseTexturesDownloader();
    HTTPHelper::Release();
    ReleaseTaskQueue();

    DeleteDarknessModels();
    DeleteAndClear(g_pCamera);
    DeleteAndClear(g_pGameLight);
    DeleteAndClear(g_pMouseCursor);
    DeleteAndClear(g_pEmptyCursor);
    g_pCurrentCursor = nullptr;
    ReleaseDebugOverlay();

    g_pLoadProgress.reset();
    QOR_LOG_INFO("", L"LoadProgress Release OK.");
    DeleteAndClear(g_pWideBackModel);
    QOR_LOG_INFO("", L"WideBack Release OK.");
    DeleteAndClear(g_pPauseModel);
    QOR_LOG_INFO("", L"PauseBack Release OK.");
    DeleteAndClear(g_pFabrikObject);

    qorcore::GlobalKeyboardDestroy();
    qorcore::GlobalMouseDestroy();

    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    rs->AddLogInfoForBuffers();
    if (g_pGlobalModes != nullptr && rs->m_pAddapterInfo != nullptr)
    {
        rs->m_pAddapterInfo->ReleaseMode(&g_pGlobalModes);
    }
    g_pGlobalModes = nullptr;

    qorgame::GlobalModelAnimationManagerDestroy();
    QOR_LOG_INFO("", L"ModelAnimationManager Release OK.");
    qorgame::GlobalSkinnedAnimationManagerDestroy();
    QOR_LOG_INFO("", L"SkinnedAnimationManager Release OK.");
    qorgame::GlobalParticleEmiterStateManagerDestroy();
    QOR_LOG_INFO("", L"CGlobalParticleEmiterStateManager Release OK.");
    qorgame::GlobalScriptSystemDestroy();
    QOR_LOG_INFO("", L"CGlobalScriptSystem Release OK.");
    qorcore::GlobalRenderSystemDestroy();
    QOR_LOG_INFO("", L"RenderSys Release OK.");
    qorgame::GlobalGameSoundSystemDestroy();
    qorsound::GlobalSoundSystemDestroy();
    QOR_LOG_INFO("", L"SoundSys Release OK.");
    qorcore::GlobalWindowSystemDestroy();
    QOR_LOG_INFO("", L"WindowSys Release OK.");
    qorgame::GlobalTextManagerDestroy();
    QOR_LOG_INFO("", L"TextManager Release OK.");
    qorfile::GlobalResourcesManagerDestroy();
    QOR_LOG_INFO("", L"ResourcesManager Release OK.");
    qorcore::GlobalDevicePerformanceDestroy();
    qorcore::GlobalAverageFPSDestroy();
    qorcore::GlobalClipboardDestroy();
    QOR_LOG_INFO("", L"Social Release OK.");

    // The video player stays for the rest of the process, but its worker must not outlive the program's globals.
    if (m_bInitVideo)
    {
        qorvideo::CVideoWorkerThread* worker = qorvideo::CGlobalVideoSystemGetInstance()->GetWorker();
        worker->RequestStop();
        worker->ReleaseThread();
    }
}

bool CBaseGameApp::IsActive()
{
    return m_bWindowActive && !m_bMinimized;
}

bool CBaseGameApp::IsLoopEnded()
{
    return m_bLoopEnded;
}

void CBaseGameApp::RequestExit()
{
    m_bLoopEnded = true;
}

void CBaseGameApp::RequestDisplayCorrection()
{
    m_iDisplayCorrectionRequest = 100;
}

bool CBaseGameApp::ReInitChangeFov()
{
    if (!ScreenEdgeTestForce && FovX == m_fLastFovX && FovY == m_fLastFovY)
    {
        return false;
    }
    m_fLastFovX = FovX;
    m_fLastFovY = FovY;
    PlaceInfoLabel();
    PlaceConsole();
    if (g_pLoadProgress)
    {
        g_pLoadProgress->ReInit();
    }
    return true;
}

bool CBaseGameApp::OnActiveTouchChanged()
{
    return true;
}

bool CBaseGameApp::ReInit()
{
    qorgame::CalculateInterfaceKoef();
    PlaceInfoLabel();
    PlaceConsole();
    PlaceDebugList();
    if (g_pLoadProgress)
    {
        g_pLoadProgress->ReInit();
    }
    return true;
}

bool CBaseGameApp::ReLoadTexts()
{
    return true;
}

double CBaseGameApp::GetPausedSeconds()
{
    return std::difftime(m_UnPauseTime, m_PauseTime);
}

bool CBaseGameApp::IsPlatformSuspendPending()
{
    return false;
}

bool CBaseGameApp::IsPlatformUnPauseWithoutUnfreeze(int)
{
    return false;
}

bool CBaseGameApp::IsGameMissing(int)
{
    return true;
}

bool CBaseGameApp::IsConsoleAllowed()
{
    return true;
}

void CBaseGameApp::InjectPointer(int code, int flag, const qormath::Vec2<float>& position)
{
    qorcore::SUpdatePointerInfo info;
    info.id = code;
    info.x = static_cast<int>(position.x);
    info.y = static_cast<int>(position.y);
    info.flags = static_cast<uint8_t>(flag);
    qorcore::CGlobalMouseGetInstance()->OnPointer(&info);
}

void CBaseGameApp::InjectPointerScaled(int code, int flag, const qormath::Vec2<float>& position)
{
    InjectPointer(code, flag,
                  qormath::Vec2<float>(position.x * static_cast<float>(g_DisplayParams.iWidth),
                                       position.y * static_cast<float>(g_DisplayParams.iHeight)));
}

CBaseGameApp::~CBaseGameApp()
{
    CBaseGameApp::Release();
    m_pMessageMutex.reset();
    qor::CloseManagerUseMemory();
}
