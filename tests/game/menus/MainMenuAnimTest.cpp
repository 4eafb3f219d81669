// The main menu's scene over the recording render system: scene files written by each test, its models made with the
// mesh writer, recording subclasses of the effect contracts and of the video object, and a scripted mouse. Objects
// write what is done to them into one journal, named by their "Id" (effects), clip name (videos) or model name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Random.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "effects/ROAnimTextureLoop.h"
#include "effects/ROListopad.h"
#include "effects/ROLuchi.h"
#include "effects/ROMolnia.h"
#include "effects/ROMoveTexture.h"
#include "effects/ROOtragenie.h"
#include "effects/ROPlavaet.h"
#include "effects/ROSimpleDerevo.h"
#include "engine/objects/ObjectMeshSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "menus/MainMenuAnim.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "video/VideoObject3D.h"
#include "xml/XmlAccess.h"

namespace menuanimtest
{
namespace
{

using qorgame::CMainMenuAnim;
using qorgame::SMenuSceneObject;
using qorgame::Vec3f;

std::vector<std::string> g_journal;
int g_alive = 0;

void Note(const std::string& id, const std::string& what)
{
    g_journal.push_back(id + " " + what);
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string V(const Vec3f& v)
{
    return objtest::Num(v.x) + " " + objtest::Num(v.y) + " " + objtest::Num(v.z);
}

// Everything a recording object shares: its tag ("<kind>:<id>"), its life and its journal lines.
struct SRecording
{
    explicit SRecording(const char* kind) : kind(kind) { ++g_alive; }
    ~SRecording() { --g_alive; }
    std::string Tag() const { return kind + ":" + id; }
    std::string kind;
    std::string id;
};

// An effect contract whose loader fails for Fail="1".
template <class Base> class CRecEffect : public Base, public SRecording
{
public:
    explicit CRecEffect(const char* kind) : SRecording(kind) {}
    using Base::Load;
    bool Load(TiXmlElement* element, const std::wstring& file, uint32_t) override
    {
        id = AttributeUpper(element, "Id") != nullptr ? AttributeUpper(element, "Id") : "";
        int fail = 0;
        AttributeUpper(element, "Fail", &fail);
        return file == L"main_menu.qorm" && fail == 0;
    }
    bool Load(uint32_t) override { return Note(id, "load"), true; }
    bool UnLoad(uint32_t) override { return Note(id, "unload"), true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return Note(id, "update"), 0; }
    bool Render() override { return Note(id, "draw"), true; }
    void Stop(int32_t mode) override { Note(id, "stop " + std::to_string(mode)); }
};

class CRecAnim : public CRecEffect<CMaxAnim>
{
public:
    CRecAnim() : CRecEffect("M") {}
    void SetPlayMode(int32_t mode) override { Note(id, "mode " + std::to_string(mode)); }
};

class CRecAnim2 : public CRecEffect<CMaxAnim2>
{
public:
    CRecAnim2() : CRecEffect("M2") {}
    void SetMode(int32_t mode) override { Note(id, "mode " + std::to_string(mode)); }
};

// A particle effect whose id is its path; a path with "bad" does not load.
class CRecParticles : public ParticleEngine::CParticleEffect, public SRecording
{
public:
    CRecParticles() : SRecording("P") {}
    bool LoadEffect(const std::wstring& folder, bool, const qormath::Mat4<float>* matrix, uint32_t flags,
                    float scale) override
    {
        id = Narrow(folder);
        Note(id, "effect " + std::to_string(flags) + (matrix == nullptr ? " nomatrix " : " matrix ") +
                     std::to_string(scale).substr(0, 3));
        return id.find("bad") == std::string::npos;
    }
    void SetLocationMatrix3D(const qorgame::Mat4f& m) override
    {
        Note(id, "placed " + objtest::Num(m.m[3][0]) + " " + objtest::Num(m.m[3][1]) + " " + objtest::Num(m.m[3][2]));
    }
    void SetPriority(qorgame::EObjectPriority priority) override { Note(id, "priority " + std::to_string(priority)); }
    void Start(bool clear, float time) override
    {
        Note(id, std::string("start ") + (clear ? "1 " : "0 ") + objtest::Num(time));
    }
    void Stop(int32_t mode) override { Note(id, "stop " + std::to_string(mode)); }
    bool Load(uint32_t) override { return Note(id, "load"), true; }
    bool UnLoad(uint32_t) override { return Note(id, "unload"), true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return Note(id, "update"), 0; }
    bool Render() override { return Note(id, "draw"), true; }
};

// A video whose id is its clip name; a name with "bad" makes no clip. The test says when it is stopped.
class CRecVideo : public qorgame::CVideoObject3D, public SRecording
{
public:
    CRecVideo() : SRecording("V") {}
    bool CreateClip(int32_t w, int32_t h, const wchar_t* name, const wchar_t* file, const wchar_t* alpha) override
    {
        id = Narrow(name);
        Note(id, "clip " + std::to_string(w) + " " + std::to_string(h) + " " + Narrow(file) + " " + Narrow(alpha));
        return id.find("bad") == std::string::npos;
    }
    void Play(float fade) override { Note(id, "play " + objtest::Num(fade)); }
    void PlayLoop(float fade) override { Note(id, "loop " + objtest::Num(fade)); }
    void Stop(int32_t mode) override { Note(id, "stop " + std::to_string(mode)); }
    void Pause() override
    {
        paused = true;
        Note(id, "pause");
    }
    void UnPause() override
    {
        paused = false;
        Note(id, "unpause");
    }
    bool IsPaused() override { return paused; }
    bool IsStopped() override { return stopped; }
    bool Load(uint32_t) override { return Note(id, "load"), true; }
    bool UnLoad(uint32_t) override { return Note(id, "unload"), true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return Note(id, "update"), 0; }
    bool Render() override { return Note(id, "draw"), true; }
    bool paused = false;
    bool stopped = false;
};

// A model loaded for real from the model file; what is done to it afterwards is written down.
class CRecStatic : public qorgame::CStaticObject3D, public SRecording
{
public:
    CRecStatic() : SRecording("S") {}
    bool LoadModel(const wchar_t* path, const wchar_t* name, uint32_t flags) override
    {
        id = Narrow(name);
        return std::wstring(path) == L"main_menu.qorm" && CStaticObject3D::LoadModel(path, name, flags);
    }
    using CStaticObject3D::Load;
    bool Load(uint32_t) override { return Note(id, "load"), true; }
    bool UnLoad(uint32_t) override { return Note(id, "unload"), true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return Note(id, "update"), 0; }
    bool Render() override { return Note(id, "draw"), true; }
    void RenderAsOverlay(float alpha) override { Note(id, "overlay " + objtest::Num(alpha)); }
    void RotateAxisY(float angle) override { Note(id, "turn " + objtest::Num(angle)); }
};

// A cursor standing where the test puts it, in the interface plane.
class CPlacedCursor : public qorgame::CMouseCursor
{
public:
    Vec3f GetPosition3D(bool) override { return at; }
    Vec3f at;
};

class CTestScene : public CMainMenuAnim
{
public:
    using CMainMenuAnim::m_bClickRunning;
    using CMainMenuAnim::m_fClickTimer;
    using CMainMenuAnim::m_fClickVideoTime;
    using CMainMenuAnim::m_nClickVideo;
    using CMainMenuAnim::m_nIdleVideo;
    using CMainMenuAnim::m_pClickMesh;
    using CMainMenuAnim::m_vecFloaters;
    using CMainMenuAnim::m_vecObjects;

    // Each record: main object, recurring object and blink model as "<kind>:<id>", "-" for an empty slot.
    std::string Slots() const
    {
        std::string out;
        for (const SMenuSceneObject& record : m_vecObjects)
        {
            out += (out.empty() ? "" : " | ") + TagOf(record.pObject.get()) + " " + TagOf(record.random.pObject.get()) +
                   " " + TagOf(record.pBlinkModel.get());
        }
        return out;
    }
    // The bOff flags of every record.
    std::string Off() const
    {
        std::string out;
        for (const SMenuSceneObject& record : m_vecObjects)
        {
            out += record.bOff != 0 ? '1' : '0';
        }
        return out;
    }

protected:
    std::unique_ptr<qorgame::CStaticObject3D> NewStatic() override { return std::make_unique<CRecStatic>(); }
    std::unique_ptr<qorgame::CVideoObject3D> NewVideo() override { return std::make_unique<CRecVideo>(); }
    std::unique_ptr<qorgame::CBaseGeometryObject> NewEffect(const std::string& type) override
    {
        if (type == "MAX_ANIM" || type == "RANDOM_MAX_ANIM")
        {
            return std::make_unique<CRecAnim>();
        }
        if (type == "MAX_ANIM2" || type == "RANDOM_MAX_ANIM2")
        {
            return std::make_unique<CRecAnim2>();
        }
        if (type == "PARTICLE_EFFECT" || type == "RANDOM_PARTICLE_EFFECT")
        {
            return std::make_unique<CRecParticles>();
        }
        if (type == "LUCHI")
        {
            return std::make_unique<CRecEffect<CROLuchi>>("LU");
        }
        if (type == "MOLNIA")
        {
            return std::make_unique<CRecEffect<CROMolnia>>("MO");
        }
        if (type == "LISTOPAD")
        {
            return std::make_unique<CRecEffect<CROListopad>>("LI");
        }
        if (type == "KACHANIE")
        {
            return std::make_unique<CRecEffect<CROSimpleDerevo>>("KA");
        }
        if (type == "OTRAGENIE")
        {
            return std::make_unique<CRecEffect<CROOtragenie>>("OT");
        }
        if (type == "PLAVAET")
        {
            return std::make_unique<CRecEffect<CROPlavaet>>("PL");
        }
        if (type == "ANIM_TEXTURE_LOOP")
        {
            return std::make_unique<CRecEffect<CROAnimTextureLoop>>("AT");
        }
        if (type == "MOVE_TEXTURE")
        {
            return std::make_unique<CRecEffect<CROMoveTexture>>("MT");
        }
        return nullptr;
    }

private:
    static std::string TagOf(const void* object)
    {
        if (object == nullptr)
        {
            return "-";
        }
        const auto* geometry = static_cast<const qorgame::CBaseGeometryObject*>(object);
        const auto* recording = dynamic_cast<const SRecording*>(geometry);
        return recording != nullptr ? recording->Tag() : "?";
    }
};

// Element builders for the scene files.
std::string Obj(const std::string& type, const std::string& properties = "<Properties/>", const std::string& attrs = "")
{
    return "<Object Type=\"" + type + "\"" + attrs + ">" + properties + "</Object>";
}
std::string Effect(const std::string& type, const std::string& id, const std::string& more = "")
{
    return Obj(type, "<Properties Id=\"" + id + "\"" + more + "/>");
}
std::string Static(const std::string& model, const std::string& more = "", const std::string& attrs = "")
{
    return Obj("STATIC", "<Properties NameModel=\"" + model + "\"" + more + "/>", attrs);
}
std::string Video(const std::string& name, const std::string& extra = "")
{
    return Obj("VIDEO_OBJ",
               "<Properties><Video Name=\"" + name + "\" File=\"" + name + ".ogv\"/>" + extra + "</Properties>",
               " NameObj=\"" + name + "\"");
}
std::string Click(const std::string& idle, const std::string& click, const std::string& more = "")
{
    return "<Object Type=\"CLIC_VIDEO\" NameObj=\"" + idle + "\" NameObj2=\"" + click + "\" NameTri=\"click\"" + more +
           "/>";
}

// The n draws that follow a seed, as the scene sees them.
std::vector<float> Draws(unsigned seed, int n)
{
    qorcore::SeedRand(seed);
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
    {
        out.push_back(static_cast<float>(qorcore::Rand()) / 32767.0f);
    }
    qorcore::SeedRand(seed);
    return out;
}

class MainMenuAnimTest : public objtest::ObjectMeshTest
{
protected:
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        g_journal.clear();
        qorgame::GetCurrentPlayer().Clear();
        std::vector<qormeshwriter::SModelDesc> models;
        for (const char* name : {"s_a", "s_b", "s_c"})
        {
            models.push_back(objtest::OneTriangleModel(name));
        }
        models.push_back(objtest::OneTriangleModel("fx_node", Vec3f(3, 4, 5)));
        WriteMesh("main_menu.qorm", qormeshwriter::EMeshFormat::Model, models);
        // The click mesh: a square of the interface plane from -10 to 10.
        WriteMesh("main_menu.qort", qormeshwriter::EMeshFormat::Triangles,
                  {qortest::PointModel("click", {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                       {0, 1, 2, 0, 2, 3})});
    }
    void TearDown() override
    {
        qorgame::GetCurrentPlayer().Clear();
        ObjectMeshTest::TearDown();
    }

    void WriteScene(const std::string& children)
    {
        const std::string path = dir / "game/data/interface/mainmenu/main_menu_anim.xml";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, "<Objects>" + children + "</Objects>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    void Load(CTestScene& scene, const std::string& children, uint32_t flags = 1)
    {
        WriteScene(children);
        scene.Load(flags);
        g_journal.clear();
    }
    static std::string Take()
    {
        std::string out;
        for (const std::string& line : g_journal)
        {
            out += (out.empty() ? "" : ", ") + line;
        }
        g_journal.clear();
        return out;
    }
    static bool Has(const std::string& line)
    {
        for (const std::string& l : g_journal)
        {
            if (l == line)
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MainMenuAnimTest, LoaderFillsOneSlotPerTypeAndKeepsEveryRecord)
{
    struct Case
    {
        const char* name;
        std::string xml;
        const char* slots;
    };
    const Case cases[] = {
        {"every type word",
         Static("s_a") + Obj("RANDOM_STATIC", "<Properties NameModel=\"s_b\"/>") + Effect("MAX_ANIM", "a") +
             Effect("MAX_ANIM2", "b") + Effect("RANDOM_MAX_ANIM", "c") + Effect("RANDOM_MAX_ANIM2", "d") +
             Obj("PARTICLE_EFFECT", "<Properties Path=\"fx1\"/>") +
             Obj("RANDOM_PARTICLE_EFFECT", "<Properties Path=\"fx2\"/>") + Effect("LUCHI", "e") +
             Effect("MOLNIA", "f") + Effect("LISTOPAD", "g") + Effect("KACHANIE", "h") + Effect("OTRAGENIE", "i") +
             Effect("PLAVAET", "j") + Effect("ANIM_TEXTURE_LOOP", "k") + Effect("MOVE_TEXTURE", "l") + Video("v") +
             Click("v", "w"),
         "S:s_a - - | - - S:s_b | M:a - - | M2:b - - | - M:c - | - M2:d - | P:fx1 - - | - P:fx2 - | LU:e - - | "
         "MO:f - - | LI:g - - | KA:h - - | OT:i - - | PL:j - - | AT:k - - | MT:l - - | V:v - - | - - -"},
        // Words are exact; element and attribute names are not.
        {"lower case, unknown and missing type",
         Obj("static", "<Properties NameModel=\"s_a\"/>") + Effect("FIRE", "x") + "<Object><Properties/></Object>" +
             "<OBJECT type=\"MAX_ANIM\"><PROPERTIES id=\"y\"/></OBJECT>",
         "- - - | - - - | - - - | M:y - -"},
        {"types without Properties", Obj("STATIC", "") + Obj("MAX_ANIM", "") + Obj("VIDEO_OBJ", ""),
         "- - - | - - - | - - -"},
        {"failed loads",
         Static("s_missing") + Obj("RANDOM_STATIC", "<Properties NameModel=\"s_missing\"/>") +
             Effect("MAX_ANIM", "a", " Fail=\"1\"") + Effect("RANDOM_MAX_ANIM2", "b", " Fail=\"1\"") +
             Obj("PARTICLE_EFFECT", "<Properties Path=\"badfx\"/>") + Video("badclip") + Static("s_c"),
         "- - - | - - - | - - - | - - - | - - - | - - - | S:s_c - -"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestScene scene;
        Load(scene, c.xml);
        EXPECT_EQ(scene.Slots(), c.slots);
    }
    EXPECT_EQ(g_alive, 0);

    // A missing file, or one without "Objects", leaves the scene as it was.
    CTestScene scene;
    Load(scene, Static("s_a"));
    const std::string path = dir / "game/data/interface/mainmenu/main_menu_anim.xml";
    ASSERT_TRUE(qortest::WriteFileBytes(path, "<Things>" + Static("s_b") + "</Things>"));
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    scene.Load(0);
    EXPECT_EQ(scene.Slots(), "S:s_a - -");
}

TEST_F(MainMenuAnimTest, LoaderSettingsAndDrawsInFileOrder)
{
    const std::vector<float> r = Draws(77, 7);
    CTestScene scene;
    qortest::LogCapture log;
    Load(scene, "<ButtonAnim NameObj=\"B_still\"><Properties PosX=\"10\" PosZ=\"20\" AmplitudaX=\"3\" AmplitudaZ=\"4\" "
                "ChastotaX=\"0\" ChastotaZ=\"2\"/></ButtonAnim>" +
                    Static("s_a", " Overlay=\"0.5\" RotateDir=\"0.25\" Render2D=\"1\"", " Delete=\"1\"") +
                    Static("s_b", " Overlay=\"-1\" RotateDir=\"0\"", " NameObj=\"b\" TempPlayerCondition=\"c\"") +
                    Static("s_missing", " Overlay=\"0.5\" RotateDir=\"1\"") +
                    Obj("RANDOM_STATIC", "<Properties NameModel=\"s_missing\" TimeRestart=\"2\" TimeRestart2=\"3\"/>") +
                    Effect("RANDOM_MAX_ANIM", "a",
                           " Fail=\"1\" TimeStop=\"1\" TimeStop2=\"2\" TimeRestart=\"3\" TimeRestart2=\"4\"") +
                    Obj("VIDEO_OBJ",
                        "<Properties><Video Name=\"v\" File=\"f.ogv\" FileAlpha=\"a.ogv\"/><Size SizeX=\"64\" "
                        "SizeZ=\"32\"/><OpornPoint ValueX=\"5\" ValueZ=\"7\"/><Active Value=\"0\"/></Properties>") +
                    Obj("VIDEO_OBJ", "<Properties><Video Name=\"badv\"/><Active Value=\"0\"/></Properties>") +
                    Obj("VIDEO_OBJ", "<Properties><Video Name=\"w\"/><Active/></Properties>"));
    const std::string text = log.Text();
    EXPECT_NE(text.find("B_still has a frequency of 0"), std::string::npos) << text;

    // The still axis gets no offset, but its draw is made: the blink wait takes the third draw.
    ASSERT_EQ(scene.m_vecFloaters.size(), 1u);
    const qorgame::SMenuButtonFloat& still = scene.m_vecFloaters[0];
    EXPECT_EQ(still.vPhaseOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(still.vPhaseOffset.z, r[1] * 2.0f * 3.1415927f / 2.0f);
    EXPECT_EQ(scene.GetFloatingPosition(L"B_still", 10.0f, Vec3f()).x, 10.0f);

    const auto& o = scene.m_vecObjects;
    ASSERT_EQ(o.size(), 8u);
    EXPECT_FLOAT_EQ(o[0].fOverlay, 0.5f);
    EXPECT_FLOAT_EQ(o[0].fRotateSpeed, 0.25f);
    EXPECT_FALSE(o[0].pObject->GetRender2D());
    EXPECT_EQ(o[0].bDelete, 1);
    EXPECT_EQ(o[1].fOverlay, 0.0f);
    EXPECT_EQ(o[1].fRotateSpeed, 0.0f);
    EXPECT_TRUE(o[1].pObject->GetRender2D());
    EXPECT_EQ(Narrow(o[1].sName + L"/" + o[1].sCondition), "b/c");
    // Settings of a model that did not load are not kept; the blink timings are.
    EXPECT_EQ(o[2].fOverlay, 0.0f);
    EXPECT_EQ(o[2].fRotateSpeed, 0.0f);
    EXPECT_EQ(o[3].fBlinkWaitBase, 2.0f);
    EXPECT_EQ(o[3].fBlinkWaitRand, 3.0f);
    EXPECT_FLOAT_EQ(o[3].fBlinkWait, 1.17f + r[2] * 3.0f);
    EXPECT_EQ(o[3].bBlinkVisible, 0);
    // The recurring timings are read though the animation failed.
    const qorgame::SMenuRandomEffect& random = o[4].random;
    EXPECT_EQ(random.fActiveBase + random.fActiveRand * 10 + random.fWaitBase * 100 + random.fWaitRand * 1000, 4321.0f);
    EXPECT_FLOAT_EQ(random.fWait, 1.17f + r[3] * 4.0f);
    EXPECT_FLOAT_EQ(random.fActiveLeft, 1.0f + r[4] * 2.0f);
    EXPECT_EQ(random.bActive, 0);
    // Video: the clip's settings, its anchor, 3D drawing; "Active" holds whether the clip was made or not.
    EXPECT_EQ(V(o[5].pObject->GetPosition3D()), "5 0 7");
    EXPECT_FALSE(o[5].pObject->GetRender2D());
    EXPECT_EQ(o[5].bVideoActive, 0);
    EXPECT_EQ(o[6].bVideoActive, 0);
    EXPECT_EQ(o[7].bVideoActive, 1);
    scene.Release();
}

TEST_F(MainMenuAnimTest, ParticleEffectPlacedAtNodeOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        std::string properties;
        const char* journal;
        bool logged;
    };
    const Case cases[] = {
        {"fPosT 1", " Path=\"fx\" fPosT=\"1\"", "fx effect 65545 nomatrix 1.0, fx placed 3 4 5, fx priority 5", false},
        {"fPosT 0", " Path=\"fx\" fPosT=\"0\"", "fx effect 65545 nomatrix 1.0, fx priority 5", false},
        {"no fPosT", " Path=\"fx\"", "fx effect 65545 nomatrix 1.0, fx priority 5", false},
        {"unknown node", " Path=\"fx\" fPosT=\"1\" Node=\"x\"", "fx effect 65545 nomatrix 1.0, fx priority 5", true},
        {"effect that fails", " Path=\"badfx\" fPosT=\"1\"", "badfx effect 65545 nomatrix 1.0", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string node = c.logged ? "nonode" : "fx_node";
        WriteScene(Obj("PARTICLE_EFFECT", "<Properties" + c.properties + "/>", " NameObj=\"" + node + "\""));
        CTestScene scene;
        qortest::LogCapture log;
        scene.Load(0x77);
        const std::string text = log.Text();
        EXPECT_EQ(Take(), c.journal);
        EXPECT_EQ(text.find("Load PARTICLE_EFFECT. Load matrix transform. File = main_menu.qorm ModelName = nonode") !=
                      std::string::npos,
                  c.logged)
            << text;
        EXPECT_EQ(scene.Slots(), c.properties.find("bad") == std::string::npos ? "P:fx - -" : "- - -");
    }
}

TEST_F(MainMenuAnimTest, ClickVideoFindsOnlyTheVideosBeforeIt)
{
    struct Case
    {
        const char* name;
        std::string xml;
        int idle;
        int click;
        bool mesh;
    };
    const Case cases[] = {
        {"after its videos", Static("s_a") + Video("vi") + Video("vc") + Click("vi", "vc", " VideoTime=\"2\""), 1, 2,
         true},
        {"before its videos", Click("vi", "vc") + Video("vi") + Video("vc"), 0, 0, true},
        {"one video named twice", Static("s_a") + Video("v") + Click("v", "v"), 1, 0, true},
        // A later match replaces an earlier one; a static model of the name is not a video.
        {"later match",
         Video("v") + Video("v") + Obj("STATIC", "<Properties NameModel=\"s_a\"/>", " NameObj=\"w\"") + Click("v", "w"),
         1, 0, true},
        {"no mesh name", Video("vi") + Video("vc") + "<Object Type=\"CLIC_VIDEO\" NameObj=\"vi\" NameObj2=\"vc\"/>", 0,
         1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestScene scene;
        Load(scene, c.xml + Static("s_c"));
        EXPECT_EQ(scene.m_nIdleVideo, c.idle);
        EXPECT_EQ(scene.m_nClickVideo, c.click);
        EXPECT_EQ(scene.m_pClickMesh != nullptr, c.mesh);
        // The object after the click element still comes from the model file.
        EXPECT_EQ(scene.Slots().substr(scene.Slots().size() - 9), "S:s_c - -");
    }
    CTestScene scene;
    Load(scene, Click("a", "b", " VideoTime=\"2.5\""));
    EXPECT_EQ(scene.m_fClickVideoTime, 2.5f);
    EXPECT_EQ(Narrow(scene.m_vecObjects[0].sName), "a");
}

TEST_F(MainMenuAnimTest, FloatingPositionWrapsOnceAndAnswersTheFirstOfTwoNames)
{
    CTestScene scene;
    Load(scene, "<ButtonAnim NameObj=\"B\"><Properties PosX=\"10\" PosZ=\"20\" AmplitudaX=\"3\" AmplitudaZ=\"4\" "
                "ChastotaX=\"4\" ChastotaZ=\"1\"/></ButtonAnim>"
                "<ButtonAnim NameObj=\"B\"><Properties PosX=\"99\"/></ButtonAnim>"
                "<ButtonAnim NameObj=\"b\"><Properties PosX=\"77\"/></ButtonAnim>");
    const qorgame::SMenuButtonFloat& first = scene.m_vecFloaters[0];
    const auto expect = [&](Vec3f got)
    {
        EXPECT_FLOAT_EQ(got.x, 10.0f + 3.0f * std::sin(first.vPhase.x + first.vPhaseOffset.x));
        EXPECT_EQ(got.y, 0.0f);
        EXPECT_FLOAT_EQ(got.z, 20.0f + 4.0f * std::sin(first.vPhase.z + first.vPhaseOffset.z));
    };
    expect(scene.GetFloatingPosition(L"B", 1.0f, Vec3f()));
    EXPECT_FLOAT_EQ(first.vPhase.x, 4.0f);
    // 4 + 12 = 16 is above 2 pi and loses it once only.
    expect(scene.GetFloatingPosition(L"B", 3.0f, Vec3f()));
    EXPECT_FLOAT_EQ(first.vPhase.x, 16.0f - 6.2831855f);
    EXPECT_FLOAT_EQ(first.vPhase.z, 4.0f);
    EXPECT_EQ(V(scene.m_vecFloaters[1].vPhase), "0 0 0");
    // Unknown names, the case of a name kept: the fallback on every call.
    for (int call = 0; call < 2; ++call)
    {
        EXPECT_EQ(V(scene.GetFloatingPosition(L"missing", 1.0f, Vec3f(1, 2, 3))), "1 2 3");
    }
    EXPECT_EQ(scene.GetFloatingPosition(L"b", 0.0f, Vec3f()).x, 77.0f);
}

TEST_F(MainMenuAnimTest, ClickVideoTimeline)
{
    // Per frame: 'c' click on the mesh, 'o' click beside it, 'S' the click clip reports stopped, '.' nothing.
    // Timeline: '1' the click clip starts, '2' the idle clip loops again, 'r' a run goes on, '.' idle.
    struct Case
    {
        const char* name;
        std::string videoTime;
        bool enabled;
        bool outOfRange;
        const char* frames;
        const char* timeline;
    };
    const Case cases[] = {
        {"before the click state", "0.25", false, false, "c.c..", "....."},
        {"a click beside the mesh", "0.25", true, false, "o..", "..."},
        {"timer runs out", "0.25", true, false, "c.....", "1rr2.."},
        {"clicks during a run", "0.25", true, false, "cc.c.c", "1rr2.1"},
        {"no video time", "", true, false, "c..c", "12.1"},
        {"clip ends early", "10", true, false, "c.S...", "1rr2.."},
        {"indices out of range", "0.25", true, true, "c....", "rrr.."},
    };
    CPlacedCursor cursor;
    objtest::CScriptedMouse mouse;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestScene scene;
        Load(scene, Video("vi") + Video("vc") +
                        Click("vi", "vc", c.videoTime.empty() ? "" : " VideoTime=\"" + c.videoTime + "\""));
        if (c.enabled)
        {
            scene.SetClickState(0);
        }
        if (c.outOfRange)
        {
            scene.m_nClickVideo = 5;
        }
        auto* clickVideo = dynamic_cast<CRecVideo*>(scene.m_vecObjects[1].pObject.get());
        std::string timeline;
        for (const char* frame = c.frames; *frame != '\0'; ++frame)
        {
            mouse.frame = (*frame == 'c' || *frame == 'o') ? "1" : "";
            cursor.at = *frame == 'o' ? Vec3f(50, 0, 50) : Vec3f(1, 0, 3);
            clickVideo->stopped = *frame == 'S';
            scene.Update(0.1f, &cursor);
            timeline += Has("vc play 0") ? '1' : Has("vi loop 0") ? '2' : scene.m_bClickRunning ? 'r' : '.';
            g_journal.clear();
        }
        EXPECT_EQ(timeline, c.timeline);
    }

    // One run in full: the calls and which clip is the active one.
    CTestScene scene;
    Load(scene, Video("vi") + Video("vc") + Click("vi", "vc"));
    scene.SetClickState(0);
    mouse.frame = "1";
    cursor.at = Vec3f(1, 0, 3);
    scene.Update(0.1f, &cursor);
    EXPECT_EQ(Take(), "vi stop 1, vc stop 1, vc play 0, vi update, vc update");
    EXPECT_EQ(scene.m_vecObjects[0].bVideoActive, 0);
    EXPECT_EQ(scene.m_vecObjects[1].bVideoActive, 1);
    mouse.frame = "";
    scene.Update(0.1f, nullptr);
    EXPECT_EQ(Take(), "vc stop 1, vi stop 1, vi loop 0, vi update, vc update");
    EXPECT_EQ(scene.m_vecObjects[0].bVideoActive, 1);
    EXPECT_EQ(scene.m_vecObjects[1].bVideoActive, 0);
}

TEST_F(MainMenuAnimTest, RecurringEffectsAndBlinksAsTimelines)
{
    // Per frame of 1/8 s: 'S' a start, 'x' a stop, '.' nothing; the first start after 1.17 s (no random share here).
    struct Case
    {
        const char* name;
        std::string type;
        std::string properties;
        const char* start;
        const char* stop;
    };
    const Case cases[] = {
        {"keyframe animation", "RANDOM_MAX_ANIM", " Id=\"e\"", "e mode 0", "e stop 0"},
        {"second keyframe animation", "RANDOM_MAX_ANIM2", " Id=\"e\"", "e mode 0", "e stop 0"},
        {"particle effect", "RANDOM_PARTICLE_EFFECT", " Path=\"e\"", "e start 1 0", "e stop 3"},
    };
    const char* expected = "..........S.x....S.x....";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestScene scene;
        Load(scene, Obj(c.type, "<Properties" + c.properties + " TimeStop=\"0.25\" TimeRestart=\"0.75\"/>"));
        scene.StartAnimations();
        EXPECT_EQ(Take(), c.type == "RANDOM_PARTICLE_EFFECT" ? "e stop 1" : "e stop 0");
        std::string timeline;
        for (int frame = 0; frame < 24; ++frame)
        {
            scene.Update(0.125f, nullptr);
            const bool started = Has(c.start);
            timeline += started ? 'S' : Has(c.stop) ? 'x' : '.';
            // A particle effect is run ahead by 15 updates at its start; every object is updated once a frame.
            const long updates = std::count(g_journal.begin(), g_journal.end(), "e update");
            EXPECT_EQ(updates, started && c.type == "RANDOM_PARTICLE_EFFECT" ? 16 : 1) << frame;
            g_journal.clear();
        }
        EXPECT_EQ(timeline, expected);
    }

    // The first start waits 1.17 s plus the random share.
    const std::vector<float> r = Draws(5, 2);
    CTestScene scene;
    Load(scene, Effect("RANDOM_MAX_ANIM", "e", " TimeRestart2=\"1\""));
    EXPECT_FLOAT_EQ(scene.m_vecObjects[0].random.fWait, 1.17f + r[0]);

    // A blink model starts hidden and is first drawn after its wait, then toggles every TimeRestart.
    CTestScene blink;
    Load(blink, Obj("RANDOM_STATIC", "<Properties NameModel=\"s_a\" TimeRestart=\"0.375\"/>"));
    std::string drawn;
    for (int frame = 0; frame < 20; ++frame)
    {
        blink.Update(0.125f, nullptr);
        blink.Render();
        drawn += Take() == "s_a draw" ? '#' : '.';
    }
    EXPECT_EQ(drawn, "..........####....##");
}

TEST_F(MainMenuAnimTest, ConditionGatesUpdateAndDrawingByKind)
{
    struct Case
    {
        int value;
        const char* journal;
    };
    // Records: a plain static model, an active video, an inactive video, an effect object.
    const Case cases[] = {
        {1, "s_a update, va update, vi update, e update, s_a draw, va draw, vi draw, e draw"},
        {0, "va update, s_a draw, va draw, vi draw"},
        {3, "va update, s_a draw, va draw, vi draw"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Episodes[0].LogicInfo.SetValue(L"find", L"cond", c.value);
        // Another game part's value never counts.
        player.CurrentEpisode = 1;
        player.Episodes[1].LogicInfo.SetValue(L"find", L"cond", c.value == 1 ? 0 : 1);
        const std::string cond = " TempPlayerCondition=\"cond\"";
        CTestScene scene;
        Load(scene, Static("s_a", "", cond) + Obj("VIDEO_OBJ", "<Properties><Video Name=\"va\"/></Properties>", cond) +
                        Obj("VIDEO_OBJ", "<Properties><Video Name=\"vi\"/><Active Value=\"0\"/></Properties>", cond) +
                        Obj("LUCHI", "<Properties Id=\"e\"/>", cond));
        scene.Update(0.1f, nullptr);
        scene.Render();
        EXPECT_EQ(Take(), c.journal);
    }
}

TEST_F(MainMenuAnimTest, ConsoleWordsSwitchKindsOfMainObjects)
{
    CTestScene scene;
    Load(scene, Static("s_a") + Video("v") + Effect("MAX_ANIM", "m") +
                    Obj("PARTICLE_EFFECT", "<Properties Path=\"p\"/>") + Effect("LUCHI", "lu") +
                    Effect("MOLNIA", "mo") + Effect("LISTOPAD", "li") + Effect("PLAVAET", "pl") +
                    Effect("OTRAGENIE", "ot") + Effect("ANIM_TEXTURE_LOOP", "at") + Effect("KACHANIE", "ka") +
                    Effect("MOVE_TEXTURE", "mt") + Effect("RANDOM_MAX_ANIM", "r") +
                    Obj("RANDOM_STATIC", "<Properties NameModel=\"s_b\"/>") + Effect("MAX_ANIM", "f", " Fail=\"1\""));
    struct Case
    {
        std::vector<std::wstring> words;
        bool known;
        const char* off;
    };
    // One row a command, in order: each starts from the flags the row before left.
    const Case cases[] = {
        {{L"NSTATOFF"}, true, "011111111111000"},
        {{L"parton", L"videoon"}, true, "011011111111000"},
        {{L"VideoOn"}, true, "001011111111000"},
        {{L"molnia_on"}, true, "001010111111000"},
        {{L"luchi_on"}, true, "001000111111000"},
        {{L"listopadon"}, true, "001000011111000"},
        {{L"plavaeton"}, true, "001000001111000"},
        {{L"otragenieon"}, true, "001000000111000"},
        {{L"animtextloop_on"}, true, "001000000011000"},
        {{L"kachanieon"}, true, "001000000001000"},
        {{L"movetextureon"}, true, "001000000000000"},
        {{L"nstaton"}, true, "000000000000000"},
        {{L"partoff"}, true, "000100000000000"},
        {{L"videooff"}, true, "010100000000000"},
        {{L"molnia_off"}, true, "010101000000000"},
        {{L"luchi_off"}, true, "010111000000000"},
        {{L"listopadoff"}, true, "010111100000000"},
        {{L"plavaetoff"}, true, "010111110000000"},
        {{L"otragenieoff"}, true, "010111111000000"},
        {{L"animtextloopoff"}, true, "010111111100000"},
        {{L"kachanieoff"}, true, "010111111110000"},
        {{L"movetextureoff"}, true, "010111111111000"},
        {{L"nstaton", L"extra"}, true, "000000000000000"},
        {{L"videooff2"}, false, "000000000000000"},
        {{L"luchi"}, false, "000000000000000"},
        {{}, false, "000000000000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.words.empty() ? "no words" : Narrow(c.words[0]));
        EXPECT_EQ(scene.ExecuteCommand(c.words), c.known);
        EXPECT_EQ(scene.Off(), c.off);
    }

    // A switched-off record is neither updated nor drawn, its recurring object and blink model included, but a
    // turning model keeps turning.
    CTestScene turning;
    Load(turning, Static("s_a", " RotateDir=\"2\"") + Effect("RANDOM_MAX_ANIM", "r") +
                      Obj("RANDOM_STATIC", "<Properties NameModel=\"s_b\"/>"));
    for (SMenuSceneObject& record : turning.m_vecObjects)
    {
        record.bOff = 1;
        record.bBlinkVisible = 1;
    }
    turning.Update(0.5f, nullptr);
    turning.Render();
    EXPECT_EQ(Take(), "s_a turn 1");
}

TEST_F(MainMenuAnimTest, ResourcesVideosDeletionAndRelease)
{
    CTestScene scene;
    Load(scene, Static("s_a", " Overlay=\"0.5\"") + Video("v") + Effect("MAX_ANIM", "m") +
                    Obj("PARTICLE_EFFECT", "<Properties Path=\"p\"/>") + Effect("MAX_ANIM2", "m2") +
                    Effect("RANDOM_PARTICLE_EFFECT", "", " Path=\"rp\"") +
                    Obj("RANDOM_STATIC", "<Properties NameModel=\"s_b\"/>", " Delete=\"1\"") + Video("w") +
                    Click("v", "w"));
    scene.LoadObjects(5);
    EXPECT_EQ(Take(), "s_a load, v load, m load, p load, m2 load, rp load, s_b load, w load");
    scene.UnLoadObjects(0x10001);
    EXPECT_EQ(Take(), "s_a unload, v stop 1, m unload, p unload, m2 unload, rp unload, s_b unload, w stop 1");
    scene.UnLoadObjects(1);
    EXPECT_EQ(Take(), "s_a unload, m unload, p unload, m2 unload, rp unload, s_b unload");
    scene.StartAnimations();
    EXPECT_EQ(Take(), "m mode 1, p start 1 0, m2 mode 1, rp stop 1");
    scene.PlayVideos();
    EXPECT_EQ(Take(), "v loop 0, w loop 0");
    dynamic_cast<CRecVideo*>(scene.m_vecObjects[1].pObject.get())->paused = true;
    scene.ResumeVideos();
    EXPECT_EQ(Take(), "v unpause");
    scene.PauseVideos();
    EXPECT_EQ(Take(), "v pause, w pause");
    scene.Render();
    EXPECT_EQ(Take(), "s_a draw, s_a overlay 0.5, v draw, m draw, p draw, m2 draw, rp draw, w draw");

    const std::string all = scene.Slots();
    scene.DeleteMarkedObjects();
    EXPECT_EQ(scene.Slots(), all.substr(0, all.rfind("| - - S:s_b")) + "| - - - | V:w - - | - - -");
    // Release keeps every record and its settings; the objects and the click mesh go.
    ASSERT_NE(scene.m_pClickMesh, nullptr);
    EXPECT_TRUE(scene.Release());
    EXPECT_EQ(scene.m_vecObjects.size(), 9u);
    EXPECT_EQ(scene.Slots(), "- - - | - - - | - - - | - - - | - - - | - - - | - - - | - - - | - - -");
    EXPECT_EQ(Narrow(scene.m_vecObjects[1].sName), "v");
    EXPECT_EQ(scene.m_vecObjects[0].fOverlay, 0.5f);
    EXPECT_EQ(scene.m_pClickMesh, nullptr);
    EXPECT_EQ(g_alive, 0);
    scene.Update(0.1f, nullptr);
    scene.Render();
    EXPECT_EQ(Take(), "");

    // The destructor frees every object once.
    {
        CTestScene other;
        Load(other, Static("s_a") + Effect("RANDOM_MAX_ANIM", "r") +
                        Obj("RANDOM_STATIC", "<Properties NameModel=\"s_b\"/>") + Video("v"));
        EXPECT_EQ(g_alive, 4);
    }
    EXPECT_EQ(g_alive, 0);
}

} // namespace
} // namespace menuanimtest
