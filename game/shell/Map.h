#pragma once
// The map window: the locations of the current game part as models on a stack of map pages, the links between them,
// and the operations that change links, parents and states as the story goes on. The logic makes one map per game
// (every game part but part 3) and loads it from "interface\map\map.xml" of the part's data folder; the episode
// fills its scene table, the executor's map actions change its states and links, and the saved link changes and
// parents of the profile are replayed on loading.
//
// It owns its locations (with their models, pick triangles and effects), the help legend, the icon set, the
// decoration set, the page switcher, the name-plate pieces and the go-back model. Location names are scene file names
// without ".xml". A link, parent or state that names a location the map does not have is skipped with an error line
// naming it; a second load starts from an empty table. Sources: MapLoad.cpp (loading, texts, screen changes,
// release), MapLinks.cpp (links, parents, states, targets, the link operations of the logic and the scenes),
// MapSearch.cpp (what each location shows, and the route searches of the hints and of region closing),
// MapWindow.cpp (opening, input, drawing, the tutorial message and closing). The searches use the scene of each
// location from the scene table; a location without one (or with a null one) is passed over, never expanded.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUIForm.h"
#include "gui/GUILabel.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/PlayLinks.h"
#include "scene/SceneLinks.h"

class CHelpPage;
class CMapAnimation;
class CMapGlobalIco;
class CMapPage;
struct SMapLocation;

// A neighbour of a location, and the scene object that leads there.
struct SMapLink
{
    std::wstring m_sName;
    std::wstring m_sPortal;
    // The portal after its first '_', the whole portal without one.
    std::wstring m_sLinkObject;
    // "region" for a portal holding "tr_", else "portal" for one holding "po_", else empty.
    std::wstring m_sKind;
    // The neighbour; null while the map has no location of that name.
    SMapLocation* m_pTarget = nullptr;

    // A link with its object and kind worked out from the portal; no target.
    static SMapLink Make(const std::wstring& name, const std::wstring& portal);
};

// An explanation shown when a closed location is clicked: the text shows while the logic value is 1.
struct SMapCloseCondition
{
    std::wstring m_sCondition;
    std::wstring m_sGroup = L"find";
    std::wstring m_sTextGroup = L"k_map";
    std::wstring m_sText;
};

struct SMapLocation
{
    std::wstring m_sName;
    std::wstring m_sTitle;
    std::wstring m_sScenePath;
    std::wstring m_sModel;
    std::wstring m_sOpenAction;
    // Worked out when the map opens.
    uint8_t m_bOpened = 0;
    uint8_t m_bHintNear = 0;
    uint8_t m_bHasHint = 0;
    uint8_t m_bPlayerHere = 0;
    uint8_t m_bValid = 0;
    uint8_t m_bHasMorph = 0;
    uint8_t m_bHasCollection = 0;
    uint8_t m_bInMap = 1;
    // -1 not in the part's map-level list; 1 opened, not shown open; 2 and 5 shown open; 3 closed; 0 and 4 not open.
    int32_t m_eState = 0;
    // Counted from 1.
    int32_t m_nPage = 1;
    int32_t m_nParentIndex = -1;
    int32_t m_nIndex = 0;
    std::wstring m_sParent;
    std::wstring m_sAnchorName;
    std::wstring m_sParentOriginal;
    std::vector<SMapLink> m_vecLinks;
    SMapLocation* m_pParent = nullptr;
    // The nearest ancestor on the map, through which a location off the map is shown.
    SMapLocation* m_pAnchor = nullptr;
    SMapLocation* m_pPrev = nullptr;
    int32_t m_nDist = 0;
    int32_t m_nBest = 0;
    int32_t m_nReserved = 0;
    std::unique_ptr<qorgame::CStaticObject3D> m_pOpenModel;
    std::unique_ptr<qorgame::CStaticObject3D> m_pNoOpenModel;
    std::unique_ptr<qorgame::CStaticObject3D> m_pClosedModel;
    std::unique_ptr<qorgame::CStaticObject3D> m_pMiniature;
    std::unique_ptr<qorgame::CStaticObject3D> m_pWayModel;
    std::unique_ptr<qorgame::CStaticObject3D> m_pWayClosedModel;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pDefaultTri;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pMorphTri;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pCollectionTri;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pActionTri;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pPlayerTri;
    std::unique_ptr<qorgame::CTriangleObject3D> m_pLabelTri;
    std::unique_ptr<ParticleEngine::CParticleEffect> m_pActiveEffect;
    std::unique_ptr<ParticleEngine::CParticleEffect> m_pPlayerEffect;
    std::unique_ptr<ParticleEngine::CParticleEffect> m_pActivePlayerEffect;
    float m_fHover = -1.0f;
    // Height of the miniature above the default triangle.
    float m_fZOffset = 75.0f;
    std::wstring m_sPrevLocation;
    uint8_t m_bPrevOpened = 0;
    std::wstring m_sCurrentPageModel;
    // "Empty" draws no way.
    std::wstring m_sEntryPoint;
    uint8_t m_bZeroLengthWay = 0;
    std::vector<SMapCloseCondition> m_vecCloseConditions;
};

