// Emitter-state files: the input's first byte picks the frame time, the rest is an emitter file ("Emiters" with its
// "EmiterParameters" elements, plain or packed), parsed by the engine's XML layer from memory. Every state with a
// name is loaded and then driven as emitters drive it: two emitter slots (one freed and taken again halfway, so a
// slot is reused), frames of pushed time with every armed add spent on births, each birth taking a particle slot in
// its move, and every live particle aged and queried until its timeline ends.
//
// Bounds, as an emitter keeps them: at most kCapacity live particles (the oldest gives its slot back first), and at
// most kBirthsPerAdd births read per armed add (an emitter spends a larger count on recycling its own list; the
// state does the same work for each birth, so nothing of the state is hidden).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "particles/ParticleEmiterState.h"
#include "support/FuzzSupport.h"
#include "xml/XmlAccess.h"

namespace
{

constexpr int kFrames = 24;
constexpr size_t kCapacity = 24;
constexpr int kBirthsPerAdd = 48;
constexpr int32_t kPictures = 4;
constexpr int32_t kPoints = 3;

struct SLive
{
    int pslot;
    int move;
    float age;
};

void QueryEmiter(qorgame::CParticleEmiterState& state, int slot)
{
    qorgame::PPVec3 v;
    int32_t i1 = 0, i2 = 0;
    float f = 0;
    state.GetPos(slot, v);
    state.GetPosArray(slot, i1, i2, f);
    state.GetSila(slot, v);
    state.GetKoefSoprotiv(slot, f);
}

void Birth(qorgame::CParticleEmiterState& state, int slot, float age, std::deque<SLive>& live)
{
    const int move = state.GetAddParticleIndexMove(slot);
    qorgame::PPVec3 v;
    int32_t index = 0;
    state.GetAddParticleRegion(slot);
    state.GetAddParticlePos(slot, index);
    state.GetAddParticleDeltaPos(slot, v);
    state.GetAddParticleImpulse(slot, v);
    state.GetAddParticleIndex(slot, index);
    if (live.size() >= kCapacity)
    {
        state.SubPartRef(live.front().pslot, live.front().move);
        live.pop_front();
    }
    const int pslot = state.AddPartRef(move);
    if (pslot < 0)
    {
        return;
    }
    state.SetPartMaxIndex(pslot, move, kPictures);
    state.StartParticle(pslot, move);
    live.push_back({pslot, move, age});
}

void Frame(qorgame::CParticleEmiterState& state, int slot, float dt, std::deque<SLive>& live)
{
    state.PushTime(slot, dt);
    float toBoundary = 0;
    while (state.Calculate(slot, toBoundary) & qorgame::kStateAddArmed)
    {
        QueryEmiter(state, slot);
        for (int birth = 0; birth < kBirthsPerAdd && state.IsAddParticle(slot); ++birth)
        {
            Birth(state, slot, dt - toBoundary, live);
        }
    }
    QueryEmiter(state, slot);
    for (auto it = live.begin(); it != live.end();)
    {
        it->age += dt;
        const uint32_t result = state.PartSetTime(it->pslot, it->move, it->age);
        if (result & qorgame::kStateEnded)
        {
            state.SubPartRef(it->pslot, it->move);
            it = live.erase(it);
            continue;
        }
        float f = 0;
        int32_t index = 0;
        state.GetPartScaleX(it->pslot, it->move, it->age, f);
        state.GetPartScaleY(it->pslot, it->move, it->age, f);
        state.GetPartAlpha(it->pslot, it->move, it->age, f);
        state.GetPartAngle(it->pslot, it->move, it->age, f);
        state.GetPartSpeedAngle(it->pslot, it->move, it->age, f);
        state.GetPartSpeedVAngle(it->pslot, it->move, it->age, f);
        state.GetPartSpeedWAngle(it->pslot, it->move, it->age, f);
        state.GetPartIndex(it->pslot, it->move, it->age, index);
        if (result & qorgame::kStateLoopIndex)
        {
            state.GetPartLoopIndex(it->pslot, it->move);
        }
        ++it;
    }
    // A particle pushed by a frame rather than set to its age, as the other form of the particle step.
    if (!live.empty())
    {
        state.PartPushTime(live.back().pslot, live.back().move, dt);
    }
}

int TakeSlot(qorgame::CParticleEmiterState& state)
{
    const int slot = state.AddRef();
    state.SetMaxIndexAddIndex(slot, kPictures);
    state.SetMaxIndexPosArray(slot, kPoints);
    state.SetMaxIndexAddPosArray(slot, kPoints);
    state.Start(slot);
    return slot;
}

void Drive(qorgame::CParticleEmiterState& state, float dt)
{
    std::deque<SLive> live[2];
    int slots[2] = {TakeSlot(state), TakeSlot(state)};
    for (int frame = 0; frame < kFrames; ++frame)
    {
        if (frame == kFrames / 2)
        {
            for (const SLive& particle : live[0])
            {
                state.SubPartRef(particle.pslot, particle.move);
            }
            live[0].clear();
            state.SubRef(slots[0]);
            slots[0] = TakeSlot(state);
        }
        for (int e = 0; e < 2; ++e)
        {
            Frame(state, slots[e], dt, live[e]);
        }
    }
    for (int e = 0; e < 2; ++e)
    {
        for (const SLive& particle : live[e])
        {
            state.SubPartRef(particle.pslot, particle.move);
        }
    }
    state.SubRef(slots[1]);
    // One slot left in use: the release reports it.
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    // 1/512 s to 0.5 s a frame; the game's frames are at most 0.05 s, but a particle is also set to its whole age.
    const float dt = static_cast<float>(input.Byte() + 1) / 512.0f;
    const std::string file = input.Rest();
    TiXmlDocument document;
    if (qorfile::ParseXmlFileData(&document, file.data(), file.size()))
    {
        const TiXmlElement* emiters = FirstChildElementUpper(&document, "Emiters");
        for (const TiXmlElement* element = emiters ? FirstChildElementUpper(emiters, "EmiterParameters") : nullptr;
             element; element = NextSiblingElementUpper(element, "EmiterParameters"))
        {
            if (!FindAttributeUpper(element, "Name"))
            {
                continue;
            }
            auto state = std::make_unique<qorgame::CParticleEmiterState>();
            if (state->Load(element))
            {
                Drive(*state, dt);
                // Loading again releases what the first load built.
                state->Load(element);
            }
        }
    }
    qorfuzz::EndInput();
    return 0;
}
