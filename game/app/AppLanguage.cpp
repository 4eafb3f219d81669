#include "app/AppLanguage.h"

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/BaseGameApp.h"
#include "app/UserSettingsXml.h"
#include "core/DebugLog.h"
#include "render/RenderSystemWinClassic.h"
#include "text/TextManager.h"

void ChangeLanguage(const std::wstring& code)
{
    CAppConfig* config = CAppConfig::GetExisting();
    if (config == nullptr || g_pBaseGameApp == nullptr)
    {
        return;
    }
    if (code == g_sLanguage || !config->IsLanguage(code))
    {
        return;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    rs->DeleteLanguageFontAll(g_sLanguage.c_str());
    qorgame::CGlobalTextManagerGetInstance()->Release();

    g_sLanguage = code;
    config->InitFileSystemForLanguage(g_sLanguage.c_str());
    config->InitRenderSystemForLanguage(g_sLanguage.c_str());
    if (!config->InitTextManager(g_sLanguage.c_str()))
    {
        QOR_LOG_ERROR("", L"Init TextManager from new language");
    }
    rs->ReLoadTexturesLanguage();
    g_pBaseGameApp->ReLoadTexts();

    CUserSettingsXml settings;
    settings.SetString(L"Language", L"TempLanguage", g_sLanguage, true);
}
