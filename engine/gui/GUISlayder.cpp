#include "gui/GUISlayder.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "gui/GUIButton.h"
#include "input/BaseInputGamepad.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriggerMouse3D.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr unsigned char kGamepadLeft = 21;
constexpr unsigned char kGamepadRight = 23;
// How far inside the thumb's rectangle the grab point is kept.
constexpr float kGrabMargin = 5.0f;

// The nearest whole number, halves toward zero.
float Whole(float v)
{
    const float whole = std::trunc(v);
    const float fraction = v - whole;
    if (std::fabs(fraction) > 0.5f)
    {
        return whole + (fraction > 0.0f ? 1.0f : -1.0f);
    }
    return whole;
}

void ReadFloat(const TiXmlElement* element, const char* name, float& target)
{
    if (const TiXmlAttribute* a = FindAttributeUpper(element, name))
    {
        target = FloatValue(a);
    }
}

} // namespace

CGUISlayder::CGUISlayder() : CGUISlayder(nullptr) {}

CGUISlayder::CGUISlayder(CGUIBaseObject* parent) : CGUIBackground(parent) {}

CGUISlayder::~CGUISlayder()
{
    m_pBegunok = nullptr;
    m_pPlus = nullptr;
    m_pMinus = nullptr;
}

bool CGUISlayder::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "Slayder"), flags);
}

bool CGUISlayder::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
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
    ReadFloat(property, "Point", m_fPoint);
    ReadFloat(property, "PointMin", m_fPointMin);
    ReadFloat(property, "PointMax", m_fPointMax);
    ReadFloat(property, "ButtonStep", m_fButtonStep);
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "OrientationX"))
    {
        m_bOrientationX = BoolValue(a);
    }
    const struct
    {
        const char* element;
        const wchar_t* name;
        const wchar_t* failure;
    } parts[] = {
        {"ButtonPlus", L"BPlus", L"Load button plus for slayder"},
        {"ButtonMinus", L"BMinus", L"Load button minus for slayder"},
        {"Begunok", L"Begunok", L"Load begunok for slayder"},
    };
    for (const auto& part : parts)
    {
        TiXmlElement* child = FirstChildElementUpper(property, part.element);
        if (child == nullptr)
        {
            continue;
        }
        std::unique_ptr<CGUIBackground> widget;
        if (part.name[0] == L'B' && part.name[1] != L'e')
        {
            widget = std::make_unique<CGUIButton>(this);
        }
        else
        {
            widget = std::make_unique<CGUIBackground>(this);
        }
        if (!widget->Load(child, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(), m_sDefaultKeyText.c_str(),
                          flags))
        {
            QOR_LOG_ERROR("", L"%ls", part.failure);
        }
        widget->SetName(part.name);
        CGUIBackground* added = static_cast<CGUIBackground*>(AddChild(std::move(widget)));
        if (part.name == parts[0].name)
        {
            m_pPlus = static_cast<CGUIButton*>(added);
        }
        else if (part.name == parts[1].name)
        {
            m_pMinus = static_cast<CGUIButton*>(added);
        }
        else
        {
            m_pBegunok = added;
        }
    }
    UpdateTempMatrix();
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    if (m_fPointMin > m_fPointMax)
    {
        std::swap(m_fPointMin, m_fPointMax);
    }
    m_fGrabX = -1.0f;
    m_fGrabZ = -1.0f;
    m_bDragging = false;
    m_fOffset = 0.0f;
    if (m_pBegunok != nullptr)
    {
        m_vBegunokBase = m_pBegunok->GetPosition3D();
    }
    SetPoint(m_fPoint);
    SetAlpha(m_fAlpha);
    return true;
}

void CGUISlayder::PlaceThumb()
{
    if (m_pBegunok == nullptr)
    {
        return;
    }
    const Vec3f delta = m_bOrientationX ? Vec3f(m_fOffset, 0.0f, 0.0f) : Vec3f(0.0f, 0.0f, m_fOffset);
    m_pBegunok->SetPosition3D(Add(m_vBegunokBase, delta));
}

void CGUISlayder::RereadThumbBase()
{
    if (m_pBegunok == nullptr)
    {
        return;
    }
    // The thumb stands at its base plus the offset; the base is what remains without the offset, so a correction
    // after the thumb was placed does not add the offset twice.
    const Vec3f delta = m_bOrientationX ? Vec3f(m_fOffset, 0.0f, 0.0f) : Vec3f(0.0f, 0.0f, m_fOffset);
    m_vBegunokBase = Sub(m_pBegunok->GetPosition3D(), delta);
}

