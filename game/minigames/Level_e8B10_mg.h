#pragma once
// The rings, swords and crystals of back 10 ("e8back_10_mg.xml"): three concentric rings dragged round about their
// centre and two swords dragged along their lines carry seven crystals between 39 places; two arms follow the
// swords. A ring or sword let go settles on its nearest whole step (rings at their own speeds, swords 10 units a
// frame). The rules are SRingsSwordsBoard's; the scene moves the scene's own models and zones, plays the sounds and
// runs the win. The gating value is read on "a_back_start" only: at 1 the puzzle runs until solved; otherwise two
// free moves and no win test. One element at a time is held or settling. The crystals are drawn just before the
// outer ring, and the swords inside the scene's picture. Main thread only.

#include <array>
#include <cstdint>
#include <span>

#include "minigames/MiniGameLevel.h"
#include "objects/GeometryMath.h"
#include "minigames/RingsSwordsBoard.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B10_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B10_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    // The scene's picture, which the swords are clipped to; the swords are anchors 0 and 1, the outer ring 2.
    static constexpr const wchar_t* kPicture = L"b10mg_back";
    static constexpr size_t kSwordAnchors = 2;
    static constexpr float kSwordStepLength = 80.0f;
    // A settling sword moves this far in every frame, whatever the frame's length.
    static constexpr float kSwordSettleStep = 10.0f;
    static constexpr float kUpperArmLength = 295.0f;
    static constexpr float kForeArmLength = 205.0f;
    // The right sword and its zone stand this far off their file places.
    static inline const qorgame::Vec3f kRightSwordShift{-10.0f, 0.0f, 5.0f};
    static inline const qorgame::Vec3f kLeftSwordDirection{410.0f, 0.0f, -237.0f};
    static inline const qorgame::Vec3f kRightSwordDirection{-416.0f, 0.0f, -239.0f};
    // The crystals' start places: crystal i < 6 at 80 units from the centre at i x 60 degrees, crystal 6 at it.
    static inline const qorgame::Vec3f kBoardCentre{-2.0f, 0.0f, 76.0f};
    static constexpr float kStartRadius = 80.0f;
    static constexpr int32_t kFreeMoves = 2;
    // Where the skip shows the crystals.
    static const std::array<qorgame::Vec3f, SRingsSwordsBoard::kCrystals> kSkipPlaces;

    class Base
    {
    public:
        Base(CLevel_e8B10_mg& scene, int32_t element, float speed);
        virtual ~Base() = default;
        Base(const Base&) = delete;
        Base& operator=(const Base&) = delete;

        virtual void Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
        virtual void Reset() = 0;
        // One step of the crystals along the element's slots (the scene's table only).
        void ShiftForward();
        void ShiftBackward();

        // The element's slots, in order along it.
        std::span<const int32_t> m_pSlots;
        int32_t m_iSlotCount = 0;
        float m_fSpeed = 0.0f;
        qorgame::CStaticObject3D* m_pModel = nullptr;
        qorgame::CTriangleObject3D* m_pZone = nullptr;
        bool m_bHeld = false;
        int32_t m_iStepIndex = 0;

    protected:
        // Runs only while no element is held or settling, or while this one is.
        bool MayRun() const;
        // The frame's shifts for a step index that went from `from` to `to`.
        void ShiftSteps(int32_t from, int32_t to);

        CLevel_e8B10_mg& m_Scene;
        int32_t m_iElement = 0;
    };

    class Circle : public Base
    {
    public:
        Circle(CLevel_e8B10_mg& scene, int32_t element, float speed) : Base(scene, element, speed) {}
        void Update(float seconds, qorgame::CMouseCursor* cursor) override;
        void Reset() override;

        float m_fGrabOffset = 0.0f;
        float m_fAngle = 0.0f;
        float m_fStep = 0.0f;
    };

    class Line : public Base
    {
    public:
        Line(CLevel_e8B10_mg& scene, int32_t element, float speed) : Base(scene, element, speed) {}
        void Update(float seconds, qorgame::CMouseCursor* cursor) override;
        void Reset() override;
        // Looks up the sword's objects and takes its line; `shift` moves them first.
        void Setup(const wchar_t* model, const wchar_t* zone, const qorgame::Vec3f& direction,
                   const qorgame::Vec3f& shift);
        // The whole number nearest to q, halves away from zero.
        static int32_t NearestStep(float q);

        float m_fHalfTravel = 0.0f;
        // x: the sword's x less the cursor's at the grab; z: the z of the sword's line at x = 0.
        qorgame::Vec3f m_vGrab;
        qorgame::Vec3f m_vPos;
        qorgame::Vec3f m_vStep;
        qorgame::Vec3f m_vOrigin;

    private:
        void Place();
    };

    struct SArm
    {
        // Places the upper arm and forearm so that the forearm's end reaches the sword, when it is in reach
        // (strictly between the two lengths' difference and sum); otherwise the pose is kept.
        void Solve();

        bool m_bRight = false;
        qorgame::CStaticObject3D* m_pUpper = nullptr;
        qorgame::CStaticObject3D* m_pFore = nullptr;
        qorgame::CStaticObject3D* m_pSword = nullptr;
        float m_fUpperLength = 0.0f;
        float m_fForeLength = 0.0f;
    };

    CLevel_e8B10_mg();
    ~CLevel_e8B10_mg() override;

    // Nothing held or settling, every element reset, the crystals and the table at the start, the arms solved.
    void ResetBoard();

    const SRingsSwordsBoard& GetBoard() const { return m_Board; }
    const Circle& GetRing(int32_t ring) const { return m_Circles[ring]; }
    const Line& GetSword(int32_t sword) const { return m_Lines[sword]; }
    const SArm& GetArm(int32_t arm) const { return m_Arms[arm]; }
    qorgame::CStaticObject3D* GetCrystal(int32_t crystal) const { return m_crystals[crystal]; }
    // The element held or settling; null when none.
    const Base* GetHeld() const { return m_pHeld; }
    bool IsPlaying() const { return m_bPlaying; }
    int32_t GetFreeMoves() const { return m_iFreeMoves; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void RenderAnchor(const SBackObject& record, size_t anchor) override;
    void ForgetSceneObjects() override;

private:
    // The crystals on the element's slots turned about `centre` by `angle`, or moved by `move`.
    void TurnCrystals(const Base& element, const qorgame::Vec3f& centre, float angle);
    void MoveCrystals(const Base& element, const qorgame::Vec3f& move);

    SRingsSwordsBoard m_Board;
    std::array<Circle, SRingsSwordsBoard::kRings> m_Circles;
    std::array<Line, SRingsSwordsBoard::kSwords> m_Lines;
    std::array<SArm, 2> m_Arms{};
    std::array<Base*, SRingsSwordsBoard::kElements> m_elements{};
    std::array<qorgame::CStaticObject3D*, SRingsSwordsBoard::kCrystals> m_crystals{};
    // The element held or settling (one at a time across the scene), kept by the scene so that no other scene
    // shares it.
    Base* m_pHeld = nullptr;
    int32_t m_iFreeMoves = 0;
    bool m_bMoveCounted = false;
    bool m_bPlaying = false;
};
