#include "menus/OptionsMenu.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AppGlobals.h"
#include "app/AppLanguage.h"
#include "app/AppSettingsWinClassic.h"
#include "app/GameAppWinClassic.h"
#include "app/UserSettingsXml.h"
#include "core/DebugLog.h"
#include "factory/QORFactory.h"
#include "gui/GUIBackground.h"
#include "gui/GUICheckBox.h"
#include "gui/GUIListBox.h"
#include "gui/GUISlayder.h"
#include "input/InputMouseWinClassic.h"
#include "interface/OkNoticeWindow.h"
#include "menus/MenuInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "render/Texture.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "sound/GameSoundSystem.h"
#include "video/VideoPlayer.h"

namespace qorgame
{

namespace
{

constexpr float kOptionsPi = 3.14159265358979f;
constexpr uint32_t kLanguageIconTextureFlags = 0x10000;

bool OptionsFocused(CGUIBaseObject* widget)
{
    return widget != nullptr && widget->GetFocus();
}

bool OptionsFocusedAndEnabled(CGUIBaseObject* widget)
{
    return widget != nullptr && widget->GetFocus() && widget->GetEnable();
}

void OptionsSetFocus(CGUIBaseObject* widget, bool focus)
{
    if (widget != nullptr)
    {
        widget->SetFocus(focus);
    }
}

// One volume type on the sound and the video services.
void OptionsApplyVolume(int type, float volume)
{
    if (CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->SetVolume(type, volume);
    }
    if (qorvideo::CVideoPlayer* video = qorvideo::CGlobalVideoSystemGetInstance())
    {
        video->SetVolume(type, volume);
    }
}

} // namespace

bool OptionsScreenChangeNeeded(const qorcore::SDevInitParams& current, const qorcore::SDevInitParams& wanted)
{
    if (wanted.bFullScreen != current.bFullScreen)
    {
        return true;
    }
    return wanted.bFullScreen && current.bFullScreen &&
           (wanted.iHeight != current.iHeight || wanted.iWidth != current.iWidth);
}

void OptionsTurnForOrientation(qorcore::SDevInitParams& params, uint32_t orientation)
{
    params.iScreenOrientation = static_cast<int32_t>(orientation);
    if ((orientation & 5u) == 0)
    {
        std::swap(params.iWidth, params.iHeight);
    }
}

bool OptionsLanguageCodeUsable(const std::wstring& code)
{
    return code.find_first_of(L"/\\") == std::wstring::npos && code.find(L"..") == std::wstring::npos;
}

COptionsMenu::~COptionsMenu()
{
    m_languageIcons.clear();
}

bool COptionsMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_musicSlider = dynamic_cast<CGUISlayder*>(GetChild(L"SlayderMusik"));
    m_soundSlider = dynamic_cast<CGUISlayder*>(GetChild(L"SlayderSound"));
    m_effectSlider = dynamic_cast<CGUISlayder*>(GetChild(L"SlayderSreda"));
    m_voiceSlider = dynamic_cast<CGUISlayder*>(GetChild(L"SlayderVoiceover"));
    m_applyButton = GetChild(L"BApply");
    m_cancelButton = GetChild(L"BCancel");
    m_creditsButton = GetChild(L"BCredits");
    m_langMinusButton = GetChild(L"BLangMinus");
    m_langPlusButton = GetChild(L"BLangPlus");
    m_fullScreenBox = dynamic_cast<CGUICheckBox*>(GetChild(L"CheckFull"));
    m_cursorBox = dynamic_cast<CGUICheckBox*>(GetChild(L"CheckCursor"));
    m_languageList = dynamic_cast<CGUIListBox*>(GetChild(L"ListLanguage"));
    m_sliderChain.clear();
    for (CGUISlayder* slider : {m_musicSlider, m_effectSlider, m_soundSlider, m_voiceSlider})
    {
        if (slider != nullptr)
        {
            m_sliderChain.push_back(slider);
        }
    }
    m_showState = kShowStill;
    m_languages.clear();
    m_languageIcons.clear();
    m_languageLines.clear();

