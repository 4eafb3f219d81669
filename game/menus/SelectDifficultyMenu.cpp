#include "menus/SelectDifficultyMenu.h"

#include <cmath>
#include <cstdio>

#include "app/AppServices.h"
#include "factory/QORFactory.h"
#include "gui/GUILabel.h"
#include "interface/OkNoticeWindow.h"
#include "menus/MenuInput.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{

constexpr float kDifficultyPi = 3.14159265358979f;
constexpr float kDifficultyDarkSpeed = 2.0f; // the fade to dark lasts half a second
constexpr const wchar_t* kDifficultyNames[CSelectDifficultyMenu::kPresetCount] = {L"casual", L"medium", L"expert",
                                                                                    L"custom"};
constexpr const wchar_t* kDifficultyButtons[CSelectDifficultyMenu::kPresetCount] = {L"BCasual", L"BMedium",
                                                                                      L"BExpert", L"BCustom"};
constexpr const wchar_t* kDifficultyGlows[CSelectDifficultyMenu::kPresetCount] = {
    L"ButtonEffectCasual", L"ButtonEffectMedium", L"ButtonEffectExpert", L"ButtonEffectCustom"};

SDifficultyInfo DifficultyPreset(int32_t level, bool helps, int32_t hintTime, int32_t skipTime)
{
    SDifficultyInfo preset;
    preset.Level = level;
    preset.Tutor = helps;
    preset.Map = helps;
    preset.Morph = helps;
    preset.MorphHover = helps;
    preset.Sparkle = helps;
    preset.Hog = false;
    preset.Hint = true;
    preset.Skip = true;
    preset.ItemGlow = helps;
    preset.HintTime = hintTime;
    preset.SkipTime = skipTime;
    return preset;
}

// Every option and both times equal; the index is not compared.
bool DifficultySameSettings(const SDifficultyInfo& a, const SDifficultyInfo& b)
{
    SDifficultyInfo left = a;
    left.Level = b.Level;
    return left == b;
}

bool DifficultyReleased(CGUIBaseObject* button)
{
    if (button == nullptr || (button->GetEvent() & kGuiMouseUp) == 0)
    {
        return false;
    }
    button->ClearState();
    return true;
}

bool DifficultyFocused(CGUIBaseObject* widget)
{
    return widget != nullptr && widget->GetFocus();
}

std::unique_ptr<CGUILabel> DifficultyCloneLabel(CGUIBaseObject* source)
{
    const auto* label = dynamic_cast<const CGUILabel*>(source);
    if (label == nullptr)
    {
        return nullptr;
    }
    return std::unique_ptr<CGUILabel>(QORFactory::GetInst()->Clone(label));
}

void CloseDifficultyWindowCommand(void*)
{
    if (auto window = CGame::GetWindow<CSelectDifficultyMenu>(CSelectDifficultyMenu::kWindowName))
    {
        window->Close(0);
    }
}

void DifficultyOpenCustomEditor()
{
    if (g_pGame != nullptr)
    {
        g_pGame->OpenModalWindow(L"CustomDifficultyWindow", L"");
    }
}

} // namespace

int FormatDifficultyAnalytics(const SDifficultyInfo& record, char* buffer, size_t size)
{
    return std::snprintf(buffer, size,
                         "tutor|%d|map|%d|morph|%d|sparkle|%d|hint|%d|hinttime|%d|hog|%d|skip|%d|skiptime|%d",
                         record.Tutor ? 1 : 0, record.Map ? 1 : 0, record.Morph ? 1 : 0, record.Sparkle ? 1 : 0,
                         record.Hint ? 1 : 0, record.HintTime, record.Hog ? 1 : 0, record.Skip ? 1 : 0,
                         record.SkipTime);
}

// --- One preset's button.

CSelectDifficultyMenu::SButton::~SButton() = default;

void CSelectDifficultyMenu::SButton::ReleaseLabels()
{
    title.reset();
    text.reset();
}

void CSelectDifficultyMenu::SButton::Init(const std::wstring& presetName, CGUIBaseObject* presetButton,
                                          CGUIBaseObject* presetGlow, CGUIBaseObject* titleTemplate,
                                          CGUIBaseObject* textTemplate)
{
    name = presetName;
    button = presetButton;
    glow = presetGlow;
    ReleaseLabels();
    title = DifficultyCloneLabel(titleTemplate);
    text = DifficultyCloneLabel(textTemplate);
    ShowLevelTexts();
    if (button != nullptr)
    {
        const Vec3f at = button->GetPosition3D();
        for (CGUILabel* label : {title.get(), text.get()})
        {
            if (label != nullptr)
            {
                label->SetPosition3D(at);
                label->SavePos();
            }
        }
    }
}

