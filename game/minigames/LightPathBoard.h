#pragma once
// The rules of the light path with sword traps of back 40, without a scene: 15 cells on 5 columns by 3 rows (cell =
// row * 5 + column), the light on cell 0 at the start. 30 links join each cell to its right neighbour, the one below
// and the one down to the right; each can be used once, in either direction. Using some links brings out one of six
// swords, which blocks a group of links until the board is reset. A move goes from the lit cell over a usable link;
// the board is solved when every cell has been lit, and stuck when no usable link leaves the lit cell before that.
// The scene drives it; tables and searches test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

struct SLightPathBoard
{
    static constexpr int32_t kCols = 5;
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kCells = kCols * kRows;
    static constexpr int32_t kLinks = 30;
    static constexpr int32_t kSwords = 6;
    // The links' cells (the lower index first), in record order: for each cell its right, lower and diagonal link.
    static const std::array<std::array<int32_t, 2>, kLinks> kLinkCells;
    // The links each sword blocks once it is out.
    static const std::array<std::vector<int32_t>, kSwords> kSwordLinks;

    std::array<bool, kLinks> usable{};
    std::array<bool, kCells> visited{};
    std::array<bool, kCells> available{};
    int32_t current = 0;
    int32_t prev = 0;

    SLightPathBoard() { Reset(); }

    // The start: every link usable, only cell 0 lit and visited, its neighbours over usable links available.
    void Reset();
    // The last link joining the two cells in either direction, usable or not; -1 when none does.
    static int32_t LinkBetween(int32_t a, int32_t b);
    // The last sword whose links hold one joining the link's two cells; -1 for none.
    static int32_t SwordOf(int32_t link);
    // A move to an available cell: it becomes the lit and a visited cell, the previous one kept; false, and nothing
    // changes, for a cell that is not available.
    bool MoveTo(int32_t cell);
    // The link of the last move drawn: no longer usable. Its sword (or -1).
    int32_t UseLink(int32_t link);
    // The sword out: its links are blocked.
    void BlockSword(int32_t sword);
    // The cells the lit cell reaches over usable links become the available ones; whether there is any.
    bool UpdateAvailable();
    bool AllVisited() const;
    // One whole move as the scene plays it, without its timing: MoveTo, UseLink, the sword's block, UpdateAvailable.
    // The sword that came out (or -1) in `sword`; false when the cell was not available.
    bool Play(int32_t cell, int32_t& sword);
};
