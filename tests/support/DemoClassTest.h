#pragma once
// The one shape of a scene class's test. `qortest::DemoClassTest<TLevel>` opens the class through its row of the
// wing's table (tests/support/WingDoors.h), hands the test the class under test and reads the row's values (the
// scene file, the gating value, the win action, the replay id, the door's mark), so that a class's test says only
// what is particular to its class:
//
//     class ShipsSceneTest : public qortest::DemoClassTest<CLevel_e8B5_mg>
//     {
//     };
//     TEST_F(ShipsSceneTest, TheScriptedSolveWinsAndMarksTheDoor)
//     {
//         OpenMiniGame();                  // the wing entered and the row's door opened: the class on top, its
//                                          // gating value 1 and the panel in its mini-game mode (OpenClass for a
//                                          // scene class)
//         Solve();                         // the row's scripted solve, as the walk plays it
//         EXPECT_EQ(WinsRun(), 1);         // the class's win action ran once
//         Leave();                         // the row's way back to the wing
//         EXPECT_TRUE(Done());             // the row's done check, and the wing's mark over the door
//         EXPECT_TRUE(DoorMarked());
//         ExpectNoErrors();
//     }
//
// Both ways in take a step to run in the wing before the door (a setting the door must find in place, an item the
// wing holds, a check of the unmarked door). A class's row is found by the class's own name, the name the level
// factory writes ("CLevel_e8B5_mg"); `ClassRow<TLevel>()` reads the row of a neighbouring class. The second parameter
// is the driver's side: the headless fixture (DemoSceneFixture.h) unless given, or `DemoSceneGlTest`
// (DemoSceneGlFixture.h) in the GL programs.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/TextConvert.h"
#include "minigames/MiniGameTable.h"
#include "support/DemoSceneFixture.h"
#include "support/WingDoors.h"

namespace qortest
{

// A type's name as its source spells it ("CLevel_e8B5_mg"); empty when the name cannot be read.
inline std::wstring SourceTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? qorcore::Utf8ToWideString(name.get()) : std::wstring();
}

// The row of the wing's table for the class `TLevel`; a test failure and an empty row when there is none. A class
// test reads its own row through the fixture's Row(); this serves a test that also plays a neighbouring class.
template <class TLevel> const SWingDoor& ClassRow()
{
    static const std::wstring name = SourceTypeName(typeid(TLevel));
    return WingDoor(name);
}

