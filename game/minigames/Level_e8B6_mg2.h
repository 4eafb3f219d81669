#pragma once
// The ball track of back 6 ("e8back_6_mg2.xml"): 16 chips on 5 x 4 cells (SBallTrackBoard's rules), three layouts
// chosen by ("find", "e8back_6_mg2_current_level_02"/"_03"). The player drags a movable chip more than 40 units
// toward an empty neighbour and it slides there in 1/3.3 s; after each slide the track is traced, and a complete one
// rolls the ball "a_sharik" through the lead-in, the chips and the lead-out into its hole, then runs
// "a_win_mg2_e8b6mg2" (the replay id only on level 3). The ball may first fall in from above (the level's entry
// value). The class makes its chips from "e8back_6_mg2.qorm" and their pick meshes from "e8back_6_mg2.qort" and draws
// them with the ball inside the background entry ("s_fon2" on level 2, "s_fon1" otherwise). Input only with a cursor
// while ("find", "active_mg2_e8b6mg2") is 1; the skip runs at any value. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/BallTrackBoard.h"
#include "minigames/MiniGameLevel.h"
#include "scenes/PressGesture.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B6_mg2 : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B6_mg2");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_6_mg2.qorm";
    static constexpr const wchar_t* kPickFile = L"e8back_6_mg2.qort";
    static constexpr const wchar_t* kPickName = L"tm_e8b6_mg2";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr uint32_t kPickFlags = 9;
    static constexpr const wchar_t* kRollSound = L"b6mg2_sharik_katitsya";
    static constexpr float kBallSpeed = 140.0f;
    static constexpr float kBallScale = 0.8f;
    static constexpr float kEntryRate = 3.0f;
    static constexpr float kSlideRate = 3.3f;
    static constexpr float kSkipRate = 4.0f;
    static constexpr float kSkipArc = 1.15f;

    struct SChip
    {
        std::shared_ptr<qorgame::CStaticObject3D> model;
        std::shared_ptr<qorgame::CStaticObject3D> underlay;
        std::shared_ptr<qorgame::CTriangleObject3D> pickMesh;
        qorgame::Vec3f slideStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f slideTarget{0.0f, 0.0f, 0.0f};
        // Offsets from the top model's position (the shape's own points when it has none).
        std::vector<qorgame::Vec3f> trackPoints;
    };

    CLevel_e8B6_mg2();
    ~CLevel_e8B6_mg2() override;

    const SBallTrackBoard& GetBoard() const { return m_Board; }
    const std::vector<SChip>& GetChips() const { return m_Chips; }
    const std::vector<int32_t>& GetTrack() const { return m_Track; }
    const std::vector<qorgame::Vec3f>& GetRoute() const { return m_Route; }
    int32_t GetLevel() const { return m_Level; }
    int32_t GetDragChip() const { return m_DragChip; }
    int32_t GetRouteIndex() const { return m_RouteIndex; }
    bool IsBallEntering() const { return m_Phase == EPhase::Entering; }
    bool IsDragging() const { return m_Phase == EPhase::Dragging; }
    bool IsSliding() const { return m_Phase == EPhase::Sliding; }
    bool IsRolling() const { return m_Phase == EPhase::Rolling; }
    bool IsSkipping() const { return m_Phase == EPhase::Skipping; }
    bool IsFinished() const { return m_Phase == EPhase::Finished; }
    qorgame::Vec3f GetBallTarget() const { return m_BallTarget; }
    // The ball's place (the origin without a ball).
    qorgame::Vec3f BallPosition() const;
    // A chip's place: its top model's position, the origin without one.
    qorgame::Vec3f ChipPosition(int32_t chip) const;
    // A chip's track points in the scene (its place plus each offset).
    std::vector<qorgame::Vec3f> ChipWorldPoints(int32_t chip) const;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // Clears the drag, the state flags, the time, the route index and the ball's animation ends.
    void ResetGame();
    // The route from the ball through the traced chips (public for the tests, as the scene runs it).
    void BuildRoute();

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: a movable chip may be taken. Entering: the ball drops in through its door. Dragging: a taken chip waits
    // for a drag. Sliding: a chip slides one cell. Rolling: the ball runs the finished track (its looped sound plays
    // for just this phase). Skipping: the ball hops to its hole. Finished: solved or skipped.
    enum class EPhase : uint8_t
    {
        Idle,
        Entering,
        Dragging,
        Sliding,
        Rolling,
        Skipping,
        Finished,
    };

    void SetUpLevel();
    void BuildChips();
    void PlaceChips();
    void MoveChip(SChip& chip, const qorgame::Vec3f& at);
    void MoveBall(const qorgame::Vec3f& at);
    // Stops the roll's looped sound while the ball rolls; nothing in any other phase.
    void StopRollSound();
    void UpdateEntry(float dt);
    void UpdateIdle(qorgame::CMouseCursor* cursor);
    void UpdateDrag(qorgame::CMouseCursor* cursor);
    void UpdateSlide(float dt);
    void UpdateRoll(float dt);
    void UpdateSkip(float dt);
    qorgame::Vec3f CursorPoint(qorgame::CMouseCursor* cursor);

    SBallTrackBoard m_Board;
    int32_t m_Level = 0;
    std::vector<SChip> m_Chips;
    int32_t m_ChipCount = 0;
    int32_t m_DragChip = -1;
    SPressGesture m_Press{SBallTrackBoard::kDragThreshold * SBallTrackBoard::kDragThreshold, SPressGesture::EMeasure::Ground};
    EPhase m_Phase = EPhase::Idle;
    float m_Time = 0.0f;
    std::vector<int32_t> m_Track;
    std::vector<qorgame::Vec3f> m_Route;
    qorgame::CStaticObject3D* m_Ball = nullptr;
    qorgame::CStaticObject3D* m_BallShadow = nullptr;
    int32_t m_RouteIndex = 0;
    float m_BallSpeed = kBallSpeed;
    qorgame::Vec3f m_BallStart{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_BallTarget{0.0f, 0.0f, 0.0f};
};
