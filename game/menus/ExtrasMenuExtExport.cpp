// The extras window's take-home actions: the current wallpaper, concept picture or music track, or every file of
// the page, copied into the documents folder under the game's folder name, and the wallpaper made the desktop
// background where the desktop allows it.

#include <cmath>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/ImageAudioGalleryWinClassic.h"
#include "core/DebugLog.h"
#include "core/Format.h"
#include "core/TextConvert.h"
#include "gui/GUIBaseObject.h"
#include "interface/GameMsgWnd.h"
#include "menus/ExtrasMenuExt.h"
#include "resources/BaseResourcesManager.h"
#include "resources/FileListObj.h"
#include "shell/Game.h"
#include "shell/ShellPlatform.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kFileMask = 1;
constexpr uint32_t kAnyFolderMask = 0xfffffff;
constexpr const wchar_t* kConfirmTitle = L"t_gmsgwnd_title_confirm";
constexpr const wchar_t* kSavedPictures = L"t_gmsgwnd_msg_save_in_mdoc_suc";
constexpr const wchar_t* kSavedMusic = L"t_gmsgwnd_msg_save_in_mdoc_musik";
constexpr const wchar_t* kWallpaperSet = L"t_gmsgwnd_msg_wallpaper_on_desctop";

struct SWallpaperName
{
    const wchar_t* file; // after the prefix and the two-digit number
    const wchar_t* mask;
};
// In the order of the formats' table.
constexpr SWallpaperName kWallpaperNames[] = {
    {L"%ls%.2i_1280x800.jpg", L"*_1280x800.jpg"},
    {L"%ls%.2i_1280x960.jpg", L"*_1280x960.jpg"},
    {L"%ls%.2i_1366x768.jpg", L"*_1366x768.jpg"},
};

// Joins a part to a path with one '\': an empty part leaves the path as it is.
std::wstring Join(std::wstring path, const std::wstring& part)
{
    if (part.empty())
    {
        return path;
    }
    if (!path.empty())
    {
        while (!path.empty() && (path.back() == L'\\' || path.back() == L'/'))
        {
            path.pop_back();
        }
        path += L'\\';
    }
    return path + part;
}

// The shell takes '/' separators; the gallery answers in the engine's '\' form.
std::string SystemPath(std::wstring path)
{
    for (wchar_t& c : path)
    {
        c = c == L'\\' ? L'/' : c;
    }
    return qorcore::WideToUtf8String(path);
}

qorfile::CBaseResourcesManager* Resources()
{
    return qorfile::CGlobalResourcesManagerGetInstance();
}

// The full path of a resource; false (with the action's error) when it is not found.
bool FindResource(const std::wstring& path, const wchar_t* action, std::wstring& fullPath)
{
    void* handle = Resources()->GetResource(path.c_str(), kFileMask, true);
    if (handle == nullptr)
    {
        QOR_LOG_ERROR("", L"%ls. Not find file in resource %ls", action, path.c_str());
        return false;
    }
    fullPath = Resources()->GetResourceFullPath(handle);
    Resources()->CloseResource(handle);
    QOR_LOG_INFO("", L"%ls %ls", action, fullPath.c_str());
    return !fullPath.empty();
}

// The full paths of a folder's files that match the mask. `lookUp` false keeps the listed names as they are. False
// (and no paths) when a listed file is not found as a resource.
bool ListPage(const std::wstring& folder, const wchar_t* mask, bool lookUp, const wchar_t* action,
              std::vector<std::wstring>& paths)
{
    void* list = Resources()->GetFileListDirectory(folder.c_str(), mask, kFileMask, true);
    if (list == nullptr)
    {
        return true;
    }
    qor::CFileListObj<wchar_t> entry;
    bool found = true;
    while (found && Resources()->FileListNext(list, entry))
    {
        const std::wstring path = Join(folder, entry.m_name);
        if (!lookUp)
        {
            paths.push_back(path);
            continue;
        }
        void* handle = Resources()->GetResource(path.c_str(), kFileMask, true);
        if (handle == nullptr)
        {
            QOR_LOG_ERROR("", L"%ls. Not find file in resource. str - %ls.", action, path.c_str());
            paths.clear();
            found = false;
            break;
        }
        paths.push_back(Resources()->GetResourceFullPath(handle));
        Resources()->CloseResource(handle);
    }
    Resources()->FileListClose(list);
    return found;
}

