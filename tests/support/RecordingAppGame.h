#pragma once
// A game object for the application frame's tests: every call writes one line to a shared journal ("Init",
// "Update 0.016", "OpenModalWindow ExitWindow"), calls named in `failing` answer false, and the windows the test
// registers and shows answer the window questions. Install it with Install(); the journal outlives the object,
// which the application owns and deletes.

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppGameLink.h"

namespace qortest
{

struct SAppGameJournal
{
    std::vector<std::string> calls;
    // What the next game object answers.
    std::set<std::string> failing;
    std::set<std::wstring> registeredWindows;
    std::set<std::wstring> shownWindows;
    int state = 0;
    // Whether the game says it has asked for the program's end (with "Update" failing: the player's quit).
    bool ended = false;
    bool skipMode = false;
    bool windowsCursor = false;
    // Whether opening a modal window succeeds.
    bool openSucceeds = true;
    // The game's own drawing, run by Render after it recorded the call (a loading state steps the loading screen).
    std::function<void()> onRender;
    // Run by every call that answers from `failing` (Init, StartGame, Render, ...) with its name, before it answers.
    std::function<void(const std::string&)> onCall;

    size_t Count(const std::string& prefix) const
    {
        size_t count = 0;
        for (const std::string& call : calls)
        {
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

class CRecordingAppGame : public CAppGameLink
{
public:
    explicit CRecordingAppGame(std::shared_ptr<SAppGameJournal> journal) : m_journal(std::move(journal)) {}
    ~CRecordingAppGame() override { m_journal->calls.push_back("Deleted"); }

    // Installs a maker of recording games that share the journal (cleared first).
    static std::shared_ptr<SAppGameJournal> Install()
    {
        Journal() = std::make_shared<SAppGameJournal>();
        SetAppGameMaker([]() -> std::unique_ptr<CAppGameLink>
                        { return std::make_unique<CRecordingAppGame>(Journal()); });
        return Journal();
    }
    static void Uninstall()
    {
        SetAppGameMaker(nullptr);
        Journal().reset();
    }

    bool Init() override { return Answer("Init"); }
    bool StartGame() override { return Answer("StartGame"); }
    bool Update(float seconds) override
    {
        char line[64];
        std::snprintf(line, sizeof(line), "Update %.3f", seconds);
        m_journal->calls.push_back(line);
        return m_journal->failing.count("Update") == 0;
    }
    bool Render() override
    {
        const bool answer = Answer("Render");
        if (m_journal->onRender)
        {
            m_journal->onRender();
        }
        return answer;
    }
    bool Release() override { return Answer("Release"); }
    void SaveProgress() override { m_journal->calls.push_back("SaveProgress"); }
    void Pause() override { m_journal->calls.push_back("Pause"); }
    void UnPause() override { m_journal->calls.push_back("UnPause"); }
    bool ReInit() override { return Answer("ReInit"); }
    bool ReInitChangeFov() override { return Answer("ReInitChangeFov"); }
    bool ReLoadTexts() override { return Answer("ReLoadTexts"); }
    int GetState() override { return m_journal->state; }
    bool HasEnded() override { return m_journal->ended; }
    bool IsSkipMode() override { return m_journal->skipMode; }
    bool IsWindowsCursor() override { return m_journal->windowsCursor; }
    bool IsRegisteredWindow(const std::wstring& name) override { return m_journal->registeredWindows.count(name) != 0; }
    bool IsInOrderList(const std::wstring& name) override { return m_journal->shownWindows.count(name) != 0; }
    bool OpenModalWindow(const std::wstring& name, const std::wstring& parameter) override
    {
        m_journal->calls.push_back("OpenModalWindow " + std::string(name.begin(), name.end()) +
                                   (parameter.empty() ? "" : " " + std::string(parameter.begin(), parameter.end())));
        if (m_journal->openSucceeds)
        {
            m_journal->shownWindows.insert(name);
        }
        return m_journal->openSucceeds;
    }

private:
    static std::shared_ptr<SAppGameJournal>& Journal()
    {
        static std::shared_ptr<SAppGameJournal> journal;
        return journal;
    }
    bool Answer(const char* call)
    {
        m_journal->calls.push_back(call);
        if (m_journal->onCall)
        {
            m_journal->onCall(call);
        }
        return m_journal->failing.count(call) == 0;
    }

    std::shared_ptr<SAppGameJournal> m_journal;
};

} // namespace qortest
