#include "app/WinMain.h"

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/DirectoryHelpers.h"
#include "app/EngineGlobals.h"
#include "app/GameApp.h"
#include "app/LoadProgress.h"
#include "app/ProgressTracker.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/Random.h"
#include "core/TextConvert.h"
#include "files/OsPath.h"
#include "files/TemporaryFiles.h"
#include "input/BaseInputGamepad.h"
#include "resources/BaseResourcesManager.h"
#include "services/PlatformServices.h"
#include "shell/ShellPlatform.h"
#include "system/FileLock.h"
#include "window/WindowPlatform.h"

namespace
{
constexpr size_t kEditionUtf8Bytes = 260;
// In the user folder, locked by the program that runs on it.
const wchar_t kLockFileName[] = L"running.lock";
// The files the game writes in the user folder itself, beside its folders of saves and caches.
const wchar_t kSettingsFileName[] = L"gameini.xml";
const wchar_t kLogFileName[] = L"log.html";
const wchar_t kSoundLogFileName[] = L"soundlog.html";
const wchar_t kVideoLogFileName[] = L"videolog.html";
// The application-data folder named when the system knows none (no home folder at all): a folder that is never
// there, by the convention of user accounts without a home.
const char kNoAppDataFolder[] = "/nonexistent";

// An advertising placement; none is ever made in this program.
class CAdPlacement
{
public:
    virtual ~CAdPlacement() = default;
    virtual int Prepare(const std::string& size) = 0;
};

std::map<std::string, std::unique_ptr<CAdPlacement>>& AdPlacements()
{
    static std::map<std::string, std::unique_ptr<CAdPlacement>> placements;
    return placements;
}

// The UTF-8 form of the text, cut before a character that would pass the byte limit.
std::string Utf8WithLimit(const std::wstring& text, size_t limit)
{
    std::string result;
    for (wchar_t c : text)
    {
        const std::string part = qorcore::WideToUtf8String(std::wstring(1, c));
        if (result.size() + part.size() > limit)
        {
            break;
        }
        result += part;
    }
    return result;
}

// The lock that marks the user folder as this program's, held from the start until EndProgram.
std::unique_ptr<qorplatform::CFileLock>& UserFolderLock()
{
    static std::unique_ptr<qorplatform::CFileLock> lock;
    return lock;
}

// Takes the lock file of the user folder for this run; a folder this process holds already stays held (a start
// again in the same process), and the lock of another folder is let go.
qorplatform::CFileLock::EState ClaimUserFolder(const std::wstring& folder)
{
    std::unique_ptr<qorplatform::CFileLock>& lock = UserFolderLock();
    const std::string path = qorfile::ToOsPath(JoinPath(folder, kLockFileName));
    if (!lock || lock->Path() != path || lock->State() != qorplatform::CFileLock::EState::Held)
    {
        lock.reset();
        lock = std::make_unique<qorplatform::CFileLock>(path);
    }
    return lock->State();
}

// The start failed and the program answers so.
bool g_StartFailed = false;

bool FolderExists(const std::wstring& folder)
{
    return qorfile::CGlobalResourcesManagerGetInstance()->IsExistFolderResource(folder.c_str(), qorfile::RESOURCE_ALL,
                                                                                true);
}
} // namespace

void InitAppFolder()
{
    std::string program;
    qorplatform::GetShellPlatform()->GetProgramPath(program);
    AppFolder = qorcore::Utf8ToWideString(program);
    qorgame::RemoveLastPathComponent(AppFolder);
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootAppPath(AppFolder.c_str());
}

