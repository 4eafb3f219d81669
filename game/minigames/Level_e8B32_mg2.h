#pragma once
// The items sorted between the three zones of back 32 ("e8back_32_mg2.xml", SZoneSortBoard's rules): 21 items spread
// over zones 0 to 2. A click selects an item, a click on another zone lifts it out and drops it there (0.25 s each).
// Solved with the ten zone-1 items in zone 1 and the others outside: the win action, and the result recorded for the
// main scene "e8back_32.xml" (a "find" value for each side item left in zone 0; items 4, 7 and 10 elsewhere swap its
// objects). The skip records the result and moves the misplaced items out and into their zones. A start after a
// result shows the solved board; a reload makes it playable again, and a later result replaces the earlier one.
// Items 6 and 8 show once brought (the pushes). The items' pictures are scene objects the class draws itself at
// "s_mebel_ten_sglaj". No replay id, no screen fitting. Input only with a cursor while ("find",
// "active_mg2_e8b32mg2") is 1. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/ZoneSortBoard.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B32_mg2 : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B32_mg2");
    static constexpr SMiniGameFit kFit = {};
    static constexpr const wchar_t* kDrawEntry = L"s_mebel_ten_sglaj";
    static constexpr const wchar_t* kCompleteValue = L"complete_mg2_e8b32mg2";
    static constexpr const wchar_t* kShellFoundValue = L"e8b102_rakushka";
    // Rates per second: a move's half and a skip phase, and the glows.
    static constexpr float kMoveRate = 4.0f;
    static constexpr float kSkipRate = 5.0f;
    static constexpr float kGlowRate = 6.0f;
    static constexpr float kLift = 40.0f;
    static constexpr float kHoverGlow = 0.4f;
    static constexpr float kSelectedGlow = 0.8f;
    static constexpr float kZoneGlow = 0.5f;

    struct SItem
    {
        std::array<qorgame::CStaticObject3D*, SZoneSortBoard::kZones> models{};
        std::array<qorgame::CStaticObject3D*, SZoneSortBoard::kZones> selections{};
        std::array<qorgame::CStaticObject3D*, SZoneSortBoard::kZones> shadows{};
        std::array<qorgame::CTriangleObject3D*, SZoneSortBoard::kZones> clickZones{};
        int32_t finalZone = 0;
        qorgame::Vec3f moveStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f moveEnd{0.0f, 0.0f, 0.0f};
        std::array<qorgame::Vec3f, SZoneSortBoard::kZones> spots{};
        float selectionAlpha = 0.0f;
    };
    struct SZone
    {
        qorgame::CStaticObject3D* highlight = nullptr;
        qorgame::CTriangleObject3D* clickZone = nullptr;
        float highlightAlpha = 0.0f;
    };

    CLevel_e8B32_mg2();
    ~CLevel_e8B32_mg2() override;

    const SZoneSortBoard& GetBoard() const { return m_board; }
    const std::vector<SItem>& GetItems() const { return m_items; }
    const std::vector<SZone>& GetZones() const { return m_zones; }
    int32_t GetHoverItem() const { return m_iHoverItem; }
    int32_t GetHoverZone() const { return m_iHoverZone; }
    int32_t GetTargetZone() const { return m_iTargetZone; }
    bool IsMoving() const { return m_Phase == EPhase::Lifting || m_Phase == EPhase::Dropping; }
    bool IsSkipping() const { return m_Phase == EPhase::SkipOut || m_Phase == EPhase::SkipIn; }
    bool IsWon() const { return m_Phase == EPhase::Won; }
    const std::vector<int32_t>& GetSkipList() const { return m_skipList; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The steps of the puzzle, public for the tests as the scene runs them.
    void InitBoard();
    void ResetItems();
    void UpdateInput(qorgame::CMouseCursor* cursor);
    void UpdateLift(float dt);
    void UpdateDrop(float dt);
    void UpdateItemGlows(float dt);
    void StartSkip();
    void UpdateSkipOut(float dt);
    void UpdateSkipIn(float dt);
    void RecordPlacement(bool skipped);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: an item may be picked and sent. Lifting and Dropping: the sent item rises out of its zone and drops into
    // the other. SkipOut and SkipIn: the skip lifts the misplaced items out and drops them on their sides. Won:
    // sorted or skipped (or sorted in an earlier start); the board takes no more input until a reload.
    enum class EPhase : uint8_t
    {
        Idle,
        Lifting,
        Dropping,
        SkipOut,
        SkipIn,
        Won,
    };

    void ClearState();
    // The items and zones are set up (not forgotten by an unload).
    bool IsReady() const;
    // The item's three pictures of that zone put at `at`; its model and shadow at `alpha` unless negative.
    void PlaceItem(int32_t item, int32_t zone, const qorgame::Vec3f& at, float alpha);
    // Every picture of the item hidden except the model and shadow of its present zone.
    void ShowInItsZone(int32_t item);
    float ModelAlpha(int32_t item) const;

    SZoneSortBoard m_board;
    std::vector<SZone> m_zones;
    std::vector<SItem> m_items;
    int32_t m_iHoverZone = -1;
    int32_t m_iHoverItem = -1;
    int32_t m_iTargetZone = -1;
    EPhase m_Phase = EPhase::Idle;
    float m_fTimer = 0.0f;
    std::vector<int32_t> m_skipList;
    // A result stands in the save already (recorded in an earlier start or in this one): the next replaces it.
    bool m_bResultRecorded = false;
};
