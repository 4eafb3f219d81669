#pragma once
// The in-game panel's side windows, as the panel and the scenes see them: the found-object counter window, the
// bonus-game window and five slide-in notices (book page, collection item, morphing object, magic-machine part,
// goal). The windows themselves belong to the menus above the shell; the shell declares one small abstract form per
// window with the calls the panel and the scenes make on it, and a table of makers that the menus fill from
// main.cpp. A notice that the scenes raise also implements the scene's link of that notice; the scene link's
// operations go to the notice's own by default.
//
// Without a maker the panel makes a stand-in: a plain form that loads its file (so a missing or broken file fails
// the panel's load as the real window will) and answers every call with a neutral value. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/GUIForm.h"
#include "objects/GeometryMath.h"
#include "scene/SceneLinks.h"

namespace qorgame
{
class CMouseCursor;
class CBaseObject;
} // namespace qorgame

// The found-object counter window. Load, Update (its answer is the panel's UpdatePredmetMenu), Render, ReInit and
// ReLoadTexts are the form's.
class CGamePanelPredmetMenu : public qorgame::CGUIForm
{
public:
    // Presents a found item; false when the window refuses.
    virtual bool StartItem(const std::wstring& item, int32_t number) = 0;
    // Where the window shows its picture of the item.
    virtual qorgame::Vec3f GetItemPicturePosition(const std::wstring& item) = 0;
};

// The bonus-game progress window (game parts 3 and 4).
class CGamePanelBonusGame : public qorgame::CGUIForm
{
public:
    virtual void Reset() = 0;
    // Rewrites its progress labels from the collection counters and the book pages.
    virtual void RefreshCounters() = 0;
};

// The book-page notice and the flight of a page into the diary.
class CGamePanelBookNotice : public qorgame::CGUIForm, public CSceneBookKSMoveLink
{
public:
    virtual bool Show(CSceneEpisodeLink* episode) = 0;
    virtual void StartFlight(CSceneEpisodeLink* episode, bool flag, const std::wstring& form,
                             const std::wstring& modelFile, const std::wstring& modelName) = 0;
    virtual bool Hide() = 0;
    virtual bool EndFlight(CSceneEpisodeLink* episode) = 0;
    virtual void UpdateFlight(CSceneEpisodeLink* episode, float dt) = 0;
    virtual bool RenderFlight() = 0;
    virtual void AddPage(const std::wstring& name, int32_t slot) = 0;
    virtual qorgame::Vec3f GetDiaryTarget() = 0;
    // The pointer is over one of its items.
    virtual bool IsCursorOverItems(qorgame::CMouseCursor* cursor) = 0;

    // The scene's calls: a page flight, and the raise.
    void Show(CSceneEpisodeLink* episode, bool flag, const std::wstring& par1, const std::wstring& par2,
              const std::wstring& par3) override
    {
        StartFlight(episode, flag, par1, par2, par3);
    }
    void Start(CSceneEpisodeLink* episode) override { Show(episode); }
};

// The collection-item notice with the glow around the found object.
class CGamePanelCollectionNotice : public qorgame::CGUIForm, public CSceneCollectionMoveLink
{
public:
    virtual void OnItemFound(CSceneEpisodeLink* episode, int32_t kind, const std::wstring& name) = 0;
    virtual bool Show(int32_t kind) = 0;
    virtual void StartEffect(const qorgame::Vec3f& position, qorgame::CBaseObject* object) = 0;
    virtual void UpdateEffect(float dt) = 0;
    virtual bool Hide() = 0;
    virtual void StopEffect() = 0;
    // Draws the object and its glow; whether the glow still runs.
    virtual bool RenderEffect(const qorgame::Mat4f& world) = 0;
    virtual bool IsCursorOver(qorgame::CMouseCursor* cursor) = 0;

