// The wing resumed from a profile that saved hostile values for every model and pick mesh of the wing, of every
// door's scene and of every location a region opens over: a position that is not a number, infinite or a billion
// units away, and beside it a number (-1, the least and the greatest int32, a billion) and a float (not a number,
// the infinities, the least float) of the kind a class restores its stage or its time from; the scene of a class the
// walk skips has its objects but the first placed within reach instead (a million units away, or a hair from the
// origin), where the scene keeps them; the logic values only a class moves on hold numbers it never writes. After the
// resume every door still opens, plays its skip (ended within 30 s of game time) or its short scripted solve, as the
// whole-game walk does, counts as done and leads back to the wing; each scene kept its own placements, the read of the
// profile said so once, and nothing else was reported. The doors are walked in parts, one CTest entry each.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "objects/BaseGeometryObject.h"
#include "saves/InfoPlayer.h"
#include "saves/SaveAccessors.h"
#include "shell/GamePanel.h"
#include "support/DemoSceneFixture.h"
#include "support/TestShards.h"
#include "support/WingDoors.h"

namespace
{

using qortest::SWingDoor;

// The parts the doors are walked in: one a CTest entry (the program's SHARDS).
constexpr int kHostileParts = 8;
// The game time a skip may take, from the panel's button to the class done.
constexpr int kSkipLimit = 30;

std::string HostileAscii(const std::wstring& text)
{
    return qorcore::WideToUtf8String(text);
}

// The model and pick-mesh names a scene file of the data root lists ("NameModel", "TriangleModel").
std::vector<std::wstring> HostileSceneObjectNames(const std::wstring& scene)
{
    namespace fs = std::filesystem;
    const char* root = std::getenv("QOR_DATA_ROOT");
    std::vector<std::wstring> names;
    if (root == nullptr)
    {
        return names;
    }
    for (const fs::directory_entry& part : fs::directory_iterator(root))
    {
        const fs::path file = part.path() / "data" / "level" / HostileAscii(scene);
        std::ifstream in(file);
        if (!part.is_directory() || !in)
        {
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        const std::string xml = text.str();
        for (const char* attribute : {" NameModel=\"", " TriangleModel=\""})
        {
            const std::string key = attribute;
            for (size_t at = xml.find(key); at != std::string::npos; at = xml.find(key, at + 1))
            {
                const size_t begin = at + key.size();
                const size_t end = xml.find('"', begin);
                if (end != std::string::npos && end > begin)
                {
                    names.push_back(qorcore::Utf8ToWideString(xml.substr(begin, end - begin)));
                }
            }
        }
        break;
    }
    return names;
}

// The hostile positions, given in turn.
qorgame::Vec3f HostilePosition(size_t turn)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const qorgame::Vec3f kinds[] = {
        qorgame::Vec3f(kNaN, kNaN, kNaN),
        qorgame::Vec3f(kInf, 0.0f, 0.0f),
        qorgame::Vec3f(0.0f, 0.0f, -kInf),
        qorgame::Vec3f(1.0e9f, 0.0f, -1.0e9f),
    };
    return kinds[turn % std::size(kinds)];
}

// Places a saved position may hold and a scene keeps (a damaged or edited profile's, within reach): a hair from the
// origin, and a million units away. Given to the objects of a scene whose class the walk skips: its skip must
// still end in bounded time, and nothing may measure by them past what an int holds.
qorgame::Vec3f ReachPosition(size_t turn)
{
    const qorgame::Vec3f kinds[] = {
        qorgame::Vec3f(1.0e-30f, 0.0f, -1.0e-30f),
        qorgame::Vec3f(1.0e6f, 0.0f, -1.0e6f),
        qorgame::Vec3f(-1.0e6f, 0.0f, 1.0e6f),
    };
    return kinds[turn % std::size(kinds)];
}

float HostileFloat(size_t turn)
{
    const float kinds[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::max()};
    return kinds[turn % std::size(kinds)];
}

int32_t HostileInt(size_t turn)
{
    const int32_t kinds[] = {-1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 1000000000};
    return kinds[turn % std::size(kinds)];
}

class WingHostilePlacementsTest : public qortest::DemoSceneLogTest, public ::testing::WithParamInterface<int>
{
protected:
    // Every object of the scene gets a hostile saved position, number and float in `record`; false when the scene
    // file lists none. With `reach`, every object but the first (whose refused place the scene reports) and the
    // portals gets a place within reach instead.
    static bool Poison(qorgame::SBaseSaveInfo& record, const std::wstring& scene, bool reach = false)
    {
        const std::vector<std::wstring> names = HostileSceneObjectNames(scene);
        for (size_t i = 0; i < names.size(); ++i)
        {
            const bool portal = names[i].rfind(L"TPO_", 0) == 0;
            record.SetPosition(names[i].c_str(), nullptr,
                               reach && i > 0 && !portal ? ReachPosition(i) : HostilePosition(i));
            record.SetInt(names[i].c_str(), nullptr, HostileInt(i));
            record.SetFloat(names[i].c_str(), nullptr, HostileFloat(i));
        }
        return !names.empty();
    }
    // Every model and pick mesh of the scene stands at a place that is a number.
    static void ExpectPlacedSomewhere(const std::wstring& scene)
    {
        CBaseLevel* level = Scene(scene);
        ASSERT_NE(level, nullptr);
        for (const SBackObject& record : level->m_arObjects)
        {
            for (qorgame::CBaseObject* object : {record.m_pModel, record.m_pTriangle})
            {
                auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object);
                if (geometry == nullptr)
                {
                    continue;
                }
                const qorgame::Vec3f at = geometry->GetPosition3D();
                EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
                    << HostileAscii(scene) << " " << HostileAscii(record.m_sNameModel + record.m_sTriangleModel);
            }
        }
    }
    static bool PoisonOwn(const std::wstring& scene, bool reach = false)
    {
        return Poison(qorgame::GetOrCreateBackSaveInfo(scene.c_str())->second.SceneValues, scene, reach);
    }
    // Whether the row's own scene also gets places within reach in the walk: a class the walk skips, whose scene no
    // other row opens through (a location's zones must stay where the player clicks them) and whose door leads to no
    // class the walk solves (back 30's hub plays its regions again with the mouse).
    static bool ReachedRow(const SWingDoor& row)
    {
        if (Solves(row) || !ReachedScene(row))
        {
            return false;
        }
        for (const SWingDoor& other : qortest::WingDoors())
        {
            if (other.door == row.door && Solves(other))
            {
                return false;
            }
        }
        return true;
    }
    // Whether no other row opens its class through the row's scene.
    static bool ReachedScene(const SWingDoor& row)
    {
        for (const SWingDoor& other : qortest::WingDoors())
        {
            if (other.location == row.scene)
            {
                return false;
            }
        }
        return true;
    }
    // The records of the wing, of every door's scene and of every location a region opens over. A region keeps its
    // values in its own record, or in its location's region map when it opens as the location's sub-scene: both.
    void PoisonTheWing()
    {
        ASSERT_TRUE(PoisonOwn(qortest::demoscene::kWing));
        // The logic values a class reads and only it moves on (back 30's hub takes a region's first opening from
        // pending to done): a value it never writes must not lock the class.
        const wchar_t* const classValues[] = {L"first_open_e8b30_reg_8", L"first_open_e8b30_reg_6",
                                              L"first_open_e8b30_reg_9"};
        for (size_t i = 0; i < std::size(classValues); ++i)
        {
            SetValue(L"find", classValues[i], HostileInt(i));
        }
        for (const SWingDoor& row : qortest::WingDoors())
        {
            const bool reach = ReachedRow(row);
            EXPECT_TRUE(PoisonOwn(row.scene, reach)) << "no objects listed for " << HostileAscii(row.scene);
            if (!row.location.empty())
            {
                EXPECT_TRUE(PoisonOwn(row.location)) << "no objects listed for " << HostileAscii(row.location);
                Poison(qorgame::GetOrCreateRegionSaveInfo(row.location.c_str(), row.scene.c_str())->second, row.scene,
                       reach);
            }
        }
    }

public:
    // Whether the walk plays the row's scripted solve rather than its skip.
    static bool Solves(const SWingDoor& row) { return qortest::WingWalkSolves(row); }
    // This part's rows, in the table's order (the rows behind one door walked together).
    static std::vector<const SWingDoor*> PartRows(int part) { return qortest::WingDoorsPart(kHostileParts, part); }

protected:
    // The row skipped with the panel, layout by layout for a game of several; the last skip ends with the class done
    // within the limit of game time, wherever the profile placed the scene's objects.
    void SkipWithinLimit(const SWingDoor& row)
    {
        double skipped = Elapsed();
        for (int skip = 0; skip < 3 && !row.done(*this); ++skip)
        {
            qortest::SkipWithPanel(*this);
            ASSERT_FALSE(HasFatalFailure());
            skipped = Elapsed();
            RunUntil(100, [&] { return row.done(*this); });
        }
        RunUntil(static_cast<int>(kSkipLimit / kFrameSeconds), [&] { return row.done(*this); });
        EXPECT_TRUE(row.done(*this)) << "the class is not done";
        EXPECT_LE(Elapsed() - skipped, kSkipLimit) << "game seconds from the skip to the class done";
    }
    // Every reported line but the scenes' own refusals of saved places.
    // Every error line but the refused positions' reports and the collection notice, which the headless shell does
    // not register (the whole-game walk on Mesa opens it).
    std::string FaultLines()
    {
        return ErrorLinesBut({"saved positions not finite or out of reach", "Not register window - BeyondWindow"});
    }
};

