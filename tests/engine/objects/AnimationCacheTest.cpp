// The animation caches: the animations XML with its skip rules and duplicate names, records handed out per caller
// with their counts and freed indices, and the skinned track files with the headers they refuse.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "AnimationFiles.h"
#include "ObjectMeshSupport.h"
#include "objects/ModelAnimationManager.h"
#include "objects/SkinnedAnimationManager.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

using qormeshwriter::EMeshFormat;

class AnimationCache : public objtest::ObjectMeshTest
{
protected:
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        WriteMesh("m/frames.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("f0", Vec3f(0, 0, 0)), objtest::OneTriangleModel("f1", Vec3f(1, 0, 0)),
                   objtest::OneTriangleModel("f2", Vec3f(2, 0, 0))});
    }
    void TearDown() override
    {
        GlobalModelAnimationManagerDestroy();
        GlobalSkinnedAnimationManagerDestroy();
        ObjectMeshTest::TearDown();
    }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir / ("game/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    CModelAnimationManager& Cache() { return *CGlobalModelAnimationManagerGetInstance(); }
    const SAnimModelDesc* Desc(const std::wstring& name) { return Cache().GetDesc(Cache().FindAnimation(name)); }
};

TEST_F(AnimationCache, XmlFramesAndSkipRules)
{
    WriteFile("anim.xml", animtest::AnimationsDocument(R"(
        <Animation Name="walk" FileModel="m\frames.qorm">
          <Cadr NumberModel="1" MinTime="0.1"/>
          <cadr NameModel="f2" MinTime="1" MaxTime="2"/>
          <Cadr MinTime="1"/>
          <Cadr NumberModel="-1"/>
          <Cadr NumberModel="0" MinTime="0.5" MaxTime="0.5"/>
          <Cadr NumberModel="0" MinTime="0.5" MaxTime="0"/>
          <Cadr FileModel="other.qorm" NumberModel="3"/>
        </Animation>
        <ANIMATION Name="bare">
          <Cadr NumberModel="0"/>
          <Cadr FileModel="m\frames.qorm" NameModel="f1"/>
        </ANIMATION>
        <Animation FileModel="m\frames.qorm"><Cadr NumberModel="0"/></Animation>
        <Animation Name="walk" FileModel="m\frames.qorm"><Cadr NumberModel="2"/></Animation>
        <Animation Name="Walk" FileModel="m\frames.qorm"/>
        <Other Name="skipped"/>)"));
    qortest::LogCapture log;
    ASSERT_TRUE(Cache().LoadAnimations(L"anim.xml"));
    EXPECT_NE(log.Text().find("LoadAnimation. NameAnimation empty."), std::string::npos);

    const SAnimModelDesc* walk = Desc(L"walk");
    ASSERT_NE(walk, nullptr);
    const struct Frame
    {
        const wchar_t* file;
        int32_t number;
        const wchar_t* model;
        float minTime, maxTime;
        bool random;
    } expected[] = {
        {L"m\\frames.qorm", 1, L"", 0.1f, 0.0f, false},
        {L"m\\frames.qorm", -1, L"f2", 1.0f, 2.0f, true},
        // The frame without a number or a name and the one with a negative number and no name are skipped.
        {L"m\\frames.qorm", 0, L"", 0.5f, 0.5f, false},
        {L"m\\frames.qorm", 0, L"", 0.5f, 0.0f, false},
        {L"other.qorm", 3, L"", 0.0f, 0.0f, false},
    };
    ASSERT_EQ(walk->listCadr.size(), std::size(expected)) << "the duplicate definition of walk is ignored";
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const SCadrDesc& frame = walk->listCadr[i];
        EXPECT_EQ(frame.sFileModel, expected[i].file) << i;
        EXPECT_EQ(frame.iNumberModel, expected[i].number) << i;
        EXPECT_EQ(frame.sNameModel, expected[i].model) << i;
        EXPECT_FLOAT_EQ(frame.fMinTime, expected[i].minTime) << i;
        EXPECT_FLOAT_EQ(frame.fMaxTime, expected[i].maxTime) << i;
        EXPECT_EQ(frame.bRandomTime, expected[i].random) << i;
    }
    // An animation without a file of its own keeps only frames that name theirs.
    ASSERT_NE(Desc(L"bare"), nullptr);
    ASSERT_EQ(Desc(L"bare")->listCadr.size(), 1u);
    EXPECT_EQ(Desc(L"bare")->listCadr[0].sNameModel, L"f1");
    // Names are case-sensitive: "Walk" is a second animation, with no frames.
    ASSERT_NE(Desc(L"Walk"), nullptr);
    EXPECT_TRUE(Desc(L"Walk")->listCadr.empty());
    EXPECT_EQ(Cache().FindAnimation(L"skipped"), -1);
}