// The confirmation in the message box; with `openDocuments` the game's folder of the documents is shown when the
// box closes. Nothing without a game object.
void Confirm(const wchar_t* messageKey, bool openDocuments)
{
    if (g_pGame == nullptr)
    {
        return;
    }
    if (auto box = CGame::GetWindow<CGameMsgWnd>(CGameMsgWnd::kWindowName))
    {
        box->SetMessage(kConfirmTitle, messageKey);
        if (openDocuments)
        {
            wchar_t folder[kGalleryPathSize] = {};
            GetDocumentsFolder(AppName, folder);
            box->SetOpenOnClose(qorcore::Utf8ToWideString(SystemPath(folder)).c_str());
        }
        else
        {
            box->SetOpenOnClose(nullptr);
        }
    }
    g_pGame->OpenModalWindow(CGameMsgWnd::kWindowName, L"");
}

} // namespace

bool CExtrasMenuExt::IsWallpaperFolderLocalized() const
{
    const auto folder = m_folders.find(kPageWallpapers);
    const std::wstring path = Join(folder != m_folders.end() ? folder->second : std::wstring(), g_sLanguage);
    return Resources()->IsExistFolderResource(path.c_str(), kAnyFolderMask, true);
}

int32_t CExtrasMenuExt::ChooseWallpaperFormat()
{
    if (DesktopWidth <= 0 || DesktopHeight <= 0)
    {
        QOR_LOG_WARNING("", L"CExtrasMenuExt: the desktop size %ix%i has no aspect ratio; the %gx%g wallpaper is used.",
                        DesktopWidth, DesktopHeight, static_cast<double>(m_wallpaperFormats[0].width),
                        static_cast<double>(m_wallpaperFormats[0].height));
        return 0;
    }
    const float ratio = static_cast<float>(DesktopWidth) / static_cast<float>(DesktopHeight);
    int32_t chosen = 0;
    for (size_t i = 0; i < m_wallpaperFormats.size(); ++i)
    {
        SWallpaperFormat& format = m_wallpaperFormats[i];
        format.difference = std::fabs(format.width / format.height - ratio);
        if (format.difference < m_wallpaperFormats[static_cast<size_t>(chosen)].difference)
        {
            chosen = static_cast<int32_t>(i);
        }
    }
    return chosen;
}

int32_t CExtrasMenuExt::GetSelectedTrackNumber() const
{
    for (const auto& [number, track] : m_musicTracks)
    {
        if (track.selected)
        {
            return number;
        }
    }
    return 0;
}

std::wstring CExtrasMenuExt::PageFolder(int32_t page) const
{
    const auto folder = m_folders.find(page);
    return folder != m_folders.end() ? folder->second : std::wstring();
}

std::wstring CExtrasMenuExt::PagePrefix(int32_t page) const
{
    const auto prefix = m_filePrefixes.find(page);
    return prefix != m_filePrefixes.end() ? prefix->second : std::wstring();
}

std::wstring CExtrasMenuExt::WallpaperFolder() const
{
    const std::wstring folder = PageFolder(kPageWallpapers);
    return IsWallpaperFolderLocalized() ? Join(folder, g_sLanguage) : folder;
}

void CExtrasMenuExt::GetItemFilePath(std::wstring& out)
{
    out.clear();
    if (m_page == kPageWallpapers)
    {
        const SWallpaperName& name = kWallpaperNames[ChooseWallpaperFormat()];
        out = Join(WallpaperFolder(), qorcore::Format(name.file, PagePrefix(kPageWallpapers).c_str(),
                                                      m_currentWallpaper));
    }
    else if (m_page == kPageConcept)
    {
        out = qorcore::Format(L"%ls%ls%.2i.jpg", PageFolder(kPageConcept).c_str(), PagePrefix(kPageConcept).c_str(),
                              m_currentConcept);
    }
    else if (m_page == kPageMusic)
    {
        if (const int32_t track = GetSelectedTrackNumber(); track > 0)
        {
            out = qorcore::Format(L"%ls%ls%.2d.mp3", PageFolder(kPageMusic).c_str(), PagePrefix(kPageMusic).c_str(),
                                  track);
        }
    }
}

