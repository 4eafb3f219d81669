#include "guiext/GUIScrollableArea.h"

#include <tinyxml.h>

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/DebugLog.h"
#include "input/BaseInputMouse.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "render/BaseRenderSystem.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"

namespace qorgame
{

namespace
{

const char* const kEdgeNames[CGUIScrollableArea::EDGE_COUNT] = {"AlphaTop", "AlphaBottom", "AlphaLeft", "AlphaRight"};

// The rectangle from two corners of the interface plane, width and height their absolute differences.
qormath::Rect2<float> RectFromCorners(const Vec3f& a, const Vec3f& b)
{
    qormath::Rect2<float> rect;
    rect.left = a.x;
    rect.top = a.z;
    rect.right = b.x;
    rect.bottom = b.z;
    rect.width = std::fabs(rect.right - rect.left);
    rect.height = std::fabs(rect.bottom - rect.top);
    return rect;
}

} // namespace

CGUIScrollableArea::CGUIScrollableArea() : CGUIScrollableArea(nullptr) {}

CGUIScrollableArea::CGUIScrollableArea(CGUIBaseObject* parent) : CGUIForm(parent) {}

CGUIScrollableArea::CGUIScrollableArea(const CGUIScrollableArea& other) : CGUIScrollableArea(nullptr)
{
    *this = other;
}

CGUIScrollableArea& CGUIScrollableArea::operator=(const CGUIScrollableArea& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUIForm::operator=(other);
    m_ViewRect = other.m_ViewRect;
    m_ContentRect = other.m_ContentRect;
    m_vScrollOrigin = other.m_vScrollOrigin;
    m_vScrollOffset = other.m_vScrollOffset;
    m_fScrollX = other.m_fScrollX;
    m_fScrollZ = other.m_fScrollZ;
    m_pSpline = other.m_pSpline ? std::make_unique<CPointObject3D>(*other.m_pSpline) : nullptr;
    m_bEdgeElementMissing = other.m_bEdgeElementMissing;
    for (int i = 0; i < EDGE_COUNT; ++i)
    {
        m_pEdges[i] = other.m_pEdges[i] ? std::make_unique<CStaticObject3D>(*other.m_pEdges[i]) : nullptr;
    }
    return *this;
}

CGUIScrollableArea::~CGUIScrollableArea()
{
    ReleaseParts();
}

void CGUIScrollableArea::ReleaseParts()
{
    m_pSpline.reset();
    for (auto& edge : m_pEdges)
    {
        edge.reset();
    }
}

bool CGUIScrollableArea::Release(int32_t mode)
{
    ReleaseParts();
    return CGUIForm::Release(mode);
}

TiXmlElement* CGUIScrollableArea::FindComponent(TiXmlElement* parent, const char* element, const char* name)
{
    if (parent == nullptr || element == nullptr || name == nullptr)
    {
        return nullptr;
    }
    for (TiXmlElement* child = parent->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        if (strcasecmp(child->Value(), element) != 0)
        {
            continue;
        }
        const TiXmlAttribute* attribute = FindAttributeUpper(child, "Name");
        if (attribute != nullptr && std::strcmp(attribute->Value(), name) == 0)
        {
            return child;
        }
    }
    return nullptr;
}

bool CGUIScrollableArea::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    // A second load frees what the first one held.
    ReleaseParts();
    bool result = CGUIForm::LoadProperty(element, root, flags);
    if (element == nullptr)
    {
        return result;
    }

    TiXmlElement* spline = FindComponent(element, "Spline", "PosSizeSpline");
    const TiXmlAttribute* splineModel = spline ? FindAttributeUpper(spline, "ModelName") : nullptr;
    const TiXmlAttribute* splineFile = spline ? FindAttributeUpper(spline, "FileName") : nullptr;
    if (splineModel == nullptr || splineFile == nullptr)
    {
        QOR_LOG_ERROR("", L"Spline load.");
        result = false;
    }
    else
    {
        m_pSpline = std::make_unique<CPointObject3D>();
        if (!m_pSpline->LoadModel(ValueUnicode(splineFile).c_str(), ValueUnicode(splineModel).c_str(), 1))
        {
            QOR_LOG_ERROR("", L"GUIScrolleble initialization, Spline load.");
            m_pSpline.reset();
        }
    }

