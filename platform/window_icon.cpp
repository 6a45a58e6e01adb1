// The window icon, decoded once; each backend gives it to the windows it makes.

#include "platform/window_icon.h"

#include "platform/backend.h"
#include "platform/png_decode.h"

namespace {

struct Icon {
    platform_internal::Picture picture;
    std::uint64_t serial = 0;
};

Icon& Given() {
    static Icon icon;
    return icon;
}

}  // namespace

bool SetWindowIcon(std::span<const unsigned char> png) {
    Icon& icon = Given();
    ++icon.serial;
    return platform_internal::DecodePng(png, icon.picture);
}

namespace platform_internal {

const Picture& WindowIconPicture() {
    return Given().picture;
}

std::uint64_t WindowIconSerial() {
    return Given().serial;
}

}  // namespace platform_internal
