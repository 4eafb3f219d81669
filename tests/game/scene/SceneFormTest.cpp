// A scene built over the platform render system on the recording GPU layer: meshes from a small model file and a
// pick file, the scene form whose widget takes a record over, and an unload and load that rebuild meshes and
// objects from the kept table.

#include <gtest/gtest.h>

#include <filesystem>

#include "MeshWriter.h"
#include "SceneFixture.h"
#include "gui/GUIForm.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "support/LogCapture.h"
#include "support/RenderSystemFixture.h"

namespace
{

using qormeshwriter::EMeshFormat;
using qormeshwriter::SModelDesc;
using scenetest::CRecordingBack;

SModelDesc Triangle(const std::string& name, float x, bool model)
{
    SModelDesc desc;
    desc.name = name;
    desc.positions = {x, 0, 0, x + 1, 0, 0, x, 0, 1};
    if (model)
    {
        desc.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 1;
        desc.subMeshes.push_back(sub);
    }
    else
    {
        desc.indices = {0, 1, 2};
    }
    qormeshwriter::ComputeBox(desc);
    return desc;
}

class SceneFormTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        RenderSystemTest::SetUp();
        std::filesystem::create_directories(dir / "user");
        std::filesystem::create_directories(dir / "game/m");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/m/scene.qorm", EMeshFormat::Model,
                                                   {Triangle("wall", 0, true), Triangle("door", 2, true)}));
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/m/pick.qort", EMeshFormat::Triangles,
                                                   {Triangle("door_T", 2, false), Triangle("wall_T", 0, false)}));
        ASSERT_TRUE(qortest::WriteFileBytes(
            dir / "game/scene.xml",
            "<Level FileRender=\"m\\scene.qorm\" FileTriangle=\"m\\pick.qort\"><RenderObject>"
            "<Object NameModel=\"wall\" TriangleModel=\"wall_T\"/><Object NameModel=\"door\" TriangleModel=\"door_T\"/>"
            "<Object NameModel=\"missing\"/></RenderObject></Level>"));
        ASSERT_TRUE(qortest::WriteFileBytes(
            dir / "game/scene_form.xml",
            "<Form Name=\"f\"><Component><Background Name=\"bg\"><Property><BackImage><Default>"
            "<Static3D NameModel=\"wall\"/></Default></BackImage></Property></Background></Component></Form>"));
    }
};

} // namespace

TEST_F(SceneFormTest, FormWidgetTakesItsRecordAndReloadKeepsTheTable)
{
    CRecordingBack back;
    qortest::LogCapture log;
    ASSERT_TRUE(back.LoadBack(L"scene.xml", L"scene.xml", false));
    ASSERT_TRUE(back.Load(0));
    const std::string text = log.Text();
    EXPECT_NE(std::string::npos, text.find("Invalid name model.")) << text;
    ASSERT_EQ(3u, back.m_arObjects.size());
    EXPECT_NE(nullptr, back.m_pFirstAmbient);
    EXPECT_NE(nullptr, back.m_pManagedSounds);

    qorgame::CGUIBaseObject* widget = back.m_pForm->GetChild(L"bg");
    ASSERT_NE(nullptr, widget);
    const SBackObject& wall = back.m_arObjects[0];
    EXPECT_EQ(widget, wall.m_pModel);
    EXPECT_EQ(nullptr, wall.m_pTriangle);
    EXPECT_EQ(1, wall.m_bFormObject);
    EXPECT_EQ(0, wall.m_bFollowWorld);
    EXPECT_EQ(0, wall.m_bStaticModel);
    const SBackObject& door = back.m_arObjects[1];
    EXPECT_NE(nullptr, dynamic_cast<qorgame::CStaticObject3D*>(door.m_pModel));
    EXPECT_NE(nullptr, dynamic_cast<qorgame::CTriangleObject3D*>(door.m_pTriangle));
    EXPECT_EQ(1, door.m_bRender2D);
    EXPECT_EQ(nullptr, back.m_arObjects[2].m_pModel);

    // The table is kept: the next load never reads the scene XML again.
    std::filesystem::remove(dir / "game/scene.xml");
    ASSERT_TRUE(back.UnLoad(0));
    EXPECT_EQ(nullptr, back.m_arObjects[1].m_pModel);
    ASSERT_TRUE(back.Load(0));
    EXPECT_EQ(3u, back.m_arObjects.size());
    EXPECT_NE(nullptr, back.m_arObjects[1].m_pModel);
    EXPECT_NE(nullptr, back.m_arObjects[1].m_pTriangle);
    EXPECT_EQ(back.m_pForm->GetChild(L"bg"), back.m_arObjects[0].m_pModel);
    EXPECT_EQ(1, back.m_arObjects[0].m_bFormObject);
}
