#include "gui/GUIListBox.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "gui/GUIInput.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "objects/TriggerMouse3D.h"
#include "render/RenderSystemWinClassic.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

std::unique_ptr<CBaseStaticObject> CloneObject(const CBaseStaticObject* object)
{
    auto* model = dynamic_cast<const CStaticObject3D*>(object);
    if (model == nullptr)
    {
        return nullptr;
    }
    auto copy = std::make_unique<CStaticObject3D>(*model);
    copy->SetRender2D(const_cast<CStaticObject3D*>(model)->GetRender2D());
    return copy;
}

} // namespace

SInfoImage::SInfoImage(const SInfoImage& other)
{
    *this = other;
}

SInfoImage& SInfoImage::operator=(const SInfoImage& other)
{
    if (this != &other)
    {
        for (int i = 0; i < kCount; ++i)
        {
            objects[i] = CloneObject(other.objects[i].get());
        }
    }
    return *this;
}

CGUIListBox::CGUIListBox() : CGUIListBox(nullptr) {}

CGUIListBox::CGUIListBox(CGUIBaseObject* parent) : CGUIBackground(parent) {}

CGUIListBox::CGUIListBox(const CGUIListBox& other) : CGUIListBox(nullptr)
{
    *this = other;
}

CGUIListBox& CGUIListBox::operator=(const CGUIListBox& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUIBackground::operator=(other);
    // The copy has no children, so neither the slider nor its buttons.
    m_pSlider = nullptr;
    m_pPlus = nullptr;
    m_pMinus = nullptr;
    m_pMarker.reset();
    if (other.m_pMarker)
    {
        m_pMarker = std::make_unique<CStaticObject3D>(*other.m_pMarker);
    }
    m_Font = other.m_Font;
    for (int i = 0; i < STYLE_COUNT; ++i)
    {
        m_Styles[i] = other.m_Styles[i];
    }
    m_Images = other.m_Images;
    m_bSelectRenderTop = other.m_bSelectRenderTop;
    m_fTextIntervalY = other.m_fTextIntervalY;
    m_fImageInterval = other.m_fImageInterval;
    m_dwImageOrientation = other.m_dwImageOrientation;
    m_Lines = other.m_Lines;
    m_iSelLine = other.m_iSelLine;
    m_iTopLine = other.m_iTopLine;
    m_iVisibleLines = other.m_iVisibleLines;
    m_vMarkerOffset = other.m_vMarkerOffset;
    return *this;
}

CGUIListBox::~CGUIListBox()
{
    ReleaseList(0);
}

SInitInfoText* CGUIListBox::Style(ETypeText state)
{
    switch (state)
    {
        case TYPE_TEXT_DEFAULT:
            return &m_Styles[STYLE_DEFAULT];
        case TYPE_TEXT_ACTIVE:
            return &m_Styles[STYLE_ACTIVE];
        case TYPE_TEXT_DISABLE:
            return &m_Styles[STYLE_DISABLE];
        case TYPE_TEXT_FOCUS:
            return &m_Styles[STYLE_FOCUS];
        default:
            return nullptr;
    }
}

float CGUIListBox::LineHeight() const
{
    const qormath::Rect2<float>& r = m_Styles[STYLE_DEFAULT].m_Rect;
    return std::fabs(r.bottom - r.top);
}

bool CGUIListBox::IsShown(int32_t line) const
{
    return line >= 0 && m_iTopLine <= line && line < m_iTopLine + m_iVisibleLines;
}

// --- Lines and images

int32_t CGUIListBox::GetLineCount()
{
    return static_cast<int32_t>(m_Lines.size());
}

void CGUIListBox::AddLine(const wchar_t* text, int32_t image)
{
    SLine line;
    line.text = text != nullptr ? text : L"";
    line.image = image >= 0 && static_cast<size_t>(image) < m_Images.size() ? image : -1;
    m_Lines.push_back(std::move(line));
    SetSelIndex(m_iSelLine, false);
}

