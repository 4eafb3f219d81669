// The developers' console of the application: the per-frame step with the console line and its history, the
// function-key hotkeys, the command table and, while cheat mode is off, the watcher of the access code that asks
// for it. Commands and key names are compared without regard to letter case.

#include <algorithm>
#include <cwctype>
#include <functional>
#include <string>

#include "app/AppConfig.h"
#include "app/AppDebugOverlay.h"
#include "app/AppGlobals.h"
#include "app/AppLanguage.h"
#include "app/EngineGlobals.h"
#include "app/GameAppWinClassic.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "core/TextCase.h"
#include "gui/GUIEditBox.h"
#include "gui/GUIGlobals.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "render/BaseVertexBufferManager.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "sound/GameSoundSystem.h"
#include "system/FrameCode.h"
#include "text/TextManager.h"
#include "window/VirtualKeys.h"

namespace
{
constexpr size_t kHistorySize = 20;
constexpr unsigned char kVkReturn = 0x0D;
// The access code, in order.
constexpr unsigned char kAccessCode[3] = {'X', 'J', 'K'};
// The gamepad chord of the next language: the first held, the second released.
constexpr unsigned char kLanguagePadHeld = 4;
constexpr unsigned char kLanguagePadReleased = 22;
// A vertical flick of at least this many pixels browses the history.
constexpr float kFlickDistance = 10.0f;

bool Same(const std::wstring& first, const std::wstring& second)
{
    return qorcore::FoldCase(first) == qorcore::FoldCase(second);
}

// The number of "F1" to "F10" in any letter case; 0 for any other name.
int FunctionKeyNumber(const std::wstring& name)
{
    if (name.size() < 2 || name.size() > 3 || (name[0] != L'F' && name[0] != L'f'))
    {
        return 0;
    }
    int number = 0;
    for (size_t i = 1; i < name.size(); ++i)
    {
        if (!std::iswdigit(name[i]))
        {
            return 0;
        }
        number = number * 10 + (name[i] - L'0');
    }
    return name[1] != L'0' && number >= 1 && number <= 10 ? number : 0;
}

qorcore::CBaseInputKeyboard* Keyboard()
{
    return qorcore::CGlobalKeyboardGetInstance();
}

bool IsCheatFlagOn()
{
    CAppConfig* config = CAppConfig::GetExisting();
    return config != nullptr && config->IsCheatOn();
}
} // namespace

QOR_FRAME_CODE void CBaseGameApp::UpdateDebugInput(float dt)
{
    PendingCommand.clear();
    if (IsConsoleAllowed())
    {
        UpdateConsole(dt);
        if (ProcessHotkeys())
        {
            AddToHistory(PendingCommand);
            CloseConsole();
        }
        ExecuteCommand();
        return;
    }
    if (!IsCheatFlagOn())
    {
        WatchAccessCode();
    }
}

QOR_FRAME_CODE void CBaseGameApp::WatchAccessCode()
{
    CAppConfig* config = CAppConfig::GetExisting();
    if (config == nullptr)
    {
        return;
    }
    if (m_iAccessCodeIndex >= 3)
    {
        if (config->SetCheatOn(true))
        {
            QOR_LOG_INFO("", L"Cheating is turned on :)");
        }
        m_iAccessCodeIndex = 0;
        return;
    }
    qorcore::CBaseInputKeyboard* keyboard = Keyboard();
    // The code moves on only with a key that went down in this update.
    if (keyboard->GetCountVKeyDown() == 0)
    {
        return;
    }
    if (keyboard->IsVKey(kAccessCode[m_iAccessCodeIndex], 1) &&
        (m_iAccessCodeIndex == 0 || keyboard->IsVKey(kAccessCode[m_iAccessCodeIndex - 1], 0)))
    {
        ++m_iAccessCodeIndex;
    }
}

