#pragma once
// The application started on the recording layers for frame-by-frame tests: the program's start-up steps, a render
// system that writes its frame calls into the game's journal (so that one timeline shows the engine's and the
// game's share of a frame), a clock the test moves by hand and a limiter event that records instead of blocking.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "AppFrameFixture.h"
#include "app/AppConfig.h"
#include "app/EngineGlobals.h"
#include "app/FrameLimiter.h"
#include "app/GameApp.h"
#include "core/Timer.h"
#include "input/InputMouseWinClassic.h"
#include "window/WindowSystemWinClassic.h"

namespace apptest
{

// The render system's frame calls, into a shared journal.
class CFrameRecordingRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    explicit CFrameRecordingRenderSystem(std::shared_ptr<qortest::SAppGameJournal> journal)
        : m_journal(std::move(journal))
    {
    }
    void Update(float seconds) override
    {
        // Whether the mouse had taken the pointer's new place before: the engine's input comes first in a frame.
        const bool mouseUpdated = qorcore::CGlobalMouseGetInstance()->GetMousePositioni().x == probeX;
        m_journal->calls.push_back(mouseUpdated ? "rs Update (mouse updated)" : "rs Update");
        CRenderSystemWinClassic::Update(seconds);
    }
    bool Clear() override
    {
        m_journal->calls.push_back("rs Clear");
        return CRenderSystemWinClassic::Clear();
    }
    int32_t BeginRender() override
    {
        m_journal->calls.push_back("rs BeginRender");
        return beginAnswer ? *beginAnswer : CRenderSystemWinClassic::BeginRender();
    }
    using CRenderSystemWinClassic::EndRender;
    bool EndRender() override
    {
        m_journal->calls.push_back("rs EndRender");
        return CRenderSystemWinClassic::EndRender();
    }
    bool ReInitChangeSizeWindow(qorplatform::WindowHandle* window, qorcore::SDevInitParams& params) override
    {
        m_journal->calls.push_back("rs ReInitChangeSizeWindow " + std::to_string(params.iWidth) + " " +
                                   std::to_string(params.iHeight));
        return CRenderSystemWinClassic::ReInitChangeSizeWindow(window, params);
    }
    void SetSizeDesktop(int32_t width, int32_t height) override
    {
        m_journal->calls.push_back("rs SetSizeDesktop " + std::to_string(width) + " " + std::to_string(height));
        CRenderSystemWinClassic::SetSizeDesktop(width, height);
    }

    std::optional<int32_t> beginAnswer;
    int probeX = -1;

private:
    std::shared_ptr<qortest::SAppGameJournal> m_journal;
};

// A limiter event that never blocks: it counts what the loop and the ticker ask of it.
class CRecordingLimiterEvent : public CLimiterEvent
{
public:
    void Set() override { ++sets; }
    void Reset() override { ++resets; }
    void Wait() override { ++waits; }

    std::atomic<int> sets{0};
    std::atomic<int> resets{0};
    std::atomic<int> waits{0};
};

class AppLoopTest : public AppFrameTest
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        game->failing.clear();
        s_now = 1;
        m_frequency = qorcore::GetTimeCounterFrequency();
        qorcore::SetTimeCounter(&Now, m_frequency);
    }
    void TearDown() override
    {
        CGameApp::ReleaseInstance();
        qorcore::SetTimeCounter(nullptr, 0);
        AppFrameTest::TearDown();
    }
    // The program's start-up and the application's init, on the recording render system.
    CGameApp* Start()
    {
        rs = new CFrameRecordingRenderSystem(game);
        qorcore::SetGlobalRenderSystem(rs);
        ResetProcessValues();
        InitAppFolder();
        InitUserFolderAndLogs(L"Karvath_Solmarin_CE");
        PushDataRoots();
        CreateEngineGlobals();
        CAppConfig::GetInstance();
        app = CGameApp::GetInstance();
        EXPECT_TRUE(app->Init(L"gameini.xml", L"data/xml/fps.xml"));
        game->calls.clear();
        return app;
    }
    // The ticker stopped and the recording event in its place, at the interval of 60 frames a second.
    CRecordingLimiterEvent* RecordingLimiter()
    {
        SetFpsLimit(0);
        auto event = std::make_unique<CRecordingLimiterEvent>();
        CRecordingLimiterEvent* recording = event.get();
        LimiterEvent = std::move(event);
        LimiterInterval.store(16);
        LimiterTimer.ZeroTimer();
        return recording;
    }
    void Advance(double seconds) { s_now += static_cast<int64_t>(seconds * static_cast<double>(m_frequency)); }
    // One pass of the loop after the clock moved on.
    bool Frame(double seconds = 0.016)
    {
        Advance(seconds);
        return app->RunFrame();
    }
    int64_t Send(uint32_t code, uint32_t param = 0)
    {
        qorplatform::SWindowMessage message;
        message.code = code;
        message.param = param;
        return Send(message);
    }
    int64_t Send(const qorplatform::SWindowMessage& message) { return AppWindowProc(Hwnd(), message); }
    qorplatform::WindowHandle Hwnd() { return qorcore::CGlobalWindowSystemGetInstance2()->GetHWND(); }

    static int64_t Now() { return s_now; }
    static inline int64_t s_now = 1;
    int64_t m_frequency = 1;
    CFrameRecordingRenderSystem* rs = nullptr;
    CGameApp* app = nullptr;
};

} // namespace apptest
