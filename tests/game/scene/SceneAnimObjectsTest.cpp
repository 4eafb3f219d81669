// The objects XML: which entries replace their records' models, by type, device class and Properties, and how
// objects made by the scene-object factory take over the models they draw.

#include <gtest/gtest.h>

#include "SceneLoadFixture.h"
#include "app/EngineGlobals.h"
#include "core/DevicePerformance.h"
#include "particles/ParticleEffect.h"
#include "xml/XmlAccess.h"

namespace
{

using scenetest::CRecordingBack;
using scenetest::CTrackedObject;
using scenetest::SceneLoadTest;

std::vector<std::wstring> g_journal;

// The device class the scene compares against, whether or not the dynamic level is on.
void SetDeviceClass(EPerformanceOfTheDevice level)
{
    qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformance(1, level);
    qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformance(3, level);
}

// What the factory makes for "TESTOBJ": its Properties say whether it loads ("Ok") and which models it draws
// ("Draws", one name).
class CFactoryObject : public CTrackedObject
{
public:
    CFactoryObject() : CTrackedObject(L"factory", &g_journal) {}
    bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags) override
    {
        int ok = 1;
        QueryIntAttributeUpper(element, "Ok", &ok);
        m_draws = AttributeUpper(element, L"Draws").value_or(L"");
        loadFlags = flags;
        return ok != 0;
    }
    void SetPriority(qorgame::EObjectPriority priority) override { this->priority = priority; }
    void SetTypePerformance(int32_t type) override { typePerformance = type; }

    int32_t priority = -1;
    int32_t typePerformance = -1;
    uint32_t loadFlags = 0;

protected:
    void FillListNameModels(std::vector<std::wstring>& list) override
    {
        if (!m_draws.empty())
        {
            list.push_back(m_draws);
        }
    }

private:
    std::wstring m_draws;
};

class SceneAnimObjectsTest : public SceneLoadTest
{
protected:
    void SetUp() override
    {
        SceneLoadTest::SetUp();
        g_journal.clear();
        g_pFabrikObject = new qorgame::CFabrikObject<qorgame::CBaseObject>();
        g_pFabrikObject->RegisterObject<CFactoryObject>(L"TESTOBJ");
        g_pFabrikObject->RegisterObject<CFactoryObject>(L"ANIMTEXTURE3D");
        SetDeviceClass(EPOD_HIGH);
    }
    void TearDown() override
    {
        delete g_pFabrikObject;
        g_pFabrikObject = nullptr;
        SceneLoadTest::TearDown();
    }

    // A scene of the records "a", "b" and "c", each with a tracked stand-in for its static mesh.
    void AddRecords(CRecordingBack& back)
    {
        g_journal.clear();
        for (const wchar_t* name : {L"a", L"b", L"c"})
        {
            back.AddRecord(name).m_pModel = new CTrackedObject(name, &g_journal);
            back.m_arObjects.back().m_bStaticModel = 1;
        }
    }

    std::string Load(CRecordingBack& back, const std::string& objects)
    {
        WriteData("scene_anim.xml", "<?xml version=\"1.0\"?>\n<Objects>" + objects + "</Objects>\n");
        qortest::LogCapture log;
        EXPECT_TRUE(back.LoadAnimObjects(L"scene_anim.xml", L"scene.mesh"));
        return log.Text();
    }
};

} // namespace

