#include <gtest/gtest.h>

#include <string>

#include "core/DebugLog.h"
#include "engine/particles/EmiterStateFixture.h"
#include "engine/particles/ParticlesTestSupport.h"
#include "particles/ParticleEmiterState.h"
#include "support/LogCapture.h"
#include "xml/XmlName.h"

using namespace parttest;
using qorgame::CParticleEmiterState;

namespace
{

class EmiterState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
    }
    void TearDown() override { qorcore::DestroyGlobalDebugLogs(); }

    // Loads the first "EmiterParameters" of an "Emiters" document (or a bare state element).
    static bool Load(CParticleEmiterState& state, const std::string& text)
    {
        SXml xml(text);
        const TiXmlElement* element = xml.root;
        if (element && qorfile::XmlNamesEqualNoCase(element->Value(), "Emiters"))
        {
            element = element->FirstChildElement();
        }
        return state.Load(element);
    }
};

} // namespace

TEST_F(EmiterState, EveryEntryOfTheFile)
{
    CParticleEmiterState state;
    ASSERT_TRUE(Load(state, qortest::EmiterFileText({qortest::FullStateText("full")})));
    EXPECT_EQ(state.GetName(), L"full");

    // Move entries in document order, names in any letter case.
    ASSERT_EQ(state.AddCount(), 2);
    const qorgame::SEmiterAdd* burst = state.GetAdd(state.FindAdd(L"burst"));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(state.FindAdd(L"burst"), 0);
    EXPECT_EQ(burst->move, L"sparks");
    EXPECT_EQ(burst->count.GetLeast(), 1);
    EXPECT_EQ(burst->count.GetGreatest(), 4);
    EXPECT_TRUE(burst->hasPosArray && burst->posArray.IsRandom());
    EXPECT_TRUE(burst->hasPosRegion);
    EXPECT_TRUE(burst->hasIndex);
    EXPECT_EQ(burst->index.GetStart(), 2);
    EXPECT_FALSE(burst->index.IsRestart());
    EXPECT_TRUE(burst->hasImpulse);
    EXPECT_EQ(burst->impulse.Magnitude().GetGreatest(), 5.0f);
    EXPECT_FLOAT_EQ(burst->impulse.Angle().GetGreatest(), 0.5f);
    EXPECT_TRUE(burst->hasDeltaPos && burst->deltaPos.IsDirFromImpulse());
    EXPECT_EQ(burst->deltaPos.GetImpulse(), &burst->impulse);
    EXPECT_EQ(burst->deltaPos.Angle().GetStep(), 0.25f);
    const qorgame::SEmiterAdd* trickle = state.GetAdd(1);
    EXPECT_EQ(trickle->name, L"trickle");
    EXPECT_EQ(trickle->move, L"def");
    EXPECT_EQ(trickle->count.GetGreatest(), 9);
    EXPECT_EQ(trickle->count.GetStep(), 2);
    EXPECT_FALSE(trickle->hasIndex || trickle->hasPosRegion);
    EXPECT_FALSE(trickle->deltaPos.IsDirFromImpulse());

    // The emitter timeline: four steps (a "Time" without children is a pause; an "Add" naming no entry sets no
    // bit), the add list with the "start" mark, and three more turns.
    const auto& timeline = state.GetTimeLine();
    ASSERT_EQ(timeline.Steps().size(), 4u);
    const uint32_t masks[] = {0x1 | 0x2 | 0x4, 0x1 | 0x8 | 0x800, 0, 0x8};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(timeline.Steps()[i].mask, masks[i]) << i;
    }
    EXPECT_TRUE(timeline.Steps()[1].duration.IsRanged());
    EXPECT_EQ(timeline.GetRepeatCount(), 3);
    ASSERT_EQ(state.GetAddSteps().size(), 2u);
    EXPECT_EQ(state.GetAddSteps()[0].entry, 0);
    EXPECT_TRUE(state.GetAddSteps()[0].start);
    EXPECT_EQ(state.GetAddSteps()[1].entry, 1);
    EXPECT_FALSE(state.GetAddSteps()[1].start);

    // Particle moves: a repeated name finds the first; an unnamed move is "def".
    ASSERT_EQ(state.MoveCount(), 3);
    EXPECT_EQ(state.FindMove(L"sparks"), 0);
    EXPECT_EQ(state.FindMove(L"def"), 1);
    const qorgame::SParticleMove* sparks = state.GetMove(0);
    ASSERT_EQ(sparks->timeLine.Steps().size(), 2u);
    EXPECT_EQ(sparks->timeLine.Steps()[0].mask, 0x30u | 0x40u | 0x1000u) << "Scale names both scales";
    EXPECT_EQ(sparks->timeLine.Steps()[1].mask, 0x17F0u);
    EXPECT_EQ(sparks->timeLine.GetRepeatCount(), 1);
    EXPECT_EQ(sparks->floats[qorgame::SParticleMove::kScaleX].Keys().size(), 2u);
    EXPECT_EQ(sparks->floats[qorgame::SParticleMove::kScaleY].Keys().size(), 2u);
    EXPECT_EQ(sparks->floats[qorgame::SParticleMove::kAlpha].Keys()[0].inter, 1);
    EXPECT_TRUE(sparks->floats[qorgame::SParticleMove::kSpeedAngle].HasStartValue());
    EXPECT_TRUE(sparks->index.HasStartValue());
    EXPECT_EQ(sparks->index.Keys().size(), 2u);
    // The fourth "TimeIndex" has no "Index" and adds nothing.
    EXPECT_EQ(sparks->timeIndex.Keys().size(), 3u);
    EXPECT_EQ(sparks->timeIndex.GetRepeatCount(), 2);
    EXPECT_EQ(state.GetMove(1)->timeLine.GetRepeatCount(), 0) << "no Loop: plays once";
}

