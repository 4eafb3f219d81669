// The whole game walked through the demo's wing as a player walks it, on the whole program drawn by Mesa: door by
// door through the wing's table (support/WingDoors.h), each class solved by its scripted solve when that takes less
// than the walk's limit of game time (a skip's time), else skipped with the panel; the pointer over every door and
// every region zone of each room on the way (the wing's at the start); a picture of the wing after every door, with
// the door marked; then the profile as the save folder holds it, and the extras' pages the walk unlocked.
// Each part of the walk is a new profile in its own CTest entry: the offered mini-games in two halves with the
// mini-game page and a replay each, the regions that hand out collection items in two halves with the puzzle page and
// its rows' replays, and the other doors in four parts. The time of every door is logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "gui/GUIButton.h"
#include "interface/HelpMessageWindow.h"
#include "menus/ExtrasMenuExt.h"
#include "menus/MainMenu.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoSceneGlFixture.h"
#include "support/WidgetScreenPoint.h"
#include "support/WingDoors.h"
#include "window/VirtualKeys.h"

namespace
{

using qortest::SWingDoor;

const wchar_t* const kExtras = L"ExtrasExtWindow";
// The other doors are walked in this many parts, each its own profile and CTest entry.
constexpr int kRestParts = 4;

// The regions whose win or skip hands out a collection item: kind 1 (the first puzzle's counter, 8 items), kind 2
// (the second's, 7 items). Back 30's regions come in the order their chain opens them, and its hub, whose finale
// plays the chain once more in one visit, after them.
const wchar_t* const kCollectionRegions[] = {
    L"CLevel_e8B24_reg_8",     L"CLevel_e8B20_reg_9",     L"CLevel_e8B13_hog_reg_1", L"CLevel_e8B15_hog_reg_9",
    L"CLevel_e8B30_reg_7",     L"CLevel_e8B30_reg_8",     L"CLevel_e8B30_reg_6",     L"CLevel_e8B30_reg_9",
    L"CLevel_e8B30",           L"CLevel_e8B11_reg_2",     L"CLevel_e8B36_reg_2",     L"CLevel_e8B36_reg_4",
    L"CLevel_e8B15_hog_reg_6", L"CLevel_e8B26_hog_reg_2", L"CLevel_e8B8_hog_reg_1",  L"CLevel_e8B8_hog_reg_2",
};

std::string Ascii(const std::wstring& text)
{
    return qorcore::WideToUtf8String(text);
}

class WingWalkGlTest : public qortest::DemoSceneGlTest
{
protected:
    // No run logs an error or a warning, however far the walk got (a failed walk shows its log, the test's own
    // lines among it).
    void TearDown() override
    {
        ExpectNoErrors();
        qortest::DemoSceneGlTest::TearDown();
    }
    // The ids the extras' mini-game page offers, by number, as the window read them.
    static std::map<int32_t, std::wstring> OfferedMiniGames()
    {
        auto extras = CGame::GetWindow<qorgame::CExtrasMenuExt>(kExtras);
        EXPECT_NE(extras, nullptr) << "no extras window";
        return extras != nullptr ? extras->GetMinigames() : std::map<int32_t, std::wstring>{};
    }
    static bool Offered(const SWingDoor& row, const std::map<int32_t, std::wstring>& offered)
    {
        return !row.replayId.empty() && std::any_of(offered.begin(), offered.end(),
                                                    [&](const auto& entry) { return entry.second == row.replayId; });
    }
    static bool CollectionRegion(const SWingDoor& row)
    {
        return std::any_of(std::begin(kCollectionRegions), std::end(kCollectionRegions),
                           [&](const wchar_t* name) { return row.className == name; });
    }

    // Started to the hall with a new profile and into the wing. The walk's player chose the shortest skip time the
    // custom difficulty offers, so a skipped class waits 5 s for the panel's button.
    void StartWalk()
    {
        StartToHall();
        ASSERT_FALSE(HasFatalFailure());
        // The keeper's greeting in the hall read to its end and closed with its button, as a player closes it.
        auto* greeting = dynamic_cast<CHelpMessageWindow*>(Running().m_pHelpMessageWindow.get());
        ASSERT_NE(greeting, nullptr);
        RunUntil(100, [&] { return greeting->IsShown() && greeting->GetFadeState() == 0; });
        ASSERT_TRUE(greeting->IsShown()) << "no greeting in the hall";
        Click(qortest::WidgetScreenPoint(greeting->GetChild(L"Close")));
        RunUntil(40, [&] { return !greeting->IsShown(); });
        EXPECT_FALSE(greeting->IsShown()) << "the greeting stayed open";
        Click(RecordPoint(qortest::demoscene::kHall, qortest::demoscene::kHallWingArchZone));
        WaitForScene(qortest::demoscene::kWing);
        ASSERT_FALSE(HasFatalFailure());
        qorgame::GetCurrentPlayer().Difficulty.SkipTime = 5;
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        panel->ResetRechargeTimes();
        ExpectPointerOverRoom(qortest::demoscene::kWing);
        ExpectWingItemsInSight();
    }

