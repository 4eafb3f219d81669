#include "menus/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/AppScreenEdges.h"
#include "app/AppServices.h"
#include "app/BaseGameApp.h"
#include "app/UserSettingsXml.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "core/Random.h"
#include "core/TextConvert.h"
#include "gui/GUIEditBox.h"
#include "gui/GUILabel.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "interface/RolikInterfaceMenu.h"
#include "logic/ReadTextKey.h"
#include "menus/MainMenuAnim.h"
#include "menus/MainMenuModal.h"
#include "menus/MenuInput.h"
#include "menus/MenuLinks.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/ScriptFunctions.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "sound/GameSoundSystem.h"
#include "video/VideoObject3D.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{
using namespace mainmenu;

const wchar_t* const kMainMenuModels = L"main_menu.qorm";
constexpr uint32_t kComponentLoadFlags = 9;
constexpr uint32_t kLogoLoadFlags = 0x10009;
const wchar_t* const kGlintRenderSetting = L"MT_TEXTURE_ALPHA_SECONDTEX_MULTALPHA_SR_SMOOTH";
const wchar_t* const kStartLineTexture = L"mm_start_screenline.tga";
// The texture-transform state of stage 1.
constexpr uint32_t kStage1TextureTransform = 17;
// Floating buttons keep this height.
constexpr float kFloatHeight = 500.0f;
// A button that moved further than this in one step stops drawing as a flat 2D widget.
constexpr float kFloatLeaves2D = 5.0f;

CMainMenu* FindMenu()
{
    return CGame::GetWindow<CMainMenu>(CMainMenu::kWindowName).get();
}

// Pauses the scene's videos of the menu when it is there; the window opens either way.
void PauseMenuVideos()
{
    if (CMainMenu* menu = FindMenu())
    {
        menu->PauseSceneVideos();
    }
}

void CommandPlay(void*)
{
    CMainMenu::Play();
}

void CommandOptions(void*)
{
    if (g_pGame == nullptr)
    {
        return;
    }
    PauseMenuVideos();
    OpenModal(L"OptionsWindow", L"");
}

void CommandExtras(void*)
{
    if (g_pGame == nullptr)
    {
        return;
    }
    PauseMenuVideos();
    OpenModal(L"ExtrasExtWindow", L"MainMenu");
}

void CommandExit(void*)
{
    if (g_pGame == nullptr)
    {
        return;
    }
    PauseMenuVideos();
    OpenModal(L"ExitWindow", L"");
}

void CommandCredits(void*)
{
    OpenModal(L"CreditsWindow", L"");
}

void CommandChange(void*)
{
    if (GetCurrentPlayer().Name.empty())
    {
        OpenModal(L"UserNameEmptyWindow", L"1");
    }
    else
    {
        OpenModal(L"UserWindow", L"");
    }
}

void CommandGuide(void*)
{
    CAppConfig* config = CAppConfig::GetExisting();
    if (config == nullptr)
    {
        return;
    }
    OpenMenuWebLink(L"MainBCGuide", qorcore::WideToUtf8String(config->GetGuideUrl()));
}

void CommandMoreGames(void*)
{
    OpenMenuWebLink(L"MainBCMoreGames", GetExternalLinks()[0]);
}

void CommandSocial(void*) {}

void SetChildVisible(CGUIForm& form, const wchar_t* name, bool visible)
{
    if (CGUIBaseObject* child = form.GetChild(name))
    {
        child->SetVisible(visible);
    }
}

} // namespace

CMainMenu::CMainMenu()
{
    CScriptFunctions* commands = CGlobalScriptSystemGetInstance();
    commands->AddCommand(L"MainBCExit", &CommandExit);
    commands->AddCommand(L"MainBCChange", &CommandChange);
    commands->AddCommand(L"MainBCPlay", &CommandPlay);
    commands->AddCommand(L"MainBCOptions", &CommandOptions);
    commands->AddCommand(L"MainBCExtras", &CommandExtras);
    commands->AddCommand(L"MainBCMoreGames", &CommandMoreGames);
    commands->AddCommand(L"MainBCGuide", &CommandGuide);
    commands->AddCommand(L"MainBSocial", &CommandSocial);
    commands->AddCommand(L"MainBCCredits", &CommandCredits);
}

