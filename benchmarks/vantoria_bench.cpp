// The game against its baselines, side by side in one run. Every comparison is a pair of
// benchmarks named <comparison>/game and <comparison>/ref; ./bench interleaves their repetitions
// and reports the median of the per-repetition ratios. Before timing, each pair checks that both
// sides did the same work (same entries, same bytes, same pixels) and reports it in the counter
// "same" (1 or 0).
//
// Heap is counted by replacing operator new and delete in this program: every block's usable size
// is added when it is handed out and taken off when it is returned.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/archive_screen.h"
#include "app/board_screen.h"
#include "app/program.h"
#include "benchmarks/reference.h"
#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/int_text.h"
#include "platform/platform.h"
#include "platform/scaling.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sprites.h"
#include "profile/profile.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"
#include "ui/screen_text.h"
#include "ui/sprite_set.h"

// ---------------------------------------------------------------- counting allocator

namespace {
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void* Counted(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    const long long now = liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void Uncounted(void* p) {
    if (p == nullptr) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void* CountedAligned(std::size_t size, std::align_val_t align) {
    void* p = nullptr;
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (posix_memalign(&p, a, size == 0 ? 1 : size) != 0) p = nullptr;
    return Counted(p);
}
}  // namespace

void* operator new(std::size_t size) {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void* operator new(std::size_t size, std::align_val_t align) {
    return CountedAligned(size, align);
}
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Uncounted(p);
}

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One side of a comparison, prepared already: runs once and returns the seconds it took.
using Side = std::function<double()>;

// Each iteration runs the game's side and then the reference side, so both meet the same machine
// load; the counters carry each side's median and the median of the per-iteration ratios.
void RunPair(benchmark::State& state, const Side& game, const Side& ref, double same) {
    std::vector<double> ours, theirs, ratios;
    for (auto _ : state) {
        const double a = game();
        const double b = ref();
        ours.push_back(a);
        theirs.push_back(b);
        if (b > 0) ratios.push_back(a / b);
        state.SetIterationTime(a + b);
    }
    state.counters["game_s"] = Median(ours);
    state.counters["ref_s"] = Median(theirs);
    state.counters["ratio"] = Median(ratios);
    if (same >= 0) state.counters["same"] = same;
}

// Times a run of frames long enough to measure, the same count for both sides.
int FramesPerRound(const std::function<void()>& frame) {
    const auto t0 = Clock::now();
    frame();
    const double once = Seconds(t0, Clock::now());
    return std::clamp(static_cast<int>(0.01 / std::max(once, 1e-6)), 1, 200);
}

// SDL's renderer queues draws and runs them at the next present, read-back or change of target:
// each side's run ends with what it queued drawn, so neither pays for the other's frame.
Side Frames(std::function<void()> frame, int count) {
    return [frame = std::move(frame), count] {
        const auto t0 = Clock::now();
        for (int i = 0; i < count; ++i) frame();
        SDL_RenderFlush(static_cast<SDL_Renderer*>(SeamSdlRenderer()));
        return Seconds(t0, Clock::now()) / count;
    };
}

// ---------------------------------------------------------------- the game, started headless

bool gameStarted = false;
int gameWindowed = -1;

void StartGame(int windowed) {
    if (gameStarted && gameWindowed == windowed) return;
    if (gameStarted) ReleasePlatform();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    SeamSetFramePacing(false);
    PrepareGame();
    OpenDisplay(windowed);
    Windowed = 0;  // the windowed frame would wait for a window event; no event comes headless
    CompleteStartUp(false);
    gameStarted = true;
    gameWindowed = windowed;
}

// The scratch folder is the working directory for the whole run, so the profile lands there.
struct Scratch {
    std::filesystem::path dir;
    std::filesystem::path previous;
    Scratch() {
        std::string templ = (std::filesystem::temp_directory_path() / "vantoria-bench-XXXXXX");
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        dir = templ;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(dir, ignored);
    }
};
Scratch& ScratchDir() {
    static Scratch scratch;
    return scratch;
}

// n elements of every kind spread over the screen, everything found.
void FillBoard(int n) {
    BoardList = OrderedList<BoardElement>();
    for (int i = 0; i < n; ++i) {
        const ElementKind& kind = Catalogue()[static_cast<std::size_t>(i % kKindCount)];
        AddBoardElement(i + 1, std::string(kind.Key), kind.Sprite2D(), kind.Sprite3D(),
                        (i * 37) % 770, (i * 53) % 470);
    }
    NextElementId = n;
    ClearFoundState();
    for (const ElementKind* kind : DerivedKindsBySlot()) MarkFound(*kind);
    FoundCount = DerivedKindCount;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path kProfile{std::string(kProfileFileName)};

// A profile of n elements saved by the game, kept per size for the loads.
std::filesystem::path ProfileOf(int n) {
    const std::filesystem::path path =
        ScratchDir().dir / ("profile-" + std::to_string(n) + ".pref");
    if (!std::filesystem::exists(path)) {
        StartGame(1);
        FillBoard(n);
        SaveProfile();
        std::filesystem::rename(ScratchDir().dir / kProfile, path);
    }
    return path;
}

// An empty game state, so a load starts as at start-up; nothing of an earlier load stays held.
void ResetForLoad() {
    BoardList = OrderedList<BoardElement>();
    ArchiveEntries = OrderedList<ArchiveEntry>();
    ArchiveLabels = OrderedList<ArchiveLabel>();
    ClearFoundState();
    NextElementId = 0;
    BuildArchiveLayout();
}

void LoadProfileFrom(const std::filesystem::path& path) {
    std::filesystem::copy_file(path, ScratchDir().dir / kProfile,
                               std::filesystem::copy_options::overwrite_existing);
    ResetForLoad();
    LoadProfile();
}

bool SameBoard(const reference::Loaded& ref) {
    if (ref.Board.size() != ListItems(BoardList).size()) return false;
    for (std::size_t i = 0; i < ref.Board.size(); ++i) {
        const BoardElement& g = ListItems(BoardList)[i];
        const reference::Element& r = ref.Board[i];
        if (g.Id != r.Id || g.Type != r.Type || g.Sprite2D != r.Sprite2D ||
            g.Sprite3D != r.Sprite3D || g.X != r.X || g.Y != r.Y)
            return false;
    }
    int flags = 0;
    for (const ElementKind* kind : DerivedKindsBySlot()) flags += FoundFlag(*kind);
    return ref.FoundCount == FoundCount && ref.FoundKeys == flags &&
           ParseInteger(ref.LastId) == NextElementId;
}

// ---------------------------------------------------------------- load

double TimeGameLoad(const std::filesystem::path& path) {
    std::filesystem::copy_file(path, ScratchDir().dir / kProfile,
                               std::filesystem::copy_options::overwrite_existing);
    ResetForLoad();
    const auto t0 = Clock::now();
    LoadProfile();
    return Seconds(t0, Clock::now());
}

double TimeInihLoad(const std::filesystem::path& path) {
    auto* loaded = new reference::Loaded;
    const auto t0 = Clock::now();
    reference::LoadWithInih(path.c_str(), *loaded);
    const double t = Seconds(t0, Clock::now());
    delete loaded;
    return t;
}

void BM_Load(benchmark::State& state) {
    const auto path = ProfileOf(static_cast<int>(state.range(0)));
    StartGame(1);
    LoadProfileFrom(path);
    reference::Loaded check;
    reference::LoadWithInih(path.c_str(), check);
    RunPair(
        state, [&] { return TimeGameLoad(path); }, [&] { return TimeInihLoad(path); },
        SameBoard(check) ? 1 : 0);
}

// The game against itself: 100,000 elements over 10,000.
void BM_LoadScaling(benchmark::State& state) {
    const auto big = ProfileOf(100000);
    const auto small = ProfileOf(10000);
    StartGame(1);
    RunPair(
        state, [&] { return TimeGameLoad(big); }, [&] { return TimeGameLoad(small); }, -1);
}

// ---------------------------------------------------------------- save

// The same bytes the game writes, formatted in one buffer.
void FormatProfile(std::string& out) {
    out.clear();
    auto number = [&out](std::int32_t v) {
        char buffer[16];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        out.append(buffer, end);
    };
    out += "\xEF\xBB\xBF\r\n";
    const std::string ruler(36, '=');
    out += "; " + ruler + "\r\n; " + ProfileComment + "\r\n; " + ruler + "\r\n";
    out += "[ElementsFound]\r\nElementsFound = ";
    number(FoundCount);
    out += "\r\n";
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        if (FoundFlag(*kind) == 1) {
            out += kind->FoundKey();
            out += " = 1\r\n";
        }
    }
    std::int32_t p = 0;
    for (const BoardElement& e : ListItems(BoardList)) {
        out += "[Element ";
        number(++p);
        out += "]\r\nElementID = ";
        number(e.Id);
        out += "\r\nElementType = ";
        out += e.Type.str();
        out += "\r\nElementSprite2D = ";
        number(e.Sprite2D);
        out += "\r\nElementSprite3D = ";
        number(e.Sprite3D);
        out += "\r\nElementX = ";
        number(e.X);
        out += "\r\nElementY = ";
        number(e.Y);
        out += "\r\n";
    }
}

// Write, fsync, rename over the target, fsync the folder: as durable as the game's save.
bool WriteDurably(const std::string& bytes, const std::string& target) {
    const std::string temp = target + ".reftmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) return false;
    if (::rename(temp.c_str(), target.c_str()) != 0) return false;
    const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    ::fsync(dir);
    ::close(dir);
    return true;
}

double TimeGameSave(int n) {
    FillBoard(n);
    const auto t0 = Clock::now();
    SaveProfile();
    return Seconds(t0, Clock::now());
}

double TimeReferenceSave() {
    const auto t0 = Clock::now();
    {
        // A fresh buffer each time, as each save of the game starts from nothing.
        std::string bytes;
        FormatProfile(bytes);
        WriteDurably(bytes, "reference.pref");
    }
    return Seconds(t0, Clock::now());
}

void BM_Save(benchmark::State& state) {
    StartGame(1);
    ScratchDir();
    const int n = static_cast<int>(state.range(0));
    FillBoard(n);
    SaveProfile();
    std::string bytes;
    FormatProfile(bytes);
    const double same = ReadFile(kProfile) == bytes ? 1 : 0;
    RunPair(
        state, [&] { return TimeGameSave(n); }, [&] { return TimeReferenceSave(); }, same);
}

void BM_SaveScaling(benchmark::State& state) {
    StartGame(1);
    ScratchDir();
    RunPair(
        state, [&] { return TimeGameSave(100000); }, [&] { return TimeGameSave(10000); }, -1);
}

// ---------------------------------------------------------------- memory

void BM_LoadMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto path = ProfileOf(n);
    StartGame(1);
    const double fileSize = static_cast<double>(std::filesystem::file_size(path));
    double held = 0, peak = 0;
    for (auto _ : state) {
        std::filesystem::copy_file(path, ScratchDir().dir / kProfile,
                                   std::filesystem::copy_options::overwrite_existing);
        ResetForLoad();
        const long long before = liveBytes.load();
        peakBytes = before;
        LoadProfile();
        held = static_cast<double>(liveBytes.load() - before);
        peak = static_cast<double>(peakBytes.load() - before);
    }
    state.counters["held_per_element"] = held / n;
    state.counters["peak_over_file"] = peak / fileSize;
    state.counters["file_bytes"] = fileSize;
}

// ---------------------------------------------------------------- frames

// A still display sleeps until the next event; the measured frames are the ones a player sees
// while playing, so each starts from a game state changed where no picture shows it.
void ChangeUnseen() {
    ++NextElementId;
}

SDL_Renderer* Renderer() {
    return static_cast<SDL_Renderer*>(SeamSdlRenderer());
}

// A bare loop holds its pictures in the format the renderer draws fastest: SDL's software
// renderer blends ARGB8888 onto its frame without converting a pixel.
constexpr Uint32 kNativeFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Texture* NativeTexture(int w, int h, const void* pixels, int pitch) {
    SDL_Texture* texture =
        SDL_CreateTexture(Renderer(), kNativeFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, pixels, pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The quads' pictures as a bare program holds them: each made once, in the renderer's own format,
// from the pixels of the surface the game made the quad from (quad q from surface q - 1).
struct NativeQuads {
    std::map<int, SDL_Texture*> made;
    ~NativeQuads() { Clear(); }
    NativeQuads() = default;
    NativeQuads(const NativeQuads&) = delete;
    NativeQuads& operator=(const NativeQuads&) = delete;
    void Clear() {
        if (Renderer() != nullptr)
            for (auto& [q, t] : made) SDL_DestroyTexture(t);
        made.clear();
    }
    SDL_Texture* operator()(int q) {
        if (auto it = made.find(q); it != made.end()) return it->second;
        if (!SeamQuadExists(q)) return made[q] = nullptr;
        const int n = q - 1;
        const int w = SeamSurfaceWidth(n), h = SeamSurfaceHeight(n);
        std::vector<Uint32> argb(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Rgba p = SeamSurfacePixel(n, x, y);
                argb[static_cast<std::size_t>(y) * w + x] =
                    static_cast<Uint32>(p.a) << 24 | static_cast<Uint32>(p.r) << 16 |
                    static_cast<Uint32>(p.g) << 8 | static_cast<Uint32>(p.b);
            }
        }
        return made[q] = NativeTexture(w, h, argb.data(), w * 4);
    }
};

// A text rendered once, as the game renders it, with its place worked out once.
struct BareText {
    SDL_Texture* texture = nullptr;
    SDL_Rect at{};
};

SDL_Texture* RenderTextTexture(int font, const std::string& text, Colour colour) {
    TTF_Font* ttf = static_cast<TTF_Font*>(SeamSdlFont(font));
    const SDL_Color c{static_cast<Uint8>((colour >> 16) & 0xFF),
                      static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF),
                      255};
    // SDL_ttf renders ARGB8888, the renderer's own format: taken as it is.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, text.c_str(), c);
    SDL_LockSurface(rendered);
    SDL_Texture* texture =
        NativeTexture(rendered->w, rendered->h, rendered->pixels, rendered->pitch);
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
    return texture;
}

struct TextStore {
    std::vector<SDL_Texture*> made;
    ~TextStore() { Clear(); }
    void Clear() {
        if (Renderer() != nullptr)
            for (SDL_Texture* t : made) SDL_DestroyTexture(t);
        made.clear();
    }
    BareText Place(int font, const std::string& text, int x, int y, Colour colour) {
        BareText out;
        if (text.empty()) return out;
        out.texture = RenderTextTexture(font, text, colour);
        made.push_back(out.texture);
        int w = 0, h = 0;
        SDL_QueryTexture(out.texture, nullptr, nullptr, &w, &h);
        out.at = SDL_Rect{x, y, w, h};
        return out;
    }
    BareText Centred(int font, const std::string& text, int centreX, int y, Colour colour) {
        BareText out = Place(font, text, centreX, y, colour);
        out.at.x = centreX - out.at.w / 2;
        return out;
    }
};

// A quad's picture at its place, worked out once. Each texture is drawn at one opacity only
// within a frame, so that is set on it once, too.
BareText Sprite(NativeQuads& quads, int q, int x, int y, int opacity) {
    BareText out;
    out.texture = quads(q);
    if (out.texture == nullptr) return out;
    int w = 0, h = 0;
    SDL_QueryTexture(out.texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureAlphaMod(out.texture, static_cast<Uint8>(opacity));
    out.at = SDL_Rect{x, y, w, h};
    return out;
}

void Copy(const BareText& text) {
    if (text.texture != nullptr) SDL_RenderCopy(Renderer(), text.texture, nullptr, &text.at);
}

// Rows of a rounded box as the game fills them: each corner row as its own span.
std::vector<SDL_Rect> RoundedSpans(int x, int y, int w, int h, int rx, int ry) {
    std::vector<SDL_Rect> spans;
    for (int row = 0; row < h; ++row) {
        if (row == ry && h - 2 * ry > 0) {
            spans.push_back(SDL_Rect{x, y + ry, w, h - 2 * ry});
            row = h - ry - 1;
            continue;
        }
        double t = 0.0;
        if (row < ry) {
            t = ry - (row + 0.5);
        } else if (row >= h - ry) {
            t = (row + 0.5) - (h - ry);
        }
        int inset = 0;
        if (t > 0.0) {
            const double ratio = std::min(t / ry, 1.0);
            const double half = rx * std::sqrt(1.0 - ratio * ratio);
            inset = std::clamp(static_cast<int>(std::ceil(rx - half - 0.5 - 1e-9)), 0, rx);
        }
        if (w - 2 * inset > 0) spans.push_back(SDL_Rect{x + inset, y + row, w - 2 * inset, 1});
    }
    return spans;
}

// What a bare SDL2 loop draws for one board frame, everything that can be worked out before the
// loop worked out once: textures, text places, panel spans.
struct BareBoard {
    NativeQuads quads;
    TextStore texts;
    std::vector<BareText> buttons;  // quit, archive, trash
    std::vector<BareText> board;    // the elements, and the labels of the hovered ones
    BareText carried, pointer;
    std::vector<BareText> fixed;  // panel and counter texts
    std::vector<SDL_Rect> outer, inner;

    void Prepare() {
        texts.Clear();
        quads.Clear();
        buttons = {Sprite(quads, kQuitButtonQuad, QuitButtonPos.X, QuitButtonPos.Y, kDim),
                   Sprite(quads, kArchiveButtonQuad, ArchiveButtonPos.X, ArchiveButtonPos.Y, kDim),
                   Sprite(quads, kTrashQuad, TrashPos.X, TrashPos.Y, kDim)};
        board.clear();
        const int S = IconSize, C = PointerSize;
        const int px = PointerX(), py = PointerY();
        for (const BoardElement& e : ListItems(BoardList)) {
            if (!Dragging && e.X - C < px && px < e.X + S && e.Y - C < py && py < e.Y + S) {
                board.push_back(
                    texts.Centred(kLabelFont, DisplayName(e.Type), e.X + S / 2, e.Y + S, kWhite));
                const ElementKind* kind = FindKind(e.Type);
                board.push_back(Sprite(quads, kind != nullptr ? kind->FramedSprite3D() : e.Sprite3D,
                                       e.X, e.Y, kOpaque));
            } else if (!Dragging || e.Id != HeldElement.Id) {
                board.push_back(Sprite(quads, e.Sprite3D, e.X, e.Y, kOpaque));
            }
        }
        const int D = IconSize / 3;
        carried =
            Dragging ? Sprite(quads, HeldElement.FramedQuad, px - D, py - D, kOpaque) : BareText{};
        pointer = Sprite(quads, kPointerQuad, px, py, kOpaque);
        const int W = DisplayWidth, H = DisplayHeight;
        outer = RoundedSpans(10, H - 70, W - 20, 60, 5, 5);
        inner = RoundedSpans(11, H - 69, W - 22, 58, 5, 5);
        const Colour white = 0xFFFFFF, title = MakeColour(50, 225, 100),
                     value = MakeColour(255, 255, 150);
        fixed.clear();
        fixed.push_back(texts.Place(kLabelFont, InfoPanelTitle, 15, H - 67, title));
        fixed.push_back(texts.Place(kLabelFont, std::string(kPanelIdLabel), 15, H - 54, white));
        fixed.push_back(texts.Place(kLabelFont, FormatInteger(HoverInfo.Id), 100, H - 54, value));
        fixed.push_back(texts.Place(kLabelFont, std::string(kPanelTypeLabel), 15, H - 41, white));
        fixed.push_back(texts.Place(kLabelFont, HoverInfo.Name, 100, H - 41, value));
        fixed.push_back(
            texts.Place(kLabelFont, std::string(kPanelCoordinatesLabel), 15, H - 28, white));
        fixed.push_back(texts.Place(kLabelFont,
                                    FormatInteger(HoverInfo.X) + "x" + FormatInteger(HoverInfo.Y),
                                    100, H - 28, value));
        fixed.push_back(
            texts.Place(kLabelFont, std::string(kPanelCombinationLabel), 200, H - 54, white));
        fixed.push_back(texts.Place(kLabelFont, CombinationText, 285, H - 54, value));
        fixed.push_back(texts.Centred(kCounterFont,
                                      std::string(kFoundCounterPrefix) + FormatInteger(FoundCount) +
                                          "/" + FormatInteger(DerivedKindCount),
                                      DisplayWidth / 2, 20, kWhite));
    }

    void Draw() {
        SDL_Renderer* r = Renderer();
        for (const BareText& b : buttons) Copy(b);
        for (const BareText& b : board) Copy(b);
        Copy(carried);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderFillRects(r, outer.data(), static_cast<int>(outer.size()));
        SDL_SetRenderDrawColor(r, 50, 50, 50, 255);
        SDL_RenderFillRects(r, inner.data(), static_cast<int>(inner.size()));
        for (const BareText& t : fixed) Copy(t);
        Copy(pointer);
    }
};

// What every frame of a bare loop takes in: the events that came, as the game's polls do.
void TakeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
}

void PresentAndClear() {
    SDL_Renderer* r = Renderer();
    TakeEvents();
    SDL_RenderPresent(r);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

std::vector<Uint32> ReadBack() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer(), &w, &h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h, 0);
    SDL_RenderReadPixels(Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    return pixels;
}

// The board as the frame benchmarks set it up: n elements, the pointer resting amid them, the
// panel shown, and one element carried when asked.
void BoardScene(int windowed, int n, bool dragging) {
    StartGame(windowed);
    FillBoard(n);
    ClearBoardInteraction();
    InfoPanelVisible = 1;
    SeamPushPointer(400, 300);
    BoardScreenRun run;
    ChangeUnseen();
    StepBoardScreen(run);  // takes the pointer in and settles the hover
    if (dragging && !ListItems(BoardList).empty()) {
        const BoardElement& e = ListItems(BoardList)[ListItems(BoardList).size() / 2];
        const ElementKind* kind = FindKind(e.Type);
        HeldElement = {e.Id, e.Type.str(), kind->FramedSprite3D()};
        Dragging = true;
    }
}

std::vector<Uint32> GameBoardPixels() {
    BoardScreenRun run;
    ChangeUnseen();
    StepBoardScreen(run);
    return ReadBack();
}

void BM_BoardFrame(benchmark::State& state) {
    BoardScene(1, static_cast<int>(state.range(0)), state.range(1) != 0);
    const std::vector<Uint32> game = GameBoardPixels();
    BareBoard bare;
    bare.Prepare();
    PresentAndClear();
    bare.Draw();
    const double same = ReadBack() == game ? 1 : 0;
    BoardScreenRun run;
    auto gameFrame = [&run] {
        ChangeUnseen();
        StepBoardScreen(run);
    };
    auto bareFrame = [&bare] {
        PresentAndClear();
        bare.Draw();
    };
    const int count = FramesPerRound(gameFrame);
    RunPair(state, Frames(gameFrame, count), Frames(bareFrame, count), same);
}

// Where full screen puts the 800x600 picture: as large as fits, keeping its shape. The output is
// the window's, whatever the renderer draws into at the moment.
SDL_Rect FullScreenRect(SDL_Renderer* r) {
    int ow = 0, oh = 0;
    SDL_GetWindowSizeInPixels(SDL_RenderGetWindow(r), &ow, &oh);
    const PictureRect fit = FitPicture(ow, oh, DisplayWidth, DisplayHeight, PictureFit::Fill);
    return SDL_Rect{fit.x, fit.y, fit.w, fit.h};
}

// Full screen: the bare loop draws the frame 1:1 into an 800x600 target and scales that once onto
// the screen keeping its shape, bars cleared where there are any, as the game shows it. Both sides
// are read as the screen shows them.
void BM_FullScreenFrame(benchmark::State& state) {
    BoardScene(0, static_cast<int>(state.range(0)), false);
    GameBoardPixels();
    SDL_Renderer* r = Renderer();
    std::vector<Uint32> game;
    if (auto* picture = static_cast<SDL_Texture*>(SeamSdlPicture())) {
        const SDL_Rect shown = FullScreenRect(r);
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, picture, nullptr, &shown);
        game = ReadBack();
        SDL_SetRenderTarget(r, picture);
    } else {
        game = ReadBack();
    }
    // The target in the window's own format where it has no alpha to convert, as a bare program
    // that scales its picture each frame would make it: the scale is then a plain copy.
    const Uint32 window = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(r));
    const bool plain = SDL_BITSPERPIXEL(window) == 24 && SDL_BYTESPERPIXEL(window) == 4;
    SDL_Texture* target = SDL_CreateTexture(r, plain ? window : kNativeFormat,
                                            SDL_TEXTUREACCESS_TARGET, DisplayWidth, DisplayHeight);
    if (target == nullptr) {
        target = SDL_CreateTexture(r, kNativeFormat, SDL_TEXTUREACCESS_TARGET, DisplayWidth,
                                   DisplayHeight);
    }
    BareBoard bare;
    bare.Prepare();
    const SDL_Rect shown = FullScreenRect(r);
    int ow = 0, oh = 0;
    SDL_GetWindowSizeInPixels(SDL_RenderGetWindow(r), &ow, &oh);
    const bool bars = shown.x != 0 || shown.y != 0 || shown.w != ow || shown.h != oh;
    auto bareFrame = [&] {
        TakeEvents();
        SDL_RenderPresent(r);
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        bare.Draw();
        SDL_SetRenderTarget(r, nullptr);
        if (bars) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        SDL_RenderCopy(r, target, nullptr, &shown);
    };
    bareFrame();
    const double same = ReadBack() == game ? 1 : 0;
    BoardScreenRun run;
    auto gameFrame = [&run] {
        ChangeUnseen();
        StepBoardScreen(run);
    };
    const int count = FramesPerRound(gameFrame);
    RunPair(state, Frames(gameFrame, count), Frames(bareFrame, count), same);
    SDL_DestroyTexture(target);
}

