// The panel's operations that are not built yet, grouped by the work that fills them; each answers a neutral value
// (nothing, false, 0, empty) until then, and each group moves out to its own source file when it is built.

#include "shell/GamePanel.h"

// --- Hint and skip buttons, recharge, hint marks, the panel's slide, hidden-object lists (issue 86).

void CGamePanel::UpdateMotion(float, qorgame::CMouseCursor*) {}
void CGamePanel::UpdateRecharge(float) {}
bool CGamePanel::RenderHintTargets()
{
    return false;
}
void CGamePanel::ClearHintMarks() {}
void CGamePanel::StartHintMark(const qorgame::Vec3f&, qorgame::CBaseObject*, uint32_t, qorgame::CBaseObject*) {}
void CGamePanel::StartHintMarkAt(const qorgame::Vec3f&, qorgame::CBaseObject*, uint32_t) {}
void CGamePanel::ShowItemHint(const std::wstring&) {}
qorgame::Vec3f CGamePanel::GetDiaryButtonPosition()
{
    return qorgame::Vec3f();
}
qorgame::Vec3f CGamePanel::GetHintOrigin()
{
    return qorgame::Vec3f();
}
qorgame::Vec3f CGamePanel::GetMapButtonPosition()
{
    return qorgame::Vec3f();
}
qorgame::Vec3f CGamePanel::GetPortalZonePosition()
{
    return qorgame::Vec3f();
}
qorgame::Vec3f CGamePanel::GetFirstHogLinePosition()
{
    return qorgame::Vec3f();
}
qorgame::Vec3f CGamePanel::GetFirstOpenHogLinePosition()
{
    return qorgame::Vec3f();
}
bool CGamePanel::OnHintButton(const std::wstring&, bool)
{
    return false;
}
bool CGamePanel::OnSkipButton(bool)
{
    return false;
}
void CGamePanel::RenderHpushItems() {}
void CGamePanel::RenderHog2Items() {}
void CGamePanel::RenderMovingHpushItems() {}
void CGamePanel::RenderMovingHog2Items() {}
void CGamePanel::SetHogList(const std::wstring&) {}
bool CGamePanel::IsHogKeyListed(int32_t)
{
    return false;
}
bool CGamePanel::OnHogObjectFound(const std::wstring&, int32_t, int32_t, qorgame::CBaseObject*)
{
    return false;
}
void CGamePanel::ClearFoundFlights() {}
void CGamePanel::CheckFastHogAchievement() {}
void CGamePanel::RebuildHogLabels() {}
void CGamePanel::StartFoundFlight(int32_t, qorgame::CBaseObject*, int32_t) {}
void CGamePanel::UpdateFoundFlights(float) {}
void CGamePanel::RenderFoundFlights() {}
void CGamePanel::UpdateHogLineColours(float) {}
void CGamePanel::RunDeleteHpushActions() {}
