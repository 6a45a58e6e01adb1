#pragma once
// The platform's test interface: what tests, benchmarks and tools need of the layer and the game
// never uses. Input pushed through the real event path, the frame read back, the layer's numbered
// things looked at. Implemented by the vantoria_platform_testing library
// (platform/testing.cpp and each backend's platform/<backend>/testing.cpp), which only tests,
// benchmarks and tools link; the game cannot include this header.
#ifndef VANTORIA_PLATFORM_TESTING
#error "The platform's test interface is for tests, benchmarks and tools only."
#endif

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// Input arrives as the backend's own events on its real event path, taken at the next poll or
// window wait.
void SeamPushKey(int scanCode, bool down);
// The key-down a held key repeats with, marked as a repeat.
void SeamPushKeyRepeat(int scanCode);
// A key by its USB HID usage id, as a real keyboard sends it.
void SeamPushUsbKey(int usage, bool down);
void SeamPushPointer(int x, int y);  // absolute, in display pixels
// A mouse motion as the window system reports it: in the display window's own points.
void SeamPushWindowPointer(int wx, int wy);
void SeamPushButton(int button, bool down);
void SeamPushQuit();
void SeamPushFocusLost();
// The window manager's report that application window n was restored from the task bar.
void SeamPushWindowRestored(int n);
void SeamPushHarmlessEvent();  // wakes a windowed frame without changing any input
// What the window system or the player does to application window n.
enum class SeamWindowEvent { Minimised, Restored, FocusGained, Shown, Clicked, KeyPressed };
void SeamPushWindowEvent(int n, SeamWindowEvent what);

// The frame as it stands (after a frame's drawing, before the next present), read from the
// 800x600 picture it is drawn into, in display pixels. Reading the frame, as every seam that
// reads it or hands out the renderer, first sends the draws the layer holds.
Rgba SeamReadPixel(int x, int y);
// The whole frame as SeamReadPixel reads it, row by row; empty without a display.
std::vector<Rgba> SeamReadFrame();
// The window's own output as presenting shows it (the picture scaled into the window, bars
// around it), read at output pixel (x, y). The frame being drawn stays as it was.
Rgba SeamReadWindowPixel(int x, int y);
// Resizes the display's window as a player dragging its border would, and takes the events.
void SeamSetWindowSize(int w, int h);
// The display's window in window points, 0 x 0 without one.
void SeamWindowSize(int* w, int* h);
// Writes the picture to a PNG file.
bool SeamSaveScreenshot(const std::string& path);
// A surface's pixel, {0,0,0,0} when there is no such surface or pixel.
Rgba SeamSurfacePixel(int n, int x, int y);
bool SeamSurfaceExists(int n);
bool SeamQuadExists(int q);
bool SeamImageExists(int n);
int SeamImageWidth(int n);
int SeamImageHeight(int n);
int SeamSurfaceWidth(int n);
int SeamSurfaceHeight(int n);
// An image's pixel, {0,0,0,0} when there is no such image or pixel.
Rgba SeamImagePixel(int n, int x, int y);
// Whether draws that later opaque pixels hide wholly are left out of the frame (on unless turned
// off); off, every draw goes to the renderer as it is made. Draws held so far are sent first.
void SeamLeaveOutHiddenDraws(bool on);
// How many draws and fills the open display has left out so far.
std::uint64_t SeamDrawsLeftOut();
// The name of the renderer the open display uses ("software", "opengl", ...), empty if none.
std::string SeamRendererName();

// The layer's own message box, as the game's would show it (the tests' message boxes record and
// then show it).
int SeamShowSystemMessageBox(const std::string& title, const std::string& text, int buttons);
// Turns the open display's wait for the retrace on or off (the tests' frame pacing).
void SeamSetVSync(bool on);
