#pragma once
// The pointer state of the game: up to ten pointers (the mouse and touch contacts), the mouse position and
// movement, eight button slots with per-update states, the wheel, the pinch zoom of two or more contacts, the
// touch pick radius and the wanted visibility of the system cursor. Pointer events may arrive from any thread
// through OnPointer; Update applies them once per main-loop pass.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "core/Mutex.h"
#include "core/QorMath.h"
#include "core/Timer.h"

namespace qorcore
{

// Flags of a pointer event. An event with none of the first four bits is a move.
constexpr uint8_t kPointerPress = 0x01;
constexpr uint8_t kPointerRelease = 0x02;
constexpr uint8_t kPointerRelative = 0x04;
constexpr uint8_t kPointerReset = 0x08; // keep the current position
constexpr uint8_t kPointerFromTouch = 0x10;
constexpr uint8_t kPointerFromGamepad = 0x20;

// The identifiers: 0-7 button slots (7 the wheel, x its delta), 8 the mouse pointer, above 8 touch contacts.
constexpr int kPointerMouse = 8;
constexpr int kPointerWheel = 7;

struct SUpdatePointerInfo
{
    int id = 0;
    int x = 0;
    int y = 0;
    uint8_t flags = 0;
};

class CBaseInputMouse
{
public:
    static constexpr int kPointerCount = 10;
    static constexpr int kButtonCount = 8;
    static constexpr int kListCount = 6;
    static constexpr uint8_t kListEnd = 15;

    CBaseInputMouse();
    CBaseInputMouse(const CBaseInputMouse&) = delete;
    CBaseInputMouse& operator=(const CBaseInputMouse&) = delete;

    // Zoom centre = mean of the listed records; area: 0 below two, their distance for two, else the mean area
    // of the fan of triangles from the first record.
    virtual void CalculateZoomPoint(const int* indices, int count);
    virtual float CalculateArea(const int* indices, int count);
    virtual bool Init();
    virtual bool ReInit();
    // May be called from any thread.
    virtual void OnPointer(const SUpdatePointerInfo* info);
    virtual void SetStatePointer(const SUpdatePointerInfo& info);
    virtual bool IsZoom();
    virtual qormath::Vec3<float> GetZoomCenter();
    virtual float GetZoom();
    virtual float GetDeltaZoom();
    virtual void ClearZoom();
    virtual void SetStateButton(unsigned char button, int state, bool uncleared);
    // States: 0 up, 1 just pressed, 2 held, 3 long press, 4 just released, 5 double click.
    virtual bool IsButton(unsigned char button, int state);
    virtual bool GetButton(unsigned char* buttons, int length, int state);
    virtual bool IsAnyButton();
    virtual void ClearStateButton(unsigned char button, int state);
    virtual void ClearStateButtons(bool clearEvents);
    virtual void PushAllClearState();
    virtual void SetTimePressed(float seconds);
    virtual void SetTimeDbClick(float seconds);
    virtual void SetPosition(const qormath::Vec2<float>& position) = 0;
    virtual void SetPosition(const qormath::Vec3<float>& position) = 0;
    virtual qormath::Vec3<float> GetMousePosition();
    virtual qormath::Vec3<float> GetDeltaMouseMove();
    virtual qormath::Vec3<float> GetMousePositionf();
    virtual qormath::Vec3<int> GetMousePositioni();
    virtual qormath::Vec3<float> GetTouchPositionf(int id);
    virtual qormath::Vec3<int> GetTouchPositioni(int id);
    virtual int GetNumTouches();
    virtual int GetActiveNumTouches();
    virtual unsigned int GetIdTouch(int index);
    virtual bool IsStateTouch(unsigned char state, int id);
    virtual qormath::Vec3<float> GetTouchPosition(int id);
    virtual qormath::Vec3<float> GetDeltaTouchMove(int id);
    virtual bool IsTouchMove(int id);
    virtual float GetRadiusTouchPick();
    virtual void SetRadiusTouchPick(float radius, bool save);
    virtual void PopRadiusTouchPick();
    virtual bool IsMouseMove();
    virtual bool IsActiveTouch();
    virtual void SetEmulationActiveTouch(bool emulation);
    virtual bool IsEmulationActiveTouch();
    virtual void ClearInActiveTouch();
    virtual bool IsActiveGamepad();
    virtual void ZeroMousePosition();
    virtual void Update();
    // The system cursor: the wanted visibility is the top of the stack, or the visible flag when it is empty.
    virtual void SetVisibleSystemCursor(bool visible, bool apply);
    virtual bool GetVisibleSystemCursor();
    virtual void PushStackVisibleSystemCursor(bool visible, bool apply);
    virtual void PopStackVisibleSystemCursor(bool apply);
    virtual void ClearStackVisibleSystemCursor();
    virtual void ShowSystemCursor(bool show);
    virtual void SetArrowSystemCursor();
    virtual void PreCallbacksUpdate();
    virtual bool IsCursorInWindow() = 0;
    virtual bool Release();
    virtual ~CBaseInputMouse();

protected:
    struct SPointer
    {
        int x = 0, y = 0;
        int dx = 0, dy = 0;
        bool changed = false;
        int age = 0;
        bool prevDown = false;
        bool curDown = false;
        int id = 0;
    };

