#include "dialogs/DialogManager.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/DebugLog.h"
#include "gui/InitInfoText.h"
#include "objects/ObjectInput.h"
#include "objects/XmlValueReaders.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

const TiXmlAttribute* Attr(const TiXmlElement* element, const char* name)
{
    return FindAttributeUpper(element, name);
}

float Clamp01(float value)
{
    return std::min(std::max(value, 0.0f), 1.0f);
}

float PositiveOr(float value, float fallback)
{
    return value <= 0.0f ? fallback : value;
}

float FloatOr(const TiXmlElement* element, const char* name, float fallback)
{
    const TiXmlAttribute* a = Attr(element, name);
    return a != nullptr ? FloatValue(a) : fallback;
}

std::wstring TextOr(const TiXmlElement* element, const char* name, const std::wstring& fallback)
{
    const TiXmlAttribute* a = Attr(element, name);
    return a != nullptr ? ValueUnicode(a) : fallback;
}

int32_t HOrientation(const TiXmlElement* element)
{
    const std::wstring value = TextOr(element, "HOrientation", L"");
    return value == L"LEFT" ? 0 : (value == L"RIGHT" ? 2 : 1);
}

int32_t VOrientation(const TiXmlElement* element)
{
    const std::wstring value = TextOr(element, "VOrientation", L"");
    return value == L"TOP" ? 0 : (value == L"BOTTOM" ? 8 : 4);
}

bool IsEmptyKey(const SInitInfoKeyText& key)
{
    return key.m_KeyText[0] == L'\0' && key.m_NameText[0] == L'\0';
}

bool SameName(const TiXmlElement* element, const char* name)
{
    const std::string& value = element->ValueStr();
    if (value.size() != std::char_traits<char>::length(name))
    {
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(value[i])) != std::tolower(static_cast<unsigned char>(name[i])))
        {
            return false;
        }
    }
    return true;
}

const CDialogManager::SMoveInfo* FindMove(const std::map<std::wstring, CDialogManager::SMoveInfo>& moves,
                                          const std::wstring& name)
{
    auto found = moves.find(name);
    if (found == moves.end())
    {
        found = moves.find(L"Default");
    }
    return found != moves.end() ? &found->second : nullptr;
}

} // namespace

CDialogManager::CDialogManager() : CBaseGeometryObject(false) {}

CDialogManager::~CDialogManager()
{
    CDialogManager::Release(0);
}

bool CDialogManager::Load(const wchar_t* file, uint32_t flags)
{
    Release(0);
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"Open file xml %ls", file != nullptr ? file : L"");
        return false;
    }
    return LoadFromDocument(&document, flags);
}

bool CDialogManager::LoadFromDocument(TiXmlNode* document, uint32_t flags)
{
    Release(0);
    m_iPerenos = 0;
    m_fMaxLenght = 400.0f;
    m_sPerenosString.clear();
    TiXmlElement* root = document != nullptr ? FirstChildElementUpper(document, "Dialogs") : nullptr;
    if (root == nullptr)
    {
        return true;
    }
    const std::wstring defaultGroup = TextOr(root, "Def_Text_Key", L"");
    if (const TiXmlAttribute* a = Attr(root, "Perenos"))
    {
        m_iPerenos = IntValue(a);
    }
    m_sPerenosString = TextOr(root, "PerenosString", L"");
    m_fMaxLenght = FloatOr(root, "MaxLenghtTextMislya", 400.0f);
    if (const TiXmlAttribute* a = Attr(root, "WidthScreen"))
    {
        m_iWidthScreen = IntValue(a);
    }
    if (const TiXmlAttribute* a = Attr(root, "HeightScreen"))
    {
        m_iHeightScreen = IntValue(a);
    }
    ReadMoves(root);
    ReadPositions(root);
    const size_t poolSize = ReadDialogs(root, defaultGroup);

    TiXmlElement* templ = FirstChildElementUpper(root, "Mislya");
    if (templ != nullptr && poolSize >= 1)
    {
        m_Pool.resize(poolSize);
        for (SMislyaSlot& slot : m_Pool)
        {
            slot.m_pMislya = std::make_unique<CMislya>();
            if (!slot.m_pMislya->Load(templ, flags))
            {
                QOR_LOG_ERROR("", L"Load mislya.");
                slot.m_pMislya.reset();
            }
        }
    }
    return true;
}

