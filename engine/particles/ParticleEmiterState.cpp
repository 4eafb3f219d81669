#include "particles/ParticleEmiterState.h"

#include <algorithm>

#include "core/DebugLog.h"

namespace qorgame
{

namespace
{

// The emitter's systems in the order a step end moves them on.
constexpr uint32_t kEmiterBits[] = {kEmiterMaskAdd, kEmiterMaskPos, kEmiterMaskPosArray, kEmiterMaskSila,
                                    kEmiterMaskKoefSoprotiv};

// The particle's systems in the order a step end moves them on: -1 is the index system, others index the float
// systems of SParticleMove.
struct SParticleBit
{
    uint32_t bit;
    int system;
};
constexpr SParticleBit kParticleStepOrder[] = {
    {kParticleMaskScaleX, SParticleMove::kScaleX},
    {kParticleMaskScaleY, SParticleMove::kScaleY},
    {kParticleMaskAlpha, SParticleMove::kAlpha},
    {kParticleMaskAngle, SParticleMove::kAngle},
    {kParticleMaskSpeedAngle, SParticleMove::kSpeedAngle},
    {kParticleMaskSpeedVAngle, SParticleMove::kSpeedVAngle},
    {kParticleMaskSpeedWAngle, SParticleMove::kSpeedWAngle},
    {kParticleMaskIndex, -1},
};

} // namespace

CParticleEmiterState::~CParticleEmiterState()
{
    Release();
}

const SEmiterAdd* CParticleEmiterState::GetAdd(int entry) const
{
    return (entry >= 0 && entry < AddCount()) ? m_Adds[entry].get() : nullptr;
}

int CParticleEmiterState::FindAdd(const std::wstring& name) const
{
    const auto it = m_AddNames.find(name);
    return it != m_AddNames.end() ? it->second : -1;
}

const SParticleMove* CParticleEmiterState::GetMove(int move) const
{
    return (move >= 0 && move < MoveCount()) ? &m_Moves[move] : nullptr;
}

SParticleMove* CParticleEmiterState::MoveOf(int move)
{
    return (move >= 0 && move < MoveCount()) ? &m_Moves[move] : nullptr;
}

int CParticleEmiterState::FindMove(const std::wstring& name) const
{
    const auto it = m_MoveNames.find(name);
    return it != m_MoveNames.end() ? it->second : -1;
}

void CParticleEmiterState::Release()
{
    if (m_SlotsInUse > 0)
    {
        QOR_LOG_ERROR("", L"Release. RefCount > 0 Name = %ls", m_Name.c_str());
    }
    m_SlotsInUse = 0;
    m_SlotUsed.clear();
    m_Adds.clear();
    m_AddNames.clear();
    m_TimeLine.Clear();
    m_AddSteps.clear();
    m_AddPlays.clear();
    m_HasStartAdd = false;
    m_StartAdd = -1;
    m_Pos.Clear();
    m_PosArray.Clear();
    m_Sila.Clear();
    m_KoefSoprotiv.Clear();
    m_MoveNames.clear();
    m_Moves.clear();
}

// ----- emitter slots -----

void CParticleEmiterState::AddEmiterSlotArrays()
{
    m_TimeLine.AddSlot();
    m_AddPlays.push_back(SAddPlay());
    m_Pos.AddSlot();
    m_PosArray.AddSlot();
    m_Sila.AddSlot();
    m_KoefSoprotiv.AddSlot();
    for (auto& add : m_Adds)
    {
        add->remaining.push_back(0);
        add->count.AddSlot();
        add->impulse.AddSlot();
        add->deltaPos.AddSlot();
        add->posArray.AddSlot();
        add->index.AddSlot();
    }
}

void CParticleEmiterState::RemoveLastEmiterSlotArrays()
{
    m_TimeLine.RemoveLastSlot();
    m_AddPlays.pop_back();
    m_Pos.RemoveLastSlot();
    m_PosArray.RemoveLastSlot();
    m_Sila.RemoveLastSlot();
    m_KoefSoprotiv.RemoveLastSlot();
    for (auto& add : m_Adds)
    {
        add->remaining.pop_back();
        add->count.RemoveLastSlot();
        add->impulse.RemoveLastSlot();
        add->deltaPos.RemoveLastSlot();
        add->posArray.RemoveLastSlot();
        add->index.RemoveLastSlot();
    }
}

void CParticleEmiterState::ZeroEmiterSlot(int slot)
{
    for (auto& add : m_Adds)
    {
        add->remaining[slot] = 0;
        add->count.Zero(slot);
        add->impulse.ZeroSlot(slot);
        add->deltaPos.ZeroSlot(slot);
        add->posArray.Zero(slot);
        add->index.Zero(slot);
    }
}

void CParticleEmiterState::RestartEmiterSlot(int slot)
{
    SAddPlay& play = m_AddPlays[slot];
    play = SAddPlay();
    const int32_t first = m_AddSteps.empty() ? -1 : m_AddSteps[0].entry;
    play.previous = first;
    play.current = first;
    play.position = -1;
    if (m_HasStartAdd)
    {
        play.previous = m_StartAdd;
        play.position = 0;
    }
    else if (!m_AddSteps.empty() && m_AddSteps[0].start)
    {
        play.position = 0;
    }
}

void CParticleEmiterState::SetEmiterWindowEnds(int slot)
{
    for (const uint32_t bit : kEmiterBits)
    {
        float end = 0.0f;
        if (!m_TimeLine.NextEnd(slot, bit, end))
        {
            continue;
        }
        switch (bit)
        {
            case kEmiterMaskAdd:
                m_AddPlays[slot].blendEnd = end;
                break;
            case kEmiterMaskPos:
                m_Pos.SetBlendEnd(slot, end);
                break;
            case kEmiterMaskPosArray:
                m_PosArray.SetBlendEnd(slot, end);
                break;
            case kEmiterMaskSila:
                m_Sila.SetBlendEnd(slot, end);
                break;
            default:
                m_KoefSoprotiv.SetBlendEnd(slot, end);
                break;
        }
    }
}

int CParticleEmiterState::AddRef()
{
    for (int slot = 0; slot < SlotCount(); ++slot)
    {
        if (m_SlotUsed[slot] == 0)
        {
            m_SlotUsed[slot] = 1;
            ++m_SlotsInUse;
            // A reused slot starts from zero progress, as a new one does.
            ZeroEmiterSlot(slot);
            m_TimeLine.RestartAll(slot);
            RestartEmiterSlot(slot);
            m_Pos.ZeroAndRestart(slot);
            m_PosArray.ZeroAndRestart(slot);
            m_Sila.ZeroAndRestart(slot);
            m_KoefSoprotiv.ZeroAndRestart(slot);
            return slot;
        }
    }
    m_SlotUsed.push_back(1);
    ++m_SlotsInUse;
    AddEmiterSlotArrays();
    return SlotCount() - 1;
}

void CParticleEmiterState::SubRef(int slot)
{
    if (!IsValidSlot(slot) || m_SlotUsed[slot] == 0)
    {
        return;
    }
    m_SlotUsed[slot] = 0;
    --m_SlotsInUse;
    while (!m_SlotUsed.empty() && m_SlotUsed.back() == 0)
    {
        RemoveLastEmiterSlotArrays();
        m_SlotUsed.pop_back();
    }
}

void CParticleEmiterState::Start(int slot)
{
    if (!IsValidSlot(slot))
    {
        return;
    }
    m_TimeLine.Restart(slot);
    RestartEmiterSlot(slot);
    m_Pos.Restart(slot);
    m_PosArray.Restart(slot);
    m_Sila.Restart(slot);
    m_KoefSoprotiv.Restart(slot);
    SetEmiterWindowEnds(slot);
}

void CParticleEmiterState::PushTime(int slot, float dt)
{
    m_TimeLine.Push(slot, dt);
}

void CParticleEmiterState::KorectEmiterValueSystem(int slot, uint32_t mask)
{
    if (!IsValidSlot(slot))
    {
        return;
    }
    for (const uint32_t bit : kEmiterBits)
    {
        float end = 0.0f;
        if (!(mask & bit) || !m_TimeLine.NextEnd(slot, bit, end))
        {
            continue;
        }
        switch (bit)
        {
            case kEmiterMaskAdd:
            {
                if (m_AddSteps.empty())
                {
                    break;
                }
                SAddPlay& play = m_AddPlays[slot];
                ++play.position;
                if (play.position >= static_cast<int32_t>(m_AddSteps.size()))
                {
                    play.position = 0;
                }
                play.previous = play.current;
                play.current = m_AddSteps[play.position].entry;
                play.blendBegin = play.blendEnd;
                play.blendEnd = end;
                break;
            }
            case kEmiterMaskPos:
                m_Pos.NextKey(slot, end);
                break;
            case kEmiterMaskPosArray:
                m_PosArray.NextKey(slot, end);
                break;
            case kEmiterMaskSila:
                m_Sila.NextKey(slot, end);
                break;
            default:
                m_KoefSoprotiv.NextKey(slot, end);
                break;
        }
    }
}

void CParticleEmiterState::ArmAdd(int slot, SEmiterAdd& add)
{
    add.count.Restart(slot);
    add.impulse.RestartSlot(slot);
    add.deltaPos.RestartSlot(slot);
    add.posArray.Restart(slot);
    add.index.Restart(slot);
    add.count.Calculate(slot);
    add.remaining[slot] = add.count.Value(slot);
}

uint32_t CParticleEmiterState::Calculate(int slot, float& toBoundary)
{
    toBoundary = 0.0f;
    for (;;)
    {
        uint32_t mask = 0;
        const int result = m_TimeLine.Advance(slot, mask, toBoundary);
        if (result == 0)
        {
            return 0;
        }
        if (result != 1)
        {
            return kStateEnded;
        }
        KorectEmiterValueSystem(slot, mask);
        if (mask & kEmiterMaskAdd)
        {
            if (SEmiterAdd* add = CurrentAdd(slot))
            {
                ArmAdd(slot, *add);
                return kStateAddArmed;
            }
        }
    }
}

SEmiterAdd* CParticleEmiterState::CurrentAdd(int slot)
{
    if (m_AddSteps.empty() || !IsValidSlot(slot))
    {
        return nullptr;
    }
    const SAddPlay& play = m_AddPlays[slot];
    if (play.position < 0 || play.current < 0 || play.current >= AddCount())
    {
        return nullptr;
    }
    return m_Adds[play.current].get();
}

bool CParticleEmiterState::GetPos(int slot, PPVec3& out)
{
    return m_Pos.GetValue(slot, m_TimeLine.GetTime(slot), out);
}

bool CParticleEmiterState::GetPosArray(int slot, int32_t& index1, int32_t& index2, float& blend)
{
    index1 = -1;
    index2 = -1;
    return m_PosArray.GetValue(slot, m_TimeLine.GetTime(slot), index1, index2, blend);
}

bool CParticleEmiterState::GetSila(int slot, PPVec3& out)
{
    return m_Sila.GetValue(slot, m_TimeLine.GetTime(slot), out);
}

bool CParticleEmiterState::GetKoefSoprotiv(int slot, float& out)
{
    return m_KoefSoprotiv.GetValue(slot, m_TimeLine.GetTime(slot), out);
}

void CParticleEmiterState::SetMaxIndexAddPosArray(int slot, int32_t count)
{
    if (!IsValidSlot(slot))
    {
        return;
    }
    for (auto& add : m_Adds)
    {
        if (add->hasPosArray)
        {
            add->posArray.SetCount(slot, count);
        }
    }
}

void CParticleEmiterState::SetMaxIndexAddIndex(int slot, int32_t count)
{
    if (!IsValidSlot(slot))
    {
        return;
    }
    for (auto& add : m_Adds)
    {
        if (add->hasIndex)
        {
            add->index.SetCount(slot, count);
        }
    }
}

void CParticleEmiterState::SetMaxIndexPosArray(int slot, int32_t count)
{
    if (IsValidSlot(slot))
    {
        m_PosArray.SetCount(slot, count);
    }
}

bool CParticleEmiterState::IsAddParticle(int slot)
{
    SEmiterAdd* add = CurrentAdd(slot);
    if (!add || add->remaining[slot] <= 0)
    {
        return false;
    }
    if (add->hasImpulse)
    {
        add->impulse.Calculate(slot);
    }
    if (add->hasDeltaPos)
    {
        if (add->deltaPos.IsDirFromImpulse() && add->hasImpulse)
        {
            add->deltaPos.SetImpulse(&add->impulse);
        }
        add->deltaPos.Calculate(slot);
    }
    if (add->hasPosArray)
    {
        add->posArray.Calculate(slot);
    }
    if (add->hasIndex)
    {
        add->index.Calculate(slot);
    }
    --add->remaining[slot];
    return true;
}

bool CParticleEmiterState::GetAddParticleRegion(int slot)
{
    const SEmiterAdd* add = CurrentAdd(slot);
    return add && add->hasPosRegion;
}

bool CParticleEmiterState::GetAddParticlePos(int slot, int32_t& index)
{
    index = -1;
    const SEmiterAdd* add = CurrentAdd(slot);
    if (!add || !add->hasPosArray)
    {
        return false;
    }
    if (add->posArray.HasValue(slot))
    {
        index = add->posArray.Value(slot);
    }
    return true;
}

bool CParticleEmiterState::GetAddParticleIndex(int slot, int32_t& index)
{
    index = -1;
    const SEmiterAdd* add = CurrentAdd(slot);
    if (!add || !add->hasIndex)
    {
        return false;
    }
    if (add->index.HasValue(slot))
    {
        index = add->index.Value(slot);
    }
    return true;
}

bool CParticleEmiterState::GetAddParticleDeltaPos(int slot, PPVec3& out)
{
    const SEmiterAdd* add = CurrentAdd(slot);
    if (!add || !add->hasDeltaPos)
    {
        return false;
    }
    out = add->deltaPos.Get(slot);
    return true;
}

bool CParticleEmiterState::GetAddParticleImpulse(int slot, PPVec3& out)
{
    const SEmiterAdd* add = CurrentAdd(slot);
    if (!add || !add->hasImpulse)
    {
        return false;
    }
    out = add->impulse.Get(slot);
    return true;
}

int CParticleEmiterState::GetAddParticleIndexMove(int slot)
{
    const SEmiterAdd* add = CurrentAdd(slot);
    int move = FindMove(add ? add->move : std::wstring(L"def"));
    if (move < 0)
    {
        move = FindMove(L"def");
    }
    return move < 0 ? 0 : move;
}

// ----- particle slots -----

void CParticleEmiterState::AddParticleSlotArrays(SParticleMove& move)
{
    move.timeLine.AddSlot();
    for (auto& system : move.floats)
    {
        system.AddSlot();
    }
    move.index.AddSlot();
    move.timeIndex.AddSlot();
}

void CParticleEmiterState::RemoveLastParticleSlotArrays(SParticleMove& move)
{
    move.timeLine.RemoveLastSlot();
    for (auto& system : move.floats)
    {
        system.RemoveLastSlot();
    }
    move.index.RemoveLastSlot();
    move.timeIndex.RemoveLastSlot();
}

int CParticleEmiterState::AddPartRef(int moveIndex)
{
    SParticleMove* move = MoveOf(moveIndex);
    if (!move)
    {
        return -1;
    }
    const int count = static_cast<int>(move->slotUsed.size());
    for (int pslot = 0; pslot < count; ++pslot)
    {
        if (move->slotUsed[pslot] == 0)
        {
            move->slotUsed[pslot] = 1;
            ++move->slotsInUse;
            // Zeroed and restarted: the particle of a reused slot starts as a new one would.
            move->timeLine.RestartAll(pslot);
            for (auto& system : move->floats)
            {
                system.ZeroAndRestart(pslot);
            }
            move->index.ZeroAndRestart(pslot);
            move->timeIndex.Zero(pslot);
            move->timeIndex.Start(pslot);
            return pslot;
        }
    }
    move->slotUsed.push_back(1);
    ++move->slotsInUse;
    AddParticleSlotArrays(*move);
    return count;
}

void CParticleEmiterState::SubPartRef(int pslot, int moveIndex)
{
    SParticleMove* move = MoveOf(moveIndex);
    if (!move || pslot < 0 || pslot >= static_cast<int>(move->slotUsed.size()) || move->slotUsed[pslot] == 0)
    {
        return;
    }
    move->slotUsed[pslot] = 0;
    --move->slotsInUse;
    while (!move->slotUsed.empty() && move->slotUsed.back() == 0)
    {
        RemoveLastParticleSlotArrays(*move);
        move->slotUsed.pop_back();
    }
}

void CParticleEmiterState::StartParticle(int pslot, int moveIndex)
{
    SParticleMove* move = MoveOf(moveIndex);
    if (!move || !move->timeLine.IsValidSlot(pslot))
    {
        return;
    }
    move->timeLine.Restart(pslot);
    for (auto& system : move->floats)
    {
        system.Restart(pslot);
    }
    move->index.Restart(pslot);
    move->timeIndex.Start(pslot);
    for (int i = 0; i < SParticleMove::kFloatSystemCount; ++i)
    {
        float end = 0.0f;
        if (move->timeLine.NextEnd(pslot, SParticleMove::kFloatBits[i], end))
        {
            move->floats[i].SetBlendEnd(pslot, end);
        }
    }
    float end = 0.0f;
    if (move->timeLine.NextEnd(pslot, kParticleMaskIndex, end))
    {
        move->index.SetBlendEnd(pslot, end);
    }
}

void CParticleEmiterState::KorectParticleValueSystem(int pslot, int moveIndex, uint32_t mask)
{
    SParticleMove* move = MoveOf(moveIndex);
    if (!move)
    {
        return;
    }
    for (const SParticleBit& entry : kParticleStepOrder)
    {
        float end = 0.0f;
        if (!(mask & entry.bit) || !move->timeLine.NextEnd(pslot, entry.bit, end))
        {
            continue;
        }
        if (entry.system < 0)
        {
            move->index.NextKey(pslot, end);
        }
        else
        {
            move->floats[entry.system].NextKey(pslot, end);
        }
    }
}

uint32_t CParticleEmiterState::PlayParticle(int pslot, int moveIndex)
{
    SParticleMove& move = m_Moves[moveIndex];
    uint32_t mask = 0;
    float toBoundary = 0.0f;
    int result = 0;
    while ((result = move.timeLine.Advance(pslot, mask, toBoundary)) == 1)
    {
        KorectParticleValueSystem(pslot, moveIndex, mask);
    }
    uint32_t flags = result < 0 ? static_cast<uint32_t>(kStateEnded) : 0u;
    if (move.timeIndex.Update(pslot) != -1)
    {
        flags |= kStateLoopIndex;
    }
    return flags;
}

uint32_t CParticleEmiterState::PartPushTime(int pslot, int moveIndex, float dt)
{
    SParticleMove* move = MoveOf(moveIndex);
    if (!move)
    {
        return 0;
    }
    move->timeLine.Push(pslot, dt);
    move->timeIndex.Push(pslot, dt);
    return PlayParticle(pslot, moveIndex);
}

uint32_t CParticleEmiterState::PartSetTime(int pslot, int moveIndex, float age)
{
    SParticleMove* move = MoveOf(moveIndex);
    if (!move)
    {
        return 0;
    }
    move->timeLine.SetTime(pslot, age);
    move->timeIndex.SetTime(pslot, age);
    return PlayParticle(pslot, moveIndex);
}

void CParticleEmiterState::SetPartMaxIndex(int pslot, int moveIndex, int32_t count)
{
    SParticleMove* move = MoveOf(moveIndex);
    if (!move || pslot < 0 || pslot >= static_cast<int>(move->slotUsed.size()))
    {
        return;
    }
    move->index.SetCount(pslot, count);
    move->timeIndex.SetCount(pslot, count);
}

bool CParticleEmiterState::GetPartFloat(int pslot, int moveIndex, int system, float age, float& out)
{
    const SParticleMove* move = MoveOf(moveIndex);
    return move && move->floats[system].GetValue(pslot, age, out);
}

bool CParticleEmiterState::GetPartScaleX(int pslot, int move, float age, float& out)
{
    return GetPartFloat(pslot, move, SParticleMove::kScaleX, age, out);
}

bool CParticleEmiterState::GetPartScaleY(int pslot, int move, float age, float& out)
{
    return GetPartFloat(pslot, move, SParticleMove::kScaleY, age, out);
}

bool CParticleEmiterState::GetPartAlpha(int pslot, int move, float age, float& out)
{
    return GetPartFloat(pslot, move, SParticleMove::kAlpha, age, out);
}

bool CParticleEmiterState::GetPartAngle(int pslot, int move, float age, float& out)
{
    return GetPartFloat(pslot, move, SParticleMove::kAngle, age, out);
}

bool CParticleEmiterState::GetPartSpeedAngle(int pslot, int move, float age, float& out)
{
    return GetPartFloat(pslot, move, SParticleMove::kSpeedAngle, age, out);
}

bool CParticleEmiterState::GetPartSpeedVAngle(int pslot, int move, float age, float& out)
{
    return GetPartFloat(pslot, move, SParticleMove::kSpeedVAngle, age, out);
}

bool CParticleEmiterState::GetPartSpeedWAngle(int pslot, int move, float age, float& out)
{
    return GetPartFloat(pslot, move, SParticleMove::kSpeedWAngle, age, out);
}

bool CParticleEmiterState::GetPartIndex(int pslot, int moveIndex, float age, int32_t& out)
{
    const SParticleMove* move = MoveOf(moveIndex);
    if (!move)
    {
        return false;
    }
    const auto& system = move->index;
    const auto* play = system.Play(pslot);
    if (!play)
    {
        return false;
    }
    if (!system.HasKeys())
    {
        if (!system.HasStartValue())
        {
            return false;
        }
        out = play->previous;
        return true;
    }
    // Before the first key there is nothing to blend from.
    if (play->key < 0)
    {
        return false;
    }
    if (age < play->blendBegin)
    {
        out = play->previous;
        return true;
    }
    if (age >= play->blendEnd)
    {
        out = play->current;
        return true;
    }
    if (system.Keys()[play->key].inter == 0)
    {
        out = play->previous;
        return true;
    }
    const float window = play->blendEnd - play->blendBegin;
    if (window <= 0.0f)
    {
        out = play->current;
        return true;
    }
    const float w = std::min(1.0f, (play->blendEnd - age) / window);
    out = PPTruncToInt(static_cast<double>(play->previous) * w + static_cast<double>(play->current) * (1.0f - w));
    return true;
}

int32_t CParticleEmiterState::GetPartLoopIndex(int pslot, int moveIndex)
{
    const SParticleMove* move = MoveOf(moveIndex);
    return move ? move->timeIndex.GetValue(pslot) : 0;
}

} // namespace qorgame
