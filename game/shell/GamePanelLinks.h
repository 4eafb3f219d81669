#pragma once
// The in-game panel as the logic and the scenes see it. The panel's own operations cannot all sit on the links'
// names (the scene link's per-frame update and drawing answer nothing, the form's answer a code; the scene link's
// push-list add answers nothing, the panel's whether the item is still to find), so one object per panel implements
// both links and passes each call to the panel operation of the same behaviour. The logic holds this object; the
// scenes reach it through the logic. A link operation without a panel counterpart answers what the recording
// stand-in answers by default. Main thread only.

#include <memory>

#include "play/PlayLinks.h"
#include "scene/SceneLinks.h"

class CGamePanel;

class CGamePanelLinks : public CLogicGamePanelLink, public CScenePanelLink
{
public:
    // Makes the panel (not loaded).
    CGamePanelLinks();
    ~CGamePanelLinks() override;

    CGamePanel& Panel() { return *m_panel; }
    // Loads the panel from its form file.
    bool Load(const std::wstring& path, uint32_t flags);

    // --- The logic's link.
    bool ReInit() override;
    bool ReInitChangeFov() override;
    void ReLoadTexts() override;
    void ForgetEpisode(CSceneEpisodeLink* episode) override;
    std::shared_ptr<CSceneBookKSMoveLink> GetBookKSMove() override;
    std::shared_ptr<CSceneTaskMoveLink> GetTaskMove() override;
    std::shared_ptr<CSceneCollectionMoveLink> GetCollectionMove() override;
    std::shared_ptr<CSceneGhostObjectMoveLink> GetGhostObjectMove() override;
    // The episode object's calls: the form load, the episode binding, the clear before a new episode (the binding
    // with none and the plain cursor, so no cursor object stays linked), the black-cover model (the dimming model)
    // and the region-open notice (the two hint-mark groups reset).
    bool LoadForm(const std::wstring& file, uint32_t flags) override;
    void SetEpisod(CBaseEpisod* episode) override;
    void Clear(int32_t mode) override;
    qorgame::CStaticObject3D* GetModel() override;
    void OnRegionOpen() override;
    void ResetForNewGame() override;
    void StopHintMarks() override;
    // The episode the panel is bound to; a new item presented to the strip (kind 2 adds it, 0 and 1 rebuild).
    CBaseEpisod* GetEpisod() override;
    void ShowNewPredmet(int32_t kind, const std::wstring& name, int32_t count, int32_t total, const std::wstring& word,
                        int32_t value1, int32_t value2) override;

