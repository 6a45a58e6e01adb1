// The null backend: the whole game without a window system. Windows are records, the display is
// the CPU half's software renderer with each presented frame kept for tests, events come from a
// queue the test interface fills, the clock moves only when the game sleeps or waits, fonts are
// boxes of a fixed advance, and message boxes go to stderr only.

#include <algorithm>
#include <cstdio>

#include "platform/box_text.h"
#include "platform/input.h"
#include "platform/null/null_state.h"

using namespace platform_internal;

namespace platform_internal {

NullState& Null() {
    static NullState state;
    return state;
}

}  // namespace platform_internal

bool backend::Start(bool* canRender) {
    Null().started = true;
    *canRender = true;
    return true;
}

void backend::Stop() {
    NullState& n = Null();
    const std::uint64_t clock = n.clockMicros;
    n = NullState();
    // The clock never runs backwards, not even across a restart of the layer.
    n.clockMicros = clock;
}

bool backend::QuitSignalArrived() {
    return false;
}

bool backend::CreateAppWindow(int n, int /*x*/, int /*y*/, int clientW, int clientH,
                              const std::string& title, WindowStyle style) {
    NullState& s = Null();
    auto old = s.windows.find(n);
    if (old != s.windows.end() && style == WindowStyle::Minimised) {
        old->second.title = title;
        old->second.minimised = true;
        return true;
    }
    if (old != s.windows.end()) {
        if (s.display == &old->second) ::CloseDisplay();
        s.windows.erase(old);
    }
    NullWindow& w = s.windows[n];
    w.w = clientW;
    w.h = clientH;
    w.title = title;
    w.minimised = style == WindowStyle::Minimised;
    w.fullScreen = style == WindowStyle::FullScreen;
    return true;
}

void backend::DesktopUsableSize(int* w, int* h) {
    *w = 1920;
    *h = 1040;
}

void* backend::WindowHandle(int n) {
    auto it = Null().windows.find(n);
    return it == Null().windows.end() ? nullptr : &it->second;
}

bool backend::WindowMinimised(int n) {
    auto it = Null().windows.find(n);
    return it != Null().windows.end() && it->second.minimised;
}

namespace {

NullWindow* WindowOf(int n) {
    NullState& s = Null();
    if (n < 0) return s.display;
    auto it = s.windows.find(n);
    return it == s.windows.end() ? nullptr : &it->second;
}

// Alt+Enter and F11, as every backend reads them.
bool AsksForDisplaySwitch(int code) {
    const Input& in = InputState();
    const bool altDown = in.keys[ScanCode::LeftAlt].live || in.keys[ScanCode::RightAlt].live;
    return code == ScanCode::F11 ||
           ((code == ScanCode::Return || code == ScanCode::KeypadEnter) && altDown);
}

WindowEvent Handle(const NullEvent& e) {
    Input& in = InputState();
    using Kind = NullEvent::Kind;
    switch (e.kind) {
        case Kind::Key: {
            const bool valid = e.code > 0 && e.code < 256;
            const bool press = e.down && !e.repeat && !(valid && in.keys[e.code].live);
            if (press && AsksForDisplaySwitch(e.code)) in.displaySwitchRequested = true;
            if (valid) SetSwitch(in.keys[e.code], e.down);
            return WindowEvent::Key;
        }
        case Kind::Pointer:
            in.liveX = e.x;
            in.liveY = e.y;
            return WindowEvent::Pointer;
        case Kind::Button:
            if (e.code >= 1 && e.code <= 3) SetSwitch(in.buttons[e.code], e.down);
            return WindowEvent::Pointer;
        case Kind::Quit:
            RequestQuit();
            return WindowEvent::Quit;
        case Kind::FocusLost:
            if (WindowOf(e.window) == Null().display) DisplayFocusLost();
            return WindowEvent::Window;
        case Kind::Minimised:
            if (NullWindow* w = WindowOf(e.window)) w->minimised = true;
            return WindowEvent::Window;
        case Kind::Restored:
        case Kind::Shown:
            if (NullWindow* w = WindowOf(e.window)) {
                w->minimised = false;
                if (w == Null().display) DisplayPictureLost();
            }
            return WindowEvent::Window;
        case Kind::Other:
            return WindowEvent::Other;
    }
    return WindowEvent::Other;
}

}  // namespace

