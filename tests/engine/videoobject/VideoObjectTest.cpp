// The video scene object on the recording GPU layer with the demo render settings: XML loading and its errors, the
// power-of-two texture and the rectangle's coordinates, the fitting of a model's coordinates, the alpha
// thresholds, stop modes, one copy per frame, re-initialising the rectangle, unload and load, and clips removed
// again after a later failure.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "core/DevicePerformance.h"
#include "engine/objects/ObjectsTestSupport.h"
#include "mesh/MeshManagedInfo.h"
#include "mesh/SubMesh.h"
#include "support/LogCapture.h"
#include "TheoraEncoder.h"
#include "video/VideoObject3D.h"
#include "video/VideoPlayer.h"

namespace
{
class VideoObjectTest : public objtest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        RenderSystemTest::SetUp();
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        // Level 1: the player decodes on the main thread; the object plays at its normal priority.
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(2);
        player = qorvideo::CGlobalVideoSystemGetInstance();
        ASSERT_TRUE(player->Init());
    }
    void TearDown() override
    {
        qorvideo::GlobalVideoSystemDestroy();
        qorcore::GlobalDevicePerformanceDestroy();
        RenderSystemTest::TearDown();
    }

    void WriteClip(const std::string& name, int width, int height, int frames,
                   std::vector<qorclipwriter::STheoraFixture::SColour> colours = {{0, 0, 255}})
    {
        qorclipwriter::STheoraFixture fixture;
        fixture.width = width;
        fixture.height = height;
        fixture.frames = frames;
        fixture.fpsNumerator = 10;
        fixture.colours = std::move(colours);
        fixture.quality = 20;
        ASSERT_TRUE(qortest::WriteFileBytes(dir / ("game/" + name), qorclipwriter::EncodeOggTheora(fixture)));
    }

    // A model whose texture coordinates run from (u0, v0) to (u1, v1).
    void WriteModel(const std::string& name, float u0, float v0, float u1, float v1)
    {
        qormeshwriter::SModelDesc model;
        model.name = "Screen";
        model.positions = {0, 0, 0, 10, 0, 0, 0, 0, 10, 10, 0, 0, 10, 0, 10, 0, 0, 10};
        model.texCoords = {u0, v0, u1, v0, u0, v1, u1, v0, u1, v1, u0, v1};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 2;
        // Only a textured sub-mesh carries coordinates; the video takes the texture's place.
        sub.texture = "screen.tga";
        model.subMeshes = {sub};
        qormeshwriter::ComputeBox(model);
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / ("game/" + name), qormeshwriter::EMeshFormat::Model, {model}));
    }

    bool LoadXml(qorgame::CVideoObject3D& object, const std::string& body)
    {
        TiXmlDocument doc;
        doc.Parse(("<Properties>" + body + "</Properties>").c_str());
        return object.Load(doc.RootElement(), L"model.qorm", qorcore::MESH_LOAD_VERTEX);
    }

    std::vector<float> Coords(qorgame::CVideoObject3D& object)
    {
        qorcore::CSubMesh sub;
        if (!object.GetMesh().GetSubMesh(0, sub) || sub.m_listVertexBuffer.size() < 2)
        {
            return {};
        }
        void* data = nullptr;
        std::vector<float> out;
        if (sub.m_listVertexBuffer[1].Lock(&data, 0))
        {
            const float* f = static_cast<const float*>(data);
            out.assign(f, f + sub.m_iCountVertex * 2);
            sub.m_listVertexBuffer[1].Unlock();
        }
        return out;
    }

    // The texture's pixel (x, y) as a little-endian word.
    uint32_t Pixel(qorgame::CVideoObject3D& object, int x, int y)
    {
        void* bits = nullptr;
        uint32_t word = 0;
        if (object.GetTexture().Lock(&bits, 0))
        {
            std::memcpy(&word, static_cast<uint8_t*>(bits) + (y * object.GetTexture().GetWidth() + x) * 4, 4);
            object.GetTexture().Unlock();
        }
        return word;
    }

    qorvideo::CVideoPlayer* player = nullptr;
};
} // namespace