void CGUIListBox::InsertLine(int32_t index, const wchar_t* text, int32_t image)
{
    if (index < 0)
    {
        return;
    }
    if (index >= GetLineCount())
    {
        AddLine(text, image);
        return;
    }
    SLine line;
    line.text = text != nullptr ? text : L"";
    line.image = image >= 0 && static_cast<size_t>(image) < m_Images.size() ? image : -1;
    m_Lines.insert(m_Lines.begin() + index, std::move(line));
    if (m_iSelLine >= index)
    {
        ++m_iSelLine;
    }
    SetSelIndex(m_iSelLine, false);
}

void CGUIListBox::DeleteLine(int32_t index)
{
    if (index < 0 || index >= GetLineCount())
    {
        return;
    }
    m_Lines.erase(m_Lines.begin() + index);
    if (index < m_iSelLine)
    {
        --m_iSelLine;
    }
    // The window never starts past the last full page, so a scrolled list that loses lines still shows them.
    const int32_t lastTop = GetLineCount() - m_iVisibleLines > 0 ? GetLineCount() - m_iVisibleLines : 0;
    if (m_iTopLine > lastTop)
    {
        m_iTopLine = lastTop;
    }
    SetSelIndex(m_iSelLine, true);
}

void CGUIListBox::Clear()
{
    m_Lines.clear();
    m_iSelLine = -1;
    SetSliderPoint(0.0f);
    m_iTopLine = 0;
}

std::wstring CGUIListBox::GetLineStr(int32_t index)
{
    return index >= 0 && index < GetLineCount() ? m_Lines[static_cast<size_t>(index)].text : std::wstring();
}

int32_t CGUIListBox::GetLineImage(int32_t index)
{
    return index >= 0 && index < GetLineCount() ? m_Lines[static_cast<size_t>(index)].image : -1;
}

bool CGUIListBox::AddImage(SInfoImage image)
{
    m_Images.push_back(std::move(image));
    return true;
}

