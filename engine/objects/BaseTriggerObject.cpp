#include "objects/BaseTriggerObject.h"

#include "objects/ObjectSound.h"
#include "objects/ScriptFunctions.h"

namespace qorgame
{

const uint32_t CBaseTriggerObject::kEventBits[kCountEvents] = {
    kTriggerMouseMove,    kTriggerMouseClick,         kTriggerMouseUp,  kTriggerMousePressed, kTriggerMousePressedTime,
    kTriggerMouseDBClick, kTriggerMouseClickNoClient, kTriggerMouseRUp,
};

const char* const CBaseTriggerObject::kEventNames[kCountEvents] = {
    "EMouseMove",    "EMouseClick",         "EMouseUp",  "EMousePressed", "EMousePressedTime",
    "EMouseDBClick", "EMouseClickNoClient", "EMouseRUp",
};

CBaseTriggerObject::CBaseTriggerObject() : CBaseGeometryObject(false)
{
    ResetDebugMaterial();
}

CBaseTriggerObject::CBaseTriggerObject(const CBaseTriggerObject& other) : CBaseGeometryObject(other)
{
    ResetDebugMaterial();
    *this = other;
}

CBaseTriggerObject& CBaseTriggerObject::operator=(const CBaseTriggerObject& other)
{
    if (this == &other)
    {
        return *this;
    }
    CBaseGeometryObject::operator=(other);
    m_dwEvent = other.m_dwEvent;
    m_bPressed = other.m_bPressed;
    m_bOver = other.m_bOver;
    for (int i = 0; i < kCountEvents; ++i)
    {
        m_sCommands[i] = other.m_sCommands[i];
    }
    m_sSoundClick.clear();
    m_sSoundUp.clear();
    m_sSoundDBClick.clear();
    m_TriggerMesh = other.m_TriggerMesh;
    m_DebugMaterial = other.m_DebugMaterial;
    return *this;
}

CBaseTriggerObject::~CBaseTriggerObject()
{
    CBaseTriggerObject::Release(1);
}

void CBaseTriggerObject::ResetDebugMaterial()
{
    m_DebugMaterial = SColorMaterial();
    m_DebugMaterial.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, 0.5f);
    m_DebugMaterial.ambient = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CBaseTriggerObject::FillListNameModels(std::vector<std::wstring>& list)
{
    if (!m_TriggerMesh.IsEmpty())
    {
        list.emplace_back(m_TriggerMesh.GetNameModel());
    }
}

bool CBaseTriggerObject::Load(uint32_t flags)
{
    m_TriggerMesh.Load(flags);
    return true;
}

bool CBaseTriggerObject::UnLoad(uint32_t flags)
{
    m_TriggerMesh.UnLoad(flags);
    return true;
}

void CBaseTriggerObject::RaiseEvent(int command, const std::wstring* sound, qor::CObjectPositionEvent& handlers,
                                    const CBaseObject* object, const Vec3f& position)
{
    if (sound != nullptr && !sound->empty())
    {
        PlayObjectSound(*sound);
    }
    if (!m_sCommands[command].empty())
    {
        CGlobalScriptSystemGetInstance()->ExecuteCommand(m_sCommands[command].c_str(), object);
    }
    handlers(object, position);
}

void CBaseTriggerObject::MouseMove(const CBaseObject* object, const Vec3f& position)
{
    RaiseEvent(CMD_MOVE, nullptr, EMouseMove, object, position);
}

void CBaseTriggerObject::MouseClick(const CBaseObject* object, const Vec3f& position)
{
    RaiseEvent(CMD_CLICK, &m_sSoundClick, EMouseClick, object, position);
}

void CBaseTriggerObject::MouseUp(const CBaseObject* object, const Vec3f& position)
{
    RaiseEvent(CMD_UP, &m_sSoundUp, EMouseUp, object, position);
}

void CBaseTriggerObject::MousePressed(const CBaseObject* object, const Vec3f& position)
{
    RaiseEvent(CMD_PRESSED, nullptr, EMousePressed, object, position);
}

void CBaseTriggerObject::MousePressedTime(const CBaseObject* object, const Vec3f& position)
{
    RaiseEvent(CMD_PRESSED_TIME, nullptr, EMousePressedTime, object, position);
}

void CBaseTriggerObject::MouseDBClick(const CBaseObject* object, const Vec3f& position)
{
    RaiseEvent(CMD_DBCLICK, &m_sSoundDBClick, EMouseDBClick, object, position);
}

void CBaseTriggerObject::MouseClickNoClient(const CBaseObject* object, const Vec3f& position)
{
    RaiseEvent(CMD_CLICK_NO_CLIENT, nullptr, EMouseClickNoClient, object, position);
}

void CBaseTriggerObject::MouseRUp(const CBaseObject* object, const Vec3f& position)
{
    RaiseEvent(CMD_RUP, &m_sSoundUp, EMouseRUp, object, position);
}

int CBaseTriggerObject::CommandIndex(uint32_t type)
{
    for (int i = 0; i < kCountEvents; ++i)
    {
        if (kEventBits[i] == type)
        {
            return i;
        }
    }
    return -1;
}

bool CBaseTriggerObject::SetCommand(uint32_t type, const wchar_t* name)
{
    const int index = CommandIndex(type);
    if (index < 0)
    {
        return false;
    }
    m_sCommands[index] = name != nullptr ? name : L"";
    return true;
}

bool CBaseTriggerObject::SetSound(uint32_t type, const wchar_t* name)
{
    std::wstring* slot = nullptr;
    switch (type)
    {
        case kTriggerMouseClick:
            slot = &m_sSoundClick;
            break;
        case kTriggerMouseUp:
        case kTriggerMouseRUp:
            slot = &m_sSoundUp;
            break;
        case kTriggerMouseDBClick:
            slot = &m_sSoundDBClick;
            break;
        default:
            return false;
    }
    if (!slot->empty())
    {
        StopObjectSound(*slot);
    }
    *slot = name != nullptr ? name : L"";
    return true;
}

uint32_t CBaseTriggerObject::GetEvent()
{
    return m_dwEvent;
}

bool CBaseTriggerObject::Release(int32_t mode)
{
    ResetDebugMaterial();
    m_TriggerMesh.Release(mode);
    m_dwEvent = 0;
    m_bPressed = false;
    for (std::wstring& command : m_sCommands)
    {
        command.clear();
    }
    m_sSoundClick.clear();
    m_sSoundUp.clear();
    m_sSoundDBClick.clear();
    return CBaseGeometryObject::Release(mode);
}

} // namespace qorgame
