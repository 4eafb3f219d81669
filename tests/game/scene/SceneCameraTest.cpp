// The scene's camera: the world matrix from scroll, zoom and the scene's place in its episode, the zoom as a
// timeline over frames, the camera objects, the vertical scroll and the fit to the view's height.

#include <gtest/gtest.h>

#include <cwchar>

#include "SceneDrawFixture.h"
#include "gui/GUIForm.h"
#include "logic/LogicGlobals.h"
#include "support/SceneLinkFakes.h"

namespace
{

using scenedraw::CDrawBack;
using scenedraw::CDrawnModel;
using scenedraw::CRecordingParticles;

class SceneCamera : public scenedraw::SceneDrawTest
{
protected:
    void SetUp() override
    {
        SceneDrawTest::SetUp();
        back.m_matBase.Identity();
        back.m_matWorld.Identity();
    }
    // Runs frames of dt, forced, until the zoom state is `state` (at most 100 frames); the frames it took.
    int RunZoomUntil(int32_t state, float dt)
    {
        for (int frame = 1; frame <= 100; ++frame)
        {
            back.UpdateZoom(dt, false);
            if (back.m_iZoomState == state)
            {
                return frame;
            }
        }
        return -1;
    }

    CDrawBack back{&journal};
};

TEST_F(SceneCamera, VerticalOffsetStaysInsideTheView)
{
    const struct
    {
        float viewHeight;
        float asked;
        float kept;
    } cases[] = {
        {710.0f, 100.0f, 29.0f}, {710.0f, -100.0f, -29.0f}, {710.0f, 10.0f, 10.0f},
        {864.0f, 100.0f, 0.0f},  {864.0f, -100.0f, 0.0f},   {768.0f, 5.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.viewHeight << " asked " << c.asked);
        SetView(1024.0f, c.viewHeight);
        // At scroll scale 1 nothing may move sideways.
        back.m_vScrollOffset = qorgame::Vec3f(40.0f, 0.0f, c.asked);
        back.UpdateWorldMatrix();
        EXPECT_FLOAT_EQ(back.m_vScrollOffset.z, c.kept);
        EXPECT_FLOAT_EQ(back.m_vScrollOffset.x, 0.0f);
        EXPECT_FLOAT_EQ(back.m_matWorld.m[3][2], c.kept);
        EXPECT_FLOAT_EQ(back.m_matWorld.m[3][0], 0.0f);
    }
}

TEST_F(SceneCamera, ScrollToTheTopOfATallScene)
{
    const struct
    {
        float viewHeight;
        float position;
        float offset;
    } cases[] = {{710.0f, 1.0f, -29.0f}, {710.0f, -3.0f, 29.0f}, {864.0f, 1.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.viewHeight << " at " << c.position);
        SetView(1024.0f, c.viewHeight);
        back.m_vScrollOffset = qorgame::Vec3f();
        back.SetVerticalScroll(c.position, true);
        EXPECT_EQ(back.m_bScrolling, 0);
        EXPECT_FLOAT_EQ(back.m_vScrollOffset.z, c.offset);
        EXPECT_FLOAT_EQ(back.m_matWorld.m[3][2], c.offset);
    }

    // Not immediate: the scroll runs and a second request waits for it; the level ends it later.
    SetView(1024.0f, 710.0f);
    back.m_vScrollOffset = qorgame::Vec3f();
    back.SetVerticalScroll(1.0f, false);
    EXPECT_EQ(back.m_bScrolling, 1);
    EXPECT_FLOAT_EQ(back.m_vScrollTo.z, -29.0f);
    back.m_fScrollT = 0.5f;
    back.UpdateWorldMatrix();
    EXPECT_FLOAT_EQ(back.m_vScrollOffset.z, -14.5f);
    back.SetVerticalScroll(-1.0f, false);
    EXPECT_FLOAT_EQ(back.m_vScrollTo.z, -29.0f);

    // The developer's auto-skip ends it at once; a sub-scene never scrolls.
    back.m_bScrolling = 0;
    qorgame::DebugSkipMode = 2;
    back.SetVerticalScroll(-1.0f, false);
    qorgame::DebugSkipMode = 0;
    EXPECT_EQ(back.m_bScrolling, 0);
    EXPECT_FLOAT_EQ(back.m_vScrollOffset.z, 29.0f);
    CDrawBack parent(&journal);
    back.m_pParent = &parent;
    back.SetVerticalScroll(1.0f, true);
    EXPECT_FLOAT_EQ(back.m_vScrollOffset.z, 29.0f);
}

TEST_F(SceneCamera, StackedScenesLieHigherUnlessTheirRegionTypeIs2)
{
    CRecordingSceneEpisode episode;
    episode.activeScenes = {L"e1back_1.xml", L"e1back_2.xml", L"e1back_3.xml"};
    back.m_pEpisode = &episode;
    back.m_matBase.m[3][1] = 7.0f;
    const struct
    {
        const wchar_t* name;
        int32_t regionType;
        float height;
    } cases[] = {
        {L"e1back_3.xml", 0, 300.0f}, {L"e1back_2.xml", 1, 200.0f}, {L"e1back_1.xml", 0, 7.0f},
        {L"e1back_3.xml", 2, 7.0f},   {L"e1back_9.xml", 0, 7.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.regionType);
        back.SetName(c.name);
        episode.regionTypes[c.name] = c.regionType;
        back.UpdateWorldMatrix();
        EXPECT_FLOAT_EQ(back.m_matWorld.m[3][1], c.height);
    }
}

TEST_F(SceneCamera, TheMatrixReachesWhatFollowsTheWorld)
{
    CDrawnModel* follows = Model(L"s_follows");
    CDrawnModel* followsPick = Model(L"t_follows");
    CDrawnModel* keeps = Model(L"s_keeps");
    CDrawnModel* keepsPick = Model(L"t_keeps");
    CDrawnModel* form = Model(L"s_form");
    CDrawnModel* formPick = Model(L"t_form");
    back.Add(L"s_follows", follows, L"t_follows", followsPick);
    back.Add(L"s_keeps", keeps, L"t_keeps", keepsPick).m_iKeepMatrix = 1;
    SBackObject& formRecord = back.Add(L"s_form", form, L"t_form", formPick);
    formRecord.m_bFollowWorld = 0;
    formRecord.m_bFormObject = 1;
    CRecordingParticles particles;
    back.m_pParticles = &particles;
    back.m_vZoomCentre = qorgame::Vec3f(10.0f, 0.0f, 20.0f);
    back.m_fZoom = 2.0f;

    back.UpdateWorldMatrix();
    // Zoom 2 about (10, 20): the scale grows by the zoom and the centre moves to the middle.
    EXPECT_FLOAT_EQ(back.m_matWorld.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(back.m_matWorld.m[1][1], 1.0f);
    EXPECT_FLOAT_EQ(back.m_matWorld.m[2][2], 2.0f);
    EXPECT_FLOAT_EQ(back.m_matWorld.m[3][0], -20.0f);
    EXPECT_FLOAT_EQ(back.m_matWorld.m[3][2], -40.0f);
    EXPECT_EQ(follows->worlds, 1);
    EXPECT_EQ(followsPick->worlds, 1);
    EXPECT_FLOAT_EQ(follows->world.m[3][0], -20.0f);
    EXPECT_EQ(keeps->worlds + keepsPick->worlds, 0);
    EXPECT_EQ(form->worlds + formPick->worlds, 0);
    EXPECT_EQ(particles.worlds, 1);
    EXPECT_FLOAT_EQ(particles.world.m[3][2], -40.0f);
    EXPECT_FLOAT_EQ(back.m_pForm->GetWorldMatrix3D().m[3][0], -20.0f);

    // Handed out again: a form record's pick mesh takes it, its widget does not.
    back.ApplyWorldMatrix();
    EXPECT_EQ(follows->worlds, 2);
    EXPECT_EQ(formPick->worlds, 1);
    EXPECT_EQ(form->worlds, 0);
    EXPECT_EQ(keeps->worlds + keepsPick->worlds, 0);
    EXPECT_EQ(particles.worlds, 2);
}

TEST_F(SceneCamera, ZoomInOnATargetNearTheEdge)
{
    CDrawnModel frame(L"frame", &journal);
    back.m_pZoomFrame = &frame;
    back.m_arEvents = {2};
    ASSERT_TRUE(back.StartZoom(qorgame::Vec3f(700.0f, 50.0f, 0.0f), 0.0f, 0.0f, 1.0f, true));
    EXPECT_FLOAT_EQ(back.m_fZoomScaleX, 2.0f);
    EXPECT_FLOAT_EQ(back.m_vZoomCentreTo.x, 512.0f);
    EXPECT_FLOAT_EQ(back.m_vZoomCentreTo.y, 0.0f);
    EXPECT_FALSE(back.StartZoom(qorgame::Vec3f(), 2.0f, 2.0f, 1.0f, true));

    // Halfway in (a quarter of the progress) the frame is half faded in.
    back.UpdateZoom(0.25f, false);
    EXPECT_EQ(back.m_iZoomState, 1);
    EXPECT_FLOAT_EQ(frame.alpha, 0.5f);
    EXPECT_FLOAT_EQ(back.m_fZoom, 1.5f);
    back.UpdateZoom(0.25f, false);
    EXPECT_EQ(back.m_iZoomState, 2);
    EXPECT_FLOAT_EQ(frame.alpha, 1.0f);
    // Zoomed by 2 the centre may go 256 from the middle; the frame moves by what it lost, twice over.
    EXPECT_FLOAT_EQ(back.m_vZoomCentre.x, 256.0f);
    EXPECT_FLOAT_EQ(frame.GetPosition3D().x, 512.0f);
    EXPECT_FLOAT_EQ(frame.GetPosition3D().y, 245.0f);
    EXPECT_FLOAT_EQ(back.m_matWorld.m[3][0], -512.0f);
    EXPECT_EQ(journal, (scenedraw::Journal{L"PopEvent 0"}));

    // The frame is drawn while a zoom is on and asked for.
    journal.clear();
    back.RenderZoomFrame();
    back.m_bDrawZoomFrame = 0;
    back.RenderZoomFrame();
    EXPECT_EQ(journal, (scenedraw::Journal{L"draw frame"}));
}

TEST_F(SceneCamera, ASmallerZoomRunsFasterAndOnlyDuringCameraEvents)
{
    const struct
    {
        float scale;
        float progress;
    } speeds[] = {{2.0f, 0.1f}, {1.5f, 0.1f * 2.0f / 1.5f}, {3.0f, 0.1f}};
    for (const auto& s : speeds)
    {
        CDrawBack zoom(&journal);
        zoom.m_arEvents = {2};
        ASSERT_TRUE(zoom.StartZoom(qorgame::Vec3f(), s.scale, 2.0f, 1.0f, false));
        zoom.UpdateZoom(0.1f, false);
        EXPECT_FLOAT_EQ(zoom.m_fZoomT, s.progress) << s.scale;
    }

    const struct
    {
        std::vector<int32_t> events;
        bool force;
        bool moves;
    } waits[] = {
        {{}, false, false}, {{3}, false, false}, {{2}, false, true}, {{8, 3}, false, true}, {{}, true, true},
    };
    for (const auto& w : waits)
    {
        CDrawBack zoom(&journal);
        zoom.m_iZoomState = 1;
        zoom.m_fZoomScaleX = 2.0f;
        zoom.m_fZoomSpeed = 1.0f;
        zoom.m_arEvents = w.events;
        zoom.UpdateZoom(0.1f, w.force);
        EXPECT_EQ(zoom.m_fZoomT > 0.0f, w.moves) << w.events.size() << " " << w.force;
    }

    // A zoom held by a hint (event 8) stays at the head when it finishes.
    journal.clear();
    back.m_arEvents = {8};
    ASSERT_TRUE(back.StartZoom(qorgame::Vec3f(), 2.0f, 2.0f, 1.0f, false));
    EXPECT_EQ(RunZoomUntil(2, 0.125f), 4);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(back.m_arEvents, (std::vector<int32_t>{8}));
}

TEST_F(SceneCamera, ZoomOutBringsTheCameraObjectsBackByHalfway)
{
    CDrawnModel* hidden = Model(L"s_hidden");
    back.Add(L"s_hidden", hidden);
    back.m_arEvents = {2, 2};
    ASSERT_TRUE(back.StartZoom(qorgame::Vec3f(100.0f, 0.0f, 100.0f), 2.0f, 3.0f, 1.0f, false));
    back.AddCameraObject(L"object", L"", L"s_hidden");
    back.AddCameraObject(L"object", L"", L"s_hidden");
    EXPECT_EQ(back.m_arCameraObjects.size(), 1u);
    EXPECT_FLOAT_EQ(hidden->alpha, 0.0f);
    ASSERT_EQ(RunZoomUntil(2, 0.25f), 2);

    for (int32_t state : {0, 1, 3})
    {
        CDrawBack other(&journal);
        other.m_iZoomState = state;
        EXPECT_FALSE(other.ZoomOut()) << state;
    }
    ASSERT_TRUE(back.ZoomOut());
    EXPECT_EQ(back.m_iZoomState, 3);
    std::string timeline;
    for (int frame = 0; frame < 5; ++frame)
    {
        back.UpdateZoom(0.25f, false);
        timeline += hidden->alpha >= 1.0f ? 'V' : (hidden->alpha > 0.0f ? 'h' : '.');
    }
    // One character per frame of a quarter of the progress: half back, then fully back from halfway.
    EXPECT_EQ(timeline, "hVVVV");
    EXPECT_EQ(back.m_iZoomState, 0);
    EXPECT_TRUE(back.m_arCameraObjects.empty());
    EXPECT_FLOAT_EQ(back.m_fZoom, 1.0f);
    EXPECT_FLOAT_EQ(back.m_vZoomCentre.x, 0.0f);
    EXPECT_EQ(journal, (scenedraw::Journal{L"PopEvent 0", L"PopEvent 0"}));
}

TEST_F(SceneCamera, RefusedZoomsEndTheirEvent)
{
    CDrawnModel* target = Model(L"s_target");
    CDrawnModel* pick = Model(L"t_target");
    target->SetPosition3D(qorgame::Vec3f(30.0f, 0.0f, 40.0f));
    pick->SetPosition3D(qorgame::Vec3f(-30.0f, 0.0f, -40.0f));
    back.Add(L"s_target", target, L"t_target", pick);
    back.Add(L"s_empty", nullptr);
    const struct
    {
        const wchar_t* name;
        float scale;
        float speed;
        bool started;
        float centreX;
    } cases[] = {
        {L"s_target", 2.0f, 1.0f, true, 30.0f},  {L"t_target", 2.0f, 1.0f, true, -30.0f},
        {L"s_empty", 2.0f, 1.0f, true, 0.0f},    {L"s_none", 2.0f, 1.0f, false, 0.0f},
        {L"s_target", 2.0f, 0.0f, false, 0.0f},  {L"s_target", 2.0f, -1.0f, false, 0.0f},
        {L"s_target", -1.0f, 1.0f, true, 30.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)) << " speed " << c.speed);
        back.m_iZoomState = 0;
        EXPECT_EQ(back.ZoomToObject(c.name, c.scale, 2.0f, c.speed, true), c.started);
        EXPECT_EQ(back.m_iZoomState, c.started ? 1 : 0);
        if (c.started)
        {
            EXPECT_FLOAT_EQ(back.m_vZoomCentreTo.x, c.centreX);
            EXPECT_FLOAT_EQ(back.m_fZoomScaleX, 2.0f);
        }
    }
    back.m_iZoomState = 1;
    EXPECT_FALSE(back.ZoomToObject(L"s_target", 2.0f, 2.0f, 1.0f, true));
}

