// The message box's layout (content size, frame size with tiling, placement, text rectangles, the button row and
// the check box), its frame vertices and its drawing.

#include <cmath>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUIGlobals.h"
#include "gui/GUILabel.h"
#include "gui/GUIMessageBox.h"
#include "objects/ObjectRenderSystem.h"
#include "render/RenderSystemWinClassic.h"

namespace qorgame
{

namespace
{

qormath::Rect2<float> MakeRect(float left, float top, float right, float bottom)
{
    qormath::Rect2<float> r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    r.width = std::fabs(right - left);
    r.height = std::fabs(top - bottom);
    return r;
}

void Measure(qorcore::CFont& font, int32_t renderType, const std::wstring& text, float& w, float& h)
{
    w = h = 0.0f;
    if (font.m_pManager != nullptr && !text.empty())
    {
        font.m_pManager->GetTextLength(font, renderType, kCoordUnits3D, text, w, h);
    }
}

// The frame length for a content length: at least the centre piece's, then whole tiles when tiled.
float FrameLength(float content, float centre, float tile, int32_t& tiles)
{
    float length = content;
    const float snappedCentre = SnapHalfTowardZero(centre);
    if (snappedCentre > length)
    {
        length = snappedCentre;
    }
    tiles = 0;
    if (tile > 0.0f)
    {
        const float k = std::trunc(length / tile);
        if (std::trunc(length) != std::trunc(k * tile))
        {
            length = SnapHalfTowardZero((k + 1.0f) * tile);
            tiles = static_cast<int32_t>(k) + 1;
        }
        else
        {
            tiles = static_cast<int32_t>(k);
        }
    }
    return length;
}

} // namespace

bool CGUIMessageBox::VisibleBox(uint32_t horizontal, uint32_t vertical)
{
    ClearState();
    m_bShown = true;
    m_iNamed[0] = m_iNamed[1] = m_iNamed[2] = -1;
    const float textX = m_Margins[M_TEXT_X];
    // Content size.
    float w = 0.0f, h = 0.0f;
    float tw = 0.0f, th = 0.0f, iw = 0.0f, ih = 0.0f;
    if (!m_sShownText.empty())
    {
        Measure(m_TextFont, m_iTypeTextRender, m_sShownText, tw, th);
        w = 2.0f * textX + tw;
        h = th + m_Margins[M_TEXT_TOP];
    }
    if (!m_sShownTitle.empty())
    {
        Measure(m_TitleFont, m_iTypeTextRender, m_sShownTitle, iw, ih);
        if (iw > w - 2.0f * textX)
        {
            w = 2.0f * textX + iw;
        }
        h += m_Margins[M_TITLE_TOP] + m_Margins[M_TITLE_BOTTOM] + ih;
    }
    // The button row.
    struct SRow
    {
        CGUIButton* button;
        float w, h;
    };
    std::vector<SRow> row;
    for (SButtonInfo& info : m_Buttons)
    {
        info.button->SetVisible(false);
    }
    for (int i = 0; i < 3; ++i)
    {
        if (m_sButtonNames[i].empty())
        {
            continue;
        }
        for (size_t b = 0; b < m_Buttons.size(); ++b)
        {
            SButtonInfo& info = m_Buttons[b];
            if (info.name != m_sButtonNames[i])
            {
                continue;
            }
            m_iNamed[i] = static_cast<int32_t>(b);
            if (!info.keepPlace && row.size() < 3)
            {
                const qormath::Rect2<float> r = info.button->GetRectTrigger(kCoordUnits3D, 0);
                row.push_back({info.button, r.width, r.height});
            }
        }
    }
    float rowWidth = 0.0f;
    if (!row.empty())
    {
        float tallest = 0.0f;
        for (const SRow& r : row)
        {
            rowWidth += r.w;
            tallest = std::fmax(tallest, r.h);
        }
        rowWidth += (2.0f * m_Margins[M_BUTTON_X] + m_Margins[M_BUTTON_CENTER]) * static_cast<float>(row.size() - 1);
        h += tallest + m_Margins[M_BUTTON_BOTTOM];
        w = std::fmax(w, rowWidth);
    }
    // The check box.
    float cw = 0.0f, ch = 0.0f;
    const bool check = m_pCheckBox != nullptr && m_bCheckEnabled;
    if (m_pCheckBox != nullptr)
    {
        m_pCheckBox->SetVisible(false);
    }
    if (check)
    {
        if (CGUILabel* title = dynamic_cast<CGUILabel*>(m_pCheckBox->GetChild(L"Title")))
        {
            title->SetText(m_sCheckText.c_str());
        }
        const qormath::Rect2<float> r = m_pCheckBox->GetRectTrigger(kCoordUnits3D, 0);
        cw = r.width;
        ch = r.height;
        w = std::fmax(w, cw + m_Margins[M_CHECK_X]);
        h += ch + m_Margins[M_CHECK_BOTTOM];
    }
    const bool below = !row.empty() || check;
    h += below ? m_Margins[M_TEXT_BOTTOM] : m_Margins[M_TEXT_TOP];
    const float contentW = SnapHalfTowardZero(w);
    const float contentH = SnapHalfTowardZero(h);
    // Frame size and tiles.
    const float frameW = FrameLength(contentW, m_fCentreW, m_fTileX, m_iTilesX);
    const float frameH = FrameLength(contentH, m_fCentreH, m_fTileZ, m_iTilesZ);
    // Placement.
    m_dwHorizontal = horizontal;
    m_dwVertical = vertical;
    float x = 0.0f;
    if (horizontal != 1)
    {
        x = frameW / 2.0f + m_fCornerW;
        x = horizontal == 2 ? -x : x;
    }
    float z = 0.0f;
    if (vertical != 4)
    {
        z = frameH / 2.0f + m_fCornerH;
        z = vertical == 8 ? z : -z;
    }
    // Title and text rectangles.
    const float left = x - contentW / 2.0f - textX;
    const float right = x + contentW / 2.0f - textX;
    const float extra = frameH - contentH;
    const float gapBelow = below ? m_Margins[M_TEXT_BOTTOM] : m_Margins[M_TEXT_TOP];
    float c = z + contentH / 2.0f;
    if (!m_sShownTitle.empty())
    {
        const float titleTop = z + frameH / 2.0f - m_Margins[M_TITLE_TOP];
        m_TitleStyle.m_Rect = MakeRect(left, titleTop, right, titleTop - ih);
        const float textTop = titleTop - ih - m_Margins[M_TITLE_BOTTOM] - m_Margins[M_TEXT_TOP];
        m_TextStyle.m_Rect = MakeRect(left, textTop, right, textTop - (th + extra));
        c = textTop - (th + extra) - gapBelow;
    }
    else if (!m_sShownText.empty())
    {
        const float textTop = z + contentH / 2.0f - m_Margins[M_TEXT_TOP];
        m_TextStyle.m_Rect = MakeRect(left, textTop, right, textTop - th);
        c = textTop - th - gapBelow;
    }
    if (check)
    {
        m_pCheckBox->SetPosition3D(Vec3f(x - contentW / 2.0f + m_Margins[M_CHECK_X], 0.0f, c - ch / 2.0f));
        m_pCheckBox->SetVisible(true);
        c -= ch + m_Margins[M_CHECK_BOTTOM];
    }
    float s = x + rowWidth / 2.0f - m_Margins[M_BUTTON_X];
    for (const SRow& r : row)
    {
        r.button->SetVisible(true);
        r.button->SetPosition3D(Vec3f(s + r.w / 2.0f, 0.0f, c - r.h / 2.0f));
        s -= r.w + m_Margins[M_BUTTON_CENTER];
    }
    m_FrameRect = MakeRect(x - frameW / 2.0f, z + frameH / 2.0f, x + frameW / 2.0f, z - frameH / 2.0f);
    // Buttons that keep their place, scaled with the frame (first two) or held to its corner (third).
    for (int i = 0; i < 3; ++i)
    {
        if (m_iNamed[i] == -1)
        {
            continue;
        }
        SButtonInfo& info = m_Buttons[static_cast<size_t>(m_iNamed[i])];
        if (!info.keepPlace)
        {
            continue;
        }
        info.button->SetVisible(true);
        if (i < 2)
        {
            const float sx = m_fCentreW != 0.0f ? frameW / m_fCentreW : 1.0f;
            const float sz = m_fCentreH != 0.0f ? frameH / m_fCentreH : 1.0f;
            info.button->SetPosition3D(Vec3f(x + info.loadedX * sx, 0.0f, z - info.loadedZ * sz));
        }
        else
        {
            const float dx = frameW / 2.0f - m_fCentreW / 2.0f;
            const float dz = frameH / 2.0f - m_fCentreH / 2.0f;
            info.button->SetPosition3D(
                Vec3f(x + (info.loadedX < 0.0f ? -dx : dx), 0.0f, z + (info.loadedZ < 0.0f ? -dz : dz)));
        }
    }
    BuildVertices(GetKW() > 1.0f ? 2.0f : 0.0f);
    if (!m_VertexBuffer.Empty())
    {
        m_VertexBuffer.SetData(0, m_Vertices, sizeof(m_Vertices));
    }
    m_dwResult = 1;
    m_bCheckState = false;
    return true;
}

void CGUIMessageBox::BuildVertices(float g)
{
    const float X[6] = {SnapHalfTowardZero(m_FrameRect.left - m_fCornerW - g),
                        SnapHalfTowardZero(m_FrameRect.left),
                        SnapHalfTowardZero(m_FrameRect.left),
                        SnapHalfTowardZero(m_FrameRect.right),
                        SnapHalfTowardZero(m_FrameRect.right),
                        SnapHalfTowardZero(m_FrameRect.right + m_fCornerW + g)};
    const float Z[6] = {SnapHalfTowardZero(m_FrameRect.top + m_fCornerH + g),
                        SnapHalfTowardZero(m_FrameRect.top),
                        SnapHalfTowardZero(m_FrameRect.top),
                        SnapHalfTowardZero(m_FrameRect.bottom),
                        SnapHalfTowardZero(m_FrameRect.bottom),
                        SnapHalfTowardZero(m_FrameRect.bottom - m_fCornerH - g)};
    const float invW = m_fCornerW != 0.0f ? 1.0f / m_fCornerW : 0.0f;
    const float invH = m_fCornerH != 0.0f ? 1.0f / m_fCornerH : 0.0f;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            const int index = 3 * r + c;
            float x0 = X[2 * c], x1 = X[2 * c + 1], z0 = Z[2 * r], z1 = Z[2 * r + 1];
            // With the seam gap the pieces overlap their inner neighbours by 2 units.
            if (g > 0.0f)
            {
                if (c == 0)
                {
                    x1 += 2.0f;
                }
                else if (c == 2)
                {
                    x0 -= 2.0f;
                }
                if (r == 0)
                {
                    z1 -= 2.0f;
                }
                else if (r == 2)
                {
                    z0 += 2.0f;
                }
                if (index == 4)
                {
                    x0 -= 2.0f, x1 += 2.0f, z0 += 2.0f, z1 -= 2.0f;
                }
            }
            const float corners[6][2] = {{x0, z0}, {x0, z1}, {x1, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
            float uv[6][2];
            for (int v = 0; v < 6; ++v)
            {
                uv[v][0] = m_PieceUV[index][v][0];
                uv[v][1] = m_PieceUV[index][v][1];
            }
            const float n = static_cast<float>(m_iTilesX);
            const bool tileX =
                m_iTilesX > 0 && ((index == 1 && m_Tiles[0] > 0.0f) || (index == 7 && m_Tiles[3] > 0.0f) ||
                                  (index == 4 && m_Tiles[4] > 0.0f));
            if (tileX)
            {
                const float us[6] = {0, 0, n, 0, n, n};
                for (int v = 0; v < 6; ++v)
                {
                    uv[v][0] = us[v];
                }
            }
            const float m = static_cast<float>(m_iTilesZ);
            const bool tileZ =
                m_iTilesZ > 0 && ((index == 3 && m_Tiles[1] > 0.0f) || (index == 5 && m_Tiles[2] > 0.0f) ||
                                  (index == 4 && m_Tiles[4] > 0.0f));
            if (tileZ)
            {
                const float vs[6] = {0, m, 0, m, m, 0};
                for (int v = 0; v < 6; ++v)
                {
                    uv[v][1] = vs[v];
                }
            }
            // Each piece inset by one texel.
            for (int v : {0, 1, 3})
            {
                uv[v][0] += invW;
            }
            for (int v : {2, 4, 5})
            {
                uv[v][0] -= invW;
            }
            for (int v : {0, 2, 5})
            {
                uv[v][1] += invH;
            }
            for (int v : {1, 3, 4})
            {
                uv[v][1] -= invH;
            }
            for (int v = 0; v < 6; ++v)
            {
                float* out = &m_Vertices[(index * 6 + v) * 5];
                out[0] = corners[v][0];
                out[1] = 0.0f;
                out[2] = corners[v][1];
                out[3] = uv[v][0];
                out[4] = uv[v][1];
            }
        }
    }
}

bool CGUIMessageBox::BindTextTransform(qorcore::CBaseRenderSystem* renderSystem)
{
    if (m_iTypeTextRender == 1)
    {
        return renderSystem->SetTransform3DWorld2D(&m_matTemp, false);
    }
    return renderSystem->SetTransform2DWorld2D(&m_matTemp2D, false);
}

bool CGUIMessageBox::RenderPr()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return true;
    }
    renderSystem->SetTransform3DWorld2D(&m_matTemp, true);
    renderSystem->BindDeclaration(m_iDeclaration);
    renderSystem->SetVertexBuffer(0, m_VertexBuffer, 0);
    renderSystem->BindRenderSettings(m_iRenderSettings, m_dwSmooth, true, false, false);
    renderSystem->SetMaterial(&m_Material);
    for (int i = 0; i < kCountPieces; ++i)
    {
        renderSystem->BindTexture(0, m_Textures[i]);
        renderSystem->DrawPrimitive(QOR_PT_TRIANGLELIST, static_cast<uint32_t>(6 * i), 2);
    }
    BindTextTransform(renderSystem);
    const float alpha = m_fMaxAlpha * m_fAlpha;
    if (!m_TitleFont.Empty() && !m_sShownTitle.empty() &&
        !renderSystem->RenderText(m_TitleFont, m_iTypeTextRender, kCoordUnits3D, m_TitleStyle.m_Rect, m_sShownTitle,
                                  m_TitleStyle.m_bEraseRect, m_TitleStyle.m_dwColor, m_TitleStyle.m_dwEffect,
                                  m_TitleStyle.m_dwColorEffect, m_TitleStyle.m_dwOrientation, alpha))
    {
        QOR_LOG_ERROR("", L"Draw text title.");
    }
    if (!m_sShownText.empty() &&
        !renderSystem->RenderText(m_TextFont, m_iTypeTextRender, kCoordUnits3D, m_TextStyle.m_Rect, m_sShownText,
                                  m_TextStyle.m_bEraseRect, m_TextStyle.m_dwColor, m_TextStyle.m_dwEffect,
                                  m_TextStyle.m_dwColorEffect, m_TextStyle.m_dwOrientation, alpha))
    {
        QOR_LOG_ERROR("", L"Draw text .");
    }
    return true;
}

