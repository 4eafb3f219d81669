#pragma once
// The rules of the seven carved figures of back 29 and their seven zones, without a scene: which figure stands on
// which zone, which figures still lie crooked, and what a click on a zone or a drop does. Figures in the order
// column, crypt, ship, demon, golem, tower, castle; zone z belongs to figure z. The ship starts on zone 0, every other
// figure off the board; column, demon and castle may start crooked and only stand up by a click. A figure on the
// board may swap with any other on the board or move onto an empty zone; a figure off the board may only move onto an
// empty zone. A press becomes a drag once the pointer is more than 300 squared units from where it went down. The
// scene drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>

struct SFigurePlacementBoard
{
    static constexpr int32_t kFigures = 7;
    static constexpr int32_t kZones = 7;
    static constexpr int32_t kColumn = 0;
    static constexpr int32_t kShip = 2;
    static constexpr int32_t kDemon = 3;
    static constexpr int32_t kCastle = 6;
    static constexpr float kDragSquaredDistance = 300.0f;
    // The highlight: a selected figure rises to 0.4, a hovered, dragged or pressed one settles at 0.2.
    static constexpr float kSelectedGlow = 0.4f;
    static constexpr float kTouchedGlow = 0.2f;

    enum class EAct
    {
        None,
        // The figure and `partner` exchange zones.
        Swap,
        // The figure moves onto the empty `zone`.
        Move,
    };
    struct SAct
    {
        EAct kind = EAct::None;
        int32_t zone = -1;
        int32_t partner = -1;
    };

    // The figure on each zone, -1 for none.
    std::array<int32_t, kZones> occupants{};
    std::array<bool, kFigures> crooked{};

    // The start: the ship on zone 0, the others off the board; the three given figures crooked.
    void SetUp(bool columnCrooked, bool demonCrooked, bool castleCrooked);
    // Every zone holding its own figure, nothing crooked.
    void Solve();

    // The zone a figure stands on, -1 off the board.
    int32_t ZoneOf(int32_t figure) const;
    bool IsOffBoard(int32_t figure) const { return ZoneOf(figure) < 0; }
    bool IsSolved() const;

    // A press that moved this far (squared) is a drag.
    // The selected figure's click on a zone: a swap with its occupant (only from the board), a move onto it when
    // empty; nothing for its own zone, an occupied zone from off the board, or a crooked figure.
    SAct ClickZone(int32_t figure, int32_t zone) const;
    // A drop of `figure` with the figures and zone areas under it: from the board, the first other standing figure on
    // the board hit means a swap, else the first zone hit other than its own (swap with its occupant, move when
    // empty); from off the board, the first empty zone hit. None: the figure flies back.
    SAct Drop(int32_t figure, const std::array<bool, kFigures>& figuresHit,
              const std::array<bool, kZones>& zonesHit) const;
    // Carries out a swap or a move of `figure`.
    void Apply(int32_t figure, const SAct& act);
    // A crooked figure stood up (it stays off the board).
    void StandUp(int32_t figure) { crooked[figure] = false; }

    // A zone's piece alpha while a figure flies onto it: hidden until 0.95 of the flight, then back within the rest.
    static float PieceAlpha(float t);
};