    auto* iconWidget = dynamic_cast<CGUIBackground*>(GetChild(L"IcoLanguage"));
    CStaticObject3D* iconModel = nullptr;
    if (iconWidget != nullptr)
    {
        iconModel = dynamic_cast<CStaticObject3D*>(iconWidget->GetModel(0, false));
        iconWidget->SetVisible(false);
    }
    if (iconModel != nullptr)
    {
        qorcore::CBaseRenderSystem* render = GetObjectRenderSystem();
        for (const std::wstring& code : g_arLanguages)
        {
            std::unique_ptr<CStaticObject3D> icon(QORFactory::GetInst()->Clone(iconModel));
            if (icon)
            {
                icon->AddPosition3D(iconWidget->GetSavePos());
                icon->SavePos();
                if (!OptionsLanguageCodeUsable(code))
                {
                    QOR_LOG_WARNING("", L"COptionsMenu. Language code %ls names no icon.", code.c_str());
                }
                else if (render != nullptr)
                {
                    const std::wstring file = L"langico_" + code + L".tga";
                    qorcore::CTexture texture;
                    if (render->LoadTexture(file.c_str(), texture, kLanguageIconTextureFlags, QOR_USAGE_DEFAULT))
                    {
                        icon->GetMesh().SetTexture(0, 0, texture);
                    }
                }
            }
            // A clone that could not be made keeps its place, so positions and codes stay paired.
            m_languages.push_back(code);
            m_languageIcons.push_back(std::move(icon));
        }
        SelectCurrentLanguage();
    }
    SetVisible(false);
    return result;
}

bool COptionsMenu::Release(int32_t mode)
{
    m_languageIcons.clear();
    m_musicSlider = m_soundSlider = m_effectSlider = m_voiceSlider = nullptr;
    m_sliderChain.clear();
    m_applyButton = m_cancelButton = m_creditsButton = nullptr;
    m_langMinusButton = m_langPlusButton = nullptr;
    m_fullScreenBox = m_cursorBox = nullptr;
    m_languageList = nullptr;
    m_languageLines.clear();
    return CBaseWindowAnimation::Release(mode);
}

void COptionsMenu::SelectCurrentLanguage()
{
    m_languageIndex = -1;
    for (size_t i = 0; i < m_languages.size(); ++i)
    {
        if (m_languages[i] == g_sLanguage)
        {
            m_languageIndex = static_cast<int32_t>(i);
            break;
        }
    }
    UpdateLanguageArrows();
}

void COptionsMenu::UpdateLanguageArrows()
{
    const auto count = static_cast<int32_t>(m_languages.size());
    if (m_langPlusButton != nullptr)
    {
        m_langPlusButton->SetEnable(count >= 2 && m_languageIndex < count - 1);
    }
    if (m_langMinusButton != nullptr)
    {
        m_langMinusButton->SetEnable(count >= 2 && m_languageIndex > 0);
    }
}

void COptionsMenu::UpdateFullScreenBox()
{
    if (m_fullScreenBox == nullptr)
    {
        return;
    }
    if (BestWindowedMode.iWidth != 0)
    {
        m_fullScreenBox->SetEnable(true);
        m_fullScreenBox->SetCheck(g_bShownFullScreen);
    }
    else
    {
        m_fullScreenBox->SetEnable(false);
        m_fullScreenBox->SetCheck(true);
    }
}

