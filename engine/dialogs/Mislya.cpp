#include "dialogs/Mislya.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectRenderSystem.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

SColorMaterial WhiteMaterial()
{
    SColorMaterial material;
    material.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
    material.ambient = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
    return material;
}

uint32_t AlphaByte(float alpha)
{
    const float clamped = std::min(std::max(alpha, 0.0f), 1.0f);
    return static_cast<uint32_t>(std::floor(clamped * 255.0f));
}

void ReadFloat(const TiXmlElement* element, const char* name, float& target)
{
    if (const TiXmlAttribute* a = FindAttributeUpper(element, name))
    {
        target = FloatValue(a);
    }
}

std::wstring ReadText(const TiXmlElement* element, const char* name)
{
    const TiXmlAttribute* a = FindAttributeUpper(element, name);
    return a != nullptr ? ValueUnicode(a) : std::wstring();
}

} // namespace

float NearWhole(float x)
{
    const float whole = std::trunc(x);
    const float fraction = x - whole;
    if (x >= 0.0f && fraction > 0.5f)
    {
        return whole + 1.0f;
    }
    if (x < 0.0f && fraction < -0.5f)
    {
        return whole - 1.0f;
    }
    return whole;
}

CMislya::CMislya() : CBaseGeometryObject(true), m_Material(WhiteMaterial())
{
    m_bVisible = false;
}

CMislya::CMislya(const CMislya& other) : CBaseGeometryObject(other)
{
    *this = other;
}

CMislya& CMislya::operator=(const CMislya& other)
{
    if (this == &other)
    {
        return *this;
    }
    CBaseGeometryObject::operator=(other);
    m_fWidthLeft = other.m_fWidthLeft;
    m_fWidthCenter = other.m_fWidthCenter;
    m_fWidthRight = other.m_fWidthRight;
    m_fHeightTop = other.m_fHeightTop;
    m_fHeightCenter = other.m_fHeightCenter;
    m_fHeightBottom = other.m_fHeightBottom;
    m_fDuLeft = other.m_fDuLeft;
    m_fDuCenter = other.m_fDuCenter;
    m_fDuRight = other.m_fDuRight;
    m_fDu = other.m_fDu;
    m_fDvTop = other.m_fDvTop;
    m_fDvCenter = other.m_fDvCenter;
    m_fDvBottom = other.m_fDvBottom;
    m_fDv = other.m_fDv;
    m_fStretchWidth = other.m_fStretchWidth;
    m_fStretchHeight = other.m_fStretchHeight;
    m_fTextTop = other.m_fTextTop;
    m_fTextBottom = other.m_fTextBottom;
    m_fTextY = other.m_fTextY;
    m_fTextX = other.m_fTextX;
    m_TextureFrame = other.m_TextureFrame;
    m_TextureTail = other.m_TextureTail;
    m_iRenderSettings = other.m_iRenderSettings;
    m_iDeclaration = other.m_iDeclaration;
    m_Material = other.m_Material;
    m_RectInner = other.m_RectInner;
    m_RectText = other.m_RectText;
    m_Font = other.m_Font;
    m_InfoText = other.m_InfoText;
    m_sText = other.m_sText;
    m_iWrapMode = other.m_iWrapMode;
    m_sWrapString = other.m_sWrapString;
    m_fFixedWidth = other.m_fFixedWidth;
    m_fMaxLength = other.m_fMaxLength;
    m_sTextSource = other.m_sTextSource;
    m_Buffer = other.m_Buffer;
    m_Vertices = other.m_Vertices;
    m_iTailColumn = other.m_iTailColumn;
    m_iTailRow = other.m_iTailRow;
    m_iState = other.m_iState;
    m_fScaleFrom = other.m_fScaleFrom;
    m_fScaleTo = other.m_fScaleTo;
    m_fTextAlphaFrom = other.m_fTextAlphaFrom;
    m_fTextAlphaTo = other.m_fTextAlphaTo;
    m_fFrameAlphaFrom = other.m_fFrameAlphaFrom;
    m_fFrameAlphaTo = other.m_fFrameAlphaTo;
    m_fElapsed = other.m_fElapsed;
    m_fDuration = other.m_fDuration;
    m_dwHFlags = other.m_dwHFlags;
    m_dwVFlags = other.m_dwVFlags;
    m_dwDock = other.m_dwDock;
    m_iDesignWidth = other.m_iDesignWidth;
    m_iDesignHeight = other.m_iDesignHeight;
    return *this;
}

