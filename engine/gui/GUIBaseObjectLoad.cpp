// The widget's common XML: "LoadName", "BaseProperty" with its attributes, "Transform", "Sounds", "Event" and the
// trigger element, read by LoadProperty in that order.

#include <tinyxml.h>

#include "core/DebugLog.h"
#include "gui/GUIBaseObject.h"
#include "input/BaseInputGamepad.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriggerMouse3D.h"
#include "objects/XmlValueReaders.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"
#include "xml/XmlName.h"

namespace qorgame
{

namespace
{

std::wstring TextOf(const TiXmlElement* element, const char* name)
{
    const TiXmlAttribute* a = FindAttributeUpper(element, name);
    return a != nullptr ? ValueUnicode(a) : std::wstring();
}

// The value's index among the texts (exactly as written), or the fallback flag.
uint32_t KeywordFlag(const TiXmlAttribute* a, const char* const (&texts)[3], const uint32_t (&flags)[3],
                     uint32_t fallback)
{
    if (a == nullptr)
    {
        return fallback;
    }
    for (int i = 0; i < 3; ++i)
    {
        if (a->ValueStr() == texts[i])
        {
            return flags[i];
        }
    }
    return fallback;
}

bool HoldsModel(qorcore::CBaseRenderSystem* renderSystem, const std::wstring& file, const std::wstring& model)
{
    return renderSystem != nullptr && !file.empty() && renderSystem->IsFileModel(file, model);
}

} // namespace

bool CGUIBaseObject::Load(TiXmlElement* element, uint32_t flags)
{
    Release(0);
    m_sDefaultFileModel.clear();
    m_sDefaultTriggerModel.clear();
    m_sDefaultKeyText.clear();
    return LoadProperty(element, m_pParent == nullptr, flags);
}

bool CGUIBaseObject::Load(TiXmlElement* element, const wchar_t* model, const wchar_t* trigger, const wchar_t* keyText,
                          uint32_t flags)
{
    Release(0);
    SetDefaultFileModel(model);
    SetDefaultTriggerModel(trigger);
    SetDefaultKeyText(keyText);
    return LoadProperty(element, m_pParent == nullptr, flags);
}

bool CGUIBaseObject::LoadProperty(TiXmlElement* element, uint32_t flags)
{
    return LoadProperty(element, false, flags);
}

bool CGUIBaseObject::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Null xml element.");
        return false;
    }
    if (!CBaseObject::LoadProperty(element, flags))
    {
        QOR_LOG_ERROR("", L"Load baseobject xml.");
    }
    m_sLoadName = TextOf(element, "LoadName");
    if (TiXmlElement* base = FirstChildElementUpper(element, "BaseProperty"))
    {
        LoadBaseAttributes(base);
        if (TiXmlElement* transform = FirstChildElementUpper(base, "Transform"))
        {
            LoadTransform(transform);
        }
        if (const TiXmlElement* sounds = FirstChildElementUpper(base, "Sounds"))
        {
            LoadEventSoundName(sounds, L"Click", m_sSoundClick);
            LoadEventSoundName(sounds, L"Up", m_sSoundUp);
            LoadEventSoundName(sounds, L"DbClick", m_sSoundDBClick);
        }
        if (TiXmlElement* events = FirstChildElementUpper(base, "Event"))
        {
            LoadEvents(events);
        }
        LoadTrigger(base, flags);
    }
    UpdateTempMatrix();
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    SavePos();
    SetAlpha(m_fAlpha);
    for (const auto& child : m_Children)
    {
        child->SetAlpha(m_fAlpha * m_fMaxAlpha);
    }
    return true;
}

