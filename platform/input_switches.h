#pragma once
// The keyboard and pointer as the game reads them, the same on every backend: each key and button
// keeps the tap rule between polls, and the queries of platform/input.h read it. A backend feeds
// the live state from its window system's events and says where that state lives.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <vector>

namespace platform_internal {

// A key or button as the game sees it, with the tap rule between polls.
struct Switch {
    bool live = false;          // as the window system says now
    bool polled = false;        // as the last poll reported
    int unseen = 0;             // changes of `live` no poll has shown yet, oldest first
    bool querySawDown = false;  // for KeyWasReleased
};

// More changes than this between two polls (a stuck or flooding device) keep only the newest.
inline constexpr int kMostUnseenChanges = 8;

// A button's change not yet shown, with the pointer where the window system last put it then.
struct ButtonChange {
    int button = 0;
    int x = 0;
    int y = 0;
};

struct Input {
    Switch keys[256];
    Switch buttons[4];                  // 1 left, 2 right, 3 middle
    std::vector<ButtonChange> changes;  // of every button, oldest first
    int liveX = 0;
    int liveY = 0;
    int pointerX = 0;
    int pointerY = 0;
    bool displaySwitchRequested = false;  // Alt+Enter or F11 since the last take
};

// The backend's own: where its input state lives, the open (or last) display's picture size, and
// taking every event that has arrived into that state without waiting.
Input& InputState();
void DisplayPictureSize(int* w, int* h);
void TakeArrivedInput();

// An event changes the live state; every change is remembered until a poll has shown it, one change
// a poll, so a press and release between two polls still shows as a press and then a release, and
// two taps between two polls as two. A button's change keeps the pointer's live place: the poll
// that shows it shows the pointer there, so a click moved on at once still lands where it was
// made. A backend takes an event's pointer place before its button.
void SetSwitch(Switch& s, bool down);
// The pointer kept on the display, whatever size it last had.
int ClampedPointerX(int x);
int ClampedPointerY(int y);
// True while an event has been taken in that no poll has read yet.
bool InputSwitchesWaiting();

}  // namespace platform_internal
