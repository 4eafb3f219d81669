#pragma once
// The lit parts' moves as a player makes them: the lens bar taken from the panel's strip (which slides up while the
// pointer rests on it), used on the plate, and a part clicked at its model's point. Shared by the wing's solve and
// the scene's tests.

#include <cmath>
#include <string>

#include "minigames/Level_e8B19_mg.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoSceneFixture.h"
#include "support/WidgetScreenPoint.h"

namespace litparts
{

inline const wchar_t* const kScene = L"e8back_19_mg.xml";
inline const wchar_t* const kItem = L"e8b19chastmg";
// The wing's zone where the item lies, the plate's zone it is used on, and the value its use sets.
inline const wchar_t* const kWingItemZone = L"e8b19chastmg_zone";
inline const wchar_t* const kPlate = L"e8b19chastmg_e8b19_mg";
inline const wchar_t* const kItemUsed = L"push_e8b19chastmg_e8b19_mg";

// Whether the strip had slid all the way up before the click (the pointer rests on it up to 2 s).
inline bool TakeItem(qortest::CDemoSceneDriver& driver)
{
    CGamePanel* panel = GetLogicGamePanel();
    if (panel == nullptr)
    {
        ADD_FAILURE() << "no game panel";
        return false;
    }
    const qorgame::Vec3f at = panel->GetItemPosition(kItem, false);
    const qortest::CDemoSceneDriver::Point strip = qortest::InterfacePlanePoint(at.x, at.z);
    driver.MoveTo(strip);
    const bool slid = driver.RunUntil(40, [&] { return std::fabs(panel->m_fSlideY) < 0.5f; });
    driver.Click(strip);
    return slid;
}

inline void UseOnPlate(qortest::CDemoSceneDriver& driver)
{
    driver.Click(driver.RecordPoint(kScene, kPlate));
}

inline void ClickPart(qortest::CDemoSceneDriver& driver, int32_t part)
{
    auto* parts = dynamic_cast<CLevel_e8B19_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
    ASSERT_NE(parts, nullptr) << "the factory made no lit parts";
    driver.Click(driver.ScenePoint(kScene, parts->GetPart(part).m_vPos));
}

} // namespace litparts
