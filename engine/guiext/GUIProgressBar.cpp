#include "guiext/GUIProgressBar.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/DebugLog.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

// A model named by the element's "LoadName"; null when the element, the name or the model is missing.
std::unique_ptr<CStaticObject3D> LoadNamedModel(const TiXmlElement* element, const std::wstring& file, uint32_t flags,
                                                bool* failed)
{
    const TiXmlAttribute* name = element != nullptr ? FindAttributeUpper(element, "LoadName") : nullptr;
    if (name == nullptr)
    {
        return nullptr;
    }
    auto model = std::make_unique<CStaticObject3D>();
    if (!model->LoadModel(file.c_str(), ValueUnicode(name).c_str(), flags))
    {
        *failed = true;
        return nullptr;
    }
    return model;
}

} // namespace

CGUIProgressBar::CGUIProgressBar(CGUIBaseObject* parent) : CGUIBaseObject(parent) {}

CGUIProgressBar::~CGUIProgressBar()
{
    CGUIProgressBar::Release(0);
}

template <typename F> void CGUIProgressBar::ForEachModel(F f)
{
    for (CStaticObject3D* model : {m_pMask.get(), m_pForeground.get(), m_pBackground.get()})
    {
        if (model != nullptr)
        {
            f(*model);
        }
    }
    for (const auto& filling : m_Filling)
    {
        if (filling)
        {
            f(*filling);
        }
    }
}

bool CGUIProgressBar::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load label property.");
        return false;
    }
    if (!CGUIBaseObject::LoadProperty(element, root, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    if (property == nullptr)
    {
        return false;
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "Displacement"))
    {
        m_fDisplacement = FloatValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "fScale"))
    {
        m_bScale = BoolValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "OrientationX"))
    {
        m_bOrientationX = BoolValue(a);
    }
    bool failed = false;
    // Each new model replaces (and frees) the one a previous load left.
    m_pBackground =
        LoadNamedModel(FirstChildElementUpper(property, "ProgressBack"), m_sDefaultFileModel, flags, &failed);
    m_pForeground =
        LoadNamedModel(FirstChildElementUpper(property, "ProgressForeground"), m_sDefaultFileModel, flags, &failed);
    failed = false;
    m_pMask = LoadNamedModel(FirstChildElementUpper(property, "AlphaModel"), m_sDefaultFileModel, flags, &failed);
    if (failed)
    {
        QOR_LOG_ERROR("", L"No load model alpha in GUIProgressBar.");
    }
    m_Filling.clear();
    for (TiXmlElement* e = FirstChildElementUpper(property, "FillingModel"); e != nullptr;
         e = NextSiblingElementUpper(e, "FillingModel"))
    {
        failed = false;
        auto model = LoadNamedModel(e, m_sDefaultFileModel, flags, &failed);
        if (failed)
        {
            QOR_LOG_ERROR("", L"No load modelfilling in GUIProgressBar.");
        }
        if (model)
        {
            m_Filling.push_back(std::move(model));
        }
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "Render2D"))
    {
        SetRender2D(BoolValue(a));
    }
    SetAlpha(m_fAlpha);
    SetHeight(0.0f);
    UpdateTempMatrix();
    return true;
}

bool CGUIProgressBar::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "ProgressBar"), flags);
}

void CGUIProgressBar::SetProgress(float progress)
{
    const float p = std::min(std::max(progress, 0.0f), 1.0f);
    if (m_bScale)
    {
        m_fMaskScale = 1.0f - p;
        if (m_pMask)
        {
            if (m_bOrientationX)
            {
                m_pMask->SetScaleX(1.0f - p);
            }
            else
            {
                m_pMask->SetScaleZ(1.0f - p);
            }
        }
    }
    else
    {
        m_fOffset = p * m_fDisplacement;
        if (m_pMask)
        {
            m_pMask->SetPositionX3D(m_fOffset);
        }
    }
}

