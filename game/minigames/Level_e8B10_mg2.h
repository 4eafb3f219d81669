#pragma once
// The knobs and chip circles of back 10 ("e8back_10_mg2.xml"): twelve chips on two circles and two crosses; each of
// four buttons (three knobs and the arrow), pressed and released over itself, turns its part one step back, which
// animates while no input is taken. The board starts scrambled; the rules are SKnobsBoard's, the scene places the
// chips and decorations, plays the sounds, draws the hovered highlights and the overlay on chips at home, and runs
// the win. The gating value is read on "a_back_start" only: at 1 the puzzle runs until solved; otherwise two trial
// turns and no win test. Main thread only.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "minigames/KnobsBoard.h"
#include "minigames/MiniGameLevel.h"
#include "objects/GeometryMath.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B10_mg2 : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B10_mg2");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr float kCircleRadius = 135.0f;
    static constexpr int32_t kTrialTurns = 2;
    static constexpr float kOverlayAlpha = 0.3f;

    class Part
    {
    public:
        Part(CLevel_e8B10_mg2& scene, int32_t part, float speed);
        virtual ~Part() = default;
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;

        virtual void Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
        virtual void Reset() = 0;
        virtual void StepForward() = 0;
        virtual void StepBack() = 0;

        std::span<const int32_t> m_slots;
        float m_speed = 0.0f;
        std::vector<qorgame::CStaticObject3D*> m_decorations;
        float m_angle = 0.0f;
        qorgame::Vec3f m_centre;

    protected:
        int32_t Index() const;
        // Moves the angle toward the target by seconds x speed; true when it arrived (the turn then ends).
        bool Approach(float target, float seconds);
        void TurnDecorations();
        qorgame::CStaticObject3D* ChipOf(int32_t slot) const;

        CLevel_e8B10_mg2& m_Scene;
        int32_t m_iPart = 0;
    };

    class Circle : public Part
    {
    public:
        Circle(CLevel_e8B10_mg2& scene, int32_t part, float speed) : Part(scene, part, speed) {}
        void Update(float seconds, qorgame::CMouseCursor* cursor) override;
        void Reset() override;
        void StepForward() override;
        void StepBack() override;

        float m_angleStep = 0.0f;
        float m_radius = 1.0f;

    private:
        void PlaceChips();
    };

    class Cross : public Part
    {
    public:
        Cross(CLevel_e8B10_mg2& scene, int32_t part, float speed, float zScale)
            : Part(scene, part, speed), m_zScale(zScale)
        {
        }
        void Update(float seconds, qorgame::CMouseCursor* cursor) override;
        void Reset() override;
        void StepForward() override;
        void StepBack() override;

        float m_zScale = 1.0f;
        std::vector<qorgame::Vec3f> m_offsets;
    };

    struct SButton
    {
        bool m_pressed = false;
        bool m_hover = false;
        qorgame::CStaticObject3D* m_highlight = nullptr;
        qorgame::CTriangleObject3D* m_zone = nullptr;
    };

    CLevel_e8B10_mg2();
    ~CLevel_e8B10_mg2() override;

    // Every chip home and every part at rest; with `scramble` one forward step of circle 1, circle 0, cross 1 and
    // cross 0, each completed at once.
    void ResetPuzzle(bool scramble);

    const SKnobsBoard& GetBoard() const { return m_Board; }
    const Part& GetPart(int32_t part) const { return *m_parts[part]; }
    const SButton& GetButton(int32_t button) const { return m_buttons[button]; }
    qorgame::CStaticObject3D* GetChip(int32_t slot) const { return m_chips[slot]; }
    // The part whose turn animates; null when none.
    const Part* GetTurning() const { return m_pTurning; }
    bool IsActive() const { return m_active; }
    int32_t GetTrialTurns() const { return m_trialTurns; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void RenderAnchor(const SBackObject& record, size_t anchor) override;
    void ForgetSceneObjects() override;

private:
    // The frame's input and turns; true when the board was found solved in this frame (the input then closes).
    bool UpdateInput(float seconds, qorgame::CMouseCursor* cursor);

    SKnobsBoard m_Board;
    std::array<Cross, 2> m_crosses;
    std::array<Circle, 2> m_circles;
    // Cross 0, cross 1, circle 0, circle 1: the buttons' order.
    std::array<Part*, SKnobsBoard::kParts> m_parts{};
    std::array<qorgame::CStaticObject3D*, SKnobsBoard::kSlots> m_chips{};
    std::array<SButton, SKnobsBoard::kParts> m_buttons{};
    // The part whose turn animates, kept by the scene so that no other scene shares it.
    Part* m_pTurning = nullptr;
    int32_t m_trialTurns = 0;
    bool m_trialTurnRunning = false;
    bool m_active = false;
};
