#pragma once
// The turning jug of hidden-object region 2 of back 26 ("e8back_26_hog_reg_2.xml"): a jug with three pieces of a
// horseshoe on its surface. A drag from the grab triangle turns the jug about its upright axis; a piece can be found
// (by the scene's own hidden-object handling of its find triangle) only while it faces the player, so the class
// keeps each find triangle's Active flag, saved, on that side's test. A hint turns the first unfound piece to the
// front in a quarter second and points at it; "first_rotate_e8hog26r2" starts a slow half turn. The jug, its hook
// and the unfound pieces are drawn at "s_reg_2" behind the depth of the mask "s_alfa", so a piece turned away is
// hidden by the jug's silhouette. The turn is not saved. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "scenes/JugTurn.h"
#include "scenes/RegionPuzzleLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B26_hog_reg_2 : public CRegionPuzzleLevel
{
public:
    static constexpr int32_t kPieces = 3;
    static constexpr const wchar_t* kEntry = L"s_reg_2";
    static constexpr const wchar_t* kHalfTurnAction = L"first_rotate_e8hog26r2";
    // The answer of a hint given here.
    static constexpr int32_t kHintGiven = 12;
    // A hint request that only asks whether a hint exists.
    static constexpr uint32_t kHintSearchOnly = 0x10000000u;
    static constexpr std::array<const wchar_t*, kPieces> kPieceModels = {L"hk_e8h26podkova_03", L"hk_e8h26podkova_05",
                                                                         L"hk_e8h26podkova_04"};
    static constexpr std::array<const wchar_t*, kPieces> kPieceTriangles = {
        L"thk_e8h26podkova_03", L"thk_e8h26podkova_05", L"thk_e8h26podkova_04"};
    static constexpr std::array<const wchar_t*, kPieces> kFoundValues = {
        L"was_find_thk_e8h26podkova_03", L"was_find_thk_e8h26podkova_05", L"was_find_thk_e8h26podkova_04"};

    struct SVase
    {
        qorgame::CStaticObject3D* jug = nullptr;
        qorgame::CStaticObject3D* mask = nullptr;
        qorgame::CStaticObject3D* hook = nullptr;
        qorgame::CTriangleObject3D* grabMesh = nullptr;
        std::array<qorgame::CStaticObject3D*, kPieces> pieceModels{};
        std::array<qorgame::CTriangleObject3D*, kPieces> pieceMeshes{};
        std::array<bool, kPieces> found{};
    };

    CLevel_e8B26_hog_reg_2() = default;
    ~CLevel_e8B26_hog_reg_2() override = default;

    bool HasVase() const { return m_bHasVase; }
    const SVase& GetVase() const { return m_Vase; }
    bool IsDragging() const { return m_bDragging; }
    const SJugTurn& GetTurn() const { return m_Turn; }

    // Turns the jug, its hook, every piece and every find triangle by the angle about z.
    void TurnVase(float angle);

    void RenderAnchor(const SBackObject& record, size_t anchor) override;
    int32_t ProcessHint(int32_t flags) override;

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitVase();
    void RefreshFound();
    void SyncPieces();
    void SetTriangleActive(const std::wstring& name, bool active);

    SVase m_Vase;
    bool m_bHasVase = false;
    bool m_bDragging = false;
    SJugTurn m_Turn;
    qorgame::Vec3f m_LastCursor{0.0f, 0.0f, 0.0f};
};