CMislya::~CMislya()
{
    CMislya::Release(0);
}

void CMislya::ResetMeasures()
{
    m_fWidthLeft = m_fWidthCenter = m_fWidthRight = 0;
    m_fHeightTop = m_fHeightCenter = m_fHeightBottom = 0;
    m_fDuLeft = m_fDuCenter = m_fDuRight = m_fDu = 0;
    m_fDvTop = m_fDvCenter = m_fDvBottom = m_fDv = 0;
    m_fStretchWidth = m_fStretchHeight = 0;
    m_fTextTop = m_fTextBottom = m_fTextY = m_fTextX = 0;
}

void CMislya::ReadProperty(const TiXmlElement* property, uint32_t flags)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    const std::wstring frame = ReadText(property, "RamkaTexture");
    if (!frame.empty())
    {
        rs->LoadTexture(frame.c_str(), m_TextureFrame, flags, QOR_USAGE_DEFAULT);
    }
    const std::wstring tail = ReadText(property, "MisliTexture");
    if (!tail.empty())
    {
        rs->LoadTexture(tail.c_str(), m_TextureTail, flags, QOR_USAGE_DEFAULT);
    }
    const std::wstring render = ReadText(property, "RenderName");
    if (!render.empty())
    {
        m_iRenderSettings = rs->GetRenderSettingsID(render);
    }
    ReadFloat(property, "RamkaWidthLeft", m_fWidthLeft);
    ReadFloat(property, "RamkaWidthCenter", m_fWidthCenter);
    ReadFloat(property, "RamkaWidthRight", m_fWidthRight);
    // One attribute gives both the top and the bottom row.
    ReadFloat(property, "RamkaHeightTop", m_fHeightTop);
    ReadFloat(property, "RamkaHeightTop", m_fHeightBottom);
    ReadFloat(property, "RamkaHeightCenter", m_fHeightCenter);
    ReadFloat(property, "T_du_left", m_fDuLeft);
    ReadFloat(property, "T_du_center", m_fDuCenter);
    ReadFloat(property, "T_du_right", m_fDuRight);
    ReadFloat(property, "T_du", m_fDu);
    ReadFloat(property, "T_dv_top", m_fDvTop);
    ReadFloat(property, "T_dv_center", m_fDvCenter);
    ReadFloat(property, "T_dv_bottom", m_fDvBottom);
    ReadFloat(property, "T_dv", m_fDv);
    ReadFloat(property, "TextIntervalX", m_fTextX);
    ReadFloat(property, "TextIntervalY", m_fTextY);
    m_fTextTop = m_fTextY;
    m_fTextBottom = m_fTextY;
    ReadFloat(property, "TextIntervalTop", m_fTextTop);
    ReadFloat(property, "TextIntervalBottom", m_fTextBottom);
}

bool CMislya::Load(TiXmlElement* element, uint32_t flags)
{
    m_bVisible = false;
    Release(0);
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Null xml element.");
        return false;
    }
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (const TiXmlElement* property = FirstChildElementUpper(element, "Property"))
    {
        ReadProperty(property, flags);
        if (const TiXmlElement* font = FirstChildElementUpper(property, "Font"))
        {
            SInitInfoFont info;
            LoadInitInfoFont(info, font);
            if (!CreateFontFromInitInfo(m_Font, info, flags))
            {
                QOR_LOG_ERROR("", L"Init text font.");
                return false;
            }
        }
        if (const TiXmlElement* text = FirstChildElementUpper(property, "Text"))
        {
            LoadInitInfoTextWithModel(m_InfoText, text, L"", L"");
        }
    }
    if (m_iRenderSettings < 0)
    {
        m_iRenderSettings = rs->GetRenderSettingsID(L"MT_MISLYA");
    }
    m_iDeclaration = rs->GetDeclarationID(L"XYZTex1");
    if (m_iDeclaration < 0)
    {
        QOR_LOG_ERROR("", L"No find declaration XYZTex1");
        return false;
    }
    m_fStretchWidth = m_TextureFrame.Empty() ? 0.0f : m_TextureFrame.GetWidth() * m_fDu * 0.5f;
    m_fStretchHeight = m_TextureFrame.Empty() ? 0.0f : m_TextureFrame.GetHeight() * m_fDv * 0.5f;
    if (!rs->CreateVertexBuffer(kBufferBytes, kFloatsPerVertex * sizeof(float), QOR_USAGE_REWRITTEN, 0x102,
                                m_Vertices.data(), m_Buffer))
    {
        QOR_LOG_ERROR("", L"Mislya Load. Create Vertex Buffer");
        return false;
    }
    return true;
}

