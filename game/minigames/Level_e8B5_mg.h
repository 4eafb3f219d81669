#pragma once
// The ships and harbours of back 5 ("e8back_5_mg.xml"): a drag anywhere on the screen in one of four board
// directions moves every ship and loose piece of debris one cell at once (SShipsBoard's rules), shown in a third
// of a second, until each of the four ships lies in the harbour of its colour. The class draws the whole board
// itself at the record "s_meb", in painter's order, with reflections, shadows, flickering harbour lights and the
// harbours' fires. The green ship stays hidden until the item "e8b5chastmg" is placed (("push", "e8b5chastmg") at
// 3 when the board is built, or the fade the item's action starts); a reload shows it. Input only with a cursor,
// while ("find", "active_mg_e8b5mg") is 1 and until the win or the skip. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/ShipsBoard.h"
#include "scenes/PressGesture.h"

namespace qorgame
{
class CBaseObject;
class CBaseGeometryObject;
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

namespace ParticleEngine
{
class CParticleEffect;
}

class CLevel_e8B5_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B5_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    // Solved in this many moves or fewer earns the achievement.
    static constexpr int32_t kAchievement = 13;
    static constexpr int32_t kAchievementMoves = 100;
    // Rates per second: a move (and the green ship's fade) takes a third of a second; facing layers fade at 8.
    static constexpr float kMoveRate = 3.0f;
    static constexpr float kLayerRate = 8.0f;
    static constexpr float kLightRate = 1.0f / 6.0f;
    static constexpr float kLightMin = 0.25f;
    static constexpr float kLightMax = 0.6f;
    static constexpr const wchar_t* kFireFolder = L"\\dataepisode_08_01\\data\\particles\\ks8_e8b5mg_ogon";
    static constexpr uint32_t kFireFlags = 65545;
    static constexpr const wchar_t* kItem = L"e8b5chastmg";
    static constexpr const wchar_t* kItemAction = L"del_push_e8b5chastmg";
    static constexpr std::array<const wchar_t*, SShipsBoard::kShips> kColourWords = {L"red", L"yellow", L"green",
                                                                                     L"violet"};

    struct Cell
    {
        qorgame::CTriangleObject3D* zone = nullptr;
        int32_t x = 0;
        int32_t y = 0;
    };
    class MovingObject
    {
    public:
        virtual ~MovingObject() = default;
        virtual void Draw() {}
        virtual void DrawReflection() {}
        virtual void SetPosition(const qorgame::Vec3f& position) {}
        virtual qorgame::Vec3f GetPosition() const { return qorgame::Vec3f(); }
        bool IsMoving() const { return fromX != toX || fromY != toY; }
        bool isShip = false;
        // The piece's cell as the board last left it (only TakeBoardCells writes it).
        int32_t x = 0;
        int32_t y = 0;
        int32_t fromX = 0;
        int32_t fromY = 0;
        int32_t toX = 0;
        int32_t toY = 0;
        qorgame::Vec3f fromPosition;
        qorgame::Vec3f toPosition;
    };
    class Chip : public MovingObject
    {
    public:
        void Draw() override;
        void DrawReflection() override;
        void SetPosition(const qorgame::Vec3f& position) override;
        qorgame::Vec3f GetPosition() const override;
        // Stores the layer's alpha and hands it to the facing's model and reflection; k outside 0 to 3 does nothing.
        void SetLayerAlpha(int32_t k, float alpha);
        // At rest: the facing's layer 1, the others 0.
        void SetRestLayers();
        // One copy of a ship during a move: each layer with its from- or to-alpha.
        void DrawCopy(bool from);
        std::array<qorgame::CStaticObject3D*, 4> models{};
        std::array<qorgame::CBaseGeometryObject*, 4> reflections{};
        // The facing as the board last left it (only TakeBoardCells writes it).
        int32_t facing = 0;
        std::array<float, 4> layers{};
        std::array<float, 4> fromAlpha{};
        std::array<float, 4> toAlpha{};
    };
    class Musor : public MovingObject
    {
    public:
        void Draw() override;
        void DrawReflection() override;
        void SetPosition(const qorgame::Vec3f& position) override;
        qorgame::Vec3f GetPosition() const override;
        void DrawShadow();
        void DrawCopy(float alpha);
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CStaticObject3D* shadow = nullptr;
        qorgame::CBaseGeometryObject* reflection = nullptr;
        bool movable = false;
        float fromAlpha = 1.0f;
        float toAlpha = 1.0f;
    };
    // Light, light overlay, light reflection, light overlay reflection, then the same four of the window light.
    enum ELight
    {
        kLight,
        kLightOverlay,
        kLightRef,
        kLightOverlayRef,
        kWindow,
        kWindowOverlay,
        kWindowRef,
        kWindowOverlayRef,
        kLights
    };
    class HarbourPart
    {
    public:
        void Draw();
        void DrawReflection();
        // The light, light reflection, window light and window light reflection take the flicker's alpha.
        void ApplyLightAlpha();
        qorgame::CStaticObject3D* hull = nullptr;
        qorgame::CStaticObject3D* shadow = nullptr;
        qorgame::CBaseGeometryObject* shadowReflection = nullptr;
        std::array<qorgame::CStaticObject3D*, kLights> lights{};
        std::shared_ptr<ParticleEngine::CParticleEffect> fire;
        float lightAlpha = 0.0f;
        bool rising = false;
    };
    class Harbour
    {
    public:
        std::vector<HarbourPart> parts;
        int32_t cell = -1;
        int32_t x = 0;
        int32_t y = 0;
    };