bool InitUserFolderAndLogs(const std::wstring& applicationName)
{
    AppName = applicationName;
    std::string appData;
    std::string located;
    const bool hasAppData = qorplatform::GetShellPlatform()->GetAppDataFolder(appData, &located);
    // Without an application-data folder the user folder is still named where it belongs (an absolute path, never
    // one relative to the current folder): it cannot be made, so whatever is written there fails and says where,
    // and nothing lands in the current folder or the program's.
    if (located.empty())
    {
        located = kNoAppDataFolder;
    }
    const std::wstring base = qorcore::Utf8ToWideString(hasAppData ? appData : located);
    std::wstring candidate = JoinPath(base, L"Vandrel Games");
    if (!AppName.empty())
    {
        TrimPathSeparators(candidate);
        if (!candidate.empty())
        {
            candidate.push_back(L'\\');
        }
        candidate += AppName;
    }
    const bool made = hasAppData && qorgame::CreateDirectoryRecursive(candidate);
    UserFolder = made || !hasAppData ? candidate : base;
    // Before the logs open: a second copy would otherwise start the first one's log afresh. A folder that is not
    // there holds no lock and needs none: nothing can be written into it.
    const bool exists = made || hasAppData;
    if (exists && ClaimUserFolder(UserFolder) == qorplatform::CFileLock::EState::Busy)
    {
        qorcore::InitAllDebugSystemForConsole();
        QOR_LOG_INFO("", L"WinMain. The game is already running with this user folder; this copy ends - %ls",
                     UserFolder.c_str());
        return false;
    }
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->SetRootSavePath(UserFolder.c_str());
    qorcore::InitDebugSystem("", UserFolder.c_str(), kLogFileName, false, false, 0.0f);
    qorcore::InitDebugSystem("S", UserFolder.c_str(), kSoundLogFileName, false, false, 0.0f);
    qorcore::InitDebugSystem("V", UserFolder.c_str(), kVideoLogFileName, false, false, 0.0f);
    if (auto system = qorcore::GetDebugSystem(""))
    {
        system->SetOutputToConsole(true);
    }
    QOR_LOG_INFO("", L"App path - %ls", resources->GetRootAppPath().c_str());
    QOR_LOG_INFO("", L"App save path - %ls", UserFolder.c_str());
    if (!made)
    {
        QOR_LOG_ERROR("",
                      hasAppData ? L"WinMain. The user folder cannot be made; the logs, settings and saves go to the "
                                   L"application-data folder - %ls"
                                 : L"WinMain. The user folder cannot be made; nothing is saved - %ls",
                      candidate.c_str());
    }
    if (exists && UserFolderLock()->State() != qorplatform::CFileLock::EState::Held)
    {
        QOR_LOG_WARNING("",
                        L"WinMain. The user folder cannot be locked; a second copy of the game would not be "
                        L"noticed - %ls",
                        qorcore::Utf8ToWideString(UserFolderLock()->Path()).c_str());
    }
    else if (exists)
    {
        // Under the lock no other program writes here, and this one has nothing under way: every temporary file is
        // a leftover of a write cut short (the settings, a log, a cache, a save, the damaged-save archive). Without
        // the lock one may be another copy's write in progress, and nothing is touched. The folder and the folders
        // below are the game's own only when the user folder is; the application-data folder is other programs' too,
        // so there only the leftovers of the game's own files in it go, never a file of theirs named alike.
        if (made)
        {
            qorfile::RemoveLeftoverTemporaryFiles(UserFolder, true);
        }
        else
        {
            std::vector<std::string> own;
            for (const wchar_t* name :
                 {kSettingsFileName, kLogFileName, kSoundLogFileName, kVideoLogFileName, CProgressTracker::kFileName})
            {
                own.push_back(qorcore::WideToUtf8String(name));
            }
            qorfile::RemoveLeftoverTemporaryFiles(UserFolder, false, own);
        }
    }
    return true;
}

void PushDataRoots()
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    std::wstring root = AppFolder;
    qorgame::RemoveLastPathComponents(root);
    if (root.empty() || !ComputeAssetsTreeLayout(AppFolder))
    {
        root = AppFolder;
    }
    if (!AppFolder.empty())
    {
        resources->PushFolderResources(AppFolder.c_str(), qorfile::RESOURCE_ALL);
    }
    const std::wstring assets = JoinPath(root, L"Assets");
    if (FolderExists(assets))
    {
        resources->PushFolderResources(assets.c_str(), qorfile::RESOURCE_ALL);
    }
    struct SDataFolder
    {
        const wchar_t* path;
        bool underAssets;
        bool notLocalised;
        bool foldersNotLocalised;
    };
    static const SDataFolder kFolders[] = {
        {L"Engine\\assets\\ads\\wakescreen\\datacopy\\", false, false, true},
        {L"Engine\\assets\\ads\\fullscreenbanner\\datacopy\\", false, false, true},
        {L"PlatformData\\WinClassicData\\DataCopy\\", true, false, false},
        {L"PlatformData\\WinClassicData\\DataCopyQor\\", true, false, false},
        {L"Engine\\assets\\winclassic\\datacopy\\", false, true, true},
        {L"Engine\\assets\\cheats\\", false, true, true},
    };
    for (const SDataFolder& entry : kFolders)
    {
        const std::wstring folder = JoinPath(entry.underAssets ? assets : root, entry.path);
        if (!FolderExists(folder))
        {
            continue;
        }
        resources->PushFolderResources(folder.c_str(), qorfile::RESOURCE_ALL);
        if (entry.notLocalised)
        {
            resources->SetFindLocalizedFolderResources(false, folder.c_str());
        }
        if (entry.foldersNotLocalised)
        {
            resources->SetFindFoldersLocalizedFolderResources(false, folder.c_str());
        }
    }
    const std::wstring shaders = JoinPath(AppFolder, L"shaders");
    if (FolderExists(shaders))
    {
        resources->PushFolderResources(shaders.c_str(), qorfile::RESOURCE_SHADERS);
        resources->SetFindLocalizedFolderResources(false, shaders.c_str());
        resources->SetFindFoldersLocalizedFolderResources(false, shaders.c_str());
    }
}

