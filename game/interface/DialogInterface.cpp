#include "interface/DialogInterface.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/AppScreenEdges.h"
#include "core/DebugLog.h"
#include "dialogs/Mislya.h"
#include "factory/QORFactory.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUILabel.h"
#include "input/BaseInputMouse.h"
#include "objects/ObjectInput.h"
#include "play/Dialog.h"
#include "xml/XmlAccess.h"

namespace
{

// The source the load reports name.
const wchar_t* const kDialogSourceName = L"GameSource\\Source\\Interface\\text\\DialogInterface";

// The balloon's dock: centred horizontally, its reference point at the bottom, wrap widths following the screen.
constexpr uint32_t kDialogBalloonDock = 320;
// The line sits (768 - 20) / 2 below the screen centre, just above the bottom edge.
constexpr float kDialogBalloonZ = -374.0f;
constexpr float kDialogBalloonMaxLength = 1366.0f * 0.95f;
// Click bit of a widget's event word.
constexpr uint32_t kDialogClickBit = 0x10;

// A copy of a template child, of the child's own class; null for a null child or a class the factory cannot copy.
std::unique_ptr<qorgame::CGUIBaseObject> DialogClone(qorgame::CGUIBaseObject* child)
{
    const qorgame::QORFactory* factory = qorgame::QORFactory::GetInst();
    if (auto* button = dynamic_cast<qorgame::CGUIButton*>(child))
    {
        return std::unique_ptr<qorgame::CGUIBaseObject>(factory->Clone(button));
    }
    if (auto* check = dynamic_cast<qorgame::CGUICheckBox*>(child))
    {
        return std::unique_ptr<qorgame::CGUIBaseObject>(factory->Clone(check));
    }
    if (auto* background = dynamic_cast<qorgame::CGUIBackground*>(child))
    {
        return std::unique_ptr<qorgame::CGUIBaseObject>(factory->Clone(background));
    }
    if (auto* label = dynamic_cast<qorgame::CGUILabel*>(child))
    {
        return std::unique_ptr<qorgame::CGUIBaseObject>(factory->Clone(label));
    }
    return nullptr;
}

std::wstring DialogCaption(qorgame::CGUIBaseObject* widget)
{
    if (auto* button = dynamic_cast<qorgame::CGUIButton*>(widget))
    {
        return button->GetText();
    }
    if (auto* label = dynamic_cast<qorgame::CGUILabel*>(widget))
    {
        return label->GetText();
    }
    return std::wstring();
}

void DialogSetCaption(qorgame::CGUIBaseObject* widget, const std::wstring& caption)
{
    if (auto* button = dynamic_cast<qorgame::CGUIButton*>(widget))
    {
        button->SetText(caption.c_str());
    }
    else if (auto* label = dynamic_cast<qorgame::CGUILabel*>(widget))
    {
        label->SetText(caption.c_str());
    }
}

void DialogSetAlpha(qorgame::CGUIBaseObject* widget, float alpha)
{
    if (widget != nullptr)
    {
        widget->SetAlpha(alpha);
    }
}

void DialogSetBarScales(qorgame::CGUIBaseObject* bottom, float bottomScale, qorgame::CGUIBaseObject* top,
                        float topScale)
{
    if (bottom != nullptr)
    {
        bottom->SetScaleZ(bottomScale);
    }
    if (top != nullptr)
    {
        top->SetScaleZ(topScale);
    }
}

// The stored Z of the object moved by dz.
void DialogPlaceZ(qorgame::CGUIBaseObject* object, float dz)
{
    if (object == nullptr)
    {
        return;
    }
    object->LoadPosZ();
    qormath::Vec3<float> position = object->GetPosition3D();
    position.z += dz;
    object->SetPosition3D(position);
}

float DialogSizeAttribute(const TiXmlElement* element)
{
    float value = 0.0f;
    if (element == nullptr || AttributeUpper(element, "Value", &value) == nullptr)
    {
        return 0.0f;
    }
    return value;
}

} // namespace

CDialogInterface::CDialogInterface() = default;

CDialogInterface::~CDialogInterface()
{
    ReleaseParts();
    CGUIForm::Release(0);
}

void CDialogInterface::ReleaseParts()
{
    m_pBalloon.reset();
    m_pSkipA.reset();
    m_pSkipB.reset();
    m_pSlide.reset();
    m_pBottom.reset();
    m_pTop.reset();
    m_pSkipChild = nullptr;
}

std::unique_ptr<qorgame::CMislya> CDialogInterface::NewBalloon()
{
    return std::make_unique<qorgame::CMislya>();
}

