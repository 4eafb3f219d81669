#pragma once
// The thin layer of the region puzzles over the shared puzzle base: what a zoomed region needs beyond a puzzle of
// its own screen. A region draws pieces of its own (models loaded from its model file and switched to 3D drawing,
// pick meshes and point sets from its pick and point files), in the region's frame as the puzzle base keeps every
// class's own pieces, and fades them with the record they are drawn at. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "scene/BackObject.h"
#include "scenes/ScenePuzzleLevel.h"

namespace qorgame
{
class CPointObject3D;
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CRegionPuzzleLevel : public CScenePuzzleLevel
{
public:
    // Own models load their vertices, texture coordinates and texture; pick meshes and point sets their vertices.
    static constexpr uint32_t kOwnModelFlags = 0x10009;
    static constexpr uint32_t kOwnPickFlags = 9;

    CRegionPuzzleLevel() = default;
    ~CRegionPuzzleLevel() override = default;

    // A model of the region's own from its model file (the scene's "FileRender" unless `file` names another), drawn
    // in 3D and given the scene's world matrix from now on; null when the name is null or the load fails (the
    // loader has logged why), so the class skips it wherever it is used.
    std::shared_ptr<qorgame::CStaticObject3D> LoadOwnModel(const wchar_t* name, const wchar_t* file = nullptr);
    // A pick mesh of the region's own from its pick file ("FileTriangle" unless `file` names another), in the
    // region's frame like the models; null when absent.
    std::shared_ptr<qorgame::CTriangleObject3D> LoadOwnPick(const wchar_t* name, const wchar_t* file = nullptr);
    // A point set from the named point file (the scene's own ".qorp" has no XML attribute); null when absent. Point
    // sets are read where they lie: they take no world matrix.
    static std::shared_ptr<qorgame::CPointObject3D> LoadOwnPoints(const wchar_t* file, const wchar_t* name);
    // The alpha of the record's model, with which a class draws its pieces in that record's place so that they fade
    // with the region; 1 for a record without a model.
    static float EntryAlpha(const SBackObject& entry);
};
