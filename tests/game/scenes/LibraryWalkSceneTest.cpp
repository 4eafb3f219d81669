// The library of back 11: its rules as tables (bay depths, blur alphas, the eased move) and the scene played
// headless through the wing's door in slot 48, back 11 and its library door (tests/support/DemoSceneFixture.h):
// the bays placed at every start without drift, the walk with its sound, bay actions and blocked input, the way
// forward taken away at the last bay, the way out at the first, the hint's jump and its query, the camera at the
// markers, the field of view after a re-initialisation, the resume re-running the bay's action, and the door marked
// across a save. Nothing may log an error.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/EngineGlobals.h"
#include "effects/ROLuchi.h"
#include "effects/ROSimpleDerevo.h"
#include "mesh/SubMesh.h"
#include "objects/Camera.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "render/BaseRenderSystem.h"
#include "scenes/Level_e8B11_1.h"
#include "support/DemoClassTest.h"

namespace
{

const wchar_t* const kLibraryLocation = L"e8back_11.xml";
const wchar_t* const kForwardZone = L"TPO_e8b11_1sek2_e8b11_1sek3";
const wchar_t* const kBackZone = L"TPO_e8b11_1_back";

TEST(LibraryWalkRules, BaysStandEvery855UnitsFrom1046)
{
    const float depths[CLevel_e8B11_1::kSections] = {-1046.0f, -1901.0f, -2756.0f, -3611.0f, -4466.0f, -5321.0f};
    for (int32_t k = 0; k < CLevel_e8B11_1::kSections; ++k)
    {
        EXPECT_FLOAT_EQ(CLevel_e8B11_1::SectionDepth(k), depths[k]) << "bay " << k;
    }
}

TEST(LibraryWalkRules, BlurFadesInBetweenTheLookedAtBayAndTheOneBefore)
{
    struct SCase
    {
        float layerY, cameraY, alpha;
    };
    const SCase cases[] = {
        {-1046.0f, 0.0f, 0.0f},     // the bay looked at
        {-1901.0f, 0.0f, 0.0f},     // beyond it
        {-1046.0f, -855.0f, 1.0f},  // the bay just passed
        {-1046.0f, -427.5f, 0.5f},  // half way past it
        {-1046.0f, -213.75f, 0.25f},
        {-1046.0f, -2565.0f, 1.0f}, // long passed
        {-1046.0f, 1.0f, 0.0f},     // a hair short of it
    };
    for (const SCase& c : cases)
    {
        EXPECT_NEAR(CLevel_e8B11_1::BlurAlpha(c.layerY, c.cameraY), c.alpha, 1e-5f)
            << "layer " << c.layerY << ", camera " << c.cameraY;
    }
}

TEST(LibraryWalkRules, TheMoveEasesInAndOut)
{
    const qorgame::Vec3f from{0.0f, 0.0f, 0.0f};
    const qorgame::Vec3f to{0.0f, -855.0f, 0.0f};
    struct SCase
    {
        float progress, y;
    };
    // y = -855 (1 - m), m = 0.5 - 0.5 cos(progress pi).
    const SCase cases[] = {{1.0f, 0.0f}, {0.75f, -125.2121f}, {0.5f, -427.5f}, {0.25f, -729.7879f}, {0.0f, -855.0f}};
    for (const SCase& c : cases)
    {
        const qorgame::Vec3f at = CLevel_e8B11_1::EasedPosition(from, to, c.progress);
        EXPECT_NEAR(at.y, c.y, 1e-2f) << "progress " << c.progress;
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        EXPECT_FLOAT_EQ(at.z, 0.0f);
    }
}

class LibraryWalkSceneTest : public qortest::DemoClassTest<CLevel_e8B11_1>
{
protected:
    CLevel_e8B11_1* Library() { return Level(); }
    // Back 11's door into the library again, from back 11 on top.
    void ReenterLibrary()
    {
        WaitForScene(kLibraryLocation);
        ASSERT_EQ(Top(), kLibraryLocation);
        OpenDoor(SceneFile(), kLibraryLocation);
    }
    // Frames until the camera's move has ended.
    void SettleMove(CLevel_e8B11_1* library)
    {
        RunUntil(40, [&] { return library->GetMoveProgress() == 0.0f; });
        Frames(2);
    }
    static float ObjectY(CLevel_e8B11_1* library, const wchar_t* name)
    {
        auto* object = library->GetObject<qorgame::CBaseGeometryObject>(name);
        EXPECT_NE(object, nullptr) << qorcore::WideToUtf8String(name);
        return object != nullptr ? object->GetPosition3D().y : 0.0f;
    }
    // The floor's texture coordinates as its buffer holds them now.
    static std::vector<float> FloorTexCoords(CLevel_e8B11_1* library)
    {
        std::vector<float> coords;
        qorgame::CStaticObject3D* floor = library->GetModel(L"s_pol");
        qorcore::CSubMesh sub;
        if (floor == nullptr || !floor->GetMesh().GetSubMesh(0, sub) || sub.m_listVertexBuffer.size() < 2)
        {
            ADD_FAILURE() << "the floor has no texture coordinates";
            return coords;
        }
        qorcore::CVertexBuffer& stream = sub.m_listVertexBuffer[1];
        void* data = nullptr;
        if (!stream.Lock(&data, 0) || data == nullptr)
        {
            ADD_FAILURE() << "the floor's texture coordinates cannot be read";
            return coords;
        }
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (int32_t i = 0; i < sub.m_iCountVertex; ++i)
        {
            float uv[2];
            std::memcpy(uv, bytes + static_cast<size_t>(i) * stream.GetSizeElement(), sizeof(uv));
            coords.push_back(uv[0]);
            coords.push_back(uv[1]);
        }
        stream.Unlock();
        return coords;
    }
};

} // namespace

