#pragma once
// The layer's calls into the page (platform/web/page/page.js), one each; the ones that wait let
// the browser run meanwhile and come back when the page answers.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

// Copies the oldest queued event as three numbers (kind, a, b) to `out`; 0 when none is queued.
int PageTakeEvent(int* out);
// Waits until an event is queued or timeoutMs passed (-1: no limit); 1 when one is queued.
int PageWaitEvent(int timeoutMs);
// Shows w x h RGBA pixels on the canvas.
void PagePresent(const unsigned char* rgba, int w, int h);
// Waits for the browser's next animation frame.
void PageNextFrame();
// The page's Ja/Nein or OK box; the answer as the message box codes have it.
int PageShowBox(const char* title, const char* text, int yesNo);
// Shows the canvas in the browser's full screen (1) or in the page (0).
void PageSetFullScreen(int on);
// The screen's size in CSS pixels.
void PageScreenSize(int* w, int* h);
// The game has ended: waits until the saved profile is in the browser's storage, then the page
// says so and offers to play on.
void PageGameEnded();
// Queues an event as the page would (the tests' input).
void PagePost(int kind, int a, int b);
// Waits ms milliseconds (none while a closing page saves).
void PageSleep(int ms);

// The kinds of event the page queues.
namespace page_event {
constexpr int KeyDown = 1;     // a: set-1 scan code
constexpr int KeyUp = 2;       // a: set-1 scan code
constexpr int PointerTo = 3;   // a, b: picture pixel
constexpr int ButtonDown = 4;  // a: 1 left, 2 right, 3 middle
constexpr int ButtonUp = 5;    // a: button
constexpr int AllUp = 6;       // the page lost the keyboard: everything held is let go
constexpr int Redraw = 7;      // the canvas lost or changed its picture (resize, shown again)
}  // namespace page_event
