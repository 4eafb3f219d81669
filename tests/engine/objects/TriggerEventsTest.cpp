// The mouse trigger's frame: a scripted mouse turned into event bits (over, press, hold, release inside and
// outside, leave while pressed, right up, double click), and for each event its sound, its command and its
// handler list, in that order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedMouse.h"
#include "core/DebugLog.h"
#include "objects/ObjectSound.h"
#include "objects/ScriptFunctions.h"
#include "objects/TriggerMouse3D.h"
#include "sound/GameSoundSystem.h"

using namespace qorgame;

namespace
{

std::vector<std::string> g_log;

const char* const kEvents[8] = {"move", "click", "up", "pressed", "time", "dbclick", "outside", "rup"};

template <int N> void Command(void*)
{
    g_log.push_back(std::string("command ") + kEvents[N]);
}

template <int N> void Handler(const CBaseObject*, const Vec3f&)
{
    g_log.push_back(std::string("handler ") + kEvents[N]);
}

class CRecordingSound : public CObjectSoundPlayer
{
public:
    CRecordingSound() { SetObjectSoundPlayer(this); }
    ~CRecordingSound() override { SetObjectSoundPlayer(nullptr); }
    void Play(const std::wstring& name) override { g_log.push_back("sound " + std::string(name.begin(), name.end())); }
    void Stop(const std::wstring& name) override { g_log.push_back("stop " + std::string(name.begin(), name.end())); }
};

// A trigger whose hit test the script decides.
class CScriptedTrigger : public CTriggerMouse3D
{
public:
    bool Pick2D(int32_t, const qormath::Vec2<float>&, int32_t) override { return over; }
    bool over = false;
};

class TriggerEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        g_log.clear();
        CScriptFunctions* registry = CGlobalScriptSystemGetInstance();
        registry->AddCommand(L"move", Command<0>);
        registry->AddCommand(L"click", Command<1>);
        registry->AddCommand(L"up", Command<2>);
        registry->AddCommand(L"pressed", Command<3>);
        registry->AddCommand(L"time", Command<4>);
        registry->AddCommand(L"dbclick", Command<5>);
        registry->AddCommand(L"outside", Command<6>);
        registry->AddCommand(L"rup", Command<7>);
    }
    void TearDown() override
    {
        GlobalScriptSystemDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    // Every command, sound and handler list set.
    static void Equip(CScriptedTrigger& trigger)
    {
        const wchar_t* names[8] = {L"move", L"click", L"up", L"pressed", L"time", L"dbclick", L"outside", L"rup"};
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_TRUE(trigger.SetCommand(CBaseTriggerObject::kEventBits[i], names[i]));
        }
        trigger.SetSound(kTriggerMouseClick, L"snd_click");
        trigger.SetSound(kTriggerMouseUp, L"snd_up");
        trigger.SetSound(kTriggerMouseDBClick, L"snd_dbl");
        trigger.EMouseMove += Handler<0>;
        trigger.EMouseClick += Handler<1>;
        trigger.EMouseUp += Handler<2>;
        trigger.EMousePressed += Handler<3>;
        trigger.EMousePressedTime += Handler<4>;
        trigger.EMouseDBClick += Handler<5>;
        trigger.EMouseClickNoClient += Handler<6>;
        trigger.EMouseRUp += Handler<7>;
    }
};

std::string Joined()
{
    std::string out;
    for (const std::string& line : g_log)
    {
        out += (out.empty() ? "" : ", ") + line;
    }
    g_log.clear();
    return out;
}

TEST_F(TriggerEvents, ScriptedMouseGivesTheEventBits)
{
    // One frame a step: the cursor over the trigger (O) or not (-), then the left button's states in that frame
    // (1 down, 2 held, 3 held long, 4 up, 5 double click; r the right button up) and the bits expected.
    struct Frame
    {
        char where;
        const char* buttons;
        uint32_t bits;
    };
    const struct Case
    {
        const char* what;
        std::vector<Frame> frames;
    } cases[] = {
        {"over three frames, then away",
         {{'O', "", 0x1}, {'O', "", 0x1}, {'O', "", 0x1}, {'-', "", 0x80}, {'-', "", 0}}},
        {"click, hold, hold long, release over it",
         {{'O', "1", 0x3}, {'O', "2", 0x5}, {'O', "23", 0xD}, {'O', "4", 0x11}, {'O', "", 0x1}}},
        {"press, leave while pressed, come back and release: no up",
         {{'O', "1", 0x3}, {'-', "2", 0x80}, {'O', "2", 0x1}, {'O', "4", 0x1}}},
        {"press, release outside: no up", {{'O', "1", 0x3}, {'-', "4", 0x80}, {'-', "", 0}}},
        {"down outside, released over it: no click, no up", {{'-', "1", 0x400}, {'O', "2", 0x1}, {'O', "4", 0x1}}},
        {"left down outside in the frame of leaving", {{'O', "", 0x1}, {'-', "1", 0x480}}},
        {"right button up over it, no left click needed", {{'O', "r", 0x1001}}},
        {"right up clears pressed", {{'O', "1", 0x3}, {'O', "2r", 0x1005}, {'O', "4", 0x1}}},
        {"double click: the second down is no click and its release no up",
         {{'O', "1", 0x3}, {'O', "4", 0x11}, {'O', "15", 0x21}, {'O', "4", 0x1}}},
    };
    objtest::CScriptedMouse mouse;
    CRecordingSound sound;
    for (const Case& c : cases)
    {
        CScriptedTrigger trigger;
        for (size_t i = 0; i < c.frames.size(); ++i)
        {
            trigger.over = c.frames[i].where == 'O';
            mouse.frame = c.frames[i].buttons;
            EXPECT_EQ(trigger.Update(0.016f, nullptr), static_cast<int32_t>(c.frames[i].bits))
                << c.what << ", frame " << i;
            EXPECT_EQ(trigger.GetEvent(), c.frames[i].bits) << c.what << ", frame " << i;
        }
    }
}

