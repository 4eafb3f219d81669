// The object pass: which record the pointer reaches, how a press and a release make a click, click-through
// records, the developer auto-skip's skip portal, the one-shot find request, the swing, the phase and the tip of
// the frame; and a pass that survives its table being released under it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScenePickFixture.h"

namespace
{

using picktest::CPickBack;
using PickLines = std::vector<std::wstring>;

class ScenePicking : public picktest::PickTest
{
};

TEST_F(ScenePicking, HighestHitWinsAndOnlyPickableRecordsTakePart)
{
    struct Case
    {
        const char* what;
        // Heights of three records (below 0: not hit).
        float heights[3];
        // Setup of the scene before the pass.
        void (*setup)(CPickBack&);
        int32_t sceneMode;
        PickLines expected;
        // Updates of the three models in the pass.
        int updates[3];
    };
    auto none = [](CPickBack&) {};
    const Case cases[] = {
        // The larger height wins, equal heights go to the earlier record, a miss never counts.
        {"higher wins", {1, 5, 3}, none, 1, {L"Dispatch 1 0"}, {1, 1, 1}},
        {"tie to the earlier", {4, 4, -1}, none, 1, {L"Dispatch 0 0"}, {1, 1, 1}},
        {"nothing hit", {-1, -1, -1}, none, 1, {L"Dispatch -1 0"}, {1, 1, 1}},
        // The modes of a record: {2} takes part in mode 2 only, neither updated nor picked in mode 1.
        {"modes {2} in mode 1",
         {1, 5, 3},
         [](CPickBack& b) { b.m_arObjects[1].m_arModes = {2}; },
         1,
         {L"Dispatch 2 0"},
         {1, 0, 1}},
        {"modes {2} in mode 2",
         {1, 5, 3},
         [](CPickBack& b) { b.m_arObjects[1].m_arModes = {2}; },
         2,
         {L"Dispatch 1 0"},
         {1, 1, 1}},
        // A locked scene animates its objects but hovers and clicks nothing.
        {"locked", {1, 5, 3}, [](CPickBack& b) { b.m_iLock = 1; }, 1, {}, {1, 1, 1}},
        {"developer selection", {1, 5, 3}, [](CPickBack& b) { b.m_bSelectModel = 1; }, 1, {}, {1, 1, 1}},
        // Records that cannot be picked: inactive, another state, not updated (also not animated), no pick mesh.
        {"inactive", {1, 5, 3}, [](CPickBack& b) { b.m_arObjects[1].m_bActive = 0; }, 1, {L"Dispatch 2 0"}, {1, 1, 1}},
        {"state 3", {1, 5, 3}, [](CPickBack& b) { b.m_arObjects[1].m_iState = 3; }, 1, {L"Dispatch 2 0"}, {1, 1, 1}},
        {"not updated",
         {1, 5, 3},
         [](CPickBack& b) { b.m_arObjects[1].m_bUpdate = 0; },
         1,
         {L"Dispatch 2 0"},
         {1, 0, 1}},
        // A hidden record is still picked, but not animated; a form record animates through its form.
        {"hidden", {1, 5, 3}, [](CPickBack& b) { b.m_arObjects[1].m_bVisible = 0; }, 1, {L"Dispatch 1 0"}, {1, 0, 1}},
        {"form record",
         {1, 5, 3},
         [](CPickBack& b) { b.m_arObjects[0].m_bFormObject = 1; },
         1,
         {L"Dispatch 1 0"},
         {0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        CPickBack back;
        for (int i = 0; i < 3; ++i)
        {
            back.Add(L"m" + std::to_wstring(i), L"t" + std::to_wstring(i), c.heights[i] >= 0, c.heights[i]);
        }
        c.setup(back);
        qorgame::GetCurrentPlayer().SceneMode = c.sceneMode;
        back.UpdatePicking(0.1f, nullptr, false);
        EXPECT_EQ(back.Take({L"Dispatch"}), c.expected) << c.what;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(back.Model(i)->updates, c.updates[i]) << c.what << " model " << i;
        }
        // A model's turn follows its update.
        back.m_arObjects[2].m_fSpeed = 2.0f;
        back.UpdatePicking(0.5f, nullptr, false);
        EXPECT_FLOAT_EQ(back.Model(2)->turned, 1.0f) << c.what;
        // The scene deletes only the objects of records that are not form records.
        back.m_arObjects[0].m_bFormObject = 0;
    }
    // The no-pick flag of the caller works as the lock does.
    CPickBack back;
    back.Add(L"m0", L"t0", true, 1);
    back.UpdatePicking(0.1f, nullptr, true);
    EXPECT_EQ(back.Take({L"Dispatch"}), PickLines{});
    EXPECT_EQ(back.Model(0)->updates, 1);
}

// Frames of one click: which record lies under the pointer, the button's states, and what the dispatch receives.
TEST_F(ScenePicking, AClickIsAPressAndAReleaseOverTheSameRecord)
{
    struct Frame
    {
        // The record under the pointer: 0 (A), 1 (B) or -1.
        int32_t under;
        bool down;
        bool up;
        PickLines expected;
    };
    struct Case
    {
        const char* what;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"press and release over A", {{0, true, false, {L"Dispatch 0 0"}}, {0, false, true, {L"Dispatch 0 1"}}}},
        {"both in one frame", {{0, true, true, {L"Dispatch 0 1"}}}},
        {"press over A, release over B: B is hovered, A gets nothing",
         {{0, true, false, {L"Dispatch 0 0"}},
          {1, false, false, {L"Dispatch 1 0"}},
          {1, false, true, {L"Dispatch 1 0"}}}},
        {"a click on nothing counts only within one frame",
         {{-1, true, false, {L"Dispatch -1 0"}},
          {-1, false, true, {L"Dispatch -1 0"}},
          {-1, true, true, {L"Dispatch -1 1"}}}},
        {"a released press does not carry over",
         {{0, true, true, {L"Dispatch 0 1"}}, {0, false, true, {L"Dispatch 0 0"}}}},
    };
    for (const Case& c : cases)
    {
        CPickBack back;
        back.Add(L"a", L"ta", false, 2);
        back.Add(L"b", L"tb", false, 2);
        for (size_t f = 0; f < c.frames.size(); ++f)
        {
            const Frame& frame = c.frames[f];
            back.Triangle(0)->hit = frame.under == 0;
            back.Triangle(1)->hit = frame.under == 1;
            Buttons(frame.down, frame.up);
            back.UpdatePicking(0.02f, nullptr, false);
            EXPECT_EQ(back.Take({L"Dispatch"}), frame.expected) << c.what << ", frame " << f;
        }
        EXPECT_TRUE(back.m_arPressedObjects.empty()) << c.what;
    }
}

TEST_F(ScenePicking, ClickThroughRecordsBelowTheTopHitAreHoveredAndClickedAfterIt)
{
    CPickBack back;
    back.Add(L"low", L"t_low", true, 1).m_bActivateFlag = 1;
    back.Add(L"mid", L"t_mid", true, 2).m_bActivateFlag = 1;
    back.Add(L"top", L"t_top", true, 5);
    // Below the best when its turn comes: handed on at once.
    back.Add(L"late", L"t_late", true, 3).m_bActivateFlag = 1;
    // Not click-through: a lower hit is not reached.
    back.Add(L"plain", L"t_plain", true, 0.5f);

    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_EQ(back.Take({L"Dispatch"}),
              (PickLines{L"Dispatch 0 0", L"Dispatch 1 0", L"Dispatch 3 0", L"Dispatch 2 0"}));

    Buttons(true, false);
    back.UpdatePicking(0.02f, nullptr, false);
    back.Take({L"Dispatch"});
    EXPECT_EQ(back.m_arPressedObjects, (std::vector<int32_t>{0, 1, 3, 2}));

    // At the release the top hit is clicked first, then the deferred ones in reverse record order.
    Buttons(false, true);
    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_EQ(back.Take({L"Dispatch"}),
              (PickLines{L"Dispatch 2 1", L"Dispatch 3 1", L"Dispatch 1 1", L"Dispatch 0 1"}));
    EXPECT_TRUE(back.m_arDeferredClicks.empty());
    EXPECT_TRUE(back.m_arPressedObjects.empty());

    // The deferred clicks stop once an earlier click locks the scene.
    Buttons(true, false);
    back.UpdatePicking(0.02f, nullptr, false);
    back.Take({L"Dispatch"});
    back.onDispatch = [&back](int32_t index, int32_t clicked)
    {
        if (index == 2 && clicked == 1)
        {
            back.m_iLock = 1;
        }
    };
    Buttons(false, true);
    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_EQ(back.Take({L"Dispatch"}), PickLines{L"Dispatch 2 1"});
    EXPECT_TRUE(back.m_arDeferredClicks.empty());
}

TEST_F(ScenePicking, GamepadButtonClicksOnlyWithAnItemUnderAGearCursor)
{
    struct Case
    {
        int32_t cursorKind;
        const wchar_t* held;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {1, L"coin", L"Dispatch 0 1"}, {8, L"coin", L"Dispatch 0 1"}, {2, L"coin", L"Dispatch 0 0"},
        {1, L"", L"Dispatch 0 0"},     {0, L"", L"Dispatch 0 0"},
    };
    for (const Case& c : cases)
    {
        CRecordingSceneLogic logic;
        logic.panel.cursorKind = c.cursorKind;
        logic.panel.heldItem = c.held;
        CPickBack back;
        back.Add(L"zone", L"t_zone", true, 1);
        // The button goes down in one frame and up in the next.
        PadButtons(true, false);
        back.UpdatePicking(0.02f, nullptr, false);
        PadButtons(false, true);
        back.UpdatePicking(0.02f, nullptr, false);
        EXPECT_EQ(back.Take({L"Dispatch"}), (PickLines{L"Dispatch 0 0", c.expected}))
            << c.cursorKind << " '" << c.held << "'";
    }
    // Without a panel the gamepad does nothing.
    CPickBack back;
    back.Add(L"zone", L"t_zone", true, 1);
    PadButtons(true, true);
    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_EQ(back.Take({L"Dispatch"}), PickLines{L"Dispatch 0 0"});
}

TEST_F(ScenePicking, AutoSkipClicksTheSkipPortalOnlyAtItsTarget)
{
    struct Case
    {
        const char* what;
        int32_t skipMode;
        int32_t skipTarget;
        bool click;
        PickLines expected;
        int32_t targetAfter;
    };
    const Case cases[] = {
        // The portal lies above the ground; a click under the auto-skip goes past it unless it is the target.
        {"click, other target", 2, 0, true, {L"Dispatch 0 1"}, -1},
        {"click, portal is the target", 2, 1, true, {L"Dispatch 1 1"}, -1},
        {"hover is not held back", 2, 0, false, {L"Dispatch 1 0"}, 0},
        // With the auto-skip off the target is forgotten every frame and the portal clicks as any record.
        {"auto-skip off", 0, 0, true, {L"Dispatch 1 1"}, -1},
    };
    for (const Case& c : cases)
    {
        CPickBack back;
        back.Add(L"ground", L"t_ground", true, 1);
        back.Add(L"portal", L"t_portal", true, 4);
        g_pBackArrowZone = back.Triangle(1);
        qorgame::DebugSkipMode = c.skipMode;
        back.m_iSkipTarget = c.skipTarget;
        Buttons(c.click, c.click);
        back.UpdatePicking(0.02f, nullptr, false);
        EXPECT_EQ(back.Take({L"Dispatch"}), c.expected) << c.what;
        EXPECT_EQ(back.m_iSkipTarget, c.targetAfter) << c.what;
        g_pBackArrowZone = nullptr;
    }
    // A direct click on the portal that is not the target reaches nothing.
    CPickBack back;
    back.Add(L"portal", L"t_portal", true, 4);
    g_pBackArrowZone = back.Triangle(0);
    qorgame::DebugSkipMode = 2;
    back.m_iSkipTarget = 5;
    back.m_arPressedObjects = {0};
    Buttons(false, true);
    EXPECT_EQ(back.PickObject(0, 1, nullptr, true), 0u);
    EXPECT_EQ(back.Take({L"Dispatch"}), PickLines{});
}

TEST_F(ScenePicking, FindRequestClicksTheFindPickMeshesOnce)
{
    CPickBack back;
    const wchar_t* names[] = {L"tK_key", L"tHK_box", L"tH_x", L"tk_low", L"K", L"xHk"};
    for (const wchar_t* name : names)
    {
        back.Add(std::wstring(L"m_") + name, name);
    }
    back.m_arObjects[0].m_iState = 3;
    back.Add(L"m_late", L"zK_late").m_bActive = 1;
    back.m_bPickFindObjects = 1;
    back.UpdatePicking(0.02f, nullptr, false);
    // Active records only; "K" as the second letter, or "H" then "K"; exact upper case; nothing hit.
    EXPECT_EQ(back.Take({L"Dispatch"}), (PickLines{L"Dispatch 1 1", L"Dispatch 6 1", L"Dispatch -1 0"}));
    EXPECT_EQ(back.m_bPickFindObjects, 0);
    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_EQ(back.Take({L"Dispatch"}), PickLines{L"Dispatch -1 0"});
}

TEST_F(ScenePicking, SwingStaysWithinItsAmplitudeInPhase)
{
    CPickBack back;
    back.Add(L"lamp", L"");
    back.Model(0)->SetPosition3D(qorgame::Vec3f(100.0f, 5.0f, -20.0f));
    back.SetObjectMotion(L"lamp", 10.0f, 2.0f, 0.0f, 0.0f);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int frame = 0; frame < 400; ++frame)
    {
        back.UpdatePicking(0.013f, nullptr, false);
        const qorgame::Vec3f p = back.Model(0)->GetPosition3D();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
        ASSERT_FLOAT_EQ(p.y, 5.0f);
        // In phase: the x swing is ten times the z swing.
        ASSERT_NEAR(p.x - 100.0f, 10.0f * (p.z + 20.0f), 1e-3f) << frame;
        const SBackObject& record = back.m_arObjects[0];
        ASSERT_GT(record.m_fSwingPhase1, 0.0f);
        ASSERT_LE(record.m_fSwingPhase1, 6.2831855f);
    }
    EXPECT_NEAR(minX, 90.0f, 0.01f);
    EXPECT_NEAR(maxX, 110.0f, 0.01f);
    EXPECT_NEAR(minZ, -21.0f, 0.001f);
    EXPECT_NEAR(maxZ, -19.0f, 0.001f);

