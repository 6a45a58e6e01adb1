#pragma once
// Whether frames are paced to the display (vsync, or 60 frames a second by the clock). A library of
// its own: the game links the one that always paces (platform/frame_pacing.cpp); the tests and
// benchmarks link tests/seams/frame_pacing.cpp, which a test can switch off to step thousands of
// frames.

bool FramePacingWanted();
