#pragma once
// The one blocking call of every window wait. A library of its own: the game links the backend's
// own (platform/window_wait.cpp); the tests link tests/seams/window_wait.cpp, which lets a test act
// at the moment a wait begins (a signal, a window event), as the session or the player would.

// Waits up to timeoutMs for an event without taking it; true when one is waiting. `waitBegins` is
// true for the first slice of a wait.
bool WaitForWindowEvent(int timeoutMs, bool waitBegins);
