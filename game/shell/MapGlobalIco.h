#pragma once
// The map's icon set: the open and action markers of a location, the player marker, the morph icon and the
// sparkling collection icon, one model each, moved and scaled to every place it is asked to draw at. The map, its
// help legend and its pages draw through it. The icons come from the "Morf", "Collection" and "Player" sections of
// "interface/map/map_anim.xml" of the current part's data folder and the two markers from the map's model file. An
// icon that does not load stays null and is skipped; the set writes no messages. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"

class CMorfing;
class CSimpleFrameAnim;
class TiXmlElement;

// Where and how large an icon draws: it takes the draw scale (x and z; y stays 1), the position, draws, and keeps
// the scale after.
struct SMapDrawPlace
{
    qorgame::Vec3f position;
    qorgame::Vec3f scale = qorgame::Vec3f(1.0f, 1.0f, 1.0f);
    qorgame::Vec3f scaleAfter = qorgame::Vec3f(1.0f, 1.0f, 1.0f);
};

class CMapGlobalIco
{
public:
    // Load flags of every icon.
    static constexpr uint32_t kIconFlags = 0x10009;

    CMapGlobalIco();
    virtual ~CMapGlobalIco();
    CMapGlobalIco(const CMapGlobalIco&) = delete;
    CMapGlobalIco& operator=(const CMapGlobalIco&) = delete;

    // Every icon anew; the markers "s_locationaction" and "s_locationopen" from modelFile with flags | 8. The
    // element and the flag are not read. The collection replay waits 3 to 6 s when there are frame animations.
    virtual void Load(TiXmlElement* element, bool flag, uint32_t flags, const std::wstring& modelFile);
    // The collection replay timer (every 2 to 7 s once it ran out) and the animations, then the morph.
    virtual void Update(float seconds);
    virtual void SetAlpha(float alpha);
    // Each draws only when `draw` is true.
    virtual void RenderMorph(bool draw, SMapDrawPlace place);
    virtual void RenderCollection(bool draw, SMapDrawPlace place);
    virtual void RenderPlayer(SMapDrawPlace place);
    // The open marker when showOpen, then the action marker when showAction and hasAction.
    virtual void RenderLocationMarkers(bool showAction, bool hasAction, bool showOpen, SMapDrawPlace place);
    // 0 without an open marker.
    virtual float GetOpenMarkerAlpha();
    virtual void UnLoad(uint32_t flags);
    virtual void Release();

    // --- Members (all owned; null when not loaded).
    std::unique_ptr<CMorfing> m_pMorph;
    std::unique_ptr<qorgame::CStaticObject3D> m_pMorphStatic;
    std::vector<std::unique_ptr<CSimpleFrameAnim>> m_vecCollectionAnims;
    std::unique_ptr<qorgame::CStaticObject3D> m_pCollectionStatic;
    // Seconds until the collection animations play again.
    float m_fCollectionTimer = 0.0f;
    std::unique_ptr<qorgame::CStaticObject3D> m_pPlayer;
    std::unique_ptr<qorgame::CStaticObject3D> m_pActionMarker;
    std::unique_ptr<qorgame::CStaticObject3D> m_pOpenMarker;
};