CMainMenu::~CMainMenu()
{
    CMainMenu::Release(0);
}

std::unique_ptr<CMainMenuAnim> CMainMenu::NewScene()
{
    return std::make_unique<CMainMenuAnim>();
}

std::unique_ptr<CVideoObject3D> CMainMenu::NewVideo()
{
    return std::make_unique<CVideoObject3D>();
}

bool CMainMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    m_components.clear();
    TiXmlElement* component = element != nullptr ? FirstChildElementUpper(element, "Component") : nullptr;
    if (component == nullptr)
    {
        return result;
    }
    for (TiXmlElement* loader = FirstChildElementUpper(component, "LoaderComponent"); loader != nullptr;
         loader = NextSiblingElementUpper(loader, "LoaderComponent"))
    {
        SLoaderComponent entry;
        TiXmlElement* staticElement = FirstChildElementUpper(loader, "Static");
        if (staticElement != nullptr)
        {
            std::wstring name = AttributeUpper(staticElement, L"Name").value_or(L"");
            if (std::optional<std::wstring> special = AttributeUpper(staticElement, L"NameCE"))
            {
                name = *special;
            }
            auto model = std::make_unique<CStaticObject3D>();
            if (model->LoadModel(kMainMenuModels, name.c_str(), kComponentLoadFlags))
            {
                if (FindAttributeUpper(staticElement, "Render2D") != nullptr)
                {
                    model->SetRender2D(false);
                }
                entry.model = std::move(model);
            }
            QueryFloatAttributeUpper(staticElement, "XMove", &entry.xMove);
            QueryFloatAttributeUpper(staticElement, "ZMove", &entry.zMove);
        }
        TiXmlElement* scaleElement = staticElement != nullptr ? NextSiblingElementUpper(staticElement, "TextScale")
                                                              : FirstChildElementUpper(loader, "TextScale");
        if (scaleElement != nullptr)
        {
            const std::wstring name = AttributeUpper(scaleElement, L"Name").value_or(L"");
            auto model = std::make_unique<CStaticObject3D>();
            if (model->LoadModel(kMainMenuModels, name.c_str(), kComponentLoadFlags))
            {
                model->SetRender2D(false);
                entry.textScale = true;
                entry.model = std::move(model);
            }
        }
        m_components.push_back(std::move(entry));
    }
    for (TiXmlElement* rolik = FirstChildElementUpper(component, "Rolik"); rolik != nullptr;
         rolik = NextSiblingElementUpper(rolik, "Rolik"))
    {
        if (TiXmlElement* voiceover = FirstChildElementUpper(rolik, "Voiceover"))
        {
            if (std::optional<std::wstring> name = AttributeUpper(voiceover, L"Name"))
            {
                m_voiceoverName = *name;
            }
        }
        for (TiXmlElement* textElement = FirstChildElementUpper(rolik, "Text"); textElement != nullptr;
             textElement = NextSiblingElementUpper(textElement, "Text"))
        {
            SRolikText line;
            ReadTextKey(line.key, textElement, L"Video", "Key");
            if (line.key.m_NameText[0] != L'\0')
            {
                const wchar_t* text = CGlobalTextManagerGetInstance()->GetText(line.key);
                line.text = text != nullptr ? text : L"";
            }
            // A missing time repeats the line before; the first line starts from 0.
            if (!m_videoTexts.empty())
            {
                line.time1 = m_videoTexts.back().time1;
                line.time2 = m_videoTexts.back().time2;
            }
            QueryFloatAttributeUpper(textElement, "Time1", &line.time1);
            QueryFloatAttributeUpper(textElement, "Time2", &line.time2);
            AttributeUpper(textElement, "demoendtrailer", &line.endFlag);
            m_videoTexts.push_back(std::move(line));
        }
    }
    return result;
}

