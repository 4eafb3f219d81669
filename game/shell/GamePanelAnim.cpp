#include "shell/GamePanelAnim.h"

#include "core/DebugLog.h"

CGamePanelAnim::CGamePanelAnim() : qorgame::CGUIForm(nullptr) {}

CGamePanelAnim::~CGamePanelAnim() = default;

bool CGamePanelAnim::Load(const wchar_t* path, uint32_t flags)
{
    Release(0);
    if (!qorgame::CGUIForm::Load(path, flags))
    {
        QOR_LOG_ERROR("", L"Init form GamePanelAnim");
        return false;
    }
    return true;
}

bool CGamePanelAnim::ReInitChangeFov()
{
    return true;
}

bool CGamePanelAnim::Release(int32_t mode)
{
    return qorgame::CGUIForm::Release(mode);
}

// The buttons, their placement and slide and the recharge displays are not built yet: nothing happens.
void CGamePanelAnim::InitButtons(uint32_t) {}
void CGamePanelAnim::OnEpisodeChanged(CSceneEpisodeLink*) {}
bool CGamePanelAnim::IsCursorOverButtons(qorgame::CMouseCursor*, bool, bool, bool, CSceneEpisodeLink*)
{
    return false;
}
qorgame::Vec3f CGamePanelAnim::GetMapButtonPosition()
{
    return qorgame::Vec3f();
}
qorgame::Vec3f CGamePanelAnim::GetDiaryButtonPosition()
{
    return qorgame::Vec3f();
}
void CGamePanelAnim::UpdateSwayObjects(float) {}
void CGamePanelAnim::UpdateButtons(float, qorgame::CMouseCursor*, CSceneEpisodeLink*, const std::wstring&, bool,
                                   int32_t)
{
}
void CGamePanelAnim::UpdateStrategyButton(float, qorgame::CMouseCursor*, CSceneEpisodeLink*) {}
void CGamePanelAnim::RenderBack() {}
void CGamePanelAnim::RenderTop() {}
void CGamePanelAnim::RenderDiaryButton(CSceneEpisodeLink*) {}
void CGamePanelAnim::RenderMapButton(CSceneEpisodeLink*) {}
void CGamePanelAnim::RenderHook() {}
void CGamePanelAnim::RenderStrategyButton() {}
void CGamePanelAnim::PlayDiaryAttention() {}
void CGamePanelAnim::PlayDiaryCloseSound() {}
void CGamePanelAnim::SlideIn(float) {}
void CGamePanelAnim::SlideOut(float) {}
void CGamePanelAnim::SetHiddenPositions() {}
void CGamePanelAnim::SetShownPositions() {}
void CGamePanelAnim::RegisterSlideObjects() {}
void CGamePanelAnim::AddSlideObject(qorgame::CBaseGeometryObject*, int32_t) {}
void CGamePanelAnim::SetHintReady() {}
void CGamePanelAnim::SetSkipReady() {}
void CGamePanelAnim::SetHintFill(float) {}
void CGamePanelAnim::SetSkipFill(float) {}
void CGamePanelAnim::EpisodeLostHook() {}
