#pragma once
// The older particle system's emitters that draw every particle as a model instead of a textured quad: the mesh
// emitter ("TEmiterMesh") draws one of the models its XML lists ("Models" with "Model" children, "File" and
// "Name"), chosen by the particle's index. It keeps the base emitter's states, births and motion, adds one matrix
// per live particle (kept parallel to the particles) and the particle system's world matrix, and draws itself:
// one transform and one model draw per live particle, writing nothing into the shared vertex buffer. Main thread
// only.

#include <vector>

#include "mesh/Mesh.h"
#include "particles/BaseEmiterParticle.h"
#include "particles/BaseParamInitEmiter.h"

namespace qorgame
{

// The mesh emitter's block: the base block and the models (owned handles).
class CParamInitEmiterMesh : public CBaseParamInitEmiter
{
public:
    CParamInitEmiterMesh();
    ~CParamInitEmiterMesh() override;

    // The base Clear, and every model released.
    void Clear() override;
    virtual void AddModel(const qorcore::CMesh& model);
    virtual void ClearModels();

    std::vector<qorcore::CMesh> m_Models;
};

// The per-particle matrices of the emitters that draw models, shared by the mesh and static-object emitters.
class CEmiterParticleModels : public CBaseEmiterParticle
{
protected:
    void PushParticle(SParticle& particle) override;
    void ClearParticles() override;
    void OnOldestParticlesDropped(size_t count) override;
    void OnParticleMoved(size_t from, size_t to) override;
    void OnParticlesCut(size_t count) override;
    // Writes nothing.
    int32_t AddInfoParticleForBuffer(size_t index, SParticle& particle, SVertexParticle* vertices,
                                     int32_t remaining) override;
    // The base motion, then the particle's matrix: turned by its angle about y, at its position, times the world.
    void UpdateStateParticle(size_t index, SParticle& particle, float step, float angleSpeed) override;
    // Draws `model` with particle `index`'s matrix (rows 0 and 2 scaled by the particle's scales) at the
    // particle's alpha times the emitter's.
    void DrawModel(qorcore::CMesh& model, size_t index, const SParticle& particle);
    // Identity world matrix, drawing itself, the count told to the state.
    void FinishInit(int32_t count);

public:
    void SetWorldMatrix(const Mat4f& matrix) override;
    const std::vector<Mat4f>& GetParticleMatrices() const { return m_Matrices; }

protected:
    std::vector<Mat4f> m_Matrices;
    Mat4f m_World;
};

class CEmiterParticleMesh : public CEmiterParticleModels
{
public:
    CEmiterParticleMesh() = default;
    ~CEmiterParticleMesh() override;

protected:
    // The base element, then the "Models" child (required, no message of its own); models that lack a name or do
    // not load are left out.
    bool LoadParam(CBaseParamInitEmiter* block, const TiXmlElement* element, CParticleSystem* system,
                   const std::wstring& path) override;
    // No texture.
    void InitExclusiveTexture(qorcore::CMesh& mesh) override;
    void InitExclusiveTexture(CBaseParamInitEmiter* block) override;
    void RenderParticle(size_t index, SParticle& particle) override;

public:
    // "Load param init emiter mesh" when the element cannot be read.
    bool Load(TiXmlElement* element, CParticleSystem* system, const std::wstring& path) override;
    // The base Init ("Init base emiter perticle." when it fails), then the block's models (none for a block that
    // is not a mesh block).
    bool Init(CBaseParamInitEmiter* block, CParticleSystem* system, float layer) override;
    void Release() override;

    const std::vector<qorcore::CMesh>& GetModels() const { return m_Models; }

private:
    std::vector<qorcore::CMesh> m_Models;
};

} // namespace qorgame
