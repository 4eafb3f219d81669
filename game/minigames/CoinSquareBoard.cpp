// The coin square's rules: the arrangement, the coins' correctness and the lines.
#include "minigames/CoinSquareBoard.h"

std::array<int32_t, SCoinSquareBoard::kCoins> SCoinSquareBoard::Solution()
{
    std::array<int32_t, kCoins> solution{};
    for (int32_t slot = 0; slot < kCoins; ++slot)
    {
        solution[slot] = SolutionCoin(slot);
    }
    return solution;
}

void SCoinSquareBoard::Reset()
{
    for (int32_t slot = 0; slot < kCoins; ++slot)
    {
        slotCoins[slot] = slot;
    }
    Evaluate();
}

void SCoinSquareBoard::Swap(int32_t slotA, int32_t slotB)
{
    const int32_t coin = slotCoins[slotA];
    slotCoins[slotA] = slotCoins[slotB];
    slotCoins[slotB] = coin;
}

void SCoinSquareBoard::Evaluate()
{
    for (int32_t slot = 0; slot < kCoins; ++slot)
    {
        const int32_t row = slot / kSide;
        const int32_t column = slot % kSide;
        const int32_t coin = slotCoins[slot];
        bool clash = false;
        for (int32_t k = 0; k < kSide && !clash; ++k)
        {
            for (const int32_t other : {row * kSide + k, k * kSide + column})
            {
                if (other == slot)
                {
                    continue;
                }
                const int32_t o = slotCoins[other];
                if (ColourOf(o) == ColourOf(coin) || ValueIndexOf(o) == ValueIndexOf(coin))
                {
                    clash = true;
                    break;
                }
            }
        }
        correct[coin] = !clash;
    }
}

bool SCoinSquareBoard::RowCorrect(int32_t row) const
{
    for (int32_t k = 0; k < kSide; ++k)
    {
        if (!correct[slotCoins[row * kSide + k]])
        {
            return false;
        }
    }
    return true;
}

bool SCoinSquareBoard::ColumnCorrect(int32_t column) const
{
    for (int32_t k = 0; k < kSide; ++k)
    {
        if (!correct[slotCoins[k * kSide + column]])
        {
            return false;
        }
    }
    return true;
}

int32_t SCoinSquareBoard::CorrectRows() const
{
    int32_t count = 0;
    for (int32_t k = 0; k < kSide; ++k)
    {
        count += RowCorrect(k) ? 1 : 0;
    }
    return count;
}

int32_t SCoinSquareBoard::CorrectColumns() const
{
    int32_t count = 0;
    for (int32_t k = 0; k < kSide; ++k)
    {
        count += ColumnCorrect(k) ? 1 : 0;
    }
    return count;
}

bool SCoinSquareBoard::IsSolved() const
{
    for (const bool c : correct)
    {
        if (!c)
        {
            return false;
        }
    }
    return true;
}