void CGUIBaseObject::LoadBaseAttributes(TiXmlElement* base)
{
    if (const TiXmlAttribute* a = FindAttributeUpper(base, "Enable"))
    {
        m_bEnable = BoolValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(base, "Notify"))
    {
        m_bNotify = BoolValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(base, "Default_FileName_Model"))
    {
        m_sDefaultFileModel = ValueUnicode(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(base, "Default_FileName_Trigger"))
    {
        m_sDefaultTriggerModel = ValueUnicode(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(base, "Default_Key_Text"))
    {
        m_sDefaultKeyText = ValueUnicode(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(base, "TextRender3D"))
    {
        const int32_t type = IntValue(a);
        m_iTypeTextRender = type > 1 ? 1 : type;
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(base, "Alpha"))
    {
        m_fAlpha = FloatValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(base, "MaxAlpha"))
    {
        m_fMaxAlpha = FloatValue(a);
    }
    static const char* const kFovX[3] = {"LEFT", "CENTER", "RIGHT"};
    static const uint32_t kFovXFlags[3] = {0, 1, 2};
    static const char* const kFovZ[3] = {"TOP", "CENTER", "BOTTOM"};
    static const uint32_t kFovZFlags[3] = {0, 4, 8};
    m_dwFOVPropX = KeywordFlag(FindAttributeUpper(base, "FOVPropX"), kFovX, kFovXFlags, 1);
    m_dwFOVPropZ = KeywordFlag(FindAttributeUpper(base, "FOVPropZ"), kFovZ, kFovZFlags, 4);
}

void CGUIBaseObject::LoadTransform(TiXmlElement* transform)
{
    const TiXmlElement* position = FirstChildElementUpper(transform, "Position");
    if (position == nullptr)
    {
        position = FirstChildElementUpper(transform, "Position3D");
    }
    const TiXmlElement* direction = FirstChildElementUpper(transform, "Direction");
    if (direction == nullptr)
    {
        direction = FirstChildElementUpper(transform, "Direction3D");
    }
    if (position == nullptr || direction == nullptr)
    {
        // The placement the data leaves out comes from a model: the named one, else the load name's.
        qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
        std::wstring file = TextOf(transform, "FileLoadTransform");
        std::wstring model = TextOf(transform, "ModelNameTransform");
        if (!model.empty() && file.empty())
        {
            if (HoldsModel(renderSystem, m_sDefaultFileModel, model))
            {
                file = m_sDefaultFileModel;
            }
            if (file.empty() && HoldsModel(renderSystem, m_sDefaultTriggerModel, model))
            {
                file = m_sDefaultTriggerModel;
            }
        }
        else if (model.empty() && !m_sLoadName.empty())
        {
            file.clear();
            for (const std::wstring& candidate : {m_sLoadName + L"_T", m_sLoadName + L"_t", m_sLoadName})
            {
                if (HoldsModel(renderSystem, m_sDefaultTriggerModel, candidate))
                {
                    model = candidate;
                    file = m_sDefaultTriggerModel;
                    break;
                }
            }
            if (file.empty() && HoldsModel(renderSystem, m_sDefaultFileModel, m_sLoadName))
            {
                model = m_sLoadName;
                file = m_sDefaultFileModel;
            }
        }
        Mat4f matrix;
        if (renderSystem != nullptr && !file.empty() && !model.empty() &&
            renderSystem->GetMatrixTransform(matrix, file, model))
        {
            SetPosition3D(Vec3f(matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]));
            SetDirection3D(Vec3f(matrix.m[2][0], matrix.m[2][1], matrix.m[2][2]));
        }
    }
    if (position != nullptr)
    {
        SetPosition3D(LoadVec3(position));
    }
    if (direction != nullptr)
    {
        SetDirection3D(LoadVec3(direction));
    }
}

void CGUIBaseObject::LoadEvents(TiXmlElement* events)
{
    qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
    for (const TiXmlElement* child = events->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        const std::string& name = child->ValueStr();
        const bool click = qorfile::CXmlName("EMouseClick").EqualsNoCase(name);
        const bool up = qorfile::CXmlName("EMouseUp").EqualsNoCase(name);
        if (click || up)
        {
            const TiXmlAttribute* key = FindAttributeUpper(child, "GPKey");
            const TiXmlAttribute* nameKey = key == nullptr ? FindAttributeUpper(child, "GPNameKey") : nullptr;
            if (key != nullptr || nameKey != nullptr)
            {
                const std::wstring text = ValueUnicode(key != nullptr ? key : nameKey);
                const unsigned char code =
                    key != nullptr ? gamepad->GetDefaultButton(text.c_str()) : gamepad->GetButton(text.c_str(), true);
                (click ? m_iGPClickButton : m_iGPUpButton) = code;
                if (code == 0 && click)
                {
                    QOR_LOG_ERROR("", L"CGUIBaseObject::LoadProperty. Not find gamepad key %ls. MouseClick",
                                  text.c_str());
                }
                else if (code == 0)
                {
                    QOR_LOG_ERROR("", L"CGUIBaseObject::LoadProperty. Not find gamepad key %ls. MouseUp", text.c_str());
                }
            }
        }
        for (int i = 0; i < GUI_EVENT_COUNT; ++i)
        {
            if (qorfile::CXmlName(kEventElements[i]).EqualsNoCase(name))
            {
                if (const TiXmlAttribute* function = FindAttributeUpper(child, "NameFunc"))
                {
                    m_sCommands[i] = ValueUnicode(function);
                }
                break;
            }
        }
    }
}

void CGUIBaseObject::LoadTrigger(TiXmlElement* base, uint32_t flags)
{
    m_pTrigger.reset();
    TiXmlElement* element = FirstChildElementUpper(base, "TriggerMouse3D");
    if (element == nullptr)
    {
        element = FirstChildElementUpper(base, "TriggerMouse");
    }
    if (element == nullptr)
    {
        return;
    }
    m_pTrigger = std::make_unique<CTriggerMouse3D>();
    if (!m_pTrigger->Load(element, m_sDefaultTriggerModel.c_str(), m_sLoadName.c_str(),
                          flags | kGuiLoadPlacementFromModel))
    {
        QOR_LOG_ERROR("", L"Load base trigger.");
    }
}

} // namespace qorgame