TEST_F(EmiterState, DuplicateNamesAndRefusedElements)
{
    CParticleEmiterState state;
    {
        qortest::LogCapture log;
        ASSERT_TRUE(Load(
            state, qortest::EmiterStateText("dup", "<Add Name='a' mi='1'/><Add Name='a' mi='7'/><Add Name='b'/><Add/>"
                                                   "<Move><Particles Name='p'/><Particles Name='p'/></Move>")));
        const std::string text = log.Text();
        EXPECT_NE(text.find("Load add particle emiter state. Duplicate name add = a"), std::string::npos) << text;
    }
    // The first of a name is kept; an "Add" without a name is "Default".
    ASSERT_EQ(state.AddCount(), 3);
    EXPECT_EQ(state.GetAdd(state.FindAdd(L"a"))->count.GetLeast(), 1);
    EXPECT_EQ(state.FindAdd(L"b"), 1);
    EXPECT_EQ(state.FindAdd(L"Default"), 2);
    EXPECT_EQ(state.FindAdd(L"A"), -1) << "names given as values keep their case";
    EXPECT_EQ(state.MoveCount(), 2);
    EXPECT_EQ(state.FindMove(L"p"), 0);

    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "Null xml element!!!"},
        {"<EmiterParameters><Add Name='x'/></EmiterParameters>",
         "CParticleEmiterState. Load. No find attribute Name!!!"},
    };
    for (const Case& c : cases)
    {
        qortest::LogCapture log;
        EXPECT_FALSE(c.text ? Load(state, c.text) : state.Load(nullptr)) << c.message;
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // A failed load leaves the state released.
        EXPECT_EQ(state.AddCount(), 0) << c.message;
        EXPECT_EQ(state.MoveCount(), 0) << c.message;
    }
}

