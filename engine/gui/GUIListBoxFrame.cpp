// The list box's XML, its frame (mouse, slider, keys) and its drawing.

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "gui/GUIInput.h"
#include "gui/GUIListBox.h"
#include "gui/GUISlayder.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "objects/TriggerMouse3D.h"
#include "render/RenderSystemWinClassic.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

bool SameName(const char* a, const std::string& b)
{
    return qorfile::CXmlName(a).EqualsNoCase(b);
}

bool CornersZero(const qormath::Rect2<float>& r)
{
    return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f;
}

} // namespace

bool CGUIListBox::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (!CGUIBackground::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Load background button.");
        return false;
    }
    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    if (property == nullptr)
    {
        return true;
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "TextIntervalY"))
    {
        m_fTextIntervalY = FloatValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "ImageInterval"))
    {
        m_fImageInterval = FloatValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "SelectRenderTop"))
    {
        m_bSelectRenderTop = BoolValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "ImageOrientation"))
    {
        const std::string value = a->ValueStr();
        if (SameName("LEFT", value))
        {
            m_dwImageOrientation = 0;
        }
        else if (SameName("RIGHT", value))
        {
            m_dwImageOrientation = 2;
        }
        else if (SameName("CENTER", value))
        {
            m_dwImageOrientation = 1;
        }
    }
    if (const TiXmlElement* font = FirstChildElementUpper(property, "Font"))
    {
        SInitInfoFont info;
        LoadInitInfoFont(info, font);
        if (!CreateFontFromInitInfo(m_Font, info, flags))
        {
            QOR_LOG_ERROR("", L"Init font.");
        }
    }
    if (TiXmlElement* text = FirstChildElementUpper(property, "Text"))
    {
        for (TiXmlElement* child = text->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
        {
            const std::string& name = child->ValueStr();
            if (SameName("Default", name))
            {
                std::wstring model;
                if (!m_sLoadName.empty())
                {
                    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
                    model = m_sLoadName + L"_tdef_T";
                    if (renderSystem == nullptr || !renderSystem->IsFileModel(m_sDefaultTriggerModel, model))
                    {
                        model = m_sLoadName + L"_tdef_t";
                    }
                }
                LoadInitInfoTextWithModel(m_Styles[STYLE_DEFAULT], child, m_sDefaultTriggerModel.c_str(),
                                          model.c_str());
            }
            else if (SameName("Active", name))
            {
                LoadInitInfoTextWithModel(m_Styles[STYLE_ACTIVE], child, m_sDefaultTriggerModel.c_str(), L"");
            }
            else if (SameName("Disable", name))
            {
                LoadInitInfoTextWithModel(m_Styles[STYLE_DISABLE], child, m_sDefaultTriggerModel.c_str(), L"");
            }
            else if (SameName("Focus", name))
            {
                LoadInitInfoTextWithModel(m_Styles[STYLE_FOCUS], child, m_sDefaultTriggerModel.c_str(), L"");
            }
        }
    }
    if (TiXmlElement* slider = FirstChildElementUpper(property, "Slayder"))
    {
        LoadSlider(slider, flags);
    }
    if (TiXmlElement* select = FirstChildElementUpper(property, "Select"))
    {
        TiXmlElement* model = FirstChildElementUpper(select, "Static3D");
        if (model == nullptr)
        {
            model = FirstChildElementUpper(select, "Static");
        }
        if (model != nullptr)
        {
            m_pMarker = std::make_unique<CStaticObject3D>();
            if (!m_pMarker->Load(model, m_sDefaultFileModel, flags))
            {
                QOR_LOG_ERROR("", L"Load select 2d.");
            }
        }
        else if (!m_sLoadName.empty() && !m_sDefaultFileModel.empty())
        {
            qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
            const std::wstring name = m_sLoadName + L"_select";
            if (renderSystem != nullptr && renderSystem->IsFileModel(m_sDefaultFileModel, name))
            {
                m_pMarker = std::make_unique<CStaticObject3D>();
                if (!m_pMarker->LoadModel(m_sDefaultFileModel.c_str(), name.c_str(),
                                          flags | kGuiLoadPlacementFromModel))
                {
                    QOR_LOG_ERROR("", L"Load select 2d.");
                }
            }
        }
    }
    if (TiXmlElement* images = FirstChildElementUpper(property, "Images"))
    {
        LoadImages(images, flags);
    }
    SInitInfoText& def = m_Styles[STYLE_DEFAULT];
    for (int style : {STYLE_ACTIVE, STYLE_DISABLE, STYLE_FOCUS})
    {
        if (!m_Styles[style].m_bLoaded)
        {
            m_Styles[style] = def;
        }
    }
    if (CornersZero(m_Styles[STYLE_ACTIVE].m_Rect))
    {
        m_Styles[STYLE_ACTIVE].m_Rect = def.m_Rect;
    }
    m_Styles[STYLE_DISABLE].m_Rect = def.m_Rect;
    m_Styles[STYLE_FOCUS].m_Rect = def.m_Rect;
    if (m_pTrigger)
    {
        const qormath::Rect2<float> r = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
        const float line = m_fTextIntervalY + LineHeight();
        // A row that takes no room (or less than none) shows no line, rather than dividing by it.
        if (LineHeight() > 0.0f && line > 0.0f)
        {
            const float count = std::fabs((m_fTextIntervalY + r.height) / line);
            m_iVisibleLines = count < 1.0e6f ? static_cast<int32_t>(count) : 1000000;
        }
    }
    UpdateTempMatrix();
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    SetAlpha(m_fAlpha);
    return true;
}