    // Offsets shift the swing; an unknown name does nothing.
    back.SetObjectMotion(L"lamp", 1.0f, 0.5f, 3.0f, -4.0f);
    const qorgame::Vec3f base = back.m_arObjects[0].m_vSwingBase;
    back.UpdateSwing(L"no_such_model", 1.0f);
    EXPECT_FLOAT_EQ(back.m_arObjects[0].m_fSwingPhase1, 0.0f);
    back.UpdateSwing(L"lamp", 1.0f);
    const qorgame::Vec3f p = back.Model(0)->GetPosition3D();
    EXPECT_NEAR(p.x, base.x + 3.0f + std::sin(0.5f), 1e-4f);
    EXPECT_NEAR(p.z, base.z - 4.0f + std::sin(0.5f), 1e-4f);
}

TEST_F(ScenePicking, PhaseAndTipOfTheFrame)
{
    CPickBack back;
    back.m_fPhase = 0.0f;
    for (int i = 0; i < 7; ++i)
    {
        back.UpdatePicking(1.0f, nullptr, false);
    }
    EXPECT_NEAR(back.m_fPhase, 7.0f - 6.2831855f, 1e-5f);

    // The item-use message a handler stores during the pass is shown at its end; the next pass starts clean.
    back.Add(L"zone", L"t_zone", true, 1);
    struct Case
    {
        int32_t state;
        PickLines expected;
    };
    const Case cases[] = {{1, {L"ShowItemTip coin 1 0"}}, {2, {L"ShowItemTip coin 1 1"}}, {0, {}}, {-1, {}}};
    for (const Case& c : cases)
    {
        back.onDispatch = [&back, &c](int32_t, int32_t)
        {
            back.m_iTipState = c.state;
            back.m_sTipItem = L"coin";
        };
        back.m_bItemUsed = 1;
        back.UpdatePicking(0.02f, nullptr, false);
        EXPECT_EQ(back.Take({L"ShowItemTip"}), c.expected) << c.state;
    }
    back.onDispatch = nullptr;
    back.m_iTipState = 1;
    back.m_sTipItem = L"stale";
    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_EQ(back.Take({L"ShowItemTip"}), PickLines{});
    EXPECT_EQ(back.m_iTipState, -1);
    EXPECT_EQ(back.m_bItemUsed, 0);
}