TEST_F(LibraryWalkSceneTest, EveryStartPlacesTheBaysAsTheFirstDid)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B11_1* library = Library();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetSection(), 0);
    EXPECT_FLOAT_EQ(library->GetCameraPos().y, 0.0f);
    for (int32_t k = 0; k < CLevel_e8B11_1::kSections; ++k)
    {
        const std::wstring picture = L"e8back_11_1_sec" + std::to_wstring(k + 1);
        EXPECT_FLOAT_EQ(ObjectY(library, picture.c_str()), CLevel_e8B11_1::SectionDepth(k)) << "bay " << k;
    }
    // Effects move their models: the glare's rays and the cobweb's swayed model.
    auto* glare = library->GetObject<CROLuchi>(L"a_sec2_zasvet_over_left");
    auto* web = library->GetObject<CROSimpleDerevo>(L"a_sec1_pautyna_01");
    ASSERT_TRUE(glare != nullptr && glare->GetModel() != nullptr);
    ASSERT_TRUE(web != nullptr && web->GetModel() != nullptr);
    EXPECT_FLOAT_EQ(glare->GetModel()->GetPosition3D().y, CLevel_e8B11_1::SectionDepth(1));
    EXPECT_FLOAT_EQ(web->GetModel()->GetPosition3D().y, CLevel_e8B11_1::SectionDepth(0));
    // Blur layers: eleven places, the one the data leave out empty, every layer clear at the first bay.
    ASSERT_EQ(library->GetBlurLayers().size(), 11u);
    EXPECT_EQ(library->GetBlurLayers()[8], nullptr) << "the data have no s_e8b7spilka_blur";
    for (qorgame::CBaseGeometryObject* layer : library->GetBlurLayers())
    {
        if (layer != nullptr)
        {
            EXPECT_FLOAT_EQ(layer->GetAlpha(), 0.0f);
        }
    }

    qorgame::CStaticObject3D* model = library->GetModel(L"e8back_11_1");
    qorgame::CStaticObject3D* floor = library->GetModel(L"s_pol");
    ASSERT_TRUE(model != nullptr && floor != nullptr);
    const qorgame::Vec3f modelAt = model->GetPosition3D();
    // The file puts the end wall at the origin: 14 to the right, 670 behind the last bay.
    EXPECT_FLOAT_EQ(modelAt.x, 14.0f);
    EXPECT_FLOAT_EQ(modelAt.y, CLevel_e8B11_1::SectionDepth(5) - 670.0f);
    EXPECT_FLOAT_EQ(modelAt.z, 0.0f);
    EXPECT_FLOAT_EQ(floor->GetPosition3D().y, 149.0f);
    EXPECT_FLOAT_EQ(floor->GetPosition3D().z, -325.0f);
    EXPECT_FALSE(floor->GetRender2D());
    const std::vector<float> coords = FloorTexCoords(library);
    // The file's corners (u and v 0 or 1 on every vertex) repeated 6 x 10.
    ASSERT_GE(coords.size(), 8u);
    bool farCorner = false;
    for (size_t i = 0; i + 1 < coords.size(); i += 2)
    {
        EXPECT_TRUE(coords[i] == 0.0f || coords[i] == 6.0f) << "u " << coords[i];
        EXPECT_TRUE(coords[i + 1] == 0.0f || coords[i + 1] == 10.0f) << "v " << coords[i + 1];
        farCorner = farCorner || (coords[i] == 6.0f && coords[i + 1] == 10.0f);
    }
    EXPECT_TRUE(farCorner);

    // Three more entries, each out through the first bay's way back: nothing drifts.
    for (int entry = 0; entry < 3; ++entry)
    {
        Click(RecordPoint(SceneFile(), kBackZone));
        ReenterLibrary();
        ASSERT_FALSE(HasFatalFailure());
        library = Library();
        ASSERT_NE(library, nullptr);
        model = library->GetModel(L"e8back_11_1");
        ASSERT_NE(model, nullptr);
        EXPECT_FLOAT_EQ(model->GetPosition3D().x, modelAt.x) << "entry " << entry + 2;
        EXPECT_FLOAT_EQ(model->GetPosition3D().y, modelAt.y) << "entry " << entry + 2;
        EXPECT_EQ(FloorTexCoords(library), coords) << "entry " << entry + 2;
    }
    ExpectNoErrors();
}

