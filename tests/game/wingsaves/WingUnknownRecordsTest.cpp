// The main game resumed from a profile whose wing record names 100,000 objects the data lacks (a profile of another
// data set, or an edited one, some 17 MB), written by the game's own writer and read back from the file as the next
// start reads it. The wing shows, the records stay in the profile for the next save, and the resume says so in one
// warning with their count: a warning a record made the start write the log for minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "core/TextConvert.h"
#include "saves/InfoPlayer.h"
#include "saves/SaveAccessors.h"
#include "support/DemoSceneFixture.h"
#include "support/LogCapture.h"

namespace
{

constexpr int kUnknownRecords = 100000;

// A long name (64 units), numbered.
constexpr size_t kNameLength = 64;
std::wstring UnknownName(int number)
{
    const std::wstring tail = L"_" + std::to_wstring(number);
    return std::wstring(kNameLength - tail.size(), L'g') + tail;
}

size_t LineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class WingUnknownRecordsTest : public qortest::DemoSceneLogTest
{
};

TEST_F(WingUnknownRecordsTest, AHundredThousandRecordsOfNoObjectAreSaidInOneLineAndKept)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    {
        auto& values = qorgame::GetCurrentPlayer().GetCurrentEpisode().BackSaves[qortest::demoscene::kWing];
        for (int i = 0; i < kUnknownRecords; ++i)
        {
            qorgame::SSaveValue value;
            value.Name = UnknownName(i);
            value.Mask = qorgame::SAVE_MASK_VISIBLE | qorgame::SAVE_MASK_STATE;
            value.Flags = qorgame::SAVE_FLAG_VISIBLE | static_cast<int32_t>(1u << 28);
            values.SceneValues.Values.push_back(value);
        }
    }
    SaveAndResume(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), qortest::demoscene::kWing);

    const auto& values =
        qorgame::GetCurrentPlayer().GetCurrentEpisode().BackSaves[qortest::demoscene::kWing].SceneValues.Values;
    const auto kept = std::count_if(values.begin(), values.end(),
                                    [](const qorgame::SSaveValue& value) { return value.Name.size() == kNameLength; });
    EXPECT_EQ(kept, kUnknownRecords) << "the records are the profile's, kept for the next save";

    const std::string& text = LogText();
    const std::string first = qorcore::WideToUtf8String(UnknownName(0));
    EXPECT_EQ(qortest::CountOf(text, "no object of the scene"), 1u);
    EXPECT_EQ(qortest::CountOf(text, "CBaseBack. demo_wing.xml: 100000 saved records name no object of the scene, "
                                     "skipped (first: " +
                                         first + ")"),
              1u);
    // The whole run, the wing entered twice: a few hundred lines, whatever the profile holds.
    EXPECT_LT(LineCount(text), 1000u) << LineCount(text);
    EXPECT_EQ(ErrorLinesBut({"Not register window - BeyondWindow"}), "");
}

} // namespace
