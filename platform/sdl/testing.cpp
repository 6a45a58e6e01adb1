// The test interface on SDL: input pushed on SDL's real event queue, the back buffer read back in
// display pixels, and the handles the benchmarks' bare loops draw with.

#include "platform/testing.h"

#include <cmath>

#include "platform/held_draws.h"
#include "platform/libpng/png_write.h"
#include "platform/png_decode.h"
#include "platform/sdl/platform_state.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/testing_pixels.h"

using namespace platform_internal;

namespace {

// With no display open the id is 0, which is no SDL window's id, so a pushed event then belongs to
// no window.
Uint32 DisplayWindowId() {
    const SdlDisplay& d = Sdl().display;
    return d.window != nullptr ? SDL_GetWindowID(d.window) : 0;
}

// SDL copies the event into its queue, so callers can build it on the stack. It also passes the
// filter set in backend::Start, like a real one, and takes effect only when the layer takes it
// from the queue.
void Push(SDL_Event& event) {
    if (!Sdl().sdlStarted) return;
    SDL_PushEvent(&event);
}

// Peeks without removing anything, so the layer still gets every motion. The position found is in
// window coordinates, as SDL's mouse events carry it.
bool LastQueuedMotion(Sint32* x, Sint32* y) {
    if (!Sdl().sdlStarted) return false;
    // Static because 4096 events take a few hundred kilobytes, too much to put on the stack on
    // each call.
    static SDL_Event queued[4096];
    const int n = SDL_PeepEvents(queued, 4096, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    if (n <= 0) return false;
    *x = queued[n - 1].motion.x;
    *y = queued[n - 1].motion.y;
    return true;
}

// The numbering differs from SDL's, where 2 is the middle button and 3 the right one, so the
// number cannot be passed straight through.
Uint8 SdlButton(int button) {
    switch (button) {
        case 1:
            return SDL_BUTTON_LEFT;
        case 2:
            return SDL_BUTTON_RIGHT;
        default:
            return SDL_BUTTON_MIDDLE;
    }
}

// The output pixel where display pixel (x, y) starts; the renderer scales boxes from there.
void DisplayToOutput(int x, int y, int* ox, int* oy) {
    SDL_Renderer* r = Sdl().display.renderer;
    SDL_Rect viewport;
    float sx = 1.0f, sy = 1.0f;
    // SDL gives the viewport in units before scaling, so the offset is added first: viewport.x 10,
    // x 5 and scale 2 give output pixel 30. The small term added before the floor absorbs float
    // rounding: a product of 2.99995 still gives 3, not 2.
    SDL_RenderGetViewport(r, &viewport);
    SDL_RenderGetScale(r, &sx, &sy);
    *ox = static_cast<int>(std::floor((viewport.x + x) * sx + 1e-4));
    *oy = static_cast<int>(std::floor((viewport.y + y) * sy + 1e-4));
}

// Reads from whatever render target is bound at the moment, so the caller decides whether that is
// the picture or the window. A failed read gives transparent black.
Rgba ReadOutputPixel(int ox, int oy) {
    SDL_Renderer* r = Sdl().display.renderer;
    std::uint8_t px[4] = {0, 0, 0, 0};
    SDL_Rect rect{ox, oy, 1, 1};
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return Rgba{0, 0, 0, 0};
    return Rgba{px[0], px[1], px[2], px[3]};
}

}  // namespace

// SDL's scan codes are the USB usage numbers, so a set-1 code needs only this one conversion to
// share the path of SeamPushUsbKey.
void SeamPushKey(int scanCode, bool down) {
    SeamPushUsbKey(SdlFromScanCode(scanCode), down);
}

namespace {

void PushUsbKey(int usage, bool down, bool repeat) {
    // Keeps the cast and the key lookup below within SDL's table; usage 0 is SDL_SCANCODE_UNKNOWN
    // and is dropped too.
    if (usage <= 0 || usage >= SDL_NUM_SCANCODES) return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = DisplayWindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(usage);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    Push(event);
}

}  // namespace

void SeamPushUsbKey(int usage, bool down) {
    PushUsbKey(usage, down, false);
}

// A repeat is a further key-down with the repeat flag set; no key-up comes with it.
void SeamPushKeyRepeat(int scanCode) {
    PushUsbKey(SdlFromScanCode(scanCode), true, true);
}

void SeamPushPointer(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = DisplayWindowId();
    // SDL maps window coordinates to display pixels on the way in, as for a real mouse.
    DisplayToWindow(x, y, &event.motion.x, &event.motion.y);
    Push(event);
}

// Takes window coordinates unconverted, so a test can also point at the bars around the picture,
// which no display pixel maps to.
void SeamPushWindowPointer(int wx, int wy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = DisplayWindowId();
    event.motion.x = wx;
    event.motion.y = wy;
    Push(event);
}

void SeamPushButton(int button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = DisplayWindowId();
    event.button.button = SdlButton(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // A button lands where the pointer will be when the event is taken: at the last motion still
    // waiting in the queue, or where the pointer is now.
    if (!LastQueuedMotion(&event.button.x, &event.button.y)) {
        // The live position is in display pixels and must be converted; a queued motion already
        // holds window coordinates.
        const Input& in = S().input;
        DisplayToWindow(in.liveX, in.liveY, &event.button.x, &event.button.y);
    }
    Push(event);
}

void SeamPushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    Push(event);
}

// Only the event is made; the window keeps whatever focus the window system gives it.
void SeamPushFocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = DisplayWindowId();
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
}

