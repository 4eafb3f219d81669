// Drawing a scene's records: the passes by top-render mode over a recording render system, the switches of
// developers and of the difficulty, truncation sources and the selection; then fades, the dimming layer, the event
// overlay, scripted moves and the pause of videos as tables and timelines.

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>

#include "SceneDrawFixture.h"
#include "saves/InfoPlayer.h"

namespace
{

using scenedraw::CDrawBack;
using scenedraw::CDrawnModel;
using scenedraw::Journal;

class SceneRender : public scenedraw::SceneDrawTest
{
protected:
    void SetUp() override
    {
        SceneDrawTest::SetUp();
        savedHog = qorgame::GetCurrentPlayer().Difficulty.Hog;
        savedMode = qorgame::GetCurrentPlayer().SceneMode;
    }
    void TearDown() override
    {
        qorgame::GetCurrentPlayer().Difficulty.Hog = savedHog;
        qorgame::GetCurrentPlayer().SceneMode = savedMode;
        g_bRenderOnlyStateOne = 0;
        SceneDrawTest::TearDown();
    }
    // The journal of one pass, emptied first.
    Journal Pass(int32_t pass)
    {
        journal.clear();
        back.RenderPass(pass);
        return journal;
    }

    bool savedHog = true;
    int32_t savedMode = 1;
    scenedraw::CSwitchRenderSystem rs{&journal};
    CDrawBack back{&journal};
};

TEST_F(SceneRender, TopRenderModeChoosesThePassAndTheGlow)
{
    // Per mode 0 to 4, per pass 0, 1, 2: '.' nothing, 'd' a normal draw, 'g' a glow; plain records, then custom.
    const char* plain[] = {"d..", "d..", ".d.", ".d.", "..d"};
    const char* custom[] = {"d..", "g..", ".d.", ".g.", "..d"};
    for (int custom_ = 0; custom_ < 2; ++custom_)
    {
        for (int32_t mode = 0; mode <= 4; ++mode)
        {
            CDrawBack one(&journal);
            SBackObject& record = one.Add(L"s_obj", Model(L"s_obj"));
            record.m_iTopRender = mode;
            record.m_bCustomRender = static_cast<uint8_t>(custom_);
            std::string seen;
            for (int32_t pass = 0; pass <= 2; ++pass)
            {
                journal.clear();
                one.RenderPass(pass);
                seen += journal.empty() ? '.' : (journal == Journal{L"draw s_obj"} ? 'd' : 'g');
                if (!journal.empty() && journal != Journal{L"draw s_obj"})
                {
                    EXPECT_EQ(journal, (Journal{L"glow s_obj"}));
                }
            }
            EXPECT_EQ(seen, custom_ ? custom[mode] : plain[mode]) << "mode " << mode << " custom " << custom_;
        }
    }
}

TEST_F(SceneRender, DepthAndBlendSwitchesWrapTheirRecordsAndThePass)
{
    back.Add(L"s_flat", Model(L"s_flat"));
    back.Add(L"s_deep", Model(L"s_deep")).m_bDepthTest = 1;
    // Not drawable, but the depth switch still wraps its (absent) pick-mesh display.
    SBackObject& hidden = back.Add(L"s_hidden", Model(L"s_hidden"));
    hidden.m_bVisible = 0;
    hidden.m_bDepthTest = 1;
    EXPECT_EQ(Pass(0), (Journal{L"draw s_flat", L"Z+", L"draw s_deep", L"Z-", L"Z+", L"Z-"}));
    back.m_bNoBlend = 1;
    EXPECT_EQ(Pass(0), (Journal{L"Blend-", L"draw s_flat", L"Z+", L"draw s_deep", L"Z-", L"Z+", L"Z-", L"Blend pop"}));
}

TEST_F(SceneRender, WhatIsNotDrawn)
{
    back.Add(L"s_plain", Model(L"s_plain")).m_iState = 1;
    back.Add(L"hog_effect1", Model(L"hog_effect1")).m_iState = 1;
    back.Add(L"s_solved", Model(L"s_solved")).m_iState = 3;
    back.Add(L"s_night", Model(L"s_night")).m_arModes = {2};
    back.Add(L"s_frozen", Model(L"s_frozen")).m_bNoRender = 1;
    back.Add(L"s_empty", nullptr);

    qorgame::GetCurrentPlayer().SceneMode = 1;
    qorgame::GetCurrentPlayer().Difficulty.Hog = true;
    EXPECT_EQ(Pass(0), (Journal{L"draw s_plain", L"draw hog_effect1", L"draw s_solved"}));
    qorgame::GetCurrentPlayer().Difficulty.Hog = false;
    EXPECT_EQ(Pass(0), (Journal{L"draw s_plain", L"draw s_solved"}));
    qorgame::GetCurrentPlayer().SceneMode = 2;
    EXPECT_EQ(Pass(0), (Journal{L"draw s_plain", L"draw s_solved", L"draw s_night"}));
    g_bRenderOnlyStateOne = 1;
    EXPECT_EQ(Pass(0), (Journal{L"draw s_plain"}));
}

TEST_F(SceneRender, PickMeshDisplaySwitches)
{
    const struct
    {
        uint8_t showAll, showActive, active;
        int32_t state;
        int32_t topRender;
        bool shown;
    } cases[] = {
        {0, 0, 1, 1, 0, false}, {1, 0, 0, 1, 0, true},  {0, 1, 1, 1, 0, true}, {0, 1, 0, 1, 0, false},
        {1, 1, 1, 0, 0, false}, {1, 0, 0, 1, 4, false}, {1, 0, 0, 1, 1, true},
    };
    for (const auto& c : cases)
    {
        CDrawBack one(&journal);
        CDrawnModel* pick = Model(L"t_zone");
        SBackObject& record = one.Add(L"", nullptr, L"t_zone", pick);
        record.m_bActive = c.active;
        record.m_iState = c.state;
        record.m_iTopRender = c.topRender;
        one.m_bShowAllTriangles = c.showAll;
        one.m_bShowActiveTriangles = c.showActive;
        journal.clear();
        one.RenderPass(0);
        EXPECT_EQ(journal == Journal{L"draw t_zone"}, c.shown)
            << int(c.showAll) << int(c.showActive) << int(c.active) << c.state << c.topRender;
    }
}

TEST_F(SceneRender, ASharedTruncationSourceIsDrawnOnceAFrame)
{
    scenedraw::CTruncSource mask(L"s_mask", &journal);
    scenedraw::CTruncAnim anim(L"s_anim", &journal);
    back.Add(L"s_a", Model(L"s_a")).m_pTruncateModel = &mask;
    back.Add(L"s_b", Model(L"s_b")).m_pTruncateModel = &mask;
    back.Add(L"s_c", Model(L"s_c")).m_pTruncateMaxAnim = &anim;
    const Journal frame = {L"Z+", L"trunc s_mask", L"draw s_a",     L"Z-",       L"Z+", L"draw s_b",
                           L"Z-", L"Z+",           L"trunc s_anim", L"draw s_c", L"Z-"};
    back.ClearDrawnAttachments();
    EXPECT_EQ(Pass(0), frame);
    EXPECT_EQ(Pass(0), (Journal{L"Z+", L"draw s_a", L"Z-", L"Z+", L"draw s_b", L"Z-", L"Z+", L"draw s_c", L"Z-"}));
    back.ClearDrawnAttachments();
    EXPECT_EQ(Pass(0), frame);
    back.UnmarkAttachmentDrawn(&mask);
    EXPECT_TRUE(back.MarkAttachmentDrawn(&mask));
    EXPECT_FALSE(back.MarkAttachmentDrawn(&anim));
}

TEST_F(SceneRender, SelectionBoxPulsesAroundTheSelectedModel)
{
    back.Add(L"s_a", Model(L"s_a"));
    back.Add(L"s_b", Model(L"s_b"), L"t_b", Model(L"t_b"));
    back.m_iSelectedModel = 0;
    back.m_iSelectedTriangle = 1;
    back.m_fPhase = 1.0f;
    journal.clear();
    back.RenderSelection();
    EXPECT_EQ(journal, (Journal{L"material", L"identity 256", L"box 1 1 0", L"draw t_b"}));
    ASSERT_EQ(rs.materials.size(), 1u);
    const float pulse = 0.2f + 0.4f * (1.0f + std::sin(4.0f));
    EXPECT_FLOAT_EQ(rs.materials[0].diffuse.a, 0.3f * pulse);
    EXPECT_FLOAT_EQ(rs.materials[0].ambient.a, 0.3f * pulse);
    EXPECT_FLOAT_EQ(rs.materials[0].diffuse.g, 1.0f);
    // The stored material keeps its own alpha.
    EXPECT_FLOAT_EQ(back.m_SelectBoxMaterial.diffuse.a, 0.3f);

    back.m_iSelectedModel = 9;
    back.m_iSelectedTriangle = -1;
    journal.clear();
    back.RenderSelection();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneRender, FadesAsTimelines)
{
    // One character per frame of 1/16 s: 'V' visible and opaque, 'f' visible and partly faded, '.' hidden.
    const std::string f11(11, 'f'), f15(15, 'f'), f31(31, 'f');
    const struct
    {
        const wchar_t* command;
        uint8_t visible;
        std::string timeline;
    } cases[] = {
        {L"alpha1-", 1, f11 + "."},   // 0.7 s
        {L"alpha-_2", 0, f31 + "."},  // 2 s, shown first
        {L"alpha+_0", 1, f15 + "V"},  // 1 s
        {L"alpha1-_0", 1, f15 + "."}, // 1 s
        {L"alpha2+_x", 1, f15 + "V"}, // 1 s
    };
    for (const auto& c : cases)
    {
        CDrawBack one(&journal);
        CDrawnModel* model = Model(L"s_obj");
        one.Add(L"s_obj", model).m_bVisible = c.visible;
        one.StartFade(0, c.command);
        std::string seen;
        for (size_t frame = 0; frame < c.timeline.size(); ++frame)
        {
            one.UpdateFades(0.0625f, 1.0f);
            const SBackObject& record = one.m_arObjects[0];
            seen += record.m_bVisible == 0 ? '.' : (model->alpha >= 0.999f ? 'V' : 'f');
        }
        EXPECT_EQ(seen, c.timeline) << std::string(c.command, c.command + wcslen(c.command));
        // Finished: removed, and opaque whether it ended shown or hidden.
        EXPECT_TRUE(one.m_arFades.empty());
        EXPECT_FLOAT_EQ(model->alpha, 1.0f);
    }
}

TEST_F(SceneRender, ASecondFadeReplacesTheFirst)
{
    CDrawnModel* model = Model(L"s_obj");
    back.Add(L"s_obj", model);
    back.StartFade(0, L"alpha-");
    back.UpdateFades(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(model->alpha, 0.5f);
    back.StartFade(0, L"alpha+");
    ASSERT_EQ(back.m_arFades.size(), 1u);
    EXPECT_EQ(back.m_arFades[0].direction, 0);
    EXPECT_FLOAT_EQ(model->alpha, 0.0f);
    back.UpdateFades(0.25f, 0.8f);
    EXPECT_FLOAT_EQ(model->alpha, 0.2f);

    // Unknown names start nothing (and still end the running fade); indices outside the table do nothing.
    back.StartFade(0, L"blink");
    EXPECT_TRUE(back.m_arFades.empty());
    back.StartFade(5, L"alpha+");
    back.StartFade(-1, L"alpha+");
    EXPECT_TRUE(back.m_arFades.empty());

    // A record that left the table is dropped; a reset makes every faded model opaque.
    back.StartFade(0, L"alpha+");
    back.m_arFades.push_back({7, 0, 0.0f, 0.0f, 1.0f});
    back.ResetFades();
    EXPECT_TRUE(back.m_arFades.empty());
    EXPECT_FLOAT_EQ(model->alpha, 1.0f);
    back.StartFade(0, L"alpha+");
    back.m_arFades.push_back({7, 0, 0.0f, 0.0f, 1.0f});
    back.UpdateFades(0.1f, 1.0f);
    EXPECT_EQ(back.m_arFades.size(), 1u);
}

TEST_F(SceneRender, DimmingAndTheEventOverlay)
{
    scenedraw::CTruncSource dim(L"dim", &journal);
    back.m_pDimOverlay = &dim;
    back.ShowDim(0.8f);
    // 'H' held full, 'f' fading, '0' off; one character per frame of 0.125 s.
    std::string timeline;
    for (int frame = 0; frame < 2; ++frame)
    {
        back.UpdateDim(0.125f);
    }
    EXPECT_EQ(back.m_iDimState, 2);
    EXPECT_FLOAT_EQ(dim.GetAlpha(), 0.8f);
    back.HideDim(0.5f);
    for (int frame = 0; frame < 7; ++frame)
    {
        back.UpdateDim(0.125f);
        timeline += back.m_iDimState == 0 ? '0' : (dim.GetAlpha() >= 0.8f ? 'H' : 'f');
    }
    EXPECT_EQ(timeline, "HHHHf00");
    EXPECT_FLOAT_EQ(dim.GetAlpha(), 0.0f);

    // A fade-out turns back; the factor tints only the drawing.
    back.ShowDim(1.0f);
    back.UpdateDim(0.125f);
    back.HideDim(0.0f);
    back.UpdateDim(0.0625f);
    back.ShowDim(0.6f);
    EXPECT_EQ(back.m_iDimState, 1);
    EXPECT_FLOAT_EQ(back.m_fDimAlpha, 0.25f);

    CDrawnModel overlay(L"overlay", &journal);
    back.m_pEventOverlay = &overlay;
    back.m_arEvents = {9, 10};
    journal.clear();
    back.RenderEventOverlay();
    back.ShowEventOverlay();
    std::string shown;
    for (int frame = 0; frame < 3; ++frame)
    {
        back.UpdateEventOverlay(0.125f);
        shown += back.m_iEventOverlayState == 2 ? 'S' : 'f';
    }
    EXPECT_EQ(shown, "fSS");
    back.RenderEventOverlay();
    back.HideEventOverlay();
    back.UpdateEventOverlay(0.25f);
    EXPECT_EQ(back.m_iEventOverlayState, 0);
    EXPECT_FLOAT_EQ(overlay.alpha, 0.0f);
    EXPECT_EQ(journal, (Journal{L"PopEvent 0", L"draw overlay", L"PopEvent 0"}));
}

TEST_F(SceneRender, ScriptedMoves)
{
    CDrawnModel* arc = Model(L"s_arc");
    CDrawnModel* appear = Model(L"s_appear");
    CDrawnModel* gone = Model(L"s_gone");
    back.Add(L"s_arc", arc);
    back.Add(L"s_appear", appear, L"t_appear", nullptr);
    back.Add(L"s_gone", gone);
    back.m_arMoves.push_back({L"s_arc", {0, 0, 0}, {100, 0, 0}, 0.0f, 2.0f, 0.5f, 0.5f, 3});
    // Found by its pick-mesh name; a fade point of 0 must not turn the alpha into 0 / 0.
    back.m_arMoves.push_back({L"t_appear", {0, 0, 0}, {0, 0, 10}, 0.0f, 1.0f, 0.2f, 0.0f, 0});
    back.m_arMoves.push_back({L"s_gone", {0, 0, 0}, {10, 0, 0}, 0.0f, 1.0f, 1.0f, 0.5f, 2});
    back.m_arMoves.push_back({L"s_nobody", {0, 0, 0}, {10, 0, 0}, 0.0f, 1.0f, 1.0f, 0.5f, 2});

    back.UpdateMoves(0.0f);
    EXPECT_EQ(back.m_arMoves.size(), 3u);
    EXPECT_FALSE(std::isnan(appear->alpha));
    EXPECT_FLOAT_EQ(appear->alpha, 1.0f);

    back.UpdateMoves(1.0f);
    EXPECT_FLOAT_EQ(arc->GetPosition3D().x, 50.0f);
    EXPECT_FLOAT_EQ(arc->GetPosition3D().z, 37.5f);
    EXPECT_FLOAT_EQ(arc->alpha, 1.0f);
    EXPECT_FLOAT_EQ(arc->GetScaleX(), 0.75f);
    // Finished moves end at "to" with their end alpha and scale.
    EXPECT_FLOAT_EQ(appear->GetPosition3D().z, 10.0f);
    EXPECT_FLOAT_EQ(appear->GetScaleX(), 1.0f);
    ASSERT_EQ(back.m_arMoves.size(), 1u);

    back.UpdateMoves(0.5f);
    EXPECT_FLOAT_EQ(arc->alpha, 0.5f);
    // The object of a move disappears: the move is dropped.
    back.m_arObjects[0].m_pModel = nullptr;
    back.UpdateMoves(0.1f);
    EXPECT_TRUE(back.m_arMoves.empty());
}

TEST_F(SceneRender, VideosPauseAndSceneAlpha)
{
    back.Add(L"s_clip", Model(L"s_clip")).m_bVideo = 1;
    back.Add(L"s_still", Model(L"s_still"));
    back.Add(L"s_noclip", nullptr).m_bVideo = 1;
    journal.clear();
    back.PauseVideos();
    back.UnPauseVideos();
    EXPECT_EQ(journal, (Journal{L"Pause s_clip", L"UnPause s_clip"}));

    scenedraw::CRecordingParticles particles;
    back.m_pParticles = &particles;
    journal.clear();
    back.SetSceneAlpha(0.4f);
    EXPECT_FLOAT_EQ(models[0]->alpha, 0.4f);
    EXPECT_FLOAT_EQ(models[1]->alpha, 0.4f);
    EXPECT_FLOAT_EQ(particles.alpha, 0.4f);
    EXPECT_EQ(journal, (Journal{L"SetGlowStrength 0.4"}));
}

} // namespace
