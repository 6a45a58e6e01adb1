#pragma once
// The test interface's keys by USB HID usage id (the numbering SDL's scan codes use) in the
// game's set-1 codes, for backends whose events carry set-1 codes. Internal to the test interface.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

namespace platform_internal {

// The set-1 code of the key with that usage id, 0 for a key the tests do not press.
int SetOneFromUsb(int usage);

}  // namespace platform_internal