void SeamPushWindowRestored(int n) {
    auto it = Sdl().windows.find(n);
    if (it == Sdl().windows.end()) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(it->second.window);
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(event);
}

// Addresses an application window by its number rather than the display's window, and does nothing
// if that number is not open. The real window does not change: only the layer's view of it can,
// through the event.
void SeamPushWindowEvent(int n, SeamWindowEvent what) {
    auto it = Sdl().windows.find(n);
    if (it == Sdl().windows.end()) return;
    const Uint32 id = SDL_GetWindowID(it->second.window);
    SDL_Event event{};
    switch (what) {
        case SeamWindowEvent::Clicked:
            event.type = SDL_MOUSEBUTTONDOWN;
            // The position stays at 0, 0 from the zeroed event; what matters here is which window
            // was clicked.
            event.button.windowID = id;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = SDL_PRESSED;
            event.button.clicks = 1;
            break;
        case SeamWindowEvent::KeyPressed:
            event.type = SDL_KEYDOWN;
            event.key.windowID = id;
            event.key.state = SDL_PRESSED;
            event.key.keysym.scancode = SDL_SCANCODE_SPACE;
            break;
        // Any value not named in this switch or in the chain below is sent as SHOWN.
        default:
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = id;
            event.window.event = what == SeamWindowEvent::Minimised  ? SDL_WINDOWEVENT_MINIMIZED
                                 : what == SeamWindowEvent::Restored ? SDL_WINDOWEVENT_RESTORED
                                 : what == SeamWindowEvent::FocusGained
                                     ? SDL_WINDOWEVENT_FOCUS_GAINED
                                     : SDL_WINDOWEVENT_SHOWN;
            break;
    }
    Push(event);
}

void SeamPushHarmlessEvent() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    Push(event);
}

Rgba SeamReadPixel(int x, int y) {
    const SdlDisplay& d = Sdl().display;
    if (d.renderer == nullptr || x < 0 || y < 0 || x >= d.w || y >= d.h) return Rgba{0, 0, 0, 0};
    // Draws still held back have to reach the renderer first, or the pixel would be read without
    // them.
    SendHeldDraws();
    int ox = 0, oy = 0;
    DisplayToOutput(x, y, &ox, &oy);
    return ReadOutputPixel(ox, oy);
}

Rgba SeamReadWindowPixel(int x, int y) {
    const SdlDisplay& d = Sdl().display;
    if (d.renderer == nullptr) return Rgba{0, 0, 0, 0};
    SendHeldDraws();
    // Composing leaves the window bound, so the read below sees the scaled picture with its bars.
    // BindPicture has to come after the read, or later draws would miss the picture.
    ComposePicture();
    const Rgba pixel = ReadOutputPixel(x, y);
    BindPicture();
    return pixel;
}

void SeamSetWindowSize(int w, int h) {
    const SdlDisplay& d = Sdl().display;
    if (d.window == nullptr) return;
    SDL_SetWindowSize(d.window, w, h);
    // Takes the resize events already queued, so the layer has handled them before the caller goes
    // on.
    DrainEvents();
}

void SeamWindowSize(int* w, int* h) {
    *w = 0;
    *h = 0;
    const SdlDisplay& d = Sdl().display;
    if (d.window != nullptr) SDL_GetWindowSize(d.window, w, h);
}

