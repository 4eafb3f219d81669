#pragma once
// Display modes: how big the window or the full-screen mode is and how big the interface's view is. The desktop's
// size, DPI scale, work area and window frame come from the window layer (GetSizeDesktop); every function below
// is a calculation over those values and the process-wide view limits, so tests give the metrics through the
// recording window layer. A failed desktop query leaves a zero size, which no calculation divides by: no window
// size fits, no full-screen mode matches and InitRenderParams fails. Main thread only.

#include "app/AppGlobals.h"

// DesktopWidth, DesktopHeight, DpiScaleX, DpiScaleY and WorkArea from the window layer; a failed query is logged
// and leaves zeros.
void GetSizeDesktop();
// Whether a window with a client area of the size, with its frame, is wider or taller than the work area.
bool DoesWindowExceedWorkArea(int32_t width, int32_t height);
// BestWindowedMode: the largest window between the minimum and maximum view that fits the work area, else a
// smaller one, else 0 x 0 (no windowed play).
void FindBestWindowedMode();
// BestFullscreenMode: the listed mode of the desktop's size (turned for a portrait screen), with its highest
// refresh rate; empty when none.
void FindBestFullscreenMode();
// Completes the parameters for the best mode of their kind; `changed` tells whether anything differs from what
// they held. False when full-screen play has no mode ("Init Render Params. Not found video mode.").
bool InitRenderParams(qorcore::SDevInitParams& params, bool& changed);
// FovX, FovY and ScreenInsets for the parameters.
void CalculateFovXFovY(const qorcore::SDevInitParams& params);
// The camera in the default orthographic view of the interface plane, handed to the render system.
void ResetDefaultCamera();
// Loads the main cursor and the game-placed cursor from "data\cursors\cursors.xml" and centres them on the
// display; false (logged) when either cannot be loaded or neither exists.
bool LoadCursors();
