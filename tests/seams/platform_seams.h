#pragma once
// The test doubles of the layer's swappable pieces (tests/seams/*.cpp, linked instead of the
// game's own), and the platform's test interface.

#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"

// Called on the game's thread as each blocking window wait begins; empty to stop.
void SeamOnWindowWait(std::function<void()> hook);

// Frame pacing (the 60 Hz wait where presenting does not wait for the retrace); on by default.
void SeamSetFramePacing(bool on);
// Every message box shown since the last call, as "title|text", oldest first.
std::vector<std::string> SeamTakeMessageBoxes();
// Makes the next boxes answer as given instead of showing; -1 shows them for real again.
void SeamSetMessageBoxAnswer(int answer);