void CBaseGameApp::UpdateConsole(float dt)
{
    if (!m_bConsoleVisible)
    {
        CheckConsoleKey();
        return;
    }
    if (m_pConsole == nullptr)
    {
        return;
    }
    m_pConsole->Update(dt, g_pCurrentCursor);
    qorcore::CBaseInputKeyboard* keyboard = Keyboard();
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    if (keyboard->IsVKey(kVkReturn, 1) || m_pConsole->GetWasReturnPressed())
    {
        PendingCommand = m_pConsole->GetText();
        AddToHistory(PendingCommand);
        m_pConsole->SetVisible(false);
        m_pConsole->SetFocus(false);
        m_bConsoleVisible = false;
        mouse->ClearInActiveTouch();
        m_iConsoleTouchState = 0;
        return;
    }
    m_pConsole->SetFocus(true);

    bool older = keyboard->IsVKey(qorplatform::kVkDown, 1);
    bool newer = keyboard->IsVKey(qorplatform::kVkUp, 1);
    if (mouse->IsActiveTouch())
    {
        const int touches = mouse->GetNumTouches();
        if (m_iConsoleTouchState == 0 && touches == 1)
        {
            m_iConsoleTouchState = 1;
        }
        else if (m_iConsoleTouchState == 1 && touches >= 1)
        {
            const float move = mouse->GetDeltaTouchMove(static_cast<int>(mouse->GetIdTouch(0))).y;
            if (move < -kFlickDistance || move > kFlickDistance)
            {
                older = older || move < -kFlickDistance;
                newer = newer || move > kFlickDistance;
                m_iConsoleTouchState = 2;
            }
        }
        else if (m_iConsoleTouchState == 2 && touches == 0)
        {
            m_iConsoleTouchState = 0;
        }
    }
    if (!older && !newer)
    {
        return;
    }

    const std::wstring text = m_pConsole->GetText();
    const int count = static_cast<int>(m_arHistory.size());
    const bool cursorValid = m_iHistoryCursor >= 0 && m_iHistoryCursor < count;
    if (!text.empty())
    {
        if (cursorValid && m_arHistory[static_cast<size_t>(m_iHistoryCursor)] == text)
        {
        }
        else if (cursorValid && m_iHistoryCursor == m_iHistoryTemporary)
        {
            m_arHistory[static_cast<size_t>(m_iHistoryTemporary)] = text;
        }
        else
        {
            InsertHistory(text, m_iHistoryCursor);
        }
    }
    const int last = static_cast<int>(m_arHistory.size()) - 1;
    bool moved = false;
    if (older && m_iHistoryCursor < static_cast<int>(m_arHistory.size()))
    {
        m_iHistoryCursor = std::min(m_iHistoryCursor + 1, last);
        moved = true;
    }
    else if (newer && m_iHistoryCursor > 0)
    {
        m_iHistoryCursor = std::max(m_iHistoryCursor - 1, 0);
        moved = true;
    }
    if (moved && m_iHistoryCursor >= 0 && m_iHistoryCursor <= last)
    {
        m_pConsole->SetText(m_arHistory[static_cast<size_t>(m_iHistoryCursor)].c_str());
    }
}

void CBaseGameApp::AddToHistory(const std::wstring& text)
{
    if (m_iHistoryTemporary >= 0 && m_iHistoryTemporary < static_cast<int>(m_arHistory.size()))
    {
        m_arHistory.erase(m_arHistory.begin() + m_iHistoryTemporary);
    }
    m_iHistoryCursor = -1;
    m_iHistoryTemporary = -1;
    if (text.empty())
    {
        return;
    }
    m_arHistory.erase(std::remove(m_arHistory.begin(), m_arHistory.end(), text), m_arHistory.end());
    while (m_arHistory.size() >= kHistorySize)
    {
        m_arHistory.pop_back();
    }
    m_arHistory.insert(m_arHistory.begin(), text);
}

void CBaseGameApp::InsertHistory(const std::wstring& text, int index)
{
    const int temporary = m_iHistoryTemporary;
    const bool hadTemporary = temporary >= 0 && temporary < static_cast<int>(m_arHistory.size());
    if (hadTemporary)
    {
        m_arHistory.erase(m_arHistory.begin() + temporary);
    }
    int at = 0;
    if (index < 0)
    {
        at = 0;
    }
    else if (hadTemporary && temporary <= index)
    {
        at = index;
    }
    else
    {
        at = index + 1;
    }
    at = std::min(at, static_cast<int>(m_arHistory.size()));
    m_arHistory.insert(m_arHistory.begin() + at, text);
    m_iHistoryCursor = at;
    m_iHistoryTemporary = at;
}

