#pragma once
// An emitter state of the older particle system: one "EmiterParameters" element of the emitter file, shared by
// every emitter that names it and by every particle of those emitters. It says when an emitter adds particles and
// how many (its move entries and the emitter timeline), where they start and with which impulse, how the
// emitter's position offset, point-array position, force and drag change over its time, and how each particle's
// scales, alpha, angle, spins and picture index change over the particle's life (its particle moves).
//
// The state keeps no emitter or particle of its own: an emitter takes an emitter slot (AddRef), each particle a
// particle slot in one particle move (AddPartRef), and every generator, timeline and key system keeps its per-slot
// values in vectors indexed by those slots. Slots are reused lowest first and arrays shrink only from the end, so
// the slot of an emitter or particle never changes while it lives. Bad slot or move indices never fault: queries
// answer false, 0, -1 or the end flag, updates do nothing.
//
// Emitters drive it every frame: PushTime, then Calculate until its result lacks bit 1, adding particles while
// IsAddParticle answers after each armed add; then PartSetTime for each live particle and the particle queries.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "particles/PPImpulse.h"
#include "particles/PPMoveSystemTimeOld.h"
#include "particles/PPMoveSystemValue.h"
#include "particles/PPPosArray.h"
#include "particles/PPTimeLine.h"
#include "particles/PPValue.h"

class TiXmlElement;

namespace qorgame
{

// Bits of a step's mask: the systems a step end moves on.
enum : uint32_t
{
    kEmiterMaskAdd = 0x1,
    kEmiterMaskPos = 0x2,
    kEmiterMaskPosArray = 0x4,
    kEmiterMaskSila = 0x8,
    kParticleMaskScaleX = 0x10,
    kParticleMaskScaleY = 0x20,
    kParticleMaskAlpha = 0x40,
    kParticleMaskAngle = 0x80,
    kParticleMaskSpeedAngle = 0x100,
    kParticleMaskSpeedVAngle = 0x200,
    kParticleMaskSpeedWAngle = 0x400,
    kEmiterMaskKoefSoprotiv = 0x800,
    kParticleMaskIndex = 0x1000,
};

// Results of Calculate, PartPushTime and PartSetTime.
enum : uint32_t
{
    kStateAddArmed = 0x1,
    kStateLoopIndex = 0x2000,
    kStateEnded = 0x10000000,
};

// One move entry ("Add"): how many particles one add brings and how each starts.
struct SEmiterAdd
{
    SEmiterAdd() = default;
    // The offset's link points at this entry's own impulse, so an entry is never copied or moved.
    SEmiterAdd(const SEmiterAdd&) = delete;
    SEmiterAdd& operator=(const SEmiterAdd&) = delete;

    // Particles still to add, per emitter slot.
    std::vector<int32_t> remaining;
    CPPValue<int32_t> count;
    CPPImpulse impulse;
    CPPDeltaPos deltaPos;
    CPPPosArray posArray;
    CPPPosArray index;
    bool hasPosArray = false;
    bool hasIndex = false;
    bool hasDeltaPos = false;
    bool hasImpulse = false;
    bool hasPosRegion = false;
    std::wstring name = L"Default";
    // The particle move that particles of this entry follow.
    std::wstring move = L"def";
};

// One item of the emitter timeline's add list: the move entry a step end arms.
struct SAddStep
{
    int32_t entry = -1;
    bool start = false;
};

// One particle move ("Particles"): a particle's timeline, its key systems and its time-index curve, with the
// particle slots of this move.
struct SParticleMove
{
    // The float key systems in this order, with their bits in kFloatBits.
    enum EFloatSystem
    {
        kScaleX,
        kScaleY,
        kAngle,
        kSpeedAngle,
        kSpeedVAngle,
        kSpeedWAngle,
        kAlpha,
        kFloatSystemCount
    };
    static constexpr uint32_t kFloatBits[kFloatSystemCount] = {0x10, 0x20, 0x80, 0x100, 0x200, 0x400, 0x40};

