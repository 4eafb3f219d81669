#pragma once
// The shared fixture of the scene-class tests: the demo's puzzle wing played as a player plays it, through the
// pointer and the keyboard, over the data root the build assembles.
//
// Usage. A test of a scene class derives from `qortest::DemoSceneTest` (headless, in tests/game/minigames) or
// `qortest::DemoSceneGlTest` (on Mesa, DemoSceneGlFixture.h, in tests/game/minigamesgl); both are a
// `CDemoSceneDriver`, whose operations are the same on either side:
//
//     TEST_F(BoltLockTest, TheSearchsPathSolvesIt)
//     {
//         EnterWing();                                  // the intro played, the hall, the arch into the wing
//         OpenDoor(L"e8back_1_mg.xml");                 // the door's zone clicked; the scene on top, shown
//         Drag(RecordPoint(L"e8back_1_mg.xml", L"t_zasov1"), RecordPoint(L"e8back_1_mg.xml", L"t_detal3"));
//         PanelButton(L"skip");                         // the panel's skip button, where it is drawn
//         Advance(3.0f);                                // long steps in frames of 0.05 s (or of a given length)
//         EXPECT_EQ(Value(L"find", L"active_mg_e8b1mg"), 3);
//         EXPECT_EQ(Played(), std::vector<std::wstring>{L"b1_mg"});
//         EXPECT_TRUE(SoundPlayed(L"b1mg_skip"));
//         EXPECT_TRUE(ActionRan(L"e8back_1_mg.xml", L"a_skip"));
//         SaveAndResume();                              // saved, a new logic resumes where the game stood
//         ExpectNoErrors();
//     }
//
// Points are client pixels of the 1366 x 768 screen. `RecordPoint` is the middle of a record's zone (else its
// model), found by the zone's or the model's name, through the scene's world matrix (a region's placement over its
// location too) and the game camera; `ScenePoint` maps any point of a scene's plane the same way. Every input goes
// through the mouse service and the game cursor (the recording input layer underneath), in frames of 0.05 s that
// update the mouse, the keyboard and the cursor before the logic, as the application frame does; the clock the mouse
// times its presses by moves with the frames, so a click is never taken for a double click unless two come within
// 0.3 s of game time. The fixture adds nothing to any class: a need it lacks is added here, once, never to a copy.
//
// The headless side runs the real logic, episode, level factory with the program's creators (InstallGameWiring),
// in-game panel, map and region frame on the recording GPU layer, with the scene objects' factory of the game's
// types (so scenes make their effect objects) and a shell game object that takes the achievements; the diary, help window and hint menu are recording stand-ins. The process's objects are global, so
// one run at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameWiring.h"
#include "app/AppGlobals.h"
#include "app/AppSettingsWinClassic.h"
#include "app/EngineGlobals.h"
#include "core/TextConvert.h"
#include "core/Timer.h"
#include "dialogs/DialogManager.h"
#include "dialogs/Mislya.h"
#include "input/BaseInputMouse.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "interface/BookKSMove.h"
#include "interface/HintMenu.h"
#include "interface/TaskMove.h"
#include "logic/LogicVocabulary.h"
#include "objects/Camera.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "objects/TriangleObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/SceneActionObserver.h"
#include "scene/SceneLinks.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelLinks.h"
#include "shell/Map.h"
#include "sound/GameSoundSystem.h"
#include "support/DemoPartFixture.h"
#include "support/DemoSceneRecords.h"
#include "support/LogCapture.h"
#include "support/SceneScreenPoint.h"
#include "support/WidgetScreenPoint.h"
#include "text/TextManager.h"
#include "window/VirtualKeys.h"
#include "window/WindowPlatformNull.h"
#include "window/WindowSystemWinClassic.h"

namespace qortest
{

// The names that reached the scenes' action runners to be run (queries, checks and collections left out), scene by
// scene, and the sounds the game asked for by name, in order. Installed while a driver runs.
class CSceneRunRecorder : public CSceneActionObserver
{
public:
    CSceneRunRecorder()
    {
        SetSceneActionObserver(this);
        Sounds() = &sounds;
        qorgame::SetGameSoundPlayObserver(&OnSound);
    }
    ~CSceneRunRecorder() override
    {
        qorgame::SetGameSoundPlayObserver(nullptr);
        Sounds() = nullptr;
        SetSceneActionObserver(nullptr);
    }
    CSceneRunRecorder(const CSceneRunRecorder&) = delete;
    CSceneRunRecorder& operator=(const CSceneRunRecorder&) = delete;

    void OnSceneAction(CBaseBack& scene, const std::wstring& name, int32_t mode) override
    {
        // Modes 0, 2 and 8 run; 1, 4 and 16 only ask.
        if (mode == 0 || mode == 2 || mode == 8)
        {
            actions[scene.GetName() != nullptr ? scene.GetName() : L""].push_back(name);
        }
    }