void CSelectDifficultyMenu::SButton::SetAlpha(float alpha)
{
    for (CGUILabel* label : {title.get(), text.get()})
    {
        if (label != nullptr)
        {
            label->SetAlpha(alpha);
        }
    }
}

void CSelectDifficultyMenu::SButton::SetScale(float scaleX, float scaleZ)
{
    for (CGUILabel* label : {title.get(), text.get()})
    {
        if (label != nullptr)
        {
            label->SetScaleX(scaleX);
            label->SetScaleZ(scaleZ);
        }
    }
}

void CSelectDifficultyMenu::SButton::Place(float offsetX, float, float offsetZ, float scaleX, float scaleZ)
{
    for (CGUILabel* label : {title.get(), text.get()})
    {
        if (label != nullptr)
        {
            Vec3f at = label->GetPosition3D();
            at.x = label->GetSavePosX() * scaleX + offsetX;
            at.z = label->GetSavePosZ() * scaleZ + offsetZ;
            label->SetPosition3D(at);
        }
    }
}

void CSelectDifficultyMenu::SButton::Render()
{
    for (CGUILabel* label : {title.get(), text.get()})
    {
        if (label != nullptr)
        {
            label->Render();
        }
    }
}

void CSelectDifficultyMenu::SButton::ReloadTexts()
{
    for (CGUILabel* label : {title.get(), text.get()})
    {
        if (label != nullptr)
        {
            label->ReLoadTexts();
        }
    }
    // A copy keeps its template's text key, which names no level: reloading by that key alone would give every
    // level the template's text, so each level's own texts are set again in the new language.
    ShowLevelTexts();
}

void CSelectDifficultyMenu::SButton::ShowLevelTexts()
{
    if (title)
    {
        title->SetText(WindowText(kTextGroup, L"t_title_" + name).c_str());
    }
    if (text)
    {
        text->SetText(WindowText(kTextGroup, L"t_text_" + name).c_str());
    }
}

void CSelectDifficultyMenu::SButton::Reposition()
{
    if (button == nullptr)
    {
        return;
    }
    const Vec3f from = button->GetPosition3D();
    for (CGUILabel* label : {title.get(), text.get()})
    {
        if (label != nullptr)
        {
            Vec3f at = label->GetPosition3D();
            at.x = from.x;
            at.z = from.z;
            label->SetPosition3D(at);
            label->ReInit();
        }
    }
}

// --- The window.

CSelectDifficultyMenu::CSelectDifficultyMenu()
{
    m_presets[kCasual] = DifficultyPreset(kCasual, true, 15, 30);
    m_presets[kMedium] = DifficultyPreset(kMedium, true, 30, 60);
    m_presets[kExpert] = DifficultyPreset(kExpert, false, 60, 120);
    m_presets[kCustom] = m_presets[kExpert];
    m_presets[kCustom].Level = kCustom;
    CGlobalScriptSystemGetInstance()->AddCommand(L"DiffM_CloseWindow", &CloseDifficultyWindowCommand);
}

CSelectDifficultyMenu::~CSelectDifficultyMenu()
{
    ReleaseLabels(0);
}

bool CSelectDifficultyMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_showState = kShowStill;
    m_showPhase = 0.0f;
    m_pBApply = GetChild(L"BApply");
    m_pNameTemplate = GetChild(L"DifficultName");
    m_pTextTemplate = GetChild(L"DifficultText");
    for (int32_t i = 0; i < kPresetCount; ++i)
    {
        m_buttons[i].Init(kDifficultyNames[i], GetChild(kDifficultyButtons[i]), GetChild(kDifficultyGlows[i]),
                          m_pNameTemplate, m_pTextTemplate);
    }
    SetVisible(false);
    return result;
}

void CSelectDifficultyMenu::ReleaseLabels(int32_t mode)
{
    for (SButton& button : m_buttons)
    {
        button.ReleaseLabels();
        button.button = nullptr;
        button.glow = nullptr;
    }
    m_screenDim.reset();
    m_pBApply = nullptr;
    m_pNameTemplate = nullptr;
    m_pTextTemplate = nullptr;
    CGUIForm::Release(mode);
}

bool CSelectDifficultyMenu::Release(int32_t mode)
{
    for (SButton& button : m_buttons)
    {
        button.ReleaseLabels();
        button.button = nullptr;
        button.glow = nullptr;
    }
    m_pBApply = nullptr;
    m_pNameTemplate = nullptr;
    m_pTextTemplate = nullptr;
    return CBaseWindowAnimation::Release(mode);
}

