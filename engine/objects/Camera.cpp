#include "objects/Camera.h"

#include "objects/GeometryMath.h"
#include "objects/ObjectRenderSystem.h"
#include "system/FrameCode.h"

namespace qorgame
{

namespace
{
// The display mode's size, false when it has none (no device yet).
bool ModeSize(float& width, float& height)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (rs == nullptr)
    {
        return false;
    }
    width = static_cast<float>(rs->GetModeWidth());
    height = static_cast<float>(rs->GetModeHeight());
    return width > 0.0f && height > 0.0f;
}

Vec3f DevicePoint(const qormath::Vec2<float>& screen, float width, float height)
{
    return Vec3f(2.0f * screen.x / width - 1.0f, 1.0f - 2.0f * screen.y / height, 0.0f);
}

qormath::Vec2<float> ScreenPoint(float u, float v, float width, float height)
{
    return qormath::Vec2<float>(width * (u + 1.0f) * 0.5f, height * (1.0f - v) * 0.5f);
}
} // namespace

CCamera::CCamera()
{
    m_matView.Identity();
    m_matProject.Identity();
    m_matProjectNoWide.Identity();
}

CCamera::CCamera(const CCamera& other) : CBaseObject(other)
{
    CCamera::operator=(other);
}

CCamera& CCamera::operator=(const CCamera& other)
{
    if (this == &other)
    {
        return *this;
    }
    CBaseObject::operator=(other);
    m_bChangeProject = other.m_bChangeProject;
    m_bChangeView = other.m_bChangeView;
    m_vRight = other.m_vRight;
    m_vUp = other.m_vUp;
    m_vDirection = other.m_vDirection;
    m_vPosition = other.m_vPosition;
    m_matView = other.m_matView;
    m_matProject = other.m_matProject;
    m_matProjectNoWide = other.m_matProjectNoWide;
    m_fFovY = other.m_fFovY;
    m_fFovX = other.m_fFovX;
    m_fNearDist = other.m_fNearDist;
    m_fFarDist = other.m_fFarDist;
    m_fWideKoefX = other.m_fWideKoefX;
    m_fWideKoefY = other.m_fWideKoefY;
    m_uOrientationScreen = other.m_uOrientationScreen;
    m_eProjectionType = other.m_eProjectionType;
    return *this;
}

CCamera::~CCamera() = default;

bool CCamera::Load(TiXmlElement* element, uint32_t flags)
{
    return true;
}

bool CCamera::Render()
{
    return true;
}

int32_t CCamera::Update(float seconds, CMouseCursor* cursor)
{
    UpdateMatrix();
    return 0;
}

