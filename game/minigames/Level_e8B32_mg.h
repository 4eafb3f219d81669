#pragma once
// The chips on the marks of back 32 ("e8back_32_mg.xml"): 21 chips in three sets of seven on 27 marks (three rows
// joined by three columns, SMarkChipsBoard's rules), shuffled at the start. The player drags a chip along its row or
// its column through free marks; let go, it glides onto the nearest free mark. Every chip home wins: achievement 19
// within 175 pick-ups, the replay id and the win action. The skip hops the misplaced chips home without the win
// action; the reload hops every chip back to the start layout. Input only with a cursor while ("find",
// "active_mg_e8b32mg") is 1. The chips are the class's own models, drawn after the scene's "back" while they rest or
// glide and after "s_mebel" while they hop; their models and zones follow the scene's world matrix. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/MarkChipsBoard.h"
#include "minigames/MiniGameLevel.h"
#include "scenes/PropertyTween.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B32_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B32_mg");
    static constexpr SMiniGameFit kFit = {0.0f, true, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_32_mg.qorm";
    static constexpr const wchar_t* kZoneFile = L"e8back_32_mg.qort";
    static constexpr const wchar_t* kPointFile = L"e8back_32_mg.qorp";
    static constexpr const wchar_t* kZoneName = L"t_zona_pole_01";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr uint32_t kZoneFlags = 9;
    static constexpr uint32_t kPointFlags = 9;
    static constexpr int32_t kAchievement = 19;
    static constexpr float kGlowMax = 0.5f;
    static constexpr float kGlowRate = 5.0f;
    // The reload's and the skip's hops: their rate per second and their height over the hop's length.
    static constexpr float kHopRate = 2.3f;
    static constexpr float kHopHeight = 1.5f;

    // One chip: its model and its own click zone, its set and number, its glow and its two hops.
    struct MgElem
    {
        std::shared_ptr<qorgame::CStaticObject3D> model;
        std::shared_ptr<qorgame::CTriangleObject3D> zone;
        int32_t set = 1;
        int32_t number = 0;
        std::shared_ptr<PropertyInterpolator<float>> glow =
            std::make_shared<PropertyInterpolator<float>>(0.0f, kGlowMax, kGlowRate);
        std::shared_ptr<PropertyInterpolator<qorgame::Vec3f>> reload =
            std::make_shared<PropertyInterpolator<qorgame::Vec3f>>();
        std::shared_ptr<PropertyInterpolator<qorgame::Vec3f>> skip =
            std::make_shared<PropertyInterpolator<qorgame::Vec3f>>();
    };

    CLevel_e8B32_mg();
    ~CLevel_e8B32_mg() override;

    const SMarkChipsBoard& GetBoard() const { return m_board; }
    const std::vector<MgElem>& GetChips() const { return m_chips; }
    const PropertyInterpolator<qorgame::Vec3f>& GetGlide() const { return *m_glide; }
    bool IsReloading() const { return m_bReloading; }
    bool IsSkipping() const { return m_bSkipping; }
    bool IsWon() const { return IsWinLatched(); }
    bool IsHolding() const { return m_board.holding; }
    // The chip that glides onto its mark; -1 when none does.
    int32_t GetGlideChip() const { return m_iGlideChip; }
    // Where a chip's model stands (the scene's unscrolled space); the origin without a model.
    qorgame::Vec3f ChipPosition(int32_t chip) const;
    // A mark's position as the point sets gave it.
    qorgame::Vec3f MarkPosition(int32_t mark) const;
    // Every chip still: no glide, hop or held chip.
    bool IsSettled() const;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The steps of the puzzle, public for the tests as the scene runs them.
    void ResetPuzzle();
    void LoadPieces();
    void PlaceChips();
    void SkipPuzzle();
    void HandleInput(qorgame::CMouseCursor* cursor);
    void DragChip(qorgame::CMouseCursor* cursor);
    void UpdateGlide(float dt);
    void UpdateReload(float dt);
    void DropChip(int32_t mark);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;

private:
    void PlaceChip(MgElem& chip, const qorgame::Vec3f& at);
    // Starts a hop of every chip standing farther than one unit from its mark.
    void StartHops(bool skip);
    // One frame of a hop; false once it has ended.
    bool UpdateHop(MgElem& chip, PropertyInterpolator<qorgame::Vec3f>& hop, float dt);
    void DrawChip(MgElem& chip);
    qorgame::Vec3f CursorPoint(qorgame::CMouseCursor* cursor);

    SMarkChipsBoard m_board;
    std::vector<MgElem> m_chips;
    std::shared_ptr<PropertyInterpolator<qorgame::Vec3f>> m_glide =
        std::make_shared<PropertyInterpolator<qorgame::Vec3f>>();
    // The glide's length: its progress per frame is its speed over that length.
    float m_fGlideLength = 0.0f;
    int32_t m_iGlideChip = -1;
    bool m_bReloading = false;
    bool m_bSkipping = false;
};
