#pragma once
// The rules of the linked lights of region 8 of back 30, without a scene: 27 chips, each lit or dark, and 39 click
// triangles, 27 of which carry a chip. A click on a chip's triangle toggles the chip and the chips linked to it;
// every chip lit is the solution. Each start shuffles the all-lit board with nine fixed clicks. A fire fades in or
// out, a hover highlight up or down, at one rate. The scene keeps the chips' values with their models; plain
// values, any thread.

#include <array>
#include <cstdint>
#include <vector>

struct SLinkedLightsBoard
{
    static constexpr int32_t kCells = 27;
    static constexpr int32_t kLinks = 39;
    static constexpr int32_t kNone = -1;
    // Fires and highlights fade in or out in a quarter of a second.
    static constexpr float kFadeRate = 4.0f;

    // The chip of each triangle (triangle number = index + 1) and its linked chips, symmetric.
    struct SLinkRow
    {
        int32_t cell;
        std::array<int32_t, 4> neighbours; // kNone ends the list
    };
    static const std::array<SLinkRow, kLinks> kLinkTable;
    // The links toggled, in order, to shuffle the all-lit board at a start or reload.
    static const std::array<int32_t, 9> kShuffle;

    // Which chips are lit, by chip.
    using Lit = std::array<bool, kCells>;

    // The chips linked to the link's chip, without the end marks.
    static std::vector<int32_t> Neighbours(int32_t link);
    // A click on the link: its chip and its linked chips change; nothing for a link without a chip or out of range.
    static void Toggle(Lit& lit, int32_t link);
    // The board as a start or reload leaves it: all lit, then the shuffle's clicks.
    static Lit StartLit();
    static bool AllLit(const Lit& lit);
    // A fire's alpha after `seconds` more, towards 1 while its chip is lit and 0 while dark; `settled` tells whether
    // it already stood at its end (where it is then held exactly).
    static float StepFire(float alpha, bool lit, float seconds, bool& settled);
    // A highlight's alpha after `seconds` more, up while its chip is hovered and down otherwise.
    static float StepHighlight(float alpha, bool hovered, float seconds);
};
