#pragma once
// The scene effect object of the type word "MOVE_SPLINE": carries an object along the points of a point set, in
// order, at an even speed along the way, the whole way in Move/"TimeMove" seconds. What it carries is its target
// (attached by an action) or else its own model. At either end it waits Move/"TimeStop1" seconds (with Move/"Rand",
// a time drawn between "TimeStop1" and "TimeStop2"); then, with Move/"Loop", it starts again from the first point,
// otherwise it goes back the way it came; without Move/"Infinity" it stops after one way. Move/"SmoothDir" turns the
// carried object to face its way; Model/"Alpha" is its own model's alpha. The way moves with the object (see
// effects/EffectModel.h). Under two points nothing moves.
//
// "Properties": the model attributes, "NamePoints" (the point set's model) in "FilePoints" (the model file with
// the extension ".qorp"), and the children "Move" and "Model" with the attributes below. Move/"MaxScale",
// "MinScale" and "UpKoef" and Model/"TimeAnim", "zEnable" and "Texture" are read and kept; nothing uses them yet.
// The defaults are the ones a missing attribute keeps (made value-initialised by the object factory, never
// zero-filled). Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectModel.h"
#include "objects/BaseGeometryObject.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "render/Texture.h"

class CROMoveSpline : public qorgame::CBaseGeometryObject
{
public:
    CROMoveSpline();
    ~CROMoveSpline() override;

    using CBaseGeometryObject::Load;
    // The name, the model, the point set and the values; false only for a null element.
    bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // Its own model.
    bool Render() override;
    // One step along the way (see above); 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;
    // Stops where it stands.
    void Stop(int32_t mode) override;

    // The object the spline carries (not owned; null goes back to its own model).
    virtual void SetTargetObject(qorgame::CBaseGeometryObject* object);
    qorgame::CBaseGeometryObject* GetTargetObject() const { return m_pTargetObject; }
    // Starts the way again from the first point, whatever the mode.
    virtual void Play(int32_t mode);
    // The index-th object it carries: 0 is the target, else its own model; null for 1 to 39, beyond, or when it
    // carries nothing.
    qorgame::CBaseGeometryObject* GetMoveObject(int32_t index) const;
    qorgame::CStaticObject3D* GetModel() const { return m_pModel.get(); }
    // The way's points in the scene, as loaded.
    const std::vector<qorgame::Vec3f>& GetPoints() const { return m_vecPoints; }
    // Where on the way it is: 0 at the first point, 1 at the last.
    float GetWayPosition() const { return m_fWay; }

    // The frame textures a spline's model cycles through.
    static constexpr size_t kFrameTextureCount = 40;

    // What the loader reads, by element.
    bool m_bLoop = false;      // Move/"Loop"
    bool m_bRand = true;       // Move/"Rand"
    float m_fMaxScale = 1.0f;  // Move/"MaxScale"
    float m_fMinScale = 1.0f;  // Move/"MinScale"
    float m_fTimeStop1 = 1.0f; // Move/"TimeStop1"
    float m_fTimeStop2 = 1.0f; // Move/"TimeStop2"
    bool m_bSmoothDir = false; // Move/"SmoothDir"
    int32_t m_iUpKoef = 1;     // Move/"UpKoef"
    float m_fTimeMove = 1.0f;  // Move/"TimeMove", seconds
    bool m_bInfinity = true;   // Move/"Infinity"
    float m_fTimeAnim = 1.0f;  // Model/"TimeAnim", seconds
    float m_fAlpha = 1.0f;     // Model/"Alpha"
    bool m_bZEnable = false;   // Model/"zEnable"
    std::wstring m_sTexture;   // Model/"Texture"
    // The run: direction (+1 forward), the current stop, the colour factors and the play state.
    int32_t m_iDirection = 1;
    float m_fCurrentStopTime = 1.0f;
    float m_fColorR = 1.0f;
    float m_fColorG = 1.0f;
    float m_fColorB = 1.0f;
    int32_t m_iPlayState = 2; // 2 moving, 1 waiting at an end, 0 stopped
    std::array<qorcore::CTexture, kFrameTextureCount> m_arFrameTextures;
    // Three further values of the run.
    int32_t m_iParam1 = 1;
    float m_fParam2 = 1.0f;
    float m_fParam3 = 0.2f;

protected:
    void UpdateTempMatrix() override;
    // A scene reloads a shown record's placement: the effect has no mesh of its own, so the reset of its own place
    // must not carry its model to the origin; it stands where its model stands again.
    void LoadTransformForMesh() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;

    qorgame::CBaseGeometryObject* m_pTargetObject = nullptr;

private:
    // The carried object at the way position.
    void PlaceCarried();
    // The stop time at an end.
    float DrawStopTime() const;

    std::unique_ptr<qorgame::CStaticObject3D> m_pModel;
    CEffectCarry m_carry;
    std::vector<qorgame::Vec3f> m_vecPoints;
    // The running length of the way at each point.
    std::vector<float> m_vecLengths;
    qorgame::Vec3f m_vShift;
    float m_fWay = 0.0f;
    float m_fWait = 0.0f;
};
