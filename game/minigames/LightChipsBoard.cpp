// The light chips' rules: the board table, the turns and the tracing of the light from the gates.
#include "minigames/LightChipsBoard.h"

#include <algorithm>

namespace
{
constexpr float kLightChipsDegree = 0.0174533f;

// The side bits of up to three sides (-1 for none).
constexpr uint8_t LightChipsSides(int32_t a, int32_t b = -1, int32_t c = -1)
{
    uint8_t bits = 0;
    for (const int32_t side : {a, b, c})
    {
        if (side >= 0)
        {
            bits = static_cast<uint8_t>(bits | (1u << side));
        }
    }
    return bits;
}

constexpr int32_t N = SLightChipsBoard::kNone;
} // namespace

const std::array<SLightChipsBoard::SChipRow, SLightChipsBoard::kChips> SLightChipsBoard::kTable = {{
    {1, {N, N, 1, 6, 5, N}, {N, N, 2, 7, 6, N}, LightChipsSides(2, 4)},
    {2, {N, N, 2, 7, 6, 0}, {N, N, 3, 9, 8, 2}, LightChipsSides(2, 5)},
    {3, {N, N, 3, 8, 7, 1}, {N, N, 4, 11, 10, 3}, LightChipsSides(3, 5)},
    {4, {N, N, 4, 9, 8, 2}, {N, N, 5, 13, 12, 4}, LightChipsSides(2, 4)},
    {5, {N, N, N, 10, 9, 3}, {N, N, N, 15, 14, 5}, LightChipsSides(4, 5)},
    {6, {N, 0, 6, 12, 11, N}, {N, 6, 16, 22, 21, N}, LightChipsSides(1, 2, 3)},
    {7, {0, 1, 7, 13, 12, 5}, {7, 8, 17, 24, 23, 16}, LightChipsSides(2, 5)},
    {8, {1, 2, 8, N, 13, 6}, {9, 10, 18, 26, 25, 17}, LightChipsSides(5)},
    {9, {2, 3, 9, 14, N, 7}, {11, 12, 19, 28, 27, 18}, LightChipsSides(0, 1)},
    {10, {3, 4, 10, 15, 14, 8}, {13, 14, 20, 30, 29, 19}, LightChipsSides(1, 2)},
    {11, {4, N, N, 16, 15, 9}, {15, N, N, 32, 31, 20}, LightChipsSides(3, 5)},
    {12, {N, 5, 12, 17, N, N}, {N, 21, 33, 39, N, 0}, LightChipsSides(2, 3, 5)},
    {13, {5, 6, 13, 18, 17, 11}, {22, 23, 34, 41, 40, 33}, LightChipsSides(0, 5)},
    {14, {6, 7, N, 19, 18, 12}, {24, 25, 35, 43, 42, 34}, LightChipsSides(4)},
    {16, {8, 9, 15, 21, 20, N}, {28, 29, 37, 47, 46, 36}, LightChipsSides(2, 4)},
    {17, {9, 10, 16, 22, 21, 14}, {30, 31, 38, 49, 48, 37}, LightChipsSides(3, 5)},
    {18, {10, N, N, N, 22, 15}, {32, N, 1, N, 50, 38}, LightChipsSides(0, 2, 4)},
    {20, {11, 12, 18, 23, N, N}, {39, 40, 51, 56, N, N}, LightChipsSides(0, 2)},
    {21, {12, 13, 19, 24, 23, 17}, {41, 42, 52, 58, 57, 51}, LightChipsSides(1, 4, 5)},
    {22, {13, N, 20, 25, 24, 18}, {43, 44, 53, 60, 59, 52}, LightChipsSides(4)},
    {23, {N, 14, 21, 26, 25, 19}, {45, 46, 54, 62, 61, 53}, LightChipsSides(1, 4)},
    {24, {14, 15, 22, 27, 26, 20}, {47, 48, 55, 64, 63, 54}, LightChipsSides(3, 4)},
    {25, {15, 16, N, N, 27, 21}, {49, 50, N, N, 65, 55}, LightChipsSides(0, 1, 4)},
    {26, {17, 18, 24, N, N, N}, {56, 57, 66, N, N, N}, LightChipsSides(1, 2)},
    {27, {18, 19, 25, N, N, 23}, {58, 59, 67, N, N, 66}, LightChipsSides(1, 2, 5)},
    {28, {19, 20, 26, N, N, 24}, {60, 61, 68, N, N, 67}, LightChipsSides(1, 5)},
    {29, {20, 21, 27, N, N, 25}, {62, 63, 69, N, N, 68}, LightChipsSides(1)},
    {30, {21, 22, N, N, N, 26}, {64, 65, N, N, N, 69}, LightChipsSides(0, 1)},
}};

float SLightChipsBoard::SideAngle(int32_t side)
{
    return static_cast<float>(120 - 60 * side) * kLightChipsDegree;
}

uint8_t SLightChipsBoard::TurnedLines(uint8_t lines)
{
    // Bit j + 1 moves to bit j; bit 0 wraps round to bit 5.
    return static_cast<uint8_t>(((lines >> 1) | ((lines & 1u) << 5)) & 0x3Fu);
}

