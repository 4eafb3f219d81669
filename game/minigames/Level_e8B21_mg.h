#pragma once
// The pond of back 21 ("e8back_21_mg.xml"): the player throws stones into free water; each splash pushes the reeds
// and the bottle near it outward (SStonePondBoard's rules) until the bottle rests on a finish cell. The scene draws
// its own pieces above the record "s_meb_oblaco_02": the cell highlights, the hummocks, stones and reeds, the bottle
// (while the puzzle is active), the ripple and the stone. Throws are unlimited; the win action runs once per start
// (later settles on a finish run nothing). A skip only plays its sound: the scene's own actions finish the puzzle.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/StonePondBoard.h"
#include "objects/GeometryMath.h"
#include "scenes/PropertyTween.h"

class CROPlavaet;

namespace qorgame
{
class CStaticObject3D;
}

namespace ParticleEngine
{
class CParticleEffect;
}

class CLevel_e8B21_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B21_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_21_mg.qorm";
    static constexpr uint32_t kModelFlags = 0x10009;
    // Scene units per second of the stone's flight and of a floater's move.
    static constexpr float kThrowSpeed = 1300.0f;
    static constexpr float kFloatSpeed = 200.0f;
    // The flight's arc: its height is (t - t^2) x this x the flight's length.
    static constexpr float kArcHeight = 1.1f;
    static constexpr float kTurns = 12.566371f;
    static constexpr float kFadeRate = 5.0f;
    static constexpr float kHighlightAlpha = 0.7f;
    static constexpr float kHighlightRate = 5.0f;
    // Where the stone waits out of sight, and where its flight starts.
    static const qorgame::Vec3f kRockAway;
    static const qorgame::Vec3f kRockStart;

    // The element family: a piece on a cell, with its pictures, its move, its floating object.
    class AreaPositionConverter
    {
    };
    class MgElem
    {
    public:
        MgElem(int32_t code, int32_t column, int32_t row) : m_code(code), m_column(column), m_row(row) {}
        virtual ~MgElem() = default;
        int32_t m_code;
        int32_t m_column;
        int32_t m_row;
    };
    class RenderableMgElem : public MgElem
    {
    public:
        using MgElem::MgElem;
        virtual void Render();
        // Stores the cell and puts the element at its centre; the converter is not used.
        virtual void SetCell(int32_t column, int32_t row, const std::shared_ptr<AreaPositionConverter>& converter);
        virtual void SetPosition(const qorgame::Vec3f& position);
        // Body, shadow and overlay by the type code, from the scene's model file; failures are dropped.
        void LoadModels();
        std::shared_ptr<qorgame::CStaticObject3D> m_body;
        std::shared_ptr<qorgame::CStaticObject3D> m_shadow;
        std::shared_ptr<qorgame::CStaticObject3D> m_overlay;
    };
    class UpdatableMgElem : public RenderableMgElem
    {
    public:
        using RenderableMgElem::RenderableMgElem;
        // From the element's cell centre to the target's, unless a move runs.
        void StartMove(int32_t column, int32_t row);
        // One frame of the move (easing out); false once arrived (or when none runs).
        virtual bool UpdateMove(float dt);
        std::shared_ptr<PropertyInterpolator<qorgame::Vec3f>> m_move =
            std::make_shared<PropertyInterpolator<qorgame::Vec3f>>();
    };
    class SwimmingMgElem : public UpdatableMgElem
    {
    public:
        using UpdatableMgElem::UpdatableMgElem;
        void Render() override;
        void SetPosition(const qorgame::Vec3f& position) override;
        // A copy of the template's picture and bob values, then the pictures; none releases the floating object.
        void SetFloatModel(const CROPlavaet* floatTemplate);
        // Shadow and overlay follow the floating object's bobbed place.
        void FollowBob();
        std::shared_ptr<CROPlavaet> m_floating;
    };
    class Rock
    {
    public:
        // One frame of the flight or the fade-out (see the class note); whether anything still runs.
        bool Update(float dt);
        bool AnyActive() const;
        // Every tween stopped at its start.
        void Stop();
        std::shared_ptr<qorgame::CStaticObject3D> m_picture;
        std::shared_ptr<PropertyInterpolator<qorgame::Vec3f>> m_position =
            std::make_shared<PropertyInterpolator<qorgame::Vec3f>>();
        std::shared_ptr<PropertyInterpolator<float>> m_angle = std::make_shared<PropertyInterpolator<float>>();
        std::shared_ptr<PropertyInterpolator<float>> m_scale = std::make_shared<PropertyInterpolator<float>>();
        std::shared_ptr<PropertyInterpolator<float>> m_alpha = std::make_shared<PropertyInterpolator<float>>();
        // The scene's, not owned.
        ParticleEngine::CParticleEffect* m_ripple = nullptr;
        // Splashes so far (tests count them with the sound).
        int32_t m_splashes = 0;
    };
    class CellSelector
    {
    public:
        std::shared_ptr<qorgame::CStaticObject3D> m_picture;
        std::shared_ptr<PropertyInterpolator<float>> m_alpha =
            std::make_shared<PropertyInterpolator<float>>(0.0f, kHighlightAlpha, kHighlightRate);
    };
    class WorldSelector
    {
    public:
        std::vector<std::shared_ptr<CellSelector>> m_cells;
    };
    class MgElemCreator
    {
    public:
        static std::shared_ptr<MgElem> Create(int32_t code, int32_t column, int32_t row);
    };

    CLevel_e8B21_mg();
    ~CLevel_e8B21_mg() override;

    void ResetGame();

    const SStonePondBoard& GetBoard() const { return m_board; }
    bool IsBusy() const { return m_busy; }
    const Rock* GetRock() const { return m_rock.get(); }
    const CellSelector* GetSelector(int32_t cell) const;
    SwimmingMgElem* GetBottle() const { return m_bottle; }
    const std::vector<SwimmingMgElem*>& GetFloaters() const { return m_floaters; }
    size_t MovingCount() const { return m_moving.size(); }
    // The scene point of a cell's centre (y 0).
    static qorgame::Vec3f CellCentre(int32_t column, int32_t row);

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void BuildBoard();
    void LoadBoardObjects();
    void PlaceBoard();
    void ReloadBoard();
    void UpdateBoard(float dt, qorgame::CMouseCursor* cursor);
    void HandlePointer(qorgame::CMouseCursor* cursor, const qorgame::Vec3f& point);
    void StartThrow(int32_t column, int32_t row);
    void HandToElements();

    SStonePondBoard m_board;
    std::shared_ptr<AreaPositionConverter> m_converter;
    // Board order; element i is the board's element i.
    std::vector<std::shared_ptr<MgElem>> m_elements;
    std::vector<RenderableMgElem*> m_renderables;
    std::vector<SwimmingMgElem*> m_floaters;
    std::shared_ptr<WorldSelector> m_selectors;
    std::shared_ptr<Rock> m_rock;
    SwimmingMgElem* m_bottle = nullptr;
    bool m_busy = false;
    // Indices into m_elements of the floaters whose move runs, in the order the wave started them.
    std::vector<int32_t> m_moving;
    ParticleEngine::CParticleEffect* m_pRipple = nullptr;
};
