#pragma once
// The base of every widget, and through the form of every window and menu: a geometry object in the interface's
// X-Z plane (x right, z up, y the depth of picks) with
//   - a tree: owned children in creation order (the order of update, drawing and every forwarded call) and a map
//     from child name to list position; the parent is known, not owned;
//   - an owned mouse trigger, null or a CTriggerMouse3D, giving the clickable area and the frame's mouse events;
//   - state flags (enabled, active, down, focused, notify) and an alpha with a maximum that multiplies into the
//     children;
//   - per event of the table below a command name and a callback list, and three sound names;
//   - the three default names its children inherit from the form that loads them.
// Each frame the owner calls Update on the root: children first, then the widget's trigger, gamepad buttons,
// keyboard and the children's bits make the frame's event bits, and the handlers run in a fixed order (sound,
// command, callbacks). Bits of a child whose notify flag is set carry the consumed bit: the parent takes the bits
// and the focus but runs none of its own handlers in that frame. Main thread only.
//
// Copies take every field but the children (a copy has none) and clone the trigger, so no two widgets share one.
// Names handed out are strings the caller owns.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "objects/BaseGeometryObject.h"

class TiXmlElement;

namespace qorgame
{

class CBaseTriggerObject;
class CTriggerMouse3D;

// The event bits of a widget, of its trigger and of SetCommand / SetSound codes. As a SetCommand code, 0x80 names
// the command run when the focus is lost; as an event it is the trigger's "pointer left".
constexpr uint32_t kGuiMouseMove = 0x1;
constexpr uint32_t kGuiMouseClick = 0x2;
constexpr uint32_t kGuiMousePressed = 0x4;
constexpr uint32_t kGuiMousePressedTime = 0x8;
constexpr uint32_t kGuiMouseUp = 0x10;
constexpr uint32_t kGuiMouseDBClick = 0x20;
constexpr uint32_t kGuiFocusRequest = 0x40;
constexpr uint32_t kGuiNoFocus = 0x80;
constexpr uint32_t kGuiSelChange = 0x100;
constexpr uint32_t kGuiButDelete = 0x200;
constexpr uint32_t kGuiMouseClickNoClient = 0x400;
constexpr uint32_t kGuiMouseClickDisable = 0x800;
constexpr uint32_t kGuiMouseRUp = 0x1000;
constexpr uint32_t kGuiCheckChange = 0x2000;
constexpr uint32_t kGuiConsumed = 0x1000000;
// Bits a widget never reports, to its parent or through GetEvent.
constexpr uint32_t kGuiUnreported = 0xF00;

// Load flag of a model's stored transform becoming the object's placement (the trigger gets it from the widget).
constexpr uint32_t kGuiLoadPlacementFromModel = 0x8;

// Indices of the event table: command name and callback list of each event.
enum EGuiEvent : int
{
    GUI_EVENT_MOUSE_MOVE = 0,
    GUI_EVENT_MOUSE_CLICK = 1,
    GUI_EVENT_MOUSE_UP = 2,
    GUI_EVENT_MOUSE_PRESSED = 3,
    GUI_EVENT_MOUSE_PRESSED_TIME = 4,
    GUI_EVENT_MOUSE_DBCLICK = 5,
    GUI_EVENT_MOUSE_CLICK_NO_CLIENT = 6,
    GUI_EVENT_NO_FOCUS = 7,
    GUI_EVENT_SEL_CHANGE = 8,
    GUI_EVENT_BUT_DELETE = 9,
    GUI_EVENT_MOUSE_CLICK_DISABLE = 10,
    GUI_EVENT_MOUSE_RUP = 11,
    GUI_EVENT_CHECK_CHANGE = 12,
    GUI_EVENT_COUNT = 13,
};

class CGUIBaseObject : public CBaseGeometryObject
{
public:
    // The SetCommand code and the "Event" child element of each event, by index.
    static const uint32_t kEventCodes[GUI_EVENT_COUNT];
    static const char* const kEventElements[GUI_EVENT_COUNT];