void CDialogManager::ReadMoves(TiXmlElement* root)
{
    if (TiXmlElement* beg = FirstChildElementUpper(root, "MoveBegMessage"))
    {
        for (TiXmlElement* e = FirstChildElementUpper(beg, "Move"); e != nullptr;
             e = NextSiblingElementUpper(e, "Move"))
        {
            const TiXmlAttribute* name = Attr(e, "Name");
            if (name == nullptr)
            {
                continue;
            }
            SMoveInfo move;
            move.AlphaBeg = Clamp01(FloatOr(e, "AlphaBeg", 0.0f));
            move.AlphaEnd = Clamp01(FloatOr(e, "AlphaEnd", 1.0f));
            move.ScaleBeg = PositiveOr(FloatOr(e, "ScaleBeg", 0.1f), 0.1f);
            move.ScaleEnd = PositiveOr(FloatOr(e, "ScaleEnd", 1.0f), 0.1f);
            move.Time = PositiveOr(FloatOr(e, "Time", 1.0f), 1.0f);
            m_BegMoves.emplace(ValueUnicode(name), move);
        }
    }
    if (m_BegMoves.empty())
    {
        m_BegMoves.emplace(L"Default", SMoveInfo{1.0f, 0.0f, 1.0f, 0.1f, 1.0f});
    }
    if (TiXmlElement* end = FirstChildElementUpper(root, "MoveEndMessage"))
    {
        for (TiXmlElement* e = FirstChildElementUpper(end, "Move"); e != nullptr;
             e = NextSiblingElementUpper(e, "Move"))
        {
            const TiXmlAttribute* name = Attr(e, "Name");
            if (name == nullptr)
            {
                continue;
            }
            SMoveInfo move;
            move.AlphaBeg = 1.0f;
            move.ScaleBeg = 1.0f;
            move.AlphaEnd = Clamp01(FloatOr(e, "AlphaEnd", 0.0f));
            move.ScaleEnd = PositiveOr(FloatOr(e, "ScaleEnd", 0.1f), 0.1f);
            move.Time = PositiveOr(FloatOr(e, "Time", 1.0f), 1.0f);
            m_EndMoves.emplace(ValueUnicode(name), move);
        }
    }
    if (m_EndMoves.empty())
    {
        m_EndMoves.emplace(L"Default", SMoveInfo{1.0f, 1.0f, 0.0f, 1.0f, 0.1f});
    }
}

void CDialogManager::ReadPositions(TiXmlElement* root)
{
    TiXmlElement* positions = FirstChildElementUpper(root, "Positions");
    if (positions == nullptr)
    {
        return;
    }
    for (TiXmlElement* e = FirstChildElementUpper(positions, "Position"); e != nullptr;
         e = NextSiblingElementUpper(e, "Position"))
    {
        const TiXmlAttribute* name = Attr(e, "Name");
        if (name == nullptr)
        {
            continue;
        }
        SPositionInfo position;
        position.m_vPoint = LoadVec3(e);
        position.m_iHOrientation = HOrientation(e);
        position.m_iVOrientation = VOrientation(e);
        m_Positions.emplace(ValueUnicode(name), position);
    }
}

bool CDialogManager::ReadMessage(TiXmlElement* element, const std::wstring& defaultGroup, SMessageInfo& message)
{
    const TiXmlAttribute* position = Attr(element, "PositionName");
    TiXmlElement* text = FirstChildElementUpper(element, "Text");
    if (position == nullptr || text == nullptr)
    {
        return false;
    }
    message.m_sPositionName = ValueUnicode(position);
    message.m_sBegMove = TextOr(element, "BegMove", L"Default");
    message.m_sEndMove = TextOr(element, "EndMove", L"Default");
    message.m_iPerenos = m_iPerenos;
    if (const TiXmlAttribute* a = Attr(element, "Perenos"))
    {
        message.m_iPerenos = IntValue(a);
    }
    message.m_sPerenosString = TextOr(element, "PerenosString", m_sPerenosString);
    message.m_fMaxLenght = FloatOr(element, "MaxLenght", m_fMaxLenght);
    message.m_fSizeX = FloatOr(element, "SizeX", 0.0f);
    if (const TiXmlAttribute* a = Attr(element, "Dock"))
    {
        message.m_dwDock = DwordValue(a);
    }
    if (const TiXmlAttribute* value = Attr(text, "Value"))
    {
        message.m_sText = ValueUnicode(value);
        return true;
    }
    LoadInitInfoKeyText(message.m_KeyText, text, defaultGroup.c_str());
    if (message.m_KeyText.m_NameText[0] == L'\0')
    {
        return false;
    }
    message.m_sText = CGlobalTextManagerGetInstance()->GetText(message.m_KeyText);
    return true;
}