class CMap : public qorgame::CGUIForm, public CLogicMapLink, public CSceneMapLink
{
public:
    // Load flags of the logic's map load, and of the go-back model and the effects.
    static constexpr uint32_t kLoadFlags = 0x10001;
    static constexpr uint32_t kEffectFlags = 0x10009;

    CMap();
    ~CMap() override;
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    // --- Loading, texts, screen changes and release (MapLoad.cpp)
    using qorgame::CGUIForm::Load;
    // The engine's form load, through LoadProperty below.
    bool Load(const wchar_t* file, uint32_t flags) override;
    // The form's, then the help page's and the page switcher's.
    bool ReInit() override;
    bool ReInitChangeFov() override;
    // Chooses the go-back zone again; true.
    bool ReInitOnChangeActiveTouch() override;
    // The form's texts, the titles of the locations shown open, the help page's and the page switcher's.
    void ReLoadTexts() override;
    // The resources of the child windows, the locations' models and effects (triangles stay), the plate and the form.
    bool UnLoad(uint32_t flags) override;
    // Destroys everything the map loaded; the tables become empty.
    bool Release(int32_t mode) override;
    // The view of the tap-move mode, drawn by the opening issue; loading asks for it already.
    virtual void UpdateMapView(qorgame::CMouseCursor* cursor, int32_t reserved);

    // --- Links, parents, states and targets (MapLinks.cpp)
    // The travel target of the location whose name or open action is `key`: a location shown open gives its own,
    // any other gives its anchor's when the anchor is shown open (any anchor with anyAnchor). Both outputs emptied
    // first.
    virtual void ResolveLocationTarget(const std::wstring& key, std::wstring& outAction, std::wstring& outName,
                                       bool anyAnchor);
    // The first location whose open action is exactly `name`; empty when none.
    virtual std::wstring FindLocationByOpenAction(const std::wstring& name);
    // Every state from the part's map-level list (the first entry of the exact name), -1 for a location not listed.
    virtual void RefreshLocationStates();
    // The state of the location of that exact name; an unknown name is logged and skipped.
    void SetLocationState(const std::wstring& name, int32_t state) override;
    // Names compared without regard to case. False when the location is unknown (logged) or already links there; a
    // neighbour that is not a location keeps a null target.
    virtual bool AddLink(const std::wstring& location, const std::wstring& neighbour, const std::wstring& portal);
    // False when the location (logged) or the link is missing; the other links keep their order.
    virtual bool RemoveLink(const std::wstring& location, const std::wstring& neighbour);
    // Undoes the changes last first: an added link (value 1) is removed, a removed one (value 0) added back.
    virtual void UndoLinks(std::vector<qorgame::SSosedInfo> changes);
    // The first location of that name (any letter case) takes the parent; false (logged) when none.
    virtual bool SetParentBack(const std::wstring& location, const std::wstring& parent);
    // Every parent back to the one loaded.
    virtual void ResetParentBacks();
    // The developer's switch under which every location counts as opened; the new value.
    virtual bool ToggleAllLocationsOpen();
    virtual void DetachEpisode();

