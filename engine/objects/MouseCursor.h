#pragma once
// The game cursor, drawn by the engine instead of, or together with, the system pointer. It loads named cursors
// from the cursors file (root "Cursors"; "GameCursor" elements with "Name" and a "Cursor" or, without one, a
// "SysCursor" child holding "Texture" and "Model" frames; "HintCursor" styles for the hint cursor), keeps a render
// stack of the cursors to draw this frame (index 0 on top), follows the mouse in display-mode pixels (clamped in
// full screen; in a window the pointer leaves and re-enters the drawing area), gives the position in 3D units,
// draws an optional touch circle and owns the hint cursor.
//
// There is no cursor singleton: the application makes its cursors and passes the active one to every object's
// Update. Copies share the named cursors, the stack entries, the hint cursor and the circle buffer. Main thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/QorMath.h"
#include "objects/BaseObjectCursor.h"

class TiXmlElement;

namespace qorcore
{
class CVertexBuffer;
}

namespace qorgame
{

class CHintMouseCursor;

// The process-wide switch of the touch circle (the debug console toggles it); off at start.
void SetRenderCircleTouch(bool render);
bool GetRenderCircleTouch();

class CMouseCursor
{
public:
    struct SCursor
    {
        std::wstring m_Name;
        std::vector<std::shared_ptr<CBaseObjectCursor>> m_Frames;
        std::vector<std::shared_ptr<CBaseObjectCursor>> m_SysFrames;
    };

    CMouseCursor();
    CMouseCursor(const CMouseCursor&) = default;
    CMouseCursor& operator=(const CMouseCursor&) = default;
    virtual ~CMouseCursor();

protected:
    // Pushes the position to the stacked frames and the shown hint; the alpha to the stacked frames.
    virtual void UpdateRenderPositionPr();
    virtual void UpdateAlphaRenderPr();

public:
    // Registers the element's GameCursor elements, resets the flags, places the cursor at (1, 1) and makes a new
    // hint cursor from the same element. True, also for null (nothing loaded).
    virtual bool Load(TiXmlElement* element);
    // Release, then the file's "Cursors" root; false with "Load cursors info. No open xml file %s" when the file
    // does not load or has no "Cursors" root (nothing is loaded then).
    virtual bool Load(const wchar_t* fileName);
    // Nothing while outside the window or invisible; else the touch circle when switched on and the stack, bottom
    // first, without depth test. True.
    virtual bool Render();
    // False when a bind fails, or the circle buffer cannot be made (logged; tried again on the next draw).
    virtual bool RenderCircleTouch();
    virtual bool RenderHint();
    // Inside the window: every frame of every stacked cursor and the hint advance; outside, the hint is cleared.
    virtual int32_t Update(float dt);
    // The position from the mouse: clamped to the display mode in full screen; in a window the pointer leaves the
    // area past the client origin or the display mode's size (the position freezes) and re-enters strictly inside.
    virtual void UpdatePosition();
    // The argument is ignored; no cursors, empty stack, no hint cursor, defaults back. The circle buffer stays.
    virtual bool Release(int32_t mode);
    virtual void SetVisible(bool visible) { m_Visible = visible; }
    virtual bool GetVisible() { return m_Visible; }
    virtual bool IsWindowsCursor() { return m_WindowsCursor; }
    virtual void SetWindowsCursor(bool windowsCursor) { m_WindowsCursor = windowsCursor; }
    // The stack becomes the one named cursor (left alone without play when it already is exactly that); false and
    // an empty stack for an unknown name.
    virtual bool SetRenderCursor(const wchar_t* name, bool play);
    // On top of (under) the stack; false and the stack unchanged for an unknown name. Duplicates are allowed.
    virtual bool AddRenderCursorTop(const wchar_t* name, bool play);
    virtual bool AddRenderCursorBottom(const wchar_t* name, bool play);
    // Removes every entry of that name; true when one was removed.
    virtual bool DelRenderCursor(const wchar_t* name);
    // Moves the mouse (and the system pointer) there, then UpdatePosition.
    virtual void SetPosition2D(const qormath::Vec2<float>& position, bool unused);
    // Rounded to whole numbers, halves toward zero, then the Vec2 form.
    virtual void SetPosition2D(float x, float y, bool unused);
    // The point's x and z converted to screen pixels (its y unused), then the Vec2 form.
    virtual void SetPosition3D(const qormath::Vec3<float>& position, bool unused);
    // The position in 3D units, y = 0.
    virtual qormath::Vec3<float> GetPosition3D(bool unused);
    virtual qormath::Vec2<float> GetPosition2D(bool unused);
    virtual bool IsWindow() { return m_InWindow; }
    // Hint texts through the hint cursor; nothing without one.
    virtual void SetHint(const qormath::Vec3<float>& point, int32_t index, const wchar_t* text, unsigned long h,
                         unsigned long v);
    virtual void SetHint(const qormath::Vec3<float>& point, const wchar_t* name, const wchar_t* text, unsigned long h,
                         unsigned long v);
    virtual void SetHint(int32_t index, const wchar_t* text);
    virtual void SetHint(const wchar_t* name, const wchar_t* text);
    // Clamped to 0..1 and pushed to the stacked frames.
    virtual void SetAlpha(float alpha);
    // True when the stack is not empty and every entry has "SysCursor" frames.
    virtual bool IsExistRenderCursorSystemState();
    virtual void ClearHint();

    // What tests and tools read.
    const std::vector<std::shared_ptr<SCursor>>& GetRenderCursors() const { return m_RenderCursors; }
    size_t GetCountCursors() const { return m_Cursors.size(); }
    std::shared_ptr<SCursor> FindCursor(const std::wstring& name) const;
    const std::shared_ptr<CHintMouseCursor>& GetHintCursor() const { return m_HintCursor; }
    float GetAlpha() const { return m_Alpha; }

protected:
    std::shared_ptr<SCursor> PrepareCursor(const wchar_t* name, bool play);
    void LoadGameCursor(TiXmlElement* element);
    void MoveToMouse(float x, float y);

    std::map<std::wstring, std::shared_ptr<SCursor>> m_Cursors;
    std::vector<std::shared_ptr<SCursor>> m_RenderCursors;
    qormath::Vec2<float> m_RenderPosition;
    bool m_InWindow = true;
    bool m_Visible = false;
    bool m_WindowsCursor = false;
    std::shared_ptr<CHintMouseCursor> m_HintCursor;
    float m_Alpha = 1.0f;
    std::shared_ptr<qorcore::CVertexBuffer> m_CircleBuffer;
    SColorMaterial m_CircleMaterial;
    int32_t m_CircleRenderSettingsID = -1;
    int32_t m_CircleDeclarationID = -1;
};

} // namespace qorgame