TEST_F(LibraryWalkSceneTest, AWalkForwardEasesTheCameraAndIgnoresInputMeanwhile)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B11_1* library = Library();
    ASSERT_NE(library, nullptr);
    const int sounds = SoundCount(CLevel_e8B11_1::kMoveSound);
    ASSERT_TRUE(RunAction(SceneFile(), L"e8b11_1_forward"));
    EXPECT_EQ(library->GetSection(), 1);
    EXPECT_FLOAT_EQ(library->GetMoveProgress(), 1.0f);
    EXPECT_FLOAT_EQ(library->GetMoveTo().y, -855.0f);
    EXPECT_EQ(SoundCount(CLevel_e8B11_1::kMoveSound), sounds + 1);
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_sec_2"), 1);
    EXPECT_FALSE(library->IsIdle()) << "the input block keeps the scene busy";

    // Half the move: progress 0.5, the camera half way.
    Frames(5);
    EXPECT_NEAR(library->GetMoveProgress(), 0.5f, 1e-4f);
    EXPECT_NEAR(library->GetCameraPos().y, -427.5f, 0.05f);
    // Meanwhile forward, backward and a click on the way forward change nothing.
    ASSERT_TRUE(RunAction(SceneFile(), L"e8b11_1_forward"));
    ASSERT_TRUE(RunAction(SceneFile(), L"e8b11_1_backward"));
    EXPECT_EQ(library->GetSection(), 1);
    EXPECT_FLOAT_EQ(library->GetMoveTo().y, -855.0f);
    Click(RecordPoint(SceneFile(), kForwardZone));
    EXPECT_EQ(library->GetSection(), 1) << "a click during the move is ignored";
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_sec_3"), 0);
    SettleMove(library);
    EXPECT_EQ(library->GetCameraPos().y, -855.0f) << "the move ends exactly on its target";
    EXPECT_FLOAT_EQ(library->GetMoveProgress(), 0.0f);
    // The first bay's blur is now fully in, the second's still clear.
    ASSERT_NE(library->GetBlurLayers()[0], nullptr);
    ASSERT_NE(library->GetBlurLayers()[2], nullptr);
    EXPECT_FLOAT_EQ(library->GetBlurLayers()[0]->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(library->GetBlurLayers()[2]->GetAlpha(), 0.0f);

    // Once still, the arrow forward walks on; the way back walks back.
    Click(RecordPoint(SceneFile(), kForwardZone));
    EXPECT_EQ(library->GetSection(), 2);
    SettleMove(library);
    EXPECT_FLOAT_EQ(library->GetCameraPos().y, -1710.0f);
    Click(RecordPoint(SceneFile(), kBackZone));
    EXPECT_EQ(library->GetSection(), 1);
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_sec_2"), 2);
    SettleMove(library);
    EXPECT_FLOAT_EQ(library->GetCameraPos().y, -855.0f);
    ExpectNoErrors();
}

