#pragma once
// The mouse the game objects read (picks, triggers): one installed by the owner of the input (a test's scripted
// mouse; not owned, null goes back to the singleton), else the process's mouse singleton, made on this first use.
// Main thread.

#include "input/BaseInputMouse.h"

namespace qorgame
{

qorcore::CBaseInputMouse* GetObjectMouse();
void SetObjectMouse(qorcore::CBaseInputMouse* mouse);

} // namespace qorgame
