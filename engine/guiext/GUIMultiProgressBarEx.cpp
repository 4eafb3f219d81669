#include "guiext/GUIMultiProgressBarEx.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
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

constexpr uint32_t kModelFlagsEx = 0x10009u;
constexpr const wchar_t* kPieceSuffixes[CGUIMultiProgressBarEx::_countPieces] = {L"_L", L"_M", L"_R"};

// A model of the copy's own. Assigned rather than copy-constructed: a copy-constructed model forgets that it draws
// in the interface plane.
template <typename T> std::unique_ptr<T> CloneOfEx(const std::unique_ptr<T>& model)
{
    if (!model)
    {
        return nullptr;
    }
    auto clone = std::make_unique<T>();
    *clone = *model;
    return clone;
}

// The point-set file kept beside a model file: the same name with its last character replaced by 'p'.
std::wstring PointFileOfEx(const std::wstring& modelFile)
{
    std::wstring file = modelFile;
    if (!file.empty())
    {
        file.back() = L'p';
    }
    return file;
}

} // namespace

CGUIMultiProgressBarEx::CGUIMultiProgressBarEx(CGUIBaseObject* parent) : CGUIBaseObject(parent) {}

CGUIMultiProgressBarEx::CGUIMultiProgressBarEx(const CGUIMultiProgressBarEx& other) : CGUIBaseObject(other.m_pParent)
{
    *this = other;
}

CGUIMultiProgressBarEx& CGUIMultiProgressBarEx::operator=(const CGUIMultiProgressBarEx& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUIBaseObject::operator=(other);
    for (size_t i = 0; i < m_pPieces.size(); ++i)
    {
        m_pPieces[i] = CloneOfEx(other.m_pPieces[i]);
    }
    m_Bars.clear();
    for (const auto& bar : other.m_Bars)
    {
        m_Bars.push_back(CloneOfEx(bar));
    }
    m_pSpline = CloneOfEx(other.m_pSpline);
    m_fMaxSize = other.m_fMaxSize;
    m_fFill = other.m_fFill;
    m_iTotal = other.m_iTotal;
    m_Entries = other.m_Entries;
    return *this;
}

CGUIMultiProgressBarEx::~CGUIMultiProgressBarEx() = default;

void CGUIMultiProgressBarEx::ReleaseModels()
{
    for (auto& piece : m_pPieces)
    {
        piece.reset();
    }
    m_Bars.clear();
    m_pSpline.reset();
    m_fMaxSize = 0.0f;
}

bool CGUIMultiProgressBarEx::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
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
    const TiXmlElement* background = FirstChildElementUpper(property, "Background");
    const TiXmlAttribute* baseName = background != nullptr ? FindAttributeUpper(background, "LoadName") : nullptr;
    if (baseName != nullptr)
    {
        const std::wstring base = ValueUnicode(baseName);
        for (size_t i = 0; i < m_pPieces.size(); ++i)
        {
            auto piece = std::make_unique<CStaticObject3D>();
            if (!piece->LoadModel(m_sDefaultFileModel.c_str(), (base + kPieceSuffixes[i]).c_str(), kModelFlagsEx))
            {
                QOR_LOG_ERROR("", L"No load background model in CGUIMultiProgressBarEx.");
                return false;
            }
            m_pPieces[i] = std::move(piece);
        }
    }
    for (TiXmlElement* e = FirstChildElementUpper(property, "Bar"); e != nullptr; e = NextSiblingElementUpper(e, "Bar"))
    {
        const TiXmlAttribute* name = FindAttributeUpper(e, "LoadName");
        auto bar = std::make_unique<CStaticObject3D>();
        if (name == nullptr || !bar->LoadModel(m_sDefaultFileModel.c_str(), ValueUnicode(name).c_str(), kModelFlagsEx))
        {
            QOR_LOG_ERROR("", L"No load filling model in CGUIMultiProgressBarEx.");
            return false;
        }
        m_Bars.push_back(std::move(bar));
    }
    const TiXmlElement* spline = FirstChildElementUpper(property, "SplineMaxSize");
    const TiXmlAttribute* splineName = spline != nullptr ? FindAttributeUpper(spline, "LoadName") : nullptr;
    if (splineName != nullptr)
    {
        auto points = std::make_unique<CPointObject3D>();
        if (!points->LoadModel(PointFileOfEx(m_sDefaultFileModel).c_str(), ValueUnicode(splineName).c_str(), 9u))
        {
            QOR_LOG_ERROR("", L"No load spline in CGUIMultiProgressBarEx.");
            return false;
        }
        const uint32_t count = points->GetCountPoints();
        if (count < 2)
        {
            QOR_LOG_ERROR("", L"Not enaugh points in spline. CGUIMultiProgressBarEx.");
        }
        else
        {
            m_fMaxSize = std::fabs(points->GetPoint(count - 1, false).x - points->GetPoint(count - 2, false).x);
        }
        m_pSpline = std::move(points);
    }
    SetAlpha(m_fAlpha);
    return true;
}

bool CGUIMultiProgressBarEx::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "MultiProgressBar"), flags);
}

void CGUIMultiProgressBarEx::PlaceRightPiece()
{
    if (m_pPieces[2])
    {
        m_pPieces[2]->SetPositionX3D(GetPosition3D().x + m_fFill * m_fMaxSize);
    }
}

void CGUIMultiProgressBarEx::SetProgress(const std::vector<std::pair<int, unsigned int>>& entries, int total,
                                         float fill)
{
    m_Entries = entries;
    m_fFill = fill;
    m_iTotal = total;
    if (m_pPieces[1])
    {
        m_pPieces[1]->SetScaleX(fill * m_fMaxSize);
    }
    PlaceRightPiece();
}

bool CGUIMultiProgressBarEx::Render()
{
    const bool result = CGUIBaseObject::Render();
    for (int i = 0; i < 2; ++i)
    {
        if (m_pPieces[static_cast<size_t>(i)])
        {
            m_pPieces[static_cast<size_t>(i)]->Render();
        }
    }
    // Shares of a total of 0 or less mean nothing (and would divide by zero): only the frame is drawn then.
    if (m_iTotal > 0)
    {
        const float x = GetPosition3D().x;
        float along = 0.0f;
        for (const auto& [index, amount] : m_Entries)
        {
            if (index < 0 || static_cast<size_t>(index) >= m_Bars.size() || !m_Bars[static_cast<size_t>(index)])
            {
                continue;
            }
            CStaticObject3D& bar = *m_Bars[static_cast<size_t>(index)];
            const float width = static_cast<float>(amount) * m_fMaxSize * m_fFill / static_cast<float>(m_iTotal);
            bar.SetScaleX(width + 0.5f);
            bar.SetPositionX3D(x + along);
            bar.Render();
            along += width;
        }
    }
    if (m_pPieces[2])
    {
        m_pPieces[2]->Render();
    }
    return result;
}

void CGUIMultiProgressBarEx::SetPosition3D(const Vec3f& position)
{
    CGUIBaseObject::SetPosition3D(position);
    for (auto& piece : m_pPieces)
    {
        if (piece)
        {
            piece->SetPosition3D(position);
        }
    }
    PlaceRightPiece();
    for (auto& bar : m_Bars)
    {
        bar->SetPosition3D(position);
    }
}

} // namespace qorgame