TEST_F(TriggerEvents, EachEventPlaysItsSoundThenRunsItsCommandThenItsHandlers)
{
    const struct Case
    {
        char where;
        const char* buttons;
        const char* log;
    } frames[] = {
        {'O', "", "command move, handler move"},
        {'O', "1", "command move, handler move, sound snd_click, command click, handler click"},
        {'O', "23", "command move, handler move, command pressed, handler pressed, command time, handler time"},
        {'O', "4", "command move, handler move, sound snd_up, command up, handler up"},
        {'O', "15", "command move, handler move, sound snd_dbl, command dbclick, handler dbclick"},
        {'O', "r", "command move, handler move, sound snd_up, command rup, handler rup"},
        {'-', "1", "command outside, handler outside"},
        {'-', "", ""},
    };
    objtest::CScriptedMouse mouse;
    CRecordingSound sound;
    CScriptedTrigger trigger;
    Equip(trigger);
    Joined();
    for (const Case& f : frames)
    {
        trigger.over = f.where == 'O';
        mouse.frame = f.buttons;
        trigger.Update(0.016f, nullptr);
        EXPECT_EQ(Joined(), f.log) << f.where << f.buttons;
    }
}

TEST_F(TriggerEvents, InvisibleTriggersReportNothingAndKeepTheirFlags)
{
    objtest::CScriptedMouse mouse;
    CRecordingSound sound;
    CScriptedTrigger trigger;
    Equip(trigger);
    trigger.over = true;
    mouse.frame = "1";
    EXPECT_EQ(trigger.Update(0.016f, nullptr), 0x3);
    Joined();
    trigger.SetVisible(false);
    trigger.over = false;
    mouse.frame = "1";
    EXPECT_EQ(trigger.Update(0.016f, nullptr), 0);
    EXPECT_EQ(Joined(), "");
    EXPECT_TRUE(trigger.GetPressed());
    EXPECT_TRUE(trigger.GetOver());
    // Visible again over it: still pressed, so the release is an up.
    trigger.SetVisible(true);
    trigger.over = true;
    mouse.frame = "4";
    EXPECT_EQ(trigger.Update(0.016f, nullptr), 0x11);
}

TEST_F(TriggerEvents, CommandsSoundsAndCopies)
{
    CRecordingSound sound;
    CScriptedTrigger trigger;
    EXPECT_FALSE(trigger.SetCommand(0x40, L"x"));
    EXPECT_FALSE(trigger.SetCommand(kTriggerMouseLeave, L"x"));
    EXPECT_FALSE(trigger.SetSound(kTriggerMouseMove, L"x"));
    EXPECT_TRUE(trigger.SetCommand(kTriggerMouseUp, L"up"));
    // The up sound is shared by the up and the right-up events; replacing a sound stops the old one.
    EXPECT_TRUE(trigger.SetSound(kTriggerMouseRUp, L"first"));
    EXPECT_EQ(Joined(), "");
    EXPECT_TRUE(trigger.SetSound(kTriggerMouseUp, L"second"));
    EXPECT_EQ(Joined(), "stop first");
    EXPECT_EQ(trigger.GetSoundUp(), L"second");
    trigger.EMouseUp += Handler<2>;

    std::unique_ptr<CTriggerMouse3D> copy(trigger.Clone());
    EXPECT_EQ(copy->GetCommand(2), L"up");
    EXPECT_EQ(copy->GetSoundUp(), L"");
    EXPECT_TRUE(copy->EMouseUp.Empty());

    trigger.Release(1);
    EXPECT_EQ(trigger.GetCommand(2), L"");
    EXPECT_EQ(trigger.GetSoundUp(), L"");
    EXPECT_FALSE(trigger.EMouseUp.Empty());
}

TEST_F(TriggerEvents, WithoutARecorderTheSoundsGoToTheGameSoundLayer)
{
    GlobalGameSoundSystemDestroy();
    objtest::CScriptedMouse mouse;
    CScriptedTrigger trigger;
    trigger.over = true;
    mouse.frame = "1";
    trigger.Update(0.016f, nullptr);
    EXPECT_FALSE(IsGlobalGameSoundSystemCreated()) << "no sound named: nothing asked";
    trigger.SetSound(kTriggerMouseClick, L"snd_click");
    trigger.Update(0.016f, nullptr);
    EXPECT_TRUE(IsGlobalGameSoundSystemCreated());
    GlobalGameSoundSystemDestroy();
}

} // namespace
