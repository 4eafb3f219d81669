#pragma once
// The mouse the game objects read (picks, triggers): one installed by the owner of the input (a test's scripted
// mouse; not owned, null goes back to the singleton), else the process's mouse singleton, made on this first use.
// Main thread.

#include "core/Rect2.h"
#include "input/BaseInputMouse.h"

namespace qorgame
{

qorcore::CBaseInputMouse* GetObjectMouse();
void SetObjectMouse(qorcore::CBaseInputMouse* mouse);
class CMouseCursor;
// Where an object's input points, in window pixels: the given cursor's position (`GetPosition2D`), or the objects'
// mouse when no cursor is given. Every widget and trigger takes its pointer from here.
qormath::Vec2<float> GetCursorPosition(CMouseCursor* cursor);
// The main window's client rectangle the cursor measures the pointer against: one installed by a test (copied;
// null goes back to the window), else the window system's (all zero without a window).
qormath::Rect2<int> GetObjectClientRect();
void SetObjectClientRect(const qormath::Rect2<int>* rect);

} // namespace qorgame