TEST_F(SceneCamera, CameraObjectsOfLogicInfoAndSelections)
{
    CDrawnModel* single = Model(L"s_single");
    CDrawnModel* inPlay = Model(L"s_piece1");
    CDrawnModel* notInPlay = Model(L"s_piece2");
    CDrawnModel* hiddenPiece = Model(L"s_piece3");
    CDrawnModel* picked = Model(L"s_picked");
    back.Add(L"s_single", single);
    back.Add(L"s_piece1", inPlay);
    back.Add(L"s_piece2", notInPlay);
    back.Add(L"s_piece3", hiddenPiece).m_bVisible = 0;
    back.Add(L"s_picked", picked);
    back.m_mapInfo[L"find"].push_back({L"single", 0, -1});
    SInfoKusokObject pieces;
    pieces.name = L"vase";
    pieces.pieces = {{1, 1, -1}, {2, 2, -1}, {3, 3, -1}};
    pieces.piecesInPlay = {{1, 1, -1}, {3, 3, -1}};
    back.m_mapInfoKusok[L"hog"].push_back(pieces);

    back.AddCameraObject(L"simple", L"find", L"single");
    back.AddCameraObject(L"complex", L"hog", L"vase");
    // Added: the pieces in play that are visible; later alphas reach every visible piece of the file's list.
    EXPECT_FLOAT_EQ(single->alpha, 0.0f);
    EXPECT_FLOAT_EQ(inPlay->alpha, 0.0f);
    EXPECT_FLOAT_EQ(notInPlay->alpha, 1.0f);
    EXPECT_FLOAT_EQ(hiddenPiece->alpha, 1.0f);
    back.SetCameraObjectsAlpha(0.5f);
    EXPECT_FLOAT_EQ(single->alpha, 0.5f);
    EXPECT_FLOAT_EQ(inPlay->alpha, 0.5f);
    EXPECT_FLOAT_EQ(notInPlay->alpha, 0.5f);
    EXPECT_FLOAT_EQ(hiddenPiece->alpha, 1.0f);

    back.selection = {4, 77};
    back.AddCameraObjectsBySelection(L"s_pick", 1, 3);
    EXPECT_EQ(journal, (scenedraw::Journal{L"CollectObjectsByMask s_pick 1 3"}));
    ASSERT_EQ(back.m_arCameraObjects.size(), 3u);
    EXPECT_EQ(back.m_arCameraObjects[2].kind, L"object");
    EXPECT_EQ(back.m_arCameraObjects[2].name, L"s_picked");
    EXPECT_FLOAT_EQ(picked->alpha, 0.0f);
    back.ClearCameraObjects();
    EXPECT_TRUE(back.m_arCameraObjects.empty());
}

