#pragma once
// What the player's hand does in one frame, as the screens read it from the platform once a frame
// and hand it to the rules: the rules never read the input themselves, so a test can feed them a
// record directly.

#include <bitset>
#include <cstdint>

struct FrameInput {
    std::int32_t PointerX = 0;
    std::int32_t PointerY = 0;
    bool LeftDown = false;
    bool RightDown = false;
    bool CtrlDown = false;  // either Ctrl key
    // Every key held, by its scan code: a change of any of them (the screens' keys, Alt+Enter,
    // F11) is a change of input even before anything acts on it.
    std::bitset<256> KeysHeld;
    bool operator==(const FrameInput&) const = default;
};
