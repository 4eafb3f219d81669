#pragma once
// The mouse trigger's base: an invisible hit area that turns the mouse into event bits each frame and, for each
// event, plays the event's sound, runs the event's command through the command registry and raises the event's
// handler list, in that order. It holds the event bits of the last frame, the pressed and over flags, a command
// per event, three sound names (click, up, double click) and a handler list per event; the hit area itself, its
// XML and the frame's input are CTriggerMouse3D's. Main thread only.
//
// Event bits (also the types of SetCommand and SetSound):
//   0x1 over (every frame over it)          0x2 click (left down over it, not a double click)
//   0x4 held (pressed, left held)           0x8 held for the press time
//   0x10 up (pressed, left up over it)      0x20 double click over it
//   0x400 left down elsewhere               0x1000 right up over it
//   0x80 left: the first frame outside after a frame over it (no command, sound or handler list)

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Event.h"
#include "mesh/MeshTri.h"
#include "objects/BaseGeometryObject.h"

class TiXmlElement;

namespace qorgame
{

constexpr uint32_t kTriggerMouseMove = 0x1;
constexpr uint32_t kTriggerMouseClick = 0x2;
constexpr uint32_t kTriggerMousePressed = 0x4;
constexpr uint32_t kTriggerMousePressedTime = 0x8;
constexpr uint32_t kTriggerMouseUp = 0x10;
constexpr uint32_t kTriggerMouseDBClick = 0x20;
constexpr uint32_t kTriggerMouseLeave = 0x80;
constexpr uint32_t kTriggerMouseClickNoClient = 0x400;
constexpr uint32_t kTriggerMouseRUp = 0x1000;

class CBaseTriggerObject : public CBaseGeometryObject
{
public:
    // The events with a command, in the order of the command slots; their XML names are the member names below.
    static constexpr int kCountEvents = 8;
    static const uint32_t kEventBits[kCountEvents];
    static const char* const kEventNames[kCountEvents];

    CBaseTriggerObject();
    // Release (1).
    ~CBaseTriggerObject() override;

protected:
    // Geometry, event bits, pressed and over flags, commands, trigger mesh (shared) and debug material; the
    // sounds are emptied and the handler lists are not copied.
    CBaseTriggerObject(const CBaseTriggerObject& other);
    CBaseTriggerObject& operator=(const CBaseTriggerObject& other);

    // The trigger mesh's model name, when one is loaded.
    void FillListNameModels(std::vector<std::wstring>& list) override;

public:
    using CBaseGeometryObject::Load;
    // The trigger mesh's data in or out; true.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;

    // The handlers, one per event: the sound (click, up, right-up and double click only), the command, then the
    // handler list, each with the object and the position.
    virtual void MouseMove(const CBaseObject* object, const Vec3f& position);
    virtual void MouseClick(const CBaseObject* object, const Vec3f& position);
    virtual void MouseUp(const CBaseObject* object, const Vec3f& position);
    virtual void MousePressed(const CBaseObject* object, const Vec3f& position);
    virtual void MousePressedTime(const CBaseObject* object, const Vec3f& position);
    virtual void MouseDBClick(const CBaseObject* object, const Vec3f& position);
    virtual void MouseClickNoClient(const CBaseObject* object, const Vec3f& position);
    virtual void MouseRUp(const CBaseObject* object, const Vec3f& position);

    virtual bool Load(TiXmlElement* element, const wchar_t* file, const wchar_t* defaultNameModel, uint32_t flags) = 0;
    virtual bool LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags) = 0;
    virtual bool LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags) = 0;
    // One frame of mouse input at the screen position; the event bits.
    virtual uint32_t HandleMouse(Vec3f& position) = 0;
    // The command of one of the eight events with a command: true. Any other type (0x80 included): false.
    virtual bool SetCommand(uint32_t type, const wchar_t* name);
    // 0x2 the click sound, 0x10 or 0x1000 the shared up sound, 0x20 the double-click sound: a sound the slot held
    // is stopped first; true. Any other type: false.
    virtual bool SetSound(uint32_t type, const wchar_t* name);
    // The event bits of the last frame.
    virtual uint32_t GetEvent();
    virtual bool Pick2D(int32_t kind, const qormath::Vec2<float>& point, int32_t mode) = 0;
    virtual bool Pick3D(const Vec3f& point, int32_t mode) = 0;
    virtual bool Pick3D(const Vec3f& point, float& result, int32_t mode) = 0;
    virtual bool RenderEx(bool setMaterial, bool bindSettings) = 0;
    using CBaseGeometryObject::RenderEx;

    // Debug material back to its defaults, mesh released, events, pressed flag, commands and sounds cleared; the
    // handler lists and the over flag stay. The geometry's result.
    bool Release(int32_t mode) override;

    const std::wstring& GetCommand(int index) const { return m_sCommands[index]; }
    const std::wstring& GetSoundClick() const { return m_sSoundClick; }
    const std::wstring& GetSoundUp() const { return m_sSoundUp; }
    const std::wstring& GetSoundDBClick() const { return m_sSoundDBClick; }
    bool GetPressed() const { return m_bPressed; }
    bool GetOver() const { return m_bOver; }
    qorcore::CMeshTri& GetTriggerMesh() { return m_TriggerMesh; }

    // The handler lists that owners fill, one per event.
    qor::CObjectPositionEvent EMouseMove;
    qor::CObjectPositionEvent EMouseClick;
    qor::CObjectPositionEvent EMouseUp;
    qor::CObjectPositionEvent EMousePressed;
    qor::CObjectPositionEvent EMousePressedTime;
    qor::CObjectPositionEvent EMouseDBClick;
    qor::CObjectPositionEvent EMouseClickNoClient;
    qor::CObjectPositionEvent EMouseRUp;

protected:
    // The command slots, in the order of kEventBits.
    enum ECommand
    {
        CMD_MOVE,
        CMD_CLICK,
        CMD_UP,
        CMD_PRESSED,
        CMD_PRESSED_TIME,
        CMD_DBCLICK,
        CMD_CLICK_NO_CLIENT,
        CMD_RUP,
    };

    // The slot of an event bit with a command; -1 for any other.
    static int CommandIndex(uint32_t type);
    // The three steps of a handler.
    void RaiseEvent(int command, const std::wstring* sound, qor::CObjectPositionEvent& handlers,
                    const CBaseObject* object, const Vec3f& position);
    void ResetDebugMaterial();

    uint32_t m_dwEvent = 0;
    bool m_bPressed = false;
    bool m_bOver = false;
    std::wstring m_sCommands[kCountEvents];
    std::wstring m_sSoundClick;
    std::wstring m_sSoundUp;
    std::wstring m_sSoundDBClick;
    qorcore::CMeshTri m_TriggerMesh;
    SColorMaterial m_DebugMaterial;
};

} // namespace qorgame