    // One object drawn at "s_meb": its alpha when drawn, or the overlay's alpha.
    struct SDrawn
    {
        const qorgame::CBaseObject* object = nullptr;
        float alpha = 0.0f;
        bool overlay = false;
    };

    CLevel_e8B5_mg();
    ~CLevel_e8B5_mg() override;

    // Tests read the painter's order: while set, every object the board's drawing draws is appended (null: none).
    void SetDrawJournal(std::vector<SDrawn>* journal) { m_pDrawJournal = journal; }

    // The lists emptied of the move, the flags cleared, direction, count and progress 0.
    void ResetGame();

    const SShipsBoard& GetBoard() const { return m_board; }
    const std::vector<Chip>& GetShips() const { return m_ships; }
    const std::vector<Musor>& GetDebris() const { return m_debris; }
    const std::vector<Harbour>& GetHarbours() const { return m_harbours; }
    const std::vector<Cell>& GetCells() const { return m_cells; }
    int32_t GetMoveCount() const { return m_moveCount; }
    int32_t GetDirection() const { return m_direction; }
    bool IsAnimating() const { return m_Phase == EPhase::Moving; }
    bool IsPressed() const { return m_Phase == EPhase::Pressed; }
    bool IsSolved() const { return m_Phase == EPhase::Solved; }
    bool IsGreenFading() const { return m_greenFade; }
    bool IsGreenHidden() const { return m_greenHidden; }
    float GetProgress() const { return m_t; }
    float GetDrawProgress() const { return m_drawProgress; }
    // The scene position of the cell (x, y): its zone's, the origin without one.
    qorgame::Vec3f CellPosition(int32_t x, int32_t y) const;
    // The zone name of a cell ("t_01").
    static std::wstring ZoneName(int32_t number);

    // The steps of the puzzle, public for the tests as the scene runs them.
    // Resolves a move in the direction: false (nothing played, nothing counted) when no piece can move.
    bool StartMove(int32_t direction);
    void UpdateMove(float seconds);
    void UpdateAmbient(float seconds);

    // At "s_meb": the reflections' pass, the record itself, the models' pass.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: a press may start a drag. Pressed: the press waits for a drag far enough to move. Moving: the pieces
    // slide. Solved: solved or skipped; no more input until a reload (the win action still runs once a start).
    enum class EPhase : uint8_t
    {
        Idle,
        Pressed,
        Moving,
        Solved,
    };

    void BuildBoard();
    // The pieces' cells and the ships' facings taken from the board, which alone moves them.
    void TakeBoardCells();
    void UpdateGreenFade(float seconds);
    void UpdateDrag(qorgame::CMouseCursor* cursor);
    void CheckWin();
    // The harbour at the cell, or -1; the ship whose current cell it is, or -1; the debris there, or -1.
    int32_t HarbourAt(int32_t x, int32_t y) const;
    int32_t ShipAt(int32_t x, int32_t y) const;
    // Rocks at their cell; loose debris at their cell, or at their from cell while a move is shown.
    int32_t DebrisAt(int32_t x, int32_t y, bool fromCell) const;
    void DrawHarbourParts(Harbour& harbour, const std::array<int32_t, 2>& before, const std::array<int32_t, 2>& after,
                          bool reflections, const std::vector<Chip*>& ships, bool fromCopy);
    void DrawRestCell(int32_t x, int32_t y, bool reflections);
    void DrawMovingCell(int32_t x, int32_t y);
    void PrepareCopies();

    SShipsBoard m_board;
    std::vector<Chip> m_ships;
    std::vector<Cell> m_cells;
    std::vector<Harbour> m_harbours;
    std::vector<Musor> m_debris;
    // The pieces that move in the current step.
    std::vector<MovingObject*> m_movers;
    SPressGesture m_press{SShipsBoard::kDragThreshold};
    EPhase m_Phase = EPhase::Idle;
    int32_t m_direction = 0;
    float m_t = 0.0f;
    float m_drawProgress = 0.0f;
    // The green ship fades in on its action, before any other step.
    bool m_greenFade = false;
    // Hidden until the item's fade or a reload, through every move.
    bool m_greenHidden = false;
    float m_lightMin = kLightMin;
    float m_lightMax = kLightMax;
    int32_t m_moveCount = 0;
    std::vector<SDrawn>* m_pDrawJournal = nullptr;
};
