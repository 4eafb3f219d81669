#pragma once
// The flip tiles of hidden-object region 1 of back 13 ("e8back_13_hog_reg_1.xml"): nine tiles in a 3 x 3 grid,
// each with an octopus piece on its front and a plain plate on its back. A click turns a tile over together with its
// orthogonal neighbours in half a second, the faces changing at half turn. Every start shuffles the solved grid with
// thirteen fixed clicks, which leave every tile on its back; all nine fronts up again win ("a_win_mg_e8h13r1",
// once). Clicks count only while ("find", "active_mg_e8h13r1") is 1, the panel shows its mini-game layout and no
// timed input block runs. The tiles are scene objects the class draws at the region's background "reg_1". Input
// only with a cursor. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/RegionPuzzleLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B13_hog_reg_1 : public CRegionPuzzleLevel
{
public:
    static constexpr int32_t kTiles = 9;
    static constexpr const wchar_t* kEntry = L"reg_1";
    static constexpr const wchar_t* kWinAction = L"a_win_mg_e8h13r1";
    static constexpr const wchar_t* kGatingValue = L"active_mg_e8h13r1";
    // The clicks that shuffle the solved grid; they leave every tile on its back.
    static constexpr std::array<int32_t, 13> kShuffle = {4, 0, 8, 7, 4, 6, 3, 1, 2, 7, 3, 1, 4};
    // A turn takes half a second.
    static constexpr float kTurnRate = 2.0f;

    struct STile
    {
        qorgame::CStaticObject3D* frontModel = nullptr;
        qorgame::CStaticObject3D* backModel = nullptr;
        qorgame::CStaticObject3D* highlightModel = nullptr;
        qorgame::CTriangleObject3D* pickMesh = nullptr;
        bool hover = false;
        bool flipping = false;
        bool frontUp = true;
        bool faceSwapped = false;
        qorgame::Vec3f centre{0.0f, 0.0f, 0.0f};
        std::vector<int32_t> neighbours;
        float startAngle = 0.0f;
        float endAngle = 0.0f;
        float angle = 0.0f;
    };

    CLevel_e8B13_hog_reg_1() = default;
    ~CLevel_e8B13_hog_reg_1() override = default;

    // The grid's neighbours of a tile: above, below, left and right where they exist.
    static std::vector<int32_t> TileNeighbours(int32_t tile);
    // Of the tiles whose pick mesh the point hits, the one whose centre lies nearest to the point (the lower index on
    // a tie, so overlapping meshes pick one tile); -1 when none is hit. Both in the region's own plane.
    static int32_t NearestHitTile(const std::vector<bool>& hit, const std::vector<qorgame::Vec3f>& centres,
                                  const qorgame::Vec3f& point);

    const std::vector<STile>& GetTiles() const { return m_Tiles; }
    int32_t GetPickedTile() const { return m_PickedTile; }
    bool IsWon() const { return m_bWon; }
    bool IsAnimating() const { return m_bAnimating; }
    float GetFlipProgress() const { return m_FlipProgress; }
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
    void SetFaceAngles(STile& tile, float angle);

    std::vector<STile> m_Tiles;
    int32_t m_PickedTile = -1;
    bool m_bWon = false;
    bool m_bShuffling = false;
    bool m_bAnimating = false;
    float m_FlipProgress = 0.0f;
    qorgame::Vec3f m_PickPoint{0.0f, 0.0f, 0.0f};
    std::vector<bool> m_PickHits;
    std::vector<qorgame::Vec3f> m_PickCentres;
};
