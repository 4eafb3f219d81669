// Every item the wing's scenes take from the player placed through the panel, as a player places it: the item
// carried, its door opened, the item taken from the panel's strip and clicked on its place. The items are found in
// the data, not listed here: a scene behind a door of the wing's table whose "push" or "hpush" zone takes an item the
// part's item list gives a picture (one the player carries), so a new pushed item is covered by its door's row.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/TextConvert.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "support/DemoSceneFixture.h"
#include "support/SceneScreenPoint.h"
#include "support/WingDoors.h"

namespace
{

using qortest::SWingDoor;

std::string PushedAscii(const std::wstring& text)
{
    return qorcore::WideToUtf8String(text);
}

// A carried item and the zone of a door's scene it is placed on.
struct SPushedItem
{
    const SWingDoor* row = nullptr;
    std::wstring item;
    std::wstring group;
    SInfoObject zone;
};

// The pushed items of the wing: for each row's scene, its "push" and "hpush" zones with the carried items they take
// (the zone's own name, or the items its logic value links to it).
std::vector<SPushedItem> PushedItems(const CLogic& logic)
{
    std::vector<SPushedItem> found;
    std::set<std::wstring> scenes;
    for (const SWingDoor& row : qortest::WingDoors())
    {
        CBaseLevel* scene = qortest::CDemoSceneDriver::Scene(row.scene);
        if (scene == nullptr || !scenes.insert(row.scene).second)
        {
            continue;
        }
        for (const wchar_t* group : {L"push", L"hpush"})
        {
            const auto entries = scene->m_mapInfo.find(group);
            if (entries == scene->m_mapInfo.end())
            {
                continue;
            }
            for (const SInfoObject& zone : entries->second)
            {
                std::set<std::wstring> takes = {zone.name};
                qorgame::SLogicValue* value = nullptr;
                if (qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.FindValue(group, zone.name, value) &&
                    value != nullptr)
                {
                    takes.insert(value->names.begin(), value->names.end());
                }
                for (const std::wstring& item : takes)
                {
                    const auto entry = logic.m_PredmetsPush.find(item);
                    if (entry != logic.m_PredmetsPush.end() && entry->second.Model)
                    {
                        found.push_back({&row, item, group, zone});
                    }
                }
            }
        }
    }
    return found;
}

class WingPushedItemsTest : public qortest::DemoSceneLogTest
{
protected:
    void Hand(const std::wstring& item) { qortest::HandItem(*this, item); }
    // The item taken where it lies in the wing (its zone of the wing's "mouse" group), when it lies there.
    void TakeInWing(const std::wstring& item)
    {
        CBaseLevel* wing = Scene(qortest::demoscene::kWing);
        ASSERT_NE(wing, nullptr);
        const auto entries = wing->m_mapInfo.find(L"mouse");
        if (entries == wing->m_mapInfo.end())
        {
            return;
        }
        for (const SInfoObject& entry : entries->second)
        {
            if (entry.name == item)
            {
                const auto [x, y] = qortest::SceneRecordOnScreen(wing, entry.ind, true);
                Click(Point{x, y});
                return;
            }
        }
    }
    // `row`'s door opened from the wing, its tutorial message closed.
    void OpenDoor(const SWingDoor& row)
    {
        row.open(*this);
        ASSERT_FALSE(HasFatalFailure()) << "the door did not open";
        Frames(10);
        qortest::CloseTutorialMessage(*this);
    }
    // `row`'s door opened with `item` carried: taken where it lies in the wing, else handed over as a find hands it
    // (an item that lies elsewhere than the wing and its door's way in).
    void OpenDoorCarrying(const SWingDoor& row, const std::wstring& item)
    {
        TakeInWing(item);
        OpenDoor(row);
        ASSERT_FALSE(HasFatalFailure());
        if (qorgame::GetCurrentPlayer().GetPredmetCount(item) == 0)
        {
            Hand(item);
            Frames(30);
        }
        ASSERT_GT(qorgame::GetCurrentPlayer().GetPredmetCount(item), 0) << "the item is not carried";
    }
    // The class ended (the placing may have ended it already: a scene that only runs its show), skipped with the
    // panel (a scripted solve would place the item again; a class without a skip is solved), and back in the wing.
    void FinishAndLeave(const SWingDoor& row)
    {
        RunUntil(100, [&] { return row.done(*this); });
        if (!row.done(*this) && !row.skippable)
        {
            ASSERT_TRUE(row.solve) << "a class that can neither be solved nor skipped";
            row.solve(*this, {});
        }
        for (int skip = 0; skip < 3 && !row.done(*this); ++skip)
        {
            qortest::SkipWithPanel(*this);
            RunUntil(100, [&] { return row.done(*this); });
        }
        RunUntil(200, [&] { return row.done(*this); });
        ASSERT_TRUE(row.done(*this)) << "the class is not done";
        row.leave(*this);
    }
};

TEST_F(WingPushedItemsTest, EveryPushedItemIsPlacedFromThePanelsStrip)
{
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.SkipTime = 5;
    const std::vector<SPushedItem> pushed = PushedItems(Running());
    // The wing's own: back 5's ship and back 19's lens bar at least.
    std::set<std::wstring> names;
    for (const SPushedItem& p : pushed)
    {
        names.insert(p.item);
    }
    EXPECT_EQ(names.count(L"e8b5chastmg"), 1u);
    EXPECT_EQ(names.count(L"e8b19chastmg"), 1u);

    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    for (const SPushedItem& p : pushed)
    {
        const SWingDoor& row = *p.row;
        SCOPED_TRACE(PushedAscii(row.className) + " " + PushedAscii(p.item) + " on " + PushedAscii(p.zone.name));
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        OpenDoorCarrying(row, p.item);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t carried = qorgame::GetCurrentPlayer().GetPredmetCount(p.item);

        EXPECT_TRUE(panel->HasItem(p.item)) << "not on the strip";
        EXPECT_TRUE(qortest::TakeFromStrip(*this, p.item))
            << "the strip does not give the item (panel mode " << panel->m_eMode << ")";
        const auto [x, y] = qortest::SceneRecordOnScreen(Scene(row.scene), p.zone.ind, true);
        Click(Point{x, y});
        RunUntil(20, [&] { return qorgame::GetCurrentPlayer().GetPredmetCount(p.item) < carried; });
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(p.item), carried - 1) << "the item was not placed";
        EXPECT_TRUE(panel->IsHandEmpty()) << "the item stays in the hand";
        FinishAndLeave(row);
        ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
        std::cerr << "placed: " << PushedAscii(p.item) << " in " << PushedAscii(row.scene) << std::endl;
    }
}

