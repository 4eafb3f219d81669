#pragma once
// Where a scene record stands on the screen, for the runs that click scene objects and probe their pixels: a point of
// the scene's plane through the scene's world matrix (a region's own placement over its location, the scroll of a
// wide scene) and the game camera over the interface's view, the inverse of the mapping the scenes pick with. One
// mapping for every run: records by their place in RenderObject or by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "core/TextConvert.h"
#include "objects/BaseGeometryObject.h"
#include "objects/Camera.h"
#include "objects/GeometryMath.h"
#include "scene/BaseLevel.h"

namespace qortest
{

// Whether the record's object is shown in `level` (a missing level shows nothing).
inline bool SceneRecordVisible(const CBaseLevel* level, int32_t record)
{
    return level != nullptr && level->m_arObjects[static_cast<size_t>(record)].m_bVisible != 0;
}

// The screen pixel of a point of `level`'s plane (before its world matrix).
inline std::pair<int32_t, int32_t> ScenePlaneOnScreen(const CBaseLevel* level, const qorgame::Vec3f& point)
{
    if (level == nullptr || g_pCamera == nullptr)
    {
        ADD_FAILURE() << (level == nullptr ? "no scene" : "no game camera");
        return {0, 0};
    }
    const qorgame::Vec3f world = qorgame::TransformPoint(point, level->m_matWorld);
    const qormath::Vec2<float> screen = g_pCamera->WorldToOrthoScreen(FovX, FovY, world, true);
    return {static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y)};
}

// The middle of an object as its scene places it (its own matrix, without the scene's world matrix).
inline qorgame::Vec3f PlacedMiddle(qorgame::CBaseGeometryObject& geometry)
{
    const qormath::AABBox3<float> box = geometry.GetAABBox(qorgame::kBoxPlaced);
    return qorgame::Vec3f((box.vMin.x + box.vMax.x) * 0.5f, (box.vMin.y + box.vMax.y) * 0.5f,
                          (box.vMin.z + box.vMax.z) * 0.5f);
}

// The screen pixel of the middle of a record's drawn model (or, with `zone`, of its pick zone). {0, 0}, with a test
// failure, when the record has no such object.
inline std::pair<int32_t, int32_t> SceneRecordOnScreen(const CBaseLevel* level, int32_t record, bool zone)
{
    if (level == nullptr)
    {
        return {0, 0};
    }
    const SBackObject& object = level->m_arObjects[static_cast<size_t>(record)];
    auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(zone ? object.m_pTriangle : object.m_pModel);
    EXPECT_NE(geometry, nullptr) << "record " << record;
    if (geometry == nullptr)
    {
        return {0, 0};
    }
    return ScenePlaneOnScreen(level, PlacedMiddle(*geometry));
}

// The place in RenderObject of the record whose zone or model has that name (-1 when none has).
inline int32_t SceneRecordByName(const CBaseLevel* level, const std::wstring& name)
{
    if (level == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < level->m_arObjects.size(); ++i)
    {
        const SBackObject& object = level->m_arObjects[i];
        if (object.m_sTriangleModel == name || object.m_sNameModel == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The screen pixel of the named record: the middle of its zone, else of its model. {0, 0}, with a test failure, when
// the scene has no such record.
inline std::pair<int32_t, int32_t> SceneRecordOnScreen(const CBaseLevel* level, const std::wstring& name)
{
    const int32_t record = SceneRecordByName(level, name);
    if (record < 0)
    {
        ADD_FAILURE() << "no record " << qorcore::WideToUtf8String(name);
        return {0, 0};
    }
    return SceneRecordOnScreen(level, record, level->m_arObjects[static_cast<size_t>(record)].m_pTriangle != nullptr);
}

} // namespace qortest