int32_t CGUIListBox::FindIndexImage(const wchar_t* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < m_Images.size(); ++i)
    {
        CBaseStaticObject* object = m_Images[i].objects[SInfoImage::DEFAULT].get();
        if (object == nullptr)
        {
            continue;
        }
        const wchar_t* model = object->GetMesh().GetNameModel();
        if (model != nullptr && std::wstring(model) == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// --- Selection and scrolling

int32_t CGUIListBox::GetSelIndex()
{
    return m_iSelLine;
}

void CGUIListBox::SetSelIndex(int32_t index, bool show)
{
    const int32_t count = GetLineCount();
    m_iSelLine = index < -1 ? -1 : index;
    if (m_iSelLine >= count)
    {
        m_iSelLine = count - 1;
    }
    if (show && m_iSelLine != -1 && !IsShown(m_iSelLine))
    {
        if (m_iSelLine == 0 || m_iSelLine + m_iVisibleLines < count)
        {
            m_iTopLine = m_iSelLine;
        }
        else
        {
            m_iTopLine = count - m_iVisibleLines > 0 ? count - m_iVisibleLines : 0;
        }
    }
    if (m_pSlider != nullptr && m_iVisibleLines < count)
    {
        const float span = static_cast<float>(count - m_iVisibleLines);
        const float p = SliderPoint();
        const float f = static_cast<float>(m_iTopLine) / span;
        if (p < f || p >= f + 1.0f / span)
        {
            SetSliderPoint(f);
        }
    }
    PlaceMarker();
}

void CGUIListBox::MoveUp(int32_t n)
{
    m_iTopLine = m_iTopLine - n > 0 ? m_iTopLine - n : 0;
    SetSelIndex(m_iSelLine, false);
}

void CGUIListBox::MoveDown(int32_t n)
{
    const int32_t count = GetLineCount();
    m_iTopLine += n;
    if (m_iTopLine + m_iVisibleLines > count)
    {
        m_iTopLine = count - m_iVisibleLines > 0 ? count - m_iVisibleLines : 0;
    }
    SetSelIndex(m_iSelLine, false);
}

void CGUIListBox::MoveSelDown(int32_t n)
{
    if (m_iSelLine == -1)
    {
        return;
    }
    const int32_t count = GetLineCount();
    if (!IsShown(m_iSelLine))
    {
        m_iTopLine = m_iSelLine + m_iVisibleLines >= count ? (count - m_iVisibleLines > 0 ? count - m_iVisibleLines : 0)
                                                           : m_iSelLine;
    }
    SetSelIndex(m_iSelLine + n, false);
    if (m_iSelLine >= m_iTopLine + m_iVisibleLines)
    {
        MoveDown(m_iSelLine - m_iTopLine - m_iVisibleLines + 1);
    }
}

void CGUIListBox::MoveSelUp(int32_t n)
{
    if (m_iSelLine == -1)
    {
        return;
    }
    const int32_t count = GetLineCount();
    if (!IsShown(m_iSelLine))
    {
        m_iTopLine = m_iSelLine + 1 >= count ? count - m_iVisibleLines : m_iSelLine - m_iVisibleLines + 1;
        m_iTopLine = m_iTopLine < 0 ? 0 : m_iTopLine;
    }
    SetSelIndex(m_iSelLine - n < 0 ? 0 : m_iSelLine - n, false);
    if (m_iSelLine < m_iTopLine)
    {
        MoveUp(m_iTopLine - m_iSelLine);
    }
}

void CGUIListBox::PlaceMarker()
{
    if (!m_pTrigger || !m_pMarker || !IsShown(m_iSelLine))
    {
        return;
    }
    const qormath::Rect2<float> r = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
    const float h = LineHeight();
    const float z =
        r.top - (static_cast<float>(m_iSelLine - m_iTopLine) * (h + m_fTextIntervalY) + h * 0.5f) + m_vMarkerOffset.z;
    m_pMarker->SetPosition3D(Vec3f(m_vMarkerOffset.x, m_vMarkerOffset.y, z));
}

// --- Settings

bool CGUIListBox::SetFont(const qorcore::CFont& font)
{
    m_Font = font;
    return true;
}

bool CGUIListBox::SetEffectText(ETypeText state, uint32_t value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_dwEffect = value;
    }
    return true;
}

bool CGUIListBox::SetColorText(ETypeText state, uint32_t value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_dwColor = value;
    }
    return true;
}

bool CGUIListBox::SetColorEffectText(ETypeText state, uint32_t value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_dwColorEffect = value;
    }
    return true;
}

bool CGUIListBox::SetOrientationText(ETypeText state, uint32_t value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_dwOrientation = value;
    }
    return true;
}

bool CGUIListBox::SetEraseRect(ETypeText state, bool value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_bEraseRect = value;
    }
    return true;
}

uint32_t CGUIListBox::GetEffectText(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr ? style->m_dwEffect : 0;
}

uint32_t CGUIListBox::GetColorText(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr ? style->m_dwColor : 0;
}

uint32_t CGUIListBox::GetColorEffectText(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr ? style->m_dwColorEffect : 0;
}

uint32_t CGUIListBox::GetOrientationText(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr ? style->m_dwOrientation : 0;
}

bool CGUIListBox::GetEraseRect(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr && style->m_bEraseRect;
}

qormath::Rect2<float> CGUIListBox::GetTextRect(int32_t coordType, ETypeText state, int32_t mode)
{
    SInitInfoText* style = Style(state);
    qormath::Rect2<float> rect;
    if (style != nullptr)
    {
        rect = style->m_Rect;
        if (mode == 2)
        {
            rect = GetRectAddLocationTransform3DPr(rect);
        }
        else if (mode != 0)
        {
            rect = GetRectAddTransform3DPr(rect);
        }
    }
    if (coordType == kCoordUnits3D)
    {
        return rect;
    }
    if (coordType == kCoordScreen || coordType == kCoordUnits2D)
    {
        return GetRect2DPr(coordType, rect, 0);
    }
    return qormath::Rect2<float>();
}