void CBaseGameApp::OpenConsole()
{
    if (!IsCheatFlagOn() || m_bConsoleVisible || m_pConsole == nullptr)
    {
        return;
    }
    m_bConsoleVisible = true;
    m_pConsole->SetText(L"");
    m_pConsole->SetVisible(true);
    m_pConsole->SetFocus(true);
    m_iHistoryCursor = -1;
    m_iHistoryTemporary = -1;
    m_iConsoleTouchState = 0;
}

void CBaseGameApp::CloseConsole()
{
    if (m_pConsole == nullptr)
    {
        return;
    }
    m_bConsoleVisible = false;
    m_pConsole->SetText(L"");
    m_pConsole->SetVisible(false);
    m_pConsole->SetFocus(false);
    m_iHistoryCursor = -1;
    m_iHistoryTemporary = -1;
    m_iConsoleTouchState = 0;
}

void CBaseGameApp::CheckConsoleKey() {}

void CGameAppWinClassic::CheckConsoleKey()
{
    if (IsConsoleKey(4))
    {
        OpenConsole();
    }
}

bool CBaseGameApp::IsHotkey(const std::wstring& name, int state)
{
    const int number = FunctionKeyNumber(name);
    if (number == 0)
    {
        return false;
    }
    qorcore::CBaseInputKeyboard* keyboard = Keyboard();
    if (keyboard->IsVKey(static_cast<unsigned char>(qorplatform::kVkF1 + number - 1), state))
    {
        return true;
    }
    return keyboard->IsGroupKeys(L"F" + std::to_wstring(number), state);
}

bool CBaseGameApp::IsConsoleKey(int state)
{
    return IsHotkey(L"F1", state);
}

bool CBaseGameApp::ProcessHotkeys()
{
    qorcore::CBaseInputKeyboard* keyboard = Keyboard();
    bool set = false;
    if (IsHotkey(L"F1", 2))
    {
        if (keyboard->IsVKey('F', 1))
        {
            PendingCommand = m_bFpsOn ? L"fps off" : L"fps on";
            set = true;
        }
        if (keyboard->IsVKey('I', 1))
        {
            PendingCommand = m_bInfoOn ? L"info off" : L"info on";
            set = true;
        }
        if (keyboard->IsVKey('V', 1))
        {
            PendingCommand = L"debvb";
            set = true;
        }
        if (keyboard->IsVKey('A', 1))
        {
            PendingCommand = ParticleQualityToggle == 0 ? L"part vl" : L"part norm";
            ParticleQualityToggle = ParticleQualityToggle == 0 ? 1 : 0;
            set = true;
        }
    }
    qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
    if (IsHotkey(L"F2", 1) || (gamepad->IsButton(kLanguagePadHeld, 2) && gamepad->IsButton(kLanguagePadReleased, 4)))
    {
        if (CAppConfig* config = CAppConfig::GetExisting())
        {
            ChangeLanguage(config->GetNextLanguage(g_sLanguage));
            m_bTextsChanged = true;
        }
    }
    if (IsHotkey(L"F3", 1))
    {
        PendingCommand = L"rtrect";
        set = true;
    }
    if (IsHotkey(L"F4", 1))
    {
        PendingCommand = L"rtrigger";
        set = true;
    }
    if (IsHotkey(L"F5", 1))
    {
        PendingCommand = L"rrchar";
        set = true;
    }
    return set;
}

bool CGameAppWinClassic::ProcessHotkeys()
{
    bool set = CBaseGameApp::ProcessHotkeys();
    if (IsHotkey(L"F1", 2) && Keyboard()->IsVKey('P', 1))
    {
        PendingCommand = m_bFpsLimiterOn ? L"fpslimit off" : L"fpslimit on";
        set = true;
    }
    return set;
}