TEST_F(SceneCamera, PanZoomKeepsTheViewInsideTheScene)
{
    CDrawnModel frame(L"frame", &journal);
    back.m_pZoomFrame = &frame;
    back.PanZoom(qorgame::Vec3f(100.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(back.m_vZoomCentre.x, 0.0f);

    back.m_iZoomState = 2;
    back.m_fZoom = 2.0f;
    back.m_vFramePos = qorgame::Vec3f(0.0f, 245.0f, 0.0f);
    back.PanZoom(qorgame::Vec3f(-1000.0f, 0.0f, -1000.0f));
    // Cut first to the scene (-512, -284), then to what a zoom of 2 may show (-256, -135).
    EXPECT_FLOAT_EQ(back.m_vZoomCentre.x, -256.0f);
    EXPECT_FLOAT_EQ(back.m_vZoomCentre.z, -135.0f);
    EXPECT_FLOAT_EQ(frame.GetPosition3D().x, -512.0f);
    EXPECT_FLOAT_EQ(frame.GetPosition3D().z, -298.0f);
    EXPECT_FLOAT_EQ(back.m_matWorld.m[3][0], 512.0f);
}

TEST_F(SceneCamera, FitToScreenHeight)
{
    const struct
    {
        float view;
        float height;
        bool keepWidth;
        float scale;
    } cases[] = {
        {768.0f, 740.0f, false, 1.0f},
        {768.0f, 1024.0f, false, 0.75f},
        // Keeping the width: never below what the widest view needs.
        {768.0f, 1536.0f, true, 1024.0f / 1536.0f},
        {768.0f, 0.0f, false, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.height);
        CDrawBack fit(&journal);
        fit.m_matBase.Identity();
        SetView(1024.0f, c.view);
        fit.m_bScrolling = 1;
        fit.FitToScreenHeight(c.height, c.keepWidth);
        EXPECT_FLOAT_EQ(fit.m_vScrollScale.x, c.scale);
        EXPECT_FLOAT_EQ(fit.m_vScrollScale.z, c.scale);
        EXPECT_EQ(fit.m_bScrolling, c.scale < 1.0f ? 0 : 1);
    }
}

} // namespace
