#pragma once
// The camera: the view and projection of the scene. It keeps its own position, direction and up vectors and
// projection values (not a geometry object), rebuilds its matrices only at Update and only those whose inputs
// changed, and converts between screen pixels of the display mode and world points. The application places it
// and hands GetViewMatrix () and GetProjectionMatrix (true) to the render system's view and projection transforms.
// Conversions treat the matrices as affine (no division by w), so they are exact for orthographic projections.
// Main thread only.

#include <cstdint>

#include "core/QorMath.h"
#include "objects/BaseObject.h"

namespace qorgame
{

enum EProjectionType : int32_t
{
    EPT_ORTHOGRAPHIC = 0,
    EPT_PERSPECTIVE = 1,
};

class CCamera : public CBaseObject
{
public:
    // Orthographic, screen orientation 1 (landscape), identity matrices until the first Update after a change.
    CCamera();
    // Every camera field, the change flags included, with the object base's name, visibility and priority.
    CCamera(const CCamera& other);
    CCamera& operator=(const CCamera& other);
    ~CCamera() override;

    using CBaseObject::Load;
    // Reads nothing; true.
    bool Load(TiXmlElement* element, uint32_t flags) override;
    bool Render() override;
    // UpdateMatrix (); 0.
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;

    // Each stores the value and marks the projection changed; the orientation only when it differs.
    virtual void SetProjectionType(EProjectionType type);
    virtual void SetFovY(float fovY);
    virtual void SetFovX(float fovX);
    virtual void SetNearDist(float nearDist);
    virtual void SetFarDist(float farDist);
    virtual void SetWideKoef(float x, float y);
    virtual void SetOrientationScreen(uint32_t orientation);
    virtual EProjectionType GetProjectionType();
    virtual float GetFovY();
    virtual float GetFovX();
    virtual float GetNearDist();
    virtual float GetFarDist();
    virtual float GetWideKoefX();
    virtual float GetWideKoefY();
    virtual uint32_t GetOrientationScreen();
    // A null pointer leaves that vector; each other one marks the view changed.
    virtual void SetDirection(const qormath::Vec3<float>* direction, const qormath::Vec3<float>* up);
    virtual void SetPosition(const qormath::Vec3<float>* position);
    virtual qormath::Vec3<float> GetDirection();
    virtual qormath::Vec3<float> GetUp();
    // Always (1, 0, 0): no operation changes it.
    virtual qormath::Vec3<float> GetRight();
    virtual qormath::Vec3<float> GetPosition();
    // True: with the wide coefficients; false: without them.
    virtual qormath::Mat4<float>* GetProjectionMatrix(bool wide);
    virtual qormath::Mat4<float>* GetViewMatrix();
    // Screen pixels to world points. Here true means without the wide coefficients (the opposite of
    // GetProjectionMatrix). The ortho forms use an orthographic projection of the given area (or the render
    // system's orthographic area). Zero when the display mode has no size.
    virtual qormath::Vec3<float> OrthoScreenToWorld(const qormath::Vec2<float>& screen, bool noWide);
    virtual qormath::Vec3<float> OrthoScreenToWorld(float width, float height, const qormath::Vec2<float>& screen,
                                                    bool noWide);
    virtual qormath::Vec3<float> ScreenToWorld(const qormath::Vec2<float>& screen, bool noWide);
    // World points to screen pixels; zero when the display mode has no size.
    virtual qormath::Vec2<float> WorldToOrthoScreen(const qormath::Vec3<float>& world, bool noWide);
    virtual qormath::Vec2<float> WorldToOrthoScreen(float width, float height, const qormath::Vec3<float>& world,
                                                    bool noWide);
    virtual qormath::Vec2<float> WorldToScreen(const qormath::Vec3<float>& world, bool noWide);
    // The view and the projection, each when it changed; then both change flags are cleared.
    virtual void UpdateMatrix();

protected:
    void UpdateView();
    void UpdateProject();

    bool m_bChangeProject = false;
    bool m_bChangeView = false;
    qormath::Vec3<float> m_vRight{1.0f, 0.0f, 0.0f};
    qormath::Vec3<float> m_vUp{0.0f, 1.0f, 0.0f};
    qormath::Vec3<float> m_vDirection{0.0f, 0.0f, 1.0f};
    qormath::Vec3<float> m_vPosition;
    qormath::Mat4<float> m_matView;
    qormath::Mat4<float> m_matProject;
    qormath::Mat4<float> m_matProjectNoWide;
    float m_fFovY = 0.0f;
    float m_fFovX = 0.0f;
    float m_fNearDist = 1.0f;
    float m_fFarDist = 100.0f;
    float m_fWideKoefX = 1.0f;
    float m_fWideKoefY = 1.0f;
    uint32_t m_uOrientationScreen = 1;
    EProjectionType m_eProjectionType = EPT_ORTHOGRAPHIC;
};

} // namespace qorgame