template <class TLevel, class TSide = DemoSceneTest> class DemoClassTest : public TSide
{
protected:
    // --- The class's rows.
    // The class's name as the level factory writes it.
    static const std::wstring& ClassName()
    {
        static const std::wstring name = SourceTypeName(typeid(TLevel));
        return name;
    }
    // The class's row of the wing's table; a test failure and an empty row when there is none.
    static const SWingDoor& Row() { return ClassRow<TLevel>(); }
    // The scene file the class plays.
    static const std::wstring& SceneFile() { return Row().scene; }
    // The class's row of the game's mini-game table; null for a scene class.
    static const SMiniGameRow* MiniGameRow() { return ::FindMiniGameRow(ClassName()); }

    // --- The way in and out.
    // The wing entered, `inWing` run there (a setting the door must find in place: the panel's tap-move mode, a
    // value the class reads when it starts), and the row's door opened: the class's scene on top and settled (a
    // region open in state 1); a fatal failure when it is not.
    void OpenClass(const std::function<void()>& inWing = {})
    {
        this->EnterWing();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        OpenClassFromWing(inWing);
    }
    // OpenClass's way from the wing on top (a second game's, after StartOver).
    void OpenClassFromWing(const std::function<void()>& inWing = {})
    {
        if (inWing)
        {
            inWing();
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
        ASSERT_TRUE(Row().open) << "the row of " << qorcore::WideToUtf8String(ClassName()) << " has no way in";
        Row().open(*this);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(this->Top(), SceneFile()) << "the row's door did not bring the class on top";
        // The keeper's greeting, started in the hall just before, ended as the wing opened: nothing of it stands
        // over the class.
        EXPECT_FALSE(this->Running().m_pHelpMessageWindow && this->Running().m_pHelpMessageWindow->IsShown())
            << "a help message over " << qorcore::WideToUtf8String(SceneFile());
    }
    // A mini-game opened as OpenClass opens it, then its gating value 1 and the panel in its mini-game mode (2); test
    // failures when not (a fatal one when the class is not on top or is not a mini-game).
    void OpenMiniGame(const std::function<void()>& inWing = {})
    {
        ASSERT_NE(MiniGameRow(), nullptr) << qorcore::WideToUtf8String(ClassName()) << " is no mini-game";
        OpenClass(inWing);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(Gating(), 1) << "the door's gating value";
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr) << "no game panel";
        EXPECT_EQ(panel->m_eMode, 2) << "the panel's mini-game mode";
    }
    // The row's scripted solve from the class on top; `onStep` after every move with its number.
    void Solve(const std::function<void(size_t)>& onStep = {})
    {
        ASSERT_TRUE(Row().solve) << "the row of " << qorcore::WideToUtf8String(ClassName()) << " has no solve";
        Row().solve(*this, onStep);
    }
    // The row's way back to the wing from wherever a solve or a skip left the game.
    void Leave()
    {
        ASSERT_TRUE(Row().leave);
        Row().leave(*this);
    }

    // --- The class under test.
    // The factory's scene of the row as the class; a test failure and null when the scene is missing or is not of
    // the class.
    TLevel* Level()
    {
        TLevel* level = dynamic_cast<TLevel*>(this->Scene(SceneFile()));
        EXPECT_NE(level, nullptr) << "the factory made no " << qorcore::WideToUtf8String(ClassName()) << " for "
                                  << qorcore::WideToUtf8String(SceneFile());
        return level;
    }

    // --- The row's values.
    // The mini-game's gating value ("find", its gating name); -1 for a class without one.
    int32_t Gating()
    {
        const SMiniGameRow* row = MiniGameRow();
        return row != nullptr && !row->gatingValue.empty() ? this->Value(L"find", std::wstring(row->gatingValue)) : -1;
    }
    // The name of the mini-game's gating value; empty for a class without one.
    static std::wstring GatingName()
    {
        const SMiniGameRow* row = MiniGameRow();
        return row != nullptr ? std::wstring(row->gatingValue) : std::wstring();
    }
    // The mini-game's win action; empty for a scene class.
    static std::wstring WinAction()
    {
        const SMiniGameRow* row = MiniGameRow();
        return row != nullptr ? std::wstring(row->winAction) : std::wstring();
    }
    // How often the class's scene ran its win action.
    int32_t WinsRun() { return this->ActionCount(SceneFile(), WinAction()); }
    // The replay id a won or skipped mini-game records; empty for the others.
    static const std::wstring& ReplayId() { return Row().replayId; }
    // The value that marks the door done, as the row reads it; -1 for a row done by its mark alone.
    int32_t DoneValue() { return Row().doneValue.empty() ? -1 : this->Value(Row().doneGroup, Row().doneValue); }
    // The value that marks the door done set to `value`, as a save or another way in would leave it.
    void SetDoneValue(int32_t value)
    {
        ASSERT_FALSE(Row().doneValue.empty())
            << "the row of " << qorcore::WideToUtf8String(ClassName()) << " is done by its mark alone";
        this->SetValue(Row().doneGroup, Row().doneValue, value);
    }
    // The row's done check: the class counts as done.
    bool Done() { return Row().done && Row().done(*this); }
    // The wing's record of the door's solved mark, and whether the wing shows it.
    int32_t DoorMark() { return this->RecordIndex(demoscene::kWing, Row().mark); }
    bool DoorMarked() { return WingMarkShown(Row().mark); }
};

} // namespace qortest