bool CMislya::Load(uint32_t flags)
{
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.Load(flags);
    }
    if ((flags & 0x00FF0000u) != 0)
    {
        m_TextureFrame.Load(flags);
        m_TextureTail.Load(flags);
    }
    return true;
}

bool CMislya::UnLoad(uint32_t flags)
{
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.UnLoad(flags);
    }
    if ((flags & 0x00FF0000u) != 0)
    {
        m_TextureFrame.UnLoad(flags);
        m_TextureTail.UnLoad(flags);
    }
    return true;
}

void CMislya::GenMislya(int32_t kind, const wchar_t* text, uint32_t hFlags, uint32_t vFlags, int32_t wrapMode,
                        const wchar_t* wrapString, float maxLength, float fixedWidth)
{
    if (kind == 1)
    {
        const float kw = GetObjectRenderSystem()->GetKW();
        if (kw != 0.0f)
        {
            maxLength /= kw;
            fixedWidth /= kw;
        }
        kind = 2;
    }
    if (kind != 0 && kind != 2)
    {
        return;
    }
    const std::wstring source = text != nullptr ? text : L"";
    const std::wstring prefix = wrapString != nullptr ? wrapString : L"";
    m_sText = source;
    m_sTextSource = source;
    m_iWrapMode = wrapMode;
    m_sWrapString = prefix;
    m_fFixedWidth = fixedWidth;
    m_fMaxLength = maxLength;

    float k = 1.0f;
    if ((m_dwDock & 0x100u) != 0 && m_iDesignWidth > 0)
    {
        qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
        k = std::min(rs->GetOrthoFovX(), rs->GetSizeGraphicsX()) / static_cast<float>(m_iDesignWidth);
    }
    float width = 0.0f;
    float height = 0.0f;
    const float wrapLimit = NearWhole(k * maxLength);
    if (fixedWidth == 0.0f)
    {
        if (wrapMode != 0)
        {
            m_sText = m_Font.InsertPerenos(0, kCoordUnits3D, source, wrapLimit, wrapMode, prefix, 0, 0.0f, 1.0f);
        }
        m_Font.GetTextLength(0, kCoordUnits3D, m_sText, width, height);
        width += 2.0f;
    }
    else
    {
        const float sx = NearWhole(k * fixedWidth);
        if (wrapMode != 0)
        {
            const float wrapWidth = (sx >= wrapLimit && maxLength > 0.0f) ? wrapLimit : sx;
            m_sText = m_Font.InsertPerenos(0, kCoordUnits3D, source, wrapWidth, wrapMode, prefix, 0, 0.0f, 1.0f);
        }
        m_Font.GetTextLength(0, kCoordUnits3D, m_sText, width, height);
        if (sx > 0.0f)
        {
            width = sx;
        }
    }
    height += 2.0f;
    GenMislyaEx(width, height, hFlags, vFlags);
}

void CMislya::WriteQuad(int row, int column, const float* xs, const float* zs, const float* us0, const float* us1,
                        const float* vs0, const float* vs1)
{
    const float x0 = xs[column], x1 = xs[column + 1];
    const float z0 = zs[row], z1 = zs[row + 1];
    const float u0 = us0[column], u1 = us1[column];
    const float v0 = vs0[row], v1 = vs1[row];
    const float corners[6][4] = {{x0, z0, u0, v0}, {x0, z1, u0, v1}, {x1, z0, u1, v0},
                                 {x0, z1, u0, v1}, {x1, z1, u1, v1}, {x1, z0, u1, v0}};
    float* out = m_Vertices.data() + (row * kGrid + column) * 6 * kFloatsPerVertex;
    for (const auto& c : corners)
    {
        *out++ = c[0];
        *out++ = 0.0f;
        *out++ = c[1];
        *out++ = c[2];
        *out++ = c[3];
    }
}

