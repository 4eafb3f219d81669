#pragma once
// The spline emitter: a basic emitter whose release points come from a point model (a point set of a model file):
// one of its points at random, or a random place on one of the segments between neighbouring points (and from
// the last back to the first when the spline is closed). Main thread only.

#include <string>
#include <vector>

#include "particles/BasicEmitter.h"

namespace ParticleEngine
{

class CSplineEmitter : public CBasicEmitter
{
public:
    explicit CSplineEmitter(int32_t count);

    // Without points the particle keeps the position its record held. An open spline of one point (with
    // segments asked for) releases at that point.
    void NextParticleParameters(CParticle* particle) override;
    CBasicEmitter* Clone() override;
    // "SplineFileName", "SplineName", "FromPoints" and "ClosedSpline", then the basic reading and build.
    bool LoadContent(const TiXmlElement* element, uint32_t flags) override;
    // Loads the points (by name, or the file's first point set), then builds as the basic emitter does. False,
    // logged, when the point set cannot be loaded.
    bool InitializeParticlesBuffer(uint32_t flags) override;

    std::vector<qormath::Vec3<float>> m_Points;
    std::wstring m_SplineFileName;
    std::wstring m_SplineName;
    bool m_FromPoints = true;
    bool m_ClosedSpline = false;
};

} // namespace ParticleEngine