bool CSelectDifficultyMenu::Open(bool fromPauseMenu, bool startsGame)
{
    ClearState();
    m_showState = kShowAppearing;
    m_showPhase = 0.0f;
    m_closeMode = 0;
    m_startsGame = startsGame;
    m_fromPauseMenu = fromPauseMenu;
    if (fromPauseMenu)
    {
        m_startOffset = Vec3f(4.0f, 0.0f, 584.0f);
        m_endOffset = Vec3f(-362.0f, 0.0f, -64.0f);
    }
    else
    {
        m_startOffset = Vec3f(104.0f, 0.0f, -66.0f);
        m_endOffset = Vec3f(-512.0f, 0.0f, 4.0f);
    }
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);
    // Showing the form shows every child, the four glows too, so the window is shown before the selection leaves
    // only the chosen level's glow.
    SetVisible(true);
    const SDifficultyInfo& stored = GetCurrentPlayer().Difficulty;
    m_selected = stored.Level == -1 ? kCasual : stored.Level;
    RefreshSelection();
    if (stored.Level == kCustom)
    {
        m_presets[kCustom] = stored;
    }
    else
    {
        m_presets[kCustom] = m_presets[kExpert];
        m_presets[kCustom].Level = kCustom;
    }
    PlayWindowSound(kOpenSound);
    UpdateShowAnimation(0.0f);
    return true;
}

bool CSelectDifficultyMenu::Close(int32_t mode)
{
    ClearState();
    m_showPhase = 0.0f;
    m_closeMode = mode;
    m_featherPush = 0;
    if (mode == 1 && m_startsGame)
    {
        m_showState = kShowFadingToDark;
    }
    else
    {
        m_showState = kShowDisappearing;
        m_gearPower = 0.0f;
        PlayWindowSound(kCloseSound);
    }
    UpdateShowAnimation(0.0f);
    return true;
}

void CSelectDifficultyMenu::RefreshSelection()
{
    for (int32_t i = 0; i < kPresetCount; ++i)
    {
        if (m_buttons[i].glow != nullptr)
        {
            m_buttons[i].glow->SetVisible(i == m_selected);
        }
    }
}

void CSelectDifficultyMenu::SetCustomPreset(const SDifficultyInfo& preset)
{
    m_presets[kCustom] = preset;
}

SDifficultyInfo CSelectDifficultyMenu::GetPreset(int32_t index)
{
    return index >= 0 && index < kPresetCount ? m_presets[index] : m_presets[kCasual];
}

void CSelectDifficultyMenu::Apply()
{
    if (m_selected < 0)
    {
        m_selected = kCasual;
    }
    else if (m_selected > kExpert)
    {
        m_selected = DifficultySameSettings(m_presets[kCustom], m_presets[kExpert]) ? kExpert : kCustom;
    }
    SInfoPlayer& player = GetCurrentPlayer();
    player.Difficulty = m_presets[m_selected];
    player.MenuFlag = false;
    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pGamePanel)
    {
        CLogicGamePanelLink& panel = *g_pCurrentLogic->m_pGamePanel;
        // Both hint timers (the scenes' and the hidden-object one) take the new maximum.
        panel.RescaleHintTimer();
        panel.RescaleHintTimer();
        panel.RescaleSkipTimer();
        panel.ApplyDifficulty();
    }
    if (auto window = CGame::GetWindow<CSelectDifficultyMenu>(kWindowName))
    {
        window->Close(1);
    }
    char text[256];
    FormatDifficultyAnalytics(player.Difficulty, text, sizeof(text));
    // The analytics holder has no reporter: the event is only kept.
    (void)GetAnalytics();
    m_lastAnalytics = text;
}

void CSelectDifficultyMenu::ApplyAnimationFrame(float scale, const Vec3f& position, float alpha)
{
    SetScaleX(scale);
    SetScaleZ(scale);
    SetPosition3D(position);
    SetAlphaWithDim(alpha, alpha);
    for (SButton& button : m_buttons)
    {
        button.SetAlpha(alpha);
        button.SetScale(scale, scale);
        button.Place(position.x, position.y, position.z, scale, scale);
    }
}

