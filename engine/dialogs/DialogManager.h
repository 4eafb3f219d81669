#pragma once
// The dialog manager: plays short character dialogues as speech and thought balloons over the scene. One XML file
// (root "Dialogs") declares named balloon positions, named open and close animations ("moves"), one balloon
// template ("Mislya") and named dialogs. A dialog is a list of steps: text messages, each shown in its own balloon
// at a named position, separated by Click, Time and Stop steps that say when the balloons shown so far close and
// the next group opens. The manager keeps a pool of balloons built from the template, sized by the longest run of
// messages before a dialog's last separator; a message for which no balloon is free is dropped, not delayed.
//
// Listeners (not owned) hear through OnEvent: 0x800 a dialog started (data: the dialog name), 0x2000 a balloon
// opened and 0x4000 a balloon starts closing (data: two consecutive strings, position name then dialog name),
// 0x1000 the dialog ended (data: the dialog name). The data lives for the call only. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/Mislya.h"
#include "objects/BaseGeometryObject.h"
#include "text/TextManager.h"

namespace qorgame
{

constexpr uint32_t kDialogEventStart = 0x800;
constexpr uint32_t kDialogEventEnd = 0x1000;
constexpr uint32_t kDialogEventOpen = 0x2000;
constexpr uint32_t kDialogEventClose = 0x4000;

class CDialogManager : public CBaseGeometryObject
{
public:
    struct SPositionInfo
    {
        Vec3f m_vPoint;
        int32_t m_iHOrientation = 1;
        int32_t m_iVOrientation = 4;
        int32_t m_iReserved = 0;
    };
    struct SMoveInfo
    {
        float Time = 1.0f;
        float AlphaBeg = 0.0f;
        float AlphaEnd = 1.0f;
        float ScaleBeg = 0.1f;
        float ScaleEnd = 1.0f;
    };
    enum EMessageKind : int32_t
    {
        MESSAGE_TEXT = 0,
        MESSAGE_CLICK = 1,
        MESSAGE_TIME = 2,
        MESSAGE_STOP = 3,
    };
    struct SMessageInfo
    {
        std::wstring m_sText;
        std::wstring m_sPositionName;
        std::wstring m_sBegMove = L"Default";
        std::wstring m_sEndMove = L"Default";
        float m_fTime = 0.0f;
        int32_t m_iType = MESSAGE_TEXT;
        int32_t m_iMislya = -1;
        float m_fTempTime = 0.0f;
        int32_t m_iPerenos = 0;
        std::wstring m_sPerenosString;
        float m_fMaxLenght = 0.0f;
        float m_fSizeX = 0.0f;
        uint32_t m_dwDock = 0;
        SInitInfoKeyText m_KeyText;
        SInitInfoKeyText m_ReplaceKey;
    };
    struct SDialogInfo
    {
        std::wstring m_sName;
        std::vector<SMessageInfo> m_Messages;
    };
    // A pooled balloon; null when the template failed for it. State 0 free, 1 showing, -1 closing.
    struct SMislyaSlot
    {
        std::unique_ptr<CMislya> m_pMislya;
        uint32_t m_dwDock = 0;
        int32_t m_iState = 0;
    };
    using MessageIterator = std::vector<SMessageInfo>::iterator;

    CDialogManager();
    // Nothing copies a manager, and the pool owns its balloons.
    CDialogManager(const CDialogManager&) = delete;
    CDialogManager& operator=(const CDialogManager&) = delete;
    ~CDialogManager() override;

    using CBaseGeometryObject::Load;
    // Reads the dialog XML and builds the pool. False, with "Open file xml %s", when the file cannot be loaded; a
    // file without the root "Dialogs" loads as empty.
    virtual bool Load(const wchar_t* file, uint32_t flags);
    // The same from a parsed document (its first element "Dialogs"; without one the tables stay empty); true.
    bool LoadFromDocument(TiXmlNode* document, uint32_t flags);
    // Every present balloon's; true.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // Starts the named dialog; text, when given, replaces the first balloon's text (key: its text-manager
    // reference, may be null). False when no dialog has the name.
    virtual bool StartDialog(const wchar_t* name, const wchar_t* text, SInitInfoKeyText* key);
    void Stop(int32_t mode) override;
    virtual void NextMessage() { ++m_iNextCount; }
    virtual bool GetActive() { return m_bActive; }
    virtual std::wstring GetTempNameDialog() { return m_TempDialog.m_sName; }
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;
    bool ReInit() override;
    virtual void ReLoadTexts();
    bool Release(int32_t mode) override;

    virtual void PushListEvent(CBaseObject* listener);
    virtual void EraseListEvent(CBaseObject* listener);
    virtual void ClearListEvent() { m_Listeners.clear(); }
    virtual void OnCalculateEvent(uint32_t code, void* data);

    // What the tests and the owner read.
    size_t GetCountMislya() const { return m_Pool.size(); }
    CMislya* GetMislya(size_t index) const { return index < m_Pool.size() ? m_Pool[index].m_pMislya.get() : nullptr; }
    int32_t GetSlotState(size_t index) const { return index < m_Pool.size() ? m_Pool[index].m_iState : 0; }
    const std::map<std::wstring, SPositionInfo>& GetPositions() const { return m_Positions; }
    const std::map<std::wstring, SMoveInfo>& GetBegMoves() const { return m_BegMoves; }
    const std::map<std::wstring, SMoveInfo>& GetEndMoves() const { return m_EndMoves; }
    const std::map<std::wstring, SDialogInfo>& GetDialogs() const { return m_Dialogs; }
    const SDialogInfo& GetTempDialog() const { return m_TempDialog; }

protected:
    void UpdateTempMatrix() override;
    // Open and close the balloon of one message.
    virtual void InitMislya(MessageIterator message);
    virtual void EndMislya(MessageIterator message);

private:
    void ReadMoves(TiXmlElement* root);
    void ReadPositions(TiXmlElement* root);
    size_t ReadDialogs(TiXmlElement* root, const std::wstring& defaultGroup);
    bool ReadMessage(TiXmlElement* element, const std::wstring& defaultGroup, SMessageInfo& message);
    // Closes every text message before `end` that has a balloon, then removes them and `end` itself. False, with
    // the list left alone, when a listener of a closing balloon started or stopped a dialog meanwhile.
    bool CloseGroup(MessageIterator end);
    void ShowInSlot(SMislyaSlot& slot, const SMessageInfo& message, const SPositionInfo& position,
                    const std::wstring& text);
    void SendPair(uint32_t code, const std::wstring& position);

    std::map<std::wstring, SPositionInfo> m_Positions;
    std::map<std::wstring, SMoveInfo> m_BegMoves;
    std::map<std::wstring, SMoveInfo> m_EndMoves;
    std::map<std::wstring, SDialogInfo> m_Dialogs;
    std::vector<SMislyaSlot> m_Pool;
    SDialogInfo m_TempDialog;
    bool m_bActive = false;
    std::vector<CBaseObject*> m_Listeners;
    int32_t m_iNextCount = 0;
    // Counts StartDialog and Stop calls, so that an update sees a listener's start or stop made during an event.
    uint32_t m_uRun = 0;
    int32_t m_iPerenos = 0;
    float m_fMaxLenght = 400.0f;
    std::wstring m_sPerenosString;
    std::wstring m_sReplaceText;
    SInitInfoKeyText m_ReplaceKey;
    int32_t m_iWidthScreen = 1024;
    int32_t m_iHeightScreen = 768;
};

} // namespace qorgame
