#pragma once
// The animated decoration set of the map and the diary: key-frame animations, swaying objects, falling leaves, light
// rays, reflections, particle effects and extra static models that are not part of the owner's form. The set loads
// them from one XML file and lets its owner update, fade, place and draw them as one group. Static models are
// addressed by their index in the file's order of "STATIC" elements (the diary draws numbers 1 and 2).
//
// File: root "Objects", any number of "Object" elements with "Type" and a "Properties" child (element and attribute
// names in any letter case, type words exact). The seven effect words are read in a first pass, "STATIC" in a
// second, so neither kind takes a place in the other's list. An "Object" without "Type" is ignored with a warning.
// The set itself logs nothing else; the objects' own loaders report. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"

class TiXmlElement;

class CMapAnimation
{
public:
    CMapAnimation();
    virtual ~CMapAnimation();
    CMapAnimation(const CMapAnimation&) = delete;
    CMapAnimation& operator=(const CMapAnimation&) = delete;

    // Builds the set from the XML file at xmlPath; the objects take their models from modelFile (a mesh file such
    // as "projectmap.qorm") and load with flags | 8. A set that holds objects releases them first. The element and
    // the flag are not read. A missing file or root leaves the set empty.
    virtual void Load(TiXmlElement* element, bool flag, uint32_t flags, const std::wstring& modelFile,
                      const std::wstring& xmlPath);
    // Every "MAX_ANIM" and "MAX_ANIM2" loops from its first frame and is updated once with time 0.
    virtual void RestartKeyframeAnimations();
    // With false every particle effect starts (true, 0); with true nothing happens.
    virtual void StartParticleEffects(bool flag);
    // The world matrix of every effect and every static model.
    virtual void SetWorldMatrix(const qorgame::Mat4f& matrix);
    // Every effect, with no cursor.
    virtual void Update(float seconds);
    // Every effect and every static model.
    virtual void SetAlpha(float alpha);
    virtual void RenderEffects();
    virtual void RenderStatics();
    // The static model of that index; nothing for an index outside the list.
    virtual void RenderStatic(int32_t index);
    // Every object's resources; the lists stay.
    virtual void UnLoad(uint32_t flags);
    // Destroys every object; both lists become empty.
    virtual void Release();

    const std::vector<std::unique_ptr<qorgame::CBaseGeometryObject>>& GetEffects() const { return m_effects; }
    const std::vector<std::unique_ptr<qorgame::CStaticObject3D>>& GetStatics() const { return m_statics; }

private:
    std::vector<std::unique_ptr<qorgame::CBaseGeometryObject>> m_effects;
    std::vector<std::unique_ptr<qorgame::CStaticObject3D>> m_statics;
};