TEST_F(EmiterState, AddsOfALoopingStep)
{
    // One step of 0.5 that arms two particles, for ever, pushed 0.125 a frame. The first add comes when 0.5 has been
    // pushed; after it the carry keeps the play 0.125 ahead of the time pushed, so the next adds come every three
    // frames.
    CParticleEmiterState state;
    ASSERT_TRUE(Load(state, qortest::LoopingAddStateText("loop", 0.5f, 2, -1)));
    const int slot = state.AddRef();
    state.SetMaxIndexAddIndex(slot, 4);
    state.Start(slot);
    std::string rhythm;
    for (int frame = 0; frame < 16; ++frame)
    {
        state.PushTime(slot, 0.125f);
        float toBoundary = -1;
        uint32_t result = 0;
        char mark = '.';
        while ((result = state.Calculate(slot, toBoundary)) & qorgame::kStateAddArmed)
        {
            EXPECT_NEAR(toBoundary, 0.125f, 1e-6f);
            int added = 0;
            while (state.IsAddParticle(slot))
            {
                EXPECT_EQ(state.GetAddParticleIndexMove(slot), 0);
                ++added;
            }
            EXPECT_EQ(added, 2) << frame;
            mark = 'A';
        }
        EXPECT_EQ(result, 0u);
        rhythm += mark;
    }
    EXPECT_EQ(rhythm, "...A..A..A..A..A");
    EXPECT_FALSE(state.IsAddParticle(slot));
    state.SubRef(slot);
}

TEST_F(EmiterState, TimelinesThatEndOrAreMissing)
{
    CParticleEmiterState state;
    ASSERT_TRUE(Load(state, qortest::EmiterStateText("adds only", "<Add Name='a' mi='3'/>")));
    const int slot = state.AddRef();
    state.Start(slot);
    state.PushTime(slot, 0.1f);
    float toBoundary = 0;
    EXPECT_EQ(state.Calculate(slot, toBoundary), qorgame::kStateEnded);
    EXPECT_FALSE(state.IsAddParticle(slot));
    EXPECT_EQ(state.Calculate(7, toBoundary), qorgame::kStateEnded) << "bad slot";
    state.SubRef(slot);

    // A timeline that does not repeat has no step end after its last one, so its add list does not move on there:
    // a single step arms nothing, and the last of two steps arms the entry of the step before it again.
    CParticleEmiterState once;
    ASSERT_TRUE(Load(once, qortest::LoopingAddStateText("once", 0.25f, 1, 0)));
    const int s = once.AddRef();
    once.Start(s);
    once.PushTime(s, 0.25f);
    EXPECT_EQ(once.Calculate(s, toBoundary), qorgame::kStateEnded);
    EXPECT_FALSE(once.IsAddParticle(s));
    once.SubRef(s);

    // Two add steps of 0.25, pushed 0.125 a frame for 1.0: the counts armed, one digit an add. A timeline that ends
    // arms the entry it stands at once more at its last step end.
    struct Case
    {
        const char* what;
        const char* loop;
        const char* counts;
    };
    const Case cases[] = {
        {"once through", "", "11"},
        // Past its last item the add list starts again at its first.
        {"for ever", "<Loop Count='-1'/>", "1515151"},
        {"twice over", "<Loop Count='1'/>", "1511"},
    };
    const std::string steps = "<Add Name='a' mi='1'/><Add Name='b' mi='5'/><Move><Emiter>"
                              "<Time mi='0.25'><Add Name='a'/></Time><Time mi='0.25'><Add Name='b'/></Time>";
    for (const Case& c : cases)
    {
        CParticleEmiterState twice;
        ASSERT_TRUE(Load(twice, qortest::EmiterStateText("twice", steps + c.loop + "</Emiter></Move>"))) << c.what;
        const int t = twice.AddRef();
        twice.Start(t);
        std::string counts;
        for (int frame = 0; frame < 8; ++frame)
        {
            twice.PushTime(t, 0.125f);
            while (twice.Calculate(t, toBoundary) == qorgame::kStateAddArmed)
            {
                int added = 0;
                while (twice.IsAddParticle(t))
                {
                    ++added;
                }
                counts += std::to_string(added);
            }
        }
        EXPECT_EQ(counts, c.counts) << c.what;
        twice.SubRef(t);
    }

    CParticleEmiterState stepless;
    ASSERT_TRUE(Load(stepless, qortest::EmiterStateText("stepless", "<Move><Particles/></Move>")));
    const int pslot = stepless.AddPartRef(0);
    stepless.StartParticle(pslot, 0);
    EXPECT_EQ(stepless.PartSetTime(pslot, 0, 0.1f), qorgame::kStateEnded);
    EXPECT_EQ(stepless.AddPartRef(1), -1);
    EXPECT_EQ(stepless.PartSetTime(0, 5, 0.1f), 0u) << "bad move";
}

