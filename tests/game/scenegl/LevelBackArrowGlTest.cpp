// The back-arrow zone of a plain scene loaded for real: the mesh depends on the input in use (touch or gamepad: the
// panel's small arrow, otherwise the big one), and a loaded arrow becomes the scene's back-arrow zone, placed at the
// bottom of the screen above everything else.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "MeshWriter.h"
#include "app/AppGlobals.h"
#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/SceneLinkFakes.h"

namespace
{

// A triangle set of one triangle near the bottom of the scene.
qormeshwriter::SModelDesc LevelArrowMesh(const char* name)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {-20, 0, -370, 20, 0, -370, 0, 0, -340};
    model.indices = {0, 1, 2};
    qormeshwriter::ComputeBox(model);
    return model;
}

class LevelBackArrowGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Back arrow test", "arrow", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Back arrow test", s_Window); }
    void TearDown() override
    {
        qorcore::GlobalGamepadDestroy();
        qorcore::GlobalMouseDestroy();
        g_pBackArrowZone = nullptr;
        g_sBackArrowPortal.clear();
        qorgame::GetCurrentPlayer().Clear();
        GlRenderSystemTest::TearDown();
    }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle LevelBackArrowGl::s_Window = qorplatform::WindowHandle::None;

TEST_F(LevelBackArrowGl, TheArrowMeshFollowsTheInputInUse)
{
    struct Case
    {
        const char* name;
        bool touch;
        bool gamepad;
        const char* file;
        const char* model;
    };
    const std::vector<Case> cases = {
        {"mouse: the big arrow", false, false, "game/backportalbig.qort", "B_PortalBig_T"},
        {"touch: the panel's arrow", true, false, "game/i_game_panel.qort", "B_Portal_T"},
        {"gamepad: the panel's arrow", false, true, "game/i_game_panel.qort", "B_Portal_T"},
    };
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the mesh the input asks for exists, so a wrong choice fails to load.
        std::filesystem::remove(dir / "game/backportalbig.qort");
        std::filesystem::remove(dir / "game/i_game_panel.qort");
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / c.file, qormeshwriter::EMeshFormat::Triangles,
                                                   {LevelArrowMesh(c.model)}));
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalGamepadDestroy();
        // A new mouse counts as touch input until a plain mouse event arrives.
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        if (!c.touch)
        {
            qorcore::SUpdatePointerInfo release{0, 0, 0, qorcore::kPointerRelease};
            mouse->OnPointer(&release);
            mouse->Update();
        }
        ASSERT_EQ(mouse->IsActiveTouch(), c.touch);
        qorcore::CGlobalGamepadGetInstance()->Init(1);
        qorcore::CGlobalGamepadGetInstance()->SetIsActive(c.gamepad);

        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"portal", L"exit", 1);
        CRecordingSceneLogic logic;
        CBaseLevel level;
        SBackObject record;
        record.m_sTriangleModel = L"tpo_exit";
        auto* old = new qorgame::CTriangleObject3D();
        old->SetPosition3D(qorgame::Vec3f(0.0f, 0.0f, -300.0f));
        record.m_pTriangle = old;
        level.m_arObjects.push_back(record);
        level.m_mapTriangles[L"tpo_exit"] = 0;
        level.m_mapInfo[L"portal"].push_back({L"exit", 0, -1});

        EXPECT_TRUE(level.SetupBackArrow());
        auto* arrow = dynamic_cast<qorgame::CTriangleObject3D*>(level.m_arObjects[0].m_pTriangle);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(g_pBackArrowZone, arrow);
        EXPECT_EQ(g_sBackArrowPortal, L"exit");
        EXPECT_EQ(level.m_setBackArrowRecords.count(0), 1u);
        EXPECT_FLOAT_EQ(arrow->GetPosition3D().y, 1000.0f);
        EXPECT_EQ(std::count(logic.journal.begin(), logic.journal.end(), L"AnchorToBottom"), 1);
        EXPECT_EQ(logic.panel.forgotten, std::vector<qorgame::CBaseObject*>{old});

        // A change of input runs it again: the marked zone is replaced once more and nothing keeps the old arrow.
        EXPECT_FALSE(level.ReInitOnChangeActiveTouch());
        EXPECT_NE(level.m_arObjects[0].m_pTriangle, nullptr);
        EXPECT_EQ(g_pBackArrowZone, level.m_arObjects[0].m_pTriangle);
        ASSERT_EQ(logic.panel.forgotten.size(), 2u);
        EXPECT_EQ(logic.panel.forgotten[1], arrow);
    }
}

} // namespace
