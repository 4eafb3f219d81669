#pragma once
// One record of a scene's object table: the object drawn for it, its pick mesh, the names it is found by, the live
// flags the scene draws and picks by, its logic state, the scene modes it takes part in and its swing motion. The
// objects pointed to belong to the scene (it deletes them when it unloads or releases), except a form record's
// object, which the scene's form owns; the alpha-truncation sources are borrowed from other records. Records are
// copied whole when the table grows. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/QorMath.h"

namespace qorgame
{
class CBaseObject;
class CStaticObject3D;
} // namespace qorgame

class CMaxAnim;
class CMaxAnim2;

struct SBackObject
{
    qorgame::CBaseObject* m_pModel = nullptr;
    // Sources whose alpha masks the model while it is drawn; not owned.
    qorgame::CStaticObject3D* m_pTruncateModel = nullptr;
    CMaxAnim* m_pTruncateMaxAnim = nullptr;
    CMaxAnim2* m_pTruncateMaxAnim2 = nullptr;
    // The pick mesh (a triangle object).
    qorgame::CBaseObject* m_pTriangle = nullptr;
    std::wstring m_sNameModel;
    std::wstring m_sTriangleModel;
    // Drawn and picked only while set.
    uint8_t m_bVisible = 1;
    // The pick mesh answers the pointer only while set.
    uint8_t m_bActive = 0;
    // 0 inactive, 1 active (can be clicked), 3 solved.
    int32_t m_iState = 0;
    // A plain static model is loaded for the record from the render mesh file.
    uint8_t m_bStaticModel = 0;
    // Turn about the model's own Y axis, radians per second.
    float m_fSpeed = 0.0f;
    // Takes the scene's world matrix; 0 for form records.
    uint8_t m_bFollowWorld = 1;
    uint8_t m_bRender2D = 0;
    uint8_t m_bDepthTest = 0;
    uint8_t m_bCustomRender = 0;
    uint8_t m_bUpdate = 1;
    // 0 to 4: the pass that draws the record and whether it is drawn as a glow.
    int32_t m_iTopRender = 0;
    // The object is a plain static model: a typed lookup of another class on it is not reported.
    uint8_t m_bPlainModel = 1;
    // Click-through: a hit is handled even when a higher record is hit too.
    uint8_t m_bActivateFlag = 0;
    // The object belongs to the scene form: never deleted by the scene, no pick mesh loaded for it.
    uint8_t m_bFormObject = 0;
    // Non-zero: the record keeps its own transform instead of the scene's world matrix.
    int32_t m_iKeepMatrix = 0;
    uint8_t m_bVideo = 0;
    uint8_t m_bNoRender = 0;
    // The model is not updated while set.
    uint8_t m_bNoUpdate = 0;
    // Swing motion: a non-zero angular frequency makes the frame update swing the record.
    float m_fSwingFreq = 0.0f;
    float m_fSwingOffsetX = 0.0f;
    float m_fSwingOffsetZ = 0.0f;
    float m_fSwingAmplitude = 1.0f;
    qormath::Vec3<float> m_vSwingBase;
    float m_fSwingPhase1 = 0.0f;
    float m_fSwingPhase2 = 0.0f;
    // The scene modes the record takes part in; empty means every mode.
    std::vector<int32_t> m_arModes;
};