float CGUIProgressBar::GetProgress()
{
    if (m_bScale)
    {
        return 1.0f - m_fMaskScale;
    }
    return m_fDisplacement > 0.0f ? m_fOffset / m_fDisplacement : 0.0f;
}

Vec3f CGUIProgressBar::GetProgressPoint()
{
    if (!m_pMask)
    {
        return GetPosition3D();
    }
    const qormath::AABBox3<float> box = m_pMask->GetAABBox(kBoxDrawn);
    return Vec3f(box.vMin.x, (box.vMin.y + box.vMax.y) / 2.0f, (box.vMin.z + box.vMax.z) / 2.0f);
}

void CGUIProgressBar::SetHeight(float height)
{
    if (m_pBackground)
    {
        m_pBackground->SetPositionY3D(height);
    }
    float level = height + 1.0f;
    for (const auto& filling : m_Filling)
    {
        if (filling)
        {
            filling->SetPositionY3D(level);
            level += 1.0f;
        }
    }
    if (m_pMask)
    {
        m_pMask->SetPositionY3D(height + 2.0f);
    }
    if (m_pForeground)
    {
        m_pForeground->SetPositionY3D(level);
    }
}

bool CGUIProgressBar::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    if (m_pBackground)
    {
        m_pBackground->Render();
    }
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    rs->SetGlobalZEnable(true, true);
    if (m_pMask)
    {
        m_pMask->RenderTruncateTexture();
    }
    if (m_iCurrentFilling >= 0 && static_cast<size_t>(m_iCurrentFilling) < m_Filling.size() &&
        m_Filling[static_cast<size_t>(m_iCurrentFilling)])
    {
        m_Filling[static_cast<size_t>(m_iCurrentFilling)]->Render();
    }
    rs->PopGlobalZEnable();
    if (m_pForeground)
    {
        m_pForeground->Render();
    }
    return true;
}

void CGUIProgressBar::RenderAsOverlay(float alpha)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    rs->SetGlobalZEnable(true, true);
    if (m_iCurrentFilling >= 0 && static_cast<size_t>(m_iCurrentFilling) < m_Filling.size() &&
        m_Filling[static_cast<size_t>(m_iCurrentFilling)])
    {
        CStaticObject3D& filling = *m_Filling[static_cast<size_t>(m_iCurrentFilling)];
        filling.SetPositionY3D(11.0f);
        filling.RenderAsOverlayZ(alpha);
    }
    rs->PopGlobalZEnable();
    if (m_pForeground)
    {
        m_pForeground->Render();
    }
}

void CGUIProgressBar::SetVisible(bool visible)
{
    ForEachModel([visible](CStaticObject3D& model) { model.SetVisible(visible); });
    CGUIBaseObject::SetVisible(visible);
}

void CGUIProgressBar::SetAlpha(float alpha)
{
    CGUIBaseObject::SetAlpha(alpha);
    const float effective = m_fMaxAlpha * alpha;
    ForEachModel([effective](CStaticObject3D& model) { model.SetAlpha(effective); });
}

void CGUIProgressBar::UpdateTempMatrix()
{
    CGUIBaseObject::UpdateTempMatrix();
    const Mat4f temp = m_matTemp;
    ForEachModel([&temp](CStaticObject3D& model) { model.SetWorldMatrix3D(temp); });
}

void CGUIProgressBar::SetRender2D(bool render2D)
{
    for (CStaticObject3D* model : {m_pMask.get(), m_pBackground.get(), m_pForeground.get()})
    {
        if (model != nullptr)
        {
            model->SetRender2D(render2D);
        }
    }
}

bool CGUIProgressBar::Release(int32_t mode)
{
    const bool result = CGUIBaseObject::Release(mode);
    m_pMask.reset();
    m_pBackground.reset();
    m_pForeground.reset();
    m_Filling.clear();
    return result;
}

} // namespace qorgame
