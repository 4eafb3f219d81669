#include "menus/CustomDifficultyMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/GUICheckBox.h"
#include "interface/OkNoticeWindow.h"
#include "menus/MenuInput.h"
#include "menus/SelectDifficultyMenu.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{

constexpr float kCustomPi = 3.14159265358979f;
constexpr float kUntickedValueShare = 1.0f / 3.0f;

CGUICheckBox* CustomCheckBox(CGUIBaseObject* form, const wchar_t* name)
{
    return dynamic_cast<CGUICheckBox*>(form->GetChild(name));
}

void CustomSetCheck(CGUICheckBox* box, bool check)
{
    if (box != nullptr)
    {
        box->SetCheck(check);
    }
}

void CustomShow(CGUIBaseObject* widget)
{
    if (widget != nullptr)
    {
        widget->SetVisible(true);
    }
}

void CustomEnable(CGUIBaseObject* widget, bool enable)
{
    if (widget != nullptr)
    {
        widget->SetEnable(enable);
    }
}

bool CustomEnabledAndFocused(CGUIBaseObject* widget)
{
    return widget != nullptr && widget->GetEnable() && widget->GetFocus();
}

bool CustomReleased(CGUIBaseObject* button)
{
    if (button == nullptr || (button->GetEvent() & kGuiMouseUp) == 0)
    {
        return false;
    }
    button->ClearState();
    return true;
}

// The list position of a time; 0 for a time the list does not hold.
int32_t CustomTimeIndex(const int32_t (&times)[CCustomDifficultyMenu::kTimeCount], int32_t time)
{
    for (int32_t i = 0; i < CCustomDifficultyMenu::kTimeCount; ++i)
    {
        if (times[i] == time)
        {
            return i;
        }
    }
    return 0;
}

void CustomShowTime(CGUIBaseObject* label, int32_t value)
{
    const std::wstring text = std::to_wstring(value);
    SetWindowLabelText(label, text.c_str());
}

} // namespace

CCustomDifficultyMenu::CCustomDifficultyMenu()
{
    // Every option off except the hint and skip buttons, at the expert times: what the editor shows when there is
    // no difficulty window to take a preset from.
    m_record.Level = 3;
    m_record.Tutor = false;
    m_record.Map = false;
    m_record.Morph = false;
    m_record.MorphHover = false;
    m_record.Sparkle = false;
    m_record.Hog = false;
    m_record.Hint = true;
    m_record.Skip = true;
    m_record.ItemGlow = false;
    m_record.HintTime = 60;
    m_record.SkipTime = 120;
}

CCustomDifficultyMenu::~CCustomDifficultyMenu() = default;

bool CCustomDifficultyMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_showState = kShowStill;
    m_showPhase = 0.0f;
    m_pCheckTutorial = CustomCheckBox(this, L"CheckTutorial");
    m_pCheckActiveLocation = CustomCheckBox(this, L"CheckActiveLocation");
    m_pCheckActiveZones = CustomCheckBox(this, L"CheckActiveZones");
    m_pCheckZonesCursor = CustomCheckBox(this, L"CheckAktiveZonesCursor");
    m_pCheckMorf = CustomCheckBox(this, L"CheckMorf");
    m_pCheckMorfCursor = CustomCheckBox(this, L"CheckMorfCursor");
    m_pCheckHint = CustomCheckBox(this, L"CheckHint");
    m_pCheckSkip = CustomCheckBox(this, L"CheckSkip");
    m_pMarkMorf = GetChild(L"MarkBottom_07");
    m_pMarkMorfCursor = GetChild(L"MarkBottom_06");
    m_pHintName = GetChild(L"HintName");
    m_pHintSet = GetChild(L"HintSet");
    m_pBHintLeft = GetChild(L"BHintLeft");
    m_pBHintRight = GetChild(L"BHintRight");
    m_pSkipName = GetChild(L"SkipName");
    m_pSkipSet = GetChild(L"SkipSet");
    m_pBSkipLeft = GetChild(L"BSkipLeft");
    m_pBSkipRight = GetChild(L"BSkipRight");
    m_flyOffset = Vec3f(20.0f, 0.0f, -20.0f);
    SetVisible(false);
    return result;
}

bool CCustomDifficultyMenu::Release(int32_t mode)
{
    m_pCheckTutorial = m_pCheckActiveLocation = m_pCheckActiveZones = m_pCheckZonesCursor = nullptr;
    m_pCheckMorf = m_pCheckMorfCursor = m_pCheckHint = m_pCheckSkip = nullptr;
    m_pMarkMorf = m_pMarkMorfCursor = m_pHintName = m_pHintSet = m_pBHintLeft = m_pBHintRight = nullptr;
    m_pSkipName = m_pSkipSet = m_pBSkipLeft = m_pBSkipRight = nullptr;
    return CBaseWindowAnimation::Release(mode);
}

