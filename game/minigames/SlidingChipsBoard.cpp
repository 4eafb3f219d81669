// The sliding chips' rules.
#include "minigames/SlidingChipsBoard.h"

#include <cstddef>

namespace
{
constexpr int32_t SqW = SSlidingChipsBoard::kNone;
constexpr int32_t SqB = SSlidingChipsBoard::kBlue;
constexpr int32_t SqG = SSlidingChipsBoard::kGreen;
constexpr int32_t SqR = SSlidingChipsBoard::kRed;
constexpr int32_t SqY = SSlidingChipsBoard::kYellow;
constexpr int32_t SqN = SSlidingChipsBoard::kNeutral;
} // namespace

const std::array<SSlidingChipsBoard::Square, SSlidingChipsBoard::kSquares> SSlidingChipsBoard::kBoard = {{
    {1, SqB},  {3, SqB},  {5, SqB},  {0, SqN},  {15, SqG}, {17, SqG}, {13, SqG}, //
    {2, SqB},  {4, SqB},  {6, SqN},  {25, SqN}, {16, SqN}, {18, SqG}, {14, SqG}, //
    {0, SqN},  {0, SqN},  {26, SqN}, {0, SqN},  {27, SqN}, {0, SqN},  {0, SqN},  //
    {9, SqY},  {11, SqY}, {7, SqN},  {28, SqN}, {21, SqN}, {23, SqR}, {19, SqR}, //
    {10, SqY}, {12, SqY}, {8, SqY},  {0, SqN},  {22, SqR}, {24, SqR}, {20, SqR},
}};

const std::array<int32_t, SSlidingChipsBoard::kSquares> SSlidingChipsBoard::kHomeArrangement = {
    0,   1,   2,   SqW, 5,   6,   7,   //
    3,   4,   SqW, SqW, SqW, 8,   9,   //
    SqW, SqW, SqW, SqW, SqW, SqW, SqW, //
    10,  11,  SqW, SqW, SqW, 15,  16,  //
    12,  13,  14,  SqW, 17,  18,  19,
};

const std::array<int32_t, SSlidingChipsBoard::kSquares> SSlidingChipsBoard::kStartArrangement = {
    14,  15,  17,  SqW, SqW, 12,  13,  //
    16,  SqW, SqW, SqW, SqW, 19,  18,  //
    SqW, SqW, 10,  SqW, 11,  SqW, SqW, //
    4,   1,   6,   SqW, SqW, 0,   7,   //
    5,   2,   SqW, SqW, 9,   8,   3,
};

const std::array<int32_t, SSlidingChipsBoard::kTurns> SSlidingChipsBoard::kTurnChips = {
    0, 15, 5, 10, 1, 16, 6, 11, 2, 17, 7, 12, 3, 18, 8, 13, 4, 19, 9, 14,
};

int32_t SSlidingChipsBoard::CellOf(int32_t square)
{
    if (square < 0 || square >= kSquares || IsWall(square))
    {
        return kNone;
    }
    int32_t cell = 0;
    for (int32_t s = 0; s < square; ++s)
    {
        if (!IsWall(s))
        {
            ++cell;
        }
    }
    return cell;
}

int32_t SSlidingChipsBoard::ColourOf(int32_t chip)
{
    static constexpr std::array<int32_t, 4> kByGroup = {kBlue, kGreen, kYellow, kRed};
    return chip >= 0 && chip < kChips ? kByGroup[static_cast<std::size_t>(chip / 5)] : kNeutral;
}

int32_t SSlidingChipsBoard::HomeSquareOf(int32_t chip)
{
    for (int32_t s = 0; s < kSquares; ++s)
    {
        if (kHomeArrangement[static_cast<std::size_t>(s)] == chip)
        {
            return s;
        }
    }
    return kNone;
}

std::array<int32_t, 4> SSlidingChipsBoard::TargetColours(int32_t colour)
{
    switch (colour)
    {
        case kBlue:
            return {kRed, kYellow, kGreen, kBlue};
        case kGreen:
            return {kYellow, kRed, kBlue, kGreen};
        case kYellow:
            return {kGreen, kBlue, kRed, kYellow};
        default:
            return {kBlue, kGreen, kYellow, kRed};
    }
}

int32_t SSlidingChipsBoard::DragDirection(float dx, float dz)
{
    if (dx * dx + dz * dz <= kDragThreshold * kDragThreshold)
    {
        return 0;
    }
    const float ax = dx < 0.0f ? -dx : dx;
    const float az = dz < 0.0f ? -dz : dz;
    if (ax > az)
    {
        return dx > 0.0f ? kRight : kLeft;
    }
    return dz >= 0.0f ? kUp : kDown;
}

