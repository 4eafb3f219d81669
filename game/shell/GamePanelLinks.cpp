// Each link operation goes to the panel operation of the same behaviour; the ones without one answer neutrally.

#include "shell/GamePanelLinks.h"

#include "dialogs/DialogManager.h"
#include "play/BaseEpisod.h"

#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "scene/BaseBack.h"
#include "shell/GamePanel.h"
#include "objects/TriangleObject3D.h"
#include "shell/GamePanelCompanions.h"

CGamePanelLinks::CGamePanelLinks() : m_panel(std::make_unique<CGamePanel>()) {}

CGamePanelLinks::~CGamePanelLinks() = default;

bool CGamePanelLinks::Load(const std::wstring& path, uint32_t flags)
{
    return m_panel->Load(path.c_str(), flags);
}

// --- The logic's link.

bool CGamePanelLinks::ReInit()
{
    return m_panel->ReInit();
}
bool CGamePanelLinks::ReInitChangeFov()
{
    return m_panel->ReInitChangeFov();
}
void CGamePanelLinks::ReLoadTexts()
{
    m_panel->ReLoadTexts();
}
void CGamePanelLinks::ForgetEpisode(CSceneEpisodeLink* episode)
{
    if (episode != nullptr && m_panel->GetEpisode() == episode)
    {
        m_panel->SetEpisode(nullptr);
    }
}
bool CGamePanelLinks::LoadForm(const std::wstring& file, uint32_t flags)
{
    return Load(file, flags);
}
void CGamePanelLinks::SetEpisod(CBaseEpisod* episode)
{
    m_panel->SetEpisode(episode);
}
void CGamePanelLinks::Clear(int32_t mode)
{
    m_panel->SetEpisode(nullptr);
    m_panel->SetCursorKind(0, nullptr, nullptr);
    // A mini-game's face ends with the episode whose scene plays it: the scene keeps the mini-game's name only from a
    // change into that face, so a game resumed inside the mini-game must change into it again (kept, the resumed
    // mini-game finished without a name and skipped its bookkeeping).
    if (m_panel->m_eMode == 2 || m_panel->m_eMode == 11)
    {
        m_panel->SetPanelMode(L"push", L"", L"", L"");
    }
}
qorgame::CStaticObject3D* CGamePanelLinks::GetModel()
{
    return m_panel->GetDark();
}
void CGamePanelLinks::OnRegionOpen()
{
    m_panel->ClearHintMarks();
}
void CGamePanelLinks::ResetForNewGame()
{
    m_panel->ResetForNewGame();
}
void CGamePanelLinks::StopHintMarks()
{
    m_panel->StopHintMarks();
}
std::shared_ptr<CSceneBookKSMoveLink> CGamePanelLinks::GetBookKSMove()
{
    return m_panel->m_pBookKSMove;
}
std::shared_ptr<CSceneTaskMoveLink> CGamePanelLinks::GetTaskMove()
{
    return m_panel->m_pTaskMove;
}
std::shared_ptr<CSceneCollectionMoveLink> CGamePanelLinks::GetCollectionMove()
{
    return m_panel->m_pCollectionMove;
}
std::shared_ptr<CSceneGhostObjectMoveLink> CGamePanelLinks::GetGhostObjectMove()
{
    return m_panel->m_pGhostObjectMove;
}

// --- The scene's link: overlays.

qorgame::CStaticObject3D* CGamePanelLinks::GetDimLayer()
{
    return m_panel->GetDark();
}
qorgame::CStaticObject3D* CGamePanelLinks::GetSubSceneDimLayer()
{
    return m_panel->GetDarkCopy(1);
}
qorgame::CBaseGeometryObject* CGamePanelLinks::GetZoomFrame()
{
    return nullptr;
}
qorgame::CBaseGeometryObject* CGamePanelLinks::GetEventOverlay()
{
    return nullptr;
}
uint8_t CGamePanelLinks::IsScrollAllowed()
{
    return 0;
}
void CGamePanelLinks::ForgetObject(qorgame::CBaseObject* object)
{
    m_panel->ForgetObject(object);
}
qorgame::CBaseGeometryObject* CGamePanelLinks::GetItemSlotObject()
{
    return nullptr;
}