void CMislya::GenMislyaEx(float& w, float& h, uint32_t hFlags, uint32_t vFlags)
{
    m_iTailColumn = -1;
    m_iTailRow = -1;
    w = std::max(w, m_fWidthCenter);
    h = std::max(h, m_fHeightCenter);

    qormath::Rect2<float>& in = m_RectInner;
    in.left = m_fWidthLeft;
    in.top = -m_fHeightTop;
    in.right = m_fWidthLeft + w + 2.0f * m_fTextX;
    in.bottom = -m_fHeightTop - m_fTextTop - h - m_fTextBottom;
    in.width = w + 2.0f * m_fTextX;
    in.height = m_fTextTop + h + m_fTextBottom;
    m_RectText.left = m_fWidthLeft + m_fTextX;
    m_RectText.top = -m_fHeightTop - m_fTextTop;
    m_RectText.right = m_fWidthLeft + m_fTextX + w;
    m_RectText.bottom = -m_fHeightTop - m_fTextTop - h;

    const float outerW = in.width + m_fWidthLeft + m_fWidthRight;
    const float outerH = in.height + m_fHeightTop + m_fHeightBottom;
    m_iTailColumn = 0;
    m_iTailRow = 0;
    float shiftX = 0.0f;
    float shiftZ = 0.0f;
    if ((hFlags & 1u) != 0)
    {
        m_iTailColumn = 2;
        shiftX = outerW / 2.0f;
    }
    else if ((hFlags & 2u) != 0)
    {
        m_iTailColumn = 4;
        shiftX = outerW;
    }
    if ((vFlags & 4u) != 0)
    {
        m_iTailRow = 2;
        shiftZ = outerH / 2.0f;
    }
    else if ((vFlags & 8u) != 0)
    {
        m_iTailRow = 4;
        shiftZ = outerH;
    }
    // Left moves x down; up moves z up.
    in.left -= shiftX;
    in.right -= shiftX;
    m_RectText.left -= shiftX;
    m_RectText.right -= shiftX;
    in.top += shiftZ;
    in.bottom += shiftZ;
    m_RectText.top += shiftZ;
    m_RectText.bottom += shiftZ;
    if (m_iTailColumn == 2 && m_iTailRow == 2)
    {
        m_iTailColumn = -1;
        m_iTailRow = -1;
    }

    const float xs[6] = {in.left - m_fWidthLeft,
                         in.left,
                         in.left + in.width / 2.0f - m_fWidthCenter / 2.0f,
                         in.left + in.width / 2.0f + m_fWidthCenter / 2.0f,
                         in.right,
                         in.right + m_fWidthRight};
    const float zs[6] = {in.top + m_fHeightTop,
                         in.top,
                         in.top - in.height / 2.0f + m_fHeightCenter / 2.0f,
                         in.bottom + in.height / 2.0f - m_fHeightCenter / 2.0f,
                         in.bottom,
                         in.bottom - m_fHeightBottom};
    const float u[6] = {
        0.0f, m_fDuLeft, m_fDuLeft + m_fDu / 2.0f, m_fDuLeft + m_fDu / 2.0f + m_fDuCenter, 1.0f - m_fDuRight, 1.0f};
    const float v[6] = {
        0.0f, m_fDvTop, m_fDvTop + m_fDv / 2.0f, m_fDvTop + m_fDv / 2.0f + m_fDvCenter, 1.0f - m_fDvBottom, 1.0f};
    // Start and end coordinates of each column and row; the stretch pieces may show only the texture next to the
    // borders when the natural stretch is wider than the room.
    float us0[5] = {u[0], u[1], u[2], u[3], u[4]};
    float us1[5] = {u[1], u[2], u[3], u[4], u[5]};
    float vs0[5] = {v[0], v[1], v[2], v[3], v[4]};
    float vs1[5] = {v[1], v[2], v[3], v[4], v[5]};
    const float roomX = (w - m_fWidthCenter) / 2.0f;
    if (m_fStretchWidth > roomX && m_fStretchWidth > 0.0f)
    {
        const float j = m_fDu * (roomX / m_fStretchWidth) * 0.5f;
        us1[1] = u[1] + j;
        us0[3] = u[4] - j;
    }
    const float roomZ = (h - m_fHeightCenter) / 2.0f;
    if (m_fStretchHeight > roomZ && m_fStretchHeight > 0.0f)
    {
        const float j = m_fDv * (roomZ / m_fStretchHeight) * 0.5f;
        vs1[1] = v[1] + j;
        vs0[3] = v[4] - j;
    }
    for (int row = 0; row < kGrid; ++row)
    {
        for (int column = 0; column < kGrid; ++column)
        {
            WriteQuad(row, column, xs, zs, us0, us1, vs0, vs1);
        }
    }
    if (!m_Buffer.Empty())
    {
        m_Buffer.SetData(0, m_Vertices.data(), kBufferBytes);
    }
    m_dwHFlags = hFlags;
    m_dwVFlags = vFlags;
}