    // --- The scene's link.
    qorgame::CStaticObject3D* GetDimLayer() override;
    qorgame::CStaticObject3D* GetSubSceneDimLayer() override;
    qorgame::CBaseGeometryObject* GetZoomFrame() override;
    qorgame::CBaseGeometryObject* GetEventOverlay() override;
    uint8_t IsScrollAllowed() override;
    void ForgetObject(qorgame::CBaseObject* object) override;
    qorgame::CBaseGeometryObject* GetItemSlotObject() override;
    bool IsPointerOverPanel(qorgame::CMouseCursor* cursor) override;
    bool IsDialogMode() override;
    int32_t GetPanelMode() override;
    std::wstring GetHeldItem() override;
    bool IsHandEmpty() override;
    void RequestCursor(int32_t kind, qorgame::CBaseObject* object, qorgame::CBaseObject* pickMesh) override;
    int32_t GetRequestedCursorKind() override;
    void SetZoneMarkerFlag(bool flag) override;
    int32_t GetHogListSize() override;
    void SetHogListSize(int32_t count) override;
    int32_t GetHogListRows() override;
    void SetHogListRows(int32_t rows) override;
    void RebuildHogListLayout() override;
    void AddHogListObject(const SInfoKusokObject& object) override;
    bool StartItemMenu(const std::wstring& item, int32_t number) override;
    int32_t UpdateItemMenu(float seconds, qorgame::CMouseCursor* cursor) override;
    void RenderItemMenu() override;
    void SetPanelMode(const std::wstring& par1, const std::wstring& par2, const std::wstring& par3,
                      const std::wstring& par4) override;
    void PushPanelMode(int32_t mode) override;
    void AddHogPushPredmet(const std::wstring& name, bool flag, const qormath::Vec3<float>& position) override;
    void AddHog2PushPredmet(const std::wstring& name, bool flag, const qormath::Vec3<float>& position) override;
    void RemovePredmet(const std::wstring& name, int32_t count) override;
    void ClearHeldItem(int32_t mode) override;
    void SetItemType(const std::wstring& name) override;
    void PutItemInHand(const std::wstring& name) override;
    void StartDialog(const std::wstring& file) override;
    void RunDialog() override;
    void StopDialog() override;
    void StartNewPage() override;
    int32_t GetCursorKind() override;
    void UpdateCursor(float seconds, qorgame::CMouseCursor* cursor) override;
    void PickUpItem(const std::wstring& item, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle) override;
    void ReleaseHand(int32_t mode) override;
    bool IsPanelModeStackEmpty() override;
    int32_t GetPanelModeTop() override;
    void PopPanelMode() override;
    void SetCursorShape(int32_t shape, qorgame::CBaseObject* model, qorgame::CBaseObject* triangle) override;
    int32_t GetCursorShape() override;
    void ClearCursorObject() override;
    bool IsCursorBusy() override;
    bool CapturesCursor(qorgame::CMouseCursor* cursor, int32_t a, int32_t b, int32_t c) override;
    bool AllowsSceneZoom() override;
    bool AllowsSceneInput() override;
    bool HasSelectedItem() override;
    bool IsItemDragged() override;
    void ReturnHandItem(bool animate) override;
    void HideHints() override;
    void ResetForScene() override;
    qorgame::CParticleSystem* GetParticleSystem(int32_t which) override;
    bool AreParticlesOn() override;
    void FollowScene(float seconds, qorgame::CMouseCursor* cursor) override;
    void SetRegionAlpha(float alpha) override;
    void SetFollowedScene(CBaseBack* scene) override;
    void Update(float seconds, qorgame::CMouseCursor* cursor) override;
    void Render() override;
    void RenderOverlayLayer() override;
    void RenderTop() override;
    bool AnimateFlyingItem(int32_t menu, const qorgame::Mat4f& world, bool& running) override;
    void UpdateDialogs(float seconds, qorgame::CMouseCursor* cursor) override;
    void RenderDialogs() override;
    void AnchorToBottom(qorgame::CBaseGeometryObject* object, float factor) override;
    void ClearHintPointers() override;
    void ShowHintPointer(int32_t pointer, const qormath::Vec3<float>& point, CBaseBack* scene,
                         qorgame::CBaseObject* model) override;
    void ShowInventoryHint(const std::wstring& item) override;
    bool IsInHogList(const std::wstring& item) override;
    bool IsInHog2PushList(const std::wstring& item) override;
    void RunDeleteHpushActions() override;
    void ResetHintEffects() override;
    bool HasItem(const std::wstring& item) override;
    qorgame::CTriangleObject3D* GetPortalZone() override;
    qorgame::CTriangleObject3D* GetPortalBigZone() override;
    bool IsTapMoveOn() override;
    void PlayDiaryCloseSound() override;
    void RenderHintTargets() override;
    float GetSlidePosition() override;
    qorgame::Vec3f GetPortalZonePosition() override;
    qorgame::Vec3f GetMapButtonPosition() override;
    // The difficulty window's calls after a new record: the panel's own rescales, and its recharge reset for the
    // difficulty as a whole.
    void RescaleHintTimer() override;
    void RescaleSkipTimer() override;
    void ApplyDifficulty() override;
    // The episode's hidden-object list calls: the list it builds into (emptied for each build), the piece test, a
    // found piece (the episode hands no scene object over, so the found flight carries no copy), the end-of-task
    // check.
    std::vector<SHogListLine>* GetHogList() override;
    bool IsHogPieceListed(int32_t number) override;
    bool OnHogPieceFound(const std::wstring& name, int32_t number, int32_t value1, int32_t value2) override;
    void CheckHogTaskEnd() override;

private:
    std::unique_ptr<CGamePanel> m_panel;
};

// The shell's creator of the panel for the logic (an unloaded panel behind both links).
std::shared_ptr<CLogicGamePanelLink> MakeGamePanel();
// The current logic's panel; null without a logic or a panel made by MakeGamePanel.
CGamePanel* GetLogicGamePanel();
