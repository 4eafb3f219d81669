#pragma once
// The rules of the cannon of region 9 of back 20, without a scene: fourteen parts, of which five can be taken at
// first; each placement frees the next ones in a fixed order and may run a scene action or show the cable or the
// rope; two pairs of parts may stand in for each other; the cannon is solved once every part is placed. Also the
// press that becomes a drag, the highlight's pulse and the flights' timing. The parts themselves, with their
// objects, stay the scene's; these rules read and answer plain values, any thread.

#include <array>
#include <cstdint>
#include <vector>

struct SCannonBoard
{
    static constexpr int32_t kPartCount = 14;
    // The order of the parts' records: every walk over the parts goes this way.
    static constexpr std::array<int32_t, kPartCount> kPartOrder = {3, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 2, 1};
    // The parts that can be taken from the start.
    static constexpr std::array<int32_t, 5> kFirstParts = {4, 8, 10, 13, 14};
    // The cannon itself is not drawn where it lies until it can be taken.
    static constexpr int32_t kHiddenWhileLocked = 3;
    // Flights cover this many scene units a second.
    static constexpr float kFlightSpeed = 1500.0f;
    // A press that moves the cursor farther than this (squared) becomes a drag.
    static constexpr float kDragThresholdSquared = 25.0f;
    // Touch input lifts a carried part above the finger.
    static constexpr float kTouchLift = 50.0f;
    // A selected part's highlight runs a pulse of this length, over and over.
    static constexpr float kPulse = 2.0f;

    enum EPartState : int32_t
    {
        kLocked = 0,
        kAvailable = 1,
        kFlying = 2,
        kPlaced = 3,
    };

    // One thing a placement asks of the scene, in the order given.
    struct SStep
    {
        enum EKind : int32_t
        {
            kFree,   // part `part` becomes available when it is locked
            kRun,    // the scene action `name` runs
            kShow,   // the scene object `name` is shown
        };
        EKind kind = kFree;
        int32_t part = 0;
        const wchar_t* name = nullptr;
    };
    // Which parts are placed, by id (index 0 unused).
    using Placed = std::array<bool, kPartCount + 1>;

    static constexpr const wchar_t* kCable = L"s_e8b20_tros_natyanut";
    static constexpr const wchar_t* kRope = L"s_e8b20_verevka_natyanuta";
    static constexpr const wchar_t* kCannonSwap = L"e8b20r9_part_3_swap";

    // What placing part `id` frees, runs and shows, with `placed` already counting it.
    static std::vector<SStep> PlacementSteps(int32_t id, const Placed& placed);
    // The cannon is freed once the powder (1) and the iron (6) are both placed.
    static bool FreesTheCannon(const Placed& placed) { return placed[1] && placed[6]; }
    static bool AllPlaced(const Placed& placed);
    // The part that may stand in for part `id` on its place; -1 when none.
    static int32_t PartnerOf(int32_t id);
    // The sound of part `id` arriving on its place; null for an id out of range.
    static const wchar_t* PlacedSound(int32_t id);

    // Whether a press has moved (dx, dz) far enough to be a drag.
    static bool IsDrag(float dx, float dz) { return dx * dx + dz * dz > kDragThresholdSquared; }
    // The highlight's pulse after `seconds` more: it runs down and starts over while the part is selected.
    static float StepPulse(float pulse, bool selected, float seconds);
    // A pulse above 1 mirrored into its falling half, so a highlight fades out from where it stands.
    static float MirrorPulse(float pulse) { return pulse > 1.0f ? 2.0f - pulse : pulse; }
    // The highlight's alpha at a pulse: out at 0 and 2, full at 1.
    static float SelectionAlpha(float pulse);
    // How long a flight over (dx, dz) takes; 0 (it arrives at once) when the distance is no number.
    static float FlightTime(float dx, float dz);
};