bool COptionsMenu::Open(int32_t fromPauseMenu)
{
    ClearState();
    m_showPhase = 0.0f;
    m_showState = kShowAppearing;
    m_closeAction = kCloseCancel;
    if (fromPauseMenu == 1)
    {
        m_openFrom = Vec3f(4.0f, 0.0f, 584.0f);
        m_closeTo = Vec3f(-362.0f, 0.0f, -64.0f);
    }
    else
    {
        m_openFrom = Vec3f(104.0f, 0.0f, -66.0f);
        m_closeTo = Vec3f(-512.0f, 0.0f, 4.0f);
    }
    m_openedFrom = fromPauseMenu;

    // The shell keeps the values of the opening; they are the live ones now.
    if (g_pGame != nullptr && g_pGame->m_optionsAtOpening.saved)
    {
        g_fSoundVolume = g_pGame->m_optionsAtOpening.soundVolume;
        g_fMusikVolume = g_pGame->m_optionsAtOpening.musikVolume;
        g_fEffectVolume = g_pGame->m_optionsAtOpening.effectVolume;
        g_fVoiceoverVolume = g_pGame->m_optionsAtOpening.voiceoverVolume;
    }
    if (m_musicSlider != nullptr)
    {
        m_musicSlider->SetPoint(g_fMusikVolume);
    }
    if (m_soundSlider != nullptr)
    {
        m_soundSlider->SetPoint(g_fSoundVolume);
    }
    if (m_effectSlider != nullptr)
    {
        m_effectSlider->SetPoint(g_fEffectVolume);
    }
    if (m_voiceSlider != nullptr)
    {
        m_voiceSlider->SetPoint(g_fVoiceoverVolume);
    }
    if (m_fullScreenBox != nullptr)
    {
        m_fullScreenBox->SetCheck(g_DisplayParams.bFullScreen);
    }
    if (m_cursorBox != nullptr)
    {
        m_cursorBox->SetCheck(GetCurrentPlayer().CursorWindows != 0);
    }
    g_NewDisplayParams = g_DisplayParams;
    g_bShownFullScreen = g_DisplayParams.bFullScreen;
    UpdateFullScreenBox();
    SetVisible(true);
    // Showing the window shows every child again; the language icon's widget only lends its model to the icons,
    // and drawn itself it would stand beside them with the model's own picture.
    if (CGUIBaseObject* iconWidget = GetChild(L"IcoLanguage"))
    {
        iconWidget->SetVisible(false);
    }
    PlayWindowSound(kOpenSound);

    if (m_languageList != nullptr)
    {
        m_languageList->Clear();
        m_languageLines.clear();
        int32_t selected = -1;
        for (size_t i = 0; i < m_languages.size(); ++i)
        {
            const std::wstring image = L"Lang_" + m_languages[i];
            const int32_t found = m_languageList->FindIndexImage(image.c_str());
            if (found < 0)
            {
                continue;
            }
            m_languageList->AddLine(L" ", found);
            if (selected < 0 && m_languages[i] == g_sLanguage)
            {
                selected = static_cast<int32_t>(m_languageLines.size());
            }
            m_languageLines.push_back(static_cast<int32_t>(i));
        }
        if (selected >= 0)
        {
            m_languageList->SetSelIndex(selected, true);
        }
    }
    SelectCurrentLanguage();
    m_featherPush = 1;
    m_gearPower = 1.0f;
    UpdateShowAnimation(0.0f);
    return true;
}

bool COptionsMenu::Close(int32_t action)
{
    m_closeAction = action;
    m_showPhase = 0.0f;
    m_showState = kShowDisappearing;
    ClearState();
    {
        CUserSettingsXml settings;
        settings.SetGameFloat(L"SoundVolume", g_fSoundVolume);
        settings.SetGameFloat(L"MusikVolume", g_fMusikVolume);
        settings.SetGameFloat(L"EffectVolume", g_fEffectVolume);
        settings.SetGameFloat(L"VoiceoverVolume", g_fVoiceoverVolume);
    }
    PlayWindowSound(kCloseSound);
    m_featherPush = 0;
    m_gearPower = 0.0f;
    return true;
}