TEST_F(VideoObjectTest, XmlWithoutAClipAndItsErrors)
{
    WriteClip("v.ogv", 32, 16, 2);
    struct Case
    {
        const char* xml;
        bool ok;
        const char* message; // expected in the log, or null
        float volume = 1.0f;
    };
    const Case cases[] = {
        {"", true, nullptr},
        {"<Other/>", true, nullptr},
        {"<Video File=\"v.ogv\"/>", false, "Load video object for xml. No attr Name"},
        {"<Video Name=\"v\"/>", false, "Load video object for xml. No attr File"},
        {"<video name=\"v\" file=\"none.ogv\"/>", false, "No find video file none.ogv"},
        {"<Video Name=\"v\" File=\"v.ogv\" FileAlpha=\"none.ogv\"/>", false, "No find video alpha file none.ogv"},
        {"<Video Name=\"v\" File=\"v.ogv\"><x/></Video>", true, "Create video. File: "},
        // A volume that is not a finite number is a missing one.
        {"<Video Name=\"v\" File=\"v.ogv\"/><Sound Volume=\"0.5\"/>", true, nullptr, 0.5f},
        {"<Video Name=\"v\" File=\"v.ogv\"/><Sound Volume=\"nan\"/>", true, "is not a finite number"},
        {"<Video Name=\"v\" File=\"v.ogv\"/><Sound Volume=\"-inf\"/>", true, "is not a finite number"},
    };
    for (const Case& c : cases)
    {
        qorgame::CVideoObject3D object;
        qortest::LogCapture log;
        EXPECT_EQ(LoadXml(object, c.xml), c.ok) << c.xml;
        const std::string text = log.Text();
        if (c.message != nullptr)
        {
            EXPECT_NE(text.find(c.message), std::string::npos) << c.xml << "\n" << text;
        }
        EXPECT_EQ(object.IsClipCreated(), c.ok && std::string(c.xml).find("Video") != std::string::npos) << c.xml;
        EXPECT_FLOAT_EQ(object.GetVolume(), c.volume) << c.xml;
        if (!c.ok)
        {
            EXPECT_EQ(player->GetCountClips(), 0u) << c.xml;
        }
    }
    qorgame::CVideoObject3D object;
    qortest::LogCapture log;
    EXPECT_FALSE(object.Load(nullptr, L"", 0));
    EXPECT_NE(log.Text().find("Load Video Object. Null xml Element"), std::string::npos);
    EXPECT_TRUE(object.IsStopped());
    EXPECT_TRUE(object.IsPaused());
    EXPECT_EQ(object.GetWidthVideo(), 0);
}

TEST_F(VideoObjectTest, AWideClipGetsAPowerOfTwoTextureAndItsShareOfIt)
{
    WriteClip("wide.ogv", 640, 360, 2);
    qorgame::CVideoObject3D object;
    ASSERT_TRUE(LoadXml(object, "<Video Name=\"wide\" File=\"wide.ogv\"/>"));
    EXPECT_EQ(object.GetTexture().GetWidth(), 1024);
    EXPECT_EQ(object.GetTexture().GetHeight(), 512);
    EXPECT_EQ(object.GetWidthVideo(), 640);
    ASSERT_EQ(object.GetMesh().GetCountSubMeshes(), 1);
    const std::vector<float> uv = Coords(object);
    ASSERT_EQ(uv.size(), 12u);
    const float expected[12] = {0, 0, 0.625f, 0, 0, 0.703125f, 0.625f, 0, 0.625f, 0.703125f, 0, 0.703125f};
    for (size_t i = 0; i < 12; ++i)
    {
        EXPECT_FLOAT_EQ(uv[i], expected[i]) << i;
    }
    // The first frame is already in the texture: blue, opaque.
    EXPECT_EQ(Pixel(object, 0, 0) & 0xFF000000u, 0xFF000000u);
    EXPECT_NEAR(int(Pixel(object, 10, 10) & 0xFF), 255, 4);
    EXPECT_TRUE(object.IsStopped());
}