TEST_F(AnimationCache, DocumentsThatDoNotLoad)
{
    WriteFile("empty.xml", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n");
    const struct Case
    {
        const wchar_t* path;
        const char* logged;
    } cases[] = {
        {L"missing.xml", "LoadAnimations. No load file xml missing.xml"},
        {L"empty.xml", "LoadAnimations. No find rot element"},
    };
    for (const Case& c : cases)
    {
        qortest::LogCapture log;
        EXPECT_FALSE(Cache().LoadAnimations(c.path));
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.logged;
    }
    qortest::LogCapture log;
    EXPECT_FALSE(Cache().LoadAnimation(nullptr));
    EXPECT_NE(log.Text().find("LoadAnimation. Element null!!!"), std::string::npos);
}

TEST_F(AnimationCache, RecordsPerCallerAreCountedAndFreed)
{
    WriteFile("anim.xml", animtest::AnimationsDocument(animtest::AnimationXml("walk", "m\\frames.qorm", 3, 0.1f) +
                                                       animtest::AnimationXml("run", "m\\frames.qorm", 2, 0.2f)));
    ASSERT_TRUE(Cache().LoadAnimations(L"anim.xml"));
    const int32_t walk = Cache().FindAnimation(L"walk");

    SInfoAnimModel* first = nullptr;
    SInfoAnimModel* second = nullptr;
    ASSERT_TRUE(Cache().GetAnimation(L"walk", &first, 0));
    ASSERT_TRUE(Cache().GetAnimation(L"walk", &second, 0));
    ASSERT_NE(first, second);
    EXPECT_EQ(Cache().GetDesc(walk)->iCountRef, 2);
    EXPECT_STREQ(first->szName, L"walk");
    EXPECT_EQ(first->iIndexAnimation, walk);
    EXPECT_EQ(first->iCountPlay, 1);
    ASSERT_EQ(first->listCadr.size(), 3u);
    // Each record holds its own handles on the frame models.
    EXPECT_STREQ(first->listCadr[2].mesh.GetNameModel(), L"f2");
    EXPECT_NE(&first->listCadr[0].mesh, &second->listCadr[0].mesh);
    second->listCadr[0].mesh.SetAlphaAll(0.25f);
    EXPECT_FLOAT_EQ(first->listCadr[0].mesh.GetAlphaAll(), 1.0f);

    EXPECT_EQ(Cache().DeleteFreeAnimations(), 1) << "run is free, walk is held";
    EXPECT_TRUE(Cache().DeleteAnimation(&first, 0));
    EXPECT_EQ(first, nullptr);
    EXPECT_TRUE(Cache().DeleteAnimation(&second, 0));
    EXPECT_EQ(Cache().GetDesc(walk)->iCountRef, 0);
    EXPECT_TRUE(Cache().DeleteAnimation(&second, 0)) << "a null record is nothing to hand back";
    EXPECT_EQ(Cache().DeleteFreeAnimations(), 1);
    EXPECT_EQ(Cache().FindAnimation(L"walk"), -1);

    // A new animation takes a freed index, and the freed definitions are gone from lookups.
    WriteFile("more.xml", animtest::AnimationsDocument(animtest::AnimationXml("jump", "m\\frames.qorm", 1, 0.1f)));
    ASSERT_TRUE(Cache().LoadAnimations(L"more.xml"));
    const int32_t jump = Cache().FindAnimation(L"jump");
    EXPECT_TRUE(jump == walk || jump == 1 - walk) << jump;
    EXPECT_EQ(Cache().GetDesc(jump)->listCadr.size(), 1u);
    EXPECT_FALSE(Cache().GetAnimation(L"walk", &first, 0));

    // A record whose animation count is already 0 is refused and stays with its holder.
    ASSERT_TRUE(Cache().GetAnimation(L"jump", &first, 0));
    SInfoAnimModel stale;
    stale.iIndexAnimation = Cache().FindAnimation(L"jump");
    SInfoAnimModel* stalePointer = &stale;
    ASSERT_TRUE(Cache().DeleteAnimation(&first, 1));
    qortest::LogCapture log;
    EXPECT_FALSE(Cache().DeleteAnimation(&stalePointer, 0));
    EXPECT_EQ(stalePointer, &stale);
    EXPECT_NE(log.Text().find("DeleteAnimation. Invalid id animation."), std::string::npos);
}

TEST_F(AnimationCache, SkinnedTracksLoadAndShareTheirFile)
{
    animtest::STrackFileDesc desc;
    desc.first = 3;
    desc.end = 5;
    desc.count = 2;
    WriteFile("a/walk.trk", animtest::TrackFile(desc));
    WriteFile("a/empty.trk", animtest::TrackFile(animtest::STrackFileDesc()));
    CSkinnedAnimationManager& cache = *CGlobalSkinnedAnimationManagerGetInstance();

    ASSERT_TRUE(cache.LoadAnimation(L"a/walk.trk", L"walk"));
    AnimationList* list = cache.GetAnimation(L"walk");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->iFrameFirst, 3u);
    EXPECT_EQ(list->iFrameEnd, 5u);
    EXPECT_EQ(list->iValue1, 7);
    EXPECT_EQ(list->iValue0, 9);
    ASSERT_EQ(list->listTrack.size(), 2u);
    for (int t = 0; t < 2; ++t)
    {
        const SNodeTrack& track = list->listTrack[static_cast<size_t>(t)];
        EXPECT_EQ(track.iIdNode, 100 + t);
        ASSERT_EQ(track.iCountFrames, 2u);
        for (uint32_t f = 0; f < 2; ++f)
        {
            for (int k = 0; k < 16; ++k)
            {
                ASSERT_EQ(track.pMatrices[f].m[k / 4][k % 4], animtest::TrackValue(t, f, k)) << t << f << k;
            }
        }
    }
    // A 20-byte file with no tracks loads.
    ASSERT_TRUE(cache.LoadAnimation(L"a/empty.trk", L"still"));
    ASSERT_NE(cache.GetAnimation(L"still"), nullptr);
    EXPECT_TRUE(cache.GetAnimation(L"still")->listTrack.empty());

    // A second name for the same file shares its list; the same name for another file is refused.
    ASSERT_TRUE(cache.LoadAnimation(L"a/walk.trk", L"stroll"));
    EXPECT_EQ(cache.GetAnimation(L"stroll"), list);
    EXPECT_TRUE(cache.LoadAnimation(L"a/walk.trk", L"walk"));
    {
        qortest::LogCapture log;
        EXPECT_FALSE(cache.LoadAnimation(L"a/empty.trk", L"walk"));
        EXPECT_NE(log.Text().find("LoadAnimation. invalid name animation. Name animation walk exist file a/empty.trk"),
                  std::string::npos);
    }
    // Deleting the first name with the file frees the file once its claims are back; the second name then fails.
    EXPECT_TRUE(cache.DeleteAnimation(L"stroll", false));
    EXPECT_TRUE(cache.DeleteAnimation(L"walk", false));
    EXPECT_TRUE(cache.DeleteAnimation(L"walk", true));
    qortest::LogCapture log;
    EXPECT_EQ(cache.GetAnimation(L"stroll"), nullptr);
    EXPECT_EQ(cache.GetAnimation(L"walk"), nullptr);
    const std::string text = log.Text();
    EXPECT_NE(text.find("GetAnimation.  invalid name animation: walk."), std::string::npos) << text;
    EXPECT_TRUE(cache.DeleteAnimation(L"still", false));
    EXPECT_TRUE(cache.DeleteAnimation(L"still", false));
    EXPECT_TRUE(cache.DeleteAnimationWithCountRefZero());
    EXPECT_EQ(cache.GetCountAnimations(), 0u);
}

