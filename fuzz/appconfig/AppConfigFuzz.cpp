// The application configuration and the user settings file, as start-up and the options read them. The
// configuration is loaded from a scratch data root (alone, or merged with a second file), reconciled against a few
// language folders, then every accessor and init operation runs: fonts onto a render system that records them,
// texts into the text manager, the file system's language. The settings file is read, written and saved through
// the settings object and the video settings.
//
// Input: a pick byte, then the file. Pick bit 0-1: 0 a configuration alone, 1 a configuration and a second one
// (the rest split at the first '\0'), 2 or 3 a settings file. Bit 2 loads the first configuration without
// clearing.
//
// Only files below the data root are opened: an input naming a pack or a text file by an absolute path or with a
// parent part skips the operations that would read it, as such a name may reach a device that never ends.
//
// Besides crashes, the target stops on a wrong answer: an accessor that answers a code the table does not hold,
// a settings value written and saved that does not read back.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/UserSettingsXml.h"
#include "core/PathHelpers.h"
#include "files/OsPath.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FontRecordingRenderSystem.h"
#include "support/FuzzSupport.h"
#include "text/TextManager.h"

namespace
{
void Fail(const char* what)
{
    std::fprintf(stderr, "appconfig: %s\n", what);
    std::abort();
}

// The data root with language folders (a localised texture, a text file and a font folder in each), made once.
const std::wstring& Root()
{
    static const std::wstring root = []
    {
        for (const char* folder : {"en", "de", "DefFont", "zh-hant", "FR"})
        {
            const std::string base = std::string("appconfig/root/loc/") + folder;
            qorfuzz::WriteScratch(base + "/tex/logo.tga", "x");
            qorfuzz::WriteScratch(base + "/text/main.xml", "<texts><phrase Name=\"t_main\" text=\"main\"/></texts>");
        }
        qorfuzz::WriteScratch("appconfig/root/texts1.xml", "<texts><phrase Name=\"t_one\" text=\"one\"/></texts>");
        return qorfuzz::ScratchPath("appconfig/root");
    }();
    return root;
}

void CheckCode(CAppConfig& config, const std::wstring& code)
{
    if (!code.empty() && !config.IsLanguage(code))
    {
        Fail("an accessor answered a code the table does not hold");
    }
}

bool BelowRoot(const std::wstring& name)
{
    return !qorcore::IsAbsolutePath(name.c_str()) && !qorfile::HasParentComponent(name);
}

// Whether every file that the init operations open (packs and text files) stays below the data root. An absolute
// name or a parent part may reach a device whose reading never ends, so such inputs skip those operations.
bool OpensOnlyBelowRoot(const CAppConfig& config)
{
    std::vector<std::wstring> names = config.m_arDataFiles;
    names.insert(names.end(), config.m_arTextFiles.begin(), config.m_arTextFiles.end());
    names.insert(names.end(), config.m_setAddTextFiles.begin(), config.m_setAddTextFiles.end());
    for (const std::wstring& name : {config.m_sDefPath, config.m_sTextPath, config.m_sTextFile})
    {
        names.push_back(name);
    }
    for (const auto& [code, record] : config.m_mapLanguages)
    {
        names.insert(names.end(), record.m_arTextFiles.begin(), record.m_arTextFiles.end());
    }
    for (const std::wstring& name : names)
    {
        if (!BelowRoot(name))
        {
            return false;
        }
    }
    return true;
}

void RunConfiguration(qorfuzz::CInput& input, uint8_t pick)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(Root().c_str(), qorfile::RESOURCE_ALL);
    const std::string first = (pick & 3) == 1 ? input.Until('\0') : input.Rest();
    qorfuzz::WriteScratch("appconfig/root/dataunpack/config.xml", first);
    CAppConfig config;
    config.Load(L"dataunpack\\config.xml", (pick & 4) == 0);
    if ((pick & 3) == 1)
    {
        qorfuzz::WriteScratch("appconfig/root/dataunpack/config_pc.xml", input.Rest());
        config.Load(L"dataunpack\\config_pc.xml", false);
    }
    const bool opensBelowRoot = OpensOnlyBelowRoot(config);
    if (opensBelowRoot)
    {
        config.InitResourcesManager(nullptr);
    }