TEST_F(VideoObjectTest, AModelsCoordinatesAreFittedToTheVideo)
{
    struct Case
    {
        int width, height;
        float u0, v0, u1, v1;
        float maxU, maxV;
    };
    const Case cases[] = {
        {640, 360, 0.5f, 0.5f, 1.5f, 1.5f, 0.625f, 0.703125f}, // shifted to 0 and scaled to the video's share
        {32, 16, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f},          // a power-of-two video keeps 0..1
        {48, 16, -0.25f, 0.0f, 0.75f, 2.0f, 0.75f, 2.0f},      // below 0 and above 1 move alike
    };
    int row = 0;
    for (const Case& c : cases)
    {
        // Each row its own files: the managers keep what they loaded by name.
        const std::string n = std::to_string(row++);
        WriteClip("m" + n + ".ogv", c.width, c.height, 2);
        WriteModel("model" + n + ".qorm", c.u0, c.v0, c.u1, c.v1);
        qorgame::CVideoObject3D object;
        ASSERT_TRUE(LoadXml(object, "<Video Name=\"m\" File=\"m" + n + ".ogv\"/><Mesh File=\"model" + n +
                                        ".qorm\" Model=\"Screen\"/>"))
            << c.width;
        const std::vector<float> uv = Coords(object);
        ASSERT_EQ(uv.size(), 12u);
        EXPECT_FLOAT_EQ(uv[0], 0.0f) << c.width;
        EXPECT_FLOAT_EQ(uv[1], 0.0f) << c.width;
        EXPECT_FLOAT_EQ(uv[8], c.maxU) << c.width;
        EXPECT_FLOAT_EQ(uv[9], c.maxV) << c.width;
        EXPECT_EQ(object.GetMesh().GetRenderSettings(0), rs->GetRenderSettingsID(L"MT_TEXTURE_SOLID_SR_SMOOTH"));
    }
}

TEST_F(VideoObjectTest, AlphaThresholdsPauseAndResume)
{
    WriteClip("v.ogv", 32, 16, 50);
    qorgame::CVideoObject3D object;
    ASSERT_TRUE(LoadXml(object, "<Video Name=\"v\" File=\"v.ogv\"/>"));
    object.Play(0.0f);
    EXPECT_FALSE(object.IsStopped());
    struct Case
    {
        float alpha;
        bool paused;
    };
    const Case cases[] = {{0.005f, true}, {0.3f, true}, {0.8f, false}, {0.3f, false}, {0.0f, true}, {0.51f, false}};
    for (const Case& c : cases)
    {
        object.SetAlpha(c.alpha);
        EXPECT_EQ(object.IsPaused(), c.paused) << c.alpha;
    }
}