    // A widget without a parent is a root widget.
    CGUIBaseObject();
    explicit CGUIBaseObject(CGUIBaseObject* parent);
    // Default construction, then the assignment: no children, the trigger cloned.
    CGUIBaseObject(const CGUIBaseObject& other);
    // Releases this widget, then copies every field but the children (the copy has none) and clones the trigger.
    CGUIBaseObject& operator=(const CGUIBaseObject& other);
    // Release (0), the callback lists emptied, then the geometry released.
    ~CGUIBaseObject() override;

protected:
    // The three-argument form with root false.
    bool LoadProperty(TiXmlElement* element, uint32_t flags) override;
    // The common XML of every widget: name and visibility, "LoadName", "BaseProperty" with its attributes,
    // "Transform", "Sounds", "Event" and the trigger; then the matrices, the pivots (root only), the saved
    // position and the alpha. False only for a null element ("Null xml element.").
    virtual bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags);
    // The children's boxes (3D units), then the trigger's; all-zero boxes count as empty.
    qormath::AABBox3<float> GetAABBoxPr() override;
    // The trigger's model names, then each child's.
    void FillListNameModels(std::vector<std::wstring>& list) override;
    // The geometry's matrices, then this widget's temp matrix as the world matrix of the trigger and each child.
    void UpdateTempMatrix() override;

    // Extra event bits from the keyboard; 0 here (keyboard widgets add theirs).
    virtual int32_t HandleKeyboard();
    // Children first (with this widget's position and this widget), then the trigger's pivot becomes this
    // widget's position, then this widget's pivot becomes v; none of them moves.
    virtual void KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent);

    // Rectangles: coordinate type 0 or 1 screen units (pixels, 2D layout units), 2 interface units; mode 0 as
    // stored, 1 through the temp matrix, 2 through the location matrix.
    virtual qormath::Rect2<float> GetRect2DPr(int32_t coordType, const qormath::Rect2<float>& rect, int32_t mode);
    virtual qormath::Rect2<float> GetRectAddTransform3DPr(const qormath::Rect2<float>& rect);
    virtual qormath::Rect2<float> GetRectAddLocationTransform3DPr(const qormath::Rect2<float>& rect);
    virtual Vec3f GetCenterRect3DPr(const qormath::Rect2<float>& rect, bool transform);
    virtual Vec3f GetCenterRect2DPr(int32_t coordType, const qormath::Rect2<float>& rect, int32_t mode);

