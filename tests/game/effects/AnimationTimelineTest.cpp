// The two animations as timelines: the key-frame animation's modes, its play state, speed and drive flag, and a
// target turned by hand; the frame animation's plays, loops, frame choice, stops and the executor's numbers.

#include <functional>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "effects/MaxAnim2.h"
#include "effects/SimpleFrameAnim.h"

namespace fxtest
{

namespace
{

// Keys over the play position: x out by 10 and turned a quarter at the middle, back at the end; speed 2 makes a
// run last half a second.
const char* const kAnimProperties = R"(<Properties NameModel="m_anim" Speed="2">
    <Key Time="0"/><Key Time="0.5" X="10" Turn="90" Alpha="0.5"/><Key Time="1"/></Properties>)";

} // namespace

TEST_F(EffectsTest, MaxAnim2AsATimeline)
{
    struct Case
    {
        const char* name;
        std::function<void(CMaxAnim2&)> start;
        // The model's x after each step of 0.0625 s (an eighth of a run), then 'P' where IsPlaying is true.
        std::vector<float> xs;
        const char* playing;
    };
    const Case cases[] = {
        {"mode 1 repeats", [](CMaxAnim2& a) { a.Play(1, 0, true, true); }, {12.5f, 15, 17.5f, 20, 17.5f, 15, 12.5f, 10, 12.5f},
         "PPPPPPPPP"},
        {"mode 2 holds the last frame",
         [](CMaxAnim2& a) { a.Play(2, 0, true, true); },
         {12.5f, 15, 17.5f, 20, 17.5f, 15, 12.5f, 10, 10},
         "PPPPPPP.."},
        {"play state 0 shows the first frame",
         [](CMaxAnim2& a) {
             a.Play(1, 0, true, true);
             a.Update(0.125f, nullptr);
             a.SetPlayState(0);
         },
         {10, 10},
         ".."},
        {"a negative speed stands still",
         [](CMaxAnim2& a) {
             a.SetSpeed(-1.0f);
             a.Play(1, 0, true, true);
         },
         {10, 10},
         "PP"},
        {"drive flag off leaves the target alone",
         [](CMaxAnim2& a) {
             a.SetMode(0);
             a.Play(1, 0, true, true);
         },
         {10, 10, 10},
         "PPP"},
        {"stopped where it stands",
         [](CMaxAnim2& a) {
             a.Play(1, 0, true, true);
             a.Update(0.125f, nullptr);
             a.Stop(0);
         },
         {15, 15},
         ".."},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CMaxAnim2> anim = LoadFx<CMaxAnim2>(kAnimProperties);
        ASSERT_NE(anim->GetModel(), nullptr);
        ASSERT_EQ(anim->GetTargetObject(), anim->GetModel());
        c.start(*anim);
        std::string playing;
        for (size_t i = 0; i < c.xs.size(); ++i)
        {
            anim->Update(0.0625f, nullptr);
            EXPECT_NEAR(anim->GetModel()->GetPosition3D().x, c.xs[i], 1e-3f) << c.name << ", step " << i;
            playing += anim->IsPlaying() ? 'P' : '.';
        }
        EXPECT_EQ(playing, c.playing) << c.name;
    }
}

TEST_F(EffectsTest, MaxAnim2TurnsScalesFadesAndLeavesAHandTurnedTargetAlone)
{
    std::unique_ptr<CMaxAnim2> anim = LoadFx<CMaxAnim2>(kAnimProperties);
    qorgame::CStaticObject3D* model = anim->GetModel();
    anim->Play(2, 0, true, true);
    anim->Update(0.25f, nullptr);
    // At the middle key: a quarter turn about y, the key's alpha.
    EXPECT_NEAR(std::abs(model->GetDirection3D().x), 1.0f, 1e-4f);
    EXPECT_NEAR(model->GetAlpha(), 0.5f, 1e-4f);
    anim->SetAlpha(3.0f);
    EXPECT_NEAR(model->GetAlpha(), 0.5f, 1e-4f) << "alpha above 1 counts as 1";

    anim->Update(1.0f, nullptr);
    ASSERT_FALSE(anim->IsPlaying());
    // A region turns the stopped target itself; later updates keep its turn and place.
    model->SetAngleAxisY(0.7f);
    model->SetPositionX3D(-40.0f);
    const Vec3f turned = model->GetDirection3D();
    anim->Update(0.5f, nullptr);
    EXPECT_TRUE(qortest::VecNear(model->GetDirection3D(), turned, 1e-5f));
    EXPECT_EQ(model->GetPosition3D().x, -40.0f);

    // An attached object becomes the target, its own place what the keys count from.
    objtest::CTestGeometry other;
    other.SetPosition3D(Vec3f(100, 0, 0));
    anim->SetTargetObject(&other, -1, true);
    EXPECT_EQ(anim->GetTargetObject(), &other);
    anim->SetFrame(1);
    EXPECT_NEAR(other.GetPosition3D().x, 110.0f, 1e-3f);
    anim->SetFrame(99);
    EXPECT_NEAR(other.GetPosition3D().x, 100.0f, 1e-3f) << "a frame past the keys shows the last key";
}

