#pragma once
// Start-up, the screen loop and the end of the program. Returns the exit code.
int RunGame();