// --- Pointer, modes, hand and cursor.

bool CGamePanelLinks::IsPointerOverPanel(qorgame::CMouseCursor* cursor)
{
    return m_panel->IsPointerOverPanel(cursor, true, true, true);
}
bool CGamePanelLinks::IsDialogMode()
{
    return m_panel->IsDialogMode();
}
int32_t CGamePanelLinks::GetPanelMode()
{
    return m_panel->m_eMode;
}
std::wstring CGamePanelLinks::GetHeldItem()
{
    return m_panel->GetHeldName();
}
bool CGamePanelLinks::IsHandEmpty()
{
    return m_panel->IsHandEmpty();
}
void CGamePanelLinks::RequestCursor(int32_t kind, qorgame::CBaseObject* object, qorgame::CBaseObject* pickMesh)
{
    m_panel->SetCursorKind(kind, object, pickMesh);
}
int32_t CGamePanelLinks::GetRequestedCursorKind()
{
    return m_panel->GetCursorKind();
}
void CGamePanelLinks::SetZoneMarkerFlag(bool flag)
{
    m_panel->SetZoneMarkerFlag(flag);
}

// --- The hidden-object list's game-wide sizes.

int32_t CGamePanelLinks::GetHogListSize()
{
    return qorgame::HogItemCount;
}
void CGamePanelLinks::SetHogListSize(int32_t count)
{
    qorgame::HogItemCount = count;
}
int32_t CGamePanelLinks::GetHogListRows()
{
    return qorgame::HogListLines;
}
void CGamePanelLinks::SetHogListRows(int32_t rows)
{
    qorgame::HogListLines = rows;
}
void CGamePanelLinks::RebuildHogListLayout()
{
    m_panel->RebuildHogLabels();
}
void CGamePanelLinks::AddHogListObject(const SInfoKusokObject&) {}

// --- Item menu, modes, lists, hand and dialogues.

bool CGamePanelLinks::StartItemMenu(const std::wstring& item, int32_t number)
{
    return m_panel->ForwardToPredmetMenu(item, number);
}
int32_t CGamePanelLinks::UpdateItemMenu(float seconds, qorgame::CMouseCursor* cursor)
{
    return m_panel->UpdatePredmetMenu(seconds, cursor);
}
void CGamePanelLinks::RenderItemMenu()
{
    m_panel->RenderPredmetMenu();
}
void CGamePanelLinks::SetPanelMode(const std::wstring& par1, const std::wstring& par2, const std::wstring& par3,
                                   const std::wstring& par4)
{
    m_panel->SetPanelMode(par1, par2, par3, par4);
}
void CGamePanelLinks::PushPanelMode(int32_t mode)
{
    m_panel->PushPanelMode(mode);
}
void CGamePanelLinks::AddHogPushPredmet(const std::wstring& name, bool flag, const qormath::Vec3<float>& position)
{
    m_panel->AddHogPushPredmet(name, flag, position);
}
void CGamePanelLinks::AddHog2PushPredmet(const std::wstring& name, bool flag, const qormath::Vec3<float>& position)
{
    m_panel->AddHog2PushPredmet(name, flag, position);
}
void CGamePanelLinks::RemovePredmet(const std::wstring& name, int32_t count)
{
    m_panel->RemoveItem(name, count);
}
void CGamePanelLinks::ClearHeldItem(int32_t mode)
{
    m_panel->ReturnHeldItem(mode);
}
void CGamePanelLinks::SetItemType(const std::wstring&) {}
void CGamePanelLinks::PutItemInHand(const std::wstring& name)
{
    // Taking by name finds the inventory entry first.
    m_panel->TakeFromScene(name, nullptr, nullptr);
}
void CGamePanelLinks::StartDialog(const std::wstring& file)
{
    m_panel->StartDialog(file);
}
void CGamePanelLinks::RunDialog()
{
    m_panel->RunDialog();
}
void CGamePanelLinks::StopDialog()
{
    m_panel->StopDialog();
}
void CGamePanelLinks::StartNewPage()
{
    m_panel->PlayDiaryAttention();
}
int32_t CGamePanelLinks::GetCursorKind()
{
    return m_panel->GetPrevCursorKind();
}
void CGamePanelLinks::UpdateCursor(float seconds, qorgame::CMouseCursor* cursor)
{
    m_panel->UpdateCursor(seconds, cursor);
}
void CGamePanelLinks::PickUpItem(const std::wstring& item, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle)
{
    m_panel->TakeFromScene(item, model, triangle);
}
void CGamePanelLinks::ReleaseHand(int32_t mode)
{
    m_panel->ReturnHeldItem(mode);
}
bool CGamePanelLinks::IsPanelModeStackEmpty()
{
    return m_panel->m_vecModeStack.empty();
}
int32_t CGamePanelLinks::GetPanelModeTop()
{
    return m_panel->m_vecModeStack.empty() ? -1 : m_panel->m_vecModeStack.back();
}
void CGamePanelLinks::PopPanelMode()
{
    m_panel->PushPanelMode(-1);
}

