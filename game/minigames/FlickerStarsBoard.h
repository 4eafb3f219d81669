#pragma once
// The rules of the twenty flickering stars of back 22, without a scene: each star shows one of four colours (0 blue,
// 1 red, 2 gold, 3 white) and may take only some of them; a click gives it the next colour it may take, cycling in
// colour order. Solved when exactly 4 stars are blue, 7 red and 5 gold, wherever they stand. The reset starts every
// star at its highest colour and steps a fixed script of 21 stars. A colour whose model did not load is not taken;
// a star left with no colour at all keeps the one it shows. Stars are counted from 0 (star i is the scene's star
// i + 1). Any thread; plain values.

#include <array>
#include <cstdint>
#include <functional>

struct SFlickerStarsBoard
{
    static constexpr int32_t kStars = 20;
    static constexpr int32_t kColours = 4;
    static constexpr int32_t kBlue = 0;
    static constexpr int32_t kRed = 1;
    static constexpr int32_t kGold = 2;
    static constexpr int32_t kWhite = 3;
    // The colours each star may take, in colour order.
    static constexpr std::array<std::array<bool, kColours>, kStars> kAllowed = {{
        {false, true, true, true},  {false, false, true, true}, {true, true, true, false},  {false, false, true, true},
        {false, true, false, true}, {false, true, false, true}, {false, true, false, true}, {false, true, false, true},
        {true, true, false, true},  {true, false, true, true},  {false, true, false, true}, {true, false, false, true},
        {true, true, false, true},  {false, false, true, true}, {false, true, false, true}, {false, false, true, true},
        {false, true, false, true}, {false, true, false, true}, {false, true, false, true}, {true, false, true, true},
    }};
    // The stars a win needs of blue, red and gold; white is not counted.
    static constexpr std::array<int32_t, 3> kTargets = {4, 7, 5};
    // The reset's steps, as the scene's star numbers (1 to 20).
    static constexpr std::array<int32_t, 21> kResetScript = {1,  10, 10, 2,  5, 8, 7, 15, 11, 20, 13,
                                                             17, 18, 16, 19, 9, 9, 4, 14, 6,  13};

    std::array<int32_t, kStars> colours{};
    // The colours whose model the star has (all of them unless the scene says otherwise).
    std::array<std::array<bool, kColours>, kStars> loaded{};

    SFlickerStarsBoard();

    // The star may show that colour: allowed and its model loaded.
    bool Takes(int32_t star, int32_t colour) const;
    // The smallest colour above the current one that the star takes, else the smallest it takes; the current one
    // when it takes none.
    int32_t NextColour(int32_t star) const;
    // The lowest or highest colour the star takes; `fallback` when it takes none.
    int32_t LowestColour(int32_t star, int32_t fallback) const;
    int32_t HighestColour(int32_t star, int32_t fallback) const;
    // One click's step: the star's next colour.
    void Step(int32_t star);
    // The stars of each colour.
    std::array<int32_t, kColours> Counts() const;
    bool IsSolved() const;
    // Every star at its highest colour, then the script's steps, each followed by `afterStep` (star index) when
    // given.
    void Reset(const std::function<void(int32_t)>& afterStep = {});
};
