// The decoration set: its two passes over the file, its effects and statics driven as a group, and a second load.

#include <gtest/gtest.h>

#include "DiaryFixture.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "particles/ParticleEffect.h"
#include "shell/MapAnimation.h"
#include "support/LogCapture.h"

namespace
{

using diarytest::DiaryTest;

class MapAnimation : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        WriteDiaryModels("projectmap.qorm");
        WriteData("fx/settingsparticleeffect.xml", "<ParticleEffect/>");
    }
    void Load(CMapAnimation& set, const std::string& xml)
    {
        WriteData("anim.xml", xml);
        set.Load(nullptr, false, 0x10001, L"projectmap.qorm", L"anim.xml");
    }
    // The effects' classes in list order ("M" MaxAnim, "2" MaxAnim2, "P" particles, "o" another) and the statics'
    // model names.
    static std::string Effects(const CMapAnimation& set)
    {
        std::string out;
        for (const auto& effect : set.GetEffects())
        {
            out += dynamic_cast<CMaxAnim*>(effect.get())                          ? "M"
                   : dynamic_cast<CMaxAnim2*>(effect.get())                       ? "2"
                   : dynamic_cast<ParticleEngine::CParticleEffect*>(effect.get()) ? "P"
                                                                                  : "o";
        }
        return out;
    }
    static std::string Statics(const CMapAnimation& set)
    {
        std::string out;
        for (const auto& model : set.GetStatics())
        {
            const wchar_t* name = model->GetMesh().GetNameModel();
            out += guitest::Narrow(name != nullptr ? name : L"") + " ";
        }
        return out;
    }
};

std::string AnimObject(const std::string& type, const std::string& properties = "<Properties/>",
                       const std::string& extra = "")
{
    return "<Object Type=\"" + type + "\"" + extra + ">" + properties + "</Object>";
}

std::string AnimStatic(const std::string& name, const std::string& extra = "")
{
    return AnimObject("STATIC", "<Properties NameModel=\"" + name + "\"/>", extra);
}