bool CGUIListBox::GetSelectRenderTop()
{
    return m_bSelectRenderTop;
}

void CGUIListBox::SetSelectRenderTop(bool top)
{
    m_bSelectRenderTop = top;
}

float CGUIListBox::GetTextIntervalY()
{
    return m_fTextIntervalY;
}

void CGUIListBox::SetTextIntervalY(float gap)
{
    m_fTextIntervalY = gap;
}

float CGUIListBox::GetImageInterval()
{
    return m_fImageInterval;
}

void CGUIListBox::SetImageInterval(float gap)
{
    m_fImageInterval = gap;
}

uint32_t CGUIListBox::GetImageOrientation()
{
    return m_dwImageOrientation;
}

// --- The widget

bool CGUIListBox::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "ListBox"), flags);
}

bool CGUIListBox::Load(uint32_t flags)
{
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.Load(flags);
    }
    if (m_pMarker)
    {
        m_pMarker->Load(flags);
    }
    for (SInfoImage& image : m_Images)
    {
        for (auto& object : image.objects)
        {
            if (object)
            {
                object->Load(flags);
            }
        }
    }
    return CGUIBaseObject::Load(flags);
}

bool CGUIListBox::UnLoad(uint32_t flags)
{
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.UnLoad(flags);
    }
    if (m_pMarker)
    {
        m_pMarker->UnLoad(flags);
    }
    for (SInfoImage& image : m_Images)
    {
        for (auto& object : image.objects)
        {
            if (object)
            {
                object->UnLoad(flags);
            }
        }
    }
    return CGUIBaseObject::UnLoad(flags);
}

void CGUIListBox::ReLoadTexts()
{
    CGUIBaseObject::ReLoadTexts();
    m_Font.m_bChange = true;
}

bool CGUIListBox::ReInit()
{
    if (m_pMarker)
    {
        m_pMarker->ReInit();
    }
    if (!CGUIBackground::ReInit())
    {
        QOR_LOG_ERROR("", L"ReInit base class.");
        return false;
    }
    PlaceMarker();
    m_Font.m_bChange = true;
    return true;
}

void CGUIListBox::UpdateTempMatrix()
{
    CGUIBackground::UpdateTempMatrix();
    if (m_pMarker)
    {
        m_pMarker->SetWorldMatrix3D(m_matTempWorld);
    }
    for (SInfoImage& image : m_Images)
    {
        for (auto& object : image.objects)
        {
            if (object)
            {
                object->SetWorldMatrix3D(m_matTempWorld);
            }
        }
    }
}

void CGUIListBox::KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent)
{
    if (m_pMarker)
    {
        m_pMarker->SetNewOpornPoint3D(GetPosition3D(), false);
        m_vMarkerOffset = m_pMarker->GetPosition3D();
    }
    CGUIBackground::KorectOpornPoint(v, parent);
}

void CGUIListBox::KorectOpornPoint(int32_t coordType, const Vec3f& v, bool move)
{
    CGUIBackground::KorectOpornPoint(coordType, v, move);
    if (m_pMarker)
    {
        m_vMarkerOffset = m_pMarker->GetPosition3D();
        PlaceMarker();
    }
}

void CGUIListBox::SetRender2D(bool render2D)
{
    if (m_pMarker)
    {
        m_pMarker->SetRender2D(render2D);
    }
    for (SInfoImage& image : m_Images)
    {
        for (auto& object : image.objects)
        {
            if (object)
            {
                object->SetRender2D(render2D);
            }
        }
    }
    for (const auto& child : m_Children)
    {
        child->SetRender2D(render2D);
    }
}