TEST_F(ScenePicking, PanelCursorRunsAgainOverItsObjectDuringTheHintZoom)
{
    CRecordingSceneLogic logic;
    CPickBack back;
    back.Add(L"piece", L"t_piece", true, 1);
    back.m_iPanelCursorObject = 0;
    back.m_arEvents = {8};
    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_EQ(scenetest::Lines(logic.journal, {L"UpdateCursor"}).size(), 1u);
    back.m_arEvents = {3};
    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_EQ(scenetest::Lines(logic.journal, {L"UpdateCursor"}).size(), 1u);
}

// A scene class's hook reloads the scene from a dispatch: the table is released in the middle of the walk. The
// pass ends where the table does and reads nothing freed (ASan watches).
TEST_F(ScenePicking, ReleasingTheSceneDuringThePassEndsItCleanly)
{
    struct Case
    {
        const char* what;
        // Which dispatch releases: the n-th one of the pass.
        int releaseAt;
        bool down;
        bool up;
    };
    const Case cases[] = {
        {"first hover", 1, false, false},
        {"previous best's hover", 2, false, false},
        {"top click", 1, true, true},
        {"deferred click", 2, false, true},
    };
    for (const Case& c : cases)
    {
        CPickBack back;
        for (int i = 0; i < 6; ++i)
        {
            SBackObject& record =
                back.Add(L"m" + std::to_wstring(i), L"t" + std::to_wstring(i), true, static_cast<float>(i % 3));
            record.m_bActivateFlag = 1;
            record.m_fSwingFreq = 1.0f;
        }
        back.m_arPressedObjects = {0, 1, 2, 3, 4, 5};
        int seen = 0;
        back.onDispatch = [&](int32_t, int32_t)
        {
            if (++seen == c.releaseAt)
            {
                back.ReleaseForReload();
            }
        };
        Buttons(c.down, c.up);
        back.UpdatePicking(0.02f, nullptr, false);
        EXPECT_TRUE(back.m_arObjects.empty()) << c.what;
        EXPECT_TRUE(back.m_arPressedObjects.empty() || !c.up) << c.what;
    }
    // A swing that releases the scene ends the walk as well.
    struct CSwingReleaseBack : public CPickBack
    {
        void UpdateSwing(const std::wstring& modelName, float seconds) override { ReleaseForReload(); }
    } back;
    back.Add(L"a", L"").m_fSwingFreq = 1.0f;
    back.Add(L"b", L"").m_fSwingFreq = 1.0f;
    back.UpdatePicking(0.02f, nullptr, false);
    EXPECT_TRUE(back.m_arObjects.empty());
}

} // namespace