TEST_P(WingHostilePlacementsTest, EveryDoorOpensAndEndsAfterTheResume)
{
    qortest::ExpectRunAsCTestShard();
    // The main window, as the game has one: a class that lets go of a drag outside it sees the pointer inside.
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    PoisonTheWing();
    ASSERT_FALSE(HasFatalFailure());
    // Read back from its file, as the next start reads it.
    SaveAndResume(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Shown(), qortest::demoscene::kWing);
    // The shortest skip time the custom difficulty offers, as the whole-game walk plays it.
    qorgame::GetCurrentPlayer().Difficulty.SkipTime = 5;
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    panel->ResetRechargeTimes();

    std::vector<const SWingDoor*> walked;
    for (const SWingDoor* door : PartRows(GetParam()))
    {
        const SWingDoor& row = *door;
        SCOPED_TRACE(HostileAscii(row.className));
        const auto wallStart = std::chrono::steady_clock::now();
        const double gameStart = Elapsed();
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        row.open(*this);
        ASSERT_FALSE(HasFatalFailure()) << "the door did not open";
        ExpectPlacedSomewhere(row.scene);
        Frames(10);
        qortest::CloseTutorialMessage(*this);
        if (Solves(row))
        {
            row.solve(*this, {});
        }
        else
        {
            ASSERT_TRUE(row.skippable) << "a class that can neither be solved nor skipped";
            SkipWithinLimit(row);
        }
        ASSERT_FALSE(HasFatalFailure());
        RunUntil(200, [&] { return row.done(*this); });
        EXPECT_TRUE(row.done(*this)) << "the class is not done";
        row.leave(*this);
        ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
        walked.push_back(&row);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::cerr << "door: " << HostileAscii(row.className) << " in " << Elapsed() - gameStart << " s of game time, "
                  << wall << " s" << std::endl;
    }
    ASSERT_FALSE(walked.empty());

    // The read of the profile refused the hostile places, once for all of them; nothing else was reported.
    EXPECT_EQ(FaultLines(), "");
    EXPECT_EQ(qortest::CountOf(LogText(), "CBasePlayers::ReadPlayer. "), 1u) << LogText();
    EXPECT_EQ(qortest::CountOf(LogText(), "saved positions not finite or out of reach, the scenes' own kept"), 1u);
}

