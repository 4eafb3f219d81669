#pragma once
// The engine objects the whole game shares, owned by the application frame: the scene light, the main cursor, the
// cursor the game places itself, the current cursor (one of the two; every drawing and moving of the cursor goes
// through it), the view camera and the object factory. Made by CreateEngineGlobals at start-up; the application's
// release deletes them and clears the pointers. Main thread only.

#include "objects/BaseObject.h"
#include "objects/Camera.h"
#include "objects/FabrikObject.h"
#include "objects/GameLight.h"
#include "objects/MouseCursor.h"

class CEmptyCursor;

extern qorgame::CGameLight* g_pGameLight;
extern qorgame::CMouseCursor* g_pMouseCursor;
extern CEmptyCursor* g_pEmptyCursor;
extern qorgame::CMouseCursor* g_pCurrentCursor;
extern qorgame::CCamera* g_pCamera;
// The wide-background and pause models of the game's frame; null until the render step loads them.
namespace qorgame
{
class CStaticObject3D;
}
extern qorgame::CStaticObject3D* g_pWideBackModel;
extern qorgame::CStaticObject3D* g_pPauseModel;
// From type name to maker; empty until the game object's init fills it.
extern qorgame::CFabrikObject<qorgame::CBaseObject>* g_pFabrikObject;

// Makes the objects above (the current cursor is the main cursor) and sets the engine's defaults: 60 frames a
// second for the average, the dynamic device performance on, 20 s of screen back light. The language becomes the
// configuration's default language when a configuration exists, else empty.
void CreateEngineGlobals();
