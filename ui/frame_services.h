#pragma once
// Opening the display and keeping it alive frame by frame.

// Starts keyboard, mouse, sprite and quad renderers; each failure is reported and start-up goes on.
void CheckPlatformStart();
// Fonts 0..21: font 2i is Arial at 6 + i points, font 2i + 1 the same in bold.
void LoadFonts();
// Asks window or full screen, sets Windowed and opens the display. Nonzero on success.
int AskAndOpenDisplay();
// 1 for a window, 0 for full screen. Nonzero on success.
int OpenDisplay(int windowed);

// The frame services, in the order every frame calls them.
void BeginFrameService();
void PresentService();
void FocusService();