bool CGUIMessageBox::Render()
{
    if (!m_bVisible || !m_bShown)
    {
        return true;
    }
    RenderPr();
    return CGUIBaseObject::Render();
}

bool CGUIMessageBox::RenderAlways()
{
    if (!m_bVisible)
    {
        return true;
    }
    RenderPr();
    return CGUIBaseObject::Render();
}

bool CGUIMessageBox::ReInit()
{
    CGUIBaseObject::ReInit();
    ReLoadTexts();
    return true;
}

void CGUIMessageBox::ReLoadTexts()
{
    CGUIBaseObject::ReLoadTexts();
    m_TextFont.m_bChange = true;
    m_TitleFont.m_bChange = true;
    if (m_iTextWrap != 0)
    {
        m_sShownText = Wrap(m_TextFont, kCoordUnits3D, m_sText, m_iTextWrap, m_sTextWrap, m_fTextWidth);
    }
    if (m_iTitleWrap != 0)
    {
        m_sShownTitle = Wrap(m_TitleFont, kCoordUnits3D, m_sTitle, m_iTitleWrap, m_sTitleWrap, m_fTitleWidth);
    }
    if (m_bShown)
    {
        VisibleBox(m_dwHorizontal, m_dwVertical);
    }
}

bool CGUIMessageBox::Load(uint32_t flags)
{
    for (qorcore::CFont* font : {&m_TextFont, &m_TitleFont})
    {
        if (font->m_pManager != nullptr)
        {
            font->Load(flags);
        }
    }
    for (qorcore::CTexture& texture : m_Textures)
    {
        if (!texture.Empty())
        {
            texture.Load(flags);
        }
    }
    return CGUIBaseObject::Load(flags);
}

