// The window registry: registration, loading, opening plain or modal, closing, the questions on open windows and
// the per-frame update of the open windows.

#include <algorithm>

#include "app/EngineGlobals.h"
#include "core/DebugLog.h"
#include "saves/BasePlayers.h"
#include "shell/Game.h"
#include "shell/ShellWindows.h"

namespace
{

// How a window of the opening table is told that it opens; false when it does not implement its row's interface.
bool ShellCallShow(qorgame::CGUIForm* window)
{
    auto* target = dynamic_cast<CShellShowWindow*>(window);
    if (target == nullptr)
    {
        return false;
    }
    target->Show();
    return true;
}

bool ShellCallShowFlag(qorgame::CGUIForm* window, bool flag)
{
    auto* target = dynamic_cast<CShellShowFlagWindow*>(window);
    if (target == nullptr)
    {
        return false;
    }
    target->Show(flag);
    return true;
}

// The rows of the table whose call is a plain Show ().
bool ShellIsPlainShowWindow(const std::wstring& name)
{
    static const wchar_t* const kNames[] = {
        L"EscWindow",  L"BeyondWindow",     L"CongratulationsWindow",  L"GameMsgWindow", L"NoSoundWindow",
        L"ExitWindow", L"SelectHintWindow", L"CustomDifficultyWindow", L"CreditsWindow", L"BadWindowModeWindow",
        L"WinWindow"};
    for (const wchar_t* known : kNames)
    {
        if (name == known)
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool CGame::RegisterWindowPr(const std::wstring& name, const std::wstring& path, uint32_t flags, int32_t updatePriority,
                             int32_t renderPriority)
{
    if (name.empty())
    {
        return false;
    }
    if (m_windows.count(name) != 0)
    {
        QOR_LOG_ERROR("", L"CGame::RegisterWindowPr. Exist window name - %ls", name.c_str());
        return false;
    }
    // A window without a form file could never be made, yet opening it would count as a success without a window.
    if (path.empty())
    {
        QOR_LOG_ERROR("", L"CGame::RegisterWindowPr. Empty path - %ls", name.c_str());
        return false;
    }
    auto info = std::make_shared<CGameWindowInfo>();
    info->m_name = name;
    info->m_path = path;
    info->m_flags = flags;
    info->m_updatePriority = updatePriority;
    info->m_renderPriority = renderPriority;
    m_windows[name] = info;
    m_registeredWindows.push_back(info);
    return true;
}

bool CGame::MakeWindow(CGameWindowInfo& info)
{
    info.m_window.reset(m_windowFactory.CreateObject(info.m_name));
    if (!info.m_window || !info.m_window->Load(info.m_path.c_str(), info.m_flags))
    {
        info.m_window.reset();
        return false;
    }
    return true;
}

bool CGame::LoadWindowPr(const WindowInfoPtr& info)
{
    if (!info)
    {
        return false;
    }
    if (info->m_path.empty())
    {
        info->m_window.reset();
        QOR_LOG_ERROR("", L"LoadWindowPr. Load window %ls. Empty path.", info->m_name.c_str());
        return false;
    }
    if (!MakeWindow(*info))
    {
        QOR_LOG_ERROR("", L"LoadWindowPr. Load window %ls.", info->m_name.c_str());
        return false;
    }
    return true;
}

CGame::WindowInfoPtr CGame::GetWindowInfo(const std::wstring& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    const auto found = m_windows.find(name);
    return found == m_windows.end() ? nullptr : found->second;
}

std::shared_ptr<qorgame::CGUIForm> CGame::GetWindow(const std::wstring& name)
{
    WindowInfoPtr info = GetWindowInfo(name);
    return info ? info->m_window : nullptr;
}

bool CGame::OpenWindow(const std::wstring& name, const std::wstring& parameter)
{
    WindowInfoPtr info = GetWindowInfo(name);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CGame::OpenWindow. Not register window - %ls", name.c_str());
        return false;
    }
    if (!info->m_window && !info->m_path.empty() && !MakeWindow(*info))
    {
        QOR_LOG_ERROR("", L"CGame::OpenWindow. Load window %ls.", name.c_str());
        return false;
    }
    const std::list<WindowInfoPtr> drawnBefore = m_renderOrder;
    if (!OnWindowOpened(info, parameter))
    {
        return false;
    }
    RemoveWindowFromLists(info);
    AddWindowToLists(false, info);
    KeepBelowWindowsItOpened(info, drawnBefore);
    return true;
}

bool CGame::OpenModalWindow(const std::wstring& name, const std::wstring& parameter)
{
    WindowInfoPtr info = GetWindowInfo(name);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CGame::OpenModalWindow. Not register window - %ls", name.c_str());
        return false;
    }
    if (!info->m_window && !MakeWindow(*info))
    {
        QOR_LOG_ERROR("", L"CGame::OpenWindow. Load window %ls.", name.c_str());
        return false;
    }
    const std::list<WindowInfoPtr> drawnBefore = m_renderOrder;
    if (!OnWindowOpened(info, parameter))
    {
        return false;
    }
    RemoveWindowFromLists(info);
    AddWindowToLists(true, info);
    KeepBelowWindowsItOpened(info, drawnBefore);
    return true;
}

bool CGame::CloseWindow(const std::wstring& name)
{
    WindowInfoPtr info = GetWindowInfo(name);
    if (!info)
    {
        QOR_LOG_ERROR("", L"CGame::CloseWindow. Not register window - %ls", name.c_str());
        return false;
    }
    RemoveWindowFromLists(info);
    return true;
}

void CGame::RemoveWindowFromLists(const WindowInfoPtr& info)
{
    for (std::list<WindowInfoPtr>* list : {&m_openWindows, &m_modalWindows, &m_renderOrder})
    {
        for (auto it = list->begin(); it != list->end(); ++it)
        {
            if (*it == info)
            {
                list->erase(it);
                break;
            }
        }
    }
}

// A window whose opening opens others (the main menu's return opens the win and play windows over it) would be
// drawn over them, as it enters the lists after them: it goes in front of the first of them instead, so the windows
// it opened, which take the input, are also the ones seen.
void CGame::KeepBelowWindowsItOpened(const WindowInfoPtr& info, const std::list<WindowInfoPtr>& drawnBefore)
{
    const auto self = std::find(m_renderOrder.begin(), m_renderOrder.end(), info);
    const auto opened =
        std::find_if(m_renderOrder.begin(), self,
                     [&](const WindowInfoPtr& other)
                     {
                         return other && other->m_renderPriority == info->m_renderPriority &&
                                std::find(drawnBefore.begin(), drawnBefore.end(), other) == drawnBefore.end();
                     });
    if (self != m_renderOrder.end() && opened != self)
    {
        m_renderOrder.splice(opened, m_renderOrder, self);
    }
}

void CGame::AddWindowToLists(bool modal, const WindowInfoPtr& info)
{
    if (!info)
    {
        return;
    }
    auto render = m_renderOrder.begin();
    while (render != m_renderOrder.end() && (!*render || (*render)->m_renderPriority <= info->m_renderPriority))
    {
        ++render;
    }
    m_renderOrder.insert(render, info);
    if (modal)
    {
        if (!m_modalWindows.empty() && m_modalWindows.back() && m_modalWindows.back()->m_window)
        {
            m_modalWindows.back()->m_window->ClearState();
        }
        m_modalWindows.push_back(info);
        return;
    }
    auto update = m_openWindows.begin();
    while (update != m_openWindows.end() && (!*update || (*update)->m_updatePriority <= info->m_updatePriority))
    {
        ++update;
    }
    m_openWindows.insert(update, info);
}

bool CGame::IsWindowOpen(const std::wstring& name)
{
    if (g_pGame == nullptr)
    {
        return false;
    }
    if (!g_pGame->m_modalWindows.empty())
    {
        const WindowInfoPtr& top = g_pGame->m_modalWindows.back();
        return top && top->m_name == name;
    }
    for (const WindowInfoPtr& info : g_pGame->m_openWindows)
    {
        if (info && info->m_name == name)
        {
            return true;
        }
    }
    return false;
}

bool CGame::IsInOrderList(const std::wstring& name)
{
    for (const WindowInfoPtr& info : m_renderOrder)
    {
        if (info && info->m_name == name)
        {
            return true;
        }
    }
    return false;
}

bool CGame::IsRegisteredWindow(const std::wstring& name)
{
    return GetWindowInfo(name) != nullptr;
}

void CGame::UpdateWindows(float seconds)
{
    qorgame::CMouseCursor* cursor = g_pCurrentCursor;
    // Copies: a window may open or close windows, itself included, while it is updated.
    const std::list<WindowInfoPtr> open = m_openWindows;
    if (!m_modalWindows.empty())
    {
        const WindowInfoPtr top = m_modalWindows.back();
        if (top && top->m_window)
        {
            std::shared_ptr<qorgame::CGUIForm> window = top->m_window;
            window->Update(seconds, cursor);
        }
    }
    for (const WindowInfoPtr& info : open)
    {
        if (info && info->m_window)
        {
            std::shared_ptr<qorgame::CGUIForm> window = info->m_window;
            window->Update(seconds, cursor);
        }
    }
}

bool CGame::OnWindowOpened(const WindowInfoPtr& info, const std::wstring& parameter)
{
    if (!info)
    {
        return false;
    }
    const std::wstring& name = info->m_name;
    qorgame::CGUIForm* window = info->m_window.get();
    if (name == L"MainMenuWindow")
    {
        auto* menu = dynamic_cast<CShellMainMenuWindow*>(window);
        if (menu == nullptr)
        {
            return false;
        }
        if (parameter == L"StartPreMainState")
        {
            menu->SetState(5);
            menu->OnReopen();
            menu->StartFadeIn();
        }
        else if (parameter == L"StartPreMainStateOpenExtras")
        {
            menu->SetState(5);
            menu->OnReopen();
        }
        else if (parameter == L"StartAfterLoad")
        {
            menu->SetState(0);
            menu->OnReopen();
            menu->PrepareIntro();
            menu->UpdateIntro(0.0f, nullptr);
        }
        return true;
    }
    if (ShellIsPlainShowWindow(name))
    {
        return ShellCallShow(window);
    }
    if (name == L"TasksWindow" || name == L"GuideWindow" || name == L"AchievementWindow" || name == L"OptionsWindow")
    {
        if (name == L"OptionsWindow")
        {
            // What its cancel puts back.
            SaveOptionsAtOpening();
        }
        return ShellCallShowFlag(window, parameter == L"EscWindow");
    }
    if (name == L"PlayWindow")
    {
        return ShellCallShowFlag(window, parameter == L"ExtrasExtWindow");
    }
    if (name == L"GameStartOverWindow")
    {
        return ShellCallShowFlag(window, parameter == L"1");
    }
    if (name == L"ExtrasExtWindow")
    {
        return ShellCallShowFlag(window, parameter != L"MainMenu");
    }
    if (name == L"SelectDifficultyWindow")
    {
        auto* target = dynamic_cast<CShellShowTwoFlagsWindow*>(window);
        if (target == nullptr)
        {
            return false;
        }
        const bool fromPauseMenu = parameter == L"EscWindow";
        target->Show(fromPauseMenu, !fromPauseMenu);
        return true;
    }
    if (name == L"UserDestroyWindow")
    {
        auto* target = dynamic_cast<CShellShowProfileWindow*>(window);
        qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
        if (target == nullptr || players == nullptr || players->GetPendingDeletes().empty())
        {
            return false;
        }
        target->Show(players->GetPendingDeletes().front());
        return true;
    }
    return true;
}
