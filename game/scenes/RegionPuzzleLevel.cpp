// The region puzzles' layer: own pieces in the region's frame, the entry's alpha, the click cursor.
#include "scenes/RegionPuzzleLevel.h"

#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

namespace
{
// The object loaded by name, or null (the loader logs a missing file or name).
template <class T> std::shared_ptr<T> LoadRegionObject(const std::wstring& file, const wchar_t* name, uint32_t flags)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    auto object = std::make_shared<T>();
    return object->LoadModel(file.c_str(), name, flags) ? object : nullptr;
}
} // namespace

std::shared_ptr<qorgame::CStaticObject3D> CRegionPuzzleLevel::LoadOwnModel(const wchar_t* name, const wchar_t* file)
{
    auto model = LoadRegionObject<qorgame::CStaticObject3D>(file != nullptr ? std::wstring(file) : m_sFileRender,
                                                           name, kOwnModelFlags);
    if (model != nullptr)
    {
        model->SetRender2D(false);
        model->SetWorldMatrix3D(m_matWorld);
        m_OwnPieces.push_back(model);
    }
    return model;
}

std::shared_ptr<qorgame::CTriangleObject3D> CRegionPuzzleLevel::LoadOwnPick(const wchar_t* name, const wchar_t* file)
{
    auto pick = LoadRegionObject<qorgame::CTriangleObject3D>(file != nullptr ? std::wstring(file) : m_sFileTriangle,
                                                            name, kOwnPickFlags);
    if (pick != nullptr)
    {
        pick->SetWorldMatrix3D(m_matWorld);
        m_OwnPieces.push_back(pick);
    }
    return pick;
}

std::shared_ptr<qorgame::CPointObject3D> CRegionPuzzleLevel::LoadOwnPoints(const wchar_t* file, const wchar_t* name)
{
    return file != nullptr ? LoadRegionObject<qorgame::CPointObject3D>(file, name, kOwnPickFlags) : nullptr;
}

void CRegionPuzzleLevel::UpdateWorldMatrix()
{
    CScenePuzzleLevel::UpdateWorldMatrix();
    ApplyMatrixToOwnPieces();
}

void CRegionPuzzleLevel::ApplyWorldMatrix()
{
    CScenePuzzleLevel::ApplyWorldMatrix();
    ApplyMatrixToOwnPieces();
}

void CRegionPuzzleLevel::ApplyMatrixToOwnPieces()
{
    for (const auto& piece : m_OwnPieces)
    {
        piece->SetWorldMatrix3D(m_matWorld);
    }
}

float CRegionPuzzleLevel::EntryAlpha(const SBackObject& entry)
{
    return entry.m_pModel != nullptr ? entry.m_pModel->GetAlpha() : 1.0f;
}
