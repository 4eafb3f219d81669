#pragma once
// What the effects that carry models share: the model named by the engine's model attributes of a "Properties"
// element ("NameModel" or "NumberModel", "FileName" defaulting to the file the loader passes, then "Position3D" or
// "Position2D" over the model's stored placement), copies of a template's model, the names of the models an effect
// draws, and the carry that keeps models on the effect object: moving the effect moves its models by the same
// amount, and its world matrix becomes theirs, while a model turned or moved by a scene directly stays so. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/StaticObject3D.h"

class TiXmlElement;

// The element's model, loaded with the stored placement and its position saved; null, silently, when the element
// names no model, and null when the model does not load (the engine reports it).
std::unique_ptr<qorgame::CStaticObject3D> LoadEffectModel(TiXmlElement* element, const std::wstring& defaultFile,
                                                          uint32_t flags);
// A copy of the model with a mesh record of its own; null for null.
std::unique_ptr<qorgame::CStaticObject3D> CopyEffectModel(const qorgame::CStaticObject3D* model);
// Appends the model names the object draws.
void AppendEffectModelNames(qorgame::CBaseObject* model, std::vector<std::wstring>& list);

// An attribute of the element, its name in any letter case; the value stays as it was when the attribute is
// missing, holds no number or (for floats) a value that is not finite.
void ReadEffectFloat(const TiXmlElement* element, const char* name, float& value);
void ReadEffectInt(const TiXmlElement* element, const char* name, int32_t& value);
void ReadEffectBool(const TiXmlElement* element, const char* name, bool& value);

class CEffectCarry
{
public:
    // From now on, moves of the effect count from where it stands.
    void Start(qorgame::CBaseGeometryObject& effect);
    // Puts the effect where its new model stands (when it has one) without moving the model, then starts.
    void Place(qorgame::CBaseGeometryObject& effect, const qorgame::CStaticObject3D* model);
    void Stop() { m_bOn = false; }
    // How far the effect moved since the last call (zero while stopped); the next call counts from here.
    qorgame::Vec3f Moved(qorgame::CBaseGeometryObject& effect);
    // Moves the model by the amount and gives it the effect's world matrix.
    static void Carry(qorgame::CBaseGeometryObject& effect, qorgame::CBaseGeometryObject* model,
                      const qorgame::Vec3f& moved);

private:
    qorgame::Vec3f m_vLast;
    bool m_bOn = false;
};