bool CMainMenu::Load(const wchar_t* path, uint32_t flags)
{
    m_captionWindow.reset();
    const bool result = CGUIForm::Load(path, flags);

    const auto width = static_cast<int32_t>(MaxViewWidth);
    const auto height = static_cast<int32_t>(MaxViewHeight);
    auto makeVideo = [&](const wchar_t* clip, const wchar_t* file) {
        std::unique_ptr<CVideoObject3D> video = NewVideo();
        if (!video->CreateClip(width, height, clip, file, nullptr))
        {
            return std::unique_ptr<CVideoObject3D>();
        }
        video->SetRender2D(false);
        return video;
    };
    m_videoBig = makeVideo(L"Main_Menu", L"IntroVideo.ogv");
    m_videoSmall = makeVideo(L"Main_Menu_small", L"IntroVideo_small.ogv");
    m_video = nullptr;

    m_logo = std::make_unique<CStaticObject3D>();
    if (!m_logo->LoadModel(kMainMenuModels, L"s_logoce", kLogoLoadFlags))
    {
        m_logo.reset();
    }
    m_logoGlint = std::make_unique<CStaticObject3D>();
    if (!m_logoGlint->LoadModel(kMainMenuModels, L"s_logoblikce", kLogoLoadFlags))
    {
        m_logoGlint.reset();
    }
    else
    {
        m_logoGlint->SetRender2D(false);
        if (qorcore::CBaseRenderSystem* render = GetObjectRenderSystem())
        {
            m_logoGlint->GetMesh().SetRenderSettings(0, render->GetRenderSettingsID(kGlintRenderSetting));
        }
    }

    qorcore::CBaseRenderSystem* render = GetObjectRenderSystem();
    if (render == nullptr || !render->LoadTexture(kStartLineTexture, m_startLine, flags, QOR_USAGE_DEFAULT))
    {
        QOR_LOG_ERROR("", L"Start_Screen_line.tga");
        return false;
    }

    m_scene = NewScene();
    m_scene->Load(flags);
    Init();
    return result;
}

bool CMainMenu::Load(uint32_t flags)
{
    for (SLoaderComponent& component : m_components)
    {
        if (component.model)
        {
            component.model->Load(flags);
        }
    }
    if (m_scene)
    {
        m_scene->LoadObjects(flags);
    }
    if (m_logo)
    {
        m_logo->Load(flags);
    }
    if (m_logoGlint)
    {
        m_logoGlint->Load(flags);
    }
    return CGUIForm::Load(flags);
}

bool CMainMenu::UnLoad(uint32_t flags)
{
    for (SLoaderComponent& component : m_components)
    {
        if (component.model)
        {
            component.model->UnLoad(flags);
        }
    }
    if (m_scene)
    {
        m_scene->UnLoadObjects(flags);
    }
    if (m_logo)
    {
        m_logo->UnLoad(flags);
    }
    if (m_logoGlint)
    {
        m_logoGlint->UnLoad(flags);
    }
    return CGUIForm::UnLoad(flags);
}

bool CMainMenu::Release(int32_t flags)
{
    m_components.clear();
    if (m_scene)
    {
        m_scene->Release();
        m_scene.reset();
    }
    m_logo.reset();
    m_logoGlint.reset();
    DeleteVideos();
    m_startLine.Release();
    m_captionWindow.reset();
    return CGUIForm::Release(flags);
}

void CMainMenu::DeleteVideos()
{
    m_video = nullptr;
    m_videoBig.reset();
    m_videoSmall.reset();
}

void CMainMenu::ReLoadTexts()
{
    for (SRolikText& line : m_videoTexts)
    {
        if (line.key.m_NameText[0] != L'\0')
        {
            const wchar_t* text = CGlobalTextManagerGetInstance()->GetText(line.key);
            line.text = text != nullptr ? text : L"";
        }
    }
    if (m_currentText >= 0 && m_currentText < static_cast<int32_t>(m_videoTexts.size()) && m_captionWindow)
    {
        const SRolikText& line = m_videoTexts[static_cast<size_t>(m_currentText)];
        m_captionWindow->SetText(line.text, line.endFlag);
    }
    CGUIForm::ReLoadTexts();
    UpdateGreeting();
}

