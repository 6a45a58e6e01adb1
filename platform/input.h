#pragma once
// Keyboard and pointer, polled once a frame. The state is the layer's own, fed from the event
// stream: a key or button pressed and released between two polls reads as down at the first poll
// and up at the next, and each further press and release as one poll down and one up, so no tap
// is lost.

// Classic set-1 scan codes (extended keys as 0x80 + code).
namespace ScanCode {
constexpr int Escape = 1;
constexpr int LeftCtrl = 29;
constexpr int A = 30;
constexpr int S = 31;
constexpr int Grave = 41;  // the key left of 1
constexpr int F5 = 63;
constexpr int Return = 28;
constexpr int LeftAlt = 56;
constexpr int F11 = 87;
constexpr int KeypadEnter = 156;
constexpr int RightCtrl = 157;
constexpr int RightAlt = 184;
}  // namespace ScanCode

bool InitKeyboardInput();
bool InitMouseInput();

void PollKeyboard();
// True while an input event has been taken in that no poll has read yet.
bool InputWaiting();
// True if the key was down at the last poll.
bool KeyIsDown(int scanCode);
// True once: at the first query that sees the key up after an earlier query saw it down.
bool KeyWasReleased(int scanCode);

// True once after the player pressed Alt+Enter or F11 (switch between window and full screen).
bool TakeDisplaySwitchRequest();

void PollMouse();
// Pointer position in display pixels, clamped to 0..w-1 and 0..h-1.
int PointerX();
int PointerY();
// True if the button (1 left, 2 right) was down at the last poll.
bool PointerButtonDown(int button);
// Moves the pointer (and the system mouse over the window) to (x, y).
void PlacePointer(int x, int y);
