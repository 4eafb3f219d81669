#pragma once
// The scene effect object of the type word "MOVE_SPLINE", in the least form the scenes rely on: a geometry object whose
// operations the scenes and the action executor call are virtual and do nothing yet (a setter keeps its value). The
// values its loader reads start at the defaults that a missing attribute keeps (made value-initialised by the object
// factory, never zero-filled). The effect objects give it its behaviour and loader. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "objects/BaseGeometryObject.h"
#include "render/Texture.h"

class CROMoveSpline : public qorgame::CBaseGeometryObject
{
public:
    CROMoveSpline();
    ~CROMoveSpline() override;

    // Draws nothing yet: true.
    bool Render() override;
    // Changes nothing yet: 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;

    // The object the spline carries; not owned.
    virtual void SetTargetObject(qorgame::CBaseGeometryObject* object);
    qorgame::CBaseGeometryObject* GetTargetObject() const { return m_pTargetObject; }
    virtual void Play(int32_t mode);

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
    int32_t m_iPlayState = 2;
    std::array<qorcore::CTexture, kFrameTextureCount> m_arFrameTextures;
    // Three further values of the run.
    int32_t m_iParam1 = 1;
    float m_fParam2 = 1.0f;
    float m_fParam3 = 0.2f;

protected:
    qorgame::CBaseGeometryObject* m_pTargetObject = nullptr;
};