void COptionsMenu::Apply()
{
    Close(kCloseApply);
    g_NewDisplayParams = g_DisplayParams;
    g_NewDisplayParams.bFullScreen = m_fullScreenBox == nullptr || m_fullScreenBox->GetCheck();
    if (g_NewDisplayParams.bFullScreen)
    {
        g_NewDisplayParams.iWidth = BestFullscreenMode.iWidth;
        g_NewDisplayParams.iHeight = BestFullscreenMode.iHeight;
        g_NewDisplayParams.iRefreshRate = BestFullscreenMode.iRefreshRate;
        g_NewDisplayParams.iFormat = BestFullscreenMode.iFormat;
    }
    if (qorcore::CBaseRenderSystem* render = GetObjectRenderSystem())
    {
        OptionsTurnForOrientation(g_NewDisplayParams, render->GetScreenOrientation());
    }
    SInfoPlayer& player = GetCurrentPlayer();
    if (m_cursorBox != nullptr)
    {
        player.CursorWindows = m_cursorBox->GetCheck() ? 1 : 0;
    }
    // The volumes applied are the profile's as well: a start takes the current profile's volumes, and every later
    // save of the profile writes what it holds.
    player.SoundVolume = g_fSoundVolume;
    player.MusikVolume = g_fMusikVolume;
    player.EffectVolume = g_fEffectVolume;
    player.VoiceoverVolume = g_fVoiceoverVolume;
    if (g_pGame != nullptr)
    {
        g_pGame->m_optionsAtOpening.soundVolume = g_fSoundVolume;
        g_pGame->m_optionsAtOpening.musikVolume = g_fMusikVolume;
        g_pGame->m_optionsAtOpening.effectVolume = g_fEffectVolume;
        g_pGame->m_optionsAtOpening.voiceoverVolume = g_fVoiceoverVolume;
        // Marked as changed, so that the save below writes the settings (the cursor option with them) and the
        // options into the profile's file now: a kill before the program's end keeps the choice.
        g_pGame->SetSettingsChanged(true);
    }
    if (m_languageList != nullptr)
    {
        const int32_t line = m_languageList->GetSelIndex();
        if (line >= 0 && static_cast<size_t>(line) < m_languageLines.size())
        {
            const int32_t position = m_languageLines[static_cast<size_t>(line)];
            if (position >= 0 && static_cast<size_t>(position) < m_languages.size())
            {
                SwitchLanguage(m_languages[static_cast<size_t>(position)]);
            }
        }
    }
    // The language switch does nothing for the language in use, so the arrows' choice is the one that stays.
    if (m_languageIndex >= 0 && static_cast<size_t>(m_languageIndex) < m_languages.size())
    {
        SwitchLanguage(m_languages[static_cast<size_t>(m_languageIndex)]);
    }
    if (g_pGame != nullptr)
    {
        g_pGame->SaveSettingsIfChanged();
    }
}

void COptionsMenu::Cancel()
{
    Close(kCloseCancel);
}

void COptionsMenu::SelectPreviousLanguage()
{
    if (m_languageIndex > 0)
    {
        --m_languageIndex;
    }
    else
    {
        m_languageIndex = 0;
    }
    UpdateLanguageArrows();
    OptionsSetFocus(m_langMinusButton, true);
    OptionsSetFocus(m_langPlusButton, true);
}

void COptionsMenu::SelectNextLanguage()
{
    const auto last = static_cast<int32_t>(m_languages.size()) - 1;
    m_languageIndex = std::max(0, std::min(m_languageIndex + 1, last));
    UpdateLanguageArrows();
    OptionsSetFocus(m_langPlusButton, true);
    OptionsSetFocus(m_langMinusButton, true);
}

void COptionsMenu::UnPause()
{
    UpdateFullScreenBox();
}

bool COptionsMenu::ReInit()
{
    const bool result = CGUIBaseObject::ReInit();
    g_bShownFullScreen = g_DisplayParams.bFullScreen;
    if (m_fullScreenBox != nullptr)
    {
        m_fullScreenBox->SetCheck(g_bShownFullScreen);
    }
    UpdateFullScreenBox();
    return result;
}

