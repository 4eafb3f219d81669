#include "menus/EscMenu.h"

#include <algorithm>

#include "input/BaseInputGamepad.h"
#include "interface/OkNoticeWindow.h"
#include "interface/ShowAnimation.h"
#include "menus/MenuInput.h"
#include "objects/MouseCursor.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{

// Gamepad buttons: held right-stick directions (rows up and down, columns left and right), the same directions of
// the pad on release, and the button that leaves gamepad mode.
constexpr uint8_t kEscHeldRowDown = 14;
constexpr uint8_t kEscHeldRowUp = 12;
constexpr uint8_t kEscHeldLeft = 11;
constexpr uint8_t kEscHeldRight = 13;
constexpr uint8_t kEscReleasedRowDown = 24;
constexpr uint8_t kEscReleasedRowUp = 22;
constexpr uint8_t kEscReleasedLeft = 21;
constexpr uint8_t kEscReleasedRight = 23;
constexpr uint8_t kEscPadLeaveButton = 5;
constexpr int kEscPadWentDown = 1;

// The menu grows out of the top left and shrinks to half size towards the left edge.
SShowAnimationConstants EscAppear()
{
    SShowAnimationConstants show;
    show.startOffset = Vec3f(-412.0f, 0.0f, -216.0f);
    return show;
}

SShowAnimationConstants EscDisappear()
{
    SShowAnimationConstants show;
    show.endOffset = Vec3f(-512.0f, 0.0f, 4.0f);
    show.scaleFloor = 0.5f;
    return show;
}

bool EscPadButton(uint8_t button, int state)
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    return pad != nullptr && pad->IsButton(button, state);
}

// What the shell's "EscBCContinue" does: the registered pause window closes with the choice to resume. Nothing
// without a game object or a pause window under the name.
void EscContinue()
{
    if (auto menu = CGame::GetWindow<CShellPauseWindow>(CEscMenu::kWindowName))
    {
        menu->CloseWithChoice(CEscMenu::kCloseContinue);
    }
}

// The chosen window opens above the menu, told where it came from so that it gives the menu back when it closes.
void OpenFromPause(const wchar_t* name)
{
    if (g_pGame != nullptr)
    {
        g_pGame->OpenModalWindow(name, CEscMenu::kWindowName);
    }
}

} // namespace

bool CEscMenu::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    m_showState = kShowStill;
    return result;
}

bool CEscMenu::Render()
{
    CBaseWindowAnimation::Render();
    return true;
}

bool CEscMenu::Open()
{
    SetPosition3D(EscAppear().startOffset);
    BeginAppear(m_showState, m_showPhase);
    // The first frame already has the small size.
    UpdateShowAnimation(0.0f);
    m_closeAction = kCloseContinue;
    return true;
}

bool CEscMenu::Reset()
{
    ClearState();
    SetPosition3D(Vec3f(0.0f, 0.0f, 0.0f));
    m_showState = kShowStill;
    return true;
}

bool CEscMenu::Close(int32_t closeAction)
{
    ClearState();
    m_closeAction = closeAction;
    BeginDisappear(m_showState, m_showPhase);
    return true;
}

void CEscMenu::CloseAndOpen(int32_t followUp)
{
    m_followUp = followUp;
    Close(kCloseFollowUp);
}

void CEscMenu::UpdateShowAnimation(float dt)
{
    if (StepShow(m_showState, m_showPhase, EscAppear(), EscDisappear(), dt))
    {
        RunEndSteps();
    }
}

void CEscMenu::RunEndSteps()
{
    if (m_closeAction == kCloseFollowUp)
    {
        switch (m_followUp)
        {
            case kFollowGuide:
                OpenFromPause(L"GuideWindow");
                break;
            case kFollowTasks:
                OpenFromPause(L"TasksWindow");
                break;
            case kFollowAchievements:
                OpenFromPause(L"AchievementWindow");
                break;
            case kFollowMagicMachine:
                if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pEpisod)
                {
                    g_pCurrentLogic->m_pEpisod->GoToLevel(kMagicMachineScene);
                }
                break;
            default:
                break;
        }
    }
    else if (m_closeAction == kCloseOptions)
    {
        OpenFromPause(L"OptionsWindow");
    }
    else if (m_closeAction == kCloseDifficulty)
    {
        OpenFromPause(L"SelectDifficultyWindow");
    }
    else if (m_closeAction == kCloseExit && g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->RequestBackToMainMenu();
    }
    m_followUp = kFollowNone;
    if (g_pGame != nullptr)
    {
        g_pGame->CloseWindow(kWindowName);
    }
}