    // --- The logic's link
    void SetEpisod(CBaseEpisod* episode) override;
    void RestoreSosedLinks(std::vector<qorgame::SSosedInfo> list) override;
    void ResetLocationNames() override;
    std::map<std::wstring, CBaseLevel*>& GetSceneTable() override { return m_mapScenes; }
    void ForgetEpisode(CSceneEpisodeLink* episode) override;
    CBaseEpisod* GetEpisod() override { return m_pEpisode; }
    // The action a location click leaves for the episode, and its removal once run.
    std::wstring GetChosenAction() override { return m_sPendingAction; }
    void ClearChosenAction() override { m_sPendingAction.clear(); }
    // The developer's "map" command: every location shown as opened, or back.
    void ToggleDebugDisplay() override { ToggleAllLocationsOpen(); }

    // --- The scenes' link
    void RefreshMarks() override;
    bool AcceptSosed(const std::wstring& name, const std::wstring& param1, const std::wstring& param2) override;
    bool AcceptSosedRemoval(const std::wstring& name, const std::wstring& param1) override;
    bool AcceptParrent(const std::wstring& key, const std::wstring& value) override;
    void Refresh() override;
    bool FindLocation(const std::wstring& name, bool& hasObject, bool& active, int32_t& type) override;
    // The location whose open action is the region's name (FindLocationByOpenAction).
    std::wstring GetLevelNameForRegion(const std::wstring& name) override;
    // Route searches (MapSearch.cpp). The scenes' nearest-hint search takes its last value as the shuffle of equal
    // candidates; its distance and the location it found stay for the next two queries.
    bool HasReachableActiveLocation(const std::wstring& scene) override;
    std::wstring FindNearestHintLocation(CSceneEpisodeLink* episode, int32_t flags, bool shuffle) override;
    float GetHintDistance() override;
    // The name of the location the last hint search settled on; empty when none.
    std::wstring GetHintSceneName() override;
    void StartLocationHint() override;

    // --- Location flags and route searches (MapSearch.cpp)
    // Every location's flags for the episode, and the page switcher's marks and page.
    void UpdateLocations(CBaseEpisod* episode) override;
    bool HasReachableHintLocation(const std::wstring& scene) override;
    void CollectReachableScenes(const std::wstring& name, std::vector<CBaseLevel*>& out) override;
    // True for a scene the map does not know.
    bool HasPortalLink(const std::wstring& scene) override;
    void StoreCurrentLocation(const std::wstring& sceneFile) override;
    // The first big location (state 5) on the map whose scene matches the flags; empty when none.
    virtual std::wstring FindHintLocation(CSceneEpisodeLink* episode, int32_t flags);
    // The region a scene opens is the location whose open action it is.
    std::wstring FindLocationForScene(const std::wstring& scene) override { return FindLocationByOpenAction(scene); }

    // --- Opening, input, drawing and closing (MapWindow.cpp)
    // The episode's map state plays the opening sound, resets the hovers (SetHighlightTimes) and updates the
    // locations before it opens the map: Open does the rest of the opening. The page set is not read.
    void Open(int32_t pageSet) override;
    // Every location's hover.
    void SetHighlightTimes(float time) override;
    // The hovered location.
    void SetSelectedLocation(int32_t index) override { m_nHovered = index; }
    // 0 while fading or steady; 1 once the fade-in or a -1 fade-out has ended, 2 once a -2 fade-out has.
    virtual int32_t UpdateFade(float seconds);
    int32_t UpdateOpening(float seconds) override { return UpdateFade(seconds); }
    int32_t UpdateClosing(float seconds) override { return UpdateFade(seconds); }
    // 1 when the map started closing in this frame.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    void Close() override;
    float GetFade() override { return m_fFade; }
    void SetFade(float fade) override { m_fFade = fade; }
    // factor x the fade for every part of the map.
    virtual void SetMapAlpha(float factor);
    bool Render() override;
    void RenderMap() override { Render(); }
    virtual bool ShowMapTutorialHint();
    virtual bool UpdateMapTutorialHint(const std::wstring& name, float seconds, qorgame::CMouseCursor* cursor);
    virtual bool HideMapTutorialHint();

    // The location of that exact name; null when none.
    SMapLocation* GetLocation(const std::wstring& name) const;