TEST_F(SceneAnimObjectsTest, EntriesByRule)
{
    {
        CRecordingBack back;
        AddRecords(back);
        const std::string log = Load(back, "<Object Type=\"TESTOBJ\" NameObj=\"nobody\"><Properties/></Object>");
        EXPECT_NE(std::string::npos, log.find("No find object nobody. File = scene_anim.xml"));
        EXPECT_TRUE(g_journal.empty());
        EXPECT_EQ(1, back.m_bObjectsLoaded);
    }
    {
        // "Normal" needs a device above class 4.
        CRecordingBack back;
        AddRecords(back);
        SetDeviceClass(EPOD_NORMAL);
        Load(back, "<Object Type=\"TESTOBJ\" NameObj=\"a\" PerfomInit=\"Normal\"><Properties/></Object>");
        EXPECT_TRUE(g_journal.empty());
        EXPECT_EQ(L"a", std::wstring(back.m_arObjects[0].m_pModel->GetName()));

        SetDeviceClass(EPOD_HIGH);
        Load(back, "<Object Type=\"TESTOBJ\" NameObj=\"a\" PerfomInit=\"normal\" Priority=\"low\"><Properties/>"
                   "</Object>");
        EXPECT_EQ(std::vector<std::wstring>{L"Deleted a"}, g_journal);
        auto* made = dynamic_cast<CFactoryObject*>(back.m_arObjects[0].m_pModel);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(2, made->priority);
        EXPECT_EQ(3, made->typePerformance);
        EXPECT_EQ(0, back.m_arObjects[0].m_bStaticModel);
        EXPECT_EQ(0, back.m_arObjects[0].m_bPlainModel);
    }
    {
        // No Properties: the mesh goes and nothing comes; ROTATE keeps the mesh and takes the speed.
        CRecordingBack back;
        AddRecords(back);
        Load(back, "<Object Type=\"TESTOBJ\" NameObj=\"a\"/>"
                   "<Object Type=\"rotate\" NameObj=\"b\"><Properties Speed=\"1.5\"/></Object>");
        EXPECT_EQ(std::vector<std::wstring>{L"Deleted a"}, g_journal);
        EXPECT_EQ(nullptr, back.m_arObjects[0].m_pModel);
        EXPECT_EQ(L"b", std::wstring(back.m_arObjects[1].m_pModel->GetName()));
        EXPECT_FLOAT_EQ(1.5f, back.m_arObjects[1].m_fSpeed);
        EXPECT_EQ(1, back.m_arObjects[1].m_bStaticModel);
    }
    {
        // An effect given by fPosT without a Path is made and loads nothing.
        CRecordingBack back;
        AddRecords(back);
        Load(back, "<Object Type=\"PARTICLE_EFFECT\" NameObj=\"c\"><Properties fPosT=\"1\"/></Object>");
        auto* effect = dynamic_cast<ParticleEngine::CParticleEffect*>(back.m_arObjects[2].m_pModel);
        ASSERT_NE(nullptr, effect);
        EXPECT_EQ(0, back.m_arObjects[2].m_bStaticModel);
        EXPECT_EQ(1, back.m_arObjects[2].m_bRender2D);
        EXPECT_EQ(std::vector<std::wstring>{L"Deleted c"}, g_journal);
    }
    {
        // An effect folder where no effect file is (a part's folder named without the part, say) stays an empty
        // effect, and the log names it.
        CRecordingBack back;
        AddRecords(back);
        const std::string log = Load(back, "<Object Type=\"PARTICLE_EFFECT\" NameObj=\"c\"><Properties fPosT=\"0\" "
                                           "Path=\"data\\particles\\nowhere\"/></Object>");
        EXPECT_NE(nullptr, dynamic_cast<ParticleEngine::CParticleEffect*>(back.m_arObjects[2].m_pModel));
        EXPECT_NE(std::string::npos,
                  log.find("Load PARTICLE_EFFECT. No effect file in folder data\\particles\\nowhere (object c)"))
            << log;
    }
}

TEST_F(SceneAnimObjectsTest, FactoryObjectsTakeOverTheModelsTheyDrawAndFailedLoadsAreDeleted)
{
    CRecordingBack back;
    AddRecords(back);
    const std::string log =
        Load(back, "<Object Type=\"ANIMTEXTURE3D\" NameObj=\"a\" GenMipMap=\"true\"><Properties Draws=\"b\"/></Object>"
                   "<Object Type=\"TESTOBJ\" NameObj=\"c\"><Properties Draws=\"c\" Ok=\"0\"/></Object>"
                   "<Object Type=\"UNKNOWN\" NameObj=\"b\"><Properties/></Object>");
    // "a" is replaced; "b" is drawn by a's object, so its plain mesh goes; c's failed object is deleted.
    EXPECT_EQ((std::vector<std::wstring>{L"Deleted a", L"Deleted b", L"Deleted c", L"Deleted factory"}), g_journal);
    auto* made = dynamic_cast<CFactoryObject*>(back.m_arObjects[0].m_pModel);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(0x100000u, made->loadFlags);
    EXPECT_EQ(1, back.m_arObjects[0].m_bRender2D);
    EXPECT_EQ(0, back.m_arObjects[1].m_bStaticModel);
    EXPECT_NE(std::string::npos, log.find("Load object TESTOBJ name = c"));
    EXPECT_EQ(nullptr, back.m_arObjects[2].m_pModel);
    EXPECT_EQ(nullptr, back.m_arObjects[1].m_pModel);
}

TEST_F(SceneAnimObjectsTest, MissingObjectsXmlIsNormal)
{
    CRecordingBack back;
    AddRecords(back);
    qortest::LogCapture log;
    EXPECT_TRUE(back.LoadAnimObjects(L"none_anim.xml", L"scene.mesh"));
    EXPECT_EQ("", log.Text());
    EXPECT_EQ(1, back.m_bObjectsLoaded);
    EXPECT_TRUE(g_journal.empty());
}
