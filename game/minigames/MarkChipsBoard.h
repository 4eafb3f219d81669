#pragma once
// The rules of the chips on the marks of back 32, without a scene: 27 marks laid out as three rows of seven (marks
// 0-6, 7-13, 14-20, left to right) joined by three columns of five (1, 21, 8, 24, 15; 3, 22, 10, 25, 17; 5, 23, 12,
// 26, 19, up to down), and 21 chips in three sets of seven, chip i at home on mark i; marks 21-26 stay empty. A chip
// picked up slides along its row or its column through free marks only, the axis fixed once the pointer has moved
// more than 10 units, and settles on the free mark of that path nearest to where it was let go. A release within
// 5 units of the pick-up keeps the chip held; the next release puts it down. Solved with every chip home; within 175
// pick-ups it also earns the achievement. Mark k takes point k mod 7 of point set k / 7 + 1. The scene drives it and
// moves the pictures; tables and a search test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "objects/GeometryMath.h"

struct SMarkChipsBoard
{
    static constexpr int32_t kMarks = 27;
    static constexpr int32_t kChips = 21;
    static constexpr int32_t kSetSize = 7;
    static constexpr int32_t kPointSets = 4;
    static constexpr int32_t kPickUps = 175;
    static constexpr int32_t kAxisNone = 0;
    static constexpr int32_t kAxisColumn = 1;
    static constexpr int32_t kAxisRow = 2;
    // The axis is chosen once the pointer is farther than this (squared, XZ plane) from the pick-up point.
    static constexpr float kAxisThresholdSq = 100.0f;
    // A release farther than this (squared, 3D) from the pick-up point puts the chip down.
    static constexpr float kKeepThresholdSq = 25.0f;
    // The glide onto the mark, in units per second.
    static constexpr float kGlideSpeed = 220.5f;
    static constexpr std::array<std::array<int32_t, 5>, 3> kColumns = {
        {{1, 21, 8, 24, 15}, {3, 22, 10, 25, 17}, {5, 23, 12, 26, 19}}};
    // Pairs of marks whose chips are exchanged, in order, from the solved layout to the start.
    static constexpr std::array<std::pair<int32_t, int32_t>, 25> kShuffle = {
        {{0, 12}, {24, 19}, {16, 15}, {23, 2}, {14, 13}, {19, 1}, {15, 7},  {4, 19}, {13, 10},
         {23, 1}, {21, 6},  {21, 12}, {22, 1}, {10, 11}, {0, 23}, {15, 19}, {12, 7}, {13, 7},
         {4, 16}, {21, 6},  {25, 10}, {25, 6}, {0, 24},  {2, 7},  {8, 26}}};

    struct SPoint
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        bool operator==(const SPoint&) const = default;
        qorgame::Vec3f Vec() const { return qorgame::Vec3f(x, y, z); }
    };
    struct SNeighbours
    {
        int32_t left = -1;
        int32_t right = -1;
        int32_t up = -1;
        int32_t down = -1;
    };

    // Chip i's set (1 to 3) and number within its set, and the name index (1 to 7) of its model.
    static int32_t ChipSet(int32_t chip) { return chip / kSetSize + 1; }
    static int32_t ChipNumber(int32_t chip) { return (chip + 1) % kSetSize + 1; }
    static int32_t ChipModelIndex(int32_t chip) { return chip % kSetSize + 1; }
    // The chip at home on the mark; -1 for a mark that must stay empty.
    static int32_t HomeChip(int32_t mark) { return mark < kChips ? mark : -1; }
    // The mark that point `point` of point set `set` (1 to 4) places; -1 past the last mark.
    static int32_t MarkOfPoint(int32_t set, int32_t point);
    static SNeighbours Neighbours(int32_t mark);
    // The layout the shuffle gives: chip per mark, -1 empty.
    static std::array<int32_t, kMarks> StartLayout();
    // The glide's progress per frame for a glide of this length: a glide of no length ends at once.
    static float GlideStep(float distance, float dt);

    std::array<SPoint, kMarks> positions{};
    // Chip per mark, -1 empty; and the layout a reload returns to.
    std::array<int32_t, kMarks> marks = StartLayout();
    std::array<int32_t, kMarks> start = StartLayout();
    int32_t pickUpsLeft = kPickUps;

    // The held chip: the mark it was picked up from, the pointer where it was pressed, the chip's position minus that
    // point, the axis, and both paths (each holds the chip's own mark, listed up to down and left to right).
    bool holding = false;
    bool releasedOnce = false;
    int32_t heldChip = -1;
    int32_t heldMark = -1;
    int32_t axis = kAxisNone;
    SPoint pickUp{};
    SPoint offset{};
    std::vector<int32_t> columnPath;
    std::vector<int32_t> rowPath;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;

    // The shuffled start, 175 pick-ups, nothing held; the mark positions stay.
    void Reset();
    // Back to the start layout with 175 pick-ups, nothing held.
    void Reload();
    int32_t MarkOf(int32_t chip) const;
    // Picks up the chip (standing at `chipPosition`) with the pointer at `cursor`: counts the pick-up, empties its
    // mark and collects its paths. False when a chip is held or the chip stands on no mark.
    bool PickUp(int32_t chip, const SPoint& cursor, const SPoint& chipPosition);
    // Where the held chip stands with the pointer at `cursor`; false while the axis is still undecided (the chip
    // stays where it is). Decides the axis once.
    bool Drag(const SPoint& cursor, SPoint& position);
    // The left button released with the pointer at `cursor` and the held chip at `chipPosition`: the mark it settles
    // on, or -1 when the chip stays held (a click without a drag) or nothing is held.
    int32_t Release(const SPoint& cursor, const SPoint& chipPosition);
    bool IsSolved() const;
    bool EarnsAchievement() const { return pickUpsLeft >= 0; }
    // Every misplaced chip exchanged onto its home mark; the chips that changed marks, in the order they moved.
    std::vector<int32_t> Skip();

private:
    void ClearHold();
    void CollectPaths(int32_t mark);
    SPoint PathPoint(const std::vector<int32_t>& path, float s) const;
};