// The classes the walk solves or reaches behind a door it solves, skipped instead, from a profile that placed their
// scenes' objects within reach (a scene through which another row opens its class keeps its places): each skip still
// ends with the class done within 30 s of game time, and the door leads back to the wing.
class WingHostileSkipsTest : public WingHostilePlacementsTest
{
};

TEST_F(WingHostileSkipsTest, TheOtherClassesSkipWithinTheLimitFromPlacesWithinReach)
{
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<const SWingDoor*> rows;
    for (const SWingDoor& row : qortest::WingDoors())
    {
        if (row.skippable && ReachedScene(row) && !ReachedRow(row))
        {
            rows.push_back(&row);
            EXPECT_TRUE(PoisonOwn(row.scene, true)) << "no objects listed for " << HostileAscii(row.scene);
            if (!row.location.empty())
            {
                Poison(qorgame::GetOrCreateRegionSaveInfo(row.location.c_str(), row.scene.c_str())->second, row.scene,
                       true);
            }
        }
    }
    ASSERT_FALSE(rows.empty());
    SaveAndResume(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Shown(), qortest::demoscene::kWing);
    qorgame::GetCurrentPlayer().Difficulty.SkipTime = 5;
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    panel->ResetRechargeTimes();
    for (const SWingDoor* row : rows)
    {
        SCOPED_TRACE(HostileAscii(row->className));
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        row->open(*this);
        ASSERT_FALSE(HasFatalFailure()) << "the door did not open";
        Frames(10);
        qortest::CloseTutorialMessage(*this);
        const double gameStart = Elapsed();
        SkipWithinLimit(*row);
        ASSERT_FALSE(HasFatalFailure());
        std::cerr << "skipped: " << HostileAscii(row->className) << " in " << Elapsed() - gameStart << " s of game time"
                  << std::endl;
        row->leave(*this);
        ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
    }
    EXPECT_EQ(FaultLines(), "");
}

// The parts together walk every row of the table once.
TEST(WingHostilePlacementsParts, CoverEveryRowOnce)
{
    std::vector<const SWingDoor*> walked;
    for (int part = 0; part < kHostileParts; ++part)
    {
        const std::vector<const SWingDoor*> rows = WingHostilePlacementsTest::PartRows(part);
        EXPECT_FALSE(rows.empty()) << "part " << part;
        walked.insert(walked.end(), rows.begin(), rows.end());
    }
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(std::adjacent_find(walked.begin(), walked.end()), walked.end());
    EXPECT_EQ(walked.size(), qortest::WingDoors().size());
}

INSTANTIATE_TEST_SUITE_P(Parts, WingHostilePlacementsTest, ::testing::Range(0, kHostileParts));

} // namespace