    // The rows walked door by door: opened from the wing, solved or skipped, checked done, left back to the wing, and
    // the wing pictured with the door marked. Each door's time is logged.
    void Walk(const std::vector<const SWingDoor*>& rows)
    {
        for (const SWingDoor* row : rows)
        {
            const std::string name = Ascii(row->className);
            SCOPED_TRACE(name);
            const auto wallStart = std::chrono::steady_clock::now();
            const double gameStart = Elapsed();
            ASSERT_EQ(Shown(), qortest::demoscene::kWing);
            ExpectWayArrowOver(qortest::demoscene::kWing, row->door);
            row->open(*this);
            ASSERT_FALSE(HasFatalFailure()) << "the door did not open";
            // A tutorial message the class shows on entry is read and closed first.
            Frames(10);
            EXPECT_FALSE(Running().m_pHelpMessageWindow && Running().m_pHelpMessageWindow->IsShown())
                << "a help message over the puzzle";
            qortest::CloseTutorialMessage(*this);
            ExpectPointerDrawn("on entering " + name);
            ExpectResetWordOnReset();
            ExpectPushCaptionClearOfItems();
            // A class the panel cannot skip (a hub or a scene that only animates) is played whatever its time.
            const bool solve = row->solve && (row->solveSeconds < qortest::kWalkSolveLimit || !row->skippable);
            if (solve)
            {
                row->solve(*this, {});
            }
            else
            {
                ASSERT_TRUE(row->skippable) << "a class the walk can neither solve nor skip";
                // A game of several layouts is skipped layout by layout.
                for (int skip = 0; skip < 3 && !row->done(*this); ++skip)
                {
                    qortest::SkipWithPanel(*this);
                    RunUntil(100, [&] { return row->done(*this); });
                }
            }
            ASSERT_FALSE(HasFatalFailure());
            RunUntil(200, [&] { return row->done(*this); });
            EXPECT_TRUE(row->done(*this)) << "the class is not done";
            row->leave(*this);
            ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
            Frames(2);
            Picture("walk-" + name + ".png");
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            std::cerr << "walk: " << name << (solve ? " solved" : " skipped") << " in " << Elapsed() - gameStart
                      << " s of game time, " << wall << " s" << std::endl;
            walked.push_back(row);
        }
    }

    // In a mini-game's panel the word "Reset" stands where only the reload button answers, not over the skip button.
    void ExpectResetWordOnReset()
    {
        CGamePanel* panel = GetLogicGamePanel();
        auto* reload = panel != nullptr ? dynamic_cast<qorgame::CGUIButton*>(panel->m_pBReload) : nullptr;
        if (reload == nullptr || !reload->GetVisible() || (panel->m_eMode != 2 && panel->m_eMode != 11))
        {
            return;
        }
        const qormath::Rect2<float> word = reload->GetTextRect(qorgame::kCoordUnits3D, qorgame::TYPE_TEXT_DEFAULT, 1);
        const float x = (word.left + word.right) / 2.0f;
        const float z = (word.top + word.bottom) / 2.0f;
        const auto in = [&](qorgame::CGUIBaseObject* button)
        {
            const qormath::Rect2<float> r = button->GetRectTrigger(qorgame::kCoordUnits3D, 1);
            return x >= r.left && x <= r.right && z >= r.bottom && z <= r.top;
        };
        EXPECT_TRUE(in(reload)) << "the word Reset lies outside its button";
        EXPECT_FALSE(panel->m_pBSkip != nullptr && in(panel->m_pBSkip)) << "the word Reset lies on the skip button";
        // The caption left of it ends before the button: no light ink along the strip just left of the button, over
        // its rows (a long caption ran into "Reset" at this window's size).
        Frames(1);
        const qortest::SAppFrame frame = program->harness.ReadBack();
        const qormath::Rect2<float> button = reload->GetRectTrigger(qorgame::kCoordUnits3D, 1);
        const int right = frame.PlaneColumn(button.left) - 2;
        const int top = std::max(0, frame.PlaneRow(std::max(button.top, button.bottom)));
        const int bottom = std::min(frame.height - 1, frame.PlaneRow(std::min(button.top, button.bottom)));
        int ink = 0;
        for (int y = top; y <= bottom; ++y)
        {
            for (int x = std::max(0, right - 10); x <= right; ++x)
            {
                const qortest::SPixel p = qortest::Probe(frame, x, y);
                ink += (p.r + p.g + p.b) / 3 > 150 ? 1 : 0;
            }
        }
        EXPECT_EQ(ink, 0) << "the caption runs into the word Reset";
    }

