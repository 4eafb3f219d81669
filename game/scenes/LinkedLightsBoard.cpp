// The linked lights' rules without a scene: the links, the toggle, the shuffle, the win test and the fades.
#include "scenes/LinkedLightsBoard.h"

// Triangle n (index n - 1): its chip and the chips linked to it.
const std::array<SLinkedLightsBoard::SLinkRow, SLinkedLightsBoard::kLinks> SLinkedLightsBoard::kLinkTable = {{
    {0, {1, 7, kNone, kNone}},    {1, {0, 2, 8, kNone}},         {2, {1, 3, 8, kNone}},
    {3, {2, 4, kNone, kNone}},    {4, {3, 5, 9, kNone}},         {5, {4, 6, 9, kNone}},
    {6, {5, 10, kNone, kNone}},   {7, {0, 11, 12, kNone}},       {kNone, {kNone, kNone, kNone, kNone}},
    {8, {1, 2, 13, 14}},          {kNone, {kNone, kNone, kNone, kNone}}, {kNone, {kNone, kNone, kNone, kNone}},
    {9, {4, 5, 16, 17}},          {kNone, {kNone, kNone, kNone, kNone}}, {10, {6, 18, 19, kNone}},
    {11, {7, 12, kNone, kNone}},  {12, {7, 11, 13, 20}},         {13, {8, 14, 12, 20}},
    {14, {8, 13, 15, 21}},        {15, {14, 16, 21, 22}},        {16, {9, 17, 15, 22}},
    {17, {9, 16, 18, 23}},        {18, {10, 19, 17, 23}},        {19, {10, 18, kNone, kNone}},
    {kNone, {kNone, kNone, kNone, kNone}}, {20, {12, 13, 24, kNone}}, {kNone, {kNone, kNone, kNone, kNone}},
    {21, {14, 15, 22, 25}},       {22, {15, 16, 21, 25}},        {kNone, {kNone, kNone, kNone, kNone}},
    {23, {17, 18, 26, kNone}},    {kNone, {kNone, kNone, kNone, kNone}}, {24, {20, kNone, kNone, kNone}},
    {kNone, {kNone, kNone, kNone, kNone}}, {kNone, {kNone, kNone, kNone, kNone}}, {25, {21, 22, kNone, kNone}},
    {kNone, {kNone, kNone, kNone, kNone}}, {kNone, {kNone, kNone, kNone, kNone}}, {26, {23, kNone, kNone, kNone}},
}};

const std::array<int32_t, 9> SLinkedLightsBoard::kShuffle = {0, 14, 22, 35, 1, 0, 3, 14, 27};

std::vector<int32_t> SLinkedLightsBoard::Neighbours(int32_t link)
{
    std::vector<int32_t> neighbours;
    if (link < 0 || link >= kLinks)
    {
        return neighbours;
    }
    for (int32_t n : kLinkTable[static_cast<size_t>(link)].neighbours)
    {
        if (n != kNone)
        {
            neighbours.push_back(n);
        }
    }
    return neighbours;
}

void SLinkedLightsBoard::Toggle(Lit& lit, int32_t link)
{
    if (link < 0 || link >= kLinks)
    {
        return;
    }
    const SLinkRow& row = kLinkTable[static_cast<size_t>(link)];
    if (row.cell == kNone)
    {
        return;
    }
    lit[static_cast<size_t>(row.cell)] = !lit[static_cast<size_t>(row.cell)];
    for (int32_t n : row.neighbours)
    {
        if (n != kNone)
        {
            lit[static_cast<size_t>(n)] = !lit[static_cast<size_t>(n)];
        }
    }
}

SLinkedLightsBoard::Lit SLinkedLightsBoard::StartLit()
{
    Lit lit;
    lit.fill(true);
    for (int32_t link : kShuffle)
    {
        Toggle(lit, link);
    }
    return lit;
}

bool SLinkedLightsBoard::AllLit(const Lit& lit)
{
    for (bool each : lit)
    {
        if (!each)
        {
            return false;
        }
    }
    return true;
}

float SLinkedLightsBoard::StepFire(float alpha, bool lit, float seconds, bool& settled)
{
    settled = false;
    if (lit)
    {
        if (alpha < 1.0f)
        {
            return alpha + seconds * kFadeRate;
        }
        settled = true;
        return 1.0f;
    }
    if (alpha > 0.0f)
    {
        return alpha - seconds * kFadeRate;
    }
    settled = true;
    return 0.0f;
}

float SLinkedLightsBoard::StepHighlight(float alpha, bool hovered, float seconds)
{
    if (hovered)
    {
        return alpha < 1.0f ? alpha + seconds * kFadeRate : 1.0f;
    }
    return alpha > 0.0f ? alpha - seconds * kFadeRate : 0.0f;
}
