#pragma once
// The older particle system's emitter that draws the models of existing scene objects ("TEmiterStaticObj3D"): a
// particle's index chooses one of the objects handed to it in its parameter block, whose model is drawn at the
// particle. Particles may start at the chosen object and may follow the object at their list position. It is made
// only in code (its XML load answers false) and never owns its objects, which must outlive it. Main thread only.

#include <vector>

#include "particles/EmiterParticleMesh.h"

namespace qorgame
{

class CStaticObject3D;

// The static-object emitter's block: the base block with the objects (not owned) and the two flags.
class CParamInitEmiterStaticObj3D : public CBaseParamInitEmiter
{
public:
    CParamInitEmiterStaticObj3D();

    std::vector<CStaticObject3D*> m_Objects;
    bool m_StartAtObject = false;
    bool m_FollowObject = false;
};

class CEmiterParticleStaticObj3D : public CEmiterParticleModels
{
public:
    CEmiterParticleStaticObj3D() = default;
    ~CEmiterParticleStaticObj3D() override;

protected:
    bool LoadParam(CBaseParamInitEmiter* block, const TiXmlElement* element, CParticleSystem* system,
                   const std::wstring& path) override;
    void InitExclusiveTexture(qorcore::CMesh& mesh) override;
    void InitExclusiveTexture(CBaseParamInitEmiter* block) override;
    // At the chosen object (with the start-at-object flag) or at the emitter, moved by the start offset, with the
    // start impulse; no birth region.
    bool InitParticle(SParticle& particle) override;
    // With the follow-object flag, the matrix is also multiplied by the world matrix of the object at the
    // particle's list position.
    void UpdateStateParticle(size_t index, SParticle& particle, float step, float angleSpeed) override;
    void RenderParticle(size_t index, SParticle& particle) override;

public:
    // False: the objects exist only in code.
    bool Load(TiXmlElement* element, CParticleSystem* system, const std::wstring& path) override;
    // False, with "Init static object emiter. No objects in parameter block.", for a block that is not a
    // static-object block; else the base Init ("Init base emiter perticle." when it fails), the objects and flags.
    bool Init(CBaseParamInitEmiter* block, CParticleSystem* system, float layer) override;
    void Release() override;

    const std::vector<CStaticObject3D*>& GetObjects() const { return m_Objects; }

private:
    CStaticObject3D* ObjectAt(size_t index) const;

    std::vector<CStaticObject3D*> m_Objects;
    bool m_StartAtObject = false;
    bool m_FollowObject = false;
};

} // namespace qorgame
