// The region puzzles' layer: own pieces from the region's files and the entry's alpha.
#include "scenes/RegionPuzzleLevel.h"

#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

std::shared_ptr<qorgame::CStaticObject3D> CRegionPuzzleLevel::LoadOwnModel(const wchar_t* name, const wchar_t* file)
{
    auto model =
        LoadOwnObject<qorgame::CStaticObject3D>(file != nullptr ? file : m_sFileRender.c_str(), name, kOwnModelFlags);
    SetRender2DIfAny(model, false);
    return TrackOwnPiece(model);
}

std::shared_ptr<qorgame::CTriangleObject3D> CRegionPuzzleLevel::LoadOwnPick(const wchar_t* name, const wchar_t* file)
{
    return LoadOwnPiece<qorgame::CTriangleObject3D>(file != nullptr ? file : m_sFileTriangle.c_str(), name,
                                                    kOwnPickFlags);
}

std::shared_ptr<qorgame::CPointObject3D> CRegionPuzzleLevel::LoadOwnPoints(const wchar_t* file, const wchar_t* name)
{
    return file != nullptr ? LoadOwnObject<qorgame::CPointObject3D>(file, name, kOwnPickFlags) : nullptr;
}

float CRegionPuzzleLevel::EntryAlpha(const SBackObject& entry)
{
    return entry.m_pModel != nullptr ? entry.m_pModel->GetAlpha() : 1.0f;
}