void SLightChipsBoard::Reset()
{
    for (int32_t chip = 0; chip < kChips; ++chip)
    {
        lines[static_cast<size_t>(chip)] = kTable[static_cast<size_t>(chip)].solvedLines;
    }
    lit.fill(false);
    ClearMarks();
    open.fill(false);
    beamFrom.fill(kNone);
    beamTo.fill(kNone);
    previous.clear();
    growing.clear();
    passes = 0;
    spread = false;
}

void SLightChipsBoard::Scramble()
{
    for (const int32_t chip : kScramble)
    {
        TurnChip(chip);
    }
}

void SLightChipsBoard::ClearMarks()
{
    blocked.fill(0);
    crystalSides = 0;
    for (const int32_t beam : deadEnds)
    {
        deadEnd[static_cast<size_t>(beam)] = false;
    }
    deadEnds.clear();
}

void SLightChipsBoard::MarkDeadEnd(int32_t beam)
{
    // A beam listed once, however many sides find it blank.
    if (!deadEnd[static_cast<size_t>(beam)])
    {
        deadEnd[static_cast<size_t>(beam)] = true;
        deadEnds.push_back(beam);
    }
}

bool SLightChipsBoard::Trace()
{
    ClearMarks();
    for (int32_t beam = 0; beam < kBeams; ++beam)
    {
        open[static_cast<size_t>(beam)] = beam < kGateBeams;
    }
    lit.fill(false);
    spread = false;
    growing.clear();
    std::vector<int32_t> frontier;
    for (size_t gate = 0; gate < kStartChips.size(); ++gate)
    {
        const int32_t chip = kStartChips[gate];
        const SChipRow& row = kTable[static_cast<size_t>(chip)];
        for (int32_t side = 0; side < kSides; ++side)
        {
            const int32_t beam = row.beams[static_cast<size_t>(side)];
            if (beam < 0 || !open[static_cast<size_t>(beam)])
            {
                continue;
            }
            if (Has(lines[static_cast<size_t>(chip)], side))
            {
                lit[static_cast<size_t>(chip)] = true;
                frontier.push_back(chip);
                deadEnd[static_cast<size_t>(beam)] = false;
                break;
            }
            MarkDeadEnd(beam);
            blocked[static_cast<size_t>(chip)] = static_cast<uint8_t>(blocked[static_cast<size_t>(chip)] | (1u << side));
        }
    }
    passes = 0;
    if (frontier.empty())
    {
        return true;
    }
    std::vector<int32_t> traced;
    for (;;)
    {
        std::vector<int32_t> next;
        for (const int32_t chip : frontier)
        {
            SpreadFrom(chip, next, traced);
        }
        if (next.empty())
        {
            break;
        }
        frontier.swap(next);
        if (++passes >= kPassLimit)
        {
            return false;
        }
    }
    for (const int32_t beam : traced)
    {
        if (std::find(previous.begin(), previous.end(), beam) == previous.end())
        {
            growing.push_back(beam);
        }
    }
    previous = traced;
    return true;
}

void SLightChipsBoard::SpreadFrom(int32_t chip, std::vector<int32_t>& next, std::vector<int32_t>& traced)
{
    const SChipRow& row = kTable[static_cast<size_t>(chip)];
    for (int32_t side = 0; side < kSides; ++side)
    {
        if (!Has(lines[static_cast<size_t>(chip)], side))
        {
            continue;
        }
        const int32_t beam = row.beams[static_cast<size_t>(side)];
        const int32_t neighbour = row.neighbours[static_cast<size_t>(side)];
        if (beam >= kGateBeams && !open[static_cast<size_t>(beam)])
        {
            open[static_cast<size_t>(beam)] = true;
            beamFrom[static_cast<size_t>(beam)] = chip;
            if (neighbour >= 0)
            {
                beamTo[static_cast<size_t>(beam)] = neighbour;
            }
            else
            {
                // Only the last hit of a tracing shows on the crystal: the side facing the chip it comes from.
                beamTo[static_cast<size_t>(beam)] = kCrystal;
                crystalSides = static_cast<uint8_t>(1u << ((side + 3) % kSides));
                MarkDeadEnd(beam);
            }
            traced.push_back(beam);
            spread = true;
        }
        if (neighbour < 0)
        {
            // The sides the gates light from are no blocked light.
            const bool gateSide = (chip == kStartChips[0] && side == kGateSides[0]) ||
                                  (chip == kStartChips[1] && side == kGateSides[1]);
            if (!gateSide)
            {
                blocked[static_cast<size_t>(chip)] = static_cast<uint8_t>(blocked[static_cast<size_t>(chip)] | (1u << side));
            }
            continue;
        }
        const SChipRow& other = kTable[static_cast<size_t>(neighbour)];
        for (int32_t facing = 0; facing < kSides; ++facing)
        {
            if (other.beams[static_cast<size_t>(facing)] != beam)
            {
                continue;
            }
            const bool hasLine = Has(lines[static_cast<size_t>(neighbour)], facing);
            if (hasLine && !lit[static_cast<size_t>(neighbour)])
            {
                lit[static_cast<size_t>(neighbour)] = true;
                next.push_back(neighbour);
            }
            else if (!hasLine)
            {
                MarkDeadEnd(beam);
                blocked[static_cast<size_t>(neighbour)] =
                    static_cast<uint8_t>(blocked[static_cast<size_t>(neighbour)] | (1u << facing));
            }
            break;
        }
    }
}

bool SLightChipsBoard::IsSolved() const
{
    return deadEnds.empty() && std::all_of(lit.begin(), lit.end(), [](bool on) { return on; });
}
