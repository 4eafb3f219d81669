#pragma once
// What the objects made from a model file share: the flag that places an object by its model's stored transform,
// the model attributes and the place in their XML elements, loading one model by name or by number, and the
// orthographic pick over a triangle set. Main thread.

#include <cstdint>
#include <string>

#include "core/DebugLog.h"
#include "mesh/MeshTri.h"
#include "objects/BaseGeometryObject.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/OrthoPick.h"

class TiXmlElement;

namespace qorgame
{

// Placement from the model's stored transform.
constexpr uint32_t kLoadPlacementFromModel = 0x8;

// The text of the element's attribute, its name matched in any letter case; empty when it is missing.
std::wstring TextAttribute(TiXmlElement* element, const char* name);

// The model an element names: "FileName", "NameModel" and "NumberModel" (-1 when missing).
struct SModelAttributes
{
    std::wstring fileName;
    std::wstring nameModel;
    int32_t numberModel = -1;
};
SModelAttributes ReadModelAttributes(TiXmlElement* element);

// The place an element gives: "Position2D" in 2D units (else "Position3D"), then "Direction2D" (else
// "Direction3D"); what the element leaves out stays as it was.
void LoadElementPosition(CBaseGeometryObject& object, TiXmlElement* element);

// The report of a model that did not load, by name or by number.
void ReportModelNotLoaded(const wchar_t* path, const wchar_t* nameModel);
void ReportModelNotLoaded(const wchar_t* path, int32_t numberModel);

// Loads the model of `path` named or numbered `model` into `mesh` through the objects' render system, after
// `clear` has dropped what the object held. With kLoadPlacementFromModel the object takes the model's stored
// transform, and saves that position when `savePosition`. False, reported, without a render system or when the
// model does not load.
template <class TMesh, class TModel, class TClear>
bool LoadObjectModel(CBaseGeometryObject& object, TMesh& mesh, const wchar_t* path, TModel model, uint32_t flags,
                     bool savePosition, TClear&& clear)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    clear();
    if (!renderSystem->LoadMesh(path, mesh, model, flags))
    {
        ReportModelNotLoaded(path, model);
        return false;
    }
    if ((flags & kLoadPlacementFromModel) != 0)
    {
        object.SetLocationMatrix3D(mesh.GetTransform());
        if (savePosition)
        {
            object.SavePos();
        }
    }
    return true;
}

// PickOrtho over the mesh's triangles in model space, carried by `matrix`.
bool PickMeshTriangles(EPickAxis axis, const Vec3f& point, int32_t mode, const Mat4f& matrix, qorcore::CMeshTri& mesh,
                       float* result);

} // namespace qorgame
