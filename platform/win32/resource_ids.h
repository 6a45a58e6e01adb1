#pragma once
// Numbers of the program's own resources (packaging/windows/vantoria.rc), shared with the code
// that loads them. Plain defines, as the resource compiler reads this file too.

// The game's icon, every size the painter drew, for the window, the task bar and the shortcuts.
#define VANTORIA_ICON_RESOURCE 1
