// The bare SDL2 start-up the game's is measured against: a window, a renderer asked for vsync as
// the game asks, one font found through fontconfig, one text drawn and one present. With a profile
// in the working directory it is read first with inih into board elements. Then it prints the
// time (CLOCK_MONOTONIC, nanoseconds) and stops.

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "benchmarks/reference.h"
#include "game/catalogue.h"

int main() {
    reference::Loaded loaded;
    if (access("Zozevoro Profile.pref", R_OK) == 0) {
        reference::LoadWithInih("Zozevoro Profile.pref", loaded);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Vantoria", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 800, 600, SDL_WINDOW_SHOWN);
    if (window == nullptr) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return 1;

    if (!FcInit()) return 1;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return 1;
    TTF_Font* font = TTF_OpenFontDPI(reinterpret_cast<const char*>(file), 8, 96, 96);
    if (font == nullptr) return 1;

    const std::string text = "Gefundene Elemente: 0/" + std::to_string(DerivedKindCount) + " " +
                             std::to_string(loaded.Board.size());
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect at{400 - surface->w / 2, 20, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderPresent(renderer);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);
}