bool CBaseGameApp::ExecuteCommand()
{
    if (PendingCommand.empty())
    {
        return false;
    }
    qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance();
    auto setPerformance = [performance](int level)
    { performance->SetPerformance(3, static_cast<EPerformanceOfTheDevice>(level)); };
    const int level = static_cast<int>(performance->GetPerformance(3));
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();

    struct SCommand
    {
        const wchar_t* name;
        bool result;
        std::function<void()> run;
    };
    const SCommand commands[] = {
        {L"fps on", true, [this] { m_bFpsOn = true; }},
        {L"fps off", true, [this] { m_bFpsOn = false; }},
        {L"info on", true, [this] { m_bInfoOn = true; }},
        {L"info off", true, [this] { m_bInfoOn = false; }},
        {L"part vl", true, [performance] { performance->SetActiveVeryLowPerformanceParticle(true); }},
        {L"part norm", true, [performance] { performance->SetActiveVeryLowPerformanceParticle(false); }},
        {L"perf+", true, [&] { setPerformance(std::min(level + 1, 5)); }},
        {L"perf-", true, [&] { setPerformance(std::max(level - 1, 0)); }},
        {L"perf norm", true, [&] { setPerformance(4); }},
        {L"perf av", true, [&] { setPerformance(3); }},
        {L"perf low", true, [&] { setPerformance(2); }},
        {L"perf vlow", true, [&] { setPerformance(1); }},
        {L"debt", true, [rs] { rs->AddLogInfoTexturesFrame(); }},
        {L"deblt", true, [rs] { rs->AddLogInfoLoadedTextures(); }},
        {L"debvb", true, [rs] { rs->GetVertexBufferManager()->AddLogInfoForBuffers(); }},
        {L"rtrect", true, [] { qorgame::SetRenderRectTextLabel(!qorgame::GetRenderRectTextLabel()); }},
        {L"rtrigger", true, [] { qorgame::SetRenderRectTrigger(!qorgame::GetRenderRectTrigger()); }},
        {L"rrchar", true, [] { qorcore::SetRenderRectCharFont(!qorcore::GetRenderRectCharFont()); }},
        {L"re texts", true,
         [this, rs]
         {
             CAppConfig* config = CAppConfig::GetExisting();
             if (config == nullptr)
             {
                 return;
             }
             qorgame::CGlobalTextManagerGetInstance()->Release();
             if (!config->InitTextManagerForLanguage(g_sLanguage.c_str()))
             {
                 QOR_LOG_ERROR("", L"Init TextManager from new language");
             }
             rs->ReLoadTexturesLanguage();
             ReLoadTexts();
         }},
        {L"tapon", true, [] { qorcore::CGlobalMouseGetInstance()->SetEmulationActiveTouch(true); }},
        {L"tapoff", true, [] { qorcore::CGlobalMouseGetInstance()->SetEmulationActiveTouch(false); }},
        {L"rcirclet", true, [] { qorgame::SetRenderCircleTouch(!qorgame::GetRenderCircleTouch()); }},
        {L"minr", false,
         [this]
         {
             ScreenEdgeTestOn = !ScreenEdgeTestOn;
             ScreenEdgeTestForce = true;
             ReInitRender(g_DisplayParams, false, true, false, false);
             ScreenEdgeTestForce = false;
         }},
        {L"reslog", false, [resources] { resources->AddLogInfoCacheFiles(); }},
        {L"soundxmllog", false, [] { qorgame::CGlobalGameSoundSystemGetInstance()->AddLogInfoLoadFiles(); }},
        {L"datafolderlog", false, [resources] { resources->AddLogInfoFolderResources(); }},
        {L"datasfolderlog", false, [resources] { resources->AddLogInfoSubFolderResources(); }},
        {L"datapaklog", false, [resources] { resources->AddLogInfoLoadResourcesPack(); }},
        {L"pause mobile", false,
         [this]
         {
             m_sLastCommand = PendingCommand;
             Pause();
             m_sLastCommand.clear();
         }},
        {L"pauseu mobile", false,
         [this]
         {
             m_sLastCommand = PendingCommand;
             Pause();
             UnPause(true);
             m_sLastCommand.clear();
         }},
    };
    for (const SCommand& command : commands)
    {
        if (Same(PendingCommand, command.name))
        {
            command.run();
            return command.result;
        }
    }
    const std::vector<std::wstring> words = SplitString(PendingCommand, L" ");
    if (words.size() == 2 && Same(words[0], L"lang"))
    {
        ChangeLanguage(words[1]);
    }
    return false;
}

bool CGameAppWinClassic::ExecuteCommand()
{
    const bool result = CBaseGameApp::ExecuteCommand();
    if (Same(PendingCommand, L"fpslimit off"))
    {
        m_bFpsLimiterOn = false;
        return true;
    }
    if (Same(PendingCommand, L"fpslimit on"))
    {
        m_bFpsLimiterOn = true;
        return true;
    }
    return result;
}