    std::map<std::wstring, std::vector<std::wstring>> actions;
    std::vector<std::wstring> sounds;

private:
    static std::vector<std::wstring>*& Sounds()
    {
        static std::vector<std::wstring>* sounds = nullptr;
        return sounds;
    }
    static void OnSound(const std::wstring& name, bool)
    {
        if (Sounds() != nullptr)
        {
            Sounds()->push_back(name);
        }
    }
};

// The operations of a scene test, over the frame a side supplies (the headless fixture's or the whole program's).
class CDemoSceneDriver
{
public:
    using Point = std::pair<int32_t, int32_t>;
    static constexpr float kFrameSeconds = 0.05f;
    // Frames after a click or a drag: 0.35 s, so the next press is not taken for a double click (under 0.3 s).
    static constexpr int kClickGap = 7;
    // The pointer's button slots: the left and the right button.
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    virtual ~CDemoSceneDriver() = default;

    // --- What a side supplies.
    // One frame of `seconds`: the input given since the last one, then the mouse, the keyboard, the cursor, the
    // logic and the drawing, in the application frame's order.
    virtual void Frame(float seconds) = 0;
    // The pointer at the client pixel `at`; a button (kLeft, kRight) down or up where the pointer is; a key (its
    // virtual-key code) down or up. A move or a button of the touch screen while touch is on.
    virtual void PointerTo(Point at) = 0;
    virtual void PointerButton(int button, bool down) = 0;
    virtual void KeyState(uint8_t key, bool down) = 0;
    // The running logic (the resumed one after SaveAndResume).
    virtual CLogic& Running() = 0;
    // A room (a location or a full-screen scene, not a region) came on top and settled through one of the driver's
    // or the wing's ways in, or stands settled before its way back to the wing: the whole-game walk checks the
    // pointer over its doors and zones here. Nothing by default.
    virtual void OnRoomShown(const std::wstring& scene) { (void)scene; }
    // The intro played, the hall shown with the game's cover lifted.
    virtual void StartToHall() = 0;