// A name stays with its first file (registering it to another is refused), so what a holder got through it stays
// valid while its claim is out. Extra names of the same file forgotten unclaimed, and names given back without a
// claim, never take a holder's claim from the file.
TEST_F(AnimationCache, SkinnedListsStayWhileAClaimIsOut)
{
    animtest::STrackFileDesc desc;
    desc.first = 0;
    desc.end = 2;
    desc.count = 1;
    WriteFile("a.trk", animtest::TrackFile(desc));
    WriteFile("b.trk", animtest::TrackFile(animtest::STrackFileDesc()));
    CSkinnedAnimationManager& cache = *CGlobalSkinnedAnimationManagerGetInstance();
    qortest::LogCapture log;

    ASSERT_TRUE(cache.LoadAnimation(L"a.trk", L"walk"));
    AnimationList* first = cache.GetAnimation(L"walk");
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(cache.LoadAnimation(L"a.trk", L"jump"));
    }
    EXPECT_FALSE(cache.LoadAnimation(L"b.trk", L"walk"));
    AnimationList* second = cache.GetAnimation(L"walk");
    EXPECT_EQ(second, first);
    EXPECT_TRUE(cache.LoadAnimation(L"a.trk", L"run"));
    EXPECT_TRUE(cache.DeleteAnimationWithCountRefZero());
    EXPECT_FALSE(cache.LoadAnimation(L"b.trk", L"walk"));
    EXPECT_TRUE(cache.DeleteAnimationWithCountRefZero());
    EXPECT_TRUE(cache.DeleteAnimation(L"walk", true));
    // One claim is still out: the list is whole.
    ASSERT_EQ(first->listTrack.size(), 1u);
    ASSERT_EQ(first->listTrack[0].iCountFrames, 2u);
    EXPECT_EQ(second->listTrack[0].pMatrices[1].m[3][3], animtest::TrackValue(0, 1, 15));
    EXPECT_EQ(cache.GetAnimation(L"walk"), first);

    // A name given back with no claim of its own takes none of another's.
    ASSERT_TRUE(cache.LoadAnimation(L"a.trk", L"idle"));
    EXPECT_TRUE(cache.DeleteAnimation(L"idle", true));
    EXPECT_TRUE(cache.DeleteAnimation(L"idle", true));
    EXPECT_EQ(first->listTrack[0].pMatrices[0].m[0][0], animtest::TrackValue(0, 0, 0));

    // Every claim back, then the file goes with the name's delete.
    EXPECT_TRUE(cache.DeleteAnimation(L"walk", false));
    EXPECT_TRUE(cache.DeleteAnimation(L"walk", false));
    EXPECT_TRUE(cache.DeleteAnimation(L"walk", true));
    EXPECT_EQ(cache.GetAnimation(L"walk"), nullptr);
}