void CGUISlayder::SetPoint(float value)
{
    m_fPoint = value;
    if (m_fPoint < m_fPointMin)
    {
        m_fPoint = m_fPointMin;
    }
    if (m_fPoint > m_fPointMax)
    {
        m_fPoint = m_fPointMax;
    }
    if (!m_pTrigger)
    {
        return;
    }
    const qormath::Rect2<float> r = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
    const float fraction = m_fPointMin == m_fPointMax ? 0.0f : (m_fPoint - m_fPointMin) / (m_fPointMax - m_fPointMin);
    m_fOffset = m_bOrientationX ? r.left + r.width * fraction : r.top - r.height * fraction;
    PlaceThumb();
}

void CGUISlayder::SetPosBeg()
{
    if (!m_pTrigger)
    {
        return;
    }
    const qormath::Rect2<float> r = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
    const float range = m_fPointMax - m_fPointMin;
    if (m_bOrientationX)
    {
        if (m_fOffset <= r.left)
        {
            m_fOffset = r.left;
            m_fPoint = m_fPointMin;
        }
        else if (m_fOffset >= r.right)
        {
            m_fOffset = r.right;
            m_fPoint = m_fPointMax;
        }
        else
        {
            m_fPoint = m_fPointMin + range * (r.width != 0.0f ? (m_fOffset - r.left) / r.width : 0.0f);
        }
    }
    else
    {
        if (m_fOffset >= r.top)
        {
            m_fOffset = r.top;
            m_fPoint = m_fPointMin;
        }
        else if (m_fOffset <= r.bottom)
        {
            m_fOffset = r.bottom;
            m_fPoint = m_fPointMax;
        }
        else
        {
            m_fPoint = m_fPointMin + range * (r.height != 0.0f ? (r.top - m_fOffset) / r.height : 0.0f);
        }
    }
    PlaceThumb();
}

void CGUISlayder::SetPointMin(float value)
{
    m_fPointMin = value;
    SetPoint(std::fmax(value, m_fPoint));
}

void CGUISlayder::SetPointMax(float value)
{
    m_fPointMax = value;
    SetPoint(std::fmin(value, m_fPoint));
}

float CGUISlayder::GetPoint()
{
    return m_fPoint;
}

float CGUISlayder::GetMinPoint()
{
    return m_fPointMin;
}

float CGUISlayder::GetMaxPoint()
{
    return m_fPointMax;
}

void CGUISlayder::SetButtonStep(float step)
{
    m_fButtonStep = step;
}

CGUIBackground* CGUISlayder::GetBegunok()
{
    return m_pBegunok;
}

void CGUISlayder::StartDrag(float x, float y)
{
    CBaseTriggerObject* trigger = m_pBegunok->GetTrigger();
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    m_bDragging = true;
    const Vec3f p(renderSystem->Convert2DToX3D(x, kCoordScreen), 0.0f, renderSystem->Convert2DToZ3D(y, kCoordScreen));
    const Vec3f q = TransformPoint(p, InverseMatrix(trigger->GetTempMatrix3D()));
    const qormath::Rect2<float> r = trigger->GetRect(kCoordUnits3D, kBoxLocal);
    m_fGrabX = q.x - r.left;
    m_fGrabZ = q.z - r.top;
    m_fAnchorX = Whole(q.x);
    m_fAnchorZ = Whole(q.z);
    m_fLastX = x;
    m_fLastY = y;
}

void CGUISlayder::DragStep(float x, float y)
{
    CBaseTriggerObject* trigger = m_pBegunok->GetTrigger();
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    const Vec3f p(renderSystem->Convert2DToX3D(x, kCoordScreen), 0.0f, renderSystem->Convert2DToZ3D(y, kCoordScreen));
    const Vec3f q = TransformPoint(p, InverseMatrix(trigger->GetTempMatrix3D()));
    const qormath::Rect2<float> r = trigger->GetRect(kCoordUnits3D, kBoxLocal);
    // A movement below one screen unit moves nothing, so a still pointer leaves the thumb where it is.
    const bool moved = m_bOrientationX ? std::fabs(m_fLastX - x) >= 1.0f : std::fabs(m_fLastY - y) >= 1.0f;
    if (moved)
    {
        m_fOffset += m_bOrientationX ? q.x - m_fAnchorX : q.z - m_fAnchorZ;
    }
    SetPosBeg();
    float gx = 0.0f;
    float gz = 0.0f;
    if (m_bOrientationX)
    {
        gx = r.left + m_fGrabX;
        if (gx <= r.left)
        {
            gx = r.left + kGrabMargin;
        }
        if (gx >= r.right)
        {
            gx = r.right - kGrabMargin;
        }
        m_fAnchorX = Whole(gx);
        gz = m_fAnchorZ;
        if (gz >= r.top)
        {
            gz = r.top - kGrabMargin;
        }
        if (gz <= r.bottom)
        {
            gz = r.bottom + kGrabMargin;
        }
    }
    else
    {
        gz = r.top + m_fGrabZ;
        if (gz >= r.top)
        {
            gz = r.top - kGrabMargin;
        }
        if (gz <= r.bottom)
        {
            gz = r.bottom + kGrabMargin;
        }
        m_fAnchorZ = Whole(gz);
        gx = m_fAnchorX;
        if (gx <= r.left)
        {
            gx = r.left + kGrabMargin;
        }
        if (gx >= r.right)
        {
            gx = r.right - kGrabMargin;
        }
    }
    if (!moved)
    {
        m_fLastX = x;
        m_fLastY = y;
        return;
    }
    // The grab point where the moved thumb now has it, back on the screen.
    const Vec3f grab = TransformPoint(Vec3f(gx, q.y, gz), trigger->GetTempMatrix3D());
    if (m_bOrientationX)
    {
        m_fLastX = renderSystem->Convert3DToX2D(grab.x, kCoordScreen);
    }
    else
    {
        m_fLastY = renderSystem->Convert3DToY2D(grab.z, kCoordScreen);
    }
}

