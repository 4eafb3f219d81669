// The older particle system: emitters made in code and from XML writing their quads into the one shared buffer,
// the allowance each emitter gets, draws by layer, slots and their deletion, stop and play, and the faults the
// loader reports.
#include <cstring>

#include "ParticleSystemTestSupport.h"
#include "engine/render/TextureFileSupport.h"
#include "particles/EmiterParticleStaticObj3D.h"
#include "particles/ParticleEmiterState.h"

namespace psystest
{

using qorgame::CParticleSystem;

// A frame of 0.375 s: the state steps of 1 s end inside the third frame, 0.125 s before its end.
constexpr float kSystemFrame = 0.375f;

void RunFrames(CParticleSystem& system, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        ASSERT_EQ(system.Update(kSystemFrame, nullptr), 1);
    }
}

TEST_F(ParticleSystemTest, ParticleBornMidFrameWritesItsQuadAgedByTheRestOfTheFrame)
{
    // Alpha 1.5 from the state: quantised with clamping, not to the low byte of 382.
    LoadStates({BurstState("burst", 1.0f, 1, 10.0f, 1.5f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(10));
    qorgame::CBaseParamInitEmiter block = Block("burst", 3);
    block.m_Position = PPVec3(10.0f, 5.0f, 20.0f);
    block.m_QuadRect[0] = -1.0f, block.m_QuadRect[1] = -2.0f, block.m_QuadRect[2] = 3.0f, block.m_QuadRect[3] = 4.0f;
    block.m_Color = 0xFF336699u;
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);

    RunFrames(system, 2);
    EXPECT_EQ(system.GetUsedVertices(), 0);
    RunFrames(system, 1);
    const qorgame::CBaseEmiterParticle* emiter = system.GetEmiter(0);
    ASSERT_EQ(emiter->GetParticles().size(), 1u);
    // The step ended 0.125 s before the frame did: that is the particle's age, and how far it moved at 1 unit/s.
    EXPECT_FLOAT_EQ(emiter->GetParticles()[0].age, 0.125f);
    ASSERT_EQ(system.GetUsedVertices(), 6);
    EXPECT_EQ(emiter->GetFirstVertex(), 0);
    EXPECT_EQ(emiter->GetCountTriangles(), 2);

    const float x = 10.125f;
    struct Corner
    {
        float x, z, u, v;
    };
    const Corner corners[6] = {{x - 1, 18, 0, 1}, {x + 3, 18, 1, 1}, {x - 1, 24, 0, 0},
                               {x + 3, 18, 1, 1}, {x + 3, 24, 1, 0}, {x - 1, 24, 0, 0}};
    const std::vector<qorgame::SVertexParticle> vertices = Vertices(system, 6);
    for (int i = 0; i < 6; ++i)
    {
        const qorgame::SVertexParticle& v = vertices[static_cast<size_t>(i)];
        EXPECT_NEAR(v.x, corners[i].x, 1e-4f) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.y, 5.0f) << "vertex " << i;
        EXPECT_NEAR(v.z, corners[i].z, 1e-4f) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.u, corners[i].u) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.v, corners[i].v) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.r, 0x33 / 255.0f) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.g, 0x66 / 255.0f) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.b, 0x99 / 255.0f) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.a, 1.0f) << "vertex " << i;
    }
}

