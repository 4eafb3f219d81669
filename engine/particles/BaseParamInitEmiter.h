#pragma once
// The parameter block from which an emitter of the older particle system is built: what it draws (render settings,
// texture and its pictures, quad rectangle, colour), where its points, births and model come from (point lists or
// the files and model names that hold them), which emitter state drives it, and how it ends. Emitters copy the
// block into themselves when they initialise; the emitter reader fills it from XML, and scenes fill the fields
// that have no XML source in code. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "objects/GeometryRegion3D.h"
#include "particles/PPCommon.h"
#include "render/Texture.h"

namespace qorgame
{

class CBaseParamInitEmiter
{
public:
    CBaseParamInitEmiter() = default;
    virtual ~CBaseParamInitEmiter() = default;

    // Empties both point lists and every name, and sets the spare int, picture count, position, direction, up,
    // particle limit, colour, infinity, no-delete, render pass count and depth flag back to their defaults. The
    // texture file, texture, region, quad rectangle, rectangle size and the three factors keep their values.
    virtual void Clear();
    virtual void AddPoint(const PPVec3& point) { m_Points.push_back(point); }
    virtual void AddPoint2(const PPVec3& point) { m_Points2.push_back(point); }
    virtual void ClearPoints() { m_Points.clear(); }
    virtual void ClearPoints2() { m_Points2.clear(); }

    // Birth positions ("Pos") and add-positions ("AddPos").
    std::vector<PPVec3> m_Points;
    std::vector<PPVec3> m_Points2;
    // Births inside a set of triangles ("AddPosRegion" names the file that holds them).
    CGeometryRegion3D m_Region;
    std::wstring m_RenderSettingsName;
    std::wstring m_ModelFile;
    std::wstring m_ModelName;
    std::wstring m_PointFile;
    std::wstring m_PointName;
    std::wstring m_AddPointFile;
    std::wstring m_AddPointName;
    std::wstring m_RegionFile;
    std::wstring m_RegionName;
    std::wstring m_TextureFile;
    // Nothing reads it.
    int32_t m_Spare = -1;
    qorcore::CTexture m_Texture;
    // Pictures side by side in the texture ("CountCadr"; never negative).
    int32_t m_PictureCount = 0;
    std::wstring m_EmiterClassName = L"TBaseEmiter";
    // The emitter state that drives the emitter ("NameParameters").
    std::wstring m_StateName;
    PPVec3 m_Position{0.0f, 0.0f, 0.0f};
    PPVec3 m_Direction{0.0f, 0.0f, 1.0f};
    PPVec3 m_Up{0.0f, 1.0f, 0.0f};
    // Left, top, right, bottom, in quad units.
    float m_QuadRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Width and height.
    float m_RectSize[2] = {0.0f, 0.0f};
    float m_Factor1 = 1.0f;
    float m_Factor2 = 1.0f;
    float m_Factor3 = 0.0f;
    // The most live particles ("MaxCount").
    int32_t m_MaxCount = 0;
    // ARGB; white.
    uint32_t m_Color = 0xFFFFFFFFu;
    bool m_Infinity = false;
    bool m_NoDelete = false;
    int32_t m_RenderCount = 1;
    bool m_DepthFlag = false;
};

} // namespace qorgame