// --- Level base, portals and passes.

void CGamePanelLinks::SetCursorShape(int32_t shape, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle)
{
    m_panel->SetCursorKind(shape, model, triangle);
}
int32_t CGamePanelLinks::GetCursorShape()
{
    return m_panel->GetCursorKind();
}
void CGamePanelLinks::ClearCursorObject() {}
bool CGamePanelLinks::IsCursorBusy()
{
    return false;
}
bool CGamePanelLinks::CapturesCursor(qorgame::CMouseCursor* cursor, int32_t a, int32_t b, int32_t c)
{
    return m_panel->IsPointerOverPanel(cursor, a != 0, b != 0, c != 0);
}
bool CGamePanelLinks::AllowsSceneZoom()
{
    return true;
}
bool CGamePanelLinks::AllowsSceneInput()
{
    return true;
}
bool CGamePanelLinks::HasSelectedItem()
{
    return m_panel->IsHeldSelected();
}
bool CGamePanelLinks::IsItemDragged()
{
    return m_panel->IsHoldingSceneObject();
}
void CGamePanelLinks::ReturnHandItem(bool animate)
{
    m_panel->ReturnHeldItem(animate ? 1 : 0);
}
void CGamePanelLinks::HideHints()
{
    m_panel->StopHintMarks();
}
void CGamePanelLinks::ResetForScene() {}
qorgame::CParticleSystem* CGamePanelLinks::GetParticleSystem(int32_t)
{
    return nullptr;
}
bool CGamePanelLinks::AreParticlesOn()
{
    return false;
}
void CGamePanelLinks::FollowScene(float, qorgame::CMouseCursor*) {}
void CGamePanelLinks::SetRegionAlpha(float) {}
void CGamePanelLinks::SetFollowedScene(CBaseBack*) {}
void CGamePanelLinks::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    m_panel->Update(seconds, cursor);
}
void CGamePanelLinks::Render()
{
    m_panel->Render();
}
void CGamePanelLinks::RenderOverlayLayer()
{
    m_panel->RenderOverlays();
}
void CGamePanelLinks::RenderTop()
{
    m_panel->RenderHeldItem();
}
bool CGamePanelLinks::AnimateFlyingItem(int32_t menu, const qorgame::Mat4f& world, bool& running)
{
    // The scenes draw the glows of the caught morphing object (0) and of the found collection item (1).
    if (menu == 0 && m_panel->m_pGhostObjectMove)
    {
        running = m_panel->m_pGhostObjectMove->RenderEffect(world);
        return true;
    }
    if (menu == 1 && m_panel->m_pCollectionMove)
    {
        running = m_panel->m_pCollectionMove->RenderEffect(world);
        return true;
    }
    return false;
}
// The panel's character dialogues are the logic's dialogue manager: the tips the scenes start (a locked thing
// clicked, a hint's text) run and draw over the scene that shows them.
void CGamePanelLinks::UpdateDialogs(float seconds, qorgame::CMouseCursor* cursor)
{
    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pDialogManager)
    {
        g_pCurrentLogic->m_pDialogManager->Update(seconds, cursor);
    }
}
void CGamePanelLinks::RenderDialogs()
{
    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pDialogManager)
    {
        g_pCurrentLogic->m_pDialogManager->Render();
    }
}
void CGamePanelLinks::AnchorToBottom(qorgame::CBaseGeometryObject* object, float factor)
{
    CGamePanel::AnchorToScreenBottom(object, factor);
}

