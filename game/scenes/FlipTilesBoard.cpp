// The flip tiles' rules without a scene: the grid's neighbours, the pick, the shuffle, the turn and the win test.
#include "scenes/FlipTilesBoard.h"

std::vector<int32_t> SFlipTilesBoard::TileNeighbours(int32_t tile)
{
    std::vector<int32_t> neighbours;
    if (tile - 3 >= 0)
    {
        neighbours.push_back(tile - 3);
    }
    if (tile + 3 < kTiles)
    {
        neighbours.push_back(tile + 3);
    }
    if (tile % 3 != 0)
    {
        neighbours.push_back(tile - 1);
    }
    if (tile % 3 != 2)
    {
        neighbours.push_back(tile + 1);
    }
    return neighbours;
}

int32_t SFlipTilesBoard::NearestHitTile(const std::vector<bool>& hit, const std::vector<qorgame::Vec3f>& centres,
                                        const qorgame::Vec3f& point)
{
    int32_t nearest = -1;
    float best = 1e8f;
    for (size_t i = 0; i < hit.size() && i < centres.size(); ++i)
    {
        if (!hit[i])
        {
            continue;
        }
        const float dx = centres[i].x - point.x;
        const float dz = centres[i].z - point.z;
        const float d = dx * dx + dz * dz;
        if (d < best)
        {
            best = d;
            nearest = static_cast<int32_t>(i);
        }
    }
    return nearest;
}

void SFlipTilesBoard::Init()
{
    picked = -1;
    animating = false;
    progress = 0.0f;
    tiles.assign(kTiles, STile());
    for (int32_t i = 0; i < kTiles; ++i)
    {
        tiles[static_cast<size_t>(i)].neighbours = TileNeighbours(i);
    }
}

void SFlipTilesBoard::Shuffle()
{
    // The shuffle starts from the solved grid.
    ShowSolved();
    if (tiles.empty())
    {
        return;
    }
    for (const int32_t index : kShuffle)
    {
        Click(index);
        // Longer than a turn: it ends at once.
        StepTurn(2.0f);
    }
    animating = false;
}

void SFlipTilesBoard::Click(int32_t tile)
{
    picked = tile;
    STile& clicked = tiles[static_cast<size_t>(tile)];
    clicked.hover = false;
    std::vector<int32_t> turning = clicked.neighbours;
    turning.push_back(tile);
    for (const int32_t index : turning)
    {
        STile& each = tiles[static_cast<size_t>(index)];
        each.startAngle = each.angle;
        each.endAngle = each.angle + kHalfTurn;
        each.flipping = true;
    }
    animating = true;
}

bool SFlipTilesBoard::StepTurn(float seconds)
{
    progress += kTurnRate * seconds;
    if (progress < 1.0f)
    {
        for (STile& tile : tiles)
        {
            if (!tile.flipping)
            {
                continue;
            }
            if (progress >= 0.5f && !tile.faceSwapped)
            {
                tile.faceSwapped = true;
                tile.frontUp = !tile.frontUp;
            }
            tile.angle = (tile.endAngle - tile.startAngle) * progress + tile.startAngle;
        }
        return false;
    }
    for (STile& tile : tiles)
    {
        if (!tile.flipping)
        {
            continue;
        }
        if (!tile.faceSwapped)
        {
            tile.frontUp = !tile.frontUp;
        }
        tile.faceSwapped = false;
        tile.angle = tile.startAngle = tile.endAngle;
        tile.flipping = false;
    }
    progress = 0.0f;
    animating = false;
    picked = -1;
    return true;
}

void SFlipTilesBoard::ShowSolved()
{
    progress = 0.0f;
    animating = false;
    picked = -1;
    for (STile& tile : tiles)
    {
        tile.hover = false;
        tile.flipping = false;
        tile.faceSwapped = false;
        tile.frontUp = true;
        tile.startAngle = tile.endAngle = tile.angle = 0.0f;
    }
}

bool SFlipTilesBoard::AllFrontUp() const
{
    for (const STile& tile : tiles)
    {
        if (!tile.frontUp)
        {
            return false;
        }
    }
    return true;
}
