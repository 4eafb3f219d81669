#pragma once
// The rules of the heap of back 17 without a scene: 58 elements (25 kinds of item in two copies each, and the eight
// pieces of a wall) in the order the scene draws them, what lies on what, the cover counts, the states (covered, free,
// removed), the selected item and what a click on an element does. Also the path of a removed element: a parabola
// through a fixed height between its start and its end, or a straight fall where the two share the first coordinate.
// The scene drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <string>

#include "objects/GeometryMath.h"

struct SStackedPairsBoard
{
    static constexpr int32_t kElements = 58;
    static constexpr int32_t kKinds = 25;
    static constexpr int32_t kWallPieces = 8;
    // The wall piece that lies already fallen at every start.
    static constexpr int32_t kFallenAtStart = 2;
    // The highest point of every removal's path (absolute), and the flight's rate (0.5 s).
    static constexpr float kFlightTop = 450.0f;
    static constexpr float kFlightRate = 2.0f;
    // How far an item flies along the first coordinate.
    static constexpr float kFlightReach = 1000.0f;
    // The flash of an overlay: its start, its fall per second, and the slower fall of a selected or fading one.
    static constexpr float kFlashStart = 2.0f;
    static constexpr float kFlashFall = 6.0f;
    static constexpr float kSelectedFlashFall = 1.5f;

    enum EState : int32_t
    {
        kCovered = 0,
        kFree = 1,
        kRemoved = 2,
    };

    // What a click on an element does.
    enum class EClick
    {
        // Removed: the click goes on to the next element.
        None,
        // Covered: its overlay flashes, nothing else.
        Flash,
        // A free wall piece falls.
        RemoveWall,
        // A free item whose partner is selected: the pair flies apart.
        RemovePair,
        // A free item while another is selected: it flashes, the selection stays.
        Wrong,
        Select,
        Deselect,
    };

    // Element i: a wall piece (`wall` its number 1..8, `kind` 0) or copy `copy` (1, 2) of item kind `kind` (1..25).
    struct SElementId
    {
        int32_t wall;
        int32_t kind;
        int32_t copy;
    };
    static const std::array<SElementId, kElements> kIds;

    // The elements each one lies on, and how many lie on each at the start.
    static const std::array<std::array<int8_t, 5>, kElements> kLiesOn;
    static int32_t StartCover(int32_t element);

    // The element of a wall piece or an item; -1 for none.
    static int32_t WallElement(int32_t wall);
    static int32_t ItemElement(int32_t kind, int32_t copy);
    static bool IsWall(int32_t element) { return kIds[element].wall != 0; }
    // The other copy of an item's kind; -1 for a wall piece.
    static int32_t Partner(int32_t element);
    // The element's name, by which its row is known: the wall piece's model in the wall, or the item's main model.
    static std::wstring Name(int32_t element);
    // The element of that name; -1 for none.
    static int32_t FindByName(const std::wstring& name);

    std::array<int32_t, kElements> states{};
    std::array<int32_t, kElements> covers{};
    int32_t selected = -1;

    // The start: every cover count from the table, nothing selected, the states refreshed (W2's fall is the scene's).
    void Reset();
    // Lowers the counts under the element (when it is one), then refreshes; whether every element is removed.
    bool Uncover(int32_t element);
    // Every covered element with no cover left becomes free.
    void Refresh();
    void Remove(int32_t element) { states[element] = kRemoved; }
    bool IsCleared() const;
    // What a click on the element does (the board does not change).
    EClick ClickOn(int32_t element) const;
    // The greedy player's next click: the first free wall piece or free item whose partner is free too; -1 for none.
    int32_t NextGreedy() const;

    // A removal's path: z = a x² + b x + c through (x0, z0), (xm, kFlightTop), (x1, z1). Where the start and the end
    // share the first coordinate no parabola passes, and the element falls straight: z moves linearly.
    struct SFlight
    {
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        bool straight = false;
    };
    static SFlight FlightCurve(const qorgame::Vec3f& start, const qorgame::Vec3f& end);
    // The point at flight t (1 at the start, 0 at the end); the second coordinate 0.
    static qorgame::Vec3f FlightPoint(const SFlight& curve, const qorgame::Vec3f& start, const qorgame::Vec3f& end,
                                      float t);
    // An item's alpha at flight t: gone by half-way.
    static float FlightAlpha(float t) { return t > 0.5f ? 2.0f * (t - 0.5f) : 0.0f; }
    // The flash after dt: falling fast, or slowly while selected or fading; a selected one pulses again from 2 (plus
    // what overshot), any other stops at 0.
    static float StepFlash(float flash, bool selected, bool fading, float dt);
    // An overlay's alpha for a flash value.
    static float OverlayAlpha(float flash);
};