void CMislya::SetTextAlpha(float alpha)
{
    const uint32_t byte = AlphaByte(alpha) << 24;
    m_InfoText.m_dwColor = (m_InfoText.m_dwColor & 0x00FFFFFFu) | byte;
    m_InfoText.m_dwColorEffect = (m_InfoText.m_dwColorEffect & 0x00FFFFFFu) | byte;
}

void CMislya::ApplyAnimation(float textAlpha, float frameAlpha, float scale)
{
    SetTextAlpha(textAlpha);
    m_Material.diffuse.a = frameAlpha;
    m_Material.ambient.a = frameAlpha;
    m_vScale = Vec3f(scale, 1.0f, scale);
    UpdateScaleMatrix();
}

void CMislya::StartMislya(float time, float scaleFrom, float scaleTo, float textAlphaFrom, float textAlphaTo,
                          float frameAlphaFrom, float frameAlphaTo)
{
    m_fScaleFrom = scaleFrom;
    m_fScaleTo = scaleTo;
    m_fTextAlphaFrom = textAlphaFrom;
    m_fTextAlphaTo = textAlphaTo;
    m_fFrameAlphaFrom = frameAlphaFrom;
    m_fFrameAlphaTo = frameAlphaTo;
    m_fElapsed = 0.0f;
    if (time > 0.0f)
    {
        m_iState = kOpening;
        m_fDuration = time;
        ApplyAnimation(textAlphaFrom, frameAlphaFrom, scaleFrom);
    }
    else
    {
        m_iState = kOpen;
        m_fDuration = 0.0f;
    }
    m_bVisible = true;
}

void CMislya::EndMislya(float time, float scaleTo, float textAlphaTo, float frameAlphaTo)
{
    m_fScaleFrom = m_fScaleTo;
    m_fTextAlphaFrom = m_fTextAlphaTo;
    m_fFrameAlphaFrom = m_fFrameAlphaTo;
    m_fScaleTo = scaleTo;
    m_fTextAlphaTo = textAlphaTo;
    m_fFrameAlphaTo = frameAlphaTo;
    m_fElapsed = 0.0f;
    m_fDuration = time;
    if (time > 0.0f)
    {
        m_iState = kClosing;
        ApplyAnimation(m_fTextAlphaFrom, m_fFrameAlphaFrom, m_fScaleFrom);
    }
    else
    {
        m_iState = kIdle;
    }
    m_bVisible = true;
}

void CMislya::ReOrientationMislya(uint32_t hFlags, uint32_t vFlags)
{
    if (m_iState == kIdle || (hFlags == m_dwHFlags && vFlags == m_dwVFlags))
    {
        return;
    }
    float width = m_RectText.right - m_RectText.left;
    float height = m_RectText.top - m_RectText.bottom;
    GenMislyaEx(width, height, hFlags, vFlags);
}

float CMislya::GetWidth(int32_t kind)
{
    const float outer = m_RectInner.width + m_fWidthLeft + m_fWidthRight;
    if (kind == 0)
    {
        return outer * GetObjectRenderSystem()->GetKW();
    }
    return (kind == 1 || kind == 2) ? outer : 0.0f;
}

float CMislya::GetHeight(int32_t kind)
{
    const float outer = m_RectInner.height + m_fHeightTop + m_fHeightBottom;
    if (kind == 0)
    {
        return outer * GetObjectRenderSystem()->GetKH();
    }
    return (kind == 1 || kind == 2) ? outer : 0.0f;
}