size_t CDialogManager::ReadDialogs(TiXmlElement* root, const std::wstring& defaultGroup)
{
    size_t poolSize = 0;
    for (TiXmlElement* d = FirstChildElementUpper(root, "Dialog"); d != nullptr;
         d = NextSiblingElementUpper(d, "Dialog"))
    {
        const TiXmlAttribute* name = Attr(d, "Name");
        if (name == nullptr)
        {
            // A nameless dialog ends the list.
            break;
        }
        SDialogInfo dialog;
        dialog.m_sName = ValueUnicode(name);
        size_t textCount = 0;
        for (TiXmlElement* e = d->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
        {
            SMessageInfo step;
            if (SameName(e, "Message"))
            {
                if (ReadMessage(e, defaultGroup, step))
                {
                    dialog.m_Messages.push_back(std::move(step));
                    ++textCount;
                }
                continue;
            }
            if (SameName(e, "Click"))
            {
                step.m_iType = MESSAGE_CLICK;
            }
            else if (SameName(e, "Time"))
            {
                const TiXmlAttribute* value = Attr(e, "Value");
                if (value == nullptr || !(FloatValue(value) > 0.0f))
                {
                    continue;
                }
                step.m_iType = MESSAGE_TIME;
                step.m_fTime = FloatValue(value);
            }
            else if (SameName(e, "Stop"))
            {
                step.m_iType = MESSAGE_STOP;
            }
            else
            {
                poolSize = std::max(poolSize, textCount);
                continue;
            }
            poolSize = std::max(poolSize, textCount);
            dialog.m_Messages.push_back(std::move(step));
        }
        if (!dialog.m_Messages.empty())
        {
            m_Dialogs.emplace(dialog.m_sName, std::move(dialog));
        }
    }
    return poolSize;
}

bool CDialogManager::Load(uint32_t flags)
{
    for (SMislyaSlot& slot : m_Pool)
    {
        if (slot.m_pMislya)
        {
            slot.m_pMislya->Load(flags);
        }
    }
    return true;
}

bool CDialogManager::UnLoad(uint32_t flags)
{
    for (SMislyaSlot& slot : m_Pool)
    {
        if (slot.m_pMislya)
        {
            slot.m_pMislya->UnLoad(flags);
        }
    }
    return true;
}

bool CDialogManager::StartDialog(const wchar_t* name, const wchar_t* text, SInitInfoKeyText* key)
{
    ++m_uRun;
    m_bActive = false;
    m_sReplaceText.clear();
    if (text != nullptr)
    {
        m_sReplaceText = text;
        m_ReplaceKey = key != nullptr ? *key : SInitInfoKeyText();
    }
    const auto found = m_Dialogs.find(name != nullptr ? name : L"");
    if (found == m_Dialogs.end())
    {
        return false;
    }
    m_TempDialog = found->second;
    for (SMessageInfo& message : m_TempDialog.m_Messages)
    {
        message.m_iMislya = -1;
        message.m_fTempTime = 0.0f;
    }
    for (SMislyaSlot& slot : m_Pool)
    {
        slot.m_iState = 0;
        if (slot.m_pMislya)
        {
            slot.m_pMislya->Stop(0);
        }
    }
    m_bActive = true;
    std::wstring dialogName = m_TempDialog.m_sName;
    OnCalculateEvent(kDialogEventStart, &dialogName);
    m_iNextCount = 0;
    return true;
}

void CDialogManager::Stop(int32_t)
{
    ++m_uRun;
    m_bActive = false;
    for (SMislyaSlot& slot : m_Pool)
    {
        slot.m_iState = 0;
        if (slot.m_pMislya)
        {
            slot.m_pMislya->Stop(0);
        }
    }
    m_iNextCount = 0;
}

bool CDialogManager::CloseGroup(MessageIterator end)
{
    std::vector<SMessageInfo>& messages = m_TempDialog.m_Messages;
    const size_t count = static_cast<size_t>(end - messages.begin());
    const uint32_t run = m_uRun;
    for (size_t i = 0; i < count; ++i)
    {
        if (messages[i].m_iType == MESSAGE_TEXT && messages[i].m_iMislya != -1)
        {
            EndMislya(messages.begin() + static_cast<std::ptrdiff_t>(i));
            // A listener of the closing event started or stopped a dialog: the list now belongs to that one.
            if (m_uRun != run)
            {
                return false;
            }
        }
    }
    messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(count + 1));
    return true;
}