TEST_F(VideoObjectTest, PlayStopAndOneCopyPerFrame)
{
    // Red and green frames alternate every 0.1 s.
    WriteClip("v.ogv", 32, 16, 20, {{255, 0, 0}, {0, 255, 0}});
    qorgame::CVideoObject3D object;
    ASSERT_TRUE(LoadXml(object, "<Video Name=\"v\" File=\"v.ogv\"/>"));
    const size_t uploadsAtLoad = platform.journal->Count("UpdateSubresource texture");
    object.Play(0.0f);
    player->Update(0.0f);
    object.Update(0.0f, nullptr);
    EXPECT_NEAR(int((Pixel(object, 1, 1) >> 16) & 0xFF), 255, 4); // red
    const size_t afterFirst = platform.journal->Count("UpdateSubresource texture");
    // No new frame: no copy.
    object.Update(0.0f, nullptr);
    EXPECT_EQ(platform.journal->Count("UpdateSubresource texture"), afterFirst);
    player->Update(0.1f);
    object.Update(0.1f, nullptr);
    EXPECT_NEAR(int((Pixel(object, 1, 1) >> 8) & 0xFF), 255, 4); // green
    EXPECT_GT(afterFirst, uploadsAtLoad);

    // Stop(0) keeps the last frame; Stop(1) shows the first one again.
    object.Stop(0);
    EXPECT_TRUE(object.IsStopped());
    EXPECT_NEAR(int((Pixel(object, 1, 1) >> 8) & 0xFF), 255, 4);
    object.Stop(1);
    EXPECT_NEAR(int((Pixel(object, 1, 1) >> 16) & 0xFF), 255, 4);
    EXPECT_TRUE(object.IsStopped());

    // An object that may not update at this device level shows the first frame and does not play.
    object.SetPriority(qorgame::EOP_LOW);
    object.Play(0.0f);
    EXPECT_TRUE(object.IsStopped());
}

TEST_F(VideoObjectTest, ReInitKeepsOneRectangle)
{
    WriteClip("v.ogv", 32, 16, 2);
    qorgame::CVideoObject3D object;
    ASSERT_TRUE(LoadXml(object, "<Video Name=\"v\" File=\"v.ogv\" Width=\"100\" Height=\"50\"/>"));
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(object.ReInitClip(200 + i, 80));
        EXPECT_EQ(object.GetMesh().GetCountSubMeshes(), 1);
    }
    qorcore::CSubMesh sub;
    ASSERT_TRUE(object.GetMesh().GetSubMesh(0, sub));
    void* data = nullptr;
    ASSERT_TRUE(sub.m_listVertexBuffer[0].Lock(&data, 0));
    const float* v = static_cast<const float*>(data);
    EXPECT_FLOAT_EQ(v[6 * 4 + 0], 101.0f); // vertex 4: (+w/2, 0, -h/2)
    EXPECT_FLOAT_EQ(v[6 * 4 + 2], -40.0f);
    EXPECT_FLOAT_EQ(v[6 * 4 + 4], 1.0f); // its normal kept
    sub.m_listVertexBuffer[0].Unlock();
    // Creating the clip again replaces it: one clip in the player, one rectangle.
    ASSERT_TRUE(object.CreateClip(0, 0, L"v", L"v.ogv", nullptr));
    EXPECT_EQ(object.GetMesh().GetCountSubMeshes(), 1);
    EXPECT_EQ(player->GetCountClips(), 1u);
}

TEST_F(VideoObjectTest, UnloadAndLoadMakeOnlyMeshClipsAgain)
{
    WriteClip("v.ogv", 32, 16, 2);
    WriteModel("model.qorm", 0, 0, 1, 1);
    qorgame::CVideoObject3D onMesh;
    ASSERT_TRUE(LoadXml(onMesh, "<Video Name=\"mesh\" File=\"v.ogv\"/><Mesh Model=\"Screen\"/>"));
    qorgame::CVideoObject3D fullScreen;
    ASSERT_TRUE(LoadXml(fullScreen, "<Video Name=\"full\" File=\"v.ogv\" FullScreen=\"true\"/>"));
    EXPECT_EQ(player->GetCountClips(), 2u);
    onMesh.UnLoad(0);
    fullScreen.UnLoad(0);
    EXPECT_EQ(player->GetCountClips(), 0u);
    EXPECT_TRUE(onMesh.Load(0));
    EXPECT_TRUE(fullScreen.Load(0));
    EXPECT_EQ(onMesh.GetClipName(), L"mesh");
    EXPECT_TRUE(onMesh.IsStopped());
    EXPECT_TRUE(player->searchMap(L"mesh") != nullptr);
    EXPECT_TRUE(fullScreen.GetClipName().empty());
    EXPECT_EQ(player->GetCountClips(), 1u);
}

