// Reading an emitter state from its "EmiterParameters" element. Element and attribute names are matched ignoring
// letter case; names given as values (move entries, particle moves) are compared as written.
#include <tinyxml.h>

#include "core/DebugLog.h"
#include "particles/PPCommon.h"
#include "particles/ParticleEmiterState.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

bool NameIs(const TiXmlElement* element, const char* name)
{
    return qorfile::XmlNamesEqualNoCase(element->Value(), name);
}

CPPValue<float> ReadFloatValue(const TiXmlElement* element)
{
    CPPValue<float> value;
    value.Load(element, "");
    return value;
}

CPPValue<PPVec3> ReadVectorValue(const TiXmlElement* element)
{
    CPPValue<PPVec3> value;
    value.Load(element);
    return value;
}

CPPPosArray ReadIndexValue(const TiXmlElement* element)
{
    CPPPosArray value;
    value.Load(element);
    return value;
}

int32_t ReadInter(const TiXmlElement* element)
{
    int32_t inter = 0;
    PPReadInt(element, "inter", inter);
    return inter;
}

int32_t ReadLoopCount(const TiXmlElement* element)
{
    int32_t count = -1;
    PPReadInt(element, "Count", count);
    return count;
}

// The float systems of a particle move named by a child of a particle "Time" or "Start"; "Scale" names both
// scales. Empty for other names.
struct SParticleChild
{
    const char* name;
    int first;
    int second;
};
constexpr SParticleChild kParticleChildren[] = {
    {"ScaleX", SParticleMove::kScaleX, -1},
    {"ScaleY", SParticleMove::kScaleY, -1},
    {"Scale", SParticleMove::kScaleX, SParticleMove::kScaleY},
    {"Alpha", SParticleMove::kAlpha, -1},
    {"Angle", SParticleMove::kAngle, -1},
    {"S_Angle", SParticleMove::kSpeedAngle, -1},
    {"S_VAngle", SParticleMove::kSpeedVAngle, -1},
    {"S_WAngle", SParticleMove::kSpeedWAngle, -1},
};

const SParticleChild* FindParticleChild(const TiXmlElement* element)
{
    for (const SParticleChild& child : kParticleChildren)
    {
        if (NameIs(element, child.name))
        {
            return &child;
        }
    }
    return nullptr;
}

// One "Time" of a particle move: its step, with one key in every system its children name.
void LoadParticleTime(SParticleMove& move, const TiXmlElement* time)
{
    uint32_t mask = 0;
    for (const TiXmlElement* child = time->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (const SParticleChild* named = FindParticleChild(child))
        {
            const CPPValue<float> value = ReadFloatValue(child);
            const int32_t inter = ReadInter(child);
            for (const int system : {named->first, named->second})
            {
                if (system >= 0)
                {
                    move.floats[system].AddKey(value, false, inter);
                    mask |= SParticleMove::kFloatBits[system];
                }
            }
        }
        else if (NameIs(child, "Index"))
        {
            // Index keys never blend.
            move.index.AddKey(ReadIndexValue(child), false, 0);
            mask |= kParticleMaskIndex;
        }
    }
    move.timeLine.AddStep(ReadFloatValue(time), mask);
}

void LoadParticleStart(SParticleMove& move, const TiXmlElement* start)
{
    for (const TiXmlElement* child = start->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (const SParticleChild* named = FindParticleChild(child))
        {
            const CPPValue<float> value = ReadFloatValue(child);
            for (const int system : {named->first, named->second})
            {
                if (system >= 0)
                {
                    move.floats[system].SetStartValue(value);
                }
            }
        }
        else if (NameIs(child, "Index"))
        {
            move.index.SetStartValue(ReadIndexValue(child));
        }
    }
}

} // namespace

bool CParticleEmiterState::Load(const TiXmlElement* element)
{
    Release();
    if (!element)
    {
        QOR_LOG_ERROR("", L"Null xml element!!!");
        return false;
    }
    if (!PPReadText(element, "Name", m_Name))
    {
        QOR_LOG_ERROR("", L"CParticleEmiterState. Load. No find attribute Name!!!");
        return false;
    }
    LoadAdds(element);
    const TiXmlElement* move = FirstChildElementUpper(element, "Move");
    if (!move)
    {
        return true;
    }
    if (const TiXmlElement* emiter = FirstChildElementUpper(move, "Emiter"))
    {
        LoadEmiterTimeLine(emiter);
    }
    for (const TiXmlElement* particles = FirstChildElementUpper(move, "Particles"); particles;
         particles = NextSiblingElementUpper(particles, "Particles"))
    {
        LoadParticleMove(particles);
    }
    return true;
}