bool CDialogInterface::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);

    // A second load replaces the clones of the first; the old ones go with their pointers.
    if (qorgame::CGUIBaseObject* bottom = GetChild(L"Bottom"))
    {
        m_pBottom = DialogClone(bottom);
    }
    if (qorgame::CGUIBaseObject* slide = GetChild(L"BottomSubstrate"))
    {
        m_pSlide = DialogClone(slide);
        m_fSlideHeight = slide->GetRectRender(2, 0).height;
    }
    if (qorgame::CGUIBaseObject* top = GetChild(L"Top"))
    {
        m_pTop = DialogClone(top);
    }
    m_pSkipChild = GetChild(L"BSkip");
    if (m_pSkipChild != nullptr)
    {
        m_pSkipA = DialogClone(m_pSkipChild);
        m_pSkipB = DialogClone(m_pSkipChild);
    }

    TiXmlElement* component = element != nullptr ? FirstChildElementUpper(element, "Component") : nullptr;
    if (component == nullptr)
    {
        return result;
    }
    // The top size is looked for after the bottom size: a form that writes it first keeps top bars closed.
    TiXmlElement* bottomSize = FirstChildElementUpper(component, "DefultBottomSizeZ");
    m_fBottomSize = DialogSizeAttribute(bottomSize);
    m_fTopSize = DialogSizeAttribute(bottomSize != nullptr ? NextSiblingElementUpper(bottomSize, "DefultTopSizeZ")
                                                           : FirstChildElementUpper(component, "DefultTopSizeZ"));

    m_pBalloon = NewBalloon();
    if (!m_pBalloon->Load(FirstChildElementUpper(component, "Mislya"), flags))
    {
        QOR_LOG_ERROR_FROM("", kDialogSourceName, L"Load mislya.");
        m_pBalloon.reset();
    }

    SetVisible(false);
    ReInitChangeFov();
    return result;
}

void CDialogInterface::UpdateTextPanel(float) {}

bool CDialogInterface::Open(int32_t mode)
{
    ClearState();
    ReInitChangeFov();
    m_iMode = mode;
    switch (mode)
    {
        case 0:
            m_bSkipUsed = false;
            DialogSetAlpha(m_pSkipA.get(), m_fSkipAlpha);
            if (m_pBalloon)
            {
                m_pBalloon->Stop(0);
            }
            m_sCurrentLine.clear();
            m_iSpeaker = 0;
            break;
        case 1:
            m_fSlidePhase = 0.0f;
            if (m_pSlide)
            {
                m_vSlideBase = m_pSlide->GetPosition3D();
            }
            DialogSetAlpha(m_pSkipB.get(), 0.0f);
            break;
        case 2:
        case 4:
            m_fBarPhase = 0.0f;
            DialogSetBarScales(m_pBottom.get(), m_fBottomSize, m_pTop.get(), m_fTopSize);
            break;
        case 3:
            m_fBarPhase = 0.0f;
            DialogSetBarScales(m_pBottom.get(), 0.0f, m_pTop.get(), 0.0f);
            break;
        case 5:
            m_bSkipUsed = false;
            DialogSetAlpha(m_pSkipA.get(), m_fSkipAlpha);
            break;
        default:
            break;
    }
    SetVisible(true);
    return true;
}

bool CDialogInterface::IsSkipped()
{
    return m_bSkipPressed;
}

bool CDialogInterface::Close()
{
    SetVisible(false);
    ClearState();
    return true;
}

void CDialogInterface::SetText(const std::wstring& text, int32_t speaker)
{
    if (m_iMode != 0)
    {
        return;
    }
    if (!text.empty() && text != m_sCurrentLine)
    {
        m_sCurrentLine = text;
        m_iSpeaker = speaker;
        if (m_pBalloon)
        {
            m_pBalloon->Stop(0);
            m_pBalloon->SetDock(kDialogBalloonDock, kBaseWidth, kBaseHeight);
            m_pBalloon->GenMislya(2, text.c_str(), 1, 8, 1, L"", kDialogBalloonMaxLength, 0.0f);
            m_pBalloon->StartMislya(0.05f, 1.0f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f);
            m_pBalloon->SetPosition3D(qormath::Vec3<float>(0.0f, 0.0f, kDialogBalloonZ));
        }
    }
    else if (text.empty() && !m_sCurrentLine.empty())
    {
        m_sCurrentLine = text;
        m_iSpeaker = speaker;
        if (m_pBalloon)
        {
            m_pBalloon->EndMislya(0.5f, 1.0f, 0.0f, 0.0f);
        }
    }
}

void CDialogInterface::EndLine(const std::shared_ptr<CDialog>& dialog)
{
    if (m_pBalloon && dialog && dialog->m_CueFlash == 0.0f)
    {
        m_pBalloon->EndMislya(0.05f, 1.0f, 0.0f, 0.0f);
    }
}

