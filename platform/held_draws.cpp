// Held draws: a board of thousands of elements lies many deep, and nearly every element is hidden
// whole under the opaque pixels of those drawn after it. Walking the held draws from the last to
// the first with the frame's coverage finds them; they are left out, and the rest go to the
// renderer in call order. A pixel of a left-out draw would have been replaced exactly by the
// opaque pixel over it, so the frame is the same as drawing everything.

#include "platform/held_draws.h"

#include <algorithm>
#include <cstdint>

#include "platform/layer_state.h"

namespace platform_internal {

namespace {

// A draw is hidden only under others: where the held draws' boxes together cover the part of the
// frame they lie on fewer times than this, few are, and the pass would cost more than leaving them
// out saves (a draw's look at its rows costs about a quarter of what the renderer's blend of it
// does).
constexpr std::int64_t kDeepEnough = 4;

// Counts a draw's part of the frame into the frame's depth.
void CountDrawn(Display& d, int x, int y, int w, int h) {
    const FrameArea a = ClipToFrame(x, y, w, h, d.w, d.h);
    if (a.Empty()) return;
    FrameArea& b = d.drawnBounds;
    b = d.drawnArea == 0 ? a
                         : FrameArea{std::min(b.x0, a.x0), std::min(b.y0, a.y0),
                                     std::max(b.x1, a.x1), std::max(b.y1, a.y1)};
    d.drawnArea += std::int64_t{a.x1 - a.x0} * (a.y1 - a.y0);
}

// Whether the frame's draws so far pile up kDeepEnough times over the part of it they lie on.
bool DeepEnough(const Display& d) {
    const FrameArea& b = d.drawnBounds;
    return d.drawnArea > 0 &&
           d.drawnArea >= kDeepEnough * (b.x1 - b.x0) * std::int64_t{b.y1 - b.y0};
}

void Send(backend::Renderer* r, const Display& d, const HeldDraw& h) {
    if (h.texture != nullptr) {
        r->Draw(h.texture, h.x, h.y, h.opacity);
    } else {
        r->Fill(std::span<const Box>(d.heldBoxes).subspan(h.firstBox, h.boxes), h.colour);
    }
}

// Back to front: whether each held draw shows any pixel, its opaque ones covering from then on;
// with `runs`, the stretches each masked draw shows too.
void FindShown(Display& d, bool runs) {
    d.coverage.Reset(d.w, d.h);
    d.heldShown.assign(d.held.size(), 0);
    d.heldRuns.clear();
    d.heldRunsFrom.assign(d.held.size() + 1, 0);
    for (std::size_t k = d.held.size(); k-- > 0;) {
        d.heldRunsFrom[k + 1] = d.heldRuns.size();
        const HeldDraw& h = d.held[k];
        bool shown = false;
        if (h.texture == nullptr) {
            for (std::size_t b = 0; b < h.boxes; ++b)
                shown = d.coverage.CoverBox(d.heldBoxes[h.firstBox + b], true) || shown;
        } else if (h.masks != nullptr) {
            shown = d.coverage.Cover(*h.masks, h.x, h.y, h.opacity == 255,
                                     runs ? &d.heldRuns : nullptr);
        } else {
            shown = d.coverage.CoverBox(Box{h.x, h.y, h.w, h.h}, false);
        }
        d.heldShown[k] = shown ? 1 : 0;
    }
    d.heldRunsFrom[0] = d.heldRuns.size();
}

}  // namespace

void HoldDraw(backend::Texture* texture, const PictureMasks* masks, int w, int h, int x, int y,
              int opacity) {
    State& s = S();
    Display& d = s.display;
    CountDrawn(d, x, y, w, h);
    if (!s.leaveOutHidden || !d.holdDraws) {
        d.renderer->Draw(texture, x, y, opacity);
        return;
    }
    d.held.push_back(HeldDraw{
        .texture = texture, .masks = masks, .x = x, .y = y, .w = w, .h = h, .opacity = opacity});
}

void HoldFill(std::span<const Box> boxes, Colour colour) {
    State& s = S();
    Display& d = s.display;
    for (const Box& box : boxes) CountDrawn(d, box.x, box.y, box.w, box.h);
    if (!s.leaveOutHidden || !d.holdDraws) {
        d.renderer->Fill(boxes, colour);
        return;
    }
    d.held.push_back(
        HeldDraw{.colour = colour, .firstBox = d.heldBoxes.size(), .boxes = boxes.size()});
    d.heldBoxes.insert(d.heldBoxes.end(), boxes.begin(), boxes.end());
}

void EndHeldBatch() {
    Display& d = S().display;
    // Held draws go to the renderer together later, its batch ended then.
    if (d.held.empty()) d.renderer->Flush();
}

void SendHeldDraws() {
    Display& d = S().display;
    if (d.held.empty() || d.renderer == nullptr) return;
    backend::Renderer* r = d.renderer;
    if (!DeepEnough(d)) {
        for (const HeldDraw& h : d.held) Send(r, d, h);
    } else {
        const bool runs = r->TakesShownRuns();
        FindShown(d, runs);
        for (std::size_t k = 0; k < d.held.size(); ++k) {
            const HeldDraw& h = d.held[k];
            if (d.heldShown[k] == 0) {
                ++d.drawsLeftOut;
            } else if (runs && h.masks != nullptr) {
                const std::size_t from = d.heldRunsFrom[k + 1];
                r->DrawRuns(
                    h.texture, h.x, h.y, h.opacity,
                    std::span<const ShownRun>(d.heldRuns).subspan(from, d.heldRunsFrom[k] - from));
            } else {
                Send(r, d, h);
            }
        }
    }
    r->Flush();
    DropHeldDraws();
}

void EndHeldFrame() {
    Display& d = S().display;
    d.holdDraws = DeepEnough(d);
    d.drawnArea = 0;
}

void DropHeldDraws() {
    Display& d = S().display;
    d.held.clear();
    d.heldBoxes.clear();
}

void FreeDisplayTexture(backend::Texture* texture) {
    SendHeldDraws();
    S().display.renderer->FreeTexture(texture);
}

}  // namespace platform_internal