    // --- Time.
    // The game time the driver's frames have covered since it started (the wing's rows are measured by it).
    double Elapsed() const { return elapsed; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame(kFrameSeconds);
        }
    }
    // Frames of 0.05 s until `done` holds, at most `limit`; whether it holds.
    template <class Done> bool RunUntil(int limit, Done done)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
        {
            Frame(kFrameSeconds);
        }
        return done();
    }
    // `seconds` of game time in frames of `frame` seconds (the last one shorter), for long waits and delayed steps.
    void Advance(float seconds, float frame = kFrameSeconds)
    {
        for (float left = seconds; left > 1e-6f; left -= frame)
        {
            Frame(std::min(frame, left));
        }
    }

    // --- Scenes.
    static CBaseLevel* Scene(const std::wstring& name)
    {
        for (CBaseLevel* level : g_arLevels)
        {
            if (level != nullptr && level->GetName() != nullptr && name == level->GetName())
            {
                return level;
            }
        }
        return nullptr;
    }
    CBaseLevel* SceneOrFail(const std::wstring& name)
    {
        CBaseLevel* level = Scene(name);
        EXPECT_NE(level, nullptr) << "no scene " << qorcore::WideToUtf8String(name);
        return level;
    }
    // The scene on top (an open region over its location), and the episode's base scene; empty when none.
    std::wstring Top()
    {
        CBaseLevel* level = Running().m_pEpisod ? Running().m_pEpisod->GetTopLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    std::wstring Shown()
    {
        CBaseLevel* level = Running().m_pEpisod ? Running().m_pEpisod->GetBaseLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    // A region's state (1 open, 4 completed ...); -1 without the scene.
    int32_t RegionState(const std::wstring& scene)
    {
        CBaseLevel* level = Scene(scene);
        return level != nullptr ? level->m_nRegionState : -1;
    }
    // The episode shows `scene` with its black cover lifted and the logic's fade over.
    bool Settled(const std::wstring& scene)
    {
        CLogic& logic = Running();
        return Shown() == scene && logic.m_pEpisod->iBlackDirection == 0 && logic.m_pEpisod->fBlackAlpha == 0.0f &&
               logic.m_FadeMode == 0;
    }
    // Frames until `scene` is shown and settled (at most 6 s); a test failure when it is not.
    void WaitForScene(const std::wstring& scene)
    {
        RunUntil(120, [&] { return Settled(scene); });
        EXPECT_TRUE(Settled(scene)) << "shown: " << qorcore::WideToUtf8String(Shown()) << ", expected "
                                    << qorcore::WideToUtf8String(scene);
    }

    // The index of the scene's record drawing that model (exact name), found by name so that doors appended later
    // do not move it; a test failure and 0 when there is none.
    static int32_t RecordIndex(const std::wstring& scene, const std::wstring& model)
    {
        CBaseLevel* level = Scene(scene);
        for (size_t i = 0; level != nullptr && i < level->m_arObjects.size(); ++i)
        {
            if (level->m_arObjects[i].m_sNameModel == model)
            {
                return static_cast<int32_t>(i);
            }
        }
        ADD_FAILURE() << "no record of " << qorcore::WideToUtf8String(model);
        return 0;
    }

    // Whether the scene draws its record `record`; a test failure and false without the scene or the record.
    static bool Visible(const std::wstring& scene, int32_t record)
    {
        CBaseLevel* level = Scene(scene);
        EXPECT_NE(level, nullptr) << "no scene " << qorcore::WideToUtf8String(scene);
        const bool known = level != nullptr && record >= 0 && static_cast<size_t>(record) < level->m_arObjects.size();
        EXPECT_TRUE(level == nullptr || known) << "no record " << record << " in " << qorcore::WideToUtf8String(scene);
        return known && level->m_arObjects[static_cast<size_t>(record)].m_bVisible != 0;
    }

    // A pause among the scene's actions, run as its "Run Pause" record of `milliseconds` runs: the scene's
    // delayed-action event (3) heads its events for that time, then ends by itself.
    void PauseSceneActions(const std::wstring& scene, int32_t milliseconds)
    {
        constexpr int32_t kPauseTarget = 10;
        CBaseLevel* level = SceneOrFail(scene);
        if (level == nullptr)
        {
            return;
        }
        qorgame::SLogicAction pause;
        pause.verb = qorgame::LOGIC_VERB_RUN;
        pause.type = kPauseTarget;
        pause.par_i1 = milliseconds;
        level->ExecuteAction(pause, 0, true);
    }

    // --- Points.
    Point RecordPoint(const std::wstring& scene, const std::wstring& name)
    {
        return SceneRecordOnScreen(SceneOrFail(scene), name);
    }
    Point ScenePoint(const std::wstring& scene, const qorgame::Vec3f& point)
    {
        return ScenePlaneOnScreen(SceneOrFail(scene), point);
    }
    // The scene-plane point under a client pixel, through the game camera (before any scene's world matrix).
    static qorgame::Vec3f WorldUnder(Point at)
    {
        return g_pCamera->OrthoScreenToWorld(
            FovX, FovY, qormath::Vec2<float>(static_cast<float>(at.first), static_cast<float>(at.second)), true);
    }

    // --- The pointer.
    // The pointer moved to `at` (a frame), then the button pressed there (a frame).
    void Press(Point at, int button = kLeft)
    {
        MoveTo(at);
        PointerButton(button, true);
        Frame(kFrameSeconds);
    }
    void MoveTo(Point at)
    {
        PointerTo(at);
        Frame(kFrameSeconds);
    }
    void Release(int button = kLeft)
    {
        PointerButton(button, false);
        Frame(kFrameSeconds);
    }
    // A press and release at `at`, then the frames that keep the next press from counting as a double click.
    void Click(Point at, int button = kLeft)
    {
        Press(at, button);
        Release(button);
        Frames(kClickGap);
    }
    // Pressed at `from`, moved to `to` in `steps` frames, released there; then the click gap.
    void Drag(Point from, Point to, int steps = 8)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
        {
            MoveTo({from.first + (to.first - from.first) * i / steps,
                    from.second + (to.second - from.second) * i / steps});
        }
        Release();
        Frames(kClickGap);
    }
    // Touch on or off: while on, the pointer is a finger on the touch screen and a click is a tap. A touch screen
    // reaches this platform as the mouse pointer's moves and left button, flagged as touch, and the game's touch
    // mode is the mouse's touch emulation (the console's "tapon"): without it the cursor position polled every
    // frame counts as mouse input and ends touch mode three frames after the last touch event.
    void SetTouch(bool on)
    {
        touch = on;
        qorcore::CGlobalMouseGetInstance()->SetEmulationActiveTouch(on);
    }

    // --- Keys.
    void KeyDown(uint8_t key)
    {
        KeyState(key, true);
        Frame(kFrameSeconds);
    }
    void KeyUp(uint8_t key)
    {
        KeyState(key, false);
        Frame(kFrameSeconds);
    }
    // The key held for `seconds`, then released.
    void HoldKey(uint8_t key, float seconds)
    {
        KeyDown(key);
        Advance(seconds);
        KeyUp(key);
    }

    // --- The panel.
    // The in-game panel's button clicked where it is drawn: "skip", "reload", or a widget's name.
    void PanelButton(const std::wstring& button)
    {
        const std::wstring name = button == L"skip" ? L"BSkip" : button == L"reload" ? L"BReload" : button;
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr) << "no game panel";
        qorgame::CGUIBaseObject* widget = FindWidget(panel, name);
        ASSERT_NE(widget, nullptr) << "no panel widget " << qorcore::WideToUtf8String(name);
        Click(WidgetScreenPoint(widget));
    }
    // Frames until the panel's skip button is ready (its recharge time and a second more, in frames of 0.25 s).
    void WaitForSkip()
    {
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr) << "no game panel";
        Advance(panel->m_fSkipRecharge + 1.0f, 0.25f);
    }
    // The panel's tap-move mode on or off, with the view `viewHeight` units high (the screen keeps its pixels).
    virtual void SetTapMove(bool on, float viewHeight)
    {
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr) << "no game panel";
        panel->m_bTapMove = on ? 1 : 0;
        SetViewHeight(viewHeight);
    }

    // --- The way in.
    // The intro played, the hall shown, and the hall's arch clicked where it is drawn, into the wing.
    void EnterWing()
    {
        StartToHall();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Click(RecordPoint(demoscene::kHall, demoscene::kHallWingArchZone));
        WaitForScene(demoscene::kWing);
    }
    // The door into `scene` clicked where it is drawn (its portal zone "TPO_<scene>") in the scene `from` on top,
    // the wing unless given; frames until the scene is on top and settled (a region open in state 1).
    void OpenDoor(const std::wstring& scene, const std::wstring& from = demoscene::kWing)
    {
        ASSERT_EQ(Top(), from) << "the door's scene is not on top";
        Click(RecordPoint(from, L"TPO_" + scene));
        RunUntil(160,
                 [&]
                 {
                     CBaseLevel* level = Scene(scene);
                     return Top() == scene && level != nullptr &&
                            (level->m_bIsRegion ? level->m_nRegionState == 1 : Settled(scene));
                 });
        ASSERT_EQ(Top(), scene) << "the door did not open its scene";
        if (!Scene(scene)->m_bIsRegion)
        {
            OnRoomShown(scene);
        }
    }
    // The wing entered and the door into the mini-game `scene` opened (EnterWing, OpenDoor), then the gating value
    // ("find", `gatingValue`) 1 and the panel in its mini-game mode; test failures when not (a fatal one when no
    // scene opened).
    void EnterMiniGame(const std::wstring& scene, const std::wstring& gatingValue)
    {
        EnterWing();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        OpenDoor(scene);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(Value(L"find", gatingValue), 1) << "the door's gating value";
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr) << "no game panel";
        EXPECT_EQ(panel->m_eMode, 2) << "the panel's mini-game mode";
    }
    // A click at the location's zone, then frames until a region is on top in state 1; its name.
    std::wstring OpenRegion(const std::wstring& location, const std::wstring& zone)
    {
        Click(RecordPoint(location, zone));
        RunUntil(80,
                 [&]
                 {
                     CBaseLevel* level = Scene(Top());
                     return level != nullptr && level->m_bIsRegion && level->m_nRegionState == 1;
                 });
        CBaseLevel* region = Scene(Top());
        EXPECT_TRUE(region != nullptr && region->m_bIsRegion && region->m_nRegionState == 1)
            << "no region opened from " << qorcore::WideToUtf8String(zone);
        return Top();
    }
    // The open region's close button `B_Close` clicked where its frame draws it; frames until the region is gone.
    void CloseRegion()
    {
        CBaseLevel* region = Scene(Top());
        ASSERT_TRUE(region != nullptr && region->m_bIsRegion) << "no region on top";
        ASSERT_NE(region->m_pRegionWindow, nullptr);
        qorgame::CGUIBaseObject* close = region->m_pRegionWindow->GetChild(L"B_Close");
        ASSERT_NE(close, nullptr) << "the region's frame has no B_Close";
        const std::wstring name = region->GetName();
        Click(WidgetScreenPoint(close));
        RunUntil(80, [&] { return Top() != name; });
        EXPECT_NE(Top(), name) << "the region stayed open";
    }

    // --- The game's state.
    // The text the tip balloon shows; empty when none shows.
    static std::wstring TipText()
    {
        CSceneLogicLink* logic = GetSceneLogicLink();
        qorgame::CDialogManager* dialogs = logic != nullptr ? logic->GetDialogManager() : nullptr;
        for (size_t i = 0; dialogs != nullptr && i < dialogs->GetCountMislya(); ++i)
        {
            const qorgame::CMislya* balloon = dialogs->GetMislya(i);
            if (balloon != nullptr && dialogs->GetSlotState(i) != 0 && !balloon->GetText().empty())
            {
                // The balloon wraps its lines; the text is compared as one line.
                std::wstring text = balloon->GetText();
                std::replace(text.begin(), text.end(), L'\n', L' ');
                return text;
            }
        }
        return L"";
    }
    static int32_t Value(const std::wstring& group, const std::wstring& name)
    {
        return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
    }
    static void SetValue(const std::wstring& group, const std::wstring& name, int32_t value)
    {
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(group, name, value);
    }
    // Whether the player holds the collection item.
    static bool CollectionItemFound(const std::wstring& item)
    {
        const std::vector<std::wstring>& items = qorgame::GetCurrentPlayer().CollectionItems;
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    // The count of a collection counter (0 the morphing objects, 1 to 8 the items of that kind).
    static int32_t Collected(size_t counter) { return qorgame::GetCurrentPlayer().AchievementCounters[counter].Value; }
    // The replay ids of the mini-games played, in order; the achievements given.
    static std::vector<std::wstring> Played() { return qorgame::GetCurrentPlayer().PlayedMiniGames; }
    static std::vector<int32_t> Achievements() { return qorgame::GetCurrentPlayer().Achievements; }
    // The scene's action `name` run as the game runs it; its answer.
    bool RunAction(const std::wstring& scene, const std::wstring& name)
    {
        CBaseLevel* level = SceneOrFail(scene);
        return level != nullptr && level->RunAction(name, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
    // The names that reached the scene's action runner to be run, in order, since the driver started.
    std::vector<std::wstring> ActionsRun(const std::wstring& scene) { return recorder.actions[scene]; }
    bool ActionRan(const std::wstring& scene, const std::wstring& name)
    {
        const std::vector<std::wstring>& run = recorder.actions[scene];
        return std::find(run.begin(), run.end(), name) != run.end();
    }
    // The sounds the game asked for by name, in order, since the driver started.
    const std::vector<std::wstring>& SoundsPlayed() const { return recorder.sounds; }
    bool SoundPlayed(const std::wstring& name) const
    {
        return std::find(recorder.sounds.begin(), recorder.sounds.end(), name) != recorder.sounds.end();
    }
    // How often the sound was asked for, and how often the scene's action ran, since the driver started.
    int32_t SoundCount(const std::wstring& name) const
    {
        return static_cast<int32_t>(std::count(recorder.sounds.begin(), recorder.sounds.end(), name));
    }
    int32_t ActionCount(const std::wstring& scene, const std::wstring& name)
    {
        const std::vector<std::wstring>& run = recorder.actions[scene];
        return static_cast<int32_t>(std::count(run.begin(), run.end(), name));
    }

protected:
    // The view `height` units high, its width kept: the interface's view, the game camera and the screen-height
    // global the scenes fit themselves by.
    static void SetViewHeight(float height)
    {
        FovY = height;
        qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
        rs->Set2DSizeInfo(FovX, FovY);
        rs->Set2DOrthoInfo(FovX, FovY);
        rs->CalculateInterfaceKoef();
        ResetDefaultCamera();
    }
    // The view the game makes for a screen: `width` x `height` interface units, the panel laid out again for it.
    void ViewOf(float width, float height)
    {
        FovX = width;
        SetViewHeight(height);
        Running().ReInitChangeFovInterface();
        // The panel slides to its new bottom edge.
        Frames(20);
    }
    // The game's texts in `language`, every text on screen taken anew, as a language change in the options does.
    void TextsIn(const std::wstring& language)
    {
        qorgame::CTextManager* texts = qorgame::CGlobalTextManagerGetInstance();
        texts->Release();
        ASSERT_TRUE(texts->Load((L"localization\\" + language + L"\\text\\text.xml").c_str()));
        Running().ReLoadTexts();
        Frames(2);
    }

    bool touch = false;
    double elapsed = 0.0;
    CSceneRunRecorder recorder;
};

// The headless side: the demo part's set-up (DemoPartFixture.h) with the program's wiring, the real panel and map,
// the recording input layer, the game camera and cursor, and frames as the application makes them.
class DemoSceneTest : public DemoPartFixture, public CDemoSceneDriver
{
protected:
    static constexpr int64_t kTicksPerSecond = 1000000;

    // The driver's operations take the place of the demo part's helpers of the same names.
    using CDemoSceneDriver::Click;
    using CDemoSceneDriver::RunUntil;
    using CDemoSceneDriver::Scene;
    using CDemoSceneDriver::Shown;
    using CDemoSceneDriver::Value;
    using CDemoSceneDriver::Visible;

    void SetUp() override
    {
        // The mouse and the keyboard are made on first use: a scene test that ran before in the process without this
        // fixture leaves one made before the recording input layer and the frame clock were in place, whose
        // presses the panel's buttons then never see. Each run starts with its own.
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        // The shell's game object takes the panel's achievements. Made first: its construction replaces the
        // players manager and the logic's game link, which the set-up then installs again.
        shell = std::make_unique<CGame>();
        InstallGameWiring();
        // The scene objects' factory with the game's types, as the application makes it, so that a scene's objects
        // file makes its effect objects (rays, frame animations, floating bobs ...) here too.
        if (g_pFabrikObject == nullptr)
        {
            g_pFabrikObject = new qorgame::CFabrikObject<qorgame::CBaseObject>();
            CGame::RegisterObjectTypes(g_pFabrikObject);
            ownsFactory = true;
        }
        DemoPartFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SetLogicGameLink(&game);
        creators.gamePanel = &MakeGamePanel;
        creators.map = &MakeMap;
        // The real hint menu, so that a scene's tutorial message shows and holds its hint event as in the game.
        creators.hintMenu = &MakeHintMenu;
        // The clock the mouse and the game read moves with the frames.
        Now() = 1;
        qorcore::SetTimeCounter(&ClockNow, kTicksPerSecond);
        qorplatform::SetInputPlatform(&input);
        // The view and the camera as the frame sets them for a 1366 x 768 screen, and the cursor.
        savedFov = {FovX, FovY};
        FovX = 1366.0f;
        SetViewHeight(768.0f);
        const qormath::Rect2<int> client{0, 0, 1366, 768};
        qorgame::SetObjectClientRect(&client);
        if (g_pCamera == nullptr)
        {
            g_pCamera = new qorgame::CCamera();
            ownsCamera = true;
            ResetDefaultCamera();
        }
        cursor = std::make_unique<qorgame::CMouseCursor>();
        g_pCurrentCursor = cursor.get();
        qorcore::SUpdatePointerInfo rest{qorcore::kPointerMouse, 1358, 8, 0};
        qorcore::CGlobalMouseGetInstance()->OnPointer(&rest);
        input.cursorX = 1358;
        input.cursorY = 8;
        log = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        if (clientWindowOpen)
        {
            qorcore::GlobalWindowSystemDestroy();
            qorplatform::SetWindowPlatform(nullptr);
            clientWindowOpen = false;
        }
        if (resumed)
        {
            resumed->Clear();
            resumed.reset();
            g_pCurrentLogic = &logic;
        }
        log.reset();
        DemoPartFixture::TearDown();
        g_pCurrentCursor = nullptr;
        cursor.reset();
        if (ownsCamera)
        {
            delete g_pCamera;
            g_pCamera = nullptr;
        }
        if (ownsFactory)
        {
            delete g_pFabrikObject;
            g_pFabrikObject = nullptr;
            ownsFactory = false;
        }
        qorgame::SetObjectClientRect(nullptr);
        FovX = savedFov.first;
        FovY = savedFov.second;
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        qorplatform::SetInputPlatform(nullptr);
        qorcore::SetTimeCounter(nullptr, 0);
        RemoveGameWiring();
        shell.reset();
    }

    // --- The side's frame.
    void Frame(float seconds) override
    {
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        mouse->PreCallbacksUpdate();
        keyboard->PreCallbacksUpdate();
        elapsed += seconds;
        Now() += static_cast<int64_t>(static_cast<double>(seconds) * kTicksPerSecond);
        mouse->Update();
        keyboard->Update();
        qorvideo::CGlobalVideoSystemGetInstance()->Update(seconds);
        cursor->UpdatePosition();
        CLogic& logic = Running();
        logic.Update(seconds);
        AfterLogicFrame(seconds);
        cursor->Update(seconds);
        if (logic.m_StepState == 1 && logic.m_pRolik)
        {
            logic.m_pRolik->Render();
        }
        else if (logic.m_StepState == 3 && logic.m_pEpisod)
        {
            logic.m_pEpisod->Render();
        }
    }
    // The GPU calls one frame makes, as journal lines (the journal records only for this frame).
    const std::vector<std::string>& CallsOfOneFrame()
    {
        platform.journal->calls.clear();
        platform.journal->recording = true;
        Frame(kFrameSeconds);
        platform.journal->recording = false;
        return platform.journal->calls;
    }
    // The draws one frame makes.
    int64_t DrawsInOneFrame()
    {
        CallsOfOneFrame();
        return static_cast<int64_t>(platform.journal->Count("Draw "));
    }
    // The draws a scene class makes for a custom-drawn record that is none of its anchors (a glow the scene marks):
    // a copy of the scene's record `model` under another name handed to the class's drawing hook.
    int64_t DrawsOfAnotherCustomRecord(CBaseBack* scene, const std::wstring& model)
    {
        for (const SBackObject& record : scene->m_arObjects)
        {
            if (record.m_sNameModel != model)
            {
                continue;
            }
            SBackObject other = record;
            other.m_sNameModel = L"another_custom_record";
            other.m_bCustomRender = 1;
            platform.journal->calls.clear();
            platform.journal->recording = true;
            scene->RenderEntry(other);
            platform.journal->recording = false;
            return static_cast<int64_t>(platform.journal->Count("Draw "));
        }
        ADD_FAILURE() << "no record " << model;
        return -1;
    }
    void PointerTo(Point at) override
    {
        input.cursorX = at.first;
        input.cursorY = at.second;
        Pointer(qorcore::kPointerMouse, at, 0);
    }
    void PointerButton(int button, bool down) override
    {
        const Point at{input.cursorX, input.cursorY};
        (button == kRight ? input.rightDown : input.leftDown) = down;
        const int id = button == kRight ? 1 : qorcore::kPointerMouse;
        Pointer(id, at, down ? qorcore::kPointerPress : qorcore::kPointerRelease);
    }
    void KeyState(uint8_t key, bool down) override { input.keys[key] = down ? 0x80 : 0; }
    CLogic& Running() override { return resumed ? *resumed : logic; }
    void StartToHall() override
    {
        StartGame();
        ASSERT_FALSE(HasFatalFailure());
        RunUntil(200, [&] { return logic.m_StepState == 3; });
        WaitForScene(demoscene::kHall);
    }

    // The main window on the recording window layer, its client the whole 1366 x 768 screen, for a class that lets
    // go of a drag when the pointer leaves the window (without it the pointer counts as outside). Closed at the
    // tear-down.
    void OpenClientWindow()
    {
        qorplatform::SetWindowPlatform(&windowLayer);
        clientWindowOpen = true;
        qorcore::CWindowSystemWinClassic* ws = qorcore::CGlobalWindowSystemGetInstance2();
        ws->SetSizeDesktop(1366, 768, qorplatform::SRect{0, 0, 1366, 768});
        ASSERT_TRUE(ws->Init(L"Test", 0, 1366, 768, false, nullptr, qorplatform::WindowHandle::None));
    }

    // --- Damaged data.
    // The data root's file `relative` (below the game folder: "dataepisode_08_01/data/level/....xml") seen by this
    // test as `edit` makes it from the file's text; the folders on its way become the test's own, their other
    // entries links into the data root. Before the scene that reads it loads.
    void EditDataFile(const std::string& relative, const std::function<std::string(const std::string&)>& edit)
    {
        std::filesystem::path at = dir / "game";
        std::filesystem::path source = DataRootDir();
        const std::filesystem::path parts(relative);
        for (auto part = parts.begin(); part != parts.end(); ++part)
        {
            at /= *part;
            source /= *part;
            if (std::next(part) == parts.end() || !std::filesystem::is_symlink(at))
            {
                continue;
            }
            std::filesystem::remove(at);
            std::filesystem::create_directory(at);
            for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(source))
            {
                std::filesystem::create_symlink(entry.path(), at / entry.path().filename());
            }
        }
        std::ifstream in(source, std::ios::binary);
        ASSERT_TRUE(in) << source;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(at);
        std::ofstream out(at, std::ios::binary);
        out << edit(text);
        ASSERT_TRUE(out.good()) << at;
    }

    // --- Saves.
    // The game saved and released as the shell does it, then a new logic started on the stored profile, frames
    // until it shows a scene, settled. The scene tests then go on with the resumed logic. `fromFile`: the profile is
    // read back from the save file, as the next start reads it, rather than taken from the manager's list.
    void SaveAndResume(bool fromFile = false)
    {
        Running().SaveGame();
        players.SaveCurrentPlayer(false);
        ReleaseAndResume(fromFile);
    }
    // The game quit as the shell quits it, whichever way the player asks (the exit question's yes, the window's
    // close, the session's end all end in the shell's release): the shell's quit save, the logic released; then, as
    // the next start's Continue, a new logic on the stored profile, settled as SaveAndResume leaves it.
    void QuitAndResume()
    {
        shell->SaveAtQuit();
        ReleaseAndResume(false);
    }
    // The running logic released, then a new one started on the stored profile (SaveAndResume's second half).
    void ReleaseAndResume(bool fromFile)
    {
        CLogic& old = Running();
        old.Clear();
        qorgame::GetCurrentPlayer().Clear();
        if (fromFile)
        {
            players.LoadPlayers();
        }
        ASSERT_EQ(players.GetPlayerByName(L"player", qorgame::GetCurrentPlayer()), 0);
        std::unique_ptr<CLogic> next = std::make_unique<CLogic>();
        g_pCurrentLogic = next.get();
        if (resumed)
        {
            resumed.reset();
        }
        resumed = std::move(next);
        ASSERT_TRUE(resumed->LoadGlobalInterface());
        ASSERT_TRUE(resumed->Play());
        ASSERT_TRUE(resumed->m_pEpisod);
        RunUntil(120, [&] { return !Shown().empty() && Settled(Shown()); });
        EXPECT_FALSE(Shown().empty()) << "the resumed game shows no scene";
    }
    // Back to the menus and the main game started over as the start-over window's yes does it: the slot emptied (its
    // logic values with it; the profile's collection, counters and achievements stay), the game played from its
    // first step again, the intro, the hall and the arch into the wing; frames until the wing is settled.
    void StartOver()
    {
        ASSERT_TRUE(Running().RequestBackToMainMenu());
        RunUntil(100, [&] { return !game.states.empty(); });
        ASSERT_FALSE(game.states.empty()) << "the game did not go back to the menus";
        game.states.clear();
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.CurrentEpisode = 0;
        player.ResetCurrentEpisode();
        Running().ResetEpisodeState();
        ASSERT_TRUE(Running().Play());
        RunUntil(200, [&] { return Running().m_StepState == 3; });
        WaitForScene(demoscene::kHall);
        ASSERT_FALSE(HasFatalFailure());
        Click(RecordPoint(demoscene::kHall, demoscene::kHallWingArchZone));
        WaitForScene(demoscene::kWing);
    }
    // Back to the menus, and the extras' mini-game page starting the replay `replayId` as its play button does
    // (the extras part's episode at its first step); the caller waits for the replayed scene.
    void ReplayFromExtras(const std::wstring& replayId)
    {
        ASSERT_TRUE(Running().RequestBackToMainMenu());
        RunUntil(100, [&] { return !game.states.empty(); });
        game.states.clear();
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.CurrentEpisode = 2;
        player.Episodes[2].StepName = L"Step_001";
        player.TempEpisodeName = replayId;
        PlayHandedOverReplay();
    }
    // The replay an extras page handed over in the profile (slot 2, its target) played, as entering the game plays
    // it. The game part that holds the replay is mounted with the extras part, so a part other than the first is
    // linked as well.
    void PlayHandedOverReplay()
    {
        LinkBonusAndExtrasParts();
        const int32_t holder = Running().GetRolikGamePart(qorgame::GetCurrentPlayer().TempEpisodeName);
        if (holder > 1 && holder != 3)
        {
            LinkFromRoot("dataepisode_08_0" + std::to_string(holder));
        }
        ASSERT_TRUE(Running().Play());
    }
    // No error line in the run's log (the log shown when the test failed).
    void ExpectNoErrors() { DemoPartFixture::ExpectNoErrors(*log); }

    // The run's log from the end of the set-up.
    std::unique_ptr<LogCapture> log;
    qorplatform::CInputPlatformNull input;
    std::unique_ptr<CGame> shell;
    std::unique_ptr<qorgame::CMouseCursor> cursor;
    std::unique_ptr<CLogic> resumed;

private:
    void Pointer(int id, Point at, uint8_t kind)
    {
        qorcore::SUpdatePointerInfo info{id, at.first, at.second,
                                         static_cast<uint8_t>(kind | (touch ? qorcore::kPointerFromTouch : 0))};
        qorcore::CGlobalMouseGetInstance()->OnPointer(&info);
    }
    static int64_t& Now()
    {
        static int64_t now = 1;
        return now;
    }
    static int64_t ClockNow() { return Now(); }

    std::pair<float, float> savedFov{0.0f, 0.0f};
    bool ownsCamera = false;
    bool ownsFactory = false;
    qorplatform::CWindowPlatformNull windowLayer;
    bool clientWindowOpen = false;
};

// A scene test that reads the program's log whole: its error lines are faults the test checks, and a failed test
// shows the log.
class DemoSceneLogTest : public DemoSceneTest
{
protected:
    void TearDown() override
    {
        if (HasFailure())
        {
            std::cout << LogText();
        }
        DemoSceneTest::TearDown();
    }
    // The log as the test has left it; read once.
    const std::string& LogText()
    {
        if (!logRead)
        {
            logText = log->Text();
            logRead = true;
        }
        return logText;
    }
    // The log's error lines but those that hold one of `expected`.
    std::string ErrorLinesBut(std::initializer_list<const char*> expected)
    {
        std::string faults;
        std::istringstream lines(LogText());
        for (std::string line; std::getline(lines, line);)
        {
            if (std::none_of(expected.begin(), expected.end(),
                             [&](const char* text) { return line.find(text) != std::string::npos; }))
            {
                faults += ErrorLines(line + "\n");
            }
        }
        return faults;
    }

private:
    bool logRead = false;
    std::string logText;
};

} // namespace qortest
