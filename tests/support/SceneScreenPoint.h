#pragma once
// Where a scene record stands on the screen, for the in-process runs of the whole program that click scene objects
// and probe their pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "app/EngineGlobals.h"
#include "objects/BaseGeometryObject.h"
#include "objects/Camera.h"
#include "scene/BaseLevel.h"

namespace qortest
{

// Whether the record's object is shown in `level` (a missing level shows nothing).
inline bool SceneRecordVisible(const CBaseLevel* level, int32_t record)
{
    return level != nullptr && level->m_arObjects[static_cast<size_t>(record)].m_bVisible != 0;
}

// The screen pixel of the middle of a record's drawn model (or, with `zone`, of its pick zone): the scene's point
// through the game camera over the interface's view, the inverse of the mapping the scenes pick with. {0, 0}, with a
// test failure, when the record has no such object.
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
    const qormath::Vec2<float> screen = g_pCamera->WorldToOrthoScreen(FovX, FovY, geometry->GetAABBoxPos3D(), true);
    return {static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y)};
}

} // namespace qortest