    m_bEdgeElementMissing = false;
    for (int i = 0; i < EDGE_COUNT; ++i)
    {
        TiXmlElement* model = FindComponent(element, "Model", kEdgeNames[i]);
        const TiXmlAttribute* modelName = model ? FindAttributeUpper(model, "ModelName") : nullptr;
        const TiXmlAttribute* fileName = model ? FindAttributeUpper(model, "FileName") : nullptr;
        if (modelName == nullptr || fileName == nullptr)
        {
            m_bEdgeElementMissing = true;
            continue;
        }
        auto edge = std::make_unique<CStaticObject3D>();
        if (edge->LoadModel(ValueUnicode(fileName).c_str(), ValueUnicode(modelName).c_str(), 0x10009u))
        {
            m_pEdges[i] = std::move(edge);
        }
        else
        {
            QOR_LOG_ERROR("", L"GUIScrolleble initialization, alpha model load.");
        }
    }
    if (std::none_of(std::begin(m_pEdges), std::end(m_pEdges), [](const auto& edge) { return edge != nullptr; }))
    {
        QOR_LOG_ERROR("", L"All alpha model is nullptr.");
    }

    if (m_pSpline && m_pSpline->GetCountPoints() > 2)
    {
        const Vec3f origin = m_pSpline->GetPoint(0, false);
        m_vScrollOrigin = origin;
        m_ViewRect = RectFromCorners(origin, m_pSpline->GetPoint(1, false));
        m_ContentRect = RectFromCorners(origin, m_pSpline->GetPoint(2, false));
    }
    else
    {
        QOR_LOG_ERROR("", L"GUIScrolleble initialization.");
    }

    for (const auto& child : m_Children)
    {
        child->KorectOpornPoint(kCoordUnits3D, m_vScrollOrigin, false);
    }
    EdgesFollowMatrix();
    return result;
}

void CGUIScrollableArea::PlaceChildren()
{
    const Vec3f position(m_vScrollOrigin.x + m_vScrollOffset.x, m_vScrollOrigin.y + m_vScrollOffset.y,
                         m_vScrollOrigin.z + m_vScrollOffset.z);
    for (const auto& child : m_Children)
    {
        child->SetPosition3D(position);
    }
}

void CGUIScrollableArea::SetScrollX(float fraction)
{
    m_fScrollX = std::clamp(fraction, 0.0f, 1.0f);
    m_vScrollOffset.x = std::max(m_ContentRect.width - m_ViewRect.width, 0.0f) * m_fScrollX;
    PlaceChildren();
}

void CGUIScrollableArea::SetScrollZ(float fraction)
{
    m_fScrollZ = std::clamp(fraction, 0.0f, 1.0f);
    m_vScrollOffset.z = std::max(m_ContentRect.height - m_ViewRect.height, 0.0f) * m_fScrollZ;
    PlaceChildren();
}

int32_t CGUIScrollableArea::Update(float dt, CMouseCursor* cursor)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return 0;
    }
    const qormath::Vec2<float> mouse = GetCursorPosition(cursor);
    const float x = renderSystem->Convert2DToX3D(mouse.x, 0);
    const float z = renderSystem->Convert2DToZ3D(mouse.y, 0);
    if (x >= m_ViewRect.left && x <= m_ViewRect.right && z >= m_ViewRect.bottom && z <= m_ViewRect.top)
    {
        return CGUIBaseObject::Update(dt, cursor);
    }
    return 0;
}

bool CGUIScrollableArea::Render()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem != nullptr)
    {
        renderSystem->SetGlobalZEnable(true, true);
    }
    for (const auto& edge : m_pEdges)
    {
        if (edge)
        {
            edge->RenderTruncateTexture();
        }
    }
    const bool result = CGUIForm::Render();
    if (renderSystem != nullptr)
    {
        renderSystem->PopGlobalZEnable();
    }
    return result;
}

void CGUIScrollableArea::EdgesFollowMatrix()
{
    const Mat4f matrix = GetTempMatrix3D();
    for (const auto& edge : m_pEdges)
    {
        if (edge)
        {
            edge->SetWorldMatrix3D(matrix);
        }
    }
}

void CGUIScrollableArea::SetWorldMatrix3D(const Mat4f& matrix)
{
    CGUIForm::SetWorldMatrix3D(matrix);
    EdgesFollowMatrix();
}

void CGUIScrollableArea::UpdateTempMatrix()
{
    CGUIForm::UpdateTempMatrix();
    EdgesFollowMatrix();
}

} // namespace qorgame