void CMainMenu::Init()
{
    // The greeting is the name's caption: it keeps its place above the name wherever the name goes.
    for (const wchar_t* name :
         {L"B_play", L"B_options", L"B_quit", L"B_changePlayer", L"B_extras", L"B_moregames", L"NameUser", L"Privet"})
    {
        AnchorToScreenEdges(GetChild(name), 0.0f, -1.0f);
    }
}

void CMainMenu::TakeCaptionWindow()
{
    m_captionWindow = CGame::GetWindow<CRolikInterfaceMenu>(L"RolikInterface");
}

void CMainMenu::OnReopen()
{
    TakeCaptionWindow();
    m_fadeState = 0;
    m_fadeValue = 0.0f;
    ClearState();
    UpdateGreeting();
    if (m_state != kStateSceneStarting)
    {
        return;
    }
    const SInfoPlayer& player = GetCurrentPlayer();
    if (player.FinishState1 == 1)
    {
        OpenModal(L"PlayWindow", L"MainMenu");
        if (!CGame::IsWindowOpen(L"WinWindow"))
        {
            OpenModal(L"WinWindow", L"");
        }
    }
    if (player.FinishState2 == 1 && !CGame::IsWindowOpen(L"WinWindow"))
    {
        OpenModal(L"WinWindow", L"");
    }
    SetState(kStateMenu);
    if (m_scene)
    {
        m_scene->PlayVideos();
        m_scene->PauseVideos();
    }
}

void CMainMenu::UpdateGreeting()
{
    const std::wstring& name = GetCurrentPlayer().Name;
    if (auto* label = dynamic_cast<CGUILabel*>(GetChild(L"NameUser")))
    {
        label->SetText(name.c_str());
    }
    SetChildVisible(*this, L"Privet", !name.empty());
}

int32_t CMainMenu::Update(float dt, CMouseCursor* cursor)
{
    const bool modalOpen = g_pGame != nullptr && g_pGame->IsModalWindowOpen();
    if (m_state == kStateMenu && m_scene)
    {
        if (modalOpen)
        {
            m_scene->PauseVideos();
        }
        else
        {
            m_scene->ResumeVideos();
        }
    }
    UpdateIntro(dt, cursor);
    UpdateFade(dt);
    if (modalOpen)
    {
        return 0;
    }
    if (g_pGame != nullptr && m_introTime > kIntroSkipTo)
    {
        CBasePlayers* players = GetPlayersManager();
        if (players != nullptr && !players->GetPendingDeletes().empty())
        {
            OpenModal(L"UserDestroyWindow", L"");
        }
    }
    int32_t result = 0;
    if (m_state == kStateCrossFade)
    {
        if (m_scene)
        {
            m_scene->Update(dt, cursor);
        }
        UpdateButtonFloat(dt);
    }
    else if (m_state == kStateMenu)
    {
        ForwardConsoleCommand();
        UpdateGamepad(dt, cursor);
        result = CGUIForm::Update(dt, cursor);
        if (m_scene)
        {
            m_scene->Update(dt, cursor);
        }
        UpdateButtonFloat(dt);
    }
    if (MenuKeyPressed(kExitKey))
    {
        CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(L"MainBCExit");
    }
    return result;
}

void CMainMenu::UpdateGamepad(float dt, CMouseCursor* cursor)
{
    StepMenuPadRepeat(m_padRepeat, dt);
    for (EMenuDirection direction : {EMenuDirection::Left, EMenuDirection::Up, EMenuDirection::Right})
    {
        if (MenuPadDirection(direction, m_padRepeat))
        {
            MenuPadTookOver(m_padRepeat, cursor, 350.0f);
        }
    }
    if (MenuPadReleased(kMenuPadA))
    {
        static const wchar_t* const kPadCommands[] = {L"MainBCPlay", L"MainBCOptions", L"MainBCExtras"};
        for (size_t i = 0; i < m_padFocus.size(); ++i)
        {
            if (m_padFocus[i] != nullptr && m_padFocus[i]->GetFocus())
            {
                CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(kPadCommands[i]);
                break;
            }
        }
    }
}

