#pragma once
// The rules of the stained-glass window of back 38, without a scene: twenty pieces, each with its place in the
// window (its home) and a scattered start, floating about a base while loose. A press on a piece becomes a drag beyond
// 20 units, else a click that lifts it (taking it out of the window); a dragged piece let go within the square root of
// 700 units of its home snaps in, else it floats where it was let go, and a drag that leaves the window flies back to
// where it began. A lifted piece flies to its home when the click is on the home, else to the click; a click on the
// lifted piece itself drops it where it floats, placed when within the square root of 50 of its home. Flights take
// 0.25 s with a hop; the reload flies every piece back to its scatter, the skip every piece home. Solved when all
// twenty are placed. The scene answers which piece or home a point hits and draws the pieces where the board puts
// them; the board never touches the scene objects it carries. Positions are in the scene's unscrolled space. Plain
// values; main thread only (the float draws the program's generator).

#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"
#include "scenes/PressGesture.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

struct SStainedGlassBoard
{
    static constexpr int32_t kPieces = 20;
    // Squared distances: a drag begins beyond 20 units; a drop snaps within the square root of 700; a click on the
    // lifted piece itself places it within the square root of 50.
    static constexpr float kDragStart = 400.0f;
    static constexpr float kSnap = 700.0f;
    static constexpr float kDropInPlace = 50.0f;
    // Rates per second: a flight and the reload take 0.25 s, the skip and the fade-in 1/3 s.
    static constexpr float kFlightRate = 4.0f;
    static constexpr float kSkipRate = 3.0f;
    static constexpr float kFadeRate = 3.0f;
    // A flight's hop: its height is this share of the way at the middle, times t - t².
    static constexpr float kHop = 1.2f;
    // The floating motion's amplitudes and the x phase's speed factor.
    static constexpr float kFloatX = 3.3f;
    static constexpr float kFloatZ = 1.8f;
    static constexpr float kFloatSpeedX = 1.4f;
    static const qorgame::Vec3f kScatter[kPieces];

    struct SPiece
    {
        // The scene's model and click area, drawn and placed at m_vAt by the scene; null in a board of its own.
        qorgame::CStaticObject3D* m_pModel = nullptr;
        qorgame::CTriangleObject3D* m_pPick = nullptr;
        float m_fPhaseX = 0.0f;
        float m_fPhaseZ = 0.0f;
        qorgame::Vec3f m_vAt{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vBase{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vFrom{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vTo{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vScatter{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vHome{0.0f, 0.0f, 0.0f};
        bool m_bInserted = false;
        bool m_bFloating = false;

        const qorgame::Vec3f& Position() const { return m_vAt; }
        // While floating: both phases advance by a fresh random speed each (two draws of `random`, 0 to 32767),
        // and the piece stands about its base.
        void UpdateFloat(float dt, int (*random)());
    };

    // What a move asks of the scene.
    enum class ESound
    {
        None,
        Take,    // a drag begins
        Release, // let go loose, or sent flying to a point that is not its home
        Insert,  // on its way into its home
    };

    std::vector<int32_t> order; // drawing order, the last on top
    std::vector<SPiece> pieces;
    int32_t pressed = -1;
    int32_t lifted = -1;
    int32_t carried = -1;
    int32_t hover = -1;
    qorgame::Vec3f savedPos{0.0f, 0.0f, 0.0f};
    SPressGesture press{kDragStart};
    qorgame::Vec3f grabOffset{0.0f, 0.0f, 0.0f};
    float minZ = 0.0f;
    float progress = 0.0f;
    bool fadeIn = false;
    bool pressing = false;
    bool dragging = false;
    bool flying = false;
    bool finished = false;
    bool reloading = false;
    bool skipping = false;

    // Forgets every press, lift, carry, flight and fade and the finished flag; the pieces stay.
    void ResetState();
    // Twenty pieces with these homes (missing ones at the origin), scattered, loose, floating from random phases.
    void Setup(const std::vector<qorgame::Vec3f>& homes, int (*random)());
    // Every piece to its scatter point, which becomes its base.
    void Scatter();
    void BringToFront(int32_t index);
    // The pieces a point's pick tries, in order: loose before placed, the one drawn last first.
    std::vector<int32_t> PickOrder() const;

    // A press on the piece at the scene point.
    void Press(int32_t index, const qorgame::Vec3f& at);
    // Whether the held press at the point has gone far enough to become a drag.
    bool DragBegins(const qorgame::Vec3f& at) const { return press.Beyond(at); }
    // The pressed piece taken up by a drag; `local` is the pointer in the pieces' space.
    ESound BeginDrag(const qorgame::Vec3f& local);
    // The press let go near where it began: the piece is lifted (out of the window if it was in).
    void LiftPressed(const qorgame::Vec3f& at);
    // The dragged piece follows the pointer, never below the floor.
    void DragTo(const qorgame::Vec3f& local);
    // The pointer left the window during a drag: the piece flies back to where the drag began.
    ESound DragLeftWindow();
    // The drag let go: it snaps into its home when near, else floats where it is.
    ESound ReleaseDrag();
    // A click on the lifted piece itself: dropped where it floats, placed when over its home. Whether all are placed.
    bool DropLiftedOnItself();
    // A click elsewhere with a piece lifted: it flies to its home when the click hit it, else to `local`.
    ESound SendLifted(bool onHome, const qorgame::Vec3f& local);
    // One frame of the carried piece's flight; true when it landed this frame.
    bool StepFlight(float dt);
    // The reload: every piece flies back to its scatter (nothing while one runs). False when one already ran.
    bool StartReload();
    void StepReload(float dt);
    // The skip: every piece flies home; finished when they land.
    void StartSkip();
    void StepSkip(float dt);
    // The fade-in from nothing.
    void StartFadeIn();
    // One frame of the fade-in; the pieces' alpha after it.
    float StepFadeIn(float dt);
    void StepFloats(float dt, int (*random)());
    // Every piece placed (and there are pieces).
    bool AllPlaced() const;

private:
    void FlyAll(float t);
};
