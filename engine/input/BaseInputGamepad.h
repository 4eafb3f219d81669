#pragma once
// Game controllers: 25 button codes per pad with per-update states, the sticks' offsets, names for the buttons,
// a stick that moves the mouse pointer with acceleration and a button that clicks with it. Button events may
// arrive from any thread through OnButton; Update applies them. The same class serves every platform.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/Mutex.h"
#include "core/QorMath.h"

namespace qorcore
{

// Flags of a button event: bit 0 press, bit 1 release; without the first four bits the event is a move.
constexpr uint8_t kGamepadPress = 0x01;
constexpr uint8_t kGamepadRelease = 0x02;

struct SUpdateGamepadButtonInfo
{
    unsigned int pad = 0;
    unsigned char button = 0;
    float x = 0.0f;
    float y = 0.0f;
    uint8_t flags = 0;
};

class CBaseInputGamepad
{
public:
    static constexpr int kButtonCount = 25;
    static constexpr unsigned char kLeftStick = 5;
    static constexpr unsigned char kRightStick = 10;

    CBaseInputGamepad();
    CBaseInputGamepad(const CBaseInputGamepad&) = delete;
    CBaseInputGamepad& operator=(const CBaseInputGamepad&) = delete;

    // Makes `pads` cleared pads (0 counts as 1).
    virtual bool Init(unsigned int pads);
    virtual bool Release();
    virtual long Update(float dt);
    // May be called from any thread.
    virtual void OnButton(const SUpdateGamepadButtonInfo* info);
    virtual void SetTimePressed(float seconds);
    virtual unsigned int GetCountGamepad();
    virtual void SetStateButton(unsigned int pad, unsigned char button, int state, bool uncleared);
    virtual void SetStateButton(unsigned char button, int state, bool uncleared);
    // States: 0 up, 1 just pressed, 2 held, 3 long press, 4 just released.
    virtual bool IsButton(unsigned int pad, unsigned char button, int state);
    virtual bool IsButton(unsigned char button, int state);
    virtual bool IsAnyButtonPressed(unsigned int pad);
    virtual bool IsAnyButtonPressed();
    virtual qormath::Vec2<float> GetOffset(unsigned int pad, unsigned char button);
    virtual qormath::Vec2<float> GetOffset(unsigned char button);
    virtual void ClearStateButtons(unsigned int pad, bool clearEvents);
    virtual void ClearStateButtons(bool clearEvents);
    virtual void ClearStateButton(unsigned int pad, unsigned char button, int state);
    virtual void ClearStateButton(unsigned char button, int state);
    virtual void SetEnableMouseMoveStickR(bool enable);
    virtual void SetEnableMouseMoveStickL(bool enable);
    virtual bool GetEnableMouseMoveStickR();
    virtual bool GetEnableMouseMoveStickL();
    virtual void SetButtonSimulateLeftMouseClick(unsigned char button);
    virtual bool IsActive(unsigned int pad);
    virtual bool IsActive();
    virtual void SetIsActive(unsigned int pad, bool active);
    virtual void SetIsActive(bool active);
    virtual bool IsInterfaceControl();
    virtual void SetIsInterfaceControl(bool control);
    virtual void PreCallbacksUpdate();
    virtual void ClearMapNameButtons();
    virtual bool AddNameButton(const wchar_t* name, unsigned char button);
    virtual void DelNameButton(const wchar_t* name);
    virtual unsigned char GetDefaultButton(const wchar_t* name);
    virtual unsigned char GetButton(const wchar_t* name, bool useDefaults);
    virtual ~CBaseInputGamepad() = default;

protected:
    struct SButton
    {
        bool prevDown = false;
        bool curDown = false;
        unsigned char forced = 0; // 1, 2 or 3 for the states 1, 2 and 4
        float timePressed = 0.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    struct SPad
    {
        bool active = false;
        bool anyActive = false;
        SButton buttons[kButtonCount];
    };

    bool IsValid(unsigned int pad, unsigned char button) const;
    void MovePointer(unsigned char stick, float dt, bool right);

    std::vector<SPad> m_Pads;
    unsigned int m_iCurrentPad = 0;
    float m_fTimePressed = 0.0f;
    std::vector<std::tuple<unsigned int, unsigned char, int>> m_ClearStates;
    std::vector<SUpdateGamepadButtonInfo> m_Events;
    CMutex m_Mutex;
    bool m_bMouseMoveStickR = false;
    bool m_bMouseMoveStickL = false;
    unsigned char m_iSimulateClickButton = 0;
    std::map<std::wstring, unsigned char> m_NameButtons;
    bool m_bInterfaceControl = false;
};

CBaseInputGamepad* CGlobalGamepadGetInstance();
CBaseInputGamepad* CGlobalGamepadGetInstance2();
void GlobalGamepadDestroy();

} // namespace qorcore