TEST_F(EffectsTest, MaxAnim2OverlayAndTruncation)
{
    std::unique_ptr<CMaxAnim2> plain = LoadFx<CMaxAnim2>(R"(<Properties NameModel="m_anim" Alpha="0.5"/>)");
    Recorder().Take();
    plain->RenderOverlay(4.0f);
    plain->RenderTruncateTexture();
    EXPECT_EQ(Recorder().Take().find("truncTexture"), std::string::npos);
    plain->RenderOverlay(0.0f);
    EXPECT_EQ(Recorder().Take(), "") << "strength 0 draws nothing";

    std::unique_ptr<CMaxAnim2> truncated = LoadFx<CMaxAnim2>(R"(<Properties NameModel="m_anim" Truncate="1"/>)");
    Recorder().Take();
    truncated->RenderTruncateTexture();
    EXPECT_NE(Recorder().Take().find("truncTexture"), std::string::npos);

    plain->RenderOverlay(4.0f);
    // Strength 1 (the most) times the own factor 0.5.
    EXPECT_NE(Recorder().Take().find("overlay 0.5"), std::string::npos);
}

TEST_F(EffectsTest, FrameAnimAsATimeline)
{
    const std::string properties = R"(<Properties Speed="1"><Frame NameModel="m_frame0"/><Frame NameModel="m_frame1"/>
        <Frame NameModel="m_frame2"/><Frame NameModel="m_frame3"/><Frame NameModel="m_frame4"/></Properties>)";
    struct Case
    {
        const char* name;
        std::function<void(CSimpleFrameAnim&)> start;
        // The frame shown after each step of 0.25 s, then 'P' where it plays.
        const char* frames;
        const char* playing;
    };
    const Case cases[] = {
        {"play once", [](CSimpleFrameAnim& f) { f.Play(); }, "12344", "PPP.."},
        {"loop", [](CSimpleFrameAnim& f) { f.PlayLoop(); }, "123012", "PPPPPP"},
        {"loop backward", [](CSimpleFrameAnim& f) { f.PlayLoopBack(); }, "32103", "PPPPP"},
        {"once backward", [](CSimpleFrameAnim& f) { f.PlayBack(); }, "32100", "PPP.."},
        {"set frame stops", [](CSimpleFrameAnim& f) {
             f.PlayLoop();
             f.SetFrame(2);
         },
         "22", ".."},
        {"frame past the end is the last", [](CSimpleFrameAnim& f) { f.SetFrame(9); }, "4", "."},
        {"negative frame is the first", [](CSimpleFrameAnim& f) { f.SetFrame(-3); }, "0", "."},
        {"stop at the last", [](CSimpleFrameAnim& f) { f.Stop(1, 0); }, "44", ".."},
        {"stop at the first", [](CSimpleFrameAnim& f) {
             f.SetFrame(3);
             f.Stop(2, 0);
         },
         "0", "."},
        {"stop at frame 3", [](CSimpleFrameAnim& f) { f.Stop(3, 3); }, "3", "."},
        {"stop where it stands", [](CSimpleFrameAnim& f) {
             f.PlayLoop();
             f.Update(0.25f, nullptr);
             f.Stop(0, 3);
         },
         "11", ".."},
        {"half speed", [](CSimpleFrameAnim& f) {
             f.SetSpeed(0.5f);
             f.Play();
         },
         "11223", "PPPPP"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CSimpleFrameAnim> frames = LoadFx<CSimpleFrameAnim>(properties);
        ASSERT_EQ(frames->GetFrameCount(), 5);
        c.start(*frames);
        std::string shown;
        std::string playing;
        for (size_t i = 0; c.frames[i] != 0; ++i)
        {
            frames->Update(0.25f, nullptr);
            shown += static_cast<char>('0' + frames->m_iCurrentFrame);
            playing += frames->IsPlaying() ? 'P' : '.';
        }
        EXPECT_EQ(shown, c.frames) << c.name;
        EXPECT_EQ(playing, c.playing) << c.name;
    }

    // One frame: SetFrame stays at position 0 instead of dividing by zero.
    std::unique_ptr<CSimpleFrameAnim> single = LoadFx<CSimpleFrameAnim>(R"(<Properties><Frame NameModel="m_frame0"/></Properties>)");
    single->SetFrame(0);
    EXPECT_EQ(single->m_fPosition, 0.0f);
    EXPECT_EQ(single->m_iCurrentFrame, 0);
}

TEST_F(EffectsTest, FrameAnimExecutorNumbers)
{
    const std::string properties = R"(<Properties><Frame NameModel="m_frame0"/><Frame NameModel="m_frame1"/>
        <Frame NameModel="m_frame2"/><Frame NameModel="m_frame3"/><Frame NameModel="m_frame4"/></Properties>)";
    struct Case
    {
        int32_t number;
        uint8_t state;
        int32_t frame;
    };
    using F = CSimpleFrameAnim;
    // From frame 2, stopped.
    const Case cases[] = {
        {0, F::kOnce, 0},    {1, F::kLoop, 2},    {2, F::kLoopBack, 2}, {3, F::kOnceBack, 4}, {4, F::kOnce, 2},
        {5, F::kOnceBack, 2}, {6, F::kStopped, 4}, {7, F::kStopped, 0},  {8, F::kStopped, 2},  {9, F::kStopped, 2},
        {-1, F::kStopped, 2},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CSimpleFrameAnim> frames = LoadFx<CSimpleFrameAnim>(properties);
        frames->SetFrame(2);
        frames->PlayOperation(c.number);
        EXPECT_EQ(frames->m_bPlayState, c.state) << "number " << c.number;
        EXPECT_EQ(frames->m_iCurrentFrame, c.frame) << "number " << c.number;
    }
}

} // namespace fxtest