// However many names of a file are forgotten unclaimed, the file's load counts once among them: the file stays
// while a holder's claim is out, and a holder giving its claim back with the delete leaves the other's.
TEST_F(AnimationCache, ForgettingUnclaimedNamesLeavesTheFileToItsHolders)
{
    animtest::STrackFileDesc desc;
    desc.first = 0;
    desc.end = 2;
    desc.count = 1;
    WriteFile("a.trk", animtest::TrackFile(desc));
    qortest::LogCapture log;
    for (const int unclaimed : {1, 2, 3, 5})
    {
        CSkinnedAnimationManager& cache = *CGlobalSkinnedAnimationManagerGetInstance();
        ASSERT_TRUE(cache.LoadAnimation(L"a.trk", L"walk"));
        AnimationList* held = cache.GetAnimation(L"walk");
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(cache.GetAnimation(L"walk"), held);
        for (int i = 0; i < unclaimed; ++i)
        {
            EXPECT_TRUE(cache.LoadAnimation(L"a.trk", (L"pose" + std::to_wstring(i)).c_str()));
        }
        EXPECT_TRUE(cache.DeleteAnimationWithCountRefZero());
        EXPECT_EQ(cache.GetCountAnimations(), 1u) << unclaimed;
        // The first holder gives its claim back and asks for the file to go: the second still holds it.
        EXPECT_TRUE(cache.DeleteAnimation(L"walk", true));
        EXPECT_EQ(cache.GetCountAnimations(), 1u) << unclaimed;
        EXPECT_EQ(cache.GetAnimation(L"walk"), held) << unclaimed;
        // Both claims back: the file goes with the last.
        EXPECT_TRUE(cache.DeleteAnimation(L"walk", true));
        EXPECT_TRUE(cache.DeleteAnimation(L"walk", true));
        EXPECT_EQ(cache.GetCountAnimations(), 0u) << unclaimed;
        GlobalSkinnedAnimationManagerDestroy();
    }
    const std::string text = log.Text();
    EXPECT_EQ(text.find("DeleteAnimation."), std::string::npos) << text;
}

