#pragma once
// Process-wide state of the developers' overlay that lives outside the application object. Main thread only.

namespace qorgame
{
class CGUIListBox;
}

// The debug list; null while none was loaded. Owned by the application (deleted by its release).
extern qorgame::CGUIListBox* g_pDebugListBox;
// The particle quality that the hotkey F1+A switches to next: 0 very low, 1 normal.
extern int ParticleQualityToggle;