void CExtrasMenuExt::SetWallpaper()
{
    const wchar_t* action = L"CExtrasMenuExt::SetWallpaper";
    std::wstring path;
    GetItemFilePath(path);
    std::wstring fullPath;
    if (!FindResource(path, action, fullPath))
    {
        return;
    }
    // The copy comes first: a picture inside a pack has no file of its own that the desktop could keep, so the
    // wallpaper is set from the copy, wherever the free-name rule put it.
    std::wstring copy;
    if (!SaveFileToImageGallery(AppName, fullPath, &copy))
    {
        QOR_LOG_ERROR("", L"%ls. The copy of %ls into the documents failed.", action, fullPath.c_str());
        return;
    }
    using EWallpaper = qorplatform::CShellPlatform::EWallpaper;
    const EWallpaper result = qorplatform::GetShellPlatform()->SetDesktopWallpaper(SystemPath(copy));
    if (result == EWallpaper::Set)
    {
        Confirm(kWallpaperSet, false);
        return;
    }
    const std::string why = qorplatform::CShellPlatform::WallpaperText(result);
    QOR_LOG_WARNING("", L"%ls. The desktop wallpaper was not set (%ls); the picture is saved as %ls", action,
                    std::wstring(why.begin(), why.end()).c_str(), copy.c_str());
    Confirm(kSavedPictures, true);
}

void CExtrasMenuExt::SaveConceptFile()
{
    const wchar_t* action = L"CExtrasMenuExt::SaveConceptFile";
    std::wstring path;
    GetItemFilePath(path);
    std::wstring fullPath;
    if (!FindResource(path, action, fullPath))
    {
        return;
    }
    if (!SaveFileToImageGallery(AppName, fullPath))
    {
        QOR_LOG_ERROR("", L"%ls. The copy of %ls into the documents failed.", action, fullPath.c_str());
        return;
    }
    Confirm(kSavedPictures, true);
}

void CExtrasMenuExt::SaveAudioFile()
{
    const wchar_t* action = L"CExtrasMenuExt::SaveAudioFile";
    std::wstring path;
    GetItemFilePath(path);
    std::wstring fullPath;
    if (!FindResource(path, action, fullPath))
    {
        return;
    }
    if (!SaveFileToAudioGallery(AppName, fullPath))
    {
        QOR_LOG_ERROR("", L"%ls. The copy of %ls into the documents failed.", action, fullPath.c_str());
        return;
    }
    Confirm(kSavedMusic, true);
}

void CExtrasMenuExt::SaveAllWallpaper()
{
    const wchar_t* action = L"CExtrasMenuExt::SaveAllWallpaper";
    std::vector<std::wstring> paths;
    if (!ListPage(WallpaperFolder(), kWallpaperNames[ChooseWallpaperFormat()].mask, true, action, paths) ||
        paths.empty())
    {
        return;
    }
    if (!SaveFileToImageGallery(AppName, paths))
    {
        QOR_LOG_ERROR("", L"%ls. Not every picture was copied into the documents.", action);
        return;
    }
    Confirm(kSavedPictures, true);
}

void CExtrasMenuExt::SaveAllConcept()
{
    const std::wstring folder = PageFolder(kPageConcept);
    QOR_LOG_INFO("", L"sConceptSourcePath: %ls", folder.c_str());
    std::vector<std::wstring> paths;
    // The listed names are handed on as they are: the gallery reads them through the resources itself.
    ListPage(folder, L"*.jpg", false, L"CExtrasMenuExt::SaveAllConcept", paths);
    if (paths.empty())
    {
        return;
    }
    if (!SaveFileToImageGallery(AppName, paths))
    {
        QOR_LOG_ERROR("", L"CExtrasMenuExt::SaveAllConcept. Not every picture was copied into the documents.");
        return;
    }
    Confirm(kSavedPictures, true);
}

void CExtrasMenuExt::SaveAllAudioFile()
{
    const wchar_t* action = L"CExtrasMenuExt::SaveAllAudioFile";
    std::vector<std::wstring> paths;
    if (!ListPage(PageFolder(kPageMusic), L"*.mp3", true, action, paths) || paths.empty())
    {
        return;
    }
    if (!SaveFileToAudioGallery(AppName, paths))
    {
        QOR_LOG_ERROR("", L"%ls. Not every track was copied into the documents.", action);
        return;
    }
    Confirm(kSavedMusic, true);
}

void CExtrasMenuExt::SaveAllOfPage()
{
    if (m_saveAllButton != nullptr)
    {
        m_saveAllButton->ClearState();
    }
    switch (m_page)
    {
        case kPageWallpapers:
            SaveAllWallpaper();
            break;
        case kPageConcept:
            SaveAllConcept();
            break;
        case kPageMusic:
            SaveAllAudioFile();
            break;
        default:
            break;
    }
}

} // namespace qorgame