// The archive with every recipe shown, over an empty board.
void ArchiveScene() {
    StartGame(1);
    FillBoard(0);
    ArchiveEntries = OrderedList<ArchiveEntry>();
    ArchiveLabels = OrderedList<ArchiveLabel>();
    BuildArchiveLayout();
    for (const ElementKind* kind : DerivedKindsBySlot()) ShowRecipe(*kind);
    InfoPanelVisible = 0;
    SeamPushPointer(400, 300);
    ArchiveScreenRun run;
    ChangeUnseen();
    StepArchiveScreen(run);
}

void BM_ArchiveFrame(benchmark::State& state) {
    ArchiveScene();
    ArchiveScreenRun run;
    ChangeUnseen();
    StepArchiveScreen(run);
    const std::vector<Uint32> game = ReadBack();

    TextStore texts;
    std::vector<BareText> placed;
    placed.push_back(texts.Centred(kTitleFont, ArchiveTitle, DisplayWidth / 2, 25, kWhite));
    placed.push_back(texts.Centred(kLabelFont,
                                   std::string(kFoundCounterPrefix) + FormatInteger(FoundCount) +
                                       "/" + FormatInteger(DerivedKindCount),
                                   DisplayWidth / 2, 40, kWhite));
    for (const ArchiveLabel& label : ListItems(ArchiveLabels)) {
        placed.push_back(
            texts.Centred(kLabelFont, DisplayName(label.Name), label.X, label.Y, kWhite));
    }
    for (int slot = 1; slot <= DerivedKindCount; ++slot) {
        const ArchiveSigns signs = ArchiveSignsOf(slot);
        placed.push_back(texts.Centred(kSignFont, "=", signs.EqualsX, signs.Top, kWhite));
        placed.push_back(texts.Centred(kSignFont, "+", signs.PlusX, signs.Top, kWhite));
    }
    NativeQuads quads;
    std::vector<BareText> sprites{
        Sprite(quads, kArchiveButtonQuad, ArchiveButtonPos.X, ArchiveButtonPos.Y, kDim),
        Sprite(quads, kTrashQuad, TrashPos.X, TrashPos.Y, kDim),
        Sprite(quads, kBackdropQuad, PanelPos.X, PanelPos.Y, 225)};
    for (int slot = 1; slot <= DerivedKindCount; ++slot) {
        const Point at = ArchiveSlotPosition(slot);
        sprites.push_back(Sprite(quads, kPlateQuad, at.X - 9, at.Y - 6, kOpaque));
    }
    for (const ArchiveEntry& entry : ListItems(ArchiveEntries))
        sprites.push_back(Sprite(quads, entry.Sprite3D, entry.X, entry.Y, kOpaque));
    sprites.push_back(Sprite(quads, kPointerQuad, PointerX(), PointerY(), kOpaque));
    sprites.push_back(
        Sprite(quads, kCloseButtonQuad, ArchiveCloseButtonPos.X, ArchiveCloseButtonPos.Y, kDim));
    auto frame = [&] {
        PresentAndClear();
        for (const BareText& t : sprites) Copy(t);
        for (const BareText& t : placed) Copy(t);
    };
    frame();
    const double same = ReadBack() == game ? 1 : 0;
    auto gameFrame = [&run] {
        ChangeUnseen();
        StepArchiveScreen(run);
    };
    const int count = FramesPerRound(gameFrame);
    RunPair(state, Frames(gameFrame, count), Frames(frame, count), same);
}

