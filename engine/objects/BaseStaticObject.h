#pragma once
// The base of objects that draw one mesh and can be clicked (static scene objects, the video object, widget
// skins): a geometry object with a model mesh and an optional mouse trigger that answers the hit tests. Loading,
// alpha and the 2D mode go to the mesh, picking to the trigger; reading the XML element, loading models and
// drawing are the derived class's. The trigger is owned: assignment replaces it with a clone of the source's, and
// the derived class deletes it in its Release. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mesh/Mesh.h"
#include "objects/BaseGeometryObject.h"

class TiXmlElement;

namespace qorgame
{

class CBaseTriggerObject;
class CTriggerMouse3D;

class CBaseStaticObject : public CBaseGeometryObject
{
public:
    // The geometry object with the flag; no mesh, no trigger.
    explicit CBaseStaticObject(bool calculateTemp2D);
    ~CBaseStaticObject() override;

protected:
    // The source's 2D flag, then the assignment; the copy is not in 2D mode.
    CBaseStaticObject(const CBaseStaticObject& other);
    // Geometry and mesh (the target shares the source's mesh record); the target's trigger is deleted and the
    // source's, if any, cloned.
    CBaseStaticObject& operator=(const CBaseStaticObject& other);

    // The mesh's model name, when a model is loaded.
    void FillListNameModels(std::vector<std::wstring>& list) override;
    // Reads the object's own element; the path is the default model file.
    virtual bool LoadElement(TiXmlElement* element, const std::wstring& defaultFile, uint32_t flags) = 0;

public:
    using CBaseGeometryObject::Load;
    // The trigger's data (its result ignored), then the mesh's data; the mesh's result.
    bool Load(uint32_t flags) override;
    // The trigger's data, then the mesh's; the mesh's result.
    bool UnLoad(uint32_t flags) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() override;
    // The flag, passed to the mesh as its 2D mode (1 or 0).
    void SetRender2D(bool render2D) override;

    virtual bool LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags) = 0;
    virtual bool LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags) = 0;
    virtual bool LoadTriggerModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags) = 0;
    virtual bool LoadTriggerModel(const wchar_t* path, int32_t numberModel, uint32_t flags) = 0;
    // Null without a trigger.
    virtual CBaseTriggerObject* GetTrigger() const;
    // The trigger's rectangle, or the initial one (edges 0, factors 1) without a trigger; width and height are
    // recomputed from the edges.
    virtual qormath::Rect2<float> GetRectTrigger(int32_t kind, int32_t mode);
    // The trigger's answers; false without a trigger.
    virtual bool Pick2D(int32_t kind, const qormath::Vec2<float>& point, int32_t mode) const;
    virtual bool Pick3D(const Vec3f& point, int32_t mode) const;
    virtual bool Pick3D(const Vec3f& point, float& result, int32_t mode) const;

    qorcore::CMesh& GetMesh() { return m_Mesh; }

protected:
    std::unique_ptr<CTriggerMouse3D> m_pTrigger;
    qorcore::CMesh m_Mesh;
};

} // namespace qorgame
