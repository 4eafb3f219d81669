#pragma once
// The flip tiles of hidden-object region 1 of back 13 ("e8back_13_hog_reg_1.xml"): nine tiles in a 3 x 3 grid,
// each with an octopus piece on its front and a plain plate on its back (the turns and the shuffle are
// SFlipTilesBoard's). Every start shuffles the grid; all nine fronts up again win ("a_win_mg_e8h13r1", once). Clicks count only while ("find", "active_mg_e8h13r1") is 1, the panel shows its mini-game layout and no
// timed input block runs. The tiles are scene objects the class draws at the region's background "reg_1". Input
// only with a cursor. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/FlipTilesBoard.h"
#include "scenes/RegionPuzzleLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B13_hog_reg_1 : public CRegionPuzzleLevel
{
public:
    static constexpr int32_t kTiles = SFlipTilesBoard::kTiles;
    static constexpr const wchar_t* kEntry = L"reg_1";
    static constexpr const wchar_t* kWinAction = L"a_win_mg_e8h13r1";
    static constexpr const wchar_t* kGatingValue = L"active_mg_e8h13r1";
    using STile = SFlipTilesBoard::STile;
    // A tile's objects; they belong to the scene.
    struct SFaces
    {
        qorgame::CStaticObject3D* frontModel = nullptr;
        qorgame::CStaticObject3D* backModel = nullptr;
        qorgame::CStaticObject3D* highlightModel = nullptr;
        qorgame::CTriangleObject3D* pickMesh = nullptr;
    };

    CLevel_e8B13_hog_reg_1() = default;
    ~CLevel_e8B13_hog_reg_1() override = default;

    static int32_t NearestHitTile(const std::vector<bool>& hit, const std::vector<qorgame::Vec3f>& centres,
                                  const qorgame::Vec3f& point)
    {
        return SFlipTilesBoard::NearestHitTile(hit, centres, point);
    }

    const std::vector<STile>& GetTiles() const { return m_Board.tiles; }
    int32_t GetPickedTile() const { return m_Board.picked; }
    bool IsWon() const { return IsWinLatched(); }
    bool IsAnimating() const { return m_Board.animating; }
    float GetFlipProgress() const { return m_Board.progress; }
    // Whether clicks count now: the gating value 1, the panel in its mini-game layout, no timed input block.
    bool IsPlayable();

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitTiles();
    void ShuffleTiles();
    void PickAndClick(qorgame::CMouseCursor* cursor);
    void StepTurn(float seconds);
    void ShowSolved();
    static void SetFaceAngles(const SFaces& faces, float angle);

    std::vector<SFaces> m_Faces;
    SFlipTilesBoard m_Board;
    qorgame::Vec3f m_PickPoint{0.0f, 0.0f, 0.0f};
    std::vector<bool> m_PickHits;
    std::vector<qorgame::Vec3f> m_PickCentres;
};
