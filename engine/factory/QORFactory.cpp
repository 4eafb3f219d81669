#include "factory/QORFactory.h"

#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUILabel.h"
#include "guiext/GUIRichTextBox.h"
#include "mesh/MeshManagedInfo.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "objects/TriggerMouse3D.h"
#include "particles/ParticleEffect.h"

namespace qorgame
{

// The memory is zero-filled before the constructor runs, as for every object the factory builds itself (every
// member has its own initialiser, so nothing depends on it). The object is deleted with plain delete.
template <typename T, typename... Args> std::unique_ptr<T> QORFactory::MakeZeroed(Args&&... args)
{
    void* memory = ::operator new(sizeof(T));
    std::memset(memory, 0, sizeof(T));
    try
    {
        return std::unique_ptr<T>(::new (memory) T(std::forward<Args>(args)...));
    }
    catch (...)
    {
        ::operator delete(memory);
        throw;
    }
}

QORFactory* QORFactory::GetInst()
{
    static QORFactory instance;
    return &instance;
}

// The copies below are held by a unique_ptr until they are complete, so an assignment that throws destroys the
// half-built object on its way out.

CTriggerMouse3D* QORFactory::Clone(const CTriggerMouse3D* source) const
{
    if (source == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<CTriggerMouse3D> copy = MakeZeroed<CTriggerMouse3D>();
    *copy = *source;
    return copy.release();
}

CStaticObject3D* QORFactory::Clone(const CStaticObject3D* source) const
{
    if (source == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<CStaticObject3D> copy = MakeZeroed<CStaticObject3D>();
    *copy = *source;
    // The assignment shares the source's mesh record; the copy gets a private one, so that its edits stay its
    // own. Cloning from a handle reads it and leaves it as it was, hence the cast.
    copy->GetMesh().Clone(const_cast<CStaticObject3D*>(source)->GetMesh(), qorcore::MESH_SEPARATE_EDIT);
    // A handle's clone never takes the source's 2D mode, so the copy's mesh would draw a 2D object with 3D texture
    // smoothing; the object's own flag, copied above, puts its mesh back in step.
    copy->SetRender2D(copy->GetRender2D());
    return copy.release();
}

CTriangleObject3D* QORFactory::Clone(const CTriangleObject3D* source) const
{
    return source != nullptr ? MakeZeroed<CTriangleObject3D>(*source).release() : nullptr;
}

CPointObject3D* QORFactory::Clone(const CPointObject3D* source) const
{
    return source != nullptr ? MakeZeroed<CPointObject3D>(*source).release() : nullptr;
}

CGUICheckBox* QORFactory::Clone(const CGUICheckBox* source) const
{
    if (source == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<CGUICheckBox> copy = MakeZeroed<CGUICheckBox>();
    *copy = *source;
    return copy.release();
}

CGUIBackground* QORFactory::Clone(const CGUIBackground* source) const
{
    return source != nullptr ? MakeZeroed<CGUIBackground>(*source).release() : nullptr;
}

CGUIButton* QORFactory::Clone(const CGUIButton* source) const
{
    return source != nullptr ? MakeZeroed<CGUIButton>(*source).release() : nullptr;
}

CGUILabel* QORFactory::Clone(const CGUILabel* source) const
{
    return source != nullptr ? MakeZeroed<CGUILabel>(*source).release() : nullptr;
}

CGUIRichTextBox* QORFactory::Clone(const CGUIRichTextBox* source) const
{
    return source != nullptr ? source->Clone() : nullptr;
}

ParticleEngine::CParticleEffect* QORFactory::Clone(const ParticleEngine::CParticleEffect* source) const
{
    // The effect's Clone only reads the effect.
    return source != nullptr ? const_cast<ParticleEngine::CParticleEffect*>(source)->Clone() : nullptr;
}

} // namespace qorgame