TEST_F(AnimationCache, SkinnedFilesThatAreRefused)
{
    using animtest::STrackFileDesc;
    const auto file = [](uint32_t first, uint32_t end, int32_t count, int32_t written, int64_t cut)
    {
        STrackFileDesc d;
        d.first = first;
        d.end = end;
        d.count = count;
        d.written = written;
        d.cutTo = cut;
        return animtest::TrackFile(d);
    };
    const struct Case
    {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        // The header.
        {"three bytes", file(0, 1, 0, 0, 3), "TestFile. Invalid size file"},
        {"header cut at 19", file(0, 1, 0, 0, 19), "TestFile. Invalid size file"},
        {"empty", std::string(), "LoadAnimation. Can't load animation from file"},
        // The frames and the track count.
        {"end before first", file(5, 2, 1, 1, -1), "TestFile. Invalid frames file"},
        {"negative count", file(0, 1, -1, 0, -1), "TestFile. Invalid count tracks file"},
        // Tracks beyond the file, also where a careless product of sizes would wrap.
        {"one track too many", file(0, 2, 3, 2, -1), "TestFile. Tracks out of file"},
        {"last matrix cut", file(0, 2, 1, 1, 20 + 4 + 127), "TestFile. Tracks out of file"},
        {"huge frame range", file(0, 0xFFFFFFFF, 1, 0, -1), "TestFile. Tracks out of file"},
        {"huge count", file(0, 1, 0x7FFFFFFF, 1, -1), "TestFile. Tracks out of file"},
        {"wrapping product", file(0, 0x04000000, 0x40000000, 0, -1), "TestFile. Tracks out of file"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string name = "bad" + std::to_string(n++) + ".trk";
        WriteFile(name, c.bytes);
        CSkinnedAnimationManager& cache = *CGlobalSkinnedAnimationManagerGetInstance();
        qortest::LogCapture log;
        const std::wstring wide(name.begin(), name.end());
        EXPECT_FALSE(cache.LoadAnimation(wide.c_str(), L"bad")) << c.what;
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.logged), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(cache.GetCountAnimations(), 0u) << c.what;
    }
    qortest::LogCapture log;
    CSkinnedAnimationManager& cache = *CGlobalSkinnedAnimationManagerGetInstance();
    EXPECT_FALSE(cache.LoadAnimation(L"nowhere.trk", L"bad"));
    EXPECT_FALSE(cache.LoadAnimation(L"", L"bad"));
    EXPECT_FALSE(cache.LoadAnimation(L"bad0.trk", nullptr));
    const std::string text = log.Text();
    EXPECT_NE(text.find("LoadAnimation. No find animation file nowhere.trk"), std::string::npos);
    EXPECT_NE(text.find("LoadAnimation. file name is empty."), std::string::npos);
    EXPECT_NE(text.find("LoadAnimation. name animation not valid."), std::string::npos);
}

} // namespace
