#include "particles/PPImpulse.h"

#include <cmath>

#include "objects/GeometryMath.h"
#include "particles/ParticleMatrices.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

bool CPPImpulse::IsPerSlot() const
{
    return m_Direction.IsPerSlot() || m_Magnitude.IsPerSlot() || m_Angle.IsPerSlot();
}

int CPPImpulse::ResultIndex(int slot) const
{
    const int size = static_cast<int>(m_Results.size());
    if (size == 0)
    {
        return -1;
    }
    if (!IsPerSlot())
    {
        return 0;
    }
    return (slot >= 0 && slot < size) ? slot : -1;
}

void CPPImpulse::AddSlot()
{
    if (IsPerSlot() || m_Results.empty())
    {
        m_Results.push_back(PPVec3());
    }
    m_Direction.AddSlot();
    m_Magnitude.AddSlot();
    m_Angle.AddSlot();
}

void CPPImpulse::RemoveLastSlot()
{
    if (IsPerSlot() && !m_Results.empty())
    {
        m_Results.pop_back();
    }
    m_Direction.RemoveLastSlot();
    m_Magnitude.RemoveLastSlot();
    m_Angle.RemoveLastSlot();
}

void CPPImpulse::Finish(int slot, int index, PPVec3 direction)
{
    m_Magnitude.Calculate(slot);
    m_Angle.Calculate(slot);
    PPVec3 result = PPScale(direction, m_Magnitude.Value(slot));
    const float angle = m_Angle.Value(slot);
    if (angle != 0.0f)
    {
        result = TransformNormal(result, qormath::MatRotationY(angle));
    }
    m_Results[index] = result;
}

void CPPImpulse::Calculate(int slot)
{
    const int index = ResultIndex(slot);
    if (index < 0)
    {
        return;
    }
    m_Direction.Calculate(slot);
    PPVec3 direction = m_Direction.Value(slot);
    if (m_Direction.IsPerSlot())
    {
        direction = PPNormalised(direction);
    }
    Finish(slot, index, direction);
}

PPVec3 CPPImpulse::Get(int slot) const
{
    const int index = ResultIndex(slot);
    return index >= 0 ? m_Results[index] : PPVec3();
}

void CPPImpulse::ZeroSlot(int slot)
{
    m_Direction.Zero(slot);
    m_Magnitude.Zero(slot);
    m_Angle.Zero(slot);
}

void CPPImpulse::RestartSlot(int slot)
{
    m_Direction.Restart(slot);
    m_Magnitude.Restart(slot);
    m_Angle.Restart(slot);
}

void CPPImpulse::Clear()
{
    m_Results.clear();
    m_Direction.Reset();
    m_Magnitude.Reset();
    m_Angle.Reset();
}

bool CPPImpulse::Load(const TiXmlElement* element)
{
    Clear();
    m_Direction.Load(element);
    m_Magnitude.Load(element, "");
    m_Angle.Load(element, "a");
    return true;
}

void CPPDeltaPos::Calculate(int slot)
{
    const int index = ResultIndex(slot);
    if (index < 0)
    {
        return;
    }
    PPVec3 direction;
    if (m_DirFromImpulse && m_Impulse)
    {
        direction = PPNormalised(m_Impulse->Get(slot));
    }
    else
    {
        m_Direction.Calculate(slot);
        direction = m_Direction.Value(slot);
    }
    Finish(slot, index, direction);
}

void CPPDeltaPos::Clear()
{
    CPPImpulse::Clear();
    m_DirFromImpulse = false;
}

bool CPPDeltaPos::Load(const TiXmlElement* element)
{
    CPPImpulse::Load(element);
    m_DirFromImpulse = FirstChildElementUpper(element, "DirFromImpulse") != nullptr;
    return true;
}

} // namespace qorgame