int32_t CDialogManager::Update(float dt, CMouseCursor* cursor)
{
    // Listeners hear the events in the middle of this walk and may start or stop a dialog from their handler (the
    // run count moves then): the walk ends there, and the new dialog's list is left to the next update.
    const uint32_t run = m_uRun;
    if (m_bActive)
    {
        bool clicked = GetObjectMouse()->IsButton(0, 1);
        std::vector<SMessageInfo>& messages = m_TempDialog.m_Messages;
        size_t i = 0;
        int32_t textCount = 0;
        bool walking = true;
        while (walking && i < messages.size())
        {
            SMessageInfo& message = messages[i];
            switch (message.m_iType)
            {
                case MESSAGE_TEXT:
                    if (message.m_iMislya == -1)
                    {
                        InitMislya(messages.begin() + static_cast<std::ptrdiff_t>(i));
                        if (m_uRun != run)
                        {
                            walking = false;
                            break;
                        }
                        if (messages[i].m_iMislya == -1)
                        {
                            messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(i));
                            break;
                        }
                    }
                    if (textCount == 0)
                    {
                        CMislya* balloon = m_Pool[static_cast<size_t>(messages[i].m_iMislya)].m_pMislya.get();
                        clicked = clicked && balloon != nullptr && balloon->IsOpenMislya();
                    }
                    ++textCount;
                    ++i;
                    break;
                case MESSAGE_CLICK:
                    if (clicked)
                    {
                        CloseGroup(messages.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                    walking = false;
                    break;
                case MESSAGE_TIME:
                    message.m_fTempTime += dt;
                    if (message.m_fTempTime >= message.m_fTime || clicked)
                    {
                        CloseGroup(messages.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                    walking = false;
                    break;
                case MESSAGE_STOP:
                    if (m_iNextCount > 0)
                    {
                        --m_iNextCount;
                        CloseGroup(messages.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                    walking = false;
                    break;
                default:
                    messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
            }
        }
        if (m_uRun == run && messages.empty())
        {
            m_bActive = false;
            std::wstring dialogName = m_TempDialog.m_sName;
            OnCalculateEvent(kDialogEventEnd, &dialogName);
        }
    }
    for (SMislyaSlot& slot : m_Pool)
    {
        if (slot.m_iState == 0 || !slot.m_pMislya)
        {
            continue;
        }
        slot.m_pMislya->Update(dt, cursor);
        if (slot.m_iState == -1 && !slot.m_pMislya->IsActiveMislya())
        {
            slot.m_iState = 0;
        }
    }
    return 0;
}

void CDialogManager::ShowInSlot(SMislyaSlot& slot, const SMessageInfo& message, const SPositionInfo& position,
                                const std::wstring& text)
{
    slot.m_dwDock = message.m_dwDock;
    slot.m_pMislya->SetDock(slot.m_dwDock, m_iWidthScreen, m_iHeightScreen);
    slot.m_pMislya->GenMislya(2, text.c_str(), static_cast<uint32_t>(position.m_iHOrientation),
                              static_cast<uint32_t>(position.m_iVOrientation), message.m_iPerenos,
                              message.m_sPerenosString.c_str(), message.m_fMaxLenght, message.m_fSizeX);
}

void CDialogManager::InitMislya(MessageIterator message)
{
    auto slot = std::find_if(m_Pool.begin(), m_Pool.end(),
                             [](const SMislyaSlot& s) { return s.m_iState == 0 && s.m_pMislya != nullptr; });
    if (slot == m_Pool.end())
    {
        return;
    }
    const auto position = m_Positions.find(message->m_sPositionName);
    if (position == m_Positions.end())
    {
        return;
    }
    if (!m_sReplaceText.empty())
    {
        ShowInSlot(*slot, *message, position->second, m_sReplaceText);
        m_sReplaceText.clear();
        message->m_ReplaceKey = m_ReplaceKey;
    }
    else
    {
        ShowInSlot(*slot, *message, position->second, message->m_sText);
        message->m_ReplaceKey = SInitInfoKeyText();
    }
    SMoveInfo move{0.25f, 0.0f, 1.0f, 0.1f, 1.0f};
    if (const SMoveInfo* found = FindMove(m_BegMoves, message->m_sBegMove))
    {
        move = *found;
    }
    slot->m_pMislya->StartMislya(move.Time, move.ScaleBeg, move.ScaleEnd, move.AlphaBeg, move.AlphaEnd, move.AlphaBeg,
                                 move.AlphaEnd);
    slot->m_pMislya->SetPosition3D(position->second.m_vPoint);
    slot->m_iState = 1;
    message->m_iMislya = static_cast<int32_t>(slot - m_Pool.begin());
    SendPair(kDialogEventOpen, message->m_sPositionName);
}

void CDialogManager::EndMislya(MessageIterator message)
{
    if (message->m_iMislya == -1)
    {
        return;
    }
    SMoveInfo move{0.25f, 1.0f, 0.0f, 1.0f, 0.1f};
    if (const SMoveInfo* found = FindMove(m_EndMoves, message->m_sEndMove))
    {
        move = *found;
    }
    SMislyaSlot& slot = m_Pool[static_cast<size_t>(message->m_iMislya)];
    if (slot.m_pMislya)
    {
        slot.m_pMislya->EndMislya(move.Time, move.ScaleEnd, move.AlphaEnd, move.AlphaEnd);
    }
    slot.m_iState = -1;
    message->m_ReplaceKey = SInitInfoKeyText();
    SendPair(kDialogEventClose, message->m_sPositionName);
}

void CDialogManager::SendPair(uint32_t code, const std::wstring& position)
{
    std::wstring pair[2] = {position, m_TempDialog.m_sName};
    OnCalculateEvent(code, pair);
}

bool CDialogManager::Render()
{
    for (SMislyaSlot& slot : m_Pool)
    {
        if (slot.m_iState != 0 && slot.m_pMislya)
        {
            slot.m_pMislya->Render();
        }
    }
    return true;
}

bool CDialogManager::ReInit()
{
    for (size_t i = 0; i < m_Pool.size(); ++i)
    {
        SMislyaSlot& slot = m_Pool[i];
        if (!slot.m_pMislya)
        {
            continue;
        }
        slot.m_pMislya->SetDock(slot.m_dwDock, m_iWidthScreen, m_iHeightScreen);
        if (!slot.m_pMislya->ReInit())
        {
            QOR_LOG_ERROR("", L"ReInit CDialogManager mislya number = %i", static_cast<int>(i));
        }
    }
    CBaseGeometryObject::UpdateTempMatrix();
    return true;
}

void CDialogManager::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
}

void CDialogManager::ReLoadTexts()
{
    CTextManager* texts = CGlobalTextManagerGetInstance();
    for (auto& entry : m_Dialogs)
    {
        for (SMessageInfo& message : entry.second.m_Messages)
        {
            if (!IsEmptyKey(message.m_KeyText))
            {
                message.m_sText = texts->GetText(message.m_KeyText);
            }
        }
    }
    for (SMessageInfo& message : m_TempDialog.m_Messages)
    {
        if (message.m_iType != MESSAGE_TEXT || message.m_iMislya == -1)
        {
            continue;
        }
        const auto position = m_Positions.find(message.m_sPositionName);
        SMislyaSlot& slot = m_Pool[static_cast<size_t>(message.m_iMislya)];
        if (position == m_Positions.end() || !slot.m_pMislya)
        {
            continue;
        }
        const std::wstring text =
            IsEmptyKey(message.m_ReplaceKey) ? message.m_sText : std::wstring(texts->GetText(message.m_ReplaceKey));
        ShowInSlot(slot, message, position->second, text);
        slot.m_pMislya->SetPosition3D(position->second.m_vPoint);
    }
}

bool CDialogManager::Release(int32_t mode)
{
    ++m_uRun;
    m_bActive = false;
    m_Positions.clear();
    m_BegMoves.clear();
    m_EndMoves.clear();
    m_Dialogs.clear();
    for (SMislyaSlot& slot : m_Pool)
    {
        if (slot.m_pMislya)
        {
            slot.m_pMislya->Release(mode);
        }
    }
    m_Pool.clear();
    m_Listeners.clear();
    m_iNextCount = 0;
    m_sReplaceText.clear();
    m_iWidthScreen = 1024;
    m_iHeightScreen = 768;
    return true;
}

void CDialogManager::PushListEvent(CBaseObject* listener)
{
    if (listener != nullptr && std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
    {
        m_Listeners.push_back(listener);
    }
}

void CDialogManager::EraseListEvent(CBaseObject* listener)
{
    if (listener == nullptr)
    {
        return;
    }
    const auto found = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
    if (found != m_Listeners.end())
    {
        m_Listeners.erase(found);
    }
}

void CDialogManager::OnCalculateEvent(uint32_t code, void* data)
{
    // A listener may leave the list from its handler: walk a copy.
    const std::vector<CBaseObject*> listeners = m_Listeners;
    for (CBaseObject* listener : listeners)
    {
        if (listener != nullptr)
        {
            listener->OnEvent(code, data);
        }
    }
}

} // namespace qorgame