bool CGUIMessageBox::UnLoad(uint32_t flags)
{
    for (qorcore::CFont* font : {&m_TextFont, &m_TitleFont})
    {
        if (font->m_pManager != nullptr)
        {
            font->UnLoad(flags);
        }
    }
    for (qorcore::CTexture& texture : m_Textures)
    {
        if (!texture.Empty())
        {
            texture.UnLoad(flags);
        }
    }
    return CGUIBaseObject::UnLoad(flags);
}

void CGUIMessageBox::SetAlpha(float alpha)
{
    m_fAlpha = alpha;
    for (const auto& child : m_Children)
    {
        child->SetAlpha(m_fMaxAlpha * alpha);
    }
    m_Material.diffuse.a = m_fMaxAlpha * alpha;
    m_Material.ambient.a = m_fMaxAlpha * alpha;
}

void CGUIMessageBox::SetRender2D(bool render2D)
{
    CGUIBaseObject::SetRender2D(render2D);
    CBaseGeometryObject::SetRender2D(render2D);
}

void CGUIMessageBox::SetAllTypeSmooth(uint32_t smooth)
{
    m_dwSmooth = smooth;
    for (const auto& child : m_Children)
    {
        child->SetAllTypeSmooth(smooth);
    }
}

qormath::Rect2<float> CGUIMessageBox::GetRectRender(int32_t coordType, int32_t mode)
{
    if (!m_bShown)
    {
        return qormath::Rect2<float>();
    }
    const qormath::Rect2<float> r = MakeRect(m_FrameRect.left - m_fCornerW, m_FrameRect.top + m_fCornerH,
                                             m_FrameRect.right + m_fCornerW, m_FrameRect.bottom - m_fCornerH);
    if (coordType == kCoordUnits3D)
    {
        if (mode == 0)
        {
            return r;
        }
        return mode == 2 ? GetRectAddLocationTransform3DPr(r) : GetRectAddTransform3DPr(r);
    }
    return GetRect2DPr(coordType, r, mode);
}

qormath::AABBox3<float> CGUIMessageBox::GetAABBoxPr()
{
    const qormath::Rect2<float> r = GetRectRender(kCoordUnits3D, 0);
    qormath::AABBox3<float> box;
    box.vMin = Vec3f(r.left, 0.0f, r.bottom);
    box.vMax = Vec3f(r.right, 0.0f, r.top);
    return box;
}

} // namespace qorgame