void CMainMenu::UpdateButtonFloat(float dt)
{
    for (const wchar_t* name : {L"B_moregames", L"B_extras", L"B_options", L"B_quit", L"B_play"})
    {
        FloatButton(name, dt);
    }
}

void CMainMenu::FloatButton(const wchar_t* name, float dt)
{
    CGUIBaseObject* child = GetChild(name);
    if (child == nullptr || !m_scene)
    {
        return;
    }
    const qormath::Vec3<float> old = child->GetPosition3D();
    qormath::Vec3<float> next = m_scene->GetFloatingPosition(name, dt, old);
    next.y = kFloatHeight;
    child->SetPosition3D(next);
    const float dx = next.x - old.x;
    const float dy = next.y - old.y;
    const float dz = next.z - old.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > kFloatLeaves2D)
    {
        child->SetRender2D(false);
    }
}

void CMainMenu::PauseSceneVideos()
{
    if (m_scene)
    {
        m_scene->PauseVideos();
    }
}

void CMainMenu::ResumeSceneVideos()
{
    if (m_scene)
    {
        m_scene->ResumeVideos();
    }
}

bool CMainMenu::GetConsoleCommand(std::wstring& out)
{
    out.clear();
    if (g_pBaseGameApp != nullptr && g_pBaseGameApp->GetConsole() != nullptr)
    {
        out = g_pBaseGameApp->GetConsole()->GetText();
    }
    return !out.empty();
}

void CMainMenu::ForwardConsoleCommand()
{
    if (!MenuCheatOn())
    {
        return;
    }
    std::wstring line;
    if (!GetConsoleCommand(line))
    {
        return;
    }
    std::vector<std::wstring> words;
    size_t start = 0;
    while (start < line.size())
    {
        const size_t blank = line.find(L' ', start);
        const size_t end = blank == std::wstring::npos ? line.size() : blank;
        if (end > start)
        {
            words.push_back(line.substr(start, end - start));
        }
        start = end + 1;
    }
    if (!words.empty())
    {
        SendSceneCommand(words);
    }
}

void CMainMenu::SendSceneCommand(const std::vector<std::wstring>& words)
{
    if (m_scene)
    {
        m_scene->ExecuteCommand(words);
    }
}

void CMainMenu::StartFadeIn()
{
    m_fadeState = -1;
    m_fadeValue = 1.0f;
    if (g_pGame != nullptr)
    {
        if (CStaticObject3D* overlay = g_pGame->GetGlobalDark())
        {
            overlay->SetAlpha(1.0f);
        }
        g_pGame->SetGlobalDarkVisible(1.0f);
    }
}

void CMainMenu::UpdateFade(float dt)
{
    if (m_fadeState != -1)
    {
        return;
    }
    m_fadeValue -= dt;
    const bool ended = m_fadeValue <= 0.0f;
    if (ended)
    {
        m_fadeValue = 0.0f;
        m_fadeState = 0;
    }
    if (g_pGame == nullptr)
    {
        return;
    }
    if (CStaticObject3D* overlay = g_pGame->GetGlobalDark())
    {
        overlay->SetAlpha(std::min(1.0f, m_fadeValue));
        g_pGame->SetGlobalDarkVisible(1.0f);
    }
    else if (ended)
    {
        g_pGame->SetGlobalDarkVisible(0.0f);
    }
}