// ---------------------------------------------------------------- quit

// Releasing the display at quit, right after a frame was drawn and never presented.
double TimeGameQuit(int n) {
    BoardScene(1, n, false);
    BoardScreenRun run;
    ChangeUnseen();
    StepBoardScreen(run);
    const auto t0 = Clock::now();
    ReleasePlatform();
    gameStarted = false;
    return Seconds(t0, Clock::now());
}

// The bare teardown of the same display with the same frame queued: the renderer, the windows,
// the fonts, the libraries.
double TimeBareQuit(int n) {
    BoardScene(1, n, false);
    BareBoard bare;
    bare.Prepare();
    PresentAndClear();
    bare.Draw();
    bare.texts.made.clear();  // freed with their renderer
    bare.quads.made.clear();
    // The layer lets go of what it held; the bare teardown frees it.
    const SeamSdlHandles held = SeamTakeSdlHandles();
    const auto t0 = Clock::now();
    SDL_DestroyRenderer(static_cast<SDL_Renderer*>(held.renderer));
    for (void* w : held.windows) SDL_DestroyWindow(static_cast<SDL_Window*>(w));
    for (void* font : held.fonts) TTF_CloseFont(static_cast<TTF_Font*>(font));
    FcFini();
    TTF_Quit();
    SDL_Quit();
    const double t = Seconds(t0, Clock::now());
    gameStarted = false;
    return t;
}

