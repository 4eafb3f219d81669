#pragma once
// The footprints in the sand of back 28 ("e8back_28_mg.xml"): a field of 15 x 8 cells; a figure stands on one cell
// and the player clicks a cell on one of the eight straight lines through it (not the blocked cell 2, and not the two
// diagonal steps past its corner between cell 17 and cells 1 and 3); the figure walks there a cell every 0.5 s,
// leaving a footprint on every cell it leaves, its sand stirring. The moves are recorded as (direction, cells), a move
// in the direction of the one before lengthening it; the puzzle is solved when the record begins with the fixed
// 28-move route, a closed tour back to the start cell 32 (the win runs once per start). A skip lays the route's
// footprints at 40 steps a second while the figure stays. The scene draws its pieces at the sand record
// "s_e8back_28_mg"; the note "s_zapiska_smal" and its zone keep to the screen's lower right corner. The puzzle moves
// only while "active_mg_e8b28mg" is 1 and "dont_touch_e8b28mg" is not. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "objects/GeometryMath.h"

class CSimpleFrameAnim;

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

namespace ParticleEngine
{
class CParticleEffect;
}

class CLevel_e8B28_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B28_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr int32_t kColumns = 15;
    static constexpr int32_t kRows = 8;
    static constexpr int32_t kCells = kColumns * kRows;
    static constexpr float kPitch = 76.0f;
    static constexpr int32_t kStartCell = 32;
    static constexpr int32_t kBlockedCell = 2;
    static constexpr int32_t kDirections = 8;
    static constexpr int32_t kRouteMoves = 28;
    static constexpr const wchar_t* kModelFile = L"e8back_28_mg.qorm";
    static constexpr const wchar_t* kZoneFile = L"e8back_28_mg.qort";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr const wchar_t* kSandFolder = L"\\dataepisode_08_01\\data\\particles\\ks8_e8b28_sand_move";
    static constexpr const wchar_t* kStepSound = L"b28mg_shagaem";
    // Seconds a step takes is 1 / this; the skip's steps a second; fades a second.
    static constexpr float kWalkRate = 2.0f;
    static constexpr float kSkipRate = 40.0f;
    static constexpr float kFadeRate = 6.0f;
    // The route: (direction, cells) of moves 1 to 28.
    static constexpr std::array<std::pair<int32_t, int32_t>, kRouteMoves> kRoute = {{
        {1, 1}, {0, 2}, {7, 1}, {6, 3}, {5, 1}, {4, 2}, {6, 1}, {0, 3}, {7, 1}, {6, 4}, {5, 1}, {4, 4}, {3, 1}, {2, 2},
        {3, 1}, {7, 1}, {0, 2}, {7, 1}, {0, 1}, {2, 2}, {4, 3}, {3, 1}, {2, 3}, {1, 1}, {0, 2}, {2, 1}, {4, 1}, {3, 1},
    }};

    struct SCell
    {
        std::shared_ptr<qorgame::CTriangleObject3D> m_zone;
        std::shared_ptr<qorgame::CStaticObject3D> m_highlight;
        std::shared_ptr<qorgame::CStaticObject3D> m_dot;
        std::vector<int32_t> m_neighbours;
        float m_highlightAlpha = 0.0f;
        bool m_hover = false;
        bool m_blocked = false;
    };
    struct SWalker
    {
        // The scene's, not owned; figure d + 1 faces direction d.
        std::vector<CSimpleFrameAnim*> m_figures;
        qorgame::CStaticObject3D* m_shadow = nullptr;
        // The walker's own; empty when the folder did not load.
        std::shared_ptr<ParticleEngine::CParticleEffect> m_sandEffect;
        uint8_t m_visible = 0;
        std::array<float, kDirections> m_alphas{};
        qorgame::Vec3f m_from{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_to{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_start{0.0f, 0.0f, 0.0f};
    };
    struct SFootprint
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_sprite;
        float m_alpha = 0.0f;
    };

    CLevel_e8B28_mg();
    ~CLevel_e8B28_mg() override;

    // The neighbour of the cell in the direction; -1 past the field's edge.
    static int32_t Neighbour(int32_t cell, int32_t direction);
    // The footprint's model name for a direction, and whether it is turned half round.
    static const wchar_t* FootprintModel(int32_t direction);
    static bool FootprintTurned(int32_t direction);

    void ResetGame();

    const std::vector<SCell>& GetCells() const { return m_cells; }
    const SWalker* GetWalker() const { return m_walker.empty() ? nullptr : &m_walker.front(); }
    const std::vector<SFootprint>& GetFootprints() const { return m_footprints; }
    const std::vector<std::vector<int32_t>>& GetRays() const { return m_rays; }
    const std::vector<std::pair<int32_t, int32_t>>& GetPath() const { return m_path; }
    bool IsSkipping() const { return m_skipping; }
    bool IsWalking() const { return m_walking; }
    int32_t GetCurrentCell() const { return m_currentCell; }
    int32_t GetFootprintCount() const { return m_footprintCount; }
    int32_t GetSkipMove() const { return m_skipMove; }
    qorgame::CStaticObject3D* GetNote() const { return m_note; }
    qorgame::CTriangleObject3D* GetNoteZone() const { return m_noteZone; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;
    void PauseSounds() override;
    void UnPauseSounds() override;
    void StopSounds() override;
    // The note and its zone put at the screen's lower right corner for the present view; true.
    bool ReInitChangeFov() override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitBoard();
    void PlaceWalker(const qorgame::Vec3f& at);
    void BuildRays();
    // The place of a cell: its zone's, else its highlight's, else its dot's; `fallback` when it has none.
    qorgame::Vec3f CellPosition(int32_t cell, const qorgame::Vec3f& fallback) const;
    // The cell of a ray's entry; -1 when the ray has no such entry.
    int32_t RayCell(int32_t direction, int32_t index) const;
    qorgame::Vec3f FigureOnePosition() const;
    void ClearHovers();
    void LayFootprint();
    void AddFootprint();
    void UpdateInput(qorgame::CMouseCursor* cursor);
    void UpdateWalk(float dt);
    void UpdateDemonstration(float dt);
    // The highlights', figures' and footprints' fades (the level's own fades stay reachable by their signature).
    using CMiniGameLevel::UpdateFades;
    void UpdateFades(float dt);
    void CheckWin();

    std::vector<SCell> m_cells;
    std::vector<SWalker> m_walker;
    std::vector<SFootprint> m_footprints;
    std::vector<std::vector<int32_t>> m_rays;
    std::vector<std::pair<int32_t, int32_t>> m_path;
    bool m_skipping = false;
    bool m_walking = false;
    int32_t m_currentCell = kStartCell;
    int32_t m_footprintCount = 0;
    int32_t m_skipMove = 0;
    float m_stepProgress = 0.0f;
    int32_t m_direction = -1;
    int32_t m_step = -1;
    int32_t m_lastStep = -1;
    qorgame::CStaticObject3D* m_note = nullptr;
    qorgame::CTriangleObject3D* m_noteZone = nullptr;
};
