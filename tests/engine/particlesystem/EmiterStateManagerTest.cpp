// The emitter-state manager: the game's emitter file loaded through the engine's files, names matched as the file
// and the lookups expect, and the emitter factory.
#include <memory>

#include "ParticleSystemTestSupport.h"
#include "particles/EmiterParticleMesh.h"
#include "particles/EmiterParticleStaticObj3D.h"
#include "particles/ParticleEmiterState.h"

namespace psystest
{

using qorgame::CGlobalParticleEmiterStateManagerGetInstance;

TEST_F(ParticleSystemTest, EmiterFileLoadsOnceByNameAndReloadReplacesIt)
{
    // The element and attribute names in other letter cases, a repeated name (the first wins, with its one
    // entry), a state without a name.
    WriteText("particles/emiters.xml",
              "<?xml version='1.0'?><EMITERS>"
              "<emiterparameters name='Spark'><Add Name='one'/></emiterparameters>"
              "<EmiterParameters Name='Spark'><Add Name='x'/><Add Name='y'/></EmiterParameters>"
              "<EmiterParameters><Add Name='z'/></EmiterParameters>"
              "<EmiterParameters Name='smoke'/>"
              "</EMITERS>");
    qorgame::CParticleEmiterStateManager* manager = CGlobalParticleEmiterStateManagerGetInstance();
    ASSERT_TRUE(manager->Load(L"particles\\emiters.xml"));
    EXPECT_EQ(manager->GetCountStates(), 2u);
    ASSERT_NE(manager->GetState(L"Spark"), nullptr);
    EXPECT_EQ(manager->GetState(L"Spark")->AddCount(), 1);
    EXPECT_NE(manager->GetState(L"smoke"), nullptr);
    // State names are compared as written.
    EXPECT_EQ(manager->GetState(L"spark"), nullptr);
    EXPECT_EQ(manager->GetState(nullptr), nullptr);

    // A file without "Emiters" adds nothing and is no failure; Add keeps what was there.
    WriteText("particles/other.xml", "<Effects/>");
    EXPECT_TRUE(manager->Add(L"particles\\other.xml"));
    EXPECT_EQ(manager->GetCountStates(), 2u);

    // A missing file releases first, then fails with the file named.
    qortest::LogCapture log;
    EXPECT_FALSE(manager->Load(L"particles\\missing.xml"));
    EXPECT_NE(log.Text().find("Load xml particles\\missing.xml"), std::string::npos);
    EXPECT_EQ(manager->GetCountStates(), 0u);

    // The singleton is made again after it was destroyed.
    qorgame::GlobalParticleEmiterStateManagerDestroy();
    EXPECT_EQ(CGlobalParticleEmiterStateManagerGetInstance()->GetCountStates(), 0u);
}

TEST_F(ParticleSystemTest, FactoryMakesTheThreeEmiterClasses)
{
    qorgame::CParticleEmiterStateManager* manager = CGlobalParticleEmiterStateManagerGetInstance();
    std::unique_ptr<qorgame::CBaseEmiterParticle> base(manager->NewEmiter(L"TBaseEmiter"));
    std::unique_ptr<qorgame::CBaseEmiterParticle> mesh(manager->NewEmiter(L"TEmiterMesh"));
    std::unique_ptr<qorgame::CBaseEmiterParticle> objects(manager->NewEmiter(L"TEmiterStaticObj3D"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(typeid(*base), typeid(qorgame::CBaseEmiterParticle));
    EXPECT_NE(dynamic_cast<qorgame::CEmiterParticleMesh*>(mesh.get()), nullptr);
    EXPECT_NE(dynamic_cast<qorgame::CEmiterParticleStaticObj3D*>(objects.get()), nullptr);
    for (const wchar_t* unknown : {L"tbaseemiter", L"TEmiter", L""})
    {
        EXPECT_EQ(manager->NewEmiter(unknown), nullptr);
    }
    EXPECT_EQ(manager->NewEmiter(nullptr), nullptr);
}

} // namespace psystest