void COptionsMenu::SwitchLanguage(const std::wstring& code)
{
    ChangeLanguage(code);
}

bool COptionsMenu::HasApplication()
{
    return g_pGameAppWinClassic != nullptr;
}

void COptionsMenu::ReInitScreen(qorcore::SDevInitParams& params)
{
    bool changed = false;
    InitRenderParams(params, changed);
    if (g_pGameAppWinClassic != nullptr)
    {
        g_pGameAppWinClassic->ReInitRender(params, true, true, true, false);
    }
}

bool COptionsMenu::ChangeScreenMode()
{
    if (!OptionsScreenChangeNeeded(g_DisplayParams, g_NewDisplayParams) || !HasApplication())
    {
        return false;
    }
    QOR_LOG_INFO("", L"CGame::ReInitScreenModeFromNewRenderParams Beg.");
    g_PrevDisplayParams = g_DisplayParams;
    ReInitScreen(g_NewDisplayParams);
    QOR_LOG_INFO("", L"CGame::ReInitScreenModeFromNewRenderParams. Ok!.");
    return true;
}

void COptionsMenu::ApplyAnimationFrame(float scale, const Vec3f& position, float alpha)
{
    SetScaleX(scale);
    SetScaleZ(scale);
    SetPosition3D(position);
    SetAlphaWithDim(alpha, alpha);
}

void COptionsMenu::UpdateShowAnimation(float dt)
{
    if (m_showState == kShowAppearing)
    {
        m_showPhase += 5.0f * dt;
        float t = 0.0f;
        if (m_showPhase >= kOptionsPi)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            m_featherPush = 0;
            t = 1.0f;
        }
        else
        {
            t = (std::sin(m_showPhase - kOptionsPi / 2.0f) + 1.0f) / 2.0f;
        }
        const float u = 1.0f - t;
        ApplyAnimationFrame(0.2f * u + t, Vec3f(m_openFrom.x * u, m_openFrom.y * u, m_openFrom.z * u), t);
    }
    else if (m_showState == kShowDisappearing)
    {
        m_showPhase += 7.0f * dt;
        float t = 0.0f;
        if (m_showPhase >= kOptionsPi)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            SetVisible(false);
            t = 1.0f;
            if (g_pGame != nullptr)
            {
                if (m_openedFrom == 1)
                {
                    g_pGame->OpenModalWindow(L"EscWindow", L"");
                }
                g_pGame->CloseWindow(kWindowName);
            }
            if (m_closeAction == kCloseApply)
            {
                ChangeScreenMode();
            }
        }
        else
        {
            t = (std::sin(m_showPhase - kOptionsPi / 2.0f) + 1.0f) / 2.0f;
        }
        const float u = 1.0f - t;
        ApplyAnimationFrame(0.2f * t + u, Vec3f(m_closeTo.x * t, m_closeTo.y * t, m_closeTo.z * t), u);
    }
    else
    {
        m_showState = kShowStill;
    }
}

void COptionsMenu::RunCommand(const wchar_t* command)
{
    CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(command);
}