void CGUIListBox::LoadImages(TiXmlElement* images, uint32_t flags)
{
    m_Images.reserve(10);
    const struct
    {
        const char* name;
        int slot;
        const wchar_t* failure;
    } slots[] = {
        {"Default", SInfoImage::DEFAULT, L"Load model default image"},
        {"Active", SInfoImage::ACTIVE, L"Load model active image"},
        {"Down", SInfoImage::DOWN, L"Load model down image"},
        {"Disable", SInfoImage::DISABLE, L"Load model disbale image"},
        {"Focus", SInfoImage::FOCUS, L"Load model focus image"},
    };
    for (TiXmlElement* image = FirstChildElementUpper(images, "Image"); image != nullptr;
         image = NextSiblingElementUpper(image, "Image"))
    {
        SInfoImage record;
        for (TiXmlElement* state = image->FirstChildElement(); state != nullptr; state = state->NextSiblingElement())
        {
            TiXmlElement* model = FirstChildElementUpper(state, "Static");
            if (model == nullptr)
            {
                model = FirstChildElementUpper(state, "Static3D");
            }
            if (model == nullptr)
            {
                continue;
            }
            for (const auto& s : slots)
            {
                if (!SameName(s.name, state->ValueStr()))
                {
                    continue;
                }
                // A second entry for the same state replaces (and frees) the first.
                auto object = std::make_unique<CStaticObject3D>();
                object->SetRender2D(true);
                if (!object->Load(model, m_sDefaultFileModel, flags | kGuiLoadPlacementFromModel))
                {
                    QOR_LOG_ERROR("", L"%ls", s.failure);
                }
                record.objects[s.slot] = std::move(object);
                break;
            }
        }
        m_Images.push_back(std::move(record));
    }
}

float CGUIListBox::SliderPoint() const
{
    return m_pSlider != nullptr ? m_pSlider->GetPoint() : 0.0f;
}

void CGUIListBox::SetSliderPoint(float point)
{
    if (m_pSlider != nullptr)
    {
        m_pSlider->SetPoint(point);
    }
}

void CGUIListBox::LoadSlider(TiXmlElement* element, uint32_t flags)
{
    auto slider = std::make_unique<CGUISlayder>(this);
    if (!slider->Load(element, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(), m_sDefaultKeyText.c_str(),
                      flags))
    {
        QOR_LOG_ERROR("", L"Load slayder for list box.");
    }
    slider->SetName(L"Slayder");
    m_pSlider = slider.get();
    AddChild(std::move(slider));
    m_pPlus = m_pSlider->GetChild(L"BPlus");
    m_pMinus = m_pSlider->GetChild(L"BMinus");
}

bool CGUIListBox::BindTransform(qorcore::CBaseRenderSystem* renderSystem)
{
    if (m_iTypeTextRender == 1)
    {
        return renderSystem->SetTransform3DWorld2D(&m_matTemp, false);
    }
    return renderSystem->SetTransform2DWorld2D(&m_matTemp2D, false);
}

