#include "guiext/GUIFormHint.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "objects/StaticObject3D.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

const char* const kPieceAttributes[CGUIFormHint::kCountPieces] = {"N_TL", "N_TC", "N_TR", "N_CL", "N_CC",
                                                                  "N_CR", "N_BL", "N_BC", "N_BR"};

} // namespace

CGUIFormHint::CGUIFormHint() : CGUIFormHint(nullptr) {}

CGUIFormHint::CGUIFormHint(CGUIBaseObject* parent) : CGUIBaseObject(parent) {}

CGUIFormHint::CGUIFormHint(const CGUIFormHint& other) : CGUIFormHint(nullptr)
{
    *this = other;
}

CGUIFormHint& CGUIFormHint::operator=(const CGUIFormHint& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUIBaseObject::operator=(other);
    for (int i = 0; i < kCountPieces; ++i)
    {
        m_pPieces[i].reset();
        if (other.m_pPieces[i])
        {
            m_pPieces[i] = std::make_unique<CStaticObject3D>(*other.m_pPieces[i]);
        }
    }
    m_CentreRect = other.m_CentreRect;
    m_vPosition = other.m_vPosition;
    m_HintRect = other.m_HintRect;
    m_bShown = other.m_bShown;
    return *this;
}

CGUIFormHint::~CGUIFormHint()
{
    ReleasePieces();
}

void CGUIFormHint::ReleasePieces()
{
    for (auto& piece : m_pPieces)
    {
        piece.reset();
    }
}

bool CGUIFormHint::Release(int32_t mode)
{
    ReleasePieces();
    return CGUIBaseObject::Release(mode);
}

bool CGUIFormHint::LoadProperty(TiXmlElement* element, bool, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load label property.");
        return false;
    }
    if (!CGUIBaseObject::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    if (property == nullptr)
    {
        return true;
    }
    TiXmlElement* frame = FirstChildElementUpper(property, "Ramka");
    if (frame == nullptr)
    {
        QOR_LOG_ERROR("", L"No find teg <Ramka>");
        return false;
    }
    for (int i = 0; i < kCountPieces; ++i)
    {
        const TiXmlAttribute* name = FindAttributeUpper(frame, kPieceAttributes[i]);
        if (name == nullptr)
        {
            continue;
        }
        auto piece = std::make_unique<CStaticObject3D>();
        if (piece->LoadModel(m_sDefaultFileModel.c_str(), ValueUnicode(name).c_str(), flags))
        {
            m_pPieces[i] = std::move(piece);
        }
    }
    if (m_pPieces[PIECE_CC])
    {
        // In interface units, the units of the hint's size and position.
        m_CentreRect = m_pPieces[PIECE_CC]->GetRect(kCoordUnits3D, kBoxDrawn);
        m_CentreRect.width = std::fabs(m_CentreRect.right - m_CentreRect.left);
        m_CentreRect.height = std::fabs(m_CentreRect.bottom - m_CentreRect.top);
    }
    SetAlpha(m_fAlpha);
    CGUIFormHint::SetAlpha(m_fAlpha);
    return true;
}

void CGUIFormHint::SetRect(const qormath::Rect2<float>& rect)
{
    m_HintRect = rect;
    m_HintRect.width = std::fabs(rect.right - rect.left);
    m_HintRect.height = std::fabs(rect.bottom - rect.top);
}

void CGUIFormHint::SetWidth(float width)
{
    m_HintRect.width = width;
}

void CGUIFormHint::SetHeight(float height)
{
    m_HintRect.height = height;
}

float CGUIFormHint::GetWidth()
{
    return m_HintRect.width;
}

float CGUIFormHint::GetHeight()
{
    return m_HintRect.height;
}

void CGUIFormHint::SetPosition3D(const Vec3f& position)
{
    CGUIBaseObject::SetPosition3D(position);
    m_vPosition = position;
}

Vec3f CGUIFormHint::GetPosition3D()
{
    return m_vPosition;
}

void CGUIFormHint::SetWorldMatrix3D(const Mat4f& matrix)
{
    CGUIBaseObject::SetWorldMatrix3D(matrix);
    for (auto& piece : m_pPieces)
    {
        if (piece)
        {
            piece->SetWorldMatrix3D(matrix);
        }
    }
}

bool CGUIFormHint::IsComplete() const
{
    for (const auto& piece : m_pPieces)
    {
        if (!piece)
        {
            return false;
        }
    }
    return m_CentreRect.width > 0.0f && m_CentreRect.height > 0.0f;
}

void CGUIFormHint::Visible(bool show)
{
    if (!IsComplete())
    {
        // Stretching divides by the centre's size and moves every piece.
        if (show)
        {
            QOR_LOG_ERROR("", L"CGUIFormHint::Visible. The frame is incomplete.");
        }
        m_bShown = false;
        return;
    }
    const float w = m_HintRect.width;
    const float h = m_HintRect.height;
    const float cw = m_CentreRect.width;
    const float ch = m_CentreRect.height;
    const float sx = (w + 2.0f) / cw;
    const float sz = (h + 2.0f) / ch;
    const float scaleX = w <= cw ? 1.0f : sx;
    const float scaleZ = h <= ch ? 1.0f : sz;
    m_pPieces[PIECE_TC]->SetScaleX(scaleX);
    m_pPieces[PIECE_BC]->SetScaleX(scaleX);
    m_pPieces[PIECE_CL]->SetScaleZ(scaleZ);
    m_pPieces[PIECE_CR]->SetScaleZ(scaleZ);
    m_pPieces[PIECE_CC]->SetScaleX(scaleX);
    m_pPieces[PIECE_CC]->SetScaleZ(scaleZ);
    for (auto& piece : m_pPieces)
    {
        piece->SetPosition3D(Vec3f());
    }
    if (sx > 1.0f)
    {
        const float dx = (w - cw) * 0.5f;
        for (int i : {PIECE_TL, PIECE_CL, PIECE_BL})
        {
            m_pPieces[i]->SetPositionX3D(-dx);
        }
        for (int i : {PIECE_TR, PIECE_CR, PIECE_BR})
        {
            m_pPieces[i]->SetPositionX3D(dx);
        }
    }
    if (sz > 1.0f)
    {
        const float dz = (h - ch) * 0.5f;
        for (int i : {PIECE_TL, PIECE_TC, PIECE_TR})
        {
            m_pPieces[i]->SetPositionZ3D(dz);
        }
        for (int i : {PIECE_BL, PIECE_BC, PIECE_BR})
        {
            m_pPieces[i]->SetPositionZ3D(-dz);
        }
    }
    const Vec3f shift(m_vPosition.x + w * 0.5f, m_vPosition.y, m_vPosition.z - h * 0.5f);
    for (auto& piece : m_pPieces)
    {
        piece->AddPosition3D(shift);
    }
    m_bShown = show;
}

void CGUIFormHint::SetAlpha(float alpha)
{
    m_fAlpha = alpha;
    for (const auto& child : m_Children)
    {
        child->SetAlpha(m_fMaxAlpha * alpha);
    }
    for (auto& piece : m_pPieces)
    {
        if (piece)
        {
            piece->SetAlpha(m_fMaxAlpha * alpha);
        }
    }
}

bool CGUIFormHint::Render()
{
    if (!m_bShown)
    {
        return true;
    }
    for (int i : {PIECE_CC, PIECE_CL, PIECE_CR, PIECE_TC, PIECE_BC, PIECE_TL, PIECE_TR, PIECE_BL, PIECE_BR})
    {
        if (m_pPieces[i])
        {
            m_pPieces[i]->Render();
        }
    }
    return true;
}

} // namespace qorgame