// Every pushed item of the wing carried from the start, then placed door by door (the table's last first): each
// door's push mode offers its item in a place of its own on the strip, however many carried items were used before
// it, and a click there gives that item, not another carried one.
TEST_F(WingPushedItemsTest, EveryPushedItemIsPlacedFromTheStripWhileTheOthersAreCarried)
{
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.SkipTime = 5;
    const std::vector<SPushedItem> pushed = PushedItems(Running());
    ASSERT_GE(pushed.size(), 3u) << "fewer than three pushed items to carry at once";
    for (const SPushedItem& p : pushed)
    {
        Hand(p.item);
        ASSERT_FALSE(HasFatalFailure());
    }
    Frames(40);
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    for (auto p = pushed.rbegin(); p != pushed.rend(); ++p)
    {
        const SWingDoor& row = *p->row;
        SCOPED_TRACE(PushedAscii(row.className) + " " + PushedAscii(p->item) + " on " + PushedAscii(p->zone.name));
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        OpenDoor(row);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t carried = qorgame::GetCurrentPlayer().GetPredmetCount(p->item);
        ASSERT_GT(carried, 0) << "the item is not carried";
        EXPECT_TRUE(qortest::TakeFromStrip(*this, p->item))
            << "the strip does not give the item (panel mode " << panel->m_eMode << ", holding "
            << PushedAscii(panel->m_sHeldName) << ")";
        const auto [x, y] = qortest::SceneRecordOnScreen(Scene(row.scene), p->zone.ind, true);
        Click(Point{x, y});
        RunUntil(20, [&] { return qorgame::GetCurrentPlayer().GetPredmetCount(p->item) < carried; });
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(p->item), carried - 1) << "the item was not placed";
        EXPECT_TRUE(panel->IsHandEmpty()) << "the item stays in the hand";
        FinishAndLeave(row);
        ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
    }
}

// A skip of a door whose solve uses a carried item uses it as the solve would: the item is neither carried nor on the
// strip afterwards (it stayed there for good).
TEST_F(WingPushedItemsTest, ASkipUsesTheItemTheSolveWouldHaveUsed)
{
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.SkipTime = 5;
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    for (const SPushedItem& p : PushedItems(Running()))
    {
        const SWingDoor& row = *p.row;
        if (!row.skippable)
        {
            // A class without a skip (back 37's handle region) is only ever solved.
            continue;
        }
        SCOPED_TRACE(PushedAscii(row.className) + " " + PushedAscii(p.item));
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        OpenDoorCarrying(row, p.item);
        ASSERT_FALSE(HasFatalFailure());
        FinishAndLeave(row);
        ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
        Frames(40);
        EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(p.item), 0) << "the skip left the item carried";
        EXPECT_FALSE(panel->HasItem(p.item)) << "the skip left the item on the strip";
    }
}

