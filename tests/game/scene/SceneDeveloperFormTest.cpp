// The developer's "form" command reloads the scene form over the platform render system on the recording GPU
// layer: the records of the old form's widgets never keep a deleted widget, whether the new form has their widget,
// lacks it or fails to load.

#include <gtest/gtest.h>

#include <filesystem>

#include "MeshWriter.h"
#include "SceneFixture.h"
#include "gui/GUIForm.h"
#include "support/LogCapture.h"
#include "support/RenderSystemFixture.h"

namespace
{

using qormeshwriter::EMeshFormat;
using qormeshwriter::SModelDesc;

SModelDesc DevFormTriangle(const std::string& name, float x, bool model)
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

const char* const kDevFormWithWall =
    "<Form Name=\"f\"><Component><Background Name=\"bg\"><Property><BackImage><Default>"
    "<Static3D NameModel=\"wall\"/></Default></BackImage></Property></Background></Component></Form>";

class SceneDeveloperFormTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        RenderSystemTest::SetUp();
        std::filesystem::create_directories(dir / "user");
        std::filesystem::create_directories(dir / "game/m");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/m/scene.qorm", EMeshFormat::Model,
                                                   {DevFormTriangle("wall", 0, true)}));
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / "game/m/pick.qort", EMeshFormat::Triangles,
                                                   {DevFormTriangle("wall_T", 0, false)}));
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/scene.xml",
                                            "<Level FileRender=\"m\\scene.qorm\" FileTriangle=\"m\\pick.qort\">"
                                            "<RenderObject><Object NameModel=\"wall\" TriangleModel=\"wall_T\"/>"
                                            "</RenderObject></Level>"));
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/scene_form.xml", kDevFormWithWall));
    }
};

} // namespace

TEST_F(SceneDeveloperFormTest, FormReloadLeavesNoRecordOnADeletedWidget)
{
    scenetest::CRecordingBack back;
    ASSERT_TRUE(back.LoadBack(L"scene.xml", L"scene.xml", false));
    ASSERT_TRUE(back.Load(0));
    ASSERT_EQ(back.m_arObjects[0].m_bFormObject, 1);

    // The new form binds its own widget; the answer is false all the same.
    EXPECT_FALSE(back.RunConsoleCommand({L"form"}));
    qorgame::CGUIBaseObject* widget = back.m_pForm->GetChild(L"bg");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(back.m_arObjects[0].m_pModel, widget);
    EXPECT_EQ(back.m_arObjects[0].m_bFormObject, 1);

    // A form without the widget: the record lets go of the old one.
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/scene_form.xml", "<Form Name=\"f\"></Form>"));
    EXPECT_FALSE(back.RunConsoleCommand({L"FORM"}));
    EXPECT_EQ(back.m_arObjects[0].m_pModel, nullptr);
    EXPECT_EQ(back.m_arObjects[0].m_bFormObject, 0);

    // A form that fails to load is reported.
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/scene_form.xml", kDevFormWithWall));
    EXPECT_FALSE(back.RunConsoleCommand({L"form"}));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/scene_form.xml", "<Form"));
    {
        qortest::LogCapture log;
        EXPECT_FALSE(back.RunConsoleCommand({L"form"}));
        const std::string text = log.Text();
        EXPECT_NE(text.find("Load form objects from xml = scene_form.xml."), std::string::npos) << text;
    }
    EXPECT_EQ(back.m_arObjects[0].m_pModel, nullptr);

    // Every record is touched again: nothing freed is read.
    ASSERT_TRUE(back.Load(0));
    ASSERT_TRUE(back.UnLoad(0));
}