TEST_F(EmiterState, SlotsKeepTheirIndices)
{
    CParticleEmiterState state;
    ASSERT_TRUE(Load(state, qortest::LoopingAddStateText("slots", 0.5f, 2, -1)));
    EXPECT_EQ(state.AddRef(), 0);
    EXPECT_EQ(state.AddRef(), 1);
    EXPECT_EQ(state.AddRef(), 2);
    state.SubRef(0);
    state.SubRef(0);
    EXPECT_EQ(state.SlotsInUse(), 2);
    EXPECT_EQ(state.SlotCount(), 3) << "arrays shrink from the end only";
    EXPECT_EQ(state.AddRef(), 0);
    state.SubRef(2);
    EXPECT_EQ(state.SlotCount(), 2);
    state.SubRef(1);
    state.SubRef(0);
    EXPECT_EQ(state.SlotCount(), 0);
    EXPECT_EQ(state.GetTimeLine().Play(0), nullptr);

    // A reused slot starts afresh: after playing slot 0 up to an add, freeing it and taking it again, the first add
    // comes after the same time as before.
    for (int round = 0; round < 2; ++round)
    {
        const int slot = state.AddRef();
        const int other = state.AddRef();
        EXPECT_EQ(slot, 0);
        state.Start(slot);
        int frames = 0;
        float toBoundary = 0;
        do
        {
            state.PushTime(slot, 0.125f);
            ++frames;
        } while (state.Calculate(slot, toBoundary) != qorgame::kStateAddArmed && frames < 10);
        EXPECT_EQ(frames, 4) << round;
        state.SubRef(slot);
        state.SubRef(other);
    }

    // Particle slots the same way, per move.
    EXPECT_EQ(state.AddPartRef(0), 0);
    EXPECT_EQ(state.AddPartRef(0), 1);
    state.SubPartRef(0, 0);
    EXPECT_EQ(state.GetMove(0)->slotUsed.size(), 2u);
    EXPECT_EQ(state.AddPartRef(0), 0);
    state.SubPartRef(1, 0);
    state.SubPartRef(0, 0);
    EXPECT_TRUE(state.GetMove(0)->slotUsed.empty());
}

