// The game light: a named object owning one light of the render system's light manager.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include "ObjectsTestSupport.h"
#include "objects/GameLight.h"
#include "render/BaseLightManager.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

class GameLight : public objtest::RenderSystemTest
{
};

TEST_F(GameLight, InitMakesALightThatEnables)
{
    CGameLight light;
    EXPECT_FALSE(light.Enable(true)) << "no light before Init";
    EXPECT_TRUE(light.Init(L"sun"));
    EXPECT_STREQ(light.GetName(), L"sun");
    ASSERT_NE(light.m_Light.GetLightManager(), nullptr);
    EXPECT_GE(light.m_Light.GetID(), 0);
    EXPECT_TRUE(light.Enable(true));
    EXPECT_TRUE(light.m_Light.IsEnable());
    EXPECT_TRUE(light.Enable(false));
    EXPECT_FALSE(light.m_Light.IsEnable());
    EXPECT_TRUE(light.Render());
    EXPECT_EQ(light.Update(0.1f, nullptr), 0);

    // Release gives the light back.
    EXPECT_TRUE(light.Release(0));
    EXPECT_EQ(light.m_Light.GetLightManager(), nullptr);
    EXPECT_EQ(light.m_Light.GetID(), -1);
    EXPECT_FALSE(light.Enable(true));
}

TEST_F(GameLight, AssignmentCopiesTheLightOnlyIntoALight)
{
    CGameLight source;
    source.Init(L"sun");
    source.SetVisible(false);
    const SRGBColor warm{1.0f, 0.5f, 0.25f, 1.0f};
    source.m_Light.SetDiffuse(warm);
    source.m_Light.SetDirection(Vec3f(0, -1, 0));

    CGameLight lit;
    lit.Init(L"moon");
    lit = source;
    EXPECT_STREQ(lit.GetName(), L"sun");
    EXPECT_FALSE(lit.GetVisible());
    EXPECT_FLOAT_EQ(lit.m_Light.GetDiffuse().g, 0.5f);
    EXPECT_TRUE(objtest::VecNear(lit.m_Light.GetDirection(), Vec3f(0, -1, 0)));
    EXPECT_NE(lit.m_Light.GetID(), source.m_Light.GetID()) << "a light of its own";

    CGameLight dark;
    dark = source;
    EXPECT_STREQ(dark.GetName(), L"sun");
    EXPECT_EQ(dark.m_Light.GetLightManager(), nullptr);
    EXPECT_FLOAT_EQ(dark.m_Light.GetDiffuse().g, 0.0f);

    // A copy takes no light.
    CGameLight copy(source);
    EXPECT_STREQ(copy.GetName(), L"sun");
    EXPECT_EQ(copy.m_Light.GetLightManager(), nullptr);
}

TEST_F(GameLight, LoadReadsNothingButTheBaseFormDoes)
{
    TiXmlDocument document;
    document.Parse("<Light Name=\"sun\" Visible=\"false\"/>");
    CGameLight light;
    EXPECT_TRUE(light.Load(document.RootElement(), 0u));
    EXPECT_STREQ(light.GetName(), L"");
    EXPECT_TRUE(light.GetVisible());
    EXPECT_TRUE(light.Load(document.RootElement(), L"", 0u));
    EXPECT_STREQ(light.GetName(), L"sun");
    EXPECT_FALSE(light.GetVisible());
}

TEST(GameLightAlone, AnUninitialisedLightNeedsNoRenderSystem)
{
    qorcore::DestroyGlobalDebugLogs();
    qorcore::InitAllDebugSystemForConsole();
    ASSERT_EQ(qorcore::GetRenderSystem(), nullptr);
    {
        qortest::LogCapture log;
        CGameLight light;
        EXPECT_TRUE(light.Release(0));
        EXPECT_EQ(log.Text(), "");
    }
    EXPECT_EQ(qorcore::GetRenderSystem(), nullptr) << "destroying a light without one made a render system";
    qorcore::DestroyGlobalDebugLogs();
}

TEST(GameLightAlone, InitAnswersTrueWithoutALightManager)
{
    qorcore::DestroyGlobalDebugLogs();
    qorcore::InitAllDebugSystemForConsole();
    {
        qorcore::CRenderSystemWinClassic renderSystem;
        CGameLight light;
        qortest::LogCapture log;
        EXPECT_TRUE(light.Init(L"sun"));
        EXPECT_NE(log.Text().find("Null memory ligth manager"), std::string::npos);
        EXPECT_EQ(light.m_Light.GetLightManager(), nullptr);
        EXPECT_FALSE(light.Enable(true));
    }
    qorcore::DestroyGlobalDebugLogs();
}

} // namespace
