#include "guiext/GUIProgressBarEx.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/DebugLog.h"
#include "objects/StaticObject3D.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

std::unique_ptr<CStaticObject3D> Clone(const std::unique_ptr<CStaticObject3D>& model)
{
    return model ? std::make_unique<CStaticObject3D>(*model) : nullptr;
}

} // namespace

CGUIProgressBarEx::CGUIProgressBarEx(CGUIBaseObject* parent) : CGUIBaseObject(parent) {}

CGUIProgressBarEx::CGUIProgressBarEx(const CGUIProgressBarEx& other) : CGUIBaseObject(other.m_pParent)
{
    *this = other;
}

CGUIProgressBarEx& CGUIProgressBarEx::operator=(const CGUIProgressBarEx& other)
{
    if (this != &other)
    {
        CGUIBaseObject::operator=(other);
        m_pBackground = Clone(other.m_pBackground);
        m_pBar = Clone(other.m_pBar);
        m_pForeground = Clone(other.m_pForeground);
        m_fProgress = other.m_fProgress;
    }
    return *this;
}

CGUIProgressBarEx::~CGUIProgressBarEx() = default;

template <typename F> void CGUIProgressBarEx::ForEachModel(F f)
{
    for (CStaticObject3D* model : {m_pBackground.get(), m_pBar.get(), m_pForeground.get()})
    {
        if (model != nullptr)
        {
            f(*model);
        }
    }
}

bool CGUIProgressBarEx::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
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
    struct SPart
    {
        const char* element;
        std::unique_ptr<CStaticObject3D>* model;
        const wchar_t* failure;
    };
    const SPart parts[] = {
        {"Background", &m_pBackground, L"No load background model in GUIProgressBarEx."},
        {"Bar", &m_pBar, L"No load filling model in GUIProgressBarEx."},
        {"Foreground", &m_pForeground, L"No load foreground model in GUIProgressBarEx."},
    };
    bool result = true;
    for (const SPart& part : parts)
    {
        const TiXmlElement* child = FirstChildElementUpper(property, part.element);
        const TiXmlAttribute* name = child != nullptr ? FindAttributeUpper(child, "LoadName") : nullptr;
        if (name == nullptr)
        {
            continue;
        }
        // The new model replaces (and frees) the one a previous load left.
        auto model = std::make_unique<CStaticObject3D>();
        if (!model->LoadModel(m_sDefaultFileModel.c_str(), ValueUnicode(name).c_str(), flags | 9u))
        {
            QOR_LOG_ERROR("", part.failure);
            result = false;
            model.reset();
        }
        *part.model = std::move(model);
    }
    SetAlpha(m_fAlpha);
    SetVisible(m_bVisible);
    return result;
}

bool CGUIProgressBarEx::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "ProgressBarEx"), flags);
}

void CGUIProgressBarEx::SetProgress(float progress)
{
    m_fProgress = std::min(std::max(progress, 0.0f), 1.0f);
    if (m_pBar)
    {
        m_pBar->SetScaleX(m_fProgress);
    }
}

bool CGUIProgressBarEx::Render()
{
    const bool result = CGUIBaseObject::Render();
    ForEachModel([](CStaticObject3D& model) { model.Render(); });
    return result;
}

void CGUIProgressBarEx::SetVisible(bool visible)
{
    CGUIBaseObject::SetVisible(visible);
    ForEachModel([visible](CStaticObject3D& model) { model.SetVisible(visible); });
}

void CGUIProgressBarEx::SetAlpha(float alpha)
{
    CGUIBaseObject::SetAlpha(alpha);
    const float effective = m_fMaxAlpha * alpha;
    ForEachModel([effective](CStaticObject3D& model) { model.SetAlpha(effective); });
}

void CGUIProgressBarEx::SetPosition3D(const Vec3f& position)
{
    CGUIBaseObject::SetPosition3D(position);
    ForEachModel([&position](CStaticObject3D& model) { model.SetPosition3D(position); });
}

void CGUIProgressBarEx::SetWorldMatrix3D(const Mat4f& matrix)
{
    CGUIBaseObject::SetWorldMatrix3D(matrix);
    ForEachModel([&matrix](CStaticObject3D& model) { model.SetWorldMatrix3D(matrix); });
}

} // namespace qorgame