    const std::wstring language = config.GetDefLanguage();
    for (uint32_t i = 0; i <= config.GetCountLanguages(); ++i)
    {
        const std::wstring code = config.GetLanguage(i);
        CheckCode(config, code);
        CheckCode(config, config.GetNextLanguage(code));
        CheckCode(config, config.GetPrevLanguage(code));
        config.GetLanguagePath(code.c_str());
        config.GetLanguageFolder(code.c_str());
        config.InitFileSystemForLanguage(code.c_str());
    }
    config.GetLanguagePath(nullptr);
    config.GetLanguageFolder(nullptr);
    config.SetDefLanguage(config.GetNextLanguage(language));
    std::vector<std::wstring> paths;
    config.GetTexturesPaths(paths);
    config.GetModelsPaths(paths);
    config.GetSoundsPaths(paths);
    config.GetVideosPaths(paths);
    config.GetAnimationsPaths(paths);
    config.GetAnalyticsKey("key");
    config.GetLogoTimePlus();
    config.IsLogoSkip();
    config.SetCheatOn(true);
    config.SetCheatOn(true, true);
    config.IsGuideUrlEmpty();

    auto* recorder = new qortest::CFontRecordingRenderSystem();
    qorcore::SetGlobalRenderSystem(recorder);
    config.InitRenderSystem(language.c_str());
    config.InitRenderSystem(nullptr);
    config.InitRenderSystemForLanguage(L"unknown");
    if (opensBelowRoot)
    {
        config.InitTextManager(language.c_str());
        config.InitTextManagerForLanguage(nullptr);
        config.InitResourcesManager(language.c_str());
    }
    qorcore::GlobalRenderSystemDestroy();
    qorgame::GlobalTextManagerDestroy();
}

void RunSettings(qorfuzz::CInput& input)
{
    qorfuzz::WriteScratch("appconfig/user/gameini.xml", input.Rest());
    g_sUserSettingsPath = qorfuzz::ScratchPath("appconfig/user/gameini.xml");
    DesktopWidth = 1024;
    DesktopHeight = 768;
    LoadVideoSettings();
    {
        CUserSettingsXml settings;
        wchar_t name[200];
        settings.GetPlayerName(name);
        settings.GetInt(L"Game", L"CursorWindows", 0);
        settings.GetGameFloat(L"SoundVolume", 0.8f);
        for (const wchar_t* key : {L"SoundVolume", L"MusikVolume", L"EffectVolume", L"VoiceoverVolume"})
        {
            const float volume = settings.GetGameVolume(key, 0.8f);
            if (!(volume >= 0.0f && volume <= 1.0f) || settings.GetGameVolume(key, 0.8f) != volume)
            {
                Fail("a volume is not used within 0..1, or not kept as used");
            }
        }
        const bool used = settings.Load();
        settings.SetString(L"Game", L"PlayerName", std::wstring(name) + L"!", true);
        settings.SetGameFloat(L"MusikVolume", 0.25f);
        settings.SetInt(L"Video", L"Width", 640, false);
        if (used && settings.GetInt(L"video", L"WIDTH", -1) != 640)
        {
            Fail("a value written does not read back");
        }
    }
    SaveVideoSettings();
    LoadVideoSettings();
    CUserSettingsXml again;
    if (again.Load() && again.GetInt(L"Video", L"Width", -1) != g_DisplayParams.iWidth)
    {
        Fail("a saved width does not read back");
    }
    qorcore::GlobalRenderSystemDestroy();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    if ((pick & 3) >= 2)
    {
        RunSettings(input);
    }
    else
    {
        RunConfiguration(input, pick);
    }
    qorfuzz::EndInput();
    return 0;
}