    // In the panel's push mode the caption stands clear of the items the strip offers there: no item's picture shares
    // a column with the caption's rectangle (the lens bar's slot once covered the caption's first word). Only the
    // columns count: the strip slides up through the caption's row while the pointer rests on it.
    void ExpectPushCaptionClearOfItems()
    {
        CGamePanel* panel = GetLogicGamePanel();
        if (panel == nullptr || panel->m_eMode != 11 || panel->m_pTextMiniGamePush == nullptr)
        {
            return;
        }
        Frames(2);
        const qormath::Rect2<float> caption = panel->m_pTextMiniGamePush->GetTextRect(qorgame::kCoordUnits3D, 1);
        int offered = 0;
        for (int32_t i = 0; i < panel->m_nItems; ++i)
        {
            const SPanelItem& item = *panel->m_apItems[static_cast<size_t>(i)];
            if (!item.pModel || item.bFlag == 0 || item.nType != 0)
            {
                continue;
            }
            ++offered;
            const qormath::Rect2<float> picture = item.pModel->GetRect(qorgame::kCoordUnits3D, qorgame::kBoxDrawn);
            EXPECT_TRUE(std::max(picture.left, picture.right) <= std::min(caption.left, caption.right) ||
                        std::min(picture.left, picture.right) >= std::max(caption.left, caption.right))
                << "the push caption (" << caption.left << " to " << caption.right << ") runs under the item "
                << Ascii(item.sName) << " (" << picture.left << " to " << picture.right << ")";
        }
        EXPECT_GT(offered, 0) << "the push mode offers no item";
    }
    // In the panel's push mode the caption stays legible however little room the offered items leave it: on the
    // frame, in the caption's columns, each line of its words (a run of rows with ink, ink being at least a quarter of
    // the brightest there) stands at least kLeastLinePixels tall from its tallest letter to its lowest, and every
    // line stays inside the caption's rectangle (beside four offered items at 800 x 600 the caption wrapped into three
    // lines about 6 pixels tall).
    void ExpectPushCaptionLegible(const qortest::SAppFrame& frame)
    {
        constexpr int kLeastLinePixels = 6;
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->m_eMode, 11);
        ASSERT_NE(panel->m_pTextMiniGamePush, nullptr);
        const qormath::Rect2<float> caption = panel->m_pTextMiniGamePush->GetTextRect(qorgame::kCoordUnits3D, 1);
        const int x0 = std::max(frame.PlaneColumn(std::min(caption.left, caption.right)), 0);
        const int x1 = std::min(frame.PlaneColumn(std::max(caption.left, caption.right)), frame.width - 1);
        // The panel draws the caption raised by its slide; a few rows round it, so a line that runs out is seen.
        const float top = std::max(caption.top, caption.bottom) + panel->m_fSlideY;
        const float bottom = std::min(caption.top, caption.bottom) + panel->m_fSlideY;
        constexpr int kAround = 6;
        const int y0 = std::max(frame.PlaneRow(top) - kAround, 0);
        const int y1 = std::min(frame.PlaneRow(bottom) + kAround, frame.height - 1);
        ASSERT_LT(x0, x1);
        const auto brightness = [&](int x, int y)
        {
            const qortest::SPixel& p = frame.At(x, y);
            return p.r + p.g + p.b;
        };
        int brightest = 0;
        for (int y = y0; y <= y1; ++y)
        {
            for (int x = x0; x <= x1; ++x)
            {
                brightest = std::max(brightest, brightness(x, y));
            }
        }
        ASSERT_GT(brightest, 300) << "no caption drawn in x " << x0 << " to " << x1 << ", y " << y0 << " to " << y1;
        std::vector<std::pair<int, int>> lines;
        for (int y = y0; y <= y1; ++y)
        {
            bool ink = false;
            for (int x = x0; x <= x1 && !ink; ++x)
            {
                ink = brightness(x, y) * 4 >= brightest;
            }
            if (!ink)
            {
                continue;
            }
            if (!lines.empty() && lines.back().second == y - 1)
            {
                lines.back().second = y;
            }
            else
            {
                lines.emplace_back(y, y);
            }
        }
        // A run of one or two rows is a plate's edge, not a line of words.
        lines.erase(
            std::remove_if(lines.begin(), lines.end(), [](const auto& run) { return run.second - run.first < 2; }),
            lines.end());
        ASSERT_FALSE(lines.empty());
        std::string rows;
        for (const auto& [first, last] : lines)
        {
            rows += " " + std::to_string(first) + "-" + std::to_string(last);
        }
        EXPECT_GE(lines.front().first, y0 + kAround - 1) << "the caption runs out of its rectangle: rows" << rows;
        EXPECT_LE(lines.back().second, y1 - kAround + 1) << "the caption runs out of its rectangle: rows" << rows;
        for (const auto& [first, last] : lines)
        {
            EXPECT_GE(last - first + 1, kLeastLinePixels)
                << "a caption line " << last - first + 1 << " pixels tall: rows" << rows << " in x " << x0 << " to "
                << x1;
        }
    }
    // Whether two rectangles share an inside (their top and bottom in either order).
    static bool Overlap(const qormath::Rect2<float>& a, const qormath::Rect2<float>& b)
    {
        const auto span = [](float p, float q) { return std::pair(std::min(p, q), std::max(p, q)); };
        const auto [aLeft, aRight] = span(a.left, a.right);
        const auto [bLeft, bRight] = span(b.left, b.right);
        const auto [aLow, aHigh] = span(a.top, a.bottom);
        const auto [bLow, bHigh] = span(b.top, b.bottom);
        return aLeft < bRight && bLeft < aRight && aLow < bHigh && bLow < aHigh;
    }

