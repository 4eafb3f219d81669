// The effects as a scene has them: made by the game's object factory from a scene's objects file, then driven by
// the executor's play and stop actions.

#include <filesystem>
#include <string>

#include "EffectsTestSupport.h"
#include "app/EngineGlobals.h"
#include "effects/MaxAnim2.h"
#include "effects/ROMoveSpline.h"
#include "effects/SimpleFrameAnim.h"
#include "logic/LogicAction.h"
#include "logic/LogicVocabulary.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "shell/Game.h"
#include "support/TempDir.h"
#include "support/LogCapture.h"

namespace fxtest
{

namespace
{

// The executor's target codes of the three effects.
constexpr int32_t kSceneFxFrameAnim = 41;
constexpr int32_t kSceneFxMoveSpline = 42;
constexpr int32_t kSceneFxMaxAnim2 = 61;

qorgame::SLogicAction SceneFxAction(int32_t verb, int32_t type, const wchar_t* name, int32_t i1, int32_t i2 = 0)
{
    qorgame::SLogicAction action;
    action.verb = verb;
    action.type = type;
    action.par1 = name;
    action.par_i1 = i1;
    action.par_i2 = i2;
    return action;
}

} // namespace

TEST_F(EffectsTest, SceneMakesTheEffectsAndTheExecutorDrivesThem)
{
    qorgame::GetCurrentPlayer().Clear();
    g_pFabrikObject = new qorgame::CFabrikObject<qorgame::CBaseObject>();
    CGame::RegisterObjectTypes(g_pFabrikObject);
    {
        CBaseBack back;
        for (const wchar_t* name : {L"m_anim", L"m_frame0", L"m_frame1", L"m_mover"})
        {
            SBackObject record;
            record.m_sNameModel = name;
            back.m_mapModels.emplace(name, static_cast<int32_t>(back.m_arObjects.size()));
            back.m_arObjects.push_back(record);
        }
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/scene_anim.xml", R"(<Objects>
            <Object Type="MAX_ANIM2" NameObj="m_anim"><Properties NameModel="m_anim" Speed="2"><Key Time="0"/>
                <Key Time="0.5" X="10"/><Key Time="1"/></Properties></Object>
            <Object Type="FRAME_ANIM" NameObj="m_frame0"><Properties><Frame NameModel="m_frame0"/>
                <Frame NameModel="m_frame1"/><Frame NameModel="m_frame2"/></Properties></Object>
            <Object Type="MOVE_SPLINE" NameObj="m_mover"><Properties NameModel="m_mover" NamePoints="p_way"
                FilePoints="fx.qorp"><Move TimeMove="2"/></Properties></Object></Objects>)"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        qortest::LogCapture log;
        ASSERT_TRUE(back.LoadAnimObjects(L"scene_anim.xml", L"fx.qorm"));
        EXPECT_EQ(qortest::ErrorLines(log.Text()), "");

        CMaxAnim2* anim = back.GetObject<CMaxAnim2>(L"m_anim");
        CSimpleFrameAnim* frames = back.GetObject<CSimpleFrameAnim>(L"m_frame0");
        CROMoveSpline* spline = back.GetObject<CROMoveSpline>(L"m_mover");
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(frames, nullptr);
        ASSERT_NE(spline, nullptr);
        // The frame animation draws the second frame's model now: that record holds no model of its own.
        EXPECT_EQ(back.m_arObjects[2].m_pModel, nullptr);

        auto run = [&](int32_t verb, int32_t type, const wchar_t* name, int32_t i1, int32_t i2 = 0)
        {
            qorgame::SLogicAction action = SceneFxAction(verb, type, name, i1, i2);
            EXPECT_TRUE(back.ExecuteAction(action, 8, true));
        };
        // Play actions: the key-frame animation repeating, the frames looping, the spline from its first point.
        run(qorgame::LOGIC_VERB_RUN, kSceneFxMaxAnim2, L"m_anim", 1);
        run(qorgame::LOGIC_VERB_RUN, kSceneFxFrameAnim, L"m_frame0", 1);
        run(qorgame::LOGIC_VERB_RUN, kSceneFxMoveSpline, L"m_mover", 1);
        for (SBackObject& record : back.m_arObjects)
        {
            if (record.m_pModel != nullptr)
            {
                record.m_pModel->Update(0.25f, nullptr);
            }
        }
        EXPECT_NEAR(anim->GetModel()->GetPosition3D().x, 20.0f, 1e-3f);
        EXPECT_EQ(frames->m_iCurrentFrame, 1);
        EXPECT_TRUE(qortest::VecNear(spline->GetModel()->GetPosition3D(), Vec3f(2.5f, 0, 0), 1e-4f));

        // Stop actions: where they stand, the frames on their last frame.
        run(qorgame::LOGIC_VERB_STOP, kSceneFxMaxAnim2, L"m_anim", 0);
        run(qorgame::LOGIC_VERB_STOP, kSceneFxFrameAnim, L"m_frame0", 1);
        run(qorgame::LOGIC_VERB_STOP, kSceneFxMoveSpline, L"m_mover", 0);
        for (SBackObject& record : back.m_arObjects)
        {
            if (record.m_pModel != nullptr)
            {
                record.m_pModel->Update(0.25f, nullptr);
            }
        }
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_NEAR(anim->GetModel()->GetPosition3D().x, 20.0f, 1e-3f);
        EXPECT_EQ(frames->m_iCurrentFrame, 2);
        EXPECT_FALSE(frames->IsPlaying());
        EXPECT_TRUE(qortest::VecNear(spline->GetModel()->GetPosition3D(), Vec3f(2.5f, 0, 0), 1e-4f));
    }
    delete g_pFabrikObject;
    g_pFabrikObject = nullptr;
    qorgame::GetCurrentPlayer().Clear();
}

} // namespace fxtest