void SSlidingChipsBoard::Reset()
{
    squares = kStartArrangement;
    turn = 0;
    countdown = kFirstCountdown;
    round = 0;
}

int32_t SSlidingChipsBoard::SquareOf(int32_t chip) const
{
    for (int32_t s = 0; s < kSquares; ++s)
    {
        if (squares[static_cast<std::size_t>(s)] == chip)
        {
            return s;
        }
    }
    return kNone;
}

std::pair<int32_t, int32_t> SSlidingChipsBoard::FindMove(int32_t chip, int32_t direction, int32_t limit) const
{
    const int32_t from = chip < 0 ? kNone : SquareOf(chip);
    if (from == kNone)
    {
        return {kNone, kNone};
    }
    const int32_t r = from / kColumns;
    const int32_t c = from % kColumns;
    int32_t to = from;
    for (int32_t i = 1; i <= limit; ++i)
    {
        int32_t row = r;
        int32_t column = c;
        switch (direction)
        {
            case kUp:
                row = r - i;
                break;
            case kRight:
                column = c + i;
                break;
            case kDown:
                row = r + i;
                break;
            case kLeft:
                column = c - i;
                break;
            default:
                return {from, from};
        }
        const int32_t square = row * kColumns + column;
        if (column < 0 || column >= kColumns || row < 0 || square < 0 || square >= kSquares || IsWall(square) ||
            squares[static_cast<std::size_t>(square)] != kNone)
        {
            break;
        }
        to = square;
    }
    return {from, to};
}

bool SSlidingChipsBoard::CanMove(int32_t chip) const
{
    for (int32_t d = kUp; d <= kLeft; ++d)
    {
        const auto [from, to] = FindMove(chip, d, 1);
        if (from != to)
        {
            return true;
        }
    }
    return false;
}

std::pair<int32_t, int32_t> SSlidingChipsBoard::Slide(int32_t chip, int32_t direction)
{
    const auto move = FindMove(chip, direction, kSlideLimit);
    if (move.first != move.second)
    {
        squares[static_cast<std::size_t>(move.second)] = chip;
        squares[static_cast<std::size_t>(move.first)] = kNone;
    }
    return move;
}

bool SSlidingChipsBoard::AtHome(int32_t chip) const
{
    const int32_t square = SquareOf(chip);
    return square != kNone && kBoard[static_cast<std::size_t>(square)].homeColour == ColourOf(chip);
}

bool SSlidingChipsBoard::IsSolved() const
{
    for (int32_t chip = 0; chip < kChips; ++chip)
    {
        if (!AtHome(chip))
        {
            return false;
        }
    }
    return true;
}

SSlidingChipsBoard::ComputerMove SSlidingChipsBoard::ChooseComputerMove() const
{
    ComputerMove move;
    const int32_t chip = kTurnChips[static_cast<std::size_t>(turn)];
    const std::array<int32_t, 4> colours = TargetColours(ColourOf(chip));
    int32_t source = kNone;
    int32_t target = kNone;
    for (std::size_t k = 0; k < 3; ++k)
    {
        for (int32_t s = 0; s < kSquares; ++s)
        {
            const int32_t held = squares[static_cast<std::size_t>(s)];
            if (held == chip)
            {
                source = s;
            }
            else if (held == kNone && !IsWall(s) && kBoard[static_cast<std::size_t>(s)].homeColour == colours[k])
            {
                target = s;
            }
        }
    }
    if (target == kNone)
    {
        for (int32_t s = 0; s < kSquares; ++s)
        {
            if (squares[static_cast<std::size_t>(s)] == kNone && !IsWall(s) &&
                kBoard[static_cast<std::size_t>(s)].homeColour == kNeutral)
            {
                target = s;
            }
        }
    }
    if (source != kNone && target != kNone)
    {
        move.chip = chip;
        move.from = source;
        move.to = target;
    }
    return move;
}

bool SSlidingChipsBoard::CountPlayerMove(ComputerMove& out)
{
    out = ComputerMove{};
    countdown -= 1;
    if (countdown > 0)
    {
        return false;
    }
    round += 1;
    countdown = 3 * round;
    out = ChooseComputerMove();
    if (out.Moved())
    {
        squares[static_cast<std::size_t>(out.to)] = out.chip;
        squares[static_cast<std::size_t>(out.from)] = kNone;
    }
    turn = turn == kTurns - 1 ? 0 : turn + 1;
    return true;
}