    // Every item the wing hands out (a record of its "mouse" group) lies where the player sees it: no picture drawn
    // after it covers any of it, its zone is the one the pointer picks at its middle, and the pointer there turns
    // into the take cursor (kind 3) and stays drawn. An item under a door's picture could not be seen, and the door it
    // belongs to looked broken without it.
    void ExpectWingItemsInSight()
    {
        CBaseLevel* wing = Scene(qortest::demoscene::kWing);
        ASSERT_NE(wing, nullptr);
        const auto entries = wing->m_mapInfo.find(L"mouse");
        ASSERT_NE(entries, wing->m_mapInfo.end()) << "the wing hands out no item";
        const std::vector<SInfoObject> items = entries->second;
        ASSERT_FALSE(items.empty());
        for (const SInfoObject& entry : items)
        {
            const auto index = static_cast<size_t>(entry.ind);
            ASSERT_LT(index, wing->m_arObjects.size());
            const SBackObject& record = wing->m_arObjects[index];
            const std::string name = Ascii(record.m_sNameModel);
            SCOPED_TRACE(name);
            auto* picture = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel);
            ASSERT_NE(picture, nullptr) << "the item has no picture";
            EXPECT_NE(record.m_bVisible, 0) << "the item is not drawn";
            const qormath::Rect2<float> drawn = picture->GetRect(qorgame::kCoordUnits3D, qorgame::kBoxPlaced);
            for (size_t other = 0; other < wing->m_arObjects.size(); ++other)
            {
                const SBackObject& over = wing->m_arObjects[other];
                auto* overPicture = dynamic_cast<qorgame::CBaseGeometryObject*>(over.m_pModel);
                const bool drawnLater = over.m_iTopRender > record.m_iTopRender ||
                                        (over.m_iTopRender == record.m_iTopRender && other > index);
                if (other == index || !drawnLater || overPicture == nullptr || over.m_bVisible == 0 ||
                    !overPicture->GetVisible())
                {
                    continue;
                }
                EXPECT_FALSE(Overlap(drawn, overPicture->GetRect(qorgame::kCoordUnits3D, qorgame::kBoxPlaced)))
                    << "the item lies under " << Ascii(over.m_sNameModel);
            }
            const Point middle = qortest::SceneRecordOnScreen(wing, entry.ind, true);
            EXPECT_EQ(TopZoneAt(*wing, middle), entry.ind) << "another zone takes the pointer over the item";
            MoveTo(middle);
            CGamePanel* panel = GetLogicGamePanel();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetCursorKind(), 3) << "no take cursor over the item";
            ExpectPointerDrawn("over the item " + name);
        }
    }

    // Over an open door the game cursor gives way to the door's way arrow, drawn at the pointer (kind 6): the pointer
    // never vanishes over a door and says that it leads on. Over a region's zone in play the zoom cursor (kind 4)
    // says that a click opens it. One frame a zone: the pointer's move is the frame that picks.
    void ExpectPointerOver(const std::wstring& scene, int32_t record, bool door)
    {
        CBaseLevel* level = Scene(scene);
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(record >= 0 && static_cast<size_t>(record) < level->m_arObjects.size()) << "no record " << record;
        const SBackObject& object = level->m_arObjects[static_cast<size_t>(record)];
        const std::string zone = Ascii(scene + L" " + object.m_sTriangleModel);
        MoveTo(qortest::SceneRecordOnScreen(level, record, true));
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        if (MessageOwnsPointer(*level))
        {
            return;
        }
        if (door)
        {
            EXPECT_EQ(panel->GetCursorKind(), 6) << "no way arrow over the door " << zone;
            EXPECT_NE(panel->m_pArrowObject, nullptr) << "the pointer vanishes over the door " << zone;
        }
        else
        {
            EXPECT_EQ(panel->GetCursorKind(), 4) << "no zoom cursor over the region's zone " << zone;
            ExpectPointerDrawn(zone);
        }
    }
    void ExpectWayArrowOver(const std::wstring& scene, const std::wstring& zone)
    {
        ExpectPointerOver(scene, qortest::SceneRecordByName(Scene(scene), zone), true);
    }
    // The pointer is drawn: the game cursor, or the way arrow standing in for it.
    void ExpectPointerDrawn(const std::string& where)
    {
        CGamePanel* panel = GetLogicGamePanel();
        const bool arrow = panel != nullptr && panel->GetCursorKind() == 6 && panel->m_pArrowObject != nullptr;
        EXPECT_TRUE(arrow || (g_pCurrentCursor != nullptr && g_pCurrentCursor->GetVisible()))
            << "no pointer drawn " << where;
    }
    // The record whose zone a pointer at `at` picks in the scene: the highest of the pickable zones it lies in, as the
    // scene's picking ranks them; -1 when it lies in none.
    static int32_t TopZoneAt(CBaseLevel& level, Point at)
    {
        const qorgame::Vec3f point = WorldUnder(at);
        const int32_t mode = qorgame::GetCurrentPlayer().SceneMode;
        float best = -10000.0f;
        int32_t top = -1;
        for (size_t i = 0; i < level.m_arObjects.size(); ++i)
        {
            const SBackObject& record = level.m_arObjects[i];
            auto* zone = dynamic_cast<qorgame::CTriangleObject3D*>(record.m_pTriangle);
            const bool inMode = record.m_arModes.empty() || std::find(record.m_arModes.begin(), record.m_arModes.end(),
                                                                      mode) != record.m_arModes.end();
            float height = 0.0f;
            if (zone != nullptr && record.m_bUpdate != 0 && record.m_bActive != 0 && record.m_iState == 1 && inMode &&
                zone->PickOrthoPointY(point, height, 0) && height > best)
            {
                best = height;
                top = static_cast<int32_t>(i);
            }
        }
        return top;
    }
    // A hint message stands over the scene (back 5's arrow at the map button, which stays until the map is opened):
    // it owns the pointer, and the scene's looks wait for it.
    static bool MessageOwnsPointer(CBaseLevel& level)
    {
        return level.IsHintShown() || (!level.m_arEvents.empty() && level.m_arEvents.front() == 12);
    }
    // Every door (open portal) and every region zone in play of the room `scene` that the pointer at its middle
    // reaches (another record's zone may lie over it there), a tutorial message over the room read and closed first.
    void ExpectPointerOverRoom(const std::wstring& scene)
    {
        qortest::CloseTutorialMessage(*this);
        CBaseLevel* level = Scene(scene);
        ASSERT_NE(level, nullptr);
        for (const wchar_t* group : {L"portal", L"region"})
        {
            const auto entries = level->m_mapInfo.find(group);
            if (entries == level->m_mapInfo.end())
            {
                continue;
            }
            // A copy: hovering runs the zones' hover names, which may change the scene's logic info.
            const std::vector<SInfoObject> objects = entries->second;
            for (const SInfoObject& entry : objects)
            {
                const SBackObject& record = level->m_arObjects[static_cast<size_t>(entry.ind)];
                if (record.m_pTriangle != nullptr && record.m_bActive != 0 && record.m_iState == 1 &&
                    record.m_bUpdate != 0 &&
                    TopZoneAt(*level, qortest::SceneRecordOnScreen(level, entry.ind, true)) == entry.ind)
                {
                    ExpectPointerOver(scene, entry.ind, std::wstring(group) == L"portal");
                }
            }
        }
    }
    void OnRoomShown(const std::wstring& scene) override { ExpectPointerOverRoom(scene); }

    // Escape, and the pause menu's way to the main menu, which saves the game; until the menu shows.
    void BackToMainMenu()
    {
        HoldKey(qorplatform::kVkEscape, 0.05f);
        RunUntil(40, [] { return CGame::IsWindowOpen(L"EscWindow"); });
        ASSERT_TRUE(CGame::IsWindowOpen(L"EscWindow")) << "Escape opens the pause menu";
        Frames(20);
        program->ClickWidget(L"EscWindow", L"BExit");
        RunUntil(400, [] { return g_pGame->GetState() == G_MAIN_MENU && !g_pGame->IsModalWindowOpen(); });
        ASSERT_EQ(g_pGame->GetState(), G_MAIN_MENU);
        Frames(20);
    }

    // The profile as the save folder holds it, read by the game's own reader: every walked door's value, and every
    // walked mini-game's replay id once.
    void ExpectSavedWalk()
    {
        qorgame::CBasePlayers reader;
        reader.LoadPlayers();
        qorgame::SInfoPlayer stored;
        ASSERT_EQ(reader.GetPlayerByName(L"player", stored), 0) << "no saved profile";
        for (const SWingDoor* row : walked)
        {
            if (!row->doneValue.empty())
            {
                EXPECT_GE(stored.Episodes[0].LogicInfo.GetValue(row->doneGroup, row->doneValue), row->doneAt)
                    << Ascii(row->className) << " saved " << Ascii(row->doneGroup) << "/" << Ascii(row->doneValue);
            }
            if (!row->replayId.empty())
            {
                EXPECT_EQ(std::count(stored.PlayedMiniGames.begin(), stored.PlayedMiniGames.end(), row->replayId), 1)
                    << Ascii(row->replayId);
            }
        }
    }

    // The extras window opened from the main menu, on the page of `button`.
    void OpenExtrasPage(const wchar_t* button)
    {
        if (!CGame::IsWindowOpen(kExtras))
        {
            program->ClickWidget(qorgame::CMainMenu::kWindowName, L"B_extras");
            RunUntil(60, [] { return CGame::IsWindowOpen(kExtras); });
            ASSERT_TRUE(CGame::IsWindowOpen(kExtras)) << "the extras did not open";
            Frames(20);
        }
        program->ClickWidget(kExtras, button);
        Frames(10);
    }
    static qorgame::CExtrasMenuExt* Extras() { return CGame::GetWindow<qorgame::CExtrasMenuExt>(kExtras).get(); }
    // Whether the page shows its lock over the current item.
    static bool LockShown()
    {
        qorgame::CGUIBaseObject* lock = Extras() != nullptr ? Extras()->GetChild(L"ExtrMExt_BgLock") : nullptr;
        return lock != nullptr && lock->GetVisible();
    }

    // The page's item stepped with its arrows to `number` (`current` reads the page's item).
    template <class Current> void StepTo(int32_t number, Current current)
    {
        for (int guard = 0; guard < 30 && current() != number; ++guard)
        {
            program->ClickWidget(kExtras, current() < number ? L"ExtrMExt_BtNextImg" : L"ExtrMExt_BtPrevImg");
            Frames(4);
        }
        ASSERT_EQ(current(), number);
    }

    // The page's play button, the replay skipped with the panel once its scene shows, and back in the extras.
    void ReplayAndReturn(const std::wstring& scene, const std::string& picture)
    {
        program->ClickWidget(kExtras, L"ExtrMExt_BtSetSaveEtc");
        RunUntil(300, [&] { return g_pGame->GetState() == G_GAME_PROCESS && Top() == scene && Settled(Shown()); });
        ASSERT_EQ(Top(), scene) << "the replay did not show its scene";
        Frames(10);
        Picture(picture);
        qortest::SkipWithPanel(*this);
        RunUntil(600, [] { return CGame::IsWindowOpen(kExtras) && g_pGame->GetState() == G_MAIN_MENU; });
        ASSERT_TRUE(CGame::IsWindowOpen(kExtras)) << "the replay did not come back to the extras";
        // The extras brighten from dark again.
        RunUntil(
            100,
            [] { return Extras() != nullptr && Extras()->GetScreenFadeState() == qorgame::CExtrasMenuExt::kFadeNone; });
        Frames(10);
    }

    std::vector<const SWingDoor*> walked;
};

} // namespace

