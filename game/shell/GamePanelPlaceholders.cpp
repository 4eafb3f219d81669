// The panel's operations that are not built yet, grouped by the work that fills them; each answers a neutral value
// (nothing, false, 0, empty) until then, and each group moves out to its own source file when it is built.

#include "shell/GamePanel.h"