void CEscMenu::MoveFocus(int32_t rowStep, int32_t columnStep)
{
    const auto rows = static_cast<int32_t>(m_focusGrid.size());
    int32_t targetRow = 0;
    int32_t targetColumn = 0;
    bool found = false;
    for (int32_t row = 0; row < rows && !found; ++row)
    {
        const auto columns = static_cast<int32_t>(m_focusGrid[static_cast<size_t>(row)].size());
        for (int32_t column = 0; column < columns; ++column)
        {
            CGUIBaseObject* widget = m_focusGrid[static_cast<size_t>(row)][static_cast<size_t>(column)];
            if (widget != nullptr && widget->GetFocus())
            {
                widget->SetFocus(false);
                // A step up the screen is a row step of +1 and goes to the row before.
                targetRow = std::clamp(row - rowStep, 0, rows - 1);
                targetColumn = column + columnStep;
                found = true;
                break;
            }
        }
    }
    if (rows == 0)
    {
        return;
    }
    const std::vector<CGUIBaseObject*>& target = m_focusGrid[static_cast<size_t>(targetRow)];
    if (target.empty())
    {
        return;
    }
    targetColumn = std::clamp(targetColumn, 0, static_cast<int32_t>(target.size()) - 1);
    if (CGUIBaseObject* widget = target[static_cast<size_t>(targetColumn)])
    {
        widget->SetFocus(true);
    }
}

void CEscMenu::HandleGamepad(float dt, CMouseCursor* cursor)
{
    StepMenuPadRepeat(m_repeatTimer, dt);
    int32_t rowStep = 0;
    int32_t columnStep = 0;
    if (m_repeatTimer <= 0.0f)
    {
        if (EscPadButton(kEscHeldRowDown, kMenuPadHeld))
        {
            rowStep = -1;
        }
        else if (EscPadButton(kEscHeldRowUp, kMenuPadHeld))
        {
            rowStep = 1;
        }
        else if (EscPadButton(kEscHeldLeft, kMenuPadHeld))
        {
            columnStep = -1;
        }
        else if (EscPadButton(kEscHeldRight, kMenuPadHeld))
        {
            columnStep = 1;
        }
        if (rowStep != 0 || columnStep != 0)
        {
            m_repeatTimer = kMenuPadRepeat;
        }
    }
    // A released direction acts at once, whatever the timer.
    if (EscPadButton(kEscReleasedRowDown, kMenuPadReleased))
    {
        rowStep = -1;
    }
    else if (EscPadButton(kEscReleasedRowUp, kMenuPadReleased))
    {
        rowStep = 1;
    }
    else if (EscPadButton(kEscReleasedLeft, kMenuPadReleased))
    {
        columnStep = -1;
    }
    else if (EscPadButton(kEscReleasedRight, kMenuPadReleased))
    {
        columnStep = 1;
    }

    if (rowStep != 0 || columnStep != 0)
    {
        if (qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance())
        {
            pad->SetIsInterfaceControl(true);
        }
        if (cursor != nullptr)
        {
            Vec3f position = cursor->GetPosition3D(true);
            position.z = kPadPointerHeight;
            cursor->SetPosition3D(position, true);
        }
        m_gamepadMode = 1;
        MoveFocus(rowStep, columnStep);
    }

    if (EscPadButton(kMenuPadA, kMenuPadReleased))
    {
        for (const std::vector<CGUIBaseObject*>& row : m_focusGrid)
        {
            auto focused =
                std::find_if(row.begin(), row.end(), [](CGUIBaseObject* w) { return w != nullptr && w->GetFocus(); });
            if (focused != row.end())
            {
                (*focused)->MouseUp(nullptr, nullptr);
            }
        }
    }
    if (EscPadButton(kEscPadLeaveButton, kEscPadWentDown))
    {
        m_gamepadMode = 0;
        for (const std::vector<CGUIBaseObject*>& row : m_focusGrid)
        {
            for (CGUIBaseObject* widget : row)
            {
                if (widget != nullptr)
                {
                    widget->SetFocus(false);
                }
            }
        }
    }
}

int32_t CEscMenu::Update(float dt, CMouseCursor* cursor)
{
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
        return 0;
    }
    HandleGamepad(dt, cursor);
    return CBaseWindowAnimation::Update(dt, cursor);
}

void CEscMenu::CloseByEscape()
{
    EscContinue();
}

} // namespace qorgame