TEST_F(LibraryWalkSceneTest, TheWayForwardIsGoneAtTheLastBayAndTheWayBackLeavesAtTheFirst)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B11_1* library = Library();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(Value(L"portal", CLevel_e8B11_1::kPortalName), 1);
    // The arrow forward is drawn exactly while its way is there.
    const auto arrowShown = [&] { return Visible(SceneFile(), RecordIndex(SceneFile(), L"s_e8b11_1_forward")); };
    EXPECT_TRUE(arrowShown());
    // The wing's scripted solve: the arrow forward, bay after bay; the way forward gone only at the last.
    EXPECT_FALSE(Done());
    Solve(
        [&](size_t step)
        {
            const int32_t bay = static_cast<int32_t>(step) + 1;
            EXPECT_EQ(library->GetSection(), bay);
            EXPECT_EQ(Value(L"portal", CLevel_e8B11_1::kPortalName) == 1, bay != 5) << "bay " << bay;
            EXPECT_EQ(arrowShown(), bay != 5) << "bay " << bay;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(library->GetSection(), 5);
    EXPECT_TRUE(Done());
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_sec_6"), 1);
    ASSERT_TRUE(RunAction(SceneFile(), L"e8b11_1_backward"));
    EXPECT_EQ(library->GetSection(), 4);
    EXPECT_EQ(Value(L"portal", CLevel_e8B11_1::kPortalName), 1) << "the way forward is back";
    EXPECT_TRUE(arrowShown()) << "and its arrow";
    SettleMove(library);
    library->MoveSections(-4);
    SettleMove(library);
    EXPECT_EQ(library->GetSection(), 0);
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_open_b11"), 0);
    Click(RecordPoint(SceneFile(), kBackZone));
    WaitForScene(kLibraryLocation);
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_open_b11"), 1);
    EXPECT_EQ(library->GetSection(), 0) << "leaving moves nothing";
    ExpectNoErrors();
}

TEST_F(LibraryWalkSceneTest, TheHintJumpsToTheTasksBayAndAQueryOnlyAnswers)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B11_1* library = Library();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(Value(L"find", L"e8b11_1_pests"), 1) << "the first entry opens the last bay's task";
    EXPECT_EQ(CLevel_e8B11_1::HintTargetSection(), 5);
    EXPECT_TRUE(library->FindHint(0));

    // The hint table: the first group with an open value wins.
    struct SCase
    {
        const wchar_t* value;
        int32_t section;
    };
    const SCase cases[] = {{L"e8b11_1_krystal", 1},     {L"e8b11_1r9_first_open", 1}, {L"e8b11_1_spirit", 2},
                           {L"e8b28podskazkaobelisk", 2}, {L"e8b11_1_portal", 4},      {L"e8b100runkniga", 4},
                           {L"e8b7spilka", 4},            {L"e8b100dihlofkniga", 5}};
    SetValue(L"find", L"e8b11_1_pests", 0);
    EXPECT_EQ(CLevel_e8B11_1::HintTargetSection(), -1);
    for (const SCase& c : cases)
    {
        SetValue(L"find", c.value, 1);
        EXPECT_EQ(CLevel_e8B11_1::HintTargetSection(), c.section) << qorcore::WideToUtf8String(c.value);
        SetValue(L"find", c.value, 3);
        EXPECT_EQ(CLevel_e8B11_1::HintTargetSection(), -1) << "only an open value counts";
    }
    SetValue(L"find", L"e8b11_1_spirit", 1);
    SetValue(L"find", L"e8b11_1_pests", 1);
    EXPECT_EQ(CLevel_e8B11_1::HintTargetSection(), 2) << "the earlier group wins";
    SetValue(L"find", L"e8b11_1_spirit", 3);

    // A query: an answer, no move, no sound, no bay action.
    const int sounds = SoundCount(CLevel_e8B11_1::kMoveSound);
    EXPECT_EQ(library->ProcessHint(static_cast<int32_t>(CLevel_e8B11_1::kHintSearchOnly | 0x1)),
              CLevel_e8B11_1::kHintInOtherSection);
    EXPECT_EQ(library->GetSection(), 0);
    EXPECT_FLOAT_EQ(library->GetMoveProgress(), 0.0f);
    EXPECT_EQ(SoundCount(CLevel_e8B11_1::kMoveSound), sounds);

    // The hint: one move straight to the last bay, running only its action, which marks the door.
    EXPECT_FALSE(DoorMarked());
    library->ProcessHint(0x1);
    EXPECT_EQ(library->GetSection(), 5);
    EXPECT_FLOAT_EQ(library->GetMoveTo().y, 5.0f * -855.0f);
    EXPECT_EQ(SoundCount(CLevel_e8B11_1::kMoveSound), sounds + 1);
    for (int32_t bay = 1; bay <= 5; ++bay)
    {
        EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_sec_" + std::to_wstring(bay)), 0) << "bay " << bay;
    }
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_sec_6"), 1);
    EXPECT_EQ(library->ProcessHint(0x1), 0) << "a hint during the move finds nothing here";
    EXPECT_EQ(library->GetSection(), 5);
    Frames(4);
    EXPECT_GT(library->GetCameraPos().y, -4275.0f);
    SettleMove(library);
    EXPECT_FLOAT_EQ(library->GetCameraPos().y, -4275.0f) << "the 0.5 s move ends on the last bay";
    EXPECT_TRUE(DoorMarked());
    EXPECT_NE(Value(L"find", L"e8b11_1_pests"), 1) << "the task is done";
    // At the task's bay a query answers what the scene's own search does.
    EXPECT_NE(library->ProcessHint(static_cast<int32_t>(CLevel_e8B11_1::kHintSearchOnly | 0x1)),
              CLevel_e8B11_1::kHintInOtherSection);

    // A resume re-runs the bay's action.
    library->OnUnPauseBack();
    EXPECT_EQ(ActionCount(SceneFile(), L"e8b11_1_sec_6"), 2);

    // The mark survives a save and resume, and the resumed game's library lays its floor as the first did.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    ASSERT_EQ(Shown(), SceneFile());
    library = Library();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetSection(), 0);
    const std::vector<float> coords = FloorTexCoords(library);
    ASSERT_FALSE(coords.empty());
    for (size_t i = 0; i + 1 < coords.size(); i += 2)
    {
        EXPECT_TRUE(coords[i] == 0.0f || coords[i] == 6.0f) << "u " << coords[i];
        EXPECT_TRUE(coords[i + 1] == 0.0f || coords[i + 1] == 10.0f) << "v " << coords[i + 1];
    }
    ExpectNoErrors();
}

