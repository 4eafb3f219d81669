#include "particles/EmitterCollection.h"

#include <algorithm>

#include "particles/BasicEmitter.h"

namespace ParticleEngine
{

int32_t CEmitterCollection::Find(const CBasicEmitter* emitter) const
{
    const auto it = std::find(m_Emitters.begin(), m_Emitters.end(), emitter);
    return emitter && it != m_Emitters.end() ? static_cast<int32_t>(it - m_Emitters.begin()) : -1;
}

void CEmitterCollection::Move(int32_t from, int32_t to)
{
    CBasicEmitter* emitter = m_Emitters[static_cast<size_t>(from)];
    m_Emitters.erase(m_Emitters.begin() + from);
    m_Emitters.insert(m_Emitters.begin() + to, emitter);
}

int32_t CEmitterCollection::IndexOf(const std::wstring& name)
{
    for (size_t i = 0; i < m_Emitters.size(); ++i)
    {
        if (m_Emitters[i] && m_Emitters[i]->m_Name == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

CBasicEmitter* CEmitterCollection::ObjectOf(const std::wstring& name)
{
    const int32_t index = IndexOf(name);
    return index >= 0 ? m_Emitters[static_cast<size_t>(index)] : nullptr;
}

void CEmitterCollection::Remove(CBasicEmitter* emitter)
{
    const int32_t index = Find(emitter);
    if (index < 0)
    {
        return;
    }
    m_Emitters.erase(m_Emitters.begin() + index);
    delete emitter;
}

void CEmitterCollection::MoveUp(CBasicEmitter* emitter)
{
    const int32_t index = Find(emitter);
    if (index > 0)
    {
        std::swap(m_Emitters[static_cast<size_t>(index)], m_Emitters[static_cast<size_t>(index - 1)]);
    }
}

void CEmitterCollection::MoveDown(CBasicEmitter* emitter)
{
    const int32_t index = Find(emitter);
    if (index >= 0 && index + 1 < Count())
    {
        std::swap(m_Emitters[static_cast<size_t>(index)], m_Emitters[static_cast<size_t>(index + 1)]);
    }
}

void CEmitterCollection::MoveTop(CBasicEmitter* emitter)
{
    const int32_t index = Find(emitter);
    if (index > 0)
    {
        Move(index, 0);
    }
}

void CEmitterCollection::MoveBottom(CBasicEmitter* emitter)
{
    const int32_t index = Find(emitter);
    if (index >= 0 && index + 1 < Count())
    {
        Move(index, Count() - 1);
    }
}

void CEmitterCollection::AddEmitter(CBasicEmitter* emitter)
{
    if (emitter)
    {
        m_Emitters.push_back(emitter);
    }
}

void CEmitterCollection::SetPriority(qorgame::EObjectPriority priority)
{
    for (CBasicEmitter* emitter : m_Emitters)
    {
        if (emitter)
        {
            emitter->SetPriority(priority);
        }
    }
}

} // namespace ParticleEngine
