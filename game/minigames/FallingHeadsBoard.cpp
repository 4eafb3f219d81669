// The falling heads of back 6: the three layouts, row shifts and the heads' settling.
#include "minigames/FallingHeadsBoard.h"

#include <algorithm>

const std::array<SFallingHeadsBoard::SLayout, SFallingHeadsBoard::kLevels> SFallingHeadsBoard::kLayouts = {{
    {11,
     -532.0f,
     1034.0f,
     {1, 3, 7, 9},
     {3, 1, 7, 9},
     {{{4, 8}, {0, 1, 3, 4, 5, 7, 9}, {2, 4, 6, 9}, {2, 3, 4, 7, 8, 10}}}},
    {10,
     -522.0f,
     1014.0f,
     {1, 3, 6, 8},
     {1, 3, 5, 7},
     {{{0, 2, 4, 5, 7}, {1, 3, 4, 6, 8}, {2, 3, 5, 7, 9}, {1, 4, 5, 7}}}},
    {11,
     -532.0f,
     1034.0f,
     {1, 3, 7, 9},
     {3, 1, 9, 7},
     {{{4, 8}, {10, 1, 3, 4, 6, 7, 9}, {0, 2, 3, 5, 6, 8}, {1, 2, 6, 7}}}},
}};

int32_t SFallingHeadsBoard::LevelOf(int32_t secondValue, int32_t thirdValue)
{
    if (thirdValue == 1)
    {
        return 2;
    }
    return secondValue == 1 ? 1 : 0;
}

void SFallingHeadsBoard::Reset(int32_t newLevel)
{
    level = std::clamp(newLevel, 0, kLevels - 1);
    const SLayout& layout = kLayouts[static_cast<size_t>(level)];
    columns = layout.columns;
    originX = layout.originX;
    columnStep = layout.width / static_cast<float>(columns - 1);
    for (std::vector<int32_t>& row : rows)
    {
        row.clear();
    }
    for (int32_t head = 0; head < kHeads; ++head)
    {
        pieces[static_cast<size_t>(head)] = {layout.headColumns[static_cast<size_t>(head)], false};
        rows[0].push_back(head);
    }
    int32_t block = kHeads;
    for (int32_t row = 0; row < kRows; ++row)
    {
        for (int32_t column : layout.blockColumns[static_cast<size_t>(row)])
        {
            if (block >= kPieces)
            {
                break;
            }
            pieces[static_cast<size_t>(block)] = {column, false};
            rows[static_cast<size_t>(row)].push_back(block++);
        }
    }
}

int32_t SFallingHeadsBoard::BodyColumn(int32_t head) const
{
    return kLayouts[static_cast<size_t>(level)].bodyColumns[static_cast<size_t>(head)];
}

int32_t SFallingHeadsBoard::RowOf(int32_t piece) const
{
    for (int32_t row = 0; row < kRows; ++row)
    {
        const std::vector<int32_t>& list = rows[static_cast<size_t>(row)];
        if (std::find(list.begin(), list.end(), piece) != list.end())
        {
            return row;
        }
    }
    return -1;
}

bool SFallingHeadsBoard::Holds(int32_t row, int32_t column) const
{
    for (int32_t piece : rows[static_cast<size_t>(row)])
    {
        if (pieces[static_cast<size_t>(piece)].column == column)
        {
            return true;
        }
    }
    return false;
}

bool SFallingHeadsBoard::CanShift(int32_t row, bool leftward) const
{
    if (row < 0 || row >= kRows)
    {
        return false;
    }
    for (int32_t piece : rows[static_cast<size_t>(row)])
    {
        const int32_t column = pieces[static_cast<size_t>(piece)].column;
        if (leftward ? column < 1 : column > columns - 2)
        {
            return false;
        }
    }
    return true;
}

void SFallingHeadsBoard::Shift(int32_t row, bool leftward)
{
    for (int32_t piece : rows[static_cast<size_t>(row)])
    {
        pieces[static_cast<size_t>(piece)].column += leftward ? -1 : 1;
    }
}

std::vector<SFallingHeadsBoard::SDrop> SFallingHeadsBoard::Settle(int32_t movedRow)
{
    std::vector<SDrop> drops;
    for (int32_t row = std::min(movedRow, kRows - 1); row >= 0; --row)
    {
        // Heads leave the row while it is walked: the walk goes over the list as it stood.
        const std::vector<int32_t> walk = rows[static_cast<size_t>(row)];
        for (int32_t piece : walk)
        {
            if (!IsHead(piece))
            {
                continue;
            }
            const int32_t column = pieces[static_cast<size_t>(piece)].column;
            int32_t below = row + 1;
            while (below < kRows && !Holds(below, column))
            {
                ++below;
            }
            if (below == row + 1)
            {
                continue;
            }
            std::vector<int32_t>& from = rows[static_cast<size_t>(row)];
            from.erase(std::find(from.begin(), from.end(), piece));
            SDrop drop;
            drop.head = piece;
            drop.column = column;
            if (below < kRows)
            {
                drop.toRow = below - 1;
                rows[static_cast<size_t>(below - 1)].push_back(piece);
            }
            else if (column == BodyColumn(piece))
            {
                drop.placed = true;
                pieces[static_cast<size_t>(piece)].placed = true;
            }
            else
            {
                drop.lost = true;
            }
            drops.push_back(drop);
        }
    }
    return drops;
}

bool SFallingHeadsBoard::AllPlaced() const
{
    for (int32_t head = 0; head < kHeads; ++head)
    {
        if (!pieces[static_cast<size_t>(head)].placed)
        {
            return false;
        }
    }
    return true;
}