namespace {

// The frame in display pixels as the window shows it, read from the renderer's output.
bool ReadShownFrame(Picture& shot) {
    const SdlDisplay& d = Sdl().display;
    if (d.renderer == nullptr) return false;
    SendHeldDraws();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    if (ow <= 0 || oh <= 0) return false;
    Picture output;
    output.w = ow;
    output.h = oh;
    output.rgba.assign(static_cast<std::size_t>(ow) * oh * 4, 0);
    // The whole output is read once and sampled afterwards, since each read-back makes the
    // renderer finish its queue and wait.
    SDL_Rect all{0, 0, ow, oh};
    if (SDL_RenderReadPixels(d.renderer, &all, SDL_PIXELFORMAT_RGBA32, output.rgba.data(),
                             ow * 4) != 0) {
        return false;
    }
    shot.w = d.w;
    shot.h = d.h;
    shot.rgba.assign(static_cast<std::size_t>(d.w) * d.h * 4, 0);
    for (int y = 0; y < d.h; ++y) {
        for (int x = 0; x < d.w; ++x) {
            int ox = 0, oy = 0;
            // One output pixel stands for each display pixel, without averaging. With scale 2, no
            // offset and an output 1600 wide, display pixel (3, 1) is taken from (6, 2), byte (2 *
            // 1600 + 6) * 4 = 12824.
            DisplayToOutput(x, y, &ox, &oy);
            // A display pixel outside the output keeps the zeros it was filled with, alpha
            // included.
            if (ox < 0 || oy < 0 || ox >= ow || oy >= oh) continue;
            const std::uint8_t* src = &output.rgba[(static_cast<std::size_t>(oy) * ow + ox) * 4];
            std::uint8_t* dst = &shot.rgba[(static_cast<std::size_t>(y) * d.w + x) * 4];
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            // The alpha read back says nothing about what is seen on screen, so the shot is made
            // opaque.
            dst[3] = 255;
        }
    }
    return true;
}

}  // namespace

// An empty vector means that there was no renderer or the read failed.
std::vector<Rgba> SeamReadFrame() {
    Picture shot;
    return ReadShownFrame(shot) ? PicturePixels(&shot) : std::vector<Rgba>();
}

bool SeamSaveScreenshot(const std::string& path) {
    Picture shot;
    return ReadShownFrame(shot) && WritePngFile(path, shot);
}

std::string SeamRendererName() {
    SDL_RendererInfo info;
    if (Sdl().display.renderer == nullptr ||
        SDL_GetRendererInfo(Sdl().display.renderer, &info) != 0)
        return "";
    return info.name;
}

// Changes SDL's renderer only: the vsync and paceHz recorded in SdlDisplay stay as they were, so
// PaceHz() gives the same answer as before.
void SeamSetVSync(bool on) {
    if (Sdl().display.renderer != nullptr) SDL_RenderSetVSync(Sdl().display.renderer, on ? 1 : 0);
}

// Held draws are sent first so that whatever the caller draws directly lands after them.
void* SeamSdlRenderer() {
    if (Sdl().display.renderer != nullptr) SendHeldDraws();
    return Sdl().display.renderer;
}

void* SeamSdlPicture() {
    const SdlDisplay& d = Sdl().display;
    return d.direct ? nullptr : d.picture;
}

// The texture still belongs to the layer. A caller that changes its alpha modulation must put it
// back: with 255 recorded and 128 set directly, Draw at 255 sees no change and draws at 128.
void* SeamSdlQuadTexture(int q) {
    auto& quads = S().display.quads;
    auto it = quads.find(q);
    return it == quads.end() ? nullptr : it->second.texture->texture;
}

void* SeamSdlFont(int n) {
    auto it = S().fonts.find(n);
    return it == S().fonts.end() ? nullptr : it->second.font->font;
}

// Nothing is freed on SDL's side here: the caller must destroy the renderer, the windows and the
// fonts.
SeamSdlHandles SeamTakeSdlHandles() {
    State& s = S();
    SdlState& sdl = Sdl();
    SeamSdlHandles handles;
    handles.renderer = sdl.display.renderer;
    for (auto& [n, w] : sdl.windows) handles.windows.push_back(w.window);
    for (auto& [n, font] : s.fonts) {
        // SDL's font is taken out before the record that holds it is deleted.
        handles.fonts.push_back(font.font->font);
        delete font.font;
    }
    // The renderer frees the textures themselves with it; only our records of them go here.
    Display& d = s.display;
    // Deleted directly rather than through FreeTexture, which would only park the records until a
    // present that never comes for this renderer.
    for (auto& [q, quad] : d.quads) delete quad.texture;
    for (CachedText& text : d.textCache) delete text.texture;
    for (auto& [n, image] : d.imageTextures) delete image.second;
    ResetState();
    // Replacing the state also destroys the drawing object, whose destructor deletes the retired
    // texture records without calling SDL. With sdlStarted false again, Push drops events until
    // the next start.
    sdl = SdlState();
    return handles;
}