void CMislya::SetFont(const qorcore::CFont& font)
{
    // The handle's assignment unbinds this font and binds a clone of the other through its manager.
    m_Font = font;
}

void CMislya::SetDock(uint32_t flags, int32_t width, int32_t height)
{
    m_dwDock = flags;
    m_iDesignWidth = width;
    m_iDesignHeight = height;
}

void CMislya::SetAlpha(float alpha)
{
    SetTextAlpha(alpha);
    m_Material.diffuse.a = alpha;
    m_Material.ambient.a = alpha;
}

int32_t CMislya::Update(float dt, CMouseCursor*)
{
    if (m_iState != kOpening && m_iState != kClosing)
    {
        return 0;
    }
    m_fElapsed += dt;
    if (m_fElapsed >= m_fDuration)
    {
        m_fElapsed = m_fDuration;
        if (m_iState == kOpening)
        {
            m_iState = kOpen;
        }
        else
        {
            m_iState = kIdle;
            m_bVisible = false;
        }
    }
    const float t = m_fDuration > 0.0f ? m_fElapsed / m_fDuration : 1.0f;
    ApplyAnimation(LerpValue(m_fTextAlphaFrom, m_fTextAlphaTo, t), LerpValue(m_fFrameAlphaFrom, m_fFrameAlphaTo, t),
                   LerpValue(m_fScaleFrom, m_fScaleTo, t));
    return 0;
}

Mat4f CMislya::FrameTransform()
{
    Mat4f m = m_matTempWorld;
    if ((m_dwDock & 0xFFu) == 0)
    {
        return m;
    }
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    const float mx = std::min(rs->GetOrthoFovX(), rs->GetSizeGraphicsX());
    const float mz = std::min(rs->GetOrthoFovY(), rs->GetSizeGraphicsY());
    float& tx = m.m[3][0];
    float& tz = m.m[3][2];
    const uint32_t h = m_dwDock & 0x0Fu;
    const float dw = static_cast<float>(m_iDesignWidth);
    if (h == 8)
    {
        tx = m_iDesignWidth < 1 ? tx : tx * mx / dw;
    }
    else if (h == 1 || h == 2 || h == 4)
    {
        const float c = m_iDesignWidth < 1 ? 0.0f : (mx - dw) / 2.0f;
        if (h == 1)
        {
            if (std::fabs(tx) > 0.001f)
            {
                tx = tx > 0.0f ? tx + c : tx - c;
            }
        }
        else
        {
            tx = h == 2 ? tx - c : tx + c;
        }
    }
    const uint32_t v = m_dwDock & 0xF0u;
    const float dh = static_cast<float>(m_iDesignHeight);
    if (v == 0x80)
    {
        tz = m_iDesignHeight < 1 ? tz : tz * mz / dh;
    }
    else if (v == 0x10 || v == 0x20 || v == 0x40)
    {
        const float c = m_iDesignHeight < 1 ? 0.0f : (mz - dh) / 2.0f;
        if (v == 0x10)
        {
            if (std::fabs(tz) > 0.001f)
            {
                tz = tz > 0.0f ? tz - c : tz + c;
            }
        }
        else
        {
            tz = v == 0x20 ? tz + c : tz - c;
        }
    }
    return m;
}

