#pragma once
// The GUI's engine-wide values: the interface width and height factors (display mode pixels per unit of the 2D
// layout, read by every widget that turns its rectangles into pixels) and two debug switches that make labels and
// buttons outline their text rectangles and every widget draw its mouse trigger. Plain statics of the library, set
// by the game and read by widgets; main thread only.

namespace qorgame
{

// Asks the render system, made on first use, to recompute its factors from the display mode and the 2D layout
// size, which also rescales the fonts, and keeps its two factors. Without a render system both become 1.
void CalculateInterfaceKoef();
// 1 until the first CalculateInterfaceKoef; after it, the values of the last call, whatever the display did since.
float GetKW();
float GetKH();

void SetRenderRectTextLabel(bool on);
bool GetRenderRectTextLabel();
void SetRenderRectTrigger(bool on);
bool GetRenderRectTrigger();

} // namespace qorgame
