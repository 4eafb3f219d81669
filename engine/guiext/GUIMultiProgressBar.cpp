#include "guiext/GUIMultiProgressBar.h"

#include <tinyxml.h>

#include "core/DebugLog.h"
#include "guiext/GUIRichTextBox.h"
#include "guiext/TextBlockStyle.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kModelFlags = 0x10009u;

// The point-set file kept beside a model file: the same name with its last character replaced by 'p'.
std::wstring PointFileOf(const std::wstring& modelFile)
{
    std::wstring file = modelFile;
    if (!file.empty())
    {
        file.back() = L'p';
    }
    return file;
}

// The model named by the element's "LoadName"; null (and *failed set) when it does not load, null alone when the
// element or its name is missing.
template <typename T>
std::unique_ptr<T> LoadNamed(const TiXmlElement* element, const std::wstring& file, uint32_t flags, bool* failed)
{
    *failed = false;
    const TiXmlAttribute* name = element != nullptr ? FindAttributeUpper(element, "LoadName") : nullptr;
    if (name == nullptr)
    {
        return nullptr;
    }
    auto model = std::make_unique<T>();
    if (!model->LoadModel(file.c_str(), ValueUnicode(name).c_str(), flags))
    {
        *failed = true;
        return nullptr;
    }
    return model;
}

Vec3f Offset(const Vec3f& position, float x, float y)
{
    return Vec3f(position.x + x, position.y + y, position.z);
}

// A model of the copy's own. Assigned rather than copy-constructed: a copy-constructed model forgets that it draws
// in the interface plane.
template <typename T> std::unique_ptr<T> CloneOf(const std::unique_ptr<T>& model)
{
    if (!model)
    {
        return nullptr;
    }
    auto clone = std::make_unique<T>();
    *clone = *model;
    return clone;
}

} // namespace

CGUIMultiProgressBar::CGUIMultiProgressBar(CGUIBaseObject* parent) : CGUIBaseObject(parent) {}

CGUIMultiProgressBar::CGUIMultiProgressBar(const CGUIMultiProgressBar& other) : CGUIBaseObject(other.m_pParent)
{
    *this = other;
}

CGUIMultiProgressBar& CGUIMultiProgressBar::operator=(const CGUIMultiProgressBar& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUIBaseObject::operator=(other);
    m_pBackground = CloneOf(other.m_pBackground);
    m_pMask = CloneOf(other.m_pMask);
    m_pSpline = CloneOf(other.m_pSpline);
    m_Segments.clear();
    for (const SSegment& segment : other.m_Segments)
    {
        SSegment copy;
        copy.filling = CloneOf(segment.filling);
        copy.text.reset(segment.text ? segment.text->Clone() : nullptr);
        copy.value = segment.value;
        m_Segments.push_back(std::move(copy));
    }
    m_Order = other.m_Order;
    m_iTotal = other.m_iTotal;
    return *this;
}

CGUIMultiProgressBar::~CGUIMultiProgressBar() = default;

void CGUIMultiProgressBar::ReleaseModels()
{
    m_pBackground.reset();
    m_pMask.reset();
    m_pSpline.reset();
    m_Segments.clear();
    m_Order.clear();
}