bool CCustomDifficultyMenu::Open()
{
    ClearState();
    SetScaleX(0.0f);
    SetScaleZ(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlphaWithDim(0.0f, 0.0f);
    SetPosition3D(m_flyOffset);
    m_showPhase = 0.0f;
    m_showState = kShowAppearing;
    SetVisible(true);
    m_apply = 0;
    if (auto difficulty = CGame::GetWindow<CSelectDifficultyMenu>(CSelectDifficultyMenu::kWindowName))
    {
        m_record = difficulty->GetPreset(CSelectDifficultyMenu::kCustom);
    }
    PlayWindowSound(kOpenSound);
    CustomSetCheck(m_pCheckTutorial, m_record.Tutor);
    CustomSetCheck(m_pCheckActiveLocation, m_record.Map);
    CustomSetCheck(m_pCheckActiveZones, m_record.Sparkle);
    CustomSetCheck(m_pCheckZonesCursor, m_record.ItemGlow);
    CustomSetCheck(m_pCheckMorf, m_record.Morph);
    CustomSetCheck(m_pCheckMorfCursor, m_record.MorphHover);
    CustomSetCheck(m_pCheckHint, m_record.Hint);
    CustomSetCheck(m_pCheckSkip, m_record.Skip);
    CustomShow(m_pCheckMorf);
    CustomShow(m_pMarkMorf);
    CustomShow(m_pCheckMorfCursor);
    CustomShow(m_pMarkMorfCursor);
    m_hintIndex = CustomTimeIndex(kHintTimes, m_record.HintTime);
    m_skipIndex = CustomTimeIndex(kSkipTimes, m_record.SkipTime);
    UpdateArrows();
    UpdateValueAlpha();
    ShowValues();
    UpdateShowAnimation(0.0f);
    return true;
}

bool CCustomDifficultyMenu::Close(int32_t apply)
{
    m_showPhase = 0.0f;
    m_showState = kShowDisappearing;
    m_apply = apply;
    if (apply == 1)
    {
        ReadControls();
    }
    ClearState();
    PlayWindowSound(kCloseSound);
    m_featherPush = 0;
    m_gearPower = 0.0f;
    return true;
}

bool CCustomDifficultyMenu::IsChecked(CGUICheckBox* box)
{
    return box != nullptr && box->GetCheck();
}

void CCustomDifficultyMenu::ReadControls()
{
    // A missing box leaves its field as it is.
    const auto read = [this](CGUICheckBox* box, bool& field) {
        if (box != nullptr)
        {
            field = IsChecked(box);
        }
    };
    read(m_pCheckTutorial, m_record.Tutor);
    read(m_pCheckActiveLocation, m_record.Map);
    read(m_pCheckActiveZones, m_record.Sparkle);
    read(m_pCheckZonesCursor, m_record.ItemGlow);
    read(m_pCheckMorf, m_record.Morph);
    read(m_pCheckMorfCursor, m_record.MorphHover);
    read(m_pCheckHint, m_record.Hint);
    read(m_pCheckSkip, m_record.Skip);
}

void CCustomDifficultyMenu::UpdateArrows()
{
    if (m_pCheckHint != nullptr)
    {
        const bool on = IsChecked(m_pCheckHint);
        CustomEnable(m_pBHintLeft, on && m_hintIndex > 0);
        CustomEnable(m_pBHintRight, on && m_hintIndex < kTimeCount - 1);
    }
    if (m_pCheckSkip != nullptr)
    {
        const bool on = IsChecked(m_pCheckSkip);
        CustomEnable(m_pBSkipLeft, on && m_skipIndex > 0);
        CustomEnable(m_pBSkipRight, on && m_skipIndex < kTimeCount - 1);
    }
}

void CCustomDifficultyMenu::UpdateValueAlpha()
{
    const float alpha = GetAlpha();
    if (m_pCheckHint != nullptr && m_pHintSet != nullptr)
    {
        m_pHintSet->SetAlpha(IsChecked(m_pCheckHint) ? alpha : alpha * kUntickedValueShare);
    }
    if (m_pCheckSkip != nullptr && m_pSkipSet != nullptr)
    {
        m_pSkipSet->SetAlpha(IsChecked(m_pCheckSkip) ? alpha : alpha * kUntickedValueShare);
    }
}

void CCustomDifficultyMenu::ShowValues()
{
    CustomShowTime(m_pHintSet, kHintTimes[m_hintIndex]);
    CustomShowTime(m_pSkipSet, kSkipTimes[m_skipIndex]);
}

void CCustomDifficultyMenu::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    ShowValues();
}

