#include "particles/BaseParamInitEmiter.h"

namespace qorgame
{

void CBaseParamInitEmiter::Clear()
{
    ClearPoints();
    ClearPoints2();
    m_RenderSettingsName.clear();
    m_ModelFile.clear();
    m_ModelName.clear();
    m_PointFile.clear();
    m_PointName.clear();
    m_AddPointFile.clear();
    m_AddPointName.clear();
    m_RegionFile.clear();
    m_RegionName.clear();
    // The class name is emptied too: a block reused after Clear names its emitter class again.
    m_EmiterClassName.clear();
    m_StateName.clear();
    m_Spare = -1;
    m_PictureCount = 0;
    m_Position = PPVec3(0.0f, 0.0f, 0.0f);
    m_Direction = PPVec3(0.0f, 0.0f, 1.0f);
    m_Up = PPVec3(0.0f, 1.0f, 0.0f);
    m_MaxCount = 0;
    m_Color = 0xFFFFFFFFu;
    m_Infinity = false;
    m_NoDelete = false;
    m_RenderCount = 1;
    m_DepthFlag = false;
}

} // namespace qorgame