int32_t CGUISlayder::Update(float dt, CMouseCursor* cursor)
{
    if (!m_bVisible || GetObjectRenderSystem() == nullptr)
    {
        return 0;
    }
    if (m_bEnable && m_pBegunok != nullptr && m_pBegunok->GetTrigger() != nullptr)
    {
        qorcore::CBaseInputMouse* mouse = GetObjectMouse();
        const qormath::Vec2<float> position = GetCursorPosition(cursor);
        if (!m_bDragging)
        {
            if ((m_pBegunok->GetEvent() & kGuiMouseClick) != 0)
            {
                StartDrag(position.x, position.y);
            }
        }
        else if (mouse->IsButton(0, 2))
        {
            DragStep(position.x, position.y);
        }
        else
        {
            m_pBegunok->MouseUp(nullptr, cursor);
            m_bDragging = false;
        }
        if (mouse->IsButton(0, 4))
        {
            if (m_bDragging)
            {
                m_pBegunok->MouseUp(nullptr, cursor);
            }
            m_bDragging = false;
        }
    }
    if (CGUIBackground::Update(dt, cursor) < 0)
    {
        QOR_LOG_ERROR("", L"Update base object slayder.");
        return 0;
    }
    if (m_bDragging)
    {
        return 0;
    }
    bool stepped = false;
    if (m_pPlus != nullptr && (m_pPlus->GetEvent() & (kGuiMouseClick | kGuiMousePressedTime)) != 0)
    {
        SetPoint(m_fPoint + m_fButtonStep);
        stepped = true;
    }
    if (m_pMinus != nullptr && (m_pMinus->GetEvent() & (kGuiMouseClick | kGuiMousePressedTime)) != 0)
    {
        SetPoint(m_fPoint - m_fButtonStep);
        stepped = true;
    }
    if (!stepped && m_bFocus)
    {
        qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
        if (gamepad->IsButton(kGamepadRight, 4))
        {
            SetPoint(m_fPoint + m_fButtonStep);
        }
        else if (gamepad->IsButton(kGamepadLeft, 4))
        {
            SetPoint(m_fPoint - m_fButtonStep);
        }
    }
    return 0;
}

bool CGUISlayder::ReInit()
{
    CGUIBackground::ReInit();
    SetPoint(m_fPoint);
    return true;
}

bool CGUISlayder::Release(int32_t mode)
{
    m_pBegunok = nullptr;
    m_pPlus = nullptr;
    m_pMinus = nullptr;
    m_fPoint = 0.0f;
    m_fPointMax = 0.0f;
    m_fPointMin = 0.0f;
    m_fButtonStep = 0.0f;
    m_bOrientationX = true;
    m_bDragging = false;
    return CGUIBackground::Release(mode);
}

void CGUISlayder::SetFocus(bool focus)
{
    if (m_bEnable)
    {
        SetFocusPr(focus);
    }
    for (CGUIBaseObject* part : {static_cast<CGUIBaseObject*>(m_pBegunok), static_cast<CGUIBaseObject*>(m_pPlus),
                                 static_cast<CGUIBaseObject*>(m_pMinus)})
    {
        if (part != nullptr)
        {
            part->SetFocus(focus);
        }
    }
}

void CGUISlayder::KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent)
{
    CGUIBackground::KorectOpornPoint(v, parent);
    RereadThumbBase();
    SetPoint(m_fPoint);
}

void CGUISlayder::KorectOpornPoint(int32_t coordType, const Vec3f& v, bool move)
{
    CGUIBackground::KorectOpornPoint(coordType, v, move);
    RereadThumbBase();
    SetPoint(m_fPoint);
}

} // namespace qorgame