    // Button states of the current and the previous update; class-wide, for the one mouse.
    static unsigned char m_arKeysNew[kButtonCount];
    static unsigned char m_arKeysOld[kButtonCount];

    SPointer* FindPointer(int id);
    // Whether every pointer is free with nothing left of its last update (age, movement, changes, down states).
    bool ArePointersAtRest() const;
    void FreePointer(SPointer& pointer);
    bool IsCleared(unsigned char button, int state) const;
    // The wanted visibility of the system cursor.
    bool GetWantedVisibleSystemCursor() const;
    void UpdateZoom();
    void UpdateButtons(float dt);
    // Whether a move of the mouse pointer to (x, y) would change nothing at the next Update: nothing queued, no
    // pointer record of the mouse and no primary pointer, touch off, slot 0 up and the position already there.
    bool IsIdleMouseMove(int x, int y);

    SPointer m_Pointers[kPointerCount];
    int m_iPrimaryPointer = -1;
    // The queue of OnPointer, its lock (a plain one: nothing run under it queues events) and whether it holds
    // anything, so that an update with nothing queued takes no lock.
    std::vector<SUpdatePointerInfo> m_Events;
    std::mutex m_Mutex;
    std::atomic<bool> m_bEventsQueued{false};
    qormath::Vec3<float> m_vMouseMove;
    qormath::Vec3<float> m_vMousePosition;
    bool m_bZoom = false;
    float m_fZoom = 1.0f;
    float m_fPrevZoom = 1.0f;
    float m_fZoomArea = 0.0f;
    qormath::Vec3<float> m_vZoomCenter;
    float m_fTimePressed = 1.0f;
    float m_fTimeDbClick = 0.3f;
    // Forced states 1, 2 and 4 of each button until the next Update.
    unsigned char m_arForced[3][kButtonCount] = {};
    unsigned char m_arListButtons[kListCount][kButtonCount] = {};
    int m_arCountButtons[kListCount] = {};
    float m_arTimePressed[kButtonCount] = {};
    float m_arTimeSincePress[kButtonCount] = {};
    bool m_arDbClick[kButtonCount] = {};
    std::vector<std::pair<unsigned char, int>> m_ClearStates;
    CTimerWinClassic m_Timer;
    bool m_bActiveTouch = false;
    int m_iCountNotTouch = 0;
    bool m_bEmulationTouch = false;
    bool m_bActiveGamepad = false;
    float m_fRadiusTouchPick = 0.0f;
    std::vector<float> m_RadiusStack;
    bool m_bVisibleSystemCursor = true;
    std::vector<bool> m_VisibleStack;
    bool m_bClearAll = false;
    // Whether ArePointersAtRest held after the last update's pointer passes; Update skips them while it does.
    bool m_bPointersIdle = false;
};

} // namespace qorcore