TEST_F(ParticleSystemTest, FullEmiterRecyclesItsOldestParticle)
{
    // Two particles an add, room for three: the second add drops the oldest of the first.
    LoadStates({BurstState("pairs", 1.0f, 2, 10.0f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(10));
    qorgame::CBaseParamInitEmiter block = Block("pairs", 3);
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);
    RunFrames(system, 5);
    const std::vector<qorgame::SParticle>& particles = system.GetEmiter(0)->GetParticles();
    ASSERT_EQ(particles.size(), 3u);
    EXPECT_FLOAT_EQ(particles[0].age, 0.875f);
    EXPECT_FLOAT_EQ(particles[1].age, 0.375f);
    EXPECT_FLOAT_EQ(particles[2].age, 0.375f);
    // The dropped particle gave its slot back to the state.
    const qorgame::CParticleEmiterState* state =
        qorgame::CGlobalParticleEmiterStateManagerGetInstance()->GetState(L"pairs");
    EXPECT_EQ(state->GetMove(0)->slotsInUse, 3);
    EXPECT_EQ(system.GetUsedVertices(), 18);
}

TEST_F(ParticleSystemTest, SecondEmiterGetsWhatRoomTheFirstLeft)
{
    LoadStates({BurstState("eight", 1.0f, 8, 10.0f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(10));
    qorgame::CBaseParamInitEmiter block = Block("eight", 8);
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 1);
    RunFrames(system, 3);
    EXPECT_EQ(system.GetEmiter(0)->GetFirstVertex(), 0);
    EXPECT_EQ(system.GetEmiter(0)->GetCountTriangles(), 16);
    EXPECT_EQ(system.GetEmiter(1)->GetFirstVertex(), 48);
    EXPECT_EQ(system.GetEmiter(1)->GetCountTriangles(), 4);
    // Both keep eight particles alive; only the written ones are drawn.
    EXPECT_EQ(system.GetEmiter(1)->GetParticles().size(), 8u);
    EXPECT_EQ(system.GetUsedVertices(), 60);
    Draws().TakeDraws();
    ASSERT_TRUE(system.Render());
    EXPECT_EQ(Draws().TakeDraws(), "settings -1 010; texture 0; draw 0 16; settings -1 010; texture 0; draw 48 4");
}

TEST_F(ParticleSystemTest, CapacityZeroRunsWithoutLockingOrDrawing)
{
    LoadStates({BurstState("burst", 1.0f, 1, 10.0f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(0));
    qorgame::CBaseParamInitEmiter block = Block("burst", 4);
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);
    RunFrames(system, 3);
    EXPECT_EQ(system.GetEmiter(0)->GetParticles().size(), 1u);
    EXPECT_EQ(system.GetUsedVertices(), 0);
    Draws().TakeDraws();
    ASSERT_TRUE(system.Render());
    EXPECT_EQ(Draws().TakeDraws(), "");
}

TEST_F(ParticleSystemTest, EmitersDrawByLayerThenInTheOrderAdded)
{
    LoadStates({BurstState("one", 1.0f, 1, 10.0f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(3));
    qorgame::CBaseParamInitEmiter block = Block("one", 1);
    ASSERT_EQ(system.AddEmiter(&block, 1.0f), 0);
    ASSERT_EQ(system.AddEmiter(&block, 1.0f), 1);
    ASSERT_EQ(system.AddEmiter(&block, 0.5f), 2);
    EXPECT_EQ(system.GetRenderOrder(), (std::vector<int32_t>{2, 0, 1}));
    RunFrames(system, 3);
    Draws().TakeDraws();
    ASSERT_TRUE(system.Render());
    EXPECT_EQ(Draws().TakeDraws(), "settings -1 010; texture 0; draw 12 2; settings -1 010; texture 0; draw 0 2; "
                                   "settings -1 010; texture 0; draw 6 2");

    // An emitter drawn early without keeping its mark is not drawn again by the frame's Render.
    ASSERT_TRUE(system.RenderEmiter(0, false));
    EXPECT_EQ(Draws().TakeDraws(), "settings -1 010; texture 0; draw 0 2");
    ASSERT_TRUE(system.Render());
    EXPECT_EQ(Draws().TakeDraws(), "settings -1 010; texture 0; draw 12 2; settings -1 010; texture 0; draw 6 2");
    EXPECT_FALSE(system.RenderEmiter(3, true));

    // A failed draw ends the frame's drawing.
    RunFrames(system, 1);
    Draws().failDraws = true;
    qortest::LogCapture log;
    EXPECT_TRUE(system.Render());
    EXPECT_EQ(Draws().TakeDraws(), "settings -1 010; texture 0; draw 12 2");
    EXPECT_NE(log.Text().find("Render particle."), std::string::npos);
}

TEST_F(ParticleSystemTest, DeletingSlotsKeepsTheIndicesOfTheOthers)
{
    LoadStates({BurstState("one", 1.0f, 1, 10.0f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(3));
    qorgame::CBaseParamInitEmiter block = Block("one", 1);
    for (int32_t i = 0; i < 3; ++i)
    {
        ASSERT_EQ(system.AddEmiter(&block, 0.0f), i);
    }
    EXPECT_TRUE(system.DeleteEmiter(-1));
    EXPECT_EQ(system.GetCountSlots(), 3u);
    EXPECT_EQ(system.GetRenderOrder(), (std::vector<int32_t>{0, 1, 2}));
    {
        qortest::LogCapture log;
        EXPECT_FALSE(system.DeleteEmiter(3));
        EXPECT_FALSE(system.DeleteEmiter(-2));
        EXPECT_NE(log.Text().find("Invalid ID emiter."), std::string::npos);
    }
    ASSERT_TRUE(system.DeleteEmiter(1));
    EXPECT_EQ(system.GetCountSlots(), 3u);
    EXPECT_EQ(system.GetEmiter(1), nullptr);
    EXPECT_EQ(system.GetRenderOrder(), (std::vector<int32_t>{0, 2}));
    // The setters answer true for a free slot and do nothing.
    EXPECT_TRUE(system.SetEmiterState(1, 0, true));
    EXPECT_EQ(system.GetEmiterState(1), 0);
    EXPECT_FALSE(system.SetEmiterPos(3, PPVec3(), false));
    // The free slot is reused first.
    EXPECT_EQ(system.AddEmiter(&block, 0.0f), 1);
    ASSERT_TRUE(system.DeleteEmiter(1));
    // Deleting the last slot gives back the free one before it too.
    ASSERT_TRUE(system.DeleteEmiter(2));
    EXPECT_EQ(system.GetCountSlots(), 1u);
    EXPECT_EQ(system.GetRenderOrder(), (std::vector<int32_t>{0}));
}

TEST_F(ParticleSystemTest, StopKindsAndInfiniteEmiters)
{
    LoadStates({BurstState("one", 1.0f, 1, 10.0f)});
    struct Case
    {
        int32_t kind;
        int32_t infiniteState;
        size_t infiniteParticles;
        int32_t plainState;
        size_t plainParticles;
    };
    const Case cases[] = {
        // Without force an infinite emitter keeps running; kinds 2 and 3 keep the particles.
        {0, qorgame::kEmiterRunning, 1, qorgame::kEmiterStopped, 0},
        {1, qorgame::kEmiterStopped, 0, qorgame::kEmiterStopped, 0},
        {2, qorgame::kEmiterRunning, 1, qorgame::kEmiterStopped, 1},
        {3, qorgame::kEmiterStopped, 1, qorgame::kEmiterStopped, 1},
    };
    for (const Case& c : cases)
    {
        CParticleSystem system;
        ASSERT_TRUE(system.Init(4));
        qorgame::CBaseParamInitEmiter infinite = Block("one", 1);
        infinite.m_Infinity = true;
        qorgame::CBaseParamInitEmiter plain = Block("one", 1);
        ASSERT_EQ(system.AddEmiter(&infinite, 0.0f), 0);
        ASSERT_EQ(system.AddEmiter(&plain, 0.0f), 1);
        RunFrames(system, 3);
        system.Stop(c.kind);
        EXPECT_EQ(system.GetEmiterState(0), c.infiniteState) << "kind " << c.kind;
        EXPECT_EQ(system.GetEmiter(0)->GetParticles().size(), c.infiniteParticles) << "kind " << c.kind;
        EXPECT_EQ(system.GetEmiterState(1), c.plainState) << "kind " << c.kind;
        EXPECT_EQ(system.GetEmiter(1)->GetParticles().size(), c.plainParticles) << "kind " << c.kind;
        // Play starts them again (and here drops the particles).
        system.Play(true);
        EXPECT_EQ(system.GetEmiterState(0), qorgame::kEmiterToStart) << "kind " << c.kind;
        EXPECT_EQ(system.GetEmiterState(1), qorgame::kEmiterToStart) << "kind " << c.kind;
        EXPECT_TRUE(system.GetEmiter(1)->GetParticles().empty()) << "kind " << c.kind;
    }

    // A stopped emitter that may be deleted goes with its last particle; the slot is given back.
    CParticleSystem system;
    ASSERT_TRUE(system.Init(4));
    qorgame::CBaseParamInitEmiter plain = Block("one", 1);
    ASSERT_EQ(system.AddEmiter(&plain, 0.0f), 0);
    RunFrames(system, 3);
    system.Stop(0);
    RunFrames(system, 1);
    EXPECT_EQ(system.GetCountSlots(), 0u);
}

TEST_F(ParticleSystemTest, AlphaIsClampedAndReachesTheEmiters)
{
    LoadStates({BurstState("one", 1.0f, 1, 10.0f, 0.5f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(2));
    qorgame::CBaseParamInitEmiter block = Block("one", 1);
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);
    const struct
    {
        float given;
        float kept;
    } cases[] = {{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        system.SetAlpha(c.given);
        EXPECT_FLOAT_EQ(system.GetAlpha(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(system.GetEmiter(0)->GetEmiterAlpha(), c.kept) << c.given;
    }
    RunFrames(system, 3);
    // State alpha 0.5 times the emitter's 0.5, as the byte 63.
    EXPECT_FLOAT_EQ(Vertices(system, 1)[0].a, 63.0f / 255.0f);
}

TEST_F(ParticleSystemTest, EmiterThatRunsDryIsDeletedUnlessKept)
{
    // Adds of one particle that lives 1 s, at the two step ends of a timeline that plays twice.
    LoadStates({qortest::LoopingAddStateText("once", 0.25f, 1, 1)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(4));
    qorgame::CBaseParamInitEmiter dies = Block("once", 1);
    qorgame::CBaseParamInitEmiter kept = Block("once", 1);
    kept.m_NoDelete = true;
    ASSERT_EQ(system.AddEmiter(&kept, 0.0f), 0);
    ASSERT_EQ(system.AddEmiter(&dies, 0.0f), 1);
    RunFrames(system, 2);
    EXPECT_EQ(system.GetEmiter(1)->GetParticles().size(), 1u);
    RunFrames(system, 4);
    EXPECT_EQ(system.GetCountSlots(), 1u);
    ASSERT_NE(system.GetEmiter(0), nullptr);
    EXPECT_EQ(system.GetEmiterState(0), qorgame::kEmiterStopped);
    EXPECT_EQ(system.GetRenderOrder(), (std::vector<int32_t>{0}));
}

TEST_F(ParticleSystemTest, SceneElementLoadsItsEmitersAndReportsTheOnesLeftOut)
{
    LoadStates({qortest::EmiterStateText("pic", "<Add Name='a' mi='1'><Index beg='2'/></Add>"
                                                "<Move><Emiter><Time mi='1'><Add Name='a'/></Time>"
                                                "<Loop/></Emiter><Particles><Time mi='10'/></Particles></Move>")});
    std::string pixels;
    for (int i = 0; i < 4; ++i)
    {
        pixels += rendertest::Pattern(i);
    }
    rendertest::STgaHeader head;
    head.width = 4;
    head.height = 1;
    WriteText("sparks.tga", rendertest::Tga(head, pixels));
    SXml xml("<Object Name='fire' maxcount='20'>"
             "<TBaseEmiter NameParameters='pic' MaxCount='5' Layer='0.5'>"
             "<Texture File='sparks.tga' CountCadr='4'/><Render Name='MT_PARTICLE' Count='2'/>"
             "</TBaseEmiter>"
             "<TBaseEmiter NameParameters='nosuch'/>"
             "<TSmoke NameParameters='pic'/>"
             "<TBaseEmiter MaxCount='3'/>"
             "</Object>");
    CParticleSystem system;
    qortest::LogCapture log;
    ASSERT_TRUE(system.Load(xml.root, L"scene.qorm", 0));
    const std::string text = log.Text();
    for (const char* expected :
         {"No find emiter state nosuch", "ParticleSys. Load emiter class TBaseEmiter state nosuch Name = fire",
          "ParticleSys. Load emiter class TSmoke state pic Name = fire", "No find attribute NameParameters.",
          "ParticleSys. Load emiter class TBaseEmiter state  Name = fire"})
    {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(system.GetMaxCount(), 20);
    ASSERT_EQ(system.GetCountSlots(), 1u);
    qorgame::CBaseEmiterParticle* emiter = system.GetEmiter(0);
    EXPECT_FLOAT_EQ(emiter->GetLayer(), 0.5f);
    EXPECT_FLOAT_EQ(emiter->GetWidthCadr(), 0.25f);
    EXPECT_EQ(emiter->GetRenderSettingsID(), rs->GetRenderSettingsID(L"MT_PARTICLE"));
    EXPECT_NE(emiter->GetRenderSettingsID(), -1);
    // Loaded emitters are kept by default.
    EXPECT_TRUE(emiter->GetNoDelete());

    RunFrames(system, 3);
    const std::vector<qorgame::SVertexParticle> vertices = Vertices(system, 6);
    EXPECT_FLOAT_EQ(vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(vertices[1].u, 0.75f);
    Draws().TakeDraws();
    ASSERT_TRUE(system.Render());
    const std::string id = std::to_string(emiter->GetRenderSettingsID());
    EXPECT_EQ(Draws().TakeDraws(), "settings " + id + " 010; texture 0; draw 0 2; draw 0 2");
}

TEST_F(ParticleSystemTest, SceneElementWithoutMaxCountFails)
{
    LoadStates({BurstState("one", 1.0f, 1, 10.0f)});
    SXml xml("<Object Name='fire'><TBaseEmiter NameParameters='one'/></Object>");
    CParticleSystem system;
    qortest::LogCapture log;
    EXPECT_FALSE(system.Load(xml.root, L"", 0));
    EXPECT_NE(log.Text().find("ParticleSys. No find attribute MaxCount Name = fire"), std::string::npos);
    EXPECT_EQ(system.GetCountSlots(), 0u);
}

TEST_F(ParticleSystemTest, UnknownClassAndPlainBlockForObjectsAreRefused)
{
    LoadStates({BurstState("one", 1.0f, 1, 10.0f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(2));
    qorgame::CBaseParamInitEmiter block = Block("one", 1);
    qortest::LogCapture log;
    block.m_EmiterClassName = L"TSmoke";
    EXPECT_EQ(system.AddEmiter(&block, 0.0f), -1);
    // The static-object emitter needs the block that carries its objects.
    block.m_EmiterClassName = L"TEmiterStaticObj3D";
    EXPECT_EQ(system.AddEmiter(&block, 0.0f), -1);
    EXPECT_EQ(system.AddEmiter(nullptr, 0.0f), -1);
    const std::string text = log.Text();
    EXPECT_NE(text.find("No register emiter name class TSmoke"), std::string::npos) << text;
    EXPECT_NE(text.find("No objects in parameter block"), std::string::npos) << text;
    EXPECT_EQ(system.GetCountSlots(), 0u);
}

} // namespace psystest

namespace psystest
{

TEST_F(ParticleSystemTest, HugeCountsFromDataAreBounded)
{
    // An add of two billion particles fills the emitter once and ends the frame; a "MaxCount" beyond what any
    // system holds is cut.
    LoadStates({BurstState("flood", 1.0f, 2000000000, 10.0f)});
    CParticleSystem system;
    qortest::LogCapture log;
    ASSERT_TRUE(system.Init(100000000));
    EXPECT_EQ(system.GetMaxCount(), qorgame::kMaxParticleCount);
    qorgame::CBaseParamInitEmiter block = Block("flood", 3);
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);
    block.m_MaxCount = 2000000000;
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 1);
    EXPECT_EQ(system.GetEmiter(1)->GetMaxCount(), qorgame::kMaxParticleCount);
    const std::string text = log.Text();
    EXPECT_NE(text.find("ParticleSys. MaxCount 100000000 cut to 65536"), std::string::npos) << text;
    EXPECT_NE(text.find("Emiter MaxCount 2000000000 cut to 65536"), std::string::npos) << text;
    system.DeleteEmiter(1);
    RunFrames(system, 3);
    EXPECT_EQ(system.GetEmiter(0)->GetParticles().size(), 3u);
    const qorgame::CParticleEmiterState* state =
        qorgame::CGlobalParticleEmiterStateManagerGetInstance()->GetState(L"flood");
    EXPECT_EQ(state->GetMove(0)->slotsInUse, 3);
}

} // namespace psystest

namespace psystest
{

TEST_F(ParticleSystemTest, MovingTheEmiterMovesItsParticlesOnlyWhenAsked)
{
    LoadStates({BurstState("one", 1.0f, 1, 10.0f)});
    CParticleSystem system;
    ASSERT_TRUE(system.Init(2));
    qorgame::CBaseParamInitEmiter block = Block("one", 1);
    ASSERT_EQ(system.AddEmiter(&block, 0.0f), 0);
    RunFrames(system, 3);
    const std::vector<qorgame::SParticle>& particles = system.GetEmiter(0)->GetParticles();
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_TRUE(objtest::VecNear(particles[0].position, PPVec3(0.125f, 0, 0)));
    ASSERT_TRUE(system.SetEmiterPos(0, PPVec3(5, 7, 9), true));
    EXPECT_TRUE(objtest::VecNear(particles[0].position, PPVec3(5.125f, 7, 9)));
    ASSERT_TRUE(system.SetEmiterPos(0, PPVec3(1, 2, 3), false));
    EXPECT_TRUE(objtest::VecNear(particles[0].position, PPVec3(5.125f, 7, 9)));
    // The depth of every particle becomes the emitter's.
    system.SetQualYParticleEmiter(0);
    EXPECT_TRUE(objtest::VecNear(particles[0].position, PPVec3(5.125f, 2, 9)));
    EXPECT_TRUE(objtest::VecNear(system.GetEmiter(0)->GetPosition(), PPVec3(1, 2, 3)));
}

} // namespace psystest