// --- Hints, glows and developer commands.

void CGamePanelLinks::ClearHintPointers()
{
    m_panel->ClearHintMarks();
}
void CGamePanelLinks::ShowHintPointer(int32_t pointer, const qormath::Vec3<float>& point, CBaseBack* scene,
                                      qorgame::CBaseObject* model)
{
    m_panel->StartHintMark(point, model, static_cast<uint32_t>(pointer), scene);
}
void CGamePanelLinks::ShowInventoryHint(const std::wstring& item)
{
    m_panel->ShowItemHint(item);
}
bool CGamePanelLinks::IsInHogList(const std::wstring& item)
{
    return m_panel->IsInHogList(item);
}
bool CGamePanelLinks::IsInHog2PushList(const std::wstring&)
{
    return false;
}
void CGamePanelLinks::RunDeleteHpushActions()
{
    m_panel->RunDeleteHpushActions();
}
void CGamePanelLinks::ResetHintEffects()
{
    m_panel->StopHintMarks();
}
bool CGamePanelLinks::HasItem(const std::wstring& item)
{
    return m_panel->HasItem(item);
}
CBaseEpisod* CGamePanelLinks::GetEpisod()
{
    return dynamic_cast<CBaseEpisod*>(m_panel->GetEpisode());
}
void CGamePanelLinks::ShowNewPredmet(int32_t kind, const std::wstring& name, int32_t count, int32_t total,
                                     const std::wstring& word, int32_t value1, int32_t value2)
{
    m_panel->RebuildItems(kind, name, count, total, word, value1, value2 != 0);
}

// --- The diary.

qorgame::CTriangleObject3D* CGamePanelLinks::GetPortalZone()
{
    return m_panel->m_pPortalZone.get();
}
qorgame::CTriangleObject3D* CGamePanelLinks::GetPortalBigZone()
{
    return m_panel->m_pPortalBigZone.get();
}
float CGamePanelLinks::GetSlidePosition()
{
    return m_panel->m_fSlideY;
}
qorgame::Vec3f CGamePanelLinks::GetPortalZonePosition()
{
    return m_panel->GetPortalZonePosition();
}
qorgame::Vec3f CGamePanelLinks::GetMapButtonPosition()
{
    return m_panel->GetMapButtonPosition();
}
bool CGamePanelLinks::IsTapMoveOn()
{
    return m_panel->IsTapMoveOn();
}
void CGamePanelLinks::PlayDiaryCloseSound()
{
    m_panel->PlayDiaryCloseSound();
}

void CGamePanelLinks::RenderHintTargets()
{
    m_panel->RenderHintTargets();
}

std::shared_ptr<CLogicGamePanelLink> MakeGamePanel()
{
    return std::make_shared<CGamePanelLinks>();
}

CGamePanel* GetLogicGamePanel()
{
    if (g_pCurrentLogic == nullptr)
    {
        return nullptr;
    }
    auto* links = dynamic_cast<CGamePanelLinks*>(g_pCurrentLogic->m_pGamePanel.get());
    return links != nullptr ? &links->Panel() : nullptr;
}

void CGamePanelLinks::RescaleHintTimer()
{
    m_panel->RescaleHintTimer();
}

void CGamePanelLinks::RescaleSkipTimer()
{
    m_panel->RescaleSkipTimer();
}

void CGamePanelLinks::ApplyDifficulty()
{
    m_panel->ResetRechargeTimes();
}

std::vector<SHogListLine>* CGamePanelLinks::GetHogList()
{
    m_panel->m_vecHogGroups.clear();
    return &m_panel->m_vecHogGroups;
}

bool CGamePanelLinks::IsHogPieceListed(int32_t number)
{
    return m_panel->IsHogKeyListed(number);
}

bool CGamePanelLinks::OnHogPieceFound(const std::wstring& name, int32_t number, int32_t value1, int32_t)
{
    return m_panel->OnHogObjectFound(name, number, value1, nullptr);
}

void CGamePanelLinks::CheckHogTaskEnd()
{
    m_panel->CheckFastHogAchievement();
}
