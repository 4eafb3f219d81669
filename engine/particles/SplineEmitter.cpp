#include "particles/SplineEmitter.h"

#include <memory>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "objects/PointObject3D.h"

namespace ParticleEngine
{

CSplineEmitter::CSplineEmitter(int32_t count) : CBasicEmitter(count)
{
    m_EmitterType = SplineEmitterType;
}

bool CSplineEmitter::InitializeParticlesBuffer(uint32_t flags)
{
    auto points = std::make_unique<qorgame::CPointObject3D>();
    const bool loaded = m_SplineName.empty() ? points->LoadModel(m_SplineFileName.c_str(), 0, 9)
                                             : points->LoadModel(m_SplineFileName.c_str(), m_SplineName.c_str(), 9);
    if (!loaded)
    {
        QOR_LOG_ERROR("", L"SplineEmitter->InitializeSplineBuffer(), Error loading File: %ls, Model: %ls",
                      m_SplineFileName.c_str(), m_SplineName.c_str());
        return false;
    }
    m_Points.assign(points->GetCountPoints(), qormath::Vec3<float>());
    m_Points.resize(points->GetListPoints(m_Points.data(), static_cast<uint32_t>(m_Points.size()), false));
    points.reset();
    return CBasicEmitter::InitializeParticlesBuffer(flags);
}

void CSplineEmitter::NextParticleParameters(CParticle* p)
{
    const size_t n = m_Points.size();
    if (n == 0)
    {
        return;
    }
    p->m_Position = m_EmitterPosition;
    if (m_OffsetStartPosition[0] != 0.0f || m_OffsetStartPosition[1] != 0.0f || m_OffsetStartPosition[2] != 0.0f)
    {
        p->m_Position.x += RandomVariation(m_OffsetStartPosition[0]);
        p->m_Position.z += RandomVariation(m_OffsetStartPosition[2]);
    }
    if (m_FromPoints)
    {
        const qormath::Vec3<float>& point = m_Points[static_cast<size_t>(qorcore::Rand()) % n];
        p->m_Position.x += point.x;
        p->m_Position.z += point.z;
        return;
    }
    qormath::Vec3<float> start, end;
    if (n == 1)
    {
        // No segment to pick: the one point is the place.
        start = end = m_Points[0];
    }
    else if (m_ClosedSpline)
    {
        const size_t c = static_cast<size_t>(qorcore::Rand()) % n;
        start = m_Points[c == n - 1 ? 0 : c];
        end = m_Points[c == n - 1 ? n - 1 : c + 1];
    }
    else
    {
        const size_t c = static_cast<size_t>(qorcore::Rand()) % (n - 1);
        start = m_Points[c];
        end = m_Points[c + 1];
    }
    const float e = n == 1 ? 0.0f : static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax);
    p->m_Position.x += start.x + (end.x - start.x) * e;
    p->m_Position.y += start.y + (end.y - start.y) * e;
    p->m_Position.z += start.z + (end.z - start.z) * e;
}

CBasicEmitter* CSplineEmitter::Clone()
{
    auto* clone = new CSplineEmitter(m_Particles->Count());
    clone->m_SplineFileName = m_SplineFileName;
    clone->m_SplineName = m_SplineName;
    clone->m_FromPoints = m_FromPoints;
    clone->m_ClosedSpline = m_ClosedSpline;
    CloneBaseSettings(clone);
    return clone;
}

bool CSplineEmitter::LoadContent(const TiXmlElement* element, uint32_t flags)
{
    ReadText(element, "SplineFileName", m_SplineFileName);
    ReadText(element, "SplineName", m_SplineName);
    ReadBool(element, "FromPoints", m_FromPoints);
    ReadBool(element, "ClosedSpline", m_ClosedSpline);
    return CBasicEmitter::LoadContent(element, flags);
}

} // namespace ParticleEngine
