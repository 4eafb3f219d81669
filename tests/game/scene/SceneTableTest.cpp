// The scene's defaults, its typed lookup, the per-frame object update and what destroying a scene deletes.

#include <gtest/gtest.h>

#include <iterator>
#include <typeinfo>

#include "SceneFixture.h"
#include "core/DebugLog.h"
#include "effects/AnimObject3D.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "effects/ROAnimModelLoop.h"
#include "effects/ROModelAnimatoinList.h"
#include "effects/ROMoveSpline.h"
#include "effects/ROMoveTexture.h"
#include "effects/ROPlavaet.h"
#include "effects/ROLuchi.h"
#include "effects/SimpleFrameAnim.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "particles/ParticleSystem.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"
#include "video/VideoObject3D.h"
#include "support/LogCapture.h"
#include "support/SceneLinkFakes.h"

namespace
{

using scenetest::CRecordingBack;
using scenetest::CTrackedObject;

bool SameColor(const SRGBColor& c, float r, float g, float b, float a)
{
    return c.r == r && c.g == g && c.b == b && c.a == a;
}

bool IsZero(const qorgame::Mat4f& m)
{
    for (const auto& row : m.m)
    {
        for (float v : row)
        {
            if (v != 0.0f)
            {
                return false;
            }
        }
    }
    return true;
}

TEST(SceneTable, NewSceneDefaults)
{
    CBaseBack back;
    const SColorMaterial& box = back.m_SelectBoxMaterial;
    const SColorMaterial& sel = back.m_SelectMaterial;
    struct Case
    {
        const char* field;
        bool holds;
    };
    const Case cases[] = {
        // Identity and links.
        {"m_sTypeBack BaseBack", back.m_sTypeBack == L"BaseBack"},
        {"m_pEpisode null", back.m_pEpisode == nullptr},
        {"m_pParent null", back.m_pParent == nullptr},
        {"m_pForm a form", back.m_pForm != nullptr},
        // Dimming, zoom and overlay.
        {"m_fDimAlpha 1", back.m_fDimAlpha == 1.0f},
        {"m_fDimMaxAlpha 1", back.m_fDimMaxAlpha == 1.0f},
        {"m_fDimFactor 1", back.m_fDimFactor == 1.0f},
        {"m_iDimState 0", back.m_iDimState == 0},
        {"m_fZoomFrom 1", back.m_fZoomFrom == 1.0f},
        {"m_fZoomTo 1", back.m_fZoomTo == 1.0f},
        {"m_fZoom 1", back.m_fZoom == 1.0f},
        {"m_fZoomScaleX 0", back.m_fZoomScaleX == 0.0f},
        {"m_fEventOverlayAlpha 0", back.m_fEventOverlayAlpha == 0.0f},
        {"m_matWorld zero", IsZero(back.m_matWorld)},
        {"m_matBase zero", IsZero(back.m_matBase)},
        // Selection.
        {"m_iSelectedModel -1", back.m_iSelectedModel == -1},
        {"m_iSelectedTriangle -1", back.m_iSelectedTriangle == -1},
        {"m_iSkipTarget 0", back.m_iSkipTarget == 0},
        {"m_iPanelCursorObject 0", back.m_iPanelCursorObject == 0},
        {"box diffuse", SameColor(box.diffuse, 0.0f, 1.0f, 0.0f, 0.3f)},
        {"box ambient", SameColor(box.ambient, 0.0f, 1.0f, 0.0f, 0.3f)},
        {"box specular", SameColor(box.specular, 0, 0, 0, 0)},
        {"box emissive", SameColor(box.emissive, 0, 0, 0, 0)},
        {"box power", box.power == 0.0f},
        {"selected diffuse", SameColor(sel.diffuse, 1.0f, 0.0f, 0.0f, 1.0f)},
        {"selected ambient", SameColor(sel.ambient, 1.0f, 0.0f, 0.0f, 1.0f)},
        {"selected specular", SameColor(sel.specular, 0, 0, 0, 0)},
        {"selected emissive", SameColor(sel.emissive, 0, 0, 0, 0)},
        {"selected power", sel.power == 0.0f},
        // Scroll and phase.
        {"m_vScrollScale 1,1,1",
         back.m_vScrollScale.x == 1.0f && back.m_vScrollScale.y == 1.0f && back.m_vScrollScale.z == 1.0f},
        {"m_vScrollFromScale 0", back.m_vScrollFromScale.x == 0.0f && back.m_vScrollFromScale.z == 0.0f},
        {"m_fScrollT 1", back.m_fScrollT == 1.0f},
        {"m_fPhase 1", back.m_fPhase == 1.0f},
        {"m_bScrollLock 0", back.m_bScrollLock == 0},
        // Nothing loaded, no sound groups.
        {"no records", back.m_arObjects.empty() && back.m_mapModels.empty() && back.m_mapInfo.empty()},
        {"load flags 0", back.m_bXmlLoaded == 0 && back.m_bModelsLoaded == 0 && back.m_bObjectsLoaded == 0},
        {"no sound groups",
         back.m_pFirstAmbient == nullptr && back.m_pSecondAmbient == nullptr && back.m_pManagedSounds == nullptr},
        {"m_iLock 0", back.m_iLock == 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.holds) << c.field;
    }

    // A default record.
    SBackObject record;
    EXPECT_EQ(record.m_bVisible, 1);
    EXPECT_EQ(record.m_bUpdate, 1);
    EXPECT_EQ(record.m_bFollowWorld, 1);
    EXPECT_EQ(record.m_bPlainModel, 1);
    EXPECT_EQ(record.m_bActive, 0);
    EXPECT_EQ(record.m_fSwingAmplitude, 1.0f);
}

TEST(SceneTable, SmallOperations)
{
    CRecordingBack back;
    back.m_sReloadXml = L"data/e8back_5.xml";
    EXPECT_EQ(back.GetReloadXml(), L"data/e8back_5.xml");
    back.LockBack();
    back.LockBack();
    back.UnlockBack();
    EXPECT_EQ(back.m_iLock, 1);
    // The event codes look at the queue's head only.
    EXPECT_FALSE(back.IsEventCode6());
    back.m_arEvents = {6, 13};
    EXPECT_TRUE(back.IsEventCode6());
    EXPECT_FALSE(back.IsEventCode13());
    back.m_arEvents = {14};
    EXPECT_TRUE(back.IsEventCode14());
    // The base's hooks and neutral answers.
    EXPECT_TRUE(back.Render());
    EXPECT_EQ(back.Update(0.1f, nullptr), 0);
    EXPECT_TRUE(back.RenderOverlay());
    EXPECT_FALSE(back.FindHint(0));
    EXPECT_EQ(back.FindLevelHint(1), 0);
    // Closing the scene ends its events.
    back.CloseBack(L"episode");
    EXPECT_EQ(*back.journal, std::vector<std::wstring>{L"SkipEvents"});
}

// The three kinds of answer of the typed lookup over a few classes.
TEST(SceneTable, TypedLookup)
{
    qorcore::InitAllDebugSystemForConsole();
    CRecordingBack back;
    back.SetName(L"e8back_5.xml");
    auto* maxAnim = new CMaxAnim();
    back.AddRecord(L"anim").m_pModel = maxAnim;
    back.m_arObjects.back().m_bPlainModel = 0;
    auto* frames = new CSimpleFrameAnim();
    back.AddRecord(L"frames").m_pModel = frames;
    back.m_arObjects.back().m_bPlainModel = 0;
    auto* plain = new qorgame::CStaticObject3D();
    back.AddRecord(L"s_table").m_pModel = plain;
    back.AddRecord(L"empty");

    const std::string castError = "Invalid dynamic cast.!!! BackName = e8back_5.xml ObjectName = ";
    struct Case
    {
        const char* what;
        qorgame::CBaseObject* (*lookup)(CBaseBack&);
        qorgame::CBaseObject* expected;
        const char* reported;
    };
    const Case cases[] = {
        // The object of the right class, through its own class or a base.
        {"CMaxAnim on anim", [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<CMaxAnim>(L"anim"); },
         maxAnim, nullptr},
        {"geometry on anim",
         [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<qorgame::CBaseGeometryObject>(L"anim"); },
         maxAnim, nullptr},
        {"CSimpleFrameAnim on frames",
         [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<CSimpleFrameAnim>(L"frames"); }, frames,
         nullptr},
        {"static on s_table",
         [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<qorgame::CStaticObject3D>(L"s_table"); }, plain,
         nullptr},
        // An effect object of another class is reported.
        {"CMaxAnim2 on anim", [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<CMaxAnim2>(L"anim"); },
         nullptr, "anim"},
        {"CROLuchi on frames", [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<CROLuchi>(L"frames"); },
         nullptr, "frames"},
        {"static on anim",
         [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<qorgame::CStaticObject3D>(L"anim"); }, nullptr,
         "anim"},
        // A plain static model of another class, a missing name and a record without an object are not.
        {"CAnimObject3D on s_table",
         [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<CAnimObject3D>(L"s_table"); }, nullptr,
         nullptr},
        {"missing", [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<CMaxAnim>(L"s_nothing"); }, nullptr,
         nullptr},
        {"no object", [](CBaseBack& b) -> qorgame::CBaseObject* { return b.GetObject<CMaxAnim>(L"empty"); }, nullptr,
         nullptr},
    };
    for (const Case& c : cases)
    {
        qortest::LogCapture log;
        EXPECT_EQ(c.lookup(back), c.expected) << c.what;
        const std::string text = log.Text();
        if (c.reported != nullptr)
        {
            EXPECT_NE(text.find(castError + c.reported + "\n"), std::string::npos) << c.what << "\n" << text;
            EXPECT_NE(text.find("GameSource\\Include\\Levels\\BaseBack"), std::string::npos) << c.what << "\n" << text;
        }
        else
        {
            EXPECT_EQ(text.find("Invalid dynamic cast"), std::string::npos) << c.what << "\n" << text;
        }
    }
}

// Every class the scenes look up by name finds its object and nothing under another name.
template <typename... T> void ExpectEachClassFound(CRecordingBack& back)
{
    (
        [&back]()
        {
            auto* object = new T();
            const std::wstring name = L"o_" + std::to_wstring(back.m_arObjects.size());
            back.AddRecord(name).m_pModel = object;
            EXPECT_EQ(back.GetObject<T>(name), object) << typeid(T).name();
            EXPECT_EQ(back.GetObject<T>(L"s_nothing"), nullptr) << typeid(T).name();
        }(),
        ...);
}

TEST(SceneTable, TypedLookupOfEveryClass)
{
    CRecordingBack back;
    ExpectEachClassFound<ParticleEngine::CParticleEffect, qorgame::CParticleSystem, qorgame::CStaticObject3D,
                         qorgame::CVideoObject3D, CAnimObject3D, CMaxAnim, CMaxAnim2, CSimpleFrameAnim, CROMoveSpline,
                         CROMoveTexture, CROAnimModelLoop, CROModelAnimatoinList, CROPlavaet, CROLuchi>(back);
    EXPECT_NE(back.GetObject<qorgame::CBaseGeometryObject>(L"o_0"), nullptr);
}

TEST(SceneTable, UpdateObjectsMovesOnlyLiveRecords)
{
    struct Case
    {
        const wchar_t* name;
        uint8_t visible, update, noUpdate;
        float speed, swing;
        bool updated;
        bool swings;
    };
    const Case cases[] = {
        // A visible, updating, unfrozen record turns by its speed and is updated.
        {L"live", 1, 1, 0, 2.0f, 0.0f, true, false},
        {L"still", 1, 1, 0, 0.0f, 0.0f, true, false},
        // Any of the three flags stops both the turn and the update.
        {L"hidden", 0, 1, 0, 2.0f, 0.0f, false, false},
        {L"noupdate", 1, 0, 0, 2.0f, 0.0f, false, false},
        {L"frozen", 1, 1, 1, 2.0f, 0.0f, false, false},
        // A swinging record swings whatever its flags.
        {L"swing", 1, 1, 0, 0.0f, 3.0f, true, true},
        {L"hiddenswing", 0, 1, 0, 0.0f, 3.0f, false, true},
    };
    CRecordingBack back;
    std::vector<CTrackedObject*> objects;
    for (const Case& c : cases)
    {
        SBackObject& record = back.AddRecord(c.name);
        auto* object = new CTrackedObject(c.name, nullptr);
        objects.push_back(object);
        record.m_pModel = object;
        record.m_bVisible = c.visible;
        record.m_bUpdate = c.update;
        record.m_bNoUpdate = c.noUpdate;
        record.m_fSpeed = c.speed;
        record.m_fSwingFreq = c.swing;
    }
    // A record without an object only swings.
    back.AddRecord(L"bare").m_fSwingFreq = 1.0f;

    back.UpdateObjects(0.25f);

    std::vector<std::wstring> swung;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        EXPECT_EQ(objects[i]->updates, c.updated ? 1 : 0) << c.name;
        EXPECT_EQ(objects[i]->lastCursor, nullptr) << c.name;
        EXPECT_FLOAT_EQ(objects[i]->turned, c.updated ? c.speed * 0.25f : 0.0f) << c.name;
        if (c.swings)
        {
            swung.push_back(std::wstring(L"UpdateSwing ") + c.name);
        }
    }
    swung.push_back(L"UpdateSwing bare");
    EXPECT_EQ(*back.journal, swung);
}

// Destroying a scene deletes every record object except the form's, each once, with the panel told first.
TEST(SceneTable, DestroyingDeletesRecordObjects)
{
    CRecordingSceneLogic logic;
    std::vector<std::wstring>& journal = logic.journal;
    CTrackedObject formWidget(L"w_button", &journal);
    {
        CRecordingBack back;
        SBackObject& a = back.AddRecord(L"s_a", L"t_a");
        a.m_pModel = new CTrackedObject(L"s_a", &journal);
        a.m_pTriangle = new CTrackedObject(L"t_a", &journal);
        back.AddRecord(L"", L"t_b").m_pTriangle = new CTrackedObject(L"t_b", &journal);
        SBackObject& form = back.AddRecord(L"w_button");
        form.m_pModel = &formWidget;
        form.m_bFormObject = 1;
        back.m_pFirstAmbient = new qorgame::CGManagerAmbientSound();
        back.m_pSecondAmbient = new qorgame::CGManagerAmbientSound();
        back.m_pManagedSounds = new qorgame::CGManagerSound();
    }
    const std::vector<std::wstring> expected = {L"ForgetObject s_a", L"Deleted s_a", L"Deleted t_a", L"Deleted t_b"};
    EXPECT_EQ(journal, expected);
}

} // namespace