TEST_F(EmiterState, AddedParticleQueries)
{
    CParticleEmiterState state;
    ASSERT_TRUE(Load(state, qortest::EmiterStateText(
                                "queries", "<Add Name='pos' Move='nobody' mi='3'><PosArray dt='1' beg='1'/>"
                                           "<Index beg='2'/><Impulse x='0' y='2' z='0' mi='3'/>"
                                           "<DeltaPos mi='1'><DirFromImpulse/></DeltaPos><PosRegion/></Add>"
                                           "<Move><Emiter><Time mi='0.5'><Add Name='pos'/></Time><Loop/></Emiter>"
                                           "<Particles Name='x'/><Particles/></Move>")));
    const int slot = state.AddRef();
    int index = 0;
    PPVec3 v;
    // Nothing is armed before the first step end.
    state.Start(slot);
    EXPECT_FALSE(state.GetAddParticlePos(slot, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(state.GetAddParticleImpulse(slot, v));
    EXPECT_FALSE(state.GetAddParticleRegion(slot));
    EXPECT_EQ(state.GetAddParticleIndexMove(slot), 1) << "the move \"def\"";

    state.PushTime(slot, 0.5f);
    float toBoundary = 0;
    ASSERT_EQ(state.Calculate(slot, toBoundary), qorgame::kStateAddArmed);
    ASSERT_TRUE(state.IsAddParticle(slot));
    // No index count set yet: the start index.
    ASSERT_TRUE(state.GetAddParticlePos(slot, index));
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(state.GetAddParticleIndex(slot, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(state.GetAddParticleRegion(slot));
    ASSERT_TRUE(state.GetAddParticleImpulse(slot, v));
    EXPECT_TRUE(VecNear(v, {0, 6, 0}));
    ASSERT_TRUE(state.GetAddParticleDeltaPos(slot, v));
    EXPECT_TRUE(VecNear(v, {0, 1, 0})) << "the impulse's direction, normalised";
    // The move named "nobody" is unknown: the move "def" (index 1).
    EXPECT_EQ(state.GetAddParticleIndexMove(slot), 1);

    // With an index count the position steps through the points.
    state.SetMaxIndexAddPosArray(slot, 3);
    std::string indices;
    while (state.IsAddParticle(slot))
    {
        state.GetAddParticlePos(slot, index);
        indices += std::to_string(index);
    }
    EXPECT_EQ(indices, "12");
    EXPECT_FALSE(state.GetAddParticlePos(9, index));
}

TEST_F(EmiterState, ParticleValuesOverItsLife)
{
    CParticleEmiterState state;
    ASSERT_TRUE(
        Load(state, qortest::EmiterStateText("life", "<Move><Particles><Start><Alpha mi='0'/><Index beg='0'/></Start>"
                                                     "<Time mi='1'><Alpha mi='1' inter='1'/><Scale mi='2' inter='1'/>"
                                                     "<Index beg='4' inter='1'/></Time>"
                                                     "<Time mi='1'><Alpha mi='0' inter='1'/><Scale mi='3' inter='1'/>"
                                                     "<Index beg='8'/></Time></Particles></Move>")));
    const int pslot = state.AddPartRef(0);
    state.SetPartMaxIndex(pslot, 0, 16);
    state.StartParticle(pslot, 0);
    struct Sample
    {
        float age;
        float scale; // negative: no value
        float alpha;
        int index;
        bool ended;
    };
    // Alpha rises from its start value to 1 over the first second and falls to 0 over the second. The scale has no
    // start value: no value before the first end, then 2 rising to 3. Index keys never blend.
    const Sample samples[] = {
        {0.25f, -1, 0.25f, 0, false}, {0.5f, -1, 0.5f, 0, false},  {1.0f, 2.0f, 1.0f, 4, false},
        {1.5f, 2.5f, 0.5f, 4, false}, {2.5f, 3.0f, 0.0f, 8, true},
    };
    for (const Sample& s : samples)
    {
        const uint32_t result = state.PartSetTime(pslot, 0, s.age);
        EXPECT_EQ((result & qorgame::kStateEnded) != 0, s.ended) << s.age;
        EXPECT_EQ(result & qorgame::kStateLoopIndex, 0u) << "no time-index curve";
        float alpha = -1, scaleX = -1, scaleY = -1;
        int index = -1;
        ASSERT_TRUE(state.GetPartAlpha(pslot, 0, s.age, alpha)) << s.age;
        EXPECT_NEAR(alpha, s.alpha, 1e-5f) << s.age;
        EXPECT_EQ(state.GetPartScaleX(pslot, 0, s.age, scaleX), s.scale >= 0) << s.age;
        EXPECT_EQ(state.GetPartScaleY(pslot, 0, s.age, scaleY), s.scale >= 0) << s.age;
        if (s.scale >= 0)
        {
            EXPECT_NEAR(scaleX, s.scale, 1e-5f) << s.age;
            EXPECT_NEAR(scaleY, s.scale, 1e-5f) << s.age;
        }
        ASSERT_TRUE(state.GetPartIndex(pslot, 0, s.age, index)) << s.age;
        EXPECT_EQ(index, s.index) << s.age;
    }
    float out = 0;
    EXPECT_FALSE(state.GetPartAngle(pslot, 0, 1.0f, out));
    EXPECT_FALSE(state.GetPartAlpha(pslot, 3, 1.0f, out));
    int index = 0;
    EXPECT_FALSE(state.GetPartIndex(pslot + 1, 0, 1.0f, index));
}

TEST_F(EmiterState, ReleaseWithSlotsInUse)
{
    CParticleEmiterState state;
    ASSERT_TRUE(Load(state, qortest::LoopingAddStateText("busy", 0.5f, 2, -1)));
    state.AddRef();
    qortest::LogCapture log;
    state.Release();
    const std::string text = log.Text();
    EXPECT_NE(text.find("Release. RefCount > 0 Name = busy"), std::string::npos) << text;
    EXPECT_EQ(state.SlotCount(), 0);
    EXPECT_EQ(state.AddCount(), 0);
    EXPECT_EQ(state.GetName(), L"busy");
}