TEST_F(VideoObjectTest, AFailureAfterTheClipWasMadeRemovesIt)
{
    WriteClip("v.ogv", 32, 16, 2);
    qorgame::CVideoObject3D object;
    // The texture cannot be made: the clip made just before goes again.
    platform.journal->failing.insert("CreateTexture2D");
    qortest::LogCapture log;
    EXPECT_FALSE(LoadXml(object, "<Video Name=\"v\" File=\"v.ogv\"/>"));
    EXPECT_NE(log.Text().find("Create texture video v"), std::string::npos);
    platform.journal->failing.clear();
    EXPECT_EQ(player->GetCountClips(), 0u);
    EXPECT_TRUE(object.GetClipName().empty());
}

TEST_F(VideoObjectTest, ALoopingClipIsDecodedOnlyWhileItsObjectIsDrawn)
{
    WriteClip("v.ogv", 32, 16, 40, {{255, 0, 0}, {0, 255, 0}});
    qorgame::CVideoObject3D object;
    ASSERT_TRUE(LoadXml(object, "<Video Name=\"v\" File=\"v.ogv\"/>"));
    object.PlayLoop(0.0f);
    qorvideo::CVideoClip* clip = player->searchMap(L"v");
    ASSERT_NE(clip, nullptr);
    const auto uploads = [this] { return platform.journal->Count("UpdateSubresource texture"); };
    struct Step
    {
        const char* what;
        bool visible;
        bool render;
        bool uploads;
    };
    // Each step is six frames; its uploads are counted over the last two (a looping clip first fills its queue, and
    // the hold waits two frames after the check that saw the last draw).
    const Step steps[] = {
        {"drawn", true, true, true},           {"drawn while hidden", false, true, false},
        {"drawn again", true, true, true},     {"not drawn at all", true, false, false},
        {"drawn once more", true, true, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        object.SetVisible(step.visible);
        size_t counted = 0;
        for (int i = 0; i < 6; ++i)
        {
            if (i == 4)
            {
                counted = uploads();
            }
            player->Update(0.1f);
            object.Update(0.1f, nullptr);
            if (step.render)
            {
                object.Render();
            }
        }
        EXPECT_EQ(uploads() > counted, step.uploads);
        EXPECT_EQ(clip->isHeld(), !step.uploads);
        EXPECT_FALSE(object.IsStopped());
    }
}

// Every way of drawing the object tells the player its clip is seen: a clip drawn once and then only as an overlay,
// a colour, a cut-out or a shadow keeps playing, and is held again when nothing draws it or the object is hidden.
TEST_F(VideoObjectTest, EveryDrawOfTheObjectKeepsItsClipPlaying)
{
    WriteClip("v.ogv", 32, 16, 40, {{255, 0, 0}, {0, 255, 0}});
    qorgame::CVideoObject3D object;
    ASSERT_TRUE(LoadXml(object, "<Video Name=\"v\" File=\"v.ogv\"/>"));
    object.PlayLoop(0.0f);
    qorvideo::CVideoClip* clip = player->searchMap(L"v");
    ASSERT_NE(clip, nullptr);
    const SRGBColor c(0.5f, 0.25f, 1.0f, 1.0f);
    struct Case
    {
        const char* path;
        std::function<void(qorgame::CVideoObject3D&)> draw;
    };
    const Case cases[] = {
        {"Render", [](qorgame::CVideoObject3D& o) { o.Render(); }},
        {"RenderEx", [](qorgame::CVideoObject3D& o) { o.RenderEx(1, 1, 1, 1, 1, 1); }},
        {"RenderAsOverlay", [](qorgame::CVideoObject3D& o) { o.RenderAsOverlay(0.5f); }},
        {"RenderAsOverlay, colour", [&](qorgame::CVideoObject3D& o) { o.RenderAsOverlay(0.5f, c); }},
        {"RenderAsOverlayEx", [](qorgame::CVideoObject3D& o) { o.RenderAsOverlayEx(0.5f, 1, 1, 1, 1, 1, 1); }},
        {"RenderAsOverlayEx, colour",
         [&](qorgame::CVideoObject3D& o) { o.RenderAsOverlayEx(0.5f, c, 1, 1, 1, 1, 1, 1); }},
        {"RenderAsOverlayZ", [](qorgame::CVideoObject3D& o) { o.RenderAsOverlayZ(0.5f); }},
        {"RenderAsOverlayZ, colour", [&](qorgame::CVideoObject3D& o) { o.RenderAsOverlayZ(0.5f, c); }},
        {"RenderAsOverlayZEx", [](qorgame::CVideoObject3D& o) { o.RenderAsOverlayZEx(0.5f, 1, 1, 1, 1, 1, 1); }},
        {"RenderAsOverlayZEx, colour",
         [&](qorgame::CVideoObject3D& o) { o.RenderAsOverlayZEx(0.5f, c, 1, 1, 1, 1, 1, 1); }},
        {"RenderShadow", [](qorgame::CVideoObject3D& o) { o.RenderShadow(1.0f, 1.0f, 0.5f); }},
        {"RenderShadow, colour", [&](qorgame::CVideoObject3D& o) { o.RenderShadow(1.0f, 1.0f, 0.5f, c); }},
        {"RenderShadowEx", [](qorgame::CVideoObject3D& o) { o.RenderShadowEx(1.0f, 1.0f, 0.5f, 1, 1, 1, 1, 1, 1); }},
        {"RenderShadowEx, colour",
         [&](qorgame::CVideoObject3D& o) { o.RenderShadowEx(1.0f, 1.0f, 0.5f, c, 1, 1, 1, 1, 1, 1); }},
        {"RenderColor", [&](qorgame::CVideoObject3D& o) { o.RenderColor(c); }},
        {"RenderColor, alpha", [&](qorgame::CVideoObject3D& o) { o.RenderColor(0.5f, c); }},
        {"RenderColorEx", [&](qorgame::CVideoObject3D& o) { o.RenderColorEx(c, 1, 1, 1, 1, 1, 1); }},
        {"RenderColorEx, alpha", [&](qorgame::CVideoObject3D& o) { o.RenderColorEx(0.5f, c, 1, 1, 1, 1, 1, 1); }},
        {"RenderTruncateTexture", [](qorgame::CVideoObject3D& o) { o.RenderTruncateTexture(); }},
        {"RenderTruncateDiffuse", [](qorgame::CVideoObject3D& o) { o.RenderTruncateDiffuse(); }},
        {"RenderTruncateTextureEx", [](qorgame::CVideoObject3D& o) { o.RenderTruncateTextureEx(1, 1, 1, 1, 1, 1); }},
        {"RenderTruncateDiffuseEx", [](qorgame::CVideoObject3D& o) { o.RenderTruncateDiffuseEx(1, 1, 1, 1, 1, 1); }},
    };
    const auto frames = [&](const std::function<void(qorgame::CVideoObject3D&)>& draw)
    {
        for (int i = 0; i < 5; ++i)
        {
            player->Update(0.1f);
            object.Update(0.1f, nullptr);
            if (draw)
            {
                draw(object);
            }
        }
    };
    object.Render();
    for (const Case& k : cases)
    {
        frames(nullptr);
        ASSERT_TRUE(clip->isHeld()) << "nothing drew it before " << k.path;
        frames(k.draw);
        EXPECT_FALSE(clip->isHeld()) << k.path;
        EXPECT_FALSE(object.IsStopped()) << k.path;
    }
    // Hidden, the object draws nothing, and none of its draws keeps the clip playing.
    object.SetVisible(false);
    for (const Case& k : cases)
    {
        frames(k.draw);
    }
    EXPECT_TRUE(clip->isHeld()) << "drawn only while hidden";
}