WindowEvent backend::TakeEvents() {
    NullState& s = Null();
    WindowEvent first = WindowEvent::None;
    while (!s.events.empty()) {
        const NullEvent e = s.events.front();
        s.events.pop_front();
        const WindowEvent kind = Handle(e);
        if (first == WindowEvent::None) first = kind;
    }
    return first;
}

void backend::TakeHeldInput() {}

// Nothing can arrive during the wait but what the test queued: without it the slice passes on
// the clock at once.
bool backend::WaitForEvent(int timeoutMs, bool /*waitBegins*/) {
    NullState& s = Null();
    if (!s.events.empty()) return true;
    s.clockMicros += static_cast<std::uint64_t>(timeoutMs) * 1000u;
    return false;
}

// With nothing queued, nothing will ever come: the wait ends, and the game goes on as if a window
// system had woken it.
bool backend::WaitEnds() {
    return Null().events.empty();
}

void backend::WarpPointer(int /*x*/, int /*y*/) {}

std::uint64_t backend::ClockMicroseconds() {
    return Null().clockMicros;
}

void backend::SleepMilliseconds(int ms) {
    if (ms > 0) Null().clockMicros += static_cast<std::uint64_t>(ms) * 1000u;
}

namespace {

backend::Renderer* Attach(NullWindow* window, int w, int h) {
    NullState& s = Null();
    s.display = window;
    s.displayW = w;
    s.displayH = h;
    s.renderer = backend::MakeSoftwareRenderer(w, h, [](const Picture& frame) {
        Null().presented = frame;
        ++Null().presents;
        return true;
    });
    return s.renderer.get();
}

}  // namespace

backend::Renderer* backend::OpenFullScreen(int w, int h, const std::string& title) {
    ::CloseDisplay();
    NullState& s = Null();
    s.ownScreen = NullWindow{1920, 1080, title, false, true};
    return Attach(&s.ownScreen, w, h);
}

backend::Renderer* backend::OpenInWindow(void* window, int w, int h) {
    NullState& s = Null();
    NullWindow* target = nullptr;
    for (auto& [n, win] : s.windows) {
        if (&win == window) target = &win;
    }
    if (target == nullptr) return nullptr;
    ::CloseDisplay();
    target->fullScreen = false;
    return Attach(target, w, h);
}

void backend::CloseDisplay() {
    NullState& s = Null();
    s.renderer.reset();
    s.display = nullptr;
}

namespace {

// A box per character: the advance half the pixel size, the line 1.2 times it.
struct BoxFont {
    int advance = 1;
    int height = 1;
};

BoxFont& BoxOf(backend::Font* font) {
    return *reinterpret_cast<BoxFont*>(font);
}

int CodePoints(std::string_view text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

backend::Font* backend::LoadFont(const std::string& face, int points, bool bold,
                                 std::string* family) {
    const int pixels = points * 96 / 72;
    auto* font = new BoxFont{std::max(1, pixels / 2 + (bold ? 1 : 0)), std::max(1, pixels * 6 / 5)};
    *family = face;
    return reinterpret_cast<backend::Font*>(font);
}

void backend::FreeFont(Font* font) {
    delete reinterpret_cast<BoxFont*>(font);
}

int backend::MeasureText(Font* font, std::string_view text) {
    return CodePoints(text) * BoxOf(font).advance;
}

bool backend::RenderText(Font* font, std::string_view text, Colour colour, Picture& out) {
    const BoxFont& f = BoxOf(font);
    out.w = CodePoints(text) * f.advance;
    out.h = f.height;
    if (out.w <= 0) return false;
    out.rgba.assign(static_cast<std::size_t>(out.w) * out.h * 4, 0);
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        // Each character but a space is a box inset by a pixel, in the colour, fully covered.
        for (int py = 1; c != ' ' && py < f.height - 1; ++py) {
            for (int px = x + 1; px < x + f.advance - 1; ++px) {
                std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(py) * out.w + px) * 4];
                p[0] = (colour >> 16) & 0xFF;
                p[1] = (colour >> 8) & 0xFF;
                p[2] = colour & 0xFF;
                p[3] = 255;
            }
        }
        x += f.advance;
    }
    return true;
}

int backend::ShowMessageBox(const std::string& /*title*/, const std::string& text,
                            MessageButtons /*buttons*/) {
    TellStderr(text);
    return AnswerWithoutBox("no screen");
}
