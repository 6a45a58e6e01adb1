#pragma once
// Window, display and presentation.

#include <climits>
#include <cstdint>
#include <string>

// A colour packed as 0x00RRGGBB.
using Colour = std::uint32_t;
Colour MakeColour(int r, int g, int b);

// Window placement value that centres the window on the desktop.
constexpr int kWindowCentred = INT_MIN;

enum class WindowStyle {
    TitleBarOnly,  // a plain, non-resizable window
    Resizable,     // a normal window the player can resize and maximise
    Minimised,     // shown iconified on the task bar
    FullScreen,    // resizable, shown full screen on the desktop; w x h at (x, y) when it leaves
};

// Creates application window n with a client area of w x h. An existing window n is replaced,
// except by a minimised one: then the window only goes to the task bar, keeping its size, place
// and full screen for when the player restores it.
bool CreateAppWindow(int n, int x, int y, int clientW, int clientH, const std::string& title,
                     WindowStyle style);
// The width and height of the first screen without task bars and panels; 0 x 0 if unknown.
void DesktopUsableSize(int* w, int* h);
// Opaque handle of window n for OpenScreenInWindow; nullptr when there is no such window.
void* NativeWindowHandle(int n);
// True while window n is minimised. A window made minimised counts as restored when the
// player comes back to it by any means: restored from the task bar, focused or shown again, or
// clicked or typed into once the window system had minimised it. Where nothing minimises it (no
// window manager), it counts as restored after a short grace, since nothing could restore it.
bool QueryWindowState(int n);
// What the first event a wait took was.
enum class WindowEvent {
    None,     // no event: the wait ended for another reason
    Quit,     // a quit was requested (or had been before the wait)
    Key,      // a key pressed or released
    Pointer,  // the pointer moved or a button changed
    Window,   // something happened to a window (shown, restored, resized, focus)
    Other,    // anything else that woke the wait
};
// Blocks until at least one window event arrives, feeds every pending event to the input state
// and says what the first was. Returns Quit at once when a quit has been requested or a quit
// signal arrives during the wait, and None when the wait ended without an event for the game (a
// minimise nothing carried out has expired).
WindowEvent AwaitWindowEvent();

// The display draws a logical w x h picture and scales it once onto its window at each present.
// Opens the display full screen: the desktop's own mode (never changed), the picture as large as
// fits, keeping its shape, with black bars. Shown on the application window the display is on, or
// else on the one that was full screen before (a window switched in place keeps its size and
// place as a window); only without either on a window of its own. True on success.
bool OpenFullScreen(int w, int h, int depth, const std::string& title);
// Opens the display inside an application window: the picture at the largest whole factor that
// fits the window, centred with black bars; shrunk, keeping its shape, only in a smaller window.
// Follows the window as it is resized. Pointer positions are in the picture's pixels. A window
// that was full screen leaves it, back at its size and place.
bool OpenScreenInWindow(void* windowHandle, int w, int h);
// Closes the display: every quad and cached text is gone afterwards. Surfaces and images stay.
void CloseDisplay();
// True while a display is open.
bool DisplayIsOpen();
// False once the open display has lost the input focus, until it is opened again.
bool DisplayHasFocus();
// Shows the back buffer, waiting for the vertical retrace where the renderer can, otherwise pacing
// to 60 frames a second. In full screen it also handles pending window events.
void PresentFrame();
void ClearBackBuffer(Colour colour);
// True when the window system lost the display's picture since the last present (the window was
// exposed, shown, restored or resized) or the display was opened since: the next frame must be
// presented even if it shows the same as the last.
bool RedrawRequested();
// True while the open display holds nothing of the game: opened, and its back buffer neither
// cleared for a frame nor presented since. Presenting it would only show black, and cost the
// first frame a retrace.
bool DisplayIsFresh();