// The 22 mini-games the extras offer in two halves by their row on the page (rows 1 to 11, rows 12 to 22), each its
// own profile and CTest entry, then their page: the half's rows unlocked, the other half's still locked, and one
// replay back at its row (row 1, the bolt lock of the main part; row 16, the marked chips of the bonus chapter's
// part).
class WingWalkOfferedGlTest : public WingWalkGlTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(WingWalkOfferedGlTest, TheOfferedMiniGamesThenTheirPageAndAReplay)
{
    constexpr int32_t kLastOfFirstHalf = 11;
    const bool firstHalf = GetParam() == 0;
    const auto inHalf = [&](int32_t number) { return (number <= kLastOfFirstHalf) == firstHalf; };
    StartWalk();
    ASSERT_FALSE(HasFatalFailure());
    const std::map<int32_t, std::wstring> offered = OfferedMiniGames();
    ASSERT_EQ(offered.size(), 22u);
    std::vector<const SWingDoor*> rows;
    for (const SWingDoor& row : qortest::WingDoors())
    {
        for (const auto& [number, id] : offered)
        {
            if (id == row.replayId && inHalf(number))
            {
                rows.push_back(&row);
            }
        }
    }
    ASSERT_EQ(rows.size(), 11u) << "a door for every offered mini-game of the half";
    Walk(rows);
    ASSERT_FALSE(HasFatalFailure());
    BackToMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    ExpectSavedWalk();