void CSelectDifficultyMenu::UpdateShowAnimation(float dt)
{
    if (m_showState == kShowAppearing)
    {
        m_showPhase += 5.0f * dt;
        float t = 0.0f;
        if (m_showPhase >= kDifficultyPi)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            m_featherPush = 0;
            t = 1.0f;
        }
        else
        {
            t = (std::sin(m_showPhase - kDifficultyPi / 2.0f) + 1.0f) / 2.0f;
        }
        const float u = 1.0f - t;
        ApplyAnimationFrame(0.2f * u + t, Vec3f(m_startOffset.x * u, m_startOffset.y * u, m_startOffset.z * u), t);
    }
    else if (m_showState == kShowDisappearing)
    {
        m_showPhase += 7.0f * dt;
        float t = 0.0f;
        if (m_showPhase >= kDifficultyPi)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            SetVisible(false);
            if (g_pGame != nullptr)
            {
                if (m_fromPauseMenu)
                {
                    // The pause menu comes back, as it does after the other windows it opens.
                    g_pGame->OpenModalWindow(kPauseMenu, L"");
                }
                g_pGame->CloseWindow(kWindowName);
            }
            t = 1.0f;
        }
        else
        {
            t = (std::sin(m_showPhase - kDifficultyPi / 2.0f) + 1.0f) / 2.0f;
        }
        const float u = 1.0f - t;
        ApplyAnimationFrame(0.2f * t + u, Vec3f(m_endOffset.x * t, m_endOffset.y * t, m_endOffset.z * t), u);
    }
    else if (m_showState == kShowFadingToDark)
    {
        m_showPhase += kDifficultyDarkSpeed * dt;
        const bool ended = m_showPhase >= 1.0f;
        if (ended)
        {
            m_showPhase = 1.0f;
            m_showState = kShowStill;
        }
        MenuDriveDarkOverlay(m_showPhase);
        if (ended)
        {
            SetVisible(false);
            if (g_pGame != nullptr)
            {
                g_pGame->CloseWindow(kWindowName);
                g_pGame->PushState(G_START_GAME);
            }
        }
    }
    else
    {
        m_showState = kShowStill;
    }
}

void CSelectDifficultyMenu::HandleGamepad(float dt, CMouseCursor* cursor)
{
    StepMenuPadRepeat(m_padRepeat, dt);
    bool moved = false;
    if (MenuPadDirection(EMenuDirection::Down, m_padRepeat))
    {
        moved = true;
        MenuPadTookOver(m_padRepeat, cursor, kPadPointerHeight);
        if (m_selected < kCustom)
        {
            ++m_selected;
        }
        else if (m_pBApply != nullptr)
        {
            m_pBApply->SetFocus(true);
        }
    }
    else if (MenuPadDirection(EMenuDirection::Up, m_padRepeat))
    {
        moved = true;
        MenuPadTookOver(m_padRepeat, cursor, kPadPointerHeight);
        if (DifficultyFocused(m_pBApply))
        {
            m_pBApply->SetFocus(false);
            m_selected = kCustom;
        }
        else if (m_selected > kCasual)
        {
            --m_selected;
        }
    }
    if (moved)
    {
        RefreshSelection();
    }
    if (MenuPadHasInterfaceControl() && MenuPadReleased(kMenuPadA))
    {
        if (DifficultyFocused(m_pBApply) || m_selected != kCustom)
        {
            Apply();
        }
        else
        {
            DifficultyOpenCustomEditor();
        }
    }
}

int32_t CSelectDifficultyMenu::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
        return 0;
    }
    // The pad first, and the buttons between the widgets' update and Escape (TakeWidgetEvents), so that an A or a
    // click that applies has started the way out before the base takes Escape and B, which then leave the apply
    // standing.
    HandleGamepad(dt, cursor);
    return CBaseWindowAnimation::Update(dt, cursor);
}

void CSelectDifficultyMenu::TakeWidgetEvents()
{
    if (m_showState != kShowStill)
    {
        return;
    }
    if (DifficultyReleased(m_pBApply))
    {
        Apply();
        return;
    }
    for (int32_t i = 0; i < kPresetCount; ++i)
    {
        if (DifficultyReleased(m_buttons[i].button))
        {
            m_selected = i;
            RefreshSelection();
            if (i == kCustom)
            {
                DifficultyOpenCustomEditor();
            }
            break;
        }
    }
}

bool CSelectDifficultyMenu::Render()
{
    CBaseWindowAnimation::Render();
    for (SButton& button : m_buttons)
    {
        button.Render();
    }
    return true;
}

bool CSelectDifficultyMenu::ReInit()
{
    const bool result = CGUIBaseObject::ReInit();
    for (SButton& button : m_buttons)
    {
        button.Reposition();
    }
    return result;
}

void CSelectDifficultyMenu::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    for (SButton& button : m_buttons)
    {
        button.ReloadTexts();
    }
}

} // namespace qorgame
