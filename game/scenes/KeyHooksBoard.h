#pragma once
// The key hooks of back 8's hidden-object region 2, apart from the scene: eleven keys that lie in their places and
// eleven hooks, the press that becomes a drag past 20 units or a selection when released, the clicks on keys, hooks
// and empty places, the carried key and its drop, the flights (the hang flight in a third of a second, arcing after
// a click; the displaced key's arc home; the dropped key's flight home in 1/3.5 s with its cross-fade) and the swing
// of a hung key (a tilt of 0.3 either way, then to the other side's 0.15 and to rest, 0.2 s each, sinking 10 units).
// Hook j wants key j + 1 (index j here). Positions are in the region's own space; the scene answers the picks and
// carries points into its world. Plain values; no scene, no drawing. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"
#include "scenes/PressGesture.h"

struct SKeyHooksBoard
{
    static constexpr int32_t kKeys = 11;
    // A press becomes a drag once the cursor is more than 20 units away (squared: 400).
    static constexpr float kDragDistanceSq = 400.0f;
    // Where the carried key hangs from the cursor, with a mouse and with a finger (which would hide it).
    static constexpr float kCarryOffset = 15.0f;
    static constexpr float kTouchCarryOffset = 40.0f;
    static constexpr float kHangRate = 3.0f;
    static constexpr float kSwingRate = 5.0f;
    static constexpr float kReturnRate = 3.5f;
    static constexpr float kClickArc = 1.3f;
    static constexpr float kDisplacedArc = 1.2f;
    static constexpr float kDropArc = 1.3f;
    static constexpr float kTilt = 0.3f;
    static constexpr float kSwingBack = 0.15f;
    static constexpr float kSwingDrop = 5.0f;

    static constexpr const wchar_t* kSoundTake = L"b8hog_reg2_klyuch_berem";
    static constexpr const wchar_t* kSoundHang = L"b8hog_reg2_klyuch_veshaem";
    static constexpr const wchar_t* kSoundBack = L"b8hog_reg2_klyuch_brosaem";
    static constexpr const wchar_t* kCursorClick = L"cur_click";
    static constexpr const wchar_t* kCursorOverHook = L"cur_shesternya";

    // Hook j's model and the height added to its animation target's position.
    static constexpr std::array<const wchar_t*, kKeys> kHookModels = {
        L"s_e8b8kruchki_mebel8",  L"s_e8b8kruchki_mebel6",  L"s_e8b8kruchki_mebel1", L"s_e8b8kruchki_mebel9",
        L"s_e8b8kruchki_mebel11", L"s_e8b8kruchki_mebel5",  L"s_e8b8kruchki_mebel7", L"s_e8b8kruchki_mebel2",
        L"s_e8b8kruchki_mebel3",  L"s_e8b8kruchki_mebel10", L"s_e8b8kruchki_mebel4"};
    static constexpr std::array<float, kKeys> kHookOffsets = {0.0f,  -2.0f, -2.0f, 3.0f, -4.0f, 0.0f,
                                                              -2.0f, -2.0f, 1.0f,  2.0f, -4.0f};

    struct SKey
    {
        qorgame::Vec3f hanging{0.0f, 0.0f, 0.0f}; // where the hanging model stands
        float angle = 0.0f;                       // the hanging model's turn about y
        qorgame::Vec3f lying{0.0f, 0.0f, 0.0f};   // the key's own place (its lying model)
        float lyingAlpha = 1.0f;
        qorgame::Vec3f from{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f to{0.0f, 0.0f, 0.0f};
        bool inPlace = true;
        float alpha = 0.0f; // the hanging model's
        bool pickable = true;
    };
    struct SHook
    {
        qorgame::Vec3f position{0.0f, 0.0f, 0.0f};
        int32_t key = -1;
        float alpha = 0.0f;
        bool pickable = true;
    };

    // What the scene's pick meshes say about a scene point, and how a point of the region's own space lies in the
    // scene.
    class IPicks
    {
    public:
        virtual ~IPicks() = default;
        virtual bool KeyHit(int32_t key, const qorgame::Vec3f& point) const = 0;
        virtual bool HookHit(int32_t hook, const qorgame::Vec3f& point) const = 0;
        virtual qorgame::Vec3f ToWorld(const qorgame::Vec3f& local) const = 0;
    };
    struct SInput
    {
        qorgame::Vec3f cursor{0.0f, 0.0f, 0.0f}; // the cursor's scene point
        qorgame::Vec3f local{0.0f, 0.0f, 0.0f};  // the same in the region's own space
        bool click = false;                      // the left button went down in this frame
        bool hold = false;
        bool inWindow = true;
        bool touch = false;
    };
    struct SOutput
    {
        std::vector<const wchar_t*> sounds;
        const wchar_t* cursor = nullptr;
        bool win = false; // the last key needed settled: the scene runs its win
    };

    // Hook j's position: its animation target's, or the origin without one, plus the table's height.
    static qorgame::Vec3f HookPosition(int32_t hook, const qorgame::Vec3f* target);
    // What a stored alpha is drawn with inside a record whose alpha is `entry` (the stored value stays).
    static float DrawAlpha(float stored, float entry) { return stored < entry ? stored : entry; }
    // The tilt's side from one random value (its lowest bit after the generator's range).
    static bool TiltNegativeFrom(int32_t random) { return ((random % 32767) & 1) != 0; }

    // Forgets every press, selection, carry and animation and the solved flag; keys and hooks stay.
    void Reset();
    // Every hook holds its own key, shown 10 units below it; the solved flag set.
    void ShowSolved();
    // After Reset: every key back in its place, unturned; every hook empty.
    void Reload();
    // One frame of play (the scene has checked the gate: a cursor, not solved, input allowed). `random` draws the
    // tilt's side when a key arrives.
    void Step(float seconds, const SInput& input, const IPicks& picks, SOutput& out, int32_t (*random)());
    // Hook j holds key j for every j.
    bool AllHung() const;
    // Which hook holds the key; -1 for none.
    int32_t HookOf(int32_t key) const;
    bool IsIdle() const;

    std::array<SKey, kKeys> keys{};
    std::array<SHook, kKeys> hooks{};
    int32_t pressedKey = -1;
    int32_t pressedHook = -1;
    int32_t selectedKey = -1;
    int32_t carriedKey = -1;
    int32_t flyingKey = -1;
    int32_t returningKey = -1;
    float blinkAlpha = 0.0f;
    bool blinkUp = true;
    bool pressed = false;
    SPressGesture press{kDragDistanceSq};
    bool hangFlight = false;
    bool straightFlight = false;
    bool carrying = false;
    bool settle = false;
    bool returnFlight = false;
    bool swingDown = false;
    bool swingSettle = false;
    bool tiltNegative = false;
    float animTime = 0.0f;
    bool solved = false;

private:
    void StepBlink(float seconds);
    void PressCheck(const SInput& input, SOutput& out);
    void UpdateIdle(const SInput& input, const IPicks& picks, SOutput& out);
    void UpdateCarry(const SInput& input, const IPicks& picks, SOutput& out);
    void StepHangFlight(float seconds, int32_t (*random)());
    void StepSettle(float seconds);
    void StepSwingDown(float seconds);
    void StepSwingSettle(float seconds, SOutput& out);
    void StepReturnFlight(float seconds);
    void Select(int32_t key);
    // Sends the selected or carried key to the hook; a key already there flies home.
    void SendToHook(int32_t key, int32_t hook, bool straight, SOutput& out);
    void Displace(int32_t hook, SOutput& out);
    void TakeOffHooks(int32_t key);
};