TEST_F(MapAnimation, TwoPassesKeepEachKindInItsOwnOrder)
{
    struct Case
    {
        const char* name;
        std::string xml;
        const char* effects;
        const char* statics;
    };
    const Case cases[] = {
        // A static first is static 0 whatever comes before or after it among the effects.
        {"statics among effects",
         "<Objects>" + AnimObject("MAX_ANIM") + AnimStatic("s_b") + AnimObject("LISTOPAD") + AnimStatic("s_a") +
             AnimObject("MAX_ANIM2") + AnimObject("KACHANIE") + AnimObject("OTRAGENIE") + AnimObject("LUCHI") +
             "</Objects>",
         "Mo2ooo", "s_b s_a "},
        {"only statics", "<Objects>" + AnimStatic("s_a") + AnimStatic("s_c") + "</Objects>", "", "s_a s_c "},
        // Element and attribute names in any letter case; type words exactly.
        {"names without case",
         "<OBJECTS><object TYPE=\"MAX_ANIM\"><PROPERTIES/></object><Object Type=\"max_anim\"><Properties/></Object>"
         "<Object Type=\"STATIC\"><properties namemodel=\"s_c\"/></Object></OBJECTS>",
         "M", "s_c "},
        // Particle effects keep only those whose folder loads.
        {"particle paths",
         "<Objects>" + AnimObject("PARTICLE_EFFECT", "<Properties Path=\"fx\"/>") + AnimObject("PARTICLE_EFFECT") +
             AnimObject("PARTICLE_EFFECT", "<Properties Path=\"nofx\"/>") + AnimObject("PARTICLE_EFFECT", "") +
             "</Objects>",
         "P", ""},
        {"no Properties, unknown word, no Type, missing model",
         "<Objects>" + AnimObject("MAX_ANIM", "") + AnimObject("STATIC", "") + AnimObject("FIRE") +
             "<Object><Properties NameModel=\"s_a\"/></Object>" + AnimStatic("s_missing") + "</Objects>",
         "", ""},
        {"no Objects root", "<Things>" + AnimStatic("s_a") + AnimObject("MAX_ANIM") + "</Things>", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMapAnimation set;
        Load(set, c.xml);
        EXPECT_EQ(Effects(set), c.effects);
        EXPECT_EQ(Statics(set), c.statics);
    }

    CMapAnimation missing;
    missing.Load(nullptr, false, 0, L"projectmap.qorm", L"nofile.xml");
    EXPECT_TRUE(missing.GetEffects().empty());
    EXPECT_TRUE(missing.GetStatics().empty());
}

TEST_F(MapAnimation, RenderTwoDOnlyWhereTheObjectAsksAndTypeMissingWarns)
{
    CMapAnimation set;
    qortest::LogCapture log;
    Load(set, "<Objects>" + AnimStatic("s_a") + AnimStatic("s_b", " Render2D=\"\"") +
                  "<Object><Properties/></Object></Objects>");
    const std::string text = log.Text();
    ASSERT_EQ(set.GetStatics().size(), 2u);
    set.GetStatics()[0]->SetRender2D(true);
    EXPECT_TRUE(set.GetStatics()[0]->GetRender2D());
    EXPECT_FALSE(set.GetStatics()[1]->GetRender2D());
    EXPECT_NE(text.find("CMapAnimation::Load. Object without Type in anim.xml"), std::string::npos) << text;
}

TEST_F(MapAnimation, DrivesItsObjectsAsOneGroup)
{
    CMapAnimation set;
    Load(set, "<Objects>" + AnimObject("MAX_ANIM") + AnimObject("MAX_ANIM2") +
                  AnimObject("PARTICLE_EFFECT", "<Properties Path=\"fx\"/>") + AnimStatic("s_a") + AnimStatic("s_b") +
                  "</Objects>");
    ASSERT_EQ(Effects(set), "M2P");
    auto* particles = dynamic_cast<ParticleEngine::CParticleEffect*>(set.GetEffects()[2].get());
    particles->SetPause();

    set.RestartKeyframeAnimations();
    EXPECT_EQ(static_cast<CMaxAnim*>(set.GetEffects()[0].get())->GetPlayMode(), 1);
    EXPECT_EQ(static_cast<CMaxAnim2*>(set.GetEffects()[1].get())->GetMode(), 1);

    // Paused until started: true starts nothing, false starts it.
    set.StartParticleEffects(true);
    EXPECT_EQ(particles->Update(0.1f, nullptr), 1);
    set.StartParticleEffects(false);
    EXPECT_EQ(particles->Update(0.1f, nullptr), 0);

    qorgame::Mat4f world = qorgame::IdentityMatrix();
    world.m[3][0] = 25.0f;
    set.SetWorldMatrix(world);
    set.SetAlpha(0.25f);
    for (const auto& model : set.GetStatics())
    {
        EXPECT_FLOAT_EQ(model->GetWorldMatrix3D().m[3][0], 25.0f);
        EXPECT_FLOAT_EQ(model->GetAlpha(), 0.25f);
    }
    EXPECT_FLOAT_EQ(set.GetEffects()[0]->GetWorldMatrix3D().m[3][0], 25.0f);
    EXPECT_FLOAT_EQ(particles->GetAlpha(), 0.25f);

    // One static by index; the index of the list's size, or below 0, draws nothing.
    Recorder().Take();
    set.RenderStatic(2);
    set.RenderStatic(-1);
    EXPECT_EQ(Recorder().Take(), "");
    set.RenderStatic(1);
    const std::string one = Recorder().Take();
    EXPECT_NE(one, "");
    set.RenderStatics();
    EXPECT_EQ(Recorder().Take(), one + "; " + one);

    // Unloading keeps the lists; releasing empties them.
    set.UnLoad(0x10000);
    EXPECT_EQ(Effects(set), "M2P");
    set.Release();
    EXPECT_EQ(Effects(set), "");
    EXPECT_EQ(Statics(set), "");
}

TEST_F(MapAnimation, ASecondLoadReplacesTheSet)
{
    CMapAnimation set;
    const std::string xml = "<Objects>" + AnimObject("MAX_ANIM") + AnimStatic("s_a") + "</Objects>";
    Load(set, xml);
    Load(set, xml);
    EXPECT_EQ(Effects(set), "M");
    EXPECT_EQ(Statics(set), "s_a ");
    // A failing second load leaves nothing of the first behind.
    set.Load(nullptr, false, 0, L"projectmap.qorm", L"nofile.xml");
    EXPECT_EQ(Effects(set), "");
    EXPECT_EQ(Statics(set), "");
}

} // namespace
