#pragma once
// The rules of the flute and its tiles of back 27, without a scene: seven mouths, each lighting one tile of a row of
// seven (mouth 1 to 7 light tiles 6, 2, 3, 5, 0, 4, 1). The tiles must light from left to right: a note whose tile
// is not the leftmost dark one puts out every lit tile. With all seven lit the puzzle is won, and the closing waits
// 3 s, then starts one tile's animation every 0.4 s, leftmost first. The scene runs the tweens, the sounds and the
// drawing; plain values, any thread.

#include <array>
#include <cstdint>

struct SFluteBoard
{
    static constexpr int32_t kCount = 7;
    // The tile each mouth lights, by mouth index.
    static constexpr int32_t kMouthTile[kCount] = {6, 2, 3, 5, 0, 4, 1};
    // The tiles' spacing along x from the middle one, and a shift of the whole row.
    static constexpr float kTileStep = 170.0f;
    static constexpr float kTileShift = -1.5f;
    // The closing: the wait after the win, then one tile's animation every step.
    static constexpr float kFinalWait = 3.0f;
    static constexpr float kFinalStep = 0.4f;

    // What a tile that has just lit means.
    enum EJudgement : int32_t
    {
        kRight, // it continues the row from the left: the right note sounds
        kWrong, // a dark tile lies left of it: every lit tile goes out
        kWon,   // every tile is lit
    };

    // The closing's timeline: a wait, then the tiles one by one.
    struct SClosing
    {
        bool waiting = false;
        bool playing = false;
        int32_t index = -1;
        float timer = 0.0f;

        // The wait starts (the timer runs on from where it stands).
        void Start() { waiting = true; }
        // `seconds` more; the tile whose animation starts now, -1 when none.
        int32_t Step(float seconds);
    };

    SClosing closing;

    // Where tile `tile` stands along x from the row's reference point.
    static float TileX(int32_t tile) { return static_cast<float>(tile - 3) * kTileStep + kTileShift; }
    // The judgement on tile `lit` having lit, with `litTiles` as they stand now (that tile among them).
    static EJudgement Judge(const std::array<bool, kCount>& litTiles, int32_t lit);
};
