// The cannon's rules without a scene: what each placement frees, runs and shows, the order in which freeing reaches
// every part, the partners, the press that becomes a drag, the highlight's pulse and the flights' timing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "scenes/CannonBoard.h"

namespace
{

using Cannon = SCannonBoard;

Cannon::Placed PlacedOf(const std::vector<int32_t>& ids)
{
    Cannon::Placed placed{};
    for (int32_t id : ids)
    {
        placed[static_cast<size_t>(id)] = true;
    }
    return placed;
}

// A placement's steps written out: "free 2", "run name", "show name", in order.
std::vector<std::string> Written(const std::vector<Cannon::SStep>& steps)
{
    std::vector<std::string> written;
    for (const Cannon::SStep& step : steps)
    {
        const std::wstring name = step.name != nullptr ? step.name : L"";
        switch (step.kind)
        {
            case Cannon::SStep::kFree:
                written.push_back("free " + std::to_string(step.part));
                break;
            case Cannon::SStep::kRun:
                written.push_back("run " + std::string(name.begin(), name.end()));
                break;
            case Cannon::SStep::kShow:
                written.push_back("show " + std::string(name.begin(), name.end()));
                break;
        }
    }
    return written;
}

TEST(CannonRulesTest, EachPlacementFreesRunsAndShowsItsOwnSteps)
{
    struct Case
    {
        int32_t id;
        std::vector<int32_t> placed; // with the part itself
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {1, {1}, {"run e8b20r9_push_porox"}},
        {2, {2}, {"free 1", "run e8b20r9_red_porox"}},
        {3, {3}, {"free 9", "show s_e8b20_tros_natyanut"}},
        {4, {4}, {"free 2", "run e8b20r9_zakrit_dverku"}},
        {5, {5}, {"free 6"}},
        {6, {6}, {}},
        {6, {1, 6}, {"run e8b20r9_part_3_swap", "free 3"}},
        {7, {7}, {"free 5"}},
        {8, {8}, {"free 7"}},
        {9, {9}, {}},
        {10, {9, 10}, {"show s_e8b20_verevka_natyanuta"}},
        {9, {9, 10}, {"show s_e8b20_verevka_natyanuta"}},
        {11, {11}, {}},
        {12, {11, 12}, {}},
        {13, {13}, {}},
        {14, {13, 14}, {"free 11", "free 12"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Written(Cannon::PlacementSteps(c.id, PlacedOf(c.placed))), c.steps) << "part " << c.id;
    }
}

TEST(CannonRulesTest, FreeingFromTheFirstPartsReachesEveryPartAndOnlyTheLastPlacementWins)
{
    // Every part placed as soon as it is free, the lowest id first, freeing what its placement frees.
    std::vector<bool> available(Cannon::kPartCount + 1, false);
    for (int32_t id : Cannon::kFirstParts)
    {
        available[static_cast<size_t>(id)] = true;
    }
    Cannon::Placed placed{};
    std::vector<int32_t> order;
    for (bool progress = true; progress;)
    {
        progress = false;
        for (int32_t id = 1; id <= Cannon::kPartCount; ++id)
        {
            if (!available[static_cast<size_t>(id)] || placed[static_cast<size_t>(id)])
            {
                continue;
            }
            EXPECT_FALSE(Cannon::AllPlaced(placed)) << "won before part " << id;
            placed[static_cast<size_t>(id)] = true;
            order.push_back(id);
            for (const Cannon::SStep& step : Cannon::PlacementSteps(id, placed))
            {
                if (step.kind == Cannon::SStep::kFree)
                {
                    available[static_cast<size_t>(step.part)] = true;
                }
            }
            progress = true;
            break;
        }
    }
    EXPECT_EQ(order, (std::vector<int32_t>{4, 2, 1, 8, 7, 5, 6, 3, 9, 10, 13, 14, 11, 12}));
    EXPECT_TRUE(Cannon::AllPlaced(placed));
    EXPECT_TRUE(Cannon::FreesTheCannon(PlacedOf({1, 6})));
    EXPECT_FALSE(Cannon::FreesTheCannon(PlacedOf({6})));
}

TEST(CannonRulesTest, PartnersStandInPairsAndEveryPartHasItsPlacementSound)
{
    const std::vector<std::pair<int32_t, int32_t>> partners = {{11, 12}, {12, 11}, {13, 14}, {14, 13}, {1, -1},
                                                               {3, -1},  {10, -1}};
    for (const auto& [id, partner] : partners)
    {
        EXPECT_EQ(Cannon::PartnerOf(id), partner) << id;
    }
    for (int32_t id = 1; id <= Cannon::kPartCount; ++id)
    {
        EXPECT_NE(Cannon::PlacedSound(id), nullptr) << id;
    }
    EXPECT_EQ(Cannon::PlacedSound(0), nullptr);
    EXPECT_EQ(Cannon::PlacedSound(Cannon::kPartCount + 1), nullptr);
    // The partners share a sound, as they share a place.
    EXPECT_EQ(std::wstring(Cannon::PlacedSound(11)), Cannon::PlacedSound(12));
    EXPECT_EQ(std::wstring(Cannon::PlacedSound(13)), Cannon::PlacedSound(14));
}

TEST(CannonRulesTest, APressBecomesADragOnlyBeyondFiveUnits)
{
    struct Case
    {
        float dx;
        float dz;
        bool drag;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f, false}, {3.0f, 4.0f, false}, {-5.0f, 0.0f, false}, {3.0f, 4.01f, true},
        {0.0f, -5.1f, true}, {4.0f, -4.0f, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Cannon::IsDrag(c.dx, c.dz), c.drag) << c.dx << ", " << c.dz;
    }
}

TEST(CannonRulesTest, TheHighlightPulsesWhileSelectedAndFadesOutFromWhereItStands)
{
    struct Case
    {
        const char* name;
        float pulse;
        bool selected;
        float seconds;
        float after;
    };
    const std::vector<Case> cases = {
        {"no highlight stays off", 0.0f, true, 0.5f, 0.0f},
        {"runs down", 2.0f, true, 0.5f, 1.5f},
        {"starts over while selected", 0.25f, true, 0.5f, 1.75f},
        {"ends when not selected", 0.25f, false, 0.5f, 0.0f},
        {"runs down when not selected", 1.0f, false, 0.25f, 0.75f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(Cannon::StepPulse(c.pulse, c.selected, c.seconds), c.after) << c.name;
    }
    struct Alpha
    {
        float pulse;
        float mirrored;
        float alpha;
    };
    const std::vector<Alpha> alphas = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}, {1.5f, 0.5f, 0.5f},
                                       {2.0f, 0.0f, 0.0f}};
    for (const Alpha& a : alphas)
    {
        EXPECT_FLOAT_EQ(Cannon::MirrorPulse(a.pulse), a.mirrored) << a.pulse;
        EXPECT_NEAR(Cannon::SelectionAlpha(a.pulse), a.alpha, 1e-5f) << a.pulse;
        // Mirrored, the highlight keeps its alpha and only falls from there.
        EXPECT_NEAR(Cannon::SelectionAlpha(Cannon::MirrorPulse(a.pulse)), a.alpha, 1e-5f) << a.pulse;
    }
}

TEST(CannonRulesTest, AFlightTakesItsDistanceAtFifteenHundredUnitsASecondAndNoNumberArrivesAtOnce)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float dx;
        float dz;
        float seconds;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0.0f}, {900.0f, 1200.0f, 1.0f}, {-150.0f, 0.0f, 0.1f}, {nan, 0.0f, 0.0f}, {0.0f, inf, 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(Cannon::FlightTime(c.dx, c.dz), c.seconds) << c.dx << ", " << c.dz;
    }
}

} // namespace