    int32_t slotsInUse = 0;
    std::vector<int32_t> slotUsed;
    CPPTimeLine timeLine;
    CPPMoveSystemValue<CPPValue<float>, float> floats[kFloatSystemCount];
    CPPMoveSystemValue<CPPPosArray, int32_t> index;
    CPPTimeIndexCurve timeIndex;
};

class CParticleEmiterState
{
public:
    CParticleEmiterState() = default;
    CParticleEmiterState(const CParticleEmiterState&) = delete;
    CParticleEmiterState& operator=(const CParticleEmiterState&) = delete;
    virtual ~CParticleEmiterState();

    // Reads one "EmiterParameters" element (its own name is not looked at). Releases the state first. False, with
    // "Null xml element!!!" or "CParticleEmiterState. Load. No find attribute Name!!!", for a null element or one
    // without "Name"; the state then stays released. A second move entry of an existing name is dropped with
    // "Load add particle emiter state. Duplicate name add = %s" and the load goes on.
    virtual bool Load(const TiXmlElement* element);

    // ----- emitter side -----
    // A slot for an emitter: the lowest free one (its progress zeroed and its plays restarted), else a new one.
    virtual int AddRef();
    virtual void SubRef(int slot);
    // Restarts the slot's timeline, add play and key systems and sets each system's window to the end of the next
    // step that names it.
    virtual void Start(int slot);
    // Queues a frame's time for the next Calculate.
    virtual void PushTime(int slot, float dt);
    // Plays the queued time up to the next step end that arms an add: kStateAddArmed (with `toBoundary`, the part
    // of the advance used to reach that end), 0 when the time is used up, kStateEnded when the timeline has ended,
    // has no steps or the slot is bad.
    virtual uint32_t Calculate(int slot, float& toBoundary);
    // The emitter's values at its current time; false when the system has no value yet.
    virtual bool GetPos(int slot, PPVec3& out);
    virtual bool GetPosArray(int slot, int32_t& index1, int32_t& index2, float& blend);
    virtual bool GetSila(int slot, PPVec3& out);
    virtual bool GetKoefSoprotiv(int slot, float& out);
    // Index counts: the entries' position-array generators, the entries' index generators, and every key of the
    // point-array system.
    virtual void SetMaxIndexAddPosArray(int slot, int32_t count);
    virtual void SetMaxIndexAddIndex(int slot, int32_t count);
    virtual void SetMaxIndexPosArray(int slot, int32_t count);
    // While the armed add has particles left: draws the next particle's impulse, offset and indices, counts it and
    // answers true.
    virtual bool IsAddParticle(int slot);
    virtual bool GetAddParticleRegion(int slot);
    virtual bool GetAddParticlePos(int slot, int32_t& index);
    virtual bool GetAddParticleIndex(int slot, int32_t& index);
    virtual bool GetAddParticleDeltaPos(int slot, PPVec3& out);
    virtual bool GetAddParticleImpulse(int slot, PPVec3& out);
    // The particle move of the armed entry; the move "def" when its name is unknown; 0 when neither exists.
    virtual int GetAddParticleIndexMove(int slot);

    // ----- particle side -----
    // A particle slot in a move; -1 for a bad move.
    virtual int AddPartRef(int move);
    virtual void SubPartRef(int pslot, int move);
    // Queue time for the particle (a frame, or the way to an age), play it and move the key systems on. The result
    // has kStateEnded once the particle's timeline has ended (or has no steps) and kStateLoopIndex while its
    // time-index curve gives a value.
    virtual uint32_t PartPushTime(int pslot, int move, float dt);
    virtual uint32_t PartSetTime(int pslot, int move, float age);
    virtual void SetPartMaxIndex(int pslot, int move, int32_t count);
    virtual void StartParticle(int pslot, int move);
    virtual bool GetPartScaleX(int pslot, int move, float age, float& out);
    virtual bool GetPartScaleY(int pslot, int move, float age, float& out);
    virtual bool GetPartAlpha(int pslot, int move, float age, float& out);
    virtual bool GetPartAngle(int pslot, int move, float age, float& out);
    virtual bool GetPartSpeedAngle(int pslot, int move, float age, float& out);
    virtual bool GetPartSpeedVAngle(int pslot, int move, float age, float& out);
    virtual bool GetPartSpeedWAngle(int pslot, int move, float age, float& out);
    virtual bool GetPartIndex(int pslot, int move, float age, int32_t& out);
    virtual int32_t GetPartLoopIndex(int pslot, int move);