bool CGUIMultiProgressBar::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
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
    // A second load starts from nothing: the models of the first are freed, not left behind or leaked.
    ReleaseModels();
    bool failed = false;
    m_pBackground = LoadNamed<CStaticObject3D>(FirstChildElementUpper(property, "ProgressBack"), m_sDefaultFileModel,
                                               kModelFlags, &failed);
    if (failed)
    {
        QOR_LOG_ERROR("", L"No load background model in CGUIMultiProgressBar.");
    }
    for (TiXmlElement* e = FirstChildElementUpper(property, "FillingModel"); e != nullptr;
         e = NextSiblingElementUpper(e, "FillingModel"))
    {
        auto filling = LoadNamed<CStaticObject3D>(e, m_sDefaultFileModel, kModelFlags, &failed);
        if (!filling)
        {
            QOR_LOG_ERROR("", L"No load filling model in CGUIMultiProgressBar");
            continue;
        }
        SSegment segment;
        segment.filling = std::move(filling);
        segment.text = std::make_unique<CGUIRichTextBox>();
        qormath::Rect2<float> rect;
        rect.right = 400.0f;
        rect.bottom = 500.0f;
        rect.width = 400.0f;
        rect.height = 500.0f;
        segment.text->SetMaxRect(rect);
        m_Segments.push_back(std::move(segment));
    }
    m_pMask = LoadNamed<CStaticObject3D>(FirstChildElementUpper(property, "AplhaRight"), m_sDefaultFileModel,
                                         kModelFlags, &failed);
    if (failed)
    {
        QOR_LOG_ERROR("", L"No Load Alpha Right in CGUIMultiProgressBar");
    }
    m_pSpline = LoadNamed<CPointObject3D>(FirstChildElementUpper(property, "SplineAlhpa"),
                                          PointFileOf(m_sDefaultFileModel), flags, &failed);
    if (failed)
    {
        QOR_LOG_ERROR("", L"No Load spline in CGUIMultiProgressBar.");
    }
    TiXmlElement* style = FirstChildElementUpper(property, "Style");
    if (style != nullptr && FindAttributeUpper(style, "Name") != nullptr)
    {
        CBaseTextBlockStyle read;
        if (!InitCBaseTextBlockStyle(&read, style))
        {
            QOR_LOG_ERROR("", L"Load style in hints.");
        }
        for (SSegment& segment : m_Segments)
        {
            segment.text->SetDefStyle(read);
        }
        ReleaseCBaseTextBlockStyle(&read, 0);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "Render2D"))
    {
        SetRender2D(BoolValue(a));
    }
    SetAlpha(m_fAlpha);
    return true;
}

bool CGUIMultiProgressBar::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "MultiProgressBar"), flags);
}

void CGUIMultiProgressBar::SetProgress(const MultiProgress& progress)
{
    m_iTotal = progress.total;
    for (SSegment& segment : m_Segments)
    {
        segment.value = 0;
    }
    m_Order.clear();
    for (const MultiProgress::SPair& pair : progress.pairs)
    {
        if (pair.index >= 0 && static_cast<size_t>(pair.index) < m_Segments.size())
        {
            m_Segments[static_cast<size_t>(pair.index)].value = pair.value;
            m_Order.push_back(pair.index);
        }
    }
}

bool CGUIMultiProgressBar::Render()
{
    const bool result = CGUIBaseObject::Render();
    if (m_iTotal < 1)
    {
        return result;
    }
    const Vec3f position = GetPosition3D();
    if (m_pBackground)
    {
        m_pBackground->SetPosition3D(Offset(position, 0.0f, 5.0f));
        m_pBackground->Render();
    }
    float splineX = 0.0f;
    if (m_pSpline)
    {
        m_pSpline->SetPosition3D(position);
        splineX = m_pSpline->GetPoint(2, false).x;
    }
    int sum = 0;
    for (const SSegment& segment : m_Segments)
    {
        sum += segment.value;
    }
    // Drawn from the last listed segment back to the first, each one layer deeper, so the mask of an earlier
    // segment cuts only what lies beyond it.
    float depth = 0.0f;
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    for (auto it = m_Order.rbegin(); it != m_Order.rend(); ++it)
    {
        const SSegment& segment = m_Segments[static_cast<size_t>(*it)];
        rs->SetGlobalZEnable(true, true);
        if (m_pMask)
        {
            m_pMask->SetPosition3D(Offset(position, splineX, depth + 15.0f));
            m_pMask->SetScaleX(static_cast<float>(m_iTotal - sum) / static_cast<float>(m_iTotal));
            m_pMask->RenderTruncateTexture();
        }
        if (segment.filling)
        {
            segment.filling->SetPosition3D(Offset(position, 0.0f, depth + 10.0f));
            segment.filling->Render();
        }
        rs->PopGlobalZEnable();
        depth += 50.0f;
        sum -= segment.value;
    }
    return result;
}

void CGUIMultiProgressBar::SetPosition3D(const Vec3f& position)
{
    CGUIBaseObject::SetPosition3D(position);
    for (CStaticObject3D* model : {m_pBackground.get(), m_pMask.get()})
    {
        if (model != nullptr)
        {
            model->SetPosition3D(position);
        }
    }
    for (SSegment& segment : m_Segments)
    {
        if (segment.filling)
        {
            segment.filling->SetPosition3D(position);
        }
        if (segment.text)
        {
            segment.text->SetPosition3D(position);
        }
    }
}

void CGUIMultiProgressBar::SetRender2D(bool render2D)
{
    if (m_pMask)
    {
        m_pMask->SetRender2D(render2D);
    }
}

} // namespace qorgame
