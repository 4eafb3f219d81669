// The emitters that draw models: the mesh emitter's models from its XML and the static-object emitter's scene
// objects, each drawn at its particle with the particle's matrix and alpha.
#include "ParticleSystemTestSupport.h"
#include "objects/StaticObject3D.h"
#include "particles/EmiterParticleMesh.h"
#include "particles/EmiterParticleStaticObj3D.h"

namespace psystest
{

using qorgame::CParticleSystem;
using qorgame::Mat4f;
using qorgame::Vec3f;

constexpr float kFrame = 0.375f;

// One particle a second at picture (model) index `index`, scaled 2 across and 3 up, at the alpha given.
std::string ModelState(const std::string& name, int index, float alpha)
{
    char body[512];
    std::snprintf(body, sizeof(body),
                  "<Add Name='a' mi='1'><Index beg='%d'/></Add>"
                  "<Move><Emiter><Time mi='1'><Add Name='a'/></Time><Loop/></Emiter>"
                  "<Particles><Start><ScaleX mi='2'/><ScaleY mi='3'/><Alpha mi='%g'/></Start><Time mi='10'/>"
                  "</Particles></Move>",
                  index, alpha);
    return qortest::EmiterStateText(name, body);
}

class ModelEmiterTest : public ParticleSystemTest
{
protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        WriteMesh("shapes.qorm", qormeshwriter::EMeshFormat::Model,
                  {objtest::OneTriangleModel("a"), objtest::OneTriangleModel("b"), objtest::OneTriangleModel("c")});
    }
    static void Run(CParticleSystem& system, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            ASSERT_EQ(system.Update(kFrame, nullptr), 1);
        }
    }
};

TEST_F(ModelEmiterTest, MeshEmiterDrawsTheModelOfTheParticleIndex)
{
    LoadStates({ModelState("meshy", 2, 1.0f)});
    SXml xml("<Object Name='m' MaxCount='4'>"
             "<TEmiterMesh NameParameters='meshy' MaxCount='2'><models>"
             "<Model File='shapes.qorm' Name='a'/><Model Name='b'/><Model File='shapes.qorm'/>"
             "<Model File='shapes.qorm' Name='nosuch'/><model File='shapes.qorm' Name='c'/>"
             "</models></TEmiterMesh>"
             "<TEmiterMesh NameParameters='meshy'/>"
             "</Object>");
    CParticleSystem system;
    qortest::LogCapture log;
    // A model without a file comes from the file the element was loaded from.
    ASSERT_TRUE(system.Load(xml.root, L"shapes.qorm", 0));
    EXPECT_NE(log.Text().find("Load param init emiter mesh"), std::string::npos);
    ASSERT_EQ(system.GetCountSlots(), 1u);
    auto* emiter = dynamic_cast<qorgame::CEmiterParticleMesh*>(system.GetEmiter(0));
    ASSERT_NE(emiter, nullptr);
    ASSERT_EQ(emiter->GetModels().size(), 3u);
    EXPECT_TRUE(emiter->IsRenderExclusive());

    // The emitter alpha 0.5 is in the particle's alpha already and is applied again to the model.
    system.SetAlpha(0.5f);
    Mat4f world;
    world.Identity();
    world.m[3][0] = 5.0f;
    world.m[3][2] = 7.0f;
    system.SetWorldMatrix3D(world);
    Run(system, 3);
    ASSERT_EQ(emiter->GetParticles().size(), 1u);
    EXPECT_EQ(emiter->GetParticles()[0].index, 2);
    // Model particles write nothing into the shared buffer.
    EXPECT_EQ(system.GetUsedVertices(), 0);
    Draws().TakeDraws();
    ASSERT_TRUE(system.Render());
    EXPECT_EQ(Draws().TakeDraws(), "model 0.25");
    ASSERT_EQ(Draws().modelNames.size(), 1u);
    EXPECT_EQ(Draws().modelNames[0], L"c");
    // Rows 0 and 2 carry the particle's x and y scales; row 1 (depth) is not scaled; the system's world matrix
    // places it.
    EXPECT_TRUE(objtest::MatNear(Draws().modelMatrices[0],
                                 objtest::Rows(Vec3f(2, 0, 0), Vec3f(0, 1, 0), Vec3f(0, 0, 3), Vec3f(5, 0, 7))));
}

TEST_F(ModelEmiterTest, StaticObjectEmiterDrawsTheChosenObjectWithoutChangingIt)
{
    LoadStates({ModelState("objects", 1, 0.5f)});
    qorgame::CStaticObject3D first;
    qorgame::CStaticObject3D second;
    ASSERT_TRUE(first.LoadModel(L"shapes.qorm", L"a", 0));
    ASSERT_TRUE(second.LoadModel(L"shapes.qorm", L"b", 0));
    first.SetPosition3D(Vec3f(10, 0, 0));
    second.SetPosition3D(Vec3f(20, 0, 5));
    {
        CParticleSystem system;
        ASSERT_TRUE(system.Init(4));
        qorgame::CParamInitEmiterStaticObj3D block;
        block.m_StateName = L"objects";
        block.m_MaxCount = 2;
        block.m_Objects = {&first, &second};
        block.m_StartAtObject = true;
        ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);
        Run(system, 3);
        Draws().TakeDraws();
        ASSERT_TRUE(system.Render());
        EXPECT_EQ(Draws().TakeDraws(), "model 0.5");
        ASSERT_EQ(Draws().modelNames.size(), 1u);
        EXPECT_EQ(Draws().modelNames[0], L"b");
        // Born at the chosen object.
        EXPECT_TRUE(objtest::MatNear(Draws().modelMatrices[0],
                                     objtest::Rows(Vec3f(2, 0, 0), Vec3f(0, 1, 0), Vec3f(0, 0, 3), Vec3f(20, 0, 5))));
    }
    EXPECT_FLOAT_EQ(second.GetMesh().GetAlphaAll(), 1.0f);
    // A static-object emitter cannot come from XML.
    qorgame::CEmiterParticleStaticObj3D emiter;
    SXml xml("<TEmiterStaticObj3D NameParameters='objects'/>");
    CParticleSystem system;
    EXPECT_FALSE(emiter.Load(xml.root, &system, L""));
}

} // namespace psystest
