#pragma once
// The rules of the flip tiles of back 13's hidden-object region 1, without a scene: nine tiles in a 3 x 3 grid,
// front or back up. A click turns a tile over together with its orthogonal neighbours in half a second, the faces
// changing at half turn. The shuffle plays thirteen fixed clicks at once on the solved grid, which leaves every tile
// on its back; all nine fronts up is the solution. The scene picks, turns its models by the tiles' angles and draws;
// plain values, any thread.

#include <array>
#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"

struct SFlipTilesBoard
{
    static constexpr int32_t kTiles = 9;
    // The clicks that shuffle the solved grid; they leave every tile on its back.
    static constexpr std::array<int32_t, 13> kShuffle = {4, 0, 8, 7, 4, 6, 3, 1, 2, 7, 3, 1, 4};
    // A turn takes half a second.
    static constexpr float kTurnRate = 2.0f;
    // Half a turn, made from degrees as the turns of the other boards are.
    static constexpr float kHalfTurn = 180.0f * 0.0174532924f;

    struct STile
    {
        bool hover = false;
        bool flipping = false;
        bool frontUp = true;
        bool faceSwapped = false;
        // Where the tile lies in the region's own plane (the scene sets it from the tile's pick mesh).
        qorgame::Vec3f centre{0.0f, 0.0f, 0.0f};
        std::vector<int32_t> neighbours;
        float startAngle = 0.0f;
        float endAngle = 0.0f;
        float angle = 0.0f;
    };

    std::vector<STile> tiles;
    // The tile under the pointer, or the one whose click turns; -1 when none.
    int32_t picked = -1;
    bool animating = false;
    float progress = 0.0f;

    // The grid's neighbours of a tile: above, below, left and right where they exist.
    static std::vector<int32_t> TileNeighbours(int32_t tile);
    // Of the tiles whose pick mesh the point hits, the one whose centre lies nearest to the point (the lower index on
    // a tie, so overlapping meshes pick one tile); -1 when none is hit. Both in the region's own plane.
    static int32_t NearestHitTile(const std::vector<bool>& hit, const std::vector<qorgame::Vec3f>& centres,
                                  const qorgame::Vec3f& point);

    // Nine tiles front up with their neighbours, no turn.
    void Init();
    // Every tile front up at angle 0, then the shuffle's clicks each turned to its end at once (nothing when the
    // tiles are gone).
    void Shuffle();
    // A click on the tile: it and its neighbours start a turn of half a turn on from where they stand.
    void Click(int32_t tile);
    // `seconds` more of the running turn; true when it ended.
    bool StepTurn(float seconds);
    // Every tile front up at angle 0, no turn, nothing picked.
    void ShowSolved();
    bool AllFrontUp() const;
};