    // The scene's calls: the glow from a point (the scene passes no object), and the count with the raise.
    void FlyFrom(const qormath::Vec3<float>& position) override { StartEffect(position, nullptr); }
    void Start(CSceneEpisodeLink* episode, int32_t count, const std::wstring& name) override
    {
        OnItemFound(episode, count, name);
    }
    void FlyFromObject(const qormath::Vec3<float>& position, qorgame::CBaseObject* object) override
    {
        StartEffect(position, object);
    }
    // The scene is about to delete the object: the glow stops drawing it.
    virtual void ForgetObject(qorgame::CBaseObject* object) {}
};

// The morphing-object notice with the glow around the caught object.
class CGamePanelGhostNotice : public qorgame::CGUIForm, public CSceneGhostObjectMoveLink
{
public:
    virtual void OnObjectFound(CSceneEpisodeLink* episode) = 0;
    virtual bool Show() = 0;
    virtual void StartEffect(const qorgame::Vec3f& position, qorgame::CBaseObject* object) = 0;
    virtual void UpdateEffect(float dt) = 0;
    virtual bool Hide() = 0;
    virtual void StopEffect() = 0;
    virtual bool RenderEffect(const qorgame::Mat4f& world) = 0;
    virtual bool IsCursorOver(qorgame::CMouseCursor* cursor) = 0;

    void FlyFrom(const qormath::Vec3<float>& position) override { StartEffect(position, nullptr); }
    void Start(CSceneEpisodeLink* episode) override { OnObjectFound(episode); }
    void FlyFromObject(const qormath::Vec3<float>& position, qorgame::CBaseObject* object) override
    {
        StartEffect(position, object);
    }
    // The scene is about to delete the object: the glow stops drawing it.
    virtual void ForgetObject(qorgame::CBaseObject* object) {}
};

// The magic-machine notice.
class CGamePanelMagicMachineNotice : public qorgame::CGUIForm
{
public:
    virtual void OnPartFound(CSceneEpisodeLink* episode) = 0;
    virtual bool Show() = 0;
    virtual bool Hide() = 0;
    virtual void PlaceAt(float dx, float dz) = 0;
    virtual void RenderElements() = 0;
    virtual bool IsCursorOverItems(qorgame::CMouseCursor* cursor) = 0;
};

// The goal notice. Its Show (goal, isNew) is also the scene's call.
class CGamePanelTaskNotice : public qorgame::CGUIForm, public CSceneTaskMoveLink
{
public:
    virtual bool Hide() = 0;
    virtual void UpdateNotice(float dt, qorgame::CMouseCursor* cursor, const std::wstring& hintMessage) = 0;
    virtual bool IsCursorOver(qorgame::CMouseCursor* cursor) = 0;
    virtual float GetTimeLeft() = 0;
    virtual void ShortenToEnd() = 0;
    virtual void SetTimeLeft(float seconds) = 0;
};

// The stand-ins: each is a plain form that loads its file and answers every call with a neutral value.
class CGamePanelStandInPredmetMenu : public CGamePanelPredmetMenu
{
public:
    bool StartItem(const std::wstring&, int32_t) override { return false; }
    qorgame::Vec3f GetItemPicturePosition(const std::wstring&) override { return qorgame::Vec3f(); }
};

class CGamePanelStandInBonusGame : public CGamePanelBonusGame
{
public:
    void Reset() override {}
    void RefreshCounters() override {}
};

class CGamePanelStandInBookNotice : public CGamePanelBookNotice
{
public:
    using CGamePanelBookNotice::Show;
    bool Show(CSceneEpisodeLink*) override { return true; }
    void StartFlight(CSceneEpisodeLink*, bool, const std::wstring&, const std::wstring&, const std::wstring&) override
    {
    }
    bool Hide() override { return true; }
    bool EndFlight(CSceneEpisodeLink*) override { return true; }
    void UpdateFlight(CSceneEpisodeLink*, float) override {}
    bool RenderFlight() override { return true; }
    void AddPage(const std::wstring&, int32_t) override {}
    qorgame::Vec3f GetDiaryTarget() override { return qorgame::Vec3f(); }
    bool IsCursorOverItems(qorgame::CMouseCursor*) override { return false; }
};

