// Saved positions that are no place in a scene (not a number, infinite, or farther than a million units) leave their
// records where the profile is read, which says so in one log line: a scene that restores its saved states after the
// read keeps the scene file's placement for the object. Every other saved field of the same object still applies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SceneObjectsFixture.h"
#include "core/DebugLog.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "saves/SaveAccessors.h"
#include "scene/BaseBack.h"
#include "support/LogCapture.h"
#include "support/ProfileReadBack.h"

namespace
{

using qorgame::Vec3f;

// A scene of plain records whose models and pick meshes are real geometry objects, owned by the scene.
class CPlacementBack : public CBaseBack
{
public:
    explicit CPlacementBack(const wchar_t* name) { SetName(name); }

    int32_t Add(const std::wstring& model, const std::wstring& triangle)
    {
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
        record.m_pModel = new qorgame::CStaticObject3D();
        record.m_pTriangle = new qorgame::CTriangleObject3D();
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        m_mapModels.emplace(model, index);
        m_mapTriangles.emplace(triangle, index);
        m_arObjects.push_back(record);
        return index;
    }
    SBackObject& At(int32_t index) { return m_arObjects[static_cast<size_t>(index)]; }
    qorgame::CBaseGeometryObject* Model(int32_t index)
    {
        return dynamic_cast<qorgame::CBaseGeometryObject*>(m_arObjects[static_cast<size_t>(index)].m_pModel);
    }
    qorgame::CBaseGeometryObject* Mesh(int32_t index)
    {
        return dynamic_cast<qorgame::CBaseGeometryObject*>(m_arObjects[static_cast<size_t>(index)].m_pTriangle);
    }
};

int PlacementLogLines(const std::string& log)
{
    int lines = 0;
    for (size_t at = log.find("saved positions not finite"); at != std::string::npos;
         at = log.find("saved positions not finite", at + 1))
    {
        ++lines;
    }
    return lines;
}

bool PlacementSame(const Vec3f& a, const Vec3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && std::signbit(a.x) == std::signbit(b.x);
}

// The profile's record of a name, null when it has none.
const qorgame::SSaveValue* PlacementSavedValue(CBaseBack& scene, const std::wstring& name)
{
    for (const qorgame::SSaveValue& value : scene.GetSaveInfo()->Values)
    {
        if (value.Name == name)
        {
            return &value;
        }
    }
    return nullptr;
}

class SceneSavedPlacement : public scenetest::FreshProfile
{
protected:
    void SetUp() override
    {
        scenetest::FreshProfile::SetUp();
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
    }
    void TearDown() override
    {
        qorcore::DestroyGlobalDebugLogs();
        scenetest::FreshProfile::TearDown();
    }
};

TEST_F(SceneSavedPlacement, OnlyAPlaceInReachIsAppliedTheRestKeepTheFilesPlacement)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const Vec3f own(7.0f, 8.0f, 9.0f);
    struct SCase
    {
        const char* what;
        Vec3f saved;
        bool applied;
    };
    const SCase cases[] = {
        {"a plain place", Vec3f(-120.0f, 0.0f, 35.5f), true},
        {"negative zero", Vec3f(-0.0f, 0.0f, -0.0f), true},
        {"at the limit of reach", Vec3f(1.0e6f, -1.0e6f, 0.0f), true},
        {"not a number", Vec3f(kNaN, 0.0f, 0.0f), false},
        {"not a number in z", Vec3f(0.0f, 0.0f, kNaN), false},
        {"plus infinity", Vec3f(0.0f, kInf, 0.0f), false},
        {"minus infinity", Vec3f(0.0f, 0.0f, -kInf), false},
        {"a billion units away", Vec3f(1.0e9f, 0.0f, 0.0f), false},
        {"the largest float", Vec3f(0.0f, 0.0f, -std::numeric_limits<float>::max()), false},
    };
    for (const bool region : {false, true})
    {
        for (const bool byMesh : {false, true})
        {
            for (const SCase& c : cases)
            {
                SCOPED_TRACE(testing::Message()
                             << c.what << (region ? ", region" : ", own") << (byMesh ? ", mesh" : ""));
                qorgame::GetCurrentPlayer().Clear();
                CPlacementBack parent(L"e3back_1.xml");
                CPlacementBack scene(L"e3back_2.xml");
                if (region)
                {
                    scene.OpenBack(nullptr, &parent);
                }
                const int32_t index = scene.Add(L"s_obj", L"t_obj");
                scene.Model(index)->SetPosition3D(own);
                scene.Mesh(index)->SetPosition3D(own);
                scene.At(index).m_bVisible = 0;
                qorgame::SSaveValue value;
                value.Name = byMesh ? L"t_obj" : L"s_obj";
                value.Mask = qorgame::SAVE_MASK_POSITION | qorgame::SAVE_MASK_VISIBLE;
                value.Flags = qorgame::SAVE_FLAG_VISIBLE;
                value.Position = c.saved;
                scene.GetSaveInfo()->Values.push_back(value);

                qortest::LogCapture log;
                qorgame::GetCurrentPlayer().Name = L"Ann";
                ASSERT_TRUE(qortest::ReadBackThroughItsFile(qorgame::GetCurrentPlayer()));
                scene.RestoreSavedStates();
                EXPECT_EQ(PlacementLogLines(log.Text()), c.applied ? 0 : 1);
                const Vec3f expected = c.applied ? c.saved : own;
                EXPECT_TRUE(PlacementSame(scene.Model(index)->GetPosition3D(), expected));
                EXPECT_TRUE(PlacementSame(scene.Mesh(index)->GetPosition3D(), byMesh ? expected : own));
                EXPECT_EQ(scene.At(index).m_bVisible, 1) << "the object's other saved fields still apply";
                // A refused place leaves the record, the object's other values stay: the next read and start
                // neither apply nor report it again.
                const qorgame::SSaveValue* saved = PlacementSavedValue(scene, value.Name);
                ASSERT_NE(saved, nullptr);
                EXPECT_EQ((saved->Mask & qorgame::SAVE_MASK_POSITION) != 0, c.applied);
                EXPECT_EQ(saved->Mask & qorgame::SAVE_MASK_VISIBLE, qorgame::SAVE_MASK_VISIBLE);
                qortest::LogCapture again;
                ASSERT_TRUE(qortest::ReadBackThroughItsFile(qorgame::GetCurrentPlayer()));
                scene.RestoreSavedStates();
                EXPECT_EQ(PlacementLogLines(again.Text()), 0);
            }
        }
    }
}

