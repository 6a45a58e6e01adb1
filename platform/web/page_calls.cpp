// The page's side of each call is in platform/web/page/page.js (Module.page); EM_JS bodies pass
// the C preprocessor, so they hold no single-quoted strings.

#include "platform/web/page_calls.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// Bridges C++ to the page's JavaScript: each lower-case function holds a script body, and a Page
// function declared in the header forwards to it unchanged. EM_JS bodies run and return at once,
// while EM_ASYNC_JS bodies suspend the calling C++ until their promise settles, so the browser can
// handle events and draw meanwhile. Pointers cross as byte addresses in the program's memory, not
// as copies.
EM_JS(int, page_take_event, (int* out), { return Module.page.takeEvent(out); });

EM_ASYNC_JS(int, page_wait_event, (int timeoutMs),
            { return await Module.page.waitEvent(timeoutMs); });

EM_JS(void, page_present, (const unsigned char* rgba, int w, int h),
      { Module.page.present(rgba, w, h); });

EM_ASYNC_JS(void, page_next_frame, (), { await Module.page.nextFrame(); });

// The strings arrive as addresses, so UTF8ToString makes script strings of them first.
EM_ASYNC_JS(int, page_show_box, (const char* title, const char* text, int yesNo), {
    return await Module.page.showBox(UTF8ToString(title), UTF8ToString(text), yesNo != 0);
});

EM_JS(void, page_set_full_screen, (int on), { Module.page.setFullScreen(on != 0); });

// HEAP32 counts in 4-byte steps, so address 4096 becomes index 1024. Where there is no screen
// object, typeof keeps the lookup from throwing and both sizes are 0.
EM_JS(void, page_screen_size, (int* w, int* h), {
    const known = typeof screen != "undefined";
    HEAP32[w >> 2] = known ? screen.width : 0;
    HEAP32[h >> 2] = known ? screen.height : 0;
});

EM_ASYNC_JS(void, page_game_ended, (), { await Module.onGameEnded(); });

EM_JS(void, page_post, (int kind, int a, int b), { Module.page.post(kind, a, b); });

EM_ASYNC_JS(void, page_sleep, (int ms), { await Module.page.sleep(ms); });

int PageTakeEvent(int* out) {
    return page_take_event(out);
}

int PageWaitEvent(int timeoutMs) {
    return page_wait_event(timeoutMs);
}

void PagePresent(const unsigned char* rgba, int w, int h) {
    page_present(rgba, w, h);
}

void PageNextFrame() {
    page_next_frame();
}

int PageShowBox(const char* title, const char* text, int yesNo) {
    return page_show_box(title, text, yesNo);
}

void PageSetFullScreen(int on) {
    page_set_full_screen(on);
}

void PageScreenSize(int* w, int* h) {
    page_screen_size(w, h);
}

void PageGameEnded() {
    page_game_ended();
}

void PageSleep(int ms) {
    page_sleep(ms);
}

void PagePost(int kind, int a, int b) {
    page_post(kind, a, b);
}
