// The picture Windows shows for the game's windows (title bar, task bar, Alt+Tab): the icon in
// the program's resources in the sizes the system asks for, or, in a build without it, the
// picture the game hands over.

#include "platform/win32/platform_state.h"

using namespace platform_internal;

namespace {

struct Icons {
    std::uint64_t serial = 0;  // of the picture the icon was made from
    HICON big = nullptr;       // made from the picture, once
};

Icons& Given() {
    static Icons icons;
    return icons;
}

// An icon of the picture, for builds without the resource.
HICON IconFromPicture(const Picture& p) {
    if (p.w <= 0 || p.h <= 0) return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = p.w;
    header.bV5Height = -p.h;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr) return nullptr;
    auto* out = static_cast<std::uint8_t*>(bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(p.w) * p.h; ++i) {
        out[i * 4 + 0] = p.rgba[i * 4 + 2];
        out[i * 4 + 1] = p.rgba[i * 4 + 1];
        out[i * 4 + 2] = p.rgba[i * 4 + 0];
        out[i * 4 + 3] = p.rgba[i * 4 + 3];
    }
    HBITMAP mask = CreateBitmap(p.w, p.h, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

HICON ResourceIcon(int cx, int cy) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource),
                                         IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

namespace platform_internal {

void ApplyWindowIcon(HWND hwnd) {
    if (hwnd == nullptr) return;
    HICON big = ResourceIcon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    HICON small = ResourceIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (big == nullptr) {
        Icons& icons = Given();
        if (icons.big != nullptr && icons.serial != WindowIconSerial()) {
            DestroyIcon(icons.big);
            icons.big = nullptr;
        }
        if (icons.big == nullptr) {
            icons.big = IconFromPicture(WindowIconPicture());
            icons.serial = WindowIconSerial();
        }
        big = small = icons.big;
    }
    if (big == nullptr) return;
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

}  // namespace platform_internal