bool CMislya::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    const Mat4f frame = FrameTransform();
    rs->SetTransform3DWorld2D(&frame, true);
    rs->BindDeclaration(m_iDeclaration);
    rs->BindRenderSettings(m_iRenderSettings, 0, false, true, false);
    rs->SetMaterial(&m_Material);
    rs->SetVertexBuffer(0, m_Buffer, 0);
    rs->BindTexture(0, m_TextureFrame);
    const bool tail = m_iTailColumn >= 0 && m_iTailRow >= 0;
    if (!tail)
    {
        rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, kQuads * 2);
    }
    else
    {
        const uint32_t quad = static_cast<uint32_t>(m_iTailRow * kGrid + m_iTailColumn);
        if (quad > 0)
        {
            rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, quad * 2);
        }
        if (quad + 1 < kQuads)
        {
            rs->DrawPrimitive(QOR_PT_TRIANGLELIST, (quad + 1) * 6, (kQuads - quad - 1) * 2);
        }
        if (!m_TextureTail.Empty())
        {
            rs->BindTexture(0, m_TextureTail);
        }
        rs->DrawPrimitive(QOR_PT_TRIANGLELIST, quad * 6, 2);
    }

    rs->Begin2DDraw(false);
    Mat4f text;
    if ((m_dwDock & 0xFFu) != 0)
    {
        const auto& f = frame.m;
        const float rows[4][4] = {{f[0][0], -f[0][2], f[0][1], 0.0f},
                                  {-f[2][0], f[2][2], -f[2][1], 0.0f},
                                  {f[1][0], -f[1][2], f[1][1], 0.0f},
                                  {rs->Convert3DToX2D(f[3][0], 0), rs->Convert3DToY2D(f[3][2], 0), 0.0f, 1.0f}};
        for (int i = 0; i < 4; ++i)
        {
            for (int j = 0; j < 4; ++j)
            {
                text.m[i][j] = rows[i][j];
            }
        }
    }
    else
    {
        text = m_matTemp2D;
    }
    rs->SetTransform2DWorld2D(&text, false);
    if (!m_Font.Empty())
    {
        if (!rs->RenderText(m_Font, 0, kCoordUnits3D, m_RectText, m_sText, m_InfoText.m_bEraseRect,
                            m_InfoText.m_dwColor, m_InfoText.m_dwEffect, m_InfoText.m_dwColorEffect,
                            m_InfoText.m_dwOrientation, 1.0f))
        {
            QOR_LOG_ERROR("", L"Draw text.");
        }
    }
    rs->End2DDraw(false);
    return true;
}

void CMislya::Stop(int32_t)
{
    m_iState = kIdle;
    m_fElapsed = 0.0f;
    m_fDuration = 0.0f;
    m_fScaleFrom = m_fScaleTo = 1.0f;
    m_fTextAlphaFrom = m_fTextAlphaTo = 0.0f;
    m_fFrameAlphaFrom = m_fFrameAlphaTo = 0.0f;
    ApplyAnimation(0.0f, 0.0f, 1.0f);
    m_bVisible = false;
}

bool CMislya::ReInit()
{
    uint32_t h = m_iTailColumn == 0 ? 0u : (m_iTailColumn == 2 ? 1u : 2u);
    uint32_t v = m_iTailRow == 0 ? 0u : (m_iTailRow == 2 ? 4u : 8u);
    if (m_iTailColumn == -1 && m_iTailRow == -1)
    {
        h = 1;
        v = 4;
    }
    const std::wstring source = m_sTextSource;
    const std::wstring prefix = m_sWrapString;
    GenMislya(2, source.c_str(), h, v, m_iWrapMode, prefix.c_str(), m_fMaxLength, m_fFixedWidth);
    return true;
}

bool CMislya::Release(int32_t mode)
{
    m_bVisible = false;
    m_iTailColumn = -1;
    m_iTailRow = -1;
    m_TextureFrame.Release(mode);
    m_TextureTail.Release(mode);
    m_Font.Release(mode);
    m_iState = kIdle;
    m_fScaleFrom = m_fScaleTo = 1.0f;
    m_fTextAlphaFrom = m_fTextAlphaTo = 1.0f;
    m_fFrameAlphaFrom = m_fFrameAlphaTo = 1.0f;
    m_fElapsed = 0.0f;
    m_fDuration = 0.0f;
    m_iWrapMode = 0;
    m_sWrapString.clear();
    m_fFixedWidth = 0.0f;
    m_fMaxLength = 0.0f;
    m_dwHFlags = 0;
    m_dwVFlags = 0;
    m_Buffer.Release(mode);
    return CBaseGeometryObject::Release(mode);
}

qormath::AABBox3<float> CMislya::GetAABBoxPr()
{
    qormath::AABBox3<float> box;
    box.vMin = Vec3f(m_RectInner.left - m_fWidthLeft, 0.0f, m_RectInner.bottom - m_fHeightBottom);
    box.vMax = Vec3f(m_RectInner.right + m_fWidthRight, 0.0f, m_RectInner.top + m_fHeightTop);
    return box;
}

} // namespace qorgame