// However many places the profile refuses, in however many scenes, the read says so once, with their count and the
// first.
TEST_F(SceneSavedPlacement, AReadReportsItsRefusedPlacesInOneLine)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    CPlacementBack other(L"e3back_1.xml");
    other.Add(L"s_far", L"t_far");
    qorgame::SSaveValue far;
    far.Name = L"s_far";
    far.Mask = qorgame::SAVE_MASK_POSITION | qorgame::SAVE_MASK_VISIBLE;
    far.Position = Vec3f(0.0f, 2.0e6f, 0.0f);
    other.GetSaveInfo()->Values.push_back(far);
    CPlacementBack scene(L"e3back_2.xml");
    const wchar_t* const names[] = {L"s_a", L"s_b", L"s_c"};
    for (const wchar_t* name : names)
    {
        scene.Add(name, std::wstring(L"t") + name);
        // Only a position was saved: the record goes with it.
        qorgame::SSaveValue value;
        value.Name = name;
        value.Mask = qorgame::SAVE_MASK_POSITION;
        value.Position = Vec3f(kNaN, kNaN, kNaN);
        scene.GetSaveInfo()->Values.push_back(value);
    }
    qortest::LogCapture log;
    qorgame::GetCurrentPlayer().Name = L"Ann";
    ASSERT_TRUE(qortest::ReadBackThroughItsFile(qorgame::GetCurrentPlayer()));
    scene.RestoreSavedStates();
    const std::string text = log.Text();
    EXPECT_EQ(PlacementLogLines(text), 1);
    EXPECT_NE(text.find("CBasePlayers::ReadPlayer. 4 saved positions not finite or out of reach, the scenes' own kept "
                        "(first: s_far of e3back_1.xml)"),
              std::string::npos)
        << text;
    // Only a position was saved: the record goes with it; the other keeps what else it held.
    EXPECT_TRUE(scene.GetSaveInfo()->Values.empty());
    ASSERT_EQ(other.GetSaveInfo()->Values.size(), 1u);
    EXPECT_EQ(other.GetSaveInfo()->Values[0].Mask, qorgame::SAVE_MASK_VISIBLE);
    for (int32_t index = 0; index < 3; ++index)
    {
        EXPECT_TRUE(std::isfinite(scene.Model(index)->GetPosition3D().x));
    }
}

} // namespace
