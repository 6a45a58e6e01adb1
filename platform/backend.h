#pragma once
// The backend interface: all a window system has to give the platform layer. Everything else of
// the layer (surfaces and images, the canvas on a surface or the screen, the text and width
// caches, quads, frame pacing by the clock, the input queries with their tap rule, the shared
// state) is written once at the top of platform/ and calls only these. One backend is linked into
// a program: platform/sdl/ (Linux), platform/win32/ (Windows), platform/null/ (headless, for
// tests and tools), and any new one in a folder of its own.
//
// A backend with a renderer of its own (a GPU, SDL's renderer, Direct3D) implements a Renderer.
// One that only has a frame buffer to put RGBA pixels in (a browser's canvas, none at all) hands
// out the CPU half's SoftwareRenderer with a function that shows a finished frame: it then needs
// no drawing code at all.
//
// Called on the game's one thread only. Numbers, sizes and positions are in the logical
// picture's pixels unless a function says otherwise.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/coverage.h"
#include "platform/display.h"
#include "platform/message_box.h"
#include "platform/picture.h"

namespace backend {

// ---- The system -------------------------------------------------------------------------------

// Starts the window system for InitPlatform. False when it cannot: the backend has called
// platform_internal::SetError with the reason the player reads. *canRender says whether displays
// can be opened at all (false: the game starts and reports the missing renderer in a box).
bool Start(bool* canRender);
// Releases everything of the system the backend still holds: windows, fonts, its own tables.
// Called by ReleasePlatform after CloseDisplay; Start may follow again.
void Stop();
// True once a quit arrived from outside the event stream (SIGTERM, a console closed). Must be
// safe to call at any time, cheap, and keep returning true until Stop.
bool QuitSignalArrived();

// ---- Application windows (the game's own, before and beside the display) ---------------------

// Creates window n exactly as CreateAppWindow in platform/display.h promises (an existing n
// replaced, a Minimised one for an existing n only sent to the task bar). False on failure.
bool CreateAppWindow(int n, int x, int y, int clientW, int clientH, const std::string& title,
                     WindowStyle style);
// The first screen's size without task bars and panels; 0 x 0 if unknown.
void DesktopUsableSize(int* w, int* h);
// Opaque handle of window n (what OpenInWindow is given back), nullptr when there is none.
void* WindowHandle(int n);
// True while window n counts as minimised, by the rule of QueryWindowState in display.h.
bool WindowMinimised(int n);

// ---- Events and the wait ----------------------------------------------------------------------

// Takes every event that has arrived, without waiting, into the shared state: keys and buttons
// through platform_internal::InputState() and SetSwitch (platform/input_switches.h), the pointer
// in picture pixels into its liveX/liveY, Alt+Enter or F11 as displaySwitchRequested; a close
// request through platform_internal::RequestQuit(), a lost focus of the display window through
// DisplayFocusLost(), a picture the window system dropped (exposed, restored, resized) through
// DisplayPictureLost(). Returns the kind of the first event taken, WindowEvent::None if none.
WindowEvent TakeEvents();
// Takes what the window system holds back until asked (Windows' messages), so that
// InputWaiting sees input that has arrived; a backend with a queue of its own does nothing.
void TakeHeldInput();
// Blocks up to timeoutMs until an event is waiting or a quit arrives, taking none. True when one
// is waiting. waitBegins is true for the first slice of one AwaitWindowEvent.
bool WaitForEvent(int timeoutMs, bool waitBegins);
// True when the wait should end although no event came (a minimise nothing carried out has
// expired; a message the system handed straight to a window).
bool WaitEnds();
// Moves the system's pointer over the display window to picture pixel (x, y), where there is one.
void WarpPointer(int x, int y);

// ---- The clock --------------------------------------------------------------------------------

// A steady clock in microseconds, and a sleep of whole milliseconds by it (the frame pacing).
std::uint64_t ClockMicroseconds();
void SleepMilliseconds(int ms);

// ---- The display and its renderer -------------------------------------------------------------

// A picture the renderer holds, made from RGBA pixels. The backend defines it; the CPU half only
// holds pointers. Its pixel format inside is the renderer's own business.
struct Texture;

// Draws the frame, in call order. The CPU half calls nothing of it before the display is open or
// after CloseDisplay.
class Renderer {
   public:
    virtual ~Renderer() = default;
    // A texture of the picture's pixels (8-bit RGBA, straight alpha), nullptr where the renderer
    // cannot make one. It lives until FreeTexture or until the display closes.
    virtual Texture* MakeTexture(const platform_internal::Picture& rgba) = 0;
    virtual void FreeTexture(Texture* texture) = 0;
    // The whole frame in one colour.
    virtual void Clear(Colour colour) = 0;
    // Boxes in one opaque colour, replacing what is under them.
    virtual void Fill(std::span<const platform_internal::Box> boxes, Colour colour) = 0;
    // The texture 1:1 with its top-left at (x, y), blended: each channel becomes
    // texture * a' / 255 + frame * (1 - a' / 255) with a' = alpha * opacity / 255 (1..255).
    virtual void Draw(Texture* texture, int x, int y, int opacity) = 0;
    // The end of a batch of draws (quads); a renderer that batches may send them now.
    virtual void Flush() {}
    // A renderer that blends on the CPU may take a draw as only the stretch of each frame row it
    // shows, later draws covering the rest (the CPU half's pass over held draws finds them,
    // platform/coverage.h); runs lie inside the frame and the texture. Others take whole draws.
    virtual bool TakesShownRuns() const { return false; }
    virtual void DrawRuns(Texture* /*texture*/, int /*x*/, int /*y*/, int /*opacity*/,
                          std::span<const platform_internal::ShownRun> /*runs*/) {}
    // Shows the frame: scaled onto the display's window or screen (WholeFactors in a window, Fill
    // full screen, platform/scaling.h) with black bars. The frame's content is undefined after.
    // False when nothing could be shown (a lost device): the next frame is then presented too.
    virtual bool Present() = 0;
    // Frames a second the CPU half paces presents to (the display's rate where presenting waits
    // for the retrace, else 60).
    virtual double PaceHz() const { return 60.0; }
};

// The display's picture in a w x h RGBA frame composed on the CPU, by the same rules the canvas
// draws surfaces with (platform/picture.h), for backends without a renderer. `show` puts a
// finished frame on the screen.
std::unique_ptr<Renderer> MakeSoftwareRenderer(
    int w, int h, std::function<bool(const platform_internal::Picture& frame)> show);
// The frame a software renderer holds, nullptr for any other renderer (tests read it).
const platform_internal::Picture* SoftwareFrame(const Renderer* renderer);

// Opens the display full screen, as OpenFullScreen in display.h promises; nullptr on failure
// (SetError says why). An open display is closed first, through ::CloseDisplay(), at the moment
// the system needs (after looking at the window it is on). The display starts with the focus;
// the system pointer is hidden over it. w and h are above 0.
Renderer* OpenFullScreen(int w, int h, const std::string& title);
// Opens the display in window `window` (a WindowHandle), as OpenScreenInWindow promises; a
// handle that is none of the backend's windows gives nullptr and leaves an open display open.
Renderer* OpenInWindow(void* window, int w, int h);
// Closes the open display: the renderer is gone afterwards (the CPU half has freed every texture
// it holds before). Does nothing without one.
void CloseDisplay();

// ---- Pictures and text ------------------------------------------------------------------------

// PNG bytes to 8-bit RGBA: any colour type and depth; false, `out` empty, on damaged, truncated
// or absurd data (a side above platform_internal::kMaxPictureSide). Declared in
// platform/png_decode.h as platform_internal::DecodePng.

// A loaded font; the backend defines it.
struct Font;
// The face (as the game names it: "Arial" gives a metric-compatible face) at `points` at 96 DPI,
// bold as the bold face (synthetic only where the family has none). nullptr on failure, with
// SetError. *family is the family it was resolved to.
Font* LoadFont(const std::string& face, int points, bool bold, std::string* family);
void FreeFont(Font* font);
// Width in pixels of UTF-8 text: exactly the width RenderText makes.
int MeasureText(Font* font, std::string_view text);
// UTF-8 text as an RGBA picture in the colour, its alpha the glyphs' coverage: MeasureText wide,
// the font's line high. False when nothing can be drawn.
bool RenderText(Font* font, std::string_view text, Colour colour, platform_internal::Picture& out);

// ---- The system box ---------------------------------------------------------------------------

// Shows a modal box as ShowMessageBox in platform/message_box.h promises (the text to stderr
// too; kAnswerNone where no box can be shown). No box once a quit signal has arrived.
int ShowMessageBox(const std::string& title, const std::string& text, MessageButtons buttons);

}  // namespace backend

namespace platform_internal {

// What the CPU half offers a backend besides input_switches.h.
void SetError(const std::string& what);
// A close request (window's close box, Alt+F4, the session ending).
void RequestQuit();
// The display window lost the focus; it comes back only with a display opened anew.
void DisplayFocusLost();
// The window system dropped the display's picture: the next frame is presented.
void DisplayPictureLost();
// The icon SetWindowIcon was given (empty if none) and a number that changes with it; a backend
// gives it to every window it makes.
const Picture& WindowIconPicture();
std::uint64_t WindowIconSerial();

}  // namespace platform_internal