int32_t CDialogInterface::Update(float dt, qorgame::CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    switch (m_iMode)
    {
        case 0:
        case 5:
        {
            m_bSkipPressed = false;
            // A finger is less precise than a pointer: the skip button is picked from further away.
            qorcore::CBaseInputMouse* mouse = qorgame::GetObjectMouse();
            mouse->SetRadiusTouchPick(mouse->GetRadiusTouchPick() * 3.0f, false);
            if (m_pSkipA && !m_bSkipUsed)
            {
                m_pSkipA->Update(dt, nullptr);
                if ((m_pSkipA->GetEvent() & kDialogClickBit) != 0)
                {
                    m_bSkipPressed = true;
                    m_bSkipUsed = true;
                    m_pSkipA->ClearState();
                }
            }
            if (m_iMode == 0 && m_pBalloon)
            {
                m_pBalloon->Update(dt, cursor);
            }
            mouse->SetRadiusTouchPick(0.0f, false);
            break;
        }
        case 1:
            m_fSlidePhase = std::min(m_fSlidePhase + dt * m_fSlideSpeed, 1.0f);
            if (m_pSlide)
            {
                // It rises from one panel height below its resting place.
                qormath::Vec3<float> position = m_vSlideBase;
                position.z -= (1.0f - m_fSlidePhase) * m_fSlideHeight;
                m_pSlide->SetPosition3D(position);
            }
            DialogSetAlpha(m_pSkipB.get(), m_fSkipAlpha * m_fSlidePhase);
            break;
        case 3:
        case 4:
        {
            m_fBarPhase = std::min(m_fBarPhase + dt * m_fBarSpeed, 1.0f);
            const float open = m_iMode == 3 ? m_fBarPhase : 1.0f - m_fBarPhase;
            DialogSetBarScales(m_pBottom.get(), open * m_fBottomSize, m_pTop.get(), open * m_fTopSize);
            break;
        }
        default:
            break;
    }
    return 0;
}

bool CDialogInterface::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    switch (m_iMode)
    {
        case 0:
            if (m_pBalloon)
            {
                m_pBalloon->Render();
            }
            if (m_pSkipA)
            {
                m_pSkipA->Render();
            }
            break;
        case 1:
            if (m_pSlide)
            {
                m_pSlide->Render();
            }
            if (m_pSkipB)
            {
                m_pSkipB->Render();
            }
            break;
        case 2:
        case 3:
        case 4:
            if (m_pBottom)
            {
                m_pBottom->Render();
            }
            if (m_pTop)
            {
                m_pTop->Render();
            }
            break;
        case 5:
            if (m_pSkipA)
            {
                m_pSkipA->Render();
            }
            break;
        default:
            break;
    }
    return true;
}

bool CDialogInterface::ReInitChangeFov()
{
    // Half the extra height beyond the base layout, up to the largest laid-out height, less the edge margins.
    const float room = (std::min(FovY, kMaxInterfaceHeight) - static_cast<float>(kBaseHeight)) / 2.0f;
    DialogPlaceZ(m_pSlide.get(), -(room - ScreenInsets.bottom));
    DialogPlaceZ(m_pBottom.get(), -(room - ScreenInsets.bottom));
    DialogPlaceZ(m_pTop.get(), room - ScreenInsets.top);
    AnchorToScreenEdges(m_pSkipA.get(), 1.0f, 1.0f);
    AnchorToScreenEdges(m_pSkipB.get(), 1.0f, 1.0f);
    if (m_pSlide)
    {
        m_vSlideBase = m_pSlide->GetPosition3D();
    }
    return true;
}

bool CDialogInterface::ReInit()
{
    const bool result = CGUIForm::ReInit();
    if (m_pBalloon)
    {
        m_pBalloon->SetDock(kDialogBalloonDock, kBaseWidth, kBaseHeight);
        if (!m_pBalloon->ReInit())
        {
            QOR_LOG_ERROR("", L"CDialogInterface::ReInit. ReInit mislya.");
        }
    }
    if (m_pSkipA)
    {
        m_pSkipA->ReInit();
    }
    if (m_pSkipB)
    {
        m_pSkipB->ReInit();
    }
    return result;
}

void CDialogInterface::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    if (m_pSkipChild != nullptr)
    {
        const std::wstring caption = DialogCaption(m_pSkipChild);
        DialogSetCaption(m_pSkipA.get(), caption);
        DialogSetCaption(m_pSkipB.get(), caption);
    }
}

bool CDialogInterface::UnLoad(uint32_t flags)
{
    if (m_pBalloon)
    {
        m_pBalloon->UnLoad(flags);
    }
    return CGUIForm::UnLoad(flags);
}

bool CDialogInterface::Release(int32_t mode)
{
    if (m_pBalloon)
    {
        m_pBalloon->Release(mode);
    }
    ReleaseParts();
    return CGUIForm::Release(mode);
}