void CCustomDifficultyMenu::StepHint(int32_t step)
{
    const int32_t index = std::min(std::max(m_hintIndex + step, 0), kTimeCount - 1);
    if (index != m_hintIndex)
    {
        m_hintIndex = index;
        m_record.HintTime = kHintTimes[index];
    }
}

void CCustomDifficultyMenu::StepSkip(int32_t step)
{
    const int32_t index = std::min(std::max(m_skipIndex + step, 0), kTimeCount - 1);
    if (index != m_skipIndex)
    {
        m_skipIndex = index;
        m_record.SkipTime = kSkipTimes[index];
    }
}

void CCustomDifficultyMenu::UpdateShowAnimation(float dt)
{
    if (m_showState == kShowAppearing)
    {
        m_showPhase += 5.0f * dt;
        float t = 0.0f;
        if (m_showPhase >= kCustomPi)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            m_featherPush = 0;
            t = 1.0f;
        }
        else
        {
            t = (std::sin(m_showPhase - kCustomPi / 2.0f) + 1.0f) / 2.0f;
        }
        const float u = 1.0f - t;
        SetScaleX(0.2f * u + t);
        SetScaleZ(0.2f * u + t);
        SetPosition3D(Vec3f(m_flyOffset.x * u, m_flyOffset.y * u, m_flyOffset.z * u));
        SetAlphaWithDim(t, t);
    }
    else if (m_showState == kShowDisappearing)
    {
        m_showPhase += 7.0f * dt;
        float t = 0.0f;
        if (m_showPhase >= kCustomPi)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            SetVisible(false);
            if (g_pGame != nullptr)
            {
                if (m_apply == 1)
                {
                    if (auto difficulty =
                            CGame::GetWindow<CSelectDifficultyMenu>(CSelectDifficultyMenu::kWindowName))
                    {
                        difficulty->SetCustomPreset(m_record);
                    }
                }
                g_pGame->CloseWindow(kWindowName);
            }
            t = 1.0f;
        }
        else
        {
            t = (std::sin(m_showPhase - kCustomPi / 2.0f) + 1.0f) / 2.0f;
        }
        const float u = 1.0f - t;
        SetScaleX(0.2f * t + u);
        SetScaleZ(0.2f * t + u);
        SetPosition3D(Vec3f(m_flyOffset.x * t, m_flyOffset.y * t, m_flyOffset.z * t));
        SetAlphaWithDim(u, u);
    }
    else
    {
        m_showState = kShowStill;
    }
}

void CCustomDifficultyMenu::HandleGamepad(float dt, CMouseCursor* cursor)
{
    StepMenuPadRepeat(m_padRepeat, dt);
    bool moved = false;
    for (EMenuDirection direction :
         {EMenuDirection::Left, EMenuDirection::Up, EMenuDirection::Right, EMenuDirection::Down})
    {
        moved = moved || MenuPadDirection(direction, m_padRepeat);
    }
    if (moved)
    {
        MenuPadTookOver(m_padRepeat, cursor, kPadPointerHeight);
    }
    if (MenuPadHasInterfaceControl() && MenuPadReleased(kMenuPadA))
    {
        if (CustomEnabledAndFocused(m_pBHintLeft))
        {
            StepHint(-1);
        }
        else if (CustomEnabledAndFocused(m_pBHintRight))
        {
            StepHint(1);
        }
        else if (CustomEnabledAndFocused(m_pBSkipLeft))
        {
            StepSkip(-1);
        }
        else if (CustomEnabledAndFocused(m_pBSkipRight))
        {
            StepSkip(1);
        }
    }
}

int32_t CCustomDifficultyMenu::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        UpdateValueAlpha();
        CBaseWindowAnimation::Update(dt, nullptr);
        return 0;
    }
    HandleGamepad(dt, cursor);
    if (CustomReleased(m_pBHintLeft))
    {
        StepHint(-1);
    }
    else if (CustomReleased(m_pBHintRight))
    {
        StepHint(1);
    }
    else if (CustomReleased(m_pBSkipLeft))
    {
        StepSkip(-1);
    }
    else if (CustomReleased(m_pBSkipRight))
    {
        StepSkip(1);
    }
    UpdateArrows();
    UpdateValueAlpha();
    ShowValues();
    return CBaseWindowAnimation::Update(dt, cursor);
}

} // namespace qorgame
