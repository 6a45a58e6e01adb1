#pragma once
// What the player's hand does in one frame, as the screens read it from the platform once a frame
// and hand it to the rules: the rules never read the input themselves, so a test can feed them a
// record directly.

#include <cstdint>

struct FrameInput {
    std::int32_t PointerX = 0;
    std::int32_t PointerY = 0;
    bool LeftDown = false;
    bool RightDown = false;
    bool CtrlDown = false;  // either Ctrl key
    // The other keys the screens act on (Escape, A, S, the panel key, F5), one bit each: a change
    // of any of them is a change of input even before the screen acts on it.
    std::uint32_t KeysHeld = 0;
    bool operator==(const FrameInput&) const = default;
};
