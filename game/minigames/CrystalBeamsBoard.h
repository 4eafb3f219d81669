#pragma once
// The rules of the crystal beams of back 13, without a scene: nine glows numbered 0 to 8 stand on nine crystal
// places, joined by sixteen beams (a blue ring through the glows in number order, a green triangle and a red
// quadrangle) that travel with the glows. Two clicks swap the glows of two places; the puzzle is solved when the
// places read 0 to 8 or 8 to 0. Also the beam's placement between two points and the skip flight's arc. The scene
// drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <string>

#include "objects/GeometryMath.h"

struct SCrystalBeamsBoard
{
    static constexpr int32_t kPlaces = 9;
    static constexpr int32_t kBeams = 16;
    // Beam colours.
    static constexpr int32_t kGreen = 0;
    static constexpr int32_t kRed = 1;
    static constexpr int32_t kBlue = 2;
    // The crystal number of each place, which names its zone.
    static constexpr std::array<int32_t, kPlaces> kPlaceCrystals = {1, 2, 3, 6, 10, 14, 17, 18, 19};
    // The glow on each place at a reset.
    static constexpr std::array<int32_t, kPlaces> kStart = {0, 1, 4, 6, 3, 8, 2, 7, 5};
    // The height of the skip flight's arc over its length, at its middle a quarter of this.
    static constexpr float kSkipArc = 0.7f;

    struct SBeamRow
    {
        const wchar_t* model;
        int32_t colour;
        int32_t fromGlow;
        int32_t toGlow;
    };
    static constexpr std::array<SBeamRow, kBeams> kBeamTable = {{
        {L"a_lysh_zel", kGreen, 1, 4},
        {L"a_lysh_zel", kGreen, 4, 7},
        {L"a_lysh_zel", kGreen, 7, 1},
        {L"a_lysh_kras", kRed, 2, 5},
        {L"a_lysh_kras", kRed, 5, 3},
        {L"a_lysh_kras", kRed, 3, 6},
        {L"a_lysh_kras", kRed, 6, 2},
        {L"a_lysh_sin", kBlue, 0, 1},
        {L"a_lysh_sin", kBlue, 1, 2},
        {L"a_lysh_sin", kBlue, 2, 3},
        {L"a_lysh_sin", kBlue, 3, 4},
        {L"a_lysh_sin", kBlue, 4, 5},
        {L"a_lysh_sin", kBlue, 5, 6},
        {L"a_lysh_sin", kBlue, 6, 7},
        {L"a_lysh_sin", kBlue, 7, 8},
        {L"a_lysh_sin", kBlue, 8, 0},
    }};

    // Where a beam model stands between two points: at the start, along the turned direction, scaled in x.
    struct SBeamPlacement
    {
        qorgame::Vec3f position;
        qorgame::Vec3f direction;
        float scaleX = 0.0f;
    };

    // The glow number on each place.
    std::array<int32_t, kPlaces> glowOnPlace = kStart;

    void Reset() { glowOnPlace = kStart; }
    // The two places exchange their glows; false (nothing changed) for a place out of range or one place twice.
    bool Swap(int32_t placeA, int32_t placeB);
    // 0 to 8 when place 0 holds glow 0, else 8 to 0.
    bool IsSolved() const;
    // The place holding that glow; -1 for none.
    int32_t PlaceOf(int32_t glow) const;

    // The zone name of a place: "tm_e8b13_mg_kristal<n>" up to crystal 14, "tm_e8b13_mg_krista<n>" after it.
    static std::wstring ZoneName(int32_t place);
    // A beam from start to end on the plane (heights set to 0) for a model `baseLength` long in x. A zero direction
    // points along x; a zero base length keeps scale 1.
    static SBeamPlacement PlaceBeam(const qorgame::Vec3f& start, const qorgame::Vec3f& end, float baseLength);
    // Whether the board takes input: its value is 1, or the clue value is 1 and fewer than two swaps were made
    // without the clue.
    static bool IsOpen(int32_t activeValue, int32_t clueValue, int32_t swapsWithoutClue);
    // How high the skip flight stands above its straight line at progress t, for a flight of that length.
    static float SkipLift(float t, float length) { return kSkipArc * length * (t - t * t); }
};