// The push mode's caption with several items offered, as a player carries them: back 36's region 2 with both orange
// parts, back 8's region 1 with its piece and two more items (the ships' green ship, the lit parts' lens bar), back
// 19 with all five items the demo offers in that mode. In English and German, on the views of an 800 x 600 window, a
// 960 x 600 or 1280 x 800 one and the design screen, the caption shares no column with an offered item's picture and
// ends before Reset.
TEST_F(WingPushedItemsTest, ThePushCaptionStartsRightOfTheLastOfferedItem)
{
    OpenClientWindow();
    ASSERT_FALSE(HasFatalFailure());
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.SkipTime = 5;
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_pTextMiniGamePush, nullptr);
    const struct
    {
        const wchar_t* className;
        std::vector<std::wstring> handed;
        int32_t offered;
    } scenes[] = {{L"CLevel_e8B36_reg_2", {L"e8b36detal4"}, 2},
                  {L"CLevel_e8B8_hog_reg_1", {L"e8b5chastmg", L"e8b19chastmg"}, 3},
                  // Every item the demo marks for the push mode offered at once.
                  {L"CLevel_e8B19_mg",
                   {L"e8b19chastmg", L"e8b5chastmg", L"e8b36detal2", L"e8b36detal4", L"e8h8chastkartini"},
                   5}};
    const struct
    {
        const wchar_t* language;
        float width, height;
    } views[] = {{L"en", 1366.0f, 1024.0f}, {L"en", 1366.0f, 854.0f}, {L"en", 1366.0f, 768.0f},
                 {L"de", 1366.0f, 1024.0f}, {L"de", 1366.0f, 854.0f}, {L"de", 1366.0f, 768.0f}};
    for (const auto& scene : scenes)
    {
        const SWingDoor& row = qortest::WingDoor(scene.className);
        SCOPED_TRACE(PushedAscii(row.className));
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        for (const std::wstring& item : scene.handed)
        {
            Hand(item);
            ASSERT_FALSE(HasFatalFailure());
        }
        Frames(40);
        OpenDoor(row);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(panel->m_eMode, 11) << "the push mode";
        std::wstring language = L"en";
        for (const auto& view : views)
        {
            SCOPED_TRACE(PushedAscii(view.language) + ", " + std::to_string(static_cast<int>(view.width)) + " x " +
                         std::to_string(static_cast<int>(view.height)));
            if (language != view.language)
            {
                language = view.language;
                TextsIn(language);
                ASSERT_FALSE(HasFatalFailure());
            }
            ViewOf(view.width, view.height);
            const qormath::Rect2<float> caption = panel->m_pTextMiniGamePush->GetTextRect(qorgame::kCoordUnits3D, 1);
            const float captionLeft = std::min(caption.left, caption.right);
            const float captionRight = std::max(caption.left, caption.right);
            EXPECT_FALSE(panel->m_pTextMiniGamePush->GetText().empty()) << "no caption";
            int32_t offered = 0;
            for (int32_t i = 0; i < panel->m_nItems; ++i)
            {
                const SPanelItem& item = *panel->m_apItems[static_cast<size_t>(i)];
                if (!item.pModel || item.bFlag == 0 || item.nType != 0 || item.eState != 1)
                {
                    continue;
                }
                ++offered;
                const qormath::Rect2<float> picture = item.pModel->GetRect(qorgame::kCoordUnits3D, qorgame::kBoxDrawn);
                EXPECT_TRUE(std::max(picture.left, picture.right) <= captionLeft ||
                            std::min(picture.left, picture.right) >= captionRight)
                    << "the caption (" << captionLeft << " to " << captionRight << ") runs under the item "
                    << PushedAscii(item.sName) << " (" << picture.left << " to " << picture.right << ")";
            }
            EXPECT_GE(offered, scene.offered) << "the items the strip offers";
            ASSERT_NE(panel->m_pBReload, nullptr);
            const qormath::Rect2<float> reset = panel->m_pBReload->GetRectTrigger(qorgame::kCoordUnits3D, 1);
            EXPECT_LE(captionRight, std::min(reset.left, reset.right)) << "the caption runs into Reset";
        }
        TextsIn(L"en");
        ViewOf(1366.0f, 768.0f);
        FinishAndLeave(row);
        ASSERT_FALSE(HasFatalFailure()) << "not back in the wing";
        // The items handed for this scene go again, so that the next scene offers only its own.
        for (const std::wstring& item : scene.handed)
        {
            Running().m_pGamePanel->RemovePredmet(item, qorgame::GetCurrentPlayer().GetPredmetCount(item));
        }
        Frames(40);
    }
}

} // namespace