    // --- Members, in their order.
    uint8_t m_bAllOpen = 0;
    std::unique_ptr<CHelpPage> m_pHelpPage;
    // The legend is open: its table shows in place of its open button. Each opening of the map starts it closed.
    bool m_bHelpOpen = false;
    std::unique_ptr<CMapGlobalIco> m_pMarkers;
    float m_fClosedWayFactor = 0.5f;
    std::unique_ptr<CMapAnimation> m_pAnimation;
    std::unique_ptr<CMapPage> m_pPage;
    std::vector<SMapLocation*> m_vecSearchOpen;
    std::vector<SMapLocation*> m_vecSearchDone;
    std::vector<std::unique_ptr<SMapLocation>> m_vecLocations;
    int32_t m_nLocations = 0;
    std::map<std::wstring, CBaseLevel*> m_mapScenes;
    std::map<std::wstring, SMapLocation*> m_mapLocations;
    qorgame::CGUILabel* m_pLabel = nullptr;
    std::unique_ptr<qorgame::CStaticObject3D> m_pPlateRight;
    std::unique_ptr<qorgame::CStaticObject3D> m_pPlateLeft;
    std::unique_ptr<qorgame::CStaticObject3D> m_pPlateRightFade;
    std::unique_ptr<qorgame::CStaticObject3D> m_pPlateLeftFade;
    std::unique_ptr<qorgame::CStaticObject3D> m_pPlateCentre;
    qorgame::CTriangleObject3D* m_pBackZone = nullptr;
    std::unique_ptr<qorgame::CStaticObject3D> m_pBackModel;
    int32_t m_eHintFlash = 0;
    uint8_t m_bNothingHovered = 0;
    int32_t m_eFade = 0;
    int32_t m_nHovered = -1;
    int32_t m_nHintDistance = 0;
    int32_t m_nHintLocation = -1;
    float m_fFade = 0.0f;
    float m_fPhase = 0.0f;
    float m_fAlpha = 1.0f;
    float m_fHintTimer = 0.0f;
    std::wstring m_sPendingAction;
    CBaseEpisod* m_pEpisode = nullptr;
    qorgame::Vec3f m_vHintTarget;
    qorgame::Vec3f m_vViewOffset;
    qorgame::Vec3f m_vZoom = qorgame::Vec3f(1.0f, 1.0f, 1.0f);

protected:
    // The form, its child windows, the plate, then the locations, generated regions, saved changes and anchors.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using qorgame::CGUIForm::LoadProperty;

private:
    // The settings read from the map file before its locations.
    struct SSettings
    {
        std::wstring miniature, open, close, noOpen, way, wayClose;
        bool set2DWay = false;
        std::wstring partPlayer, partActive, partActivePlayer;
        std::wstring defTri, morphTri, collTri, actionTri, playerTri, labelTri;
    };
    void ReadSettings(TiXmlElement* element, SSettings& settings);
    // One "Level": its items, then its models, triangles and effects when it is on the map.
    std::unique_ptr<SMapLocation> ReadLocation(TiXmlElement* level, const SSettings& settings, const std::wstring& qorm,
                                               const std::wstring& qort, uint32_t flags);
    // A location named after each "_reg" link without one.
    void AddRegionLocations();
    // Targets, parents and anchors from the names.
    void ResolveLocationLinks();
    // The panel's go-back zone: its own with touch or a pad or without a big zone, else the big one.
    void ChooseBackZone();
    // Locations, child windows, plate, go-back model and tables, as before the first load.
    void ReleaseMapData();
    // The first location whose name matches without regard to case; null when none.
    SMapLocation* FindLocationNoCase(const std::wstring& name) const;
    // The scene of a location; null when the table has none.
    CBaseLevel* SceneOf(const SMapLocation& location) const;
    // The depth-first walk of the searches. test is asked for every visited location but the start and ends the
    // walk with true; admit answers kAdmit, kSkip or kStop (the walk ends with true) for a link. With needScene a
    // location without a scene is neither tested nor expanded.
    enum class EAdmit
    {
        kSkip,
        kAdmit,
        kStop
    };
    template <class Test, class Admit> bool Walk(SMapLocation* start, bool needScene, Test test, Admit admit);
    // The name of the episode's current scene, or of the map location it was opened for.
    std::wstring CurrentSceneName(CBaseEpisod* episode) const;
    // A location is on its page: the switcher shows its page, and never in game part 2.
    bool OnItsPage(const SMapLocation& location);
    // The name plate of a hovered location.
    void RenderPlate(SMapLocation& location);
};

// The logic's map creator: a new map, not loaded.
std::shared_ptr<CLogicMapLink> MakeMap();
