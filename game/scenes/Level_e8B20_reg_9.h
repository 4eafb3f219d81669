#pragma once
// The cannon of region 9 of back 20: fourteen loose parts lie around a cannon, and the player carries them one by
// one onto their places, by a drag or by a click and a second click; a part dropped anywhere else flies back.
// Which parts can be taken, what each placement frees, the partners and the timing are SCannonBoard's rules. The
// class draws the lying, highlighted and carried parts at the record "a_toprender"; a placed part is the scene's own
// object, shown when it arrives. Main thread only.

#include <array>
#include <cstdint>
#include <list>
#include <string>

#include "objects/GeometryMath.h"
#include "scenes/CannonBoard.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B20_reg_9 : public CRegionPuzzleLevel
{
public:
    static constexpr int32_t kPartCount = SCannonBoard::kPartCount;
    using EPartState = SCannonBoard::EPartState;
    static constexpr EPartState kLocked = SCannonBoard::kLocked;
    static constexpr EPartState kAvailable = SCannonBoard::kAvailable;
    static constexpr EPartState kFlying = SCannonBoard::kFlying;
    static constexpr EPartState kPlaced = SCannonBoard::kPlaced;

    // One part. The objects belong to the scene; the part keeps its scene to run actions, show objects and report a
    // placement through (set at every start, so a part never reaches another instance).
    struct SPart
    {
        int32_t id = -1;
        int32_t state = kLocked;
        bool hiddenWhileLocked = false;
        bool selected = false;
        bool carried = false;
        float pulse = 0.0f;
        float moveTime = 0.0f;
        float moveDuration = 0.0f;
        qorgame::Vec3f target;
        qorgame::Vec3f offset;
        qorgame::CTriangleObject3D* lyingPick = nullptr;
        qorgame::CTriangleObject3D* ownLyingPick = nullptr;
        qorgame::CTriangleObject3D* placePick = nullptr;
        qorgame::CStaticObject3D* selectionModel = nullptr;
        qorgame::CStaticObject3D* ownSelectionModel = nullptr;
        qorgame::CStaticObject3D* lyingModel = nullptr;
        qorgame::CStaticObject3D* ownLyingModel = nullptr;
        qorgame::CStaticObject3D* cursorModel = nullptr;
        qorgame::CStaticObject3D* placedModel = nullptr;
        SPart* partner = nullptr;
        CLevel_e8B20_reg_9* scene = nullptr;

        // Every field back to its default, the scene too.
        void Reset() { *this = SPart(); }
        // A part set up as part `id` (its own pick and models remembered), or with -1 put back on its own lying
        // place, locked, its placed object hidden; either way its carried model on its lying model.
        void Setup(int32_t newId);
        // A flight to the place (true) or back to the lying place.
        void StartMove(bool toPlace);
        // The highlight pulse and the flight.
        void Update(float seconds);
        // The end of a flight: back on the lying place, or placed.
        void Arrive();
        // The part let go at `point` (the region's frame): onto its place, its partner's place, or back.
        void Drop(const qorgame::Vec3f& point);
    };

    CLevel_e8B20_reg_9();
    ~CLevel_e8B20_reg_9() override = default;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The part with that id; null when none has it.
    SPart* FindPart(int32_t id);
    const std::array<SPart, kPartCount>& GetParts() const { return m_Parts; }
    const std::list<SPart*>& GetDrawOrder() const { return m_DrawOrder; }
    SPart* GetHeldPart() const { return m_pHeldPart; }
    bool IsActive() const { return m_bActive; }
    bool IsPaused() const { return m_bPaused; }
    bool IsPressPending() const { return m_bPressPending; }
    bool IsDragging() const { return m_bDragging; }
    // The placement rules: what placing part `id` frees, runs and shows; the win once every part is placed.
    void OnPartPlaced(int32_t id);
    // Part `id` (the first record when none has it) becomes available when it is locked.
    void MakeAvailable(int32_t id);
    // The scene's action runner and object switch, as the parts use them.
    void RunSceneAction(const std::wstring& name);
    void ShowSceneObject(const std::wstring& name, bool visible);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    // The parts' pulses and flights, then the input while active, not paused and with a cursor.
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Where a carried part is drawn: the cursor, the touch lift and the grab offset.
    qorgame::Vec3f CarryPoint(const qorgame::Vec3f& cursor) const { return qorgame::Add(qorgame::Add(cursor, m_vTouchOffset), m_vGrabOffset); }
    void StepInput(qorgame::CMouseCursor* cursor);
    // The first available part in drawing order whose lying pick holds the cursor's scene point is taken; the grab
    // offset is kept in the region's frame.
    void TakePartAt(const qorgame::Vec3f& cursor, const qorgame::Vec3f& local);
    void MakeFirstPartsAvailable();
    // Which parts are placed, by id.
    SCannonBoard::Placed PlacedParts() const;
    // Every part back on its own lying place and locked, the first parts freed, the cable and rope hidden; the
    // part in hand stays there.
    void Reload();

    bool m_bTouchActive = false;
    bool m_bActive = false;
    bool m_bInputEnabled = false;
    bool m_bPressPending = false;
    bool m_bDragging = false;
    bool m_bPaused = false;
    qorgame::Vec3f m_vGrabOrigin;
    qorgame::Vec3f m_vGrabOffset;
    qorgame::Vec3f m_vTouchOffset;
    SPart* m_pHeldPart = nullptr;
    std::list<SPart*> m_DrawOrder;
    std::array<SPart, kPartCount> m_Parts;
};