void COptionsMenu::HandleGamepad(float dt, CMouseCursor*)
{
    StepMenuPadRepeat(m_repeatTimer, dt);
    const bool bottomFocused =
        OptionsFocused(m_applyButton) || OptionsFocused(m_cancelButton) || OptionsFocused(m_creditsButton);
    const bool arrowActive = OptionsFocusedAndEnabled(m_langMinusButton) || OptionsFocusedAndEnabled(m_langPlusButton);
    // The focused slider's position in the chain; -1 when none has the focus.
    int32_t focusedSlider = -1;
    for (size_t i = 0; i < m_sliderChain.size(); ++i)
    {
        if (m_sliderChain[i]->GetFocus())
        {
            focusedSlider = static_cast<int32_t>(i);
            break;
        }
    }
    auto moveToSlider = [this, focusedSlider](int32_t target)
    {
        if (focusedSlider >= 0)
        {
            m_sliderChain[static_cast<size_t>(focusedSlider)]->SetFocus(false);
        }
        m_sliderChain[static_cast<size_t>(target)]->SetFocus(true);
    };

    bool vertical = false;
    if (MenuPadDirection(EMenuDirection::Up, m_repeatTimer))
    {
        vertical = true;
        if (bottomFocused)
        {
            OptionsSetFocus(m_langMinusButton, true);
            OptionsSetFocus(m_langPlusButton, true);
            OptionsSetFocus(m_applyButton, false);
            OptionsSetFocus(m_cancelButton, false);
            OptionsSetFocus(m_creditsButton, false);
        }
        else if (arrowActive && !m_sliderChain.empty())
        {
            OptionsSetFocus(m_langMinusButton, false);
            OptionsSetFocus(m_langPlusButton, false);
            m_sliderChain.back()->SetFocus(true);
        }
        else if (focusedSlider >= 1)
        {
            moveToSlider(focusedSlider - 1);
        }
        else if (focusedSlider < 0 && !m_sliderChain.empty())
        {
            moveToSlider(0);
        }
    }
    else if (MenuPadDirection(EMenuDirection::Down, m_repeatTimer))
    {
        vertical = true;
        if (bottomFocused)
        {
        }
        else if (m_langMinusButton == nullptr || m_langPlusButton == nullptr || arrowActive)
        {
            OptionsSetFocus(m_langMinusButton, false);
            OptionsSetFocus(m_langPlusButton, false);
            OptionsSetFocus(m_cancelButton, true);
        }
        else if (focusedSlider >= 0 && static_cast<size_t>(focusedSlider) + 1 < m_sliderChain.size())
        {
            moveToSlider(focusedSlider + 1);
        }
        else if (focusedSlider >= 0)
        {
            m_sliderChain[static_cast<size_t>(focusedSlider)]->SetFocus(false);
            OptionsSetFocus(m_langMinusButton, true);
            OptionsSetFocus(m_langPlusButton, true);
        }
        else if (!m_sliderChain.empty())
        {
            moveToSlider(0);
        }
    }
    if (vertical)
    {
        MenuPadTookOver(m_repeatTimer, nullptr, 0.0f);
    }

    // Commands start only while the window stands still: a second close during the disappear animation would
    // restart it and drop what the first one chose.
    const bool still = m_showState == kShowStill;
    bool horizontal = false;
    if (MenuPadDirection(EMenuDirection::Left, m_repeatTimer))
    {
        horizontal = true;
        if (OptionsFocusedAndEnabled(m_langMinusButton))
        {
            if (still)
            {
                RunCommand(L"OptionsBCLangLeft");
            }
        }
        else if (OptionsFocused(m_cancelButton))
        {
            m_cancelButton->SetFocus(false);
            OptionsSetFocus(m_creditsButton, true);
        }
        else if (OptionsFocused(m_creditsButton))
        {
            m_creditsButton->SetFocus(false);
            OptionsSetFocus(m_applyButton, true);
        }
    }
    else if (MenuPadDirection(EMenuDirection::Right, m_repeatTimer))
    {
        horizontal = true;
        if (OptionsFocusedAndEnabled(m_langPlusButton))
        {
            if (still)
            {
                RunCommand(L"OptionsBCLangRight");
            }
        }
        else if (OptionsFocused(m_applyButton))
        {
            m_applyButton->SetFocus(false);
            OptionsSetFocus(m_creditsButton, true);
        }
        else if (OptionsFocused(m_creditsButton))
        {
            m_creditsButton->SetFocus(false);
            OptionsSetFocus(m_cancelButton, true);
        }
    }
    if (horizontal)
    {
        MenuPadTookOver(m_repeatTimer, nullptr, 0.0f);
    }

    if (!still)
    {
        return;
    }
    if (MenuPadReleased(kMenuPadA))
    {
        if (OptionsFocused(m_applyButton))
        {
            RunCommand(L"OptionsBCApply");
        }
        else if (OptionsFocused(m_cancelButton))
        {
            RunCommand(L"OptionsBCCancel");
        }
        else if (OptionsFocused(m_creditsButton))
        {
            RunCommand(L"OptionsBCCredits");
        }
    }
}