void CParticleEmiterState::LoadAdds(const TiXmlElement* element)
{
    for (const TiXmlElement* child = FirstChildElementUpper(element, "Add"); child;
         child = NextSiblingElementUpper(child, "Add"))
    {
        auto add = std::make_unique<SEmiterAdd>();
        PPReadText(child, "Name", add->name);
        PPReadText(child, "Move", add->move);
        add->count.Load(child);
        if (const TiXmlElement* posArray = FirstChildElementUpper(child, "PosArray"))
        {
            add->posArray.Load(posArray);
            add->hasPosArray = true;
        }
        add->hasPosRegion = FirstChildElementUpper(child, "PosRegion") != nullptr;
        if (const TiXmlElement* index = FirstChildElementUpper(child, "Index"))
        {
            add->index.Load(index);
            add->hasIndex = true;
        }
        if (const TiXmlElement* impulse = FirstChildElementUpper(child, "Impulse"))
        {
            add->impulse.Load(impulse);
            add->hasImpulse = true;
        }
        if (const TiXmlElement* deltaPos = FirstChildElementUpper(child, "DeltaPos"))
        {
            add->deltaPos.Load(deltaPos);
            add->hasDeltaPos = true;
            if (add->deltaPos.IsDirFromImpulse() && add->hasImpulse)
            {
                add->deltaPos.SetImpulse(&add->impulse);
            }
        }
        if (m_AddNames.count(add->name) != 0)
        {
            QOR_LOG_ERROR("", L"Load add particle emiter state. Duplicate name add = %ls", add->name.c_str());
            continue;
        }
        m_AddNames.emplace(add->name, AddCount());
        m_Adds.push_back(std::move(add));
    }
}

void CParticleEmiterState::LoadEmiterTimeLine(const TiXmlElement* emiter)
{
    for (const TiXmlElement* child = emiter->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (NameIs(child, "Time"))
        {
            LoadEmiterTime(child);
        }
        else if (NameIs(child, "Start"))
        {
            LoadEmiterStart(child);
        }
        else if (NameIs(child, "Loop"))
        {
            m_TimeLine.SetRepeatCount(ReadLoopCount(child));
        }
    }
}

void CParticleEmiterState::LoadEmiterTime(const TiXmlElement* time)
{
    const bool start = PPHasAttribute(time, "start");
    uint32_t mask = 0;
    for (const TiXmlElement* child = time->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (NameIs(child, "Add"))
        {
            std::wstring name;
            const int entry = PPReadText(child, "Name", name) ? FindAdd(name) : -1;
            if (entry >= 0)
            {
                m_AddSteps.push_back(SAddStep{entry, start});
                mask |= kEmiterMaskAdd;
            }
        }
        else if (NameIs(child, "Pos"))
        {
            m_Pos.AddKey(ReadVectorValue(child), start, ReadInter(child));
            mask |= kEmiterMaskPos;
        }
        else if (NameIs(child, "PosArray"))
        {
            m_PosArray.AddKey(ReadIndexValue(child), start, ReadInter(child));
            mask |= kEmiterMaskPosArray;
        }
        else if (NameIs(child, "Sila"))
        {
            m_Sila.AddKey(ReadVectorValue(child), start, ReadInter(child));
            mask |= kEmiterMaskSila;
        }
        else if (NameIs(child, "KS"))
        {
            m_KoefSoprotiv.AddKey(ReadFloatValue(child), start, ReadInter(child));
            mask |= kEmiterMaskKoefSoprotiv;
        }
    }
    m_TimeLine.AddStep(ReadFloatValue(time), mask);
}

void CParticleEmiterState::LoadEmiterStart(const TiXmlElement* start)
{
    for (const TiXmlElement* child = start->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (NameIs(child, "Add"))
        {
            std::wstring name;
            const int entry = PPReadText(child, "Name", name) ? FindAdd(name) : -1;
            if (entry >= 0)
            {
                m_HasStartAdd = true;
                m_StartAdd = entry;
            }
        }
        else if (NameIs(child, "Pos"))
        {
            m_Pos.SetStartValue(ReadVectorValue(child));
        }
        else if (NameIs(child, "PosArray"))
        {
            m_PosArray.SetStartValue(ReadIndexValue(child));
        }
        else if (NameIs(child, "Sila"))
        {
            m_Sila.SetStartValue(ReadVectorValue(child));
        }
        else if (NameIs(child, "KS"))
        {
            m_KoefSoprotiv.SetStartValue(ReadFloatValue(child));
        }
    }
}

void CParticleEmiterState::LoadParticleMove(const TiXmlElement* particles)
{
    SParticleMove move;
    for (const TiXmlElement* child = particles->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (NameIs(child, "Time"))
        {
            LoadParticleTime(move, child);
        }
        else if (NameIs(child, "Start"))
        {
            LoadParticleStart(move, child);
        }
        else if (NameIs(child, "Loop"))
        {
            move.timeLine.SetRepeatCount(ReadLoopCount(child));
        }
        else if (NameIs(child, "LoopIndex"))
        {
            move.timeIndex.SetRepeatCount(ReadLoopCount(child));
        }
        else if (NameIs(child, "TimeIndex"))
        {
            if (const TiXmlElement* index = FirstChildElementUpper(child, "Index"))
            {
                move.timeIndex.AddKey(ReadFloatValue(child), ReadIndexValue(index));
            }
        }
    }
    std::wstring name = L"def";
    PPReadText(particles, "Name", name);
    // The first move of a name keeps it.
    m_MoveNames.emplace(name, MoveCount());
    m_Moves.push_back(std::move(move));
}

} // namespace qorgame
