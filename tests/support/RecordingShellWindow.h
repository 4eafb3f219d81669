#pragma once
// A registered window for the game object's tests: it implements every opening interface of the shell and writes
// each call to a shared journal under the window's name ("EscWindow Show", "OptionsWindow Show 1",
// "MainMenuWindow SetState 5", "EscWindow Update 0.5", "EscWindow ClearState"). The game object makes it through its
// window factory, so the test's settings are static: the journal, the form files whose load fails, and a hook that
// runs inside a window's update (a window that opens or closes windows while it is updated). Its Load reads no
// file: the window takes the path as its name. CPlainShellForm is a form of no opening interface.

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shell/ShellWindows.h"

namespace qortest
{

struct SShellWindowJournal
{
    std::vector<std::wstring> lines;
    std::set<std::wstring> failingLoads;
    // Runs inside the update of the window of that name.
    std::wstring hookWindow;
    std::function<void()> hook;
    // What the achievement notice's ShowNext answers (once true, then false).
    bool noticeRaises = false;
    // Runs inside the main menu's OnReopen (a menu that opens windows while it is opened).
    std::function<void()> reopenHook;
};

inline SShellWindowJournal*& ShellWindowJournal()
{
    static SShellWindowJournal* journal = nullptr;
    return journal;
}

inline std::wstring ShellNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

class CRecordingShellWindow : public qorgame::CGUIForm,
                              public CShellShowWindow,
                              public CShellShowFlagWindow,
                              public CShellShowTwoFlagsWindow,
                              public CShellShowProfileWindow,
                              public CShellMainMenuWindow,
                              public CShellScreenModeWindow,
                              public CShellAchievementNoticeWindow,
                              public CShellGameMessageWindow
{
public:
    bool Load(const wchar_t* file, uint32_t flags) override
    {
        SetName(file);
        Note(L"Load " + ShellNumber(static_cast<float>(flags)));
        return ShellWindowJournal() == nullptr || ShellWindowJournal()->failingLoads.count(file) == 0;
    }
    int32_t Update(float seconds, qorgame::CMouseCursor*) override
    {
        Note(L"Update " + ShellNumber(seconds));
        SShellWindowJournal* journal = ShellWindowJournal();
        if (journal != nullptr && journal->hook && journal->hookWindow == GetName())
        {
            journal->hook();
        }
        return 0;
    }
    bool Render() override
    {
        Note(L"Render");
        return true;
    }
    void ClearState() override { Note(L"ClearState"); }
    bool ReInit() override
    {
        Note(L"ReInit");
        return true;
    }
    bool ReInitChangeFov() override
    {
        Note(L"ReInitChangeFov");
        return true;
    }
    void ReLoadTexts() override { Note(L"ReLoadTexts"); }
    bool UnLoad(uint32_t flags) override
    {
        Note(L"UnLoad " + std::to_wstring(flags));
        return true;
    }

    void Show() override { Note(L"Show"); }
    void Show(bool flag) override { Note(flag ? L"Show 1" : L"Show 0"); }
    void Show(bool a, bool b) override { Note(std::wstring(L"Show ") + (a ? L"1 " : L"0 ") + (b ? L"1" : L"0")); }
    void Show(const std::wstring& profile) override { Note(L"Show " + profile); }
    void SetState(int32_t state) override { Note(L"SetState " + std::to_wstring(state)); }
    void OnReopen() override
    {
        Note(L"OnReopen");
        if (ShellWindowJournal() != nullptr && ShellWindowJournal()->reopenHook)
        {
            ShellWindowJournal()->reopenHook();
        }
    }
    void StartFadeIn() override { Note(L"StartFadeIn"); }
    void PrepareIntro() override { Note(L"PrepareIntro"); }
    void UpdateIntro(float seconds, qorgame::CMouseCursor* cursor) override
    {
        Note(L"UpdateIntro " + ShellNumber(seconds) + (cursor == nullptr ? L" null" : L" cursor"));
    }
    void RefreshScreenModeControl() override { Note(L"RefreshScreenModeControl"); }
    void Queue(int32_t achievement) override { Note(L"Queue " + std::to_wstring(achievement)); }
    bool ShowNext() override
    {
        Note(L"ShowNext");
        SShellWindowJournal* journal = ShellWindowJournal();
        const bool raised = journal != nullptr && journal->noticeRaises;
        if (raised)
        {
            journal->noticeRaises = false;
        }
        return raised;
    }
    void SetKeys(const std::wstring& titleKey, const std::wstring& messageKey) override
    {
        Note(L"SetKeys " + titleKey + L" " + messageKey);
    }

private:
    void Note(const std::wstring& line)
    {
        if (ShellWindowJournal() != nullptr)
        {
            ShellWindowJournal()->lines.push_back(std::wstring(GetName()) + L" " + line);
        }
    }
};

// A form of no opening interface; its Load reads no file either.
class CPlainShellForm : public qorgame::CGUIForm
{
public:
    bool Load(const wchar_t* file, uint32_t) override
    {
        SetName(file);
        return true;
    }
};

} // namespace qortest