    // Empties everything but the name; logs "Release. RefCount > 0 Name = %s" when emitter slots are still in use.
    virtual void Release();

    const std::wstring& GetName() const { return m_Name; }
    int SlotsInUse() const { return m_SlotsInUse; }
    int SlotCount() const { return static_cast<int>(m_SlotUsed.size()); }
    int AddCount() const { return static_cast<int>(m_Adds.size()); }
    const SEmiterAdd* GetAdd(int entry) const;
    int FindAdd(const std::wstring& name) const;
    int MoveCount() const { return static_cast<int>(m_Moves.size()); }
    const SParticleMove* GetMove(int move) const;
    int FindMove(const std::wstring& name) const;
    const CPPTimeLine& GetTimeLine() const { return m_TimeLine; }
    const std::vector<SAddStep>& GetAddSteps() const { return m_AddSteps; }

protected:
    void KorectEmiterValueSystem(int slot, uint32_t mask);
    void KorectParticleValueSystem(int pslot, int move, uint32_t mask);

private:
    struct SAddPlay
    {
        float blendBegin = 0.0f;
        float blendEnd = 0.0f;
        int32_t previous = -1;
        int32_t current = -1;
        int32_t position = 0;
    };

    bool IsValidSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(m_SlotUsed.size()); }
    SParticleMove* MoveOf(int move);
    const SParticleMove* MoveOf(int move) const { return GetMove(move); }
    // The armed entry of a slot, or null when the add list is empty, the slot bad or nothing is armed.
    SEmiterAdd* CurrentAdd(int slot);

    void AddEmiterSlotArrays();
    void RemoveLastEmiterSlotArrays();
    void ZeroEmiterSlot(int slot);
    // Start without the search for the systems' window ends.
    void RestartEmiterSlot(int slot);
    void SetEmiterWindowEnds(int slot);
    void ArmAdd(int slot, SEmiterAdd& add);

    static void AddParticleSlotArrays(SParticleMove& move);
    static void RemoveLastParticleSlotArrays(SParticleMove& move);
    static void ZeroParticleSlot(SParticleMove& move, int pslot);
    static void RestartParticleSlot(SParticleMove& move, int pslot);
    uint32_t PlayParticle(int pslot, int move);
    bool GetPartFloat(int pslot, int move, int system, float age, float& out);

    // Reading the state file.
    void LoadAdds(const TiXmlElement* element);
    void LoadEmiterTimeLine(const TiXmlElement* emiter);
    void LoadEmiterTime(const TiXmlElement* time);
    void LoadEmiterStart(const TiXmlElement* start);
    void LoadParticleMove(const TiXmlElement* particles);

    std::wstring m_Name;
    int m_SlotsInUse = 0;
    std::vector<int32_t> m_SlotUsed;
    std::vector<std::unique_ptr<SEmiterAdd>> m_Adds;
    std::map<std::wstring, int> m_AddNames;
    CPPTimeLine m_TimeLine;
    std::vector<SAddStep> m_AddSteps;
    std::vector<SAddPlay> m_AddPlays;
    bool m_HasStartAdd = false;
    int32_t m_StartAdd = -1;
    CPPMoveSystemValue<CPPValue<PPVec3>, PPVec3> m_Pos;
    CPPMoveSystemValuePA m_PosArray;
    CPPMoveSystemValue<CPPValue<PPVec3>, PPVec3> m_Sila;
    CPPMoveSystemValue<CPPValue<float>, float> m_KoefSoprotiv;
    std::map<std::wstring, int> m_MoveNames;
    std::vector<SParticleMove> m_Moves;
};

} // namespace qorgame
