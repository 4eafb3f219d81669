// The pointer over the doors of the hall, the wing and the wing's rooms: over every open door the panel trades the
// game cursor for the door's way arrow, so the arrow must be there to stand in for it; a door without one would make
// the pointer vanish and leave the player nothing that says the door can be clicked. Only a portal carries one: on
// any other record the scene would draw the arrow at its origin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/StaticObject3D.h"
#include "support/DemoSceneFixture.h"
#include "support/WingDoors.h"

namespace
{

using qortest::demoscene::kHall;
using qortest::demoscene::kWing;

class PortalPointerWingTest : public qortest::DemoSceneTest
{
protected:
    // The open doors of the scene: its "portal" objects in play, by their click zones.
    static std::vector<std::wstring> OpenDoors(const std::wstring& scene)
    {
        std::vector<std::wstring> zones;
        CBaseLevel* level = Scene(scene);
        if (level == nullptr || level->m_mapInfo.count(L"portal") == 0)
        {
            return zones;
        }
        const auto portals = level->m_mapInfo.find(L"portal");
        for (const SInfoObject& entry : portals->second)
        {
            const SBackObject& record = level->m_arObjects[static_cast<size_t>(entry.ind)];
            if (record.m_iState == 1 && record.m_pTriangle != nullptr)
            {
                zones.push_back(record.m_sTriangleModel);
            }
        }
        return zones;
    }

    // Over each open door of the scene on top: the way arrow, a loaded model with a picture, stands where the
    // pointer is; the number of doors checked.
    size_t ExpectArrowsOverDoors(const std::wstring& scene)
    {
        const std::vector<std::wstring> doors = OpenDoors(scene);
        CGamePanel* panel = GetLogicGamePanel();
        for (const std::wstring& zone : doors)
        {
            SCOPED_TRACE(qorcore::WideToUtf8String(scene + L" " + zone));
            MoveTo(RecordPoint(scene, zone));
            Frames(1);
            EXPECT_EQ(panel->GetCursorKind(), 6) << "no way cursor over the door";
            auto* arrow = dynamic_cast<qorgame::CStaticObject3D*>(panel->m_pArrowObject);
            EXPECT_NE(arrow, nullptr) << "the pointer vanishes over the door: no way arrow";
            if (arrow == nullptr)
            {
                continue;
            }
            EXPECT_GT(arrow->GetMesh().GetCountFaces(), 0) << "the way arrow has no model";
            qorcore::CTexture picture;
            EXPECT_TRUE(arrow->GetMesh().GetTexture(0, 0, picture)) << "the way arrow has no picture";
            const qorgame::Vec3f at = arrow->GetPosition3D();
            const qorgame::Vec3f pointer = cursor->GetPosition3D(true);
            EXPECT_NEAR(at.x, pointer.x, 30.0f) << "the arrow is not at the pointer";
            EXPECT_NEAR(at.z, pointer.z, 30.0f) << "the arrow is not at the pointer";
        }
        MoveTo({1358, 8});
        // The application's frame puts the default cursor back before each update; the headless frame does not.
        cursor->SetVisible(true);
        ExpectArrowsOnlyOnPortals(scene);
        return doors.size();
    }

    // A way arrow serves only as a portal's pointer: on any other record the scene draws it where it stands, at its
    // origin in the middle of the screen.
    static void ExpectArrowsOnlyOnPortals(const std::wstring& scene)
    {
        CBaseLevel* level = Scene(scene);
        ASSERT_NE(level, nullptr);
        std::vector<bool> portal(level->m_arObjects.size(), false);
        if (const auto portals = level->m_mapInfo.find(L"portal"); portals != level->m_mapInfo.end())
        {
            for (const SInfoObject& entry : portals->second)
            {
                if (entry.ind >= 0 && static_cast<size_t>(entry.ind) < portal.size())
                {
                    portal[static_cast<size_t>(entry.ind)] = true;
                }
            }
        }
        for (size_t i = 0; i < level->m_arObjects.size(); ++i)
        {
            const std::wstring& model = level->m_arObjects[i].m_sNameModel;
            EXPECT_TRUE(model.rfind(L"arrow_", 0) != 0 || portal[i])
                << "record " << i << " draws the way arrow " << qorcore::WideToUtf8String(model) << " in the scene";
        }
    }
};

} // namespace

// The hall's arch and green door, every door of the wing and its way back, and each room's way back to the wing.
TEST_F(PortalPointerWingTest, EveryDoorShowsItsWayArrowAtThePointer)
{
    StartToHall();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(ExpectArrowsOverDoors(kHall), 1u);
    Click(RecordPoint(kHall, qortest::demoscene::kHallWingArchZone));
    WaitForScene(kWing);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::wstring> wingDoors = OpenDoors(kWing);
    EXPECT_GT(ExpectArrowsOverDoors(kWing), 20u);
    // The rooms: the doors that lead to a plain scene with doors of its own, each left again through its way back.
    int rooms = 0;
    for (const std::wstring& zone : wingDoors)
    {
        const std::wstring room = zone.substr(4);
        if (room == L"demo_hall.xml")
        {
            continue;
        }
        CBaseLevel* level = Scene(room);
        // A mini-game's own way out is its panel's, not a door.
        if (level == nullptr || level->m_bIsRegion || level->m_mapInfo.count(L"portal") == 0 ||
            room.find(L"_mg") != std::wstring::npos)
        {
            continue;
        }
        SCOPED_TRACE(qorcore::WideToUtf8String(room));
        OpenDoor(room);
        ASSERT_FALSE(HasFatalFailure());
        // A tutorial message the room shows on entry is read and closed first.
        Frames(10);
        qortest::CloseTutorialMessage(*this);
        EXPECT_GT(ExpectArrowsOverDoors(room), 0u) << "a room without a way back";
        ++rooms;
        Click(RecordPoint(room, L"TPO_demo_wing.xml"));
        WaitForScene(kWing);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_GT(rooms, 0);
    // Back in the hall through the wing's way back: both of its doors now.
    Click(RecordPoint(kWing, L"TPO_demo_hall.xml"));
    WaitForScene(kHall);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ExpectArrowsOverDoors(kHall), 2u);
    ExpectNoErrors();
}
