#pragma once
// Start and release of the multimedia layer as a whole, and the window system's close request.

#include <string>

// Starts the window system, its events, text and font lookup. True on success; on failure
// PlatformError() says why (for example that no display server could be reached).
bool InitPlatform();
// Releases everything the layer holds: display, window, quads, surfaces, images, fonts.
void ReleasePlatform();
// The last error reported by the layer, for the one line the game prints before giving up.
std::string PlatformError();

// True once the window system asked the game to close (the window's close button, Alt+F4) or
// SIGHUP, SIGTERM or SIGINT arrived. Stays true. Every wait in the layer returns when it arrives,
// and no message box is shown after such a signal (the text goes to stderr).
bool QuitRequested();