void BM_Quit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RunPair(
        state, [n] { return TimeGameQuit(n); }, [n] { return TimeBareQuit(n); }, -1);
}

// ---------------------------------------------------------------- start-up

std::string ProbeDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

std::int64_t MonotonicNanos() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Starts a probe program in dir and returns the time from the exec to the moment it reports its
// first frame on the screen (it prints CLOCK_MONOTONIC then), or a negative value on failure.
double RunProbe(const std::string& program, const std::string& dir) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::string path = ProbeDir() + "/" + program;
    char* argv[] = {path.data(), nullptr};
    // The probe sees the real X display, not the headless driver this program uses.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_RENDER_DRIVER=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const std::int64_t start = MonotonicNanos();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return -1;
    }
    // A start-up that never shows its frame fails the figure instead of hanging the run.
    std::string out;
    char buffer[256];
    struct pollfd wait {
        fds[0], POLLIN, 0
    };
    bool timedOut = false;
    for (;;) {
        if (::poll(&wait, 1, 30000) <= 0) {
            timedOut = true;
            break;
        }
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (timedOut) return -1;
    const std::int64_t shown = std::atoll(out.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || shown <= start) return -1;
    return static_cast<double>(shown - start) * 1e-9;
}

// A working directory for a probe, with the profile of n elements when n > 0.
std::string ProbeFolder(const char* side, int n) {
    const std::string dir = ScratchDir().dir / ("start-" + std::string(side) + std::to_string(n));
    std::filesystem::create_directories(dir);
    if (n > 0) {
        std::filesystem::copy_file(ProfileOf(n), dir + "/" + std::string(kProfileFileName),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return dir;
}

void BM_Startup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display to start on");
        return;
    }
    const std::string gameDir = ProbeFolder("game", n);
    const std::string refDir = ProbeFolder("ref", n);
    bool failed = false;
    auto probe = [&failed](const char* program, const std::string& dir) {
        const double t = RunProbe(program, dir);
        if (t < 0) failed = true;
        return std::max(t, 1e-9);
    };
    RunPair(
        state, [&] { return probe("vantoria_startup_probe", gameDir); },
        [&] { return probe("bare_startup_probe", refDir); }, -1);
    if (failed) state.SkipWithError("a start-up probe failed");
}