class CGamePanelStandInCollectionNotice : public CGamePanelCollectionNotice
{
public:
    void OnItemFound(CSceneEpisodeLink*, int32_t, const std::wstring&) override {}
    bool Show(int32_t) override { return true; }
    void StartEffect(const qorgame::Vec3f&, qorgame::CBaseObject*) override {}
    void UpdateEffect(float) override {}
    bool Hide() override { return true; }
    void StopEffect() override {}
    bool RenderEffect(const qorgame::Mat4f&) override { return false; }
    bool IsCursorOver(qorgame::CMouseCursor*) override { return false; }
};

class CGamePanelStandInGhostNotice : public CGamePanelGhostNotice
{
public:
    void OnObjectFound(CSceneEpisodeLink*) override {}
    bool Show() override { return true; }
    void StartEffect(const qorgame::Vec3f&, qorgame::CBaseObject*) override {}
    void UpdateEffect(float) override {}
    bool Hide() override { return true; }
    void StopEffect() override {}
    bool RenderEffect(const qorgame::Mat4f&) override { return false; }
    bool IsCursorOver(qorgame::CMouseCursor*) override { return false; }
};

class CGamePanelStandInMagicMachineNotice : public CGamePanelMagicMachineNotice
{
public:
    void OnPartFound(CSceneEpisodeLink*) override {}
    bool Show() override { return true; }
    bool Hide() override { return true; }
    void PlaceAt(float, float) override {}
    void RenderElements() override {}
    bool IsCursorOverItems(qorgame::CMouseCursor*) override { return false; }
};

class CGamePanelStandInTaskNotice : public CGamePanelTaskNotice
{
public:
    void Show(const std::wstring&, bool) override {}
    bool Hide() override { return true; }
    void UpdateNotice(float, qorgame::CMouseCursor*, const std::wstring&) override {}
    bool IsCursorOver(qorgame::CMouseCursor*) override { return false; }
    float GetTimeLeft() override { return 0.0f; }
    void ShortenToEnd() override {}
    void SetTimeLeft(float) override {}
};

// The makers the menus install; an empty entry gives the stand-in.
struct SGamePanelCompanionMakers
{
    std::unique_ptr<CGamePanelPredmetMenu> (*predmetMenu)() = nullptr;
    std::shared_ptr<CGamePanelBonusGame> (*bonusGame)() = nullptr;
    std::shared_ptr<CGamePanelBookNotice> (*bookNotice)() = nullptr;
    std::shared_ptr<CGamePanelCollectionNotice> (*collectionNotice)() = nullptr;
    std::shared_ptr<CGamePanelGhostNotice> (*ghostNotice)() = nullptr;
    std::shared_ptr<CGamePanelMagicMachineNotice> (*magicMachineNotice)() = nullptr;
    std::shared_ptr<CGamePanelTaskNotice> (*taskNotice)() = nullptr;
};

// The table the panel's Load makes its side windows with.
SGamePanelCompanionMakers& GetGamePanelCompanionMakers();

// Through the installed maker, else a stand-in; never null.
std::unique_ptr<CGamePanelPredmetMenu> MakeGamePanelPredmetMenu();
std::shared_ptr<CGamePanelBonusGame> MakeGamePanelBonusGame();
std::shared_ptr<CGamePanelBookNotice> MakeGamePanelBookNotice();
std::shared_ptr<CGamePanelCollectionNotice> MakeGamePanelCollectionNotice();
std::shared_ptr<CGamePanelGhostNotice> MakeGamePanelGhostNotice();
std::shared_ptr<CGamePanelMagicMachineNotice> MakeGamePanelMagicMachineNotice();
std::shared_ptr<CGamePanelTaskNotice> MakeGamePanelTaskNotice();
