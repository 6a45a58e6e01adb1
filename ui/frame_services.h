#pragma once
// Opening the display and keeping it alive frame by frame.

#include <cstdint>

#include "game/frame_input.h"

// Starts keyboard, mouse, sprite and quad renderers; each failure is reported and start-up goes on.
void CheckPlatformStart();
// Fonts 0..21: font 2i is Arial at 6 + i points, font 2i + 1 the same in bold.
void LoadFonts();
// Asks window or full screen, sets Windowed and opens the display: a window for Yes, full screen
// for any other answer, a window (and a word on stderr) when the question could not be shown.
// Nonzero on success.
int AskAndOpenDisplay();
// Sets Windowed as chosen (1 window, 0 full screen) without asking and opens the display.
int OpenChosenDisplay(int windowed);
// 1 for a window (resizable, at first as large as the screen allows in whole multiples), 0 for
// full screen; both on application window 0, the session's one window, which keeps its size and
// place as a window across switches. Nonzero on success.
int OpenDisplay(int windowed);
// Between window and full screen, keeping the board, the held element and the screen; Windowed
// follows. Done by BeginFrameService when the player asks (Alt+Enter or F11).
void SwitchDisplay();

// The frame services, in the order every frame calls them. BeginFrameService also switches
// between window and full screen when the player asked for it.
void BeginFrameService();
// The frame's input as the polls just read it.
FrameInput ReadFrameInput();
// Shows the last frame's picture and clears the back buffer. A frame that starts from the same
// game state, input and screen step state as the frame before (a screen passes its own result and
// button phase) sleeps until the next event, in a window and in full screen alike.
void PresentService(const FrameInput& input, std::int32_t screenResult, std::int32_t screenPhase);
// 1 when the last PresentService found its frame a repeat of the one before, with no input waiting
// and no redraw asked for: where the display sleeps.
int FrameMaySleep();
void FocusService();