constexpr auto kMs = benchmark::kMillisecond;

BENCHMARK(BM_Load)->Name("load_100k")->Arg(100000)->Iterations(5)->UseManualTime()->Unit(kMs);
BENCHMARK(BM_Save)->Name("save_100k")->Arg(100000)->Iterations(5)->UseManualTime()->Unit(kMs);
BENCHMARK(BM_LoadScaling)->Name("load_scaling")->Iterations(5)->UseManualTime()->Unit(kMs);
BENCHMARK(BM_SaveScaling)->Name("save_scaling")->Iterations(5)->UseManualTime()->Unit(kMs);
BENCHMARK(BM_LoadMemory)->Name("memory_100k")->Arg(100000)->Iterations(1)->Unit(kMs);
BENCHMARK(BM_BoardFrame)->Name("board_frame_100")->Args({100, 0})->Iterations(20)->UseManualTime();
BENCHMARK(BM_BoardFrame)
    ->Name("board_frame_1000")
    ->Args({1000, 0})
    ->Iterations(20)
    ->UseManualTime();
BENCHMARK(BM_BoardFrame)
    ->Name("board_frame_10000")
    ->Args({10000, 0})
    ->Iterations(20)
    ->UseManualTime();
BENCHMARK(BM_BoardFrame)
    ->Name("board_frame_10000_dragging")
    ->Args({10000, 1})
    ->Iterations(20)
    ->UseManualTime();
BENCHMARK(BM_FullScreenFrame)
    ->Name("fullscreen_frame_10000")
    ->Arg(10000)
    ->Iterations(20)
    ->UseManualTime();
BENCHMARK(BM_ArchiveFrame)->Name("archive_frame")->Iterations(20)->UseManualTime();
BENCHMARK(BM_Quit)->Name("quit_100k")->Arg(100000)->Iterations(3)->UseManualTime()->Unit(kMs);
BENCHMARK(BM_Startup)->Name("startup")->Arg(0)->Iterations(4)->UseManualTime()->Unit(kMs);
BENCHMARK(BM_Startup)->Name("startup_100k")->Arg(100000)->Iterations(2)->UseManualTime()->Unit(kMs);

}  // namespace

BENCHMARK_MAIN();