void COptionsMenu::CloseByEscape()
{
    RunCommand(L"OptionsBCCancel");
}

void COptionsMenu::ReadSliders()
{
    struct SSliderVolume
    {
        CGUISlayder* slider;
        float* volume;
        int type;
    };
    const SSliderVolume sliders[] = {
        {m_soundSlider, &g_fSoundVolume, kVolumeSound},
        {m_effectSlider, &g_fEffectVolume, kVolumeEffect},
        {m_musicSlider, &g_fMusikVolume, kVolumeMusic},
        {m_voiceSlider, &g_fVoiceoverVolume, kVolumeVoiceover},
    };
    for (const SSliderVolume& entry : sliders)
    {
        if (entry.slider == nullptr)
        {
            continue;
        }
        const float point = entry.slider->GetPoint();
        if (point != *entry.volume)
        {
            *entry.volume = point;
            OptionsApplyVolume(entry.type, point);
        }
    }
}

int32_t COptionsMenu::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    HandleGamepad(dt, nullptr);
    if (m_fullScreenBox != nullptr)
    {
        m_fullScreenBox->SetAlpha(m_fullScreenBox->GetEnable() ? 1.0f : kLockedBoxAlpha);
    }
    int32_t result = 0;
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
    }
    else
    {
        const bool checkBefore = m_fullScreenBox != nullptr && m_fullScreenBox->GetCheck();
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        if (mouse != nullptr)
        {
            mouse->SetRadiusTouchPick(0.0f, true);
        }
        result = CBaseWindowAnimation::Update(dt, cursor);
        if (mouse != nullptr)
        {
            mouse->PopRadiusTouchPick();
        }
        if (m_fullScreenBox != nullptr)
        {
            const bool checkNow = m_fullScreenBox->GetCheck();
            if (checkNow != checkBefore)
            {
                if (m_fullScreenBox->GetEnable())
                {
                    g_bShownFullScreen = checkNow;
                }
                UpdateFullScreenBox();
            }
        }
        if (m_showState == kShowStill)
        {
            if (m_cursorBox != nullptr)
            {
                GetCurrentPlayer().CursorWindows = m_cursorBox->GetCheck() ? 1 : 0;
            }
            ReadSliders();
            if (MenuKeyPressed(kCancelKeyExtra))
            {
                CloseByEscape();
            }
        }
    }

    // The icons follow the window's animation through its first background.
    CStaticObject3D* background = nullptr;
    for (CGUIBaseObject* child = IterateChild(nullptr); child != nullptr && background == nullptr;
         child = IterateChild(child))
    {
        if (auto* widget = dynamic_cast<CGUIBackground*>(child))
        {
            background = dynamic_cast<CStaticObject3D*>(widget->GetModel(0, false));
        }
    }
    if (background != nullptr)
    {
        const Mat4f matrix = background->GetWorldMatrix3D();
        const float alpha = background->GetAlpha();
        for (const std::unique_ptr<CStaticObject3D>& icon : m_languageIcons)
        {
            if (icon)
            {
                icon->SetWorldMatrix3D(matrix);
                icon->SetAlpha(alpha);
            }
        }
    }
    return result;
}

bool COptionsMenu::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    CBaseWindowAnimation::Render();
    if (m_languageIndex >= 0 && static_cast<size_t>(m_languageIndex) < m_languageIcons.size() &&
        m_languageIcons[static_cast<size_t>(m_languageIndex)])
    {
        m_languageIcons[static_cast<size_t>(m_languageIndex)]->Render();
    }
    return true;
}

} // namespace qorgame