const std::string& GetPlatformName()
{
    static const std::string name = "win_pc";
    return name;
}

int PrepareFullscreenBanner()
{
    std::unique_ptr<CAdPlacement>& placement = AdPlacements()["Fullscreen"];
    return placement ? placement->Prepare("750x560") : 0;
}

void EndOnDisplayLost()
{
    QOR_LOG_ERROR("", L"WinApp. The display is lost: the progress is saved and the program ends.");
    CGameApp* app = CGameApp::GetExisting();
    if (app != nullptr && app->GetGame() != nullptr)
    {
        app->GetGame()->SaveProgress();
        QOR_LOG_INFO("", L"WinApp. Progress saved.");
    }
}

void NoteStartFailure()
{
    g_StartFailed = true;
}

CGameApp* StartProgram()
{
    g_StartFailed = false;
    qorplatform::CreatePlatformServices();
    ResetProcessValues();
    qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
    gamepad->SetButtonSimulateLeftMouseClick(1);
    gamepad->SetEnableMouseMoveStickL(true);
    EditionId = L"KS8_Full";
    EditionIdUtf8 = Utf8WithLimit(EditionId, kEditionUtf8Bytes);
    InitAppFolder();
    if (!InitUserFolderAndLogs(L"Karvath_Solmarin_CE"))
    {
        return nullptr;
    }
    qorplatform::SetDisplayLostHandler(&EndOnDisplayLost);
    PushDataRoots();

    CAppConfig* config = CreateLoadProgress();
    if (!config->Load(L"dataunpack\\config.xml", true))
    {
        QOR_LOG_ERROR("", L"No load config app!!!");
    }
    if (!config->Load(L"dataunpack\\config_pc.xml", false))
    {
        QOR_LOG_ERROR("", L"No load config app for windows!!!");
    }
    QOR_LOG_INFO("", L"WinMain. Beg.");
    qorcore::SeedRand(static_cast<unsigned>(std::time(nullptr)));
    QOR_LOG_INFO("", L"New App. OK.");

    CGameApp* app = CGameApp::GetInstance();
    if (!app->Init(kSettingsFileName, L"data/xml/fps.xml"))
    {
        if (IsLoadStopped())
        {
            QOR_LOG_INFO("", L"WinMain. The program closes before its first frame.");
        }
        else
        {
            QOR_LOG_ERROR("", L"Init game app!!!");
            NoteStartFailure();
        }
        return nullptr;
    }
    return app;
}

void EndProgram()
{
    CGameApp::ReleaseInstance();
    QOR_LOG_INFO("", L"WinApp. OK.");

    // A display lost from here on ends without the logs (the window layer still ends the process).
    qorplatform::SetDisplayLostHandler(nullptr);
    qorcore::DestroyGlobalDebugLogs();
    qorplatform::DestroyPlatformServices();
    UserFolderLock().reset();
}

int WinMain()
{
    if (CGameApp* app = StartProgram())
    {
        app->Run();
    }
    const bool failed = g_StartFailed;
    if (failed)
    {
        QOR_LOG_ERROR("", L"WinMain. The game cannot start and ends; the errors above say why.");
    }
    EndProgram();
    return failed ? kStartFailedExitCode : 0;
}