bool CCamera::Release(int32_t mode)
{
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Projection and placement

void CCamera::SetProjectionType(EProjectionType type)
{
    m_eProjectionType = type;
    m_bChangeProject = true;
}

void CCamera::SetFovY(float fovY)
{
    m_fFovY = fovY;
    m_bChangeProject = true;
}

void CCamera::SetFovX(float fovX)
{
    m_fFovX = fovX;
    m_bChangeProject = true;
}

void CCamera::SetNearDist(float nearDist)
{
    m_fNearDist = nearDist;
    m_bChangeProject = true;
}

void CCamera::SetFarDist(float farDist)
{
    m_fFarDist = farDist;
    m_bChangeProject = true;
}

void CCamera::SetWideKoef(float x, float y)
{
    m_fWideKoefX = x;
    m_fWideKoefY = y;
    m_bChangeProject = true;
}

void CCamera::SetOrientationScreen(uint32_t orientation)
{
    if (orientation != m_uOrientationScreen)
    {
        m_uOrientationScreen = orientation;
        m_bChangeProject = true;
    }
}

EProjectionType CCamera::GetProjectionType()
{
    return m_eProjectionType;
}

float CCamera::GetFovY()
{
    return m_fFovY;
}

float CCamera::GetFovX()
{
    return m_fFovX;
}

float CCamera::GetNearDist()
{
    return m_fNearDist;
}

float CCamera::GetFarDist()
{
    return m_fFarDist;
}

float CCamera::GetWideKoefX()
{
    return m_fWideKoefX;
}

float CCamera::GetWideKoefY()
{
    return m_fWideKoefY;
}

uint32_t CCamera::GetOrientationScreen()
{
    return m_uOrientationScreen;
}

void CCamera::SetDirection(const qormath::Vec3<float>* direction, const qormath::Vec3<float>* up)
{
    if (direction != nullptr)
    {
        m_vDirection = *direction;
        m_bChangeView = true;
    }
    if (up != nullptr)
    {
        m_vUp = *up;
        m_bChangeView = true;
    }
}

void CCamera::SetPosition(const qormath::Vec3<float>* position)
{
    if (position != nullptr)
    {
        m_vPosition = *position;
        m_bChangeView = true;
    }
}

qormath::Vec3<float> CCamera::GetDirection()
{
    return m_vDirection;
}

qormath::Vec3<float> CCamera::GetUp()
{
    return m_vUp;
}

qormath::Vec3<float> CCamera::GetRight()
{
    return m_vRight;
}

qormath::Vec3<float> CCamera::GetPosition()
{
    return m_vPosition;
}

QOR_FRAME_CODE qormath::Mat4<float>* CCamera::GetProjectionMatrix(bool wide)
{
    return wide ? &m_matProject : &m_matProjectNoWide;
}

QOR_FRAME_CODE qormath::Mat4<float>* CCamera::GetViewMatrix()
{
    return &m_matView;
}

// ---------------------------------------------------------------------------------------------------------------
// Matrices

void CCamera::UpdateMatrix()
{
    if (m_bChangeView)
    {
        UpdateView();
    }
    if (m_bChangeProject)
    {
        UpdateProject();
    }
    m_bChangeView = false;
    m_bChangeProject = false;
}

void CCamera::UpdateView()
{
    qormath::MatrixLookAtLH(&m_matView, &m_vPosition, &m_vDirection, &m_vUp);
}

void CCamera::UpdateProject()
{
    const float n = m_fNearDist;
    const float f = m_fFarDist;
    const float w = m_fFovX;
    const float h = m_fFovY;
    const float kx = m_fWideKoefX;
    const float ky = m_fWideKoefY;
    const bool orthographic = m_eProjectionType == EPT_ORTHOGRAPHIC;
    if (!orthographic && m_eProjectionType != EPT_PERSPECTIVE)
    {
        return;
    }
    // The frustum's width and height map to 2 (at the near plane for a perspective), the wide matrix's scaled by
    // the coefficients: its x scale takes the y coefficient and its y scale the x one.
    const float scale = orthographic ? 2.0f : 2.0f * n;
    m_matProject.Identity();
    m_matProjectNoWide.Identity();
    m_matProject.m[0][0] = scale / (ky * w);
    m_matProject.m[1][1] = scale / (kx * h);
    m_matProjectNoWide.m[0][0] = scale / w;
    m_matProjectNoWide.m[1][1] = scale / h;
    for (Mat4f* m : {&m_matProject, &m_matProjectNoWide})
    {
        if (orthographic)
        {
            m->m[2][2] = 1.0f / (f - n);
            m->m[3][2] = -n / (f - n);
        }
        else
        {
            m->m[2][2] = f / (f - n);
            m->m[2][3] = 1.0f;
            m->m[3][2] = -n * f / (f - n);
            // A perspective projection carries the depth into w; nothing of w may stay in row 3.
            m->m[3][3] = 0.0f;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Conversions

qormath::Vec3<float> CCamera::ScreenToWorld(const qormath::Vec2<float>& screen, bool noWide)
{
    float width = 0.0f, height = 0.0f;
    if (!ModeSize(width, height))
    {
        return Vec3f();
    }
    const Mat4f toWorld = InverseMatrix(noWide ? m_matProjectNoWide : m_matProject) * InverseMatrix(m_matView);
    return TransformPoint(DevicePoint(screen, width, height), toWorld);
}

qormath::Vec3<float> CCamera::OrthoScreenToWorld(float areaWidth, float areaHeight, const qormath::Vec2<float>& screen,
                                                 bool noWide)
{
    float width = 0.0f, height = 0.0f;
    if (!ModeSize(width, height))
    {
        return Vec3f();
    }
    Mat4f ortho = IdentityMatrix();
    ortho.m[0][0] = noWide ? 2.0f / areaWidth : 2.0f / (areaWidth * m_fWideKoefX);
    ortho.m[1][1] = noWide ? 2.0f / areaHeight : 2.0f / (areaHeight * m_fWideKoefY);
    ortho.m[2][2] = 1.0f / (m_fFarDist - m_fNearDist);
    ortho.m[3][2] = -m_fNearDist / (m_fFarDist - m_fNearDist);
    const Mat4f toWorld = InverseMatrix(ortho) * InverseMatrix(m_matView);
    return TransformPoint(DevicePoint(screen, width, height), toWorld);
}

qormath::Vec3<float> CCamera::OrthoScreenToWorld(const qormath::Vec2<float>& screen, bool noWide)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (rs == nullptr)
    {
        return Vec3f();
    }
    return OrthoScreenToWorld(rs->GetOrthoFovX(), rs->GetOrthoFovY(), screen, noWide);
}

qormath::Vec2<float> CCamera::WorldToScreen(const qormath::Vec3<float>& world, bool noWide)
{
    float width = 0.0f, height = 0.0f;
    if (!ModeSize(width, height))
    {
        return qormath::Vec2<float>();
    }
    const Vec3f device = TransformPoint(TransformPoint(world, m_matView), noWide ? m_matProjectNoWide : m_matProject);
    return ScreenPoint(device.x, device.y, width, height);
}

qormath::Vec2<float> CCamera::WorldToOrthoScreen(float areaWidth, float areaHeight, const qormath::Vec3<float>& world,
                                                 bool noWide)
{
    float width = 0.0f, height = 0.0f;
    if (!ModeSize(width, height))
    {
        return qormath::Vec2<float>();
    }
    const Vec3f view = TransformPoint(world, m_matView);
    const float w = noWide ? areaWidth : areaWidth * m_fWideKoefX;
    const float h = noWide ? areaHeight : areaHeight * m_fWideKoefY;
    return ScreenPoint(view.x * 2.0f / w, view.y * 2.0f / h, width, height);
}

qormath::Vec2<float> CCamera::WorldToOrthoScreen(const qormath::Vec3<float>& world, bool noWide)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (rs == nullptr)
    {
        return qormath::Vec2<float>();
    }
    return WorldToOrthoScreen(rs->GetOrthoFovX(), rs->GetOrthoFovY(), world, noWide);
}

} // namespace qorgame