bool CGUIListBox::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return true;
    }
    CGUIBackground::Render();
    if (!m_bSelectRenderTop && m_pMarker && IsShown(m_iSelLine))
    {
        m_pMarker->Render();
    }
    if (!m_pTrigger)
    {
        return true;
    }
    const int32_t count = GetLineCount();
    const int32_t last = count < m_iTopLine + m_iVisibleLines ? count : m_iTopLine + m_iVisibleLines;
    const SInitInfoText* ordinary = &m_Styles[STYLE_FOCUS];
    if (!m_bEnable)
    {
        ordinary = &m_Styles[STYLE_DISABLE];
    }
    if (!m_bFocus)
    {
        ordinary = &m_Styles[STYLE_DEFAULT];
    }
    const SInitInfoText& def = m_Styles[STYLE_DEFAULT];
    const SInitInfoText& active = m_Styles[STYLE_ACTIVE];
    const qormath::Rect2<float> r = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
    const float w = std::fabs(def.m_Rect.right - def.m_Rect.left);
    const float h = LineHeight();
    const float g = m_fImageInterval;
    float rowTop = r.top;
    float rowBottom = r.top - h;
    BindTransform(renderSystem);
    const float alpha = m_fAlpha * m_fMaxAlpha;
    for (int32_t i = m_iTopLine; i < last; ++i)
    {
        const SLine& line = m_Lines[static_cast<size_t>(i)];
        qormath::Rect2<float> rect = def.m_Rect;
        rect.top = rowTop;
        rect.bottom = rowBottom;
        rect.height = std::fabs(rowBottom - rowTop);
        if ((m_dwImageOrientation & 2) != 0)
        {
            rect.left = def.m_Rect.left;
            rect.right = def.m_Rect.right - g;
            rect.width = w - g;
        }
        else if ((m_dwImageOrientation & 1) != 0)
        {
            rect.left = def.m_Rect.left + (g * 0.5f + w * 0.5f);
            rect.right = def.m_Rect.right;
            rect.width = w - (g * 0.5f + w * 0.5f);
        }
        else
        {
            rect.left = def.m_Rect.left + g;
            rect.right = def.m_Rect.right;
            rect.width = w - g;
        }
        const bool selected = i == m_iSelLine;
        const SInitInfoText& style = selected ? active : *ordinary;
        if (!renderSystem->RenderText(m_Font, m_iTypeTextRender, kCoordUnits3D, rect, line.text, style.m_bEraseRect,
                                      style.m_dwColor, style.m_dwEffect, style.m_dwColorEffect, style.m_dwOrientation,
                                      alpha))
        {
            QOR_LOG_ERROR("", selected ? L"Draw active text." : L"Draw text.");
        }
        if (line.image >= 0 && static_cast<size_t>(line.image) < m_Images.size())
        {
            CBaseStaticObject* image = m_Images[static_cast<size_t>(line.image)].objects[SInfoImage::DEFAULT].get();
            if (image != nullptr)
            {
                float x = def.m_Rect.left * 0.5f;
                if ((m_dwImageOrientation & 2) != 0)
                {
                    x = def.m_Rect.right;
                }
                else if ((m_dwImageOrientation & 1) != 0)
                {
                    x = def.m_Rect.left + w * 0.5f;
                }
                image->SetPosition3D(Vec3f(x, 0.0f, rowTop - h * 0.5f));
                image->Render();
                BindTransform(renderSystem);
            }
        }
        rowTop -= h + m_fTextIntervalY;
        rowBottom -= h + m_fTextIntervalY;
    }
    if (m_bSelectRenderTop && m_pMarker && IsShown(m_iSelLine))
    {
        m_pMarker->Render();
    }
    return true;
}

int32_t CGUIListBox::Update(float dt, CMouseCursor* cursor)
{
    if (!m_bVisible)
    {
        return 0;
    }
    float p0 = SliderPoint();
    CGUIBackground::Update(dt, cursor);
    const int32_t s0 = m_iSelLine;
    if (m_pSlider != nullptr)
    {
        if (m_pPlus != nullptr && (m_pPlus->GetEvent() & (kGuiMouseClick | kGuiMousePressedTime)) != 0)
        {
            MoveDown(1);
            p0 = SliderPoint();
        }
        if (m_pMinus != nullptr && (m_pMinus->GetEvent() & (kGuiMouseClick | kGuiMousePressedTime)) != 0)
        {
            MoveUp(1);
            p0 = SliderPoint();
        }
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (m_pTrigger && renderSystem != nullptr && (m_pTrigger->GetEvent() & kGuiMouseClick) != 0)
    {
        const qormath::Vec2<float> m = GetCursorPosition(cursor);
        const Vec3f screen(renderSystem->Convert2DToX3D(m.x, 0), 0.0f, renderSystem->Convert2DToZ3D(m.y, 0));
        const Vec3f q = TransformPoint(screen, InverseMatrix(m_matTemp));
        const qormath::Rect2<float> r = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
        const float line = m_fTextIntervalY + LineHeight();
        if (line > 0.0f)
        {
            const float row = std::trunc((r.top - q.z) / line);
            if (row >= 0.0f && row < static_cast<float>(m_iVisibleLines))
            {
                SetSelIndex(m_iTopLine + static_cast<int32_t>(row), true);
            }
        }
    }
    if (m_pSlider != nullptr && SliderPoint() != p0)
    {
        const int32_t span = GetLineCount() - m_iVisibleLines;
        const int32_t top = static_cast<int32_t>(SliderPoint() * static_cast<float>(span));
        m_iTopLine = top > 0 ? top : 0;
        SetSelIndex(m_iSelLine, false);
    }
    if (m_iSelLine != s0 && m_iSelLine != -1)
    {
        SelChange(this, cursor);
    }
    return 0;
}

int32_t CGUIListBox::HandleKeyboard()
{
    if (!m_bVisible || !m_bFocus)
    {
        return 0;
    }
    qorcore::CBaseInputKeyboard* keyboard = GetGuiKeyboard();
    if (IsKeyPressedOrRepeat(keyboard, kVkUp))
    {
        MoveSelUp(1);
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkRight))
    {
        MoveSelDown(1);
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkDown))
    {
        MoveSelDown(1);
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkLeft))
    {
        MoveSelUp(1);
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkPrior))
    {
        MoveSelUp(m_iVisibleLines);
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkNext))
    {
        MoveSelDown(m_iVisibleLines);
    }
    // Delete alone, once per press: the only key gone down in this frame, no other key held.
    if (keyboard->IsVKey(kVkDelete, kKeyPressed) && keyboard->GetCountVKeyDown() == 1 &&
        keyboard->GetCountVKeyPressed() == 0)
    {
        ButDelete(this, nullptr, m_iSelLine);
    }
    return 0;
}

} // namespace qorgame