    OpenExtrasPage(L"ExtrMExt_BtMinigames");
    ASSERT_FALSE(HasFatalFailure());
    qorgame::CExtrasMenuExt* extras = Extras();
    ASSERT_NE(extras, nullptr);
    for (const auto& [number, id] : offered)
    {
        EXPECT_EQ(std::count(qorgame::GetCurrentPlayer().PlayedMiniGames.begin(),
                             qorgame::GetCurrentPlayer().PlayedMiniGames.end(), id),
                  inHalf(number) ? 1 : 0)
            << "row " << number << " " << Ascii(id);
    }
    const auto current = [] { return Extras()->GetCurrentMinigame(); };
    // A row of the other half keeps its lock.
    const int32_t locked = firstHalf ? 22 : 1;
    StepTo(locked, current);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(LockShown()) << "row " << locked << " of the half not walked is locked";
    const int32_t number = firstHalf ? 1 : 16;
    const wchar_t* scene = firstHalf ? L"e8back_1_mg.xml" : L"e8back_32_mg.xml";
    StepTo(number, current);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(LockShown()) << "row " << number << " unlocked";
    Picture("walk-extras-minigames-" + std::to_string(number) + ".png");
    ReplayAndReturn(scene, "walk-replay-minigame-" + std::to_string(number) + ".png");
    ASSERT_FALSE(HasFatalFailure());
    extras = Extras();
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(extras->GetPage(), qorgame::CExtrasMenuExt::kPageMinigames);
    EXPECT_EQ(current(), number) << "back at the replayed row";
    Picture("walk-extras-minigames-back-" + std::to_string(number) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Halves, WingWalkOfferedGlTest, ::testing::Range(0, 2));

// The regions that hand out collection items in two halves, each its own profile and CTest entry: those of the first
// kind with back 30's hub (8 items), then those of the second kind (7 items); some of them hand out the hoards of
// the other kinds. Then the puzzle page: the rows the half's play unlocked open, the others locked with their counts,
// and each open row replayed and back at its row.
class WingWalkCollectionGlTest : public WingWalkGlTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(WingWalkCollectionGlTest, TheCollectionRegionsThenThePuzzlePage)
{
    constexpr size_t kFirstKindDoors = 9;
    const bool firstKind = GetParam() == 0;
    std::vector<const SWingDoor*> rows;
    for (size_t i = firstKind ? 0 : kFirstKindDoors; i < (firstKind ? kFirstKindDoors : std::size(kCollectionRegions));
         ++i)
    {
        rows.push_back(&qortest::WingDoor(kCollectionRegions[i]));
    }
    StartWalk();
    ASSERT_FALSE(HasFatalFailure());
    Walk(rows);
    ASSERT_FALSE(HasFatalFailure());
    BackToMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    ExpectSavedWalk();