void CGUIListBox::SetAllTypeSmooth(uint32_t smooth)
{
    if (m_pMarker)
    {
        m_pMarker->GetMesh().SetAllTypeSmooth(smooth);
    }
    for (SInfoImage& image : m_Images)
    {
        for (auto& object : image.objects)
        {
            if (object)
            {
                object->GetMesh().SetAllTypeSmooth(smooth);
            }
        }
    }
    for (const auto& child : m_Children)
    {
        child->SetAllTypeSmooth(smooth);
    }
}

void CGUIListBox::SetAllTextureClamp(bool clamp)
{
    if (m_pMarker)
    {
        m_pMarker->GetMesh().SetAllTextureClamp(clamp);
    }
    for (SInfoImage& image : m_Images)
    {
        for (auto& object : image.objects)
        {
            if (object)
            {
                object->GetMesh().SetAllTextureClamp(clamp);
            }
        }
    }
    for (const auto& child : m_Children)
    {
        child->SetAllTextureClamp(clamp);
    }
}

void CGUIListBox::SetAlpha(float alpha)
{
    CGUIBackground::SetAlpha(alpha);
    const float a = alpha * m_fMaxAlpha;
    if (m_pMarker)
    {
        m_pMarker->GetMesh().SetAlphaAll(a);
    }
    for (SInfoImage& image : m_Images)
    {
        for (auto& object : image.objects)
        {
            if (object)
            {
                object->GetMesh().SetAlphaAll(a);
            }
        }
    }
}

void CGUIListBox::FillListNameModels(std::vector<std::wstring>& list)
{
    if (m_pMarker)
    {
        const wchar_t* name = m_pMarker->GetMesh().GetNameModel();
        if (name != nullptr && *name != 0)
        {
            list.emplace_back(name);
        }
    }
    CGUIBaseObject::FillListNameModels(list);
}

qormath::AABBox3<float> CGUIListBox::GetAABBoxPr()
{
    qormath::AABBox3<float> box = CGUIBackground::GetAABBoxPr();
    if (!m_pMarker)
    {
        return box;
    }
    const qormath::AABBox3<float> marker = m_pMarker->GetAABBox(kCoordUnits3D);
    const bool empty = box.vMin.x == 0.0f && box.vMin.y == 0.0f && box.vMin.z == 0.0f && box.vMax.x == 0.0f &&
                       box.vMax.y == 0.0f && box.vMax.z == 0.0f;
    if (empty)
    {
        return marker;
    }
    box.vMin = Vec3f(std::fmin(box.vMin.x, marker.vMin.x), std::fmin(box.vMin.y, marker.vMin.y),
                     std::fmin(box.vMin.z, marker.vMin.z));
    box.vMax = Vec3f(std::fmax(box.vMax.x, marker.vMax.x), std::fmax(box.vMax.y, marker.vMax.y),
                     std::fmax(box.vMax.z, marker.vMax.z));
    return box;
}

void CGUIListBox::ReleaseList(int32_t mode)
{
    m_pSlider = nullptr;
    m_pPlus = nullptr;
    m_pMinus = nullptr;
    if (m_pMarker)
    {
        m_pMarker->Release(mode);
        m_pMarker.reset();
    }
    m_Font.Release(mode);
    for (SInfoImage& image : m_Images)
    {
        for (auto& object : image.objects)
        {
            if (object)
            {
                object->Release(mode);
                object.reset();
            }
        }
    }
    m_Images.clear();
    m_Lines.clear();
    m_iSelLine = -1;
    m_iVisibleLines = 0;
    m_iTopLine = 0;
    m_bSelectRenderTop = false;
    m_fTextIntervalY = 0.0f;
    m_fImageInterval = 0.0f;
    m_dwImageOrientation = 0;
    m_vMarkerOffset = Vec3f();
    for (SInitInfoText& style : m_Styles)
    {
        style.Reset();
    }
}

bool CGUIListBox::Release(int32_t mode)
{
    ReleaseList(mode);
    return CGUIBackground::Release(mode);
}

} // namespace qorgame