TEST_F(LibraryWalkSceneTest, TheMarkersDrawInPerspectiveAndTheFieldOfViewFollowsTheView)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B11_1* library = Library();
    ASSERT_NE(library, nullptr);
    ASSERT_NE(g_pCamera, nullptr);
    ASSERT_TRUE(RunAction(SceneFile(), L"e8b11_1_forward"));
    SettleMove(library);
    const SBackObject& begin = library->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), L"s_beg_render"))];
    const SBackObject& end = library->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), L"s_end_render"))];
    EXPECT_TRUE(begin.m_bCustomRender != 0 && end.m_bCustomRender != 0);

    EXPECT_FLOAT_EQ(library->GetFovX(), 36.0f) << "the factory's view until a re-initialisation";
    EXPECT_FLOAT_EQ(library->GetFovY(), 24.0f);
    library->RenderEntry(begin);
    EXPECT_EQ(g_pCamera->GetProjectionType(), qorgame::EPT_PERSPECTIVE);
    EXPECT_FLOAT_EQ(g_pCamera->GetFovX(), 36.0f);
    EXPECT_FLOAT_EQ(g_pCamera->GetFovY(), 24.0f);
    EXPECT_FLOAT_EQ(g_pCamera->GetNearDist(), 24.529f);
    EXPECT_FLOAT_EQ(g_pCamera->GetFarDist(), 10000.0f);
    EXPECT_FLOAT_EQ(g_pCamera->GetPosition().y, -855.0f);
    library->RenderEntry(end);
    EXPECT_EQ(g_pCamera->GetProjectionType(), qorgame::EPT_ORTHOGRAPHIC);
    EXPECT_FLOAT_EQ(g_pCamera->GetPosition().y, 1010.0f);

    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    ASSERT_NE(render, nullptr);
    ASSERT_GT(render->GetSizeGraphicsX(), 0.0f);
    library->ReInit();
    const float fovX = render->GetOrthoFovX() / render->GetSizeGraphicsX() * 36.0f;
    EXPECT_FLOAT_EQ(library->GetFovX(), fovX);
    EXPECT_FLOAT_EQ(library->GetFovY(), render->GetOrthoFovY() / render->GetOrthoFovX() * fovX);
    library->RenderEntry(begin);
    EXPECT_FLOAT_EQ(g_pCamera->GetFovX(), fovX);
    library->RenderEntry(end);
    ExpectNoErrors();
}