    // The puzzle page's rows: the counter that opens each, its total, and the half whose regions fill it (kind 1
    // over the first half's regions, kind 2 over the second's; the cannon, the flip tiles and the ring buttons of the
    // first half and the ball run of the second each hand out a whole hoard of the third to fifth kinds or of the
    // morphing objects).
    struct SPuzzleRow
    {
        int32_t number;
        size_t counter;
        int32_t total;
        bool firstHalf;
    };
    const SPuzzleRow puzzleRows[] = {{1, 1, 8, true},  {2, 2, 7, false}, {3, 3, 7, true},
                                     {4, 4, 8, false}, {5, 5, 12, true}, {6, 0, 30, true}};
    const qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    for (const SPuzzleRow& row : puzzleRows)
    {
        EXPECT_EQ(player.AchievementCounters[row.counter].Value, row.firstHalf == firstKind ? row.total : 0)
            << "counter " << row.counter;
    }
    OpenExtrasPage(L"ExtrMExt_BtPuzzles");
    ASSERT_FALSE(HasFatalFailure());
    qorgame::CExtrasMenuExt* extras = Extras();
    ASSERT_NE(extras, nullptr);
    ASSERT_EQ(extras->GetPuzzles().size(), 6u);
    const auto current = [] { return Extras()->GetCurrentPuzzle(); };
    const std::string half = std::to_string(GetParam());
    // The half's rows open, the other half's locked with their empty counts.
    for (const SPuzzleRow& row : puzzleRows)
    {
        StepTo(row.number, current);
        ASSERT_FALSE(HasFatalFailure());
        const bool open = row.firstHalf == firstKind;
        EXPECT_EQ(LockShown(), !open) << "row " << row.number;
        EXPECT_EQ(Extras()->GetLockText(), open ? L"" : L"0/" + std::to_wstring(row.total)) << "row " << row.number;
        Picture("walk-extras-puzzles-" + half + "-" + std::to_string(row.number) + ".png");
    }
    // Each open row replays its region puzzle over its location, skipped, and comes back at its row.
    for (const SPuzzleRow& row : puzzleRows)
    {
        if (row.firstHalf != firstKind)
        {
            continue;
        }
        SCOPED_TRACE(row.number);
        StepTo(row.number, current);
        ASSERT_FALSE(HasFatalFailure());
        const std::string number = std::to_string(row.number);
        ReplayAndReturn(Extras()->GetPuzzles().at(row.number), "walk-replay-puzzle-" + number + ".png");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Extras()->GetPage(), qorgame::CExtrasMenuExt::kPagePuzzles);
        EXPECT_EQ(current(), row.number) << "back at the replayed row";
        Picture("walk-extras-puzzles-back-" + number + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WingWalkCollectionGlTest, ::testing::Range(0, 2));

// The keeper's greeting left behind while it fades in. Into the garden, which its words are about, it finishes its
// fade and stays to be read; back through the hall into the wing it ends as the wing opens, its chain heard, so it
// stands over none of the wing's puzzles.
TEST_F(WingWalkGlTest, TheGreetingLeftWhileItFadesInFinishesThenEndsAtTheWing)
{
    StartToHall();
    ASSERT_FALSE(HasFatalFailure());
    auto* greeting = dynamic_cast<CHelpMessageWindow*>(Running().m_pHelpMessageWindow.get());
    ASSERT_NE(greeting, nullptr);
    OpenDoor(qortest::demoscene::kGarden, qortest::demoscene::kHall);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(greeting->IsShown()) << "no greeting";
    EXPECT_EQ(greeting->GetFadeState(), 1) << "the greeting is not fading in as the garden shows";
    RunUntil(20, [&] { return greeting->GetFadeState() != 1; });
    EXPECT_EQ(greeting->GetFade(), 1.0f) << "the greeting's fade-in stopped";

    OpenDoor(qortest::demoscene::kHall, qortest::demoscene::kGarden);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(greeting->IsShown()) << "the greeting went before the wing: nothing left to end there";
    OpenDoor(qortest::demoscene::kWing, qortest::demoscene::kHall);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(greeting->IsShown()) << "the greeting stands over the wing";
    EXPECT_TRUE(qorgame::GetCurrentPlayer().GetCurrentEpisode().HelpMessages.empty()) << "the greeting's chain waits";
    OpenDoor(L"e8back_7_mg.xml");
    ASSERT_FALSE(HasFatalFailure());
    Frames(10);
    EXPECT_FALSE(greeting->IsShown()) << "a greeting over the puzzle";
    Picture("walk-greeting-gone.png");
}

// Every other door of the wing, in kRestParts parts.
class WingWalkRestGlTest : public WingWalkGlTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(WingWalkRestGlTest, TheOtherDoors)
{
    StartWalk();
    ASSERT_FALSE(HasFatalFailure());
    const std::map<int32_t, std::wstring> offered = OfferedMiniGames();
    std::vector<const SWingDoor*> rest;
    for (const SWingDoor& row : qortest::WingDoors())
    {
        if (row.replayId.empty() && !CollectionRegion(row))
        {
            rest.push_back(&row);
        }
        else if (!row.replayId.empty() && !Offered(row, offered))
        {
            rest.push_back(&row);
        }
    }
    std::vector<const SWingDoor*> rows;
    for (size_t i = static_cast<size_t>(GetParam()); i < rest.size(); i += kRestParts)
    {
        rows.push_back(rest[i]);
    }
    Walk(rows);
    ASSERT_FALSE(HasFatalFailure());
    BackToMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    ExpectSavedWalk();
}

INSTANTIATE_TEST_SUITE_P(Parts, WingWalkRestGlTest, ::testing::Range(0, kRestParts));

// The panel's push mode with all five items the demo offers there carried, in an 800 x 600, a 960 x 600 and a
// 1280 x 800 window, in English and German: in back 36's region 2 the five stand in a row, each in a place of its own,
// with the caption right of the last one and legible on the frame; then the region's orange part is fitted, and the
// four others stay in places of their own, the caption still legible beside them, each taken from its place and put
// back by a right click. The frames are written as PNG files for a person to look at.
struct SPushRowWindow
{
    int32_t desktopWidth, desktopHeight; // the desktop; the window takes about 0.8 of it
    const char* name;                    // the window it gives
};

class WingPushRowGlTest : public WingWalkGlTest, public ::testing::WithParamInterface<SPushRowWindow>
{
protected:
    // The pointer rests on the strip's entry `restOn` until the panel has slid up, then the frame is pictured in both
    // languages, the caption checked clear of the items.
    void PictureBothLanguages(const std::string& stage, const std::wstring& restOn)
    {
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        for (const wchar_t* language : {L"en", L"de"})
        {
            TextsIn(language);
            ASSERT_FALSE(HasFatalFailure());
            const qorgame::Vec3f at = panel->GetItemPosition(restOn, false);
            MoveTo(qortest::InterfacePlanePoint(at.x, at.z));
            RunUntil(40, [&] { return std::fabs(panel->m_fSlideY + panel->GetPanelBottomOffset()) < 0.5f; });
            ExpectPushCaptionClearOfItems();
            ExpectPushCaptionLegible(
                Picture("push-row-" + stage + "-" + std::string(GetParam().name) + "-" + Ascii(language) + ".png"));
        }
        TextsIn(L"en");
    }
};

TEST_P(WingPushRowGlTest, TheOfferedItemsStandInPlacesOfTheirOwnBeforeAndAfterOneIsFitted)
{
    program->harness.SetDesktop(GetParam().desktopWidth, GetParam().desktopHeight);
    StartWalk();
    ASSERT_FALSE(HasFatalFailure());
    Picture("push-row-wing-" + std::string(GetParam().name) + ".png");
    const std::wstring fitted = L"e8b36detal2";
    const std::vector<std::wstring> items = {L"e8b19chastmg", L"e8b5chastmg", fitted, L"e8b36detal4",
                                             L"e8h8chastkartini"};
    // The region's own part is taken on the way to it, the others are handed before.
    for (const std::wstring& item : items)
    {
        if (item != fitted)
        {
            qortest::HandItem(*this, item);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    Frames(40);
    const SWingDoor& row = qortest::WingDoor(L"CLevel_e8B36_reg_2");
    row.open(*this);
    ASSERT_FALSE(HasFatalFailure()) << "the door did not open";
    Frames(10);
    qortest::CloseTutorialMessage(*this);
    ASSERT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(fitted), 1) << "the part not taken on the way";
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_eMode, 11) << "the push mode";
    PictureBothLanguages("offered", items.front());
    ASSERT_FALSE(HasFatalFailure());

    CBaseLevel* region = Scene(row.scene);
    ASSERT_NE(region, nullptr);
    int32_t zone = -1;
    for (const SInfoObject& entry : region->m_mapInfo[L"push"])
    {
        zone = entry.name == fitted ? entry.ind : zone;
    }
    ASSERT_GE(zone, 0) << "no push zone for the part";
    const int32_t carried = qorgame::GetCurrentPlayer().GetPredmetCount(fitted);
    ASSERT_TRUE(qortest::TakeFromStrip(*this, fitted));
    const auto [x, y] = qortest::SceneRecordOnScreen(region, zone, true);
    Click(Point{x, y});
    RunUntil(40, [&] { return qorgame::GetCurrentPlayer().GetPredmetCount(fitted) < carried; });
    ASSERT_LT(qorgame::GetCurrentPlayer().GetPredmetCount(fitted), carried) << "the part was not fitted";
    Frames(30);
    PictureBothLanguages("fitted", items.back());
    ASSERT_FALSE(HasFatalFailure());
    for (const std::wstring& item : items)
    {
        if (item == fitted)
        {
            continue;
        }
        SCOPED_TRACE(Ascii(item));
        const qorgame::Vec3f at = panel->GetItemPosition(item, false);
        EXPECT_TRUE(qortest::TakeFromStrip(*this, item)) << "holding " << Ascii(panel->m_sHeldName);
        Click(qortest::InterfacePlanePoint(at.x, at.z), kRight);
        RunUntil(40, [&] { return panel->IsHandEmpty(); });
        EXPECT_TRUE(panel->IsHandEmpty()) << "not put back";
        Frames(30);
    }
    // Back in the wing the plain strip lays every carried item in a slot of its own again, none left where the push
    // mode stood them.
    qortest::LeaveToWing(*this, row.scene);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(panel->m_eMode, 11);
    Frames(30);
    for (int32_t i = 1; i < panel->m_nItems; ++i)
    {
        EXPECT_GE(panel->m_apItems[static_cast<size_t>(i)]->vPos.x -
                      panel->m_apItems[static_cast<size_t>(i - 1)]->vPos.x,
                  panel->m_fBigSlotStep - 0.5f)
            << "entries " << i - 1 << " and " << i << " share a place";
    }
    Picture("push-row-left-" + std::string(GetParam().name) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Windows, WingPushRowGlTest,
                         ::testing::Values(SPushRowWindow{1000, 750, "800x600"}, SPushRowWindow{1200, 750, "960x600"},
                                           SPushRowWindow{1600, 1000, "1280x800"}),
                         [](const ::testing::TestParamInfo<SPushRowWindow>& info)
                         { return std::string("W") + info.param.name; });