public:
    // Stores the focused flag: the hook focus-aware widgets override.
    virtual void SetFocusPr(bool focus);

    // The event handlers, each with the object that raised the event: the sound (click, up and double click
    // only), the command registered under the event's name, then the callback list.
    virtual void MouseMove(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void MouseClick(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void MouseUp(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void MousePressed(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void MousePressedTime(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void MouseDBClick(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void MouseClickNoClient(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void NoFocus(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void SelChange(const CBaseObject* object, const CMouseCursor* cursor);
    // The delete command with (object, n); no sound, no callbacks.
    virtual void ButDelete(const CBaseObject* object, const CMouseCursor* cursor, int n);
    virtual void MouseClickDisable(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void MouseRUp(const CBaseObject* object, const CMouseCursor* cursor);
    virtual void CheckChange(const CBaseObject* object, const CMouseCursor* cursor);
    // MouseClick.
    virtual void MouseDown(const CBaseObject* object, const CMouseCursor* cursor);
    // Text widgets reload their texts after a language change; here only the children.
    virtual void ReLoadTexts();

    using CBaseGeometryObject::Load;
    // Release (0), the default names emptied, then LoadProperty (element, root).
    bool Load(TiXmlElement* element, uint32_t flags) override;
    // Release (0), the default names become the three arguments (null counts as ""), then LoadProperty.
    virtual bool Load(TiXmlElement* element, const wchar_t* model, const wchar_t* trigger, const wchar_t* keyText,
                      uint32_t flags);
    // Nothing here; true (the form and the background load files).
    virtual bool Load(const wchar_t* file, uint32_t flags);
    // Every child, then the trigger; true.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;

    // Every child, then the trigger when the trigger debug flag is set; true.
    bool Render() override;
    // Render with the visible flag set for the call; true.
    virtual bool RenderAlways();
    // This frame's input and dispatch; dt only goes on to the children; 0.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // False, with "Trigger reinit.", when the trigger's fails; else every child's, the matrices; true.
    bool ReInit() override;
    bool Release(int32_t mode) override;
    void SetVisible(bool visible) override;
    // Alpha = a, each child gets a x max alpha.
    void SetAlpha(float alpha) override;
    float GetAlpha() override;
    // Only the children's flag.
    void SetRender2D(bool render2D) override;

    // The merged rectangle of the children's rectangles; empty without children.
    virtual qormath::Rect2<float> GetRectRender(int32_t coordType, int32_t mode);
    // The trigger's rectangle alone; empty without a trigger.
    virtual qormath::Rect2<float> GetRectTrigger(int32_t coordType, int32_t mode) const;
    // The trigger's and the children's trigger rectangles merged.
    virtual qormath::Rect2<float> GetRectTrigger(int32_t coordType, int32_t mode);

    virtual void SetMaxAlpha(float maxAlpha);
    virtual float GetMaxAlpha();
    virtual void SetFOVPropX(uint32_t value);
    virtual uint32_t GetFOVPropX();
    virtual void SetFOVPropZ(uint32_t value);
    virtual uint32_t GetFOVPropZ();

    // The command name of the event whose bit is the code; false for any other code (0x40 included).
    virtual bool SetCommand(uint32_t code, const wchar_t* name);
    // 0x2 click, 0x10 and 0x1000 up, 0x20 double-click sound; a sound the slot held is stopped first. False for
    // any other code.
    virtual bool SetSound(uint32_t code, const wchar_t* name);
    virtual void SetEnable(bool enable);
    // SetFocusPr, only while enabled.
    virtual void SetFocus(bool focus);
    virtual void SetActiv(bool active);
    virtual void SetDown(bool down);
    virtual bool GetEnable();
    virtual bool GetFocus();
    virtual uint32_t GetEvent();
    virtual bool GetActive();
    // Values above 1 become 1; forwarded to the children.
    virtual void SetTypeTextRender(int32_t type);
    // With deep, 0 as soon as a descendant's is 0.
    virtual int32_t GetTypeTextRender(bool deep);
    virtual CGUIBaseObject* GetParentObject();
    // The child registered under exactly that name; null when none.
    virtual CGUIBaseObject* GetChild(const wchar_t* name);
    virtual CBaseTriggerObject* GetTrigger();
    // Active, focus and down cleared, here and in every child.
    virtual void ClearState();
    virtual void SetAllTypeSmooth(uint32_t smooth);
    virtual void SetAllTextureClamp(bool clamp);
    virtual void SetDefaultFileModel(const wchar_t* name);
    virtual void SetDefaultTriggerModel(const wchar_t* name);
    virtual void SetDefaultKeyText(const wchar_t* name);
    virtual std::wstring GetDefaultFileModel();
    virtual std::wstring GetDefaultTriggerModel();
    virtual std::wstring GetDefaultKeyText();
    // The trigger mesh's model name; empty without a trigger.
    virtual std::wstring GetFirstNameModel();
    // The trigger's picks; false without a trigger.
    virtual bool Pick2D(int32_t kind, const qormath::Vec2<float>& point, int32_t mode);
    virtual bool Pick3D(const Vec3f& point, int32_t mode);
    virtual bool Pick3D(const Vec3f& point, float& result, int32_t mode);
    // The trigger hit at the mouse position, else any child's; false while hidden unless evenHidden.
    virtual bool TestPickCursor(CMouseCursor* cursor, bool evenHidden, int32_t mode);
    // Children first, then the trigger; the form with a result gives the largest hit y.
    virtual bool PickOrthoPointY(const Vec3f& point, float& result, int32_t mode);
    virtual bool PickOrthoPointY(const Vec3f& point, int32_t mode);
    // 0 to 24 (0 switches the emulation off); false, unchanged, for 25 and above.
    virtual bool SetGPButtonEmulateMouseClick(unsigned char code);
    // The gamepad's user names first, then its default names; false, with a logged error, for an unknown name.
    virtual bool SetGPButtonEmulateMouseClick(const wchar_t* name);
    virtual bool SetGPButtonEmulateMouseUp(unsigned char code);
    virtual bool SetGPButtonEmulateMouseUp(const wchar_t* name);

    // Pivots of every child and the trigger become v (coordinate type), without moving; with move, this widget
    // then moves to v.
    virtual void KorectOpornPoint(int32_t coordType, const Vec3f& v, bool move);

    // Appends an owned child and maps its name to its place in the list; a later child of the same name takes
    // the map entry. The form and widgets that build their own parts call it.
    CGUIBaseObject* AddChild(std::unique_ptr<CGUIBaseObject> child);
    size_t GetCountChildren() const { return m_Children.size(); }
    CGUIBaseObject* GetChildAt(size_t index) const
    {
        return index < m_Children.size() ? m_Children[index].get() : nullptr;
    }

    const std::wstring& GetLoadName() const { return m_sLoadName; }
    bool GetNotify() const { return m_bNotify; }
    void SetNotify(bool notify) { m_bNotify = notify; }
    uint32_t GetReportedEvent() const { return m_dwReportedEvent; }
    const std::wstring& GetCommand(int index) const { return m_sCommands[index]; }
    const std::wstring& GetSoundClick() const { return m_sSoundClick; }
    const std::wstring& GetSoundUp() const { return m_sSoundUp; }
    const std::wstring& GetSoundDBClick() const { return m_sSoundDBClick; }
    unsigned char GetGPButtonEmulateMouseClick() const { return m_iGPClickButton; }
    unsigned char GetGPButtonEmulateMouseUp() const { return m_iGPUpButton; }

    // The callback lists, one per event of the table (list 9 is never called).
    qor::CObjectCursorEvent m_Events[GUI_EVENT_COUNT];

protected:
    // The trigger as the widget made it (null or a mouse trigger).
    CTriggerMouse3D* Trigger() const { return m_pTrigger.get(); }
    // The three handler steps of one event; sound may be null.
    void RunEvent(int index, const std::wstring* sound, const CBaseObject* object, const CMouseCursor* cursor);
    // The release of the widget's own state (the steps of Release), shared with the assignment.
    void ReleaseGui();

    std::wstring m_sLoadName;
    std::wstring m_sDefaultFileModel;
    std::wstring m_sDefaultTriggerModel;
    std::wstring m_sDefaultKeyText;
    bool m_bEnable = true;
    bool m_bActive = false;
    bool m_bDown = false;
    bool m_bFocus = false;
    uint32_t m_dwEvent = 0;
    uint32_t m_dwReportedEvent = 0;
    bool m_bNotify = false;
    int32_t m_iTypeTextRender = 0;
    float m_fAlpha = 1.0f;
    float m_fMaxAlpha = 1.0f;
    uint32_t m_dwFOVPropX = 0;
    uint32_t m_dwFOVPropZ = 0;
    std::unique_ptr<CTriggerMouse3D> m_pTrigger;
    CGUIBaseObject* m_pParent = nullptr;
    std::wstring m_sCommands[GUI_EVENT_COUNT];
    std::wstring m_sSoundClick;
    std::wstring m_sSoundUp;
    std::wstring m_sSoundDBClick;
    std::map<std::wstring, int32_t> m_mapChildren;
    std::vector<std::unique_ptr<CGUIBaseObject>> m_Children;
    unsigned char m_iGPClickButton = 0;
    unsigned char m_iGPUpButton = 0;

private:
    // The parts of LoadProperty, in its order.
    void LoadBaseAttributes(TiXmlElement* base);
    void LoadTransform(TiXmlElement* transform);
    void LoadEvents(TiXmlElement* events);
    void LoadTrigger(TiXmlElement* base, uint32_t flags);
};

} // namespace qorgame