void CMainMenu::DrawComponent(SLoaderComponent& component, float alpha)
{
    if (!component.model)
    {
        return;
    }
    CStaticObject3D& model = *component.model;
    model.SetAlpha(alpha);
    if (component.textScale)
    {
        const float s = m_componentsTime;
        const float scale = 1.0f + std::max(0.0f, 2.0f * (std::sin(3.0f * s) - 0.5f) * 0.07f);
        model.SetScaleX(scale);
        model.SetScaleZ(scale);
        model.SetAlpha(alpha * std::min(1.0f, s));
        model.SetRender2D(false);
    }
    model.Render();
}

void CMainMenu::RenderLogo()
{
    const float u = m_introTime - kIntroFadeStart;
    if (m_logo)
    {
        m_logo->SetAlpha(std::min(1.0f, u));
        m_logo->Render();
        if (u - 1.0f > 0.0f && u - 1.0f < 1.0f)
        {
            m_logo->RenderAsOverlay(std::sin((u - 1.0f) * 3.1415927f));
        }
    }
    qorcore::CBaseRenderSystem* render = GetObjectRenderSystem();
    if (m_logoGlint && m_glintTime < 1.0f && render != nullptr)
    {
        // The line texture sweeps across the logo on the second stage: u' = 0.5 u + glint time.
        qormath::Mat4<float> sweep;
        sweep.Identity();
        sweep.m[0][0] = 0.5f;
        sweep.m[2][0] = m_glintTime;
        m_logoGlint->SetRender2D(false);
        render->SetEnableTransformTexture(1, true);
        render->BindTexture(1, m_startLine);
        render->SetTransform(kStage1TextureTransform, &sweep);
        m_logoGlint->Render();
        render->BindEmptyTexture(1);
        render->SetTransformIdentity(kStage1TextureTransform);
        render->SetEnableTransformTexture(1, false);
    }
}

bool CMainMenu::Render()
{
    if (m_state == kStateCrossFade || m_state == kStateSceneStarting || m_state == kStateMenu)
    {
        if (m_scene)
        {
            m_scene->Render();
        }
        if (g_pGame == nullptr || !g_pGame->m_hideInterface)
        {
            RenderLogo();
            CGUIForm::Render();
        }
    }
    if (m_state == kStateStartScreen || m_state == kStateIntro || m_state == kStateCrossFade)
    {
        if (m_video != nullptr)
        {
            if (m_state == kStateCrossFade)
            {
                m_video->SetAlpha(std::min(1.0f, std::max(0.0f, kIntroEnd - m_introTime)));
            }
            m_video->Render();
            if (m_captionWindow)
            {
                m_captionWindow->Render();
            }
        }
        if (m_state == kStateStartScreen && m_showComponents)
        {
            for (SLoaderComponent& component : m_components)
            {
                DrawComponent(component, 1.0f);
            }
        }
    }
    if (m_state == kStateStartFading)
    {
        if (m_video != nullptr)
        {
            m_video->SetAlpha(1.0f);
            m_video->Render();
        }
        for (SLoaderComponent& component : m_components)
        {
            DrawComponent(component, std::max(0.0f, kIntroVideoStart - m_introTime));
        }
    }
    return true;
}

void CMainMenu::Play()
{
    if (g_pGame == nullptr)
    {
        return;
    }
    SInfoPlayer& player = GetCurrentPlayer();
    if (player.Name.empty())
    {
        CUserSettingsXml settings;
        player.Clear();
        player.Name = L"Player";
        player.CursorWindows = settings.GetInt(L"Game", L"CursorWindows", 0);
        player.FullScreen = g_DisplayParams.bFullScreen;
        if (player.FullScreen)
        {
            player.ScreenWidth = g_DisplayParams.iWidth;
            player.ScreenHeight = g_DisplayParams.iHeight;
        }
        settings.SetString(L"Game", L"PlayerName", L"Player", true);
    }
    if (player.Difficulty.Level == -1)
    {
        player.CurrentEpisode = 0;
        PauseMenuVideos();
        OpenModal(L"SelectDifficultyWindow", L"MainMenu");
        return;
    }
    PauseMenuVideos();
    OpenModal(L"PlayWindow", L"MainMenu");
}

} // namespace qorgame
