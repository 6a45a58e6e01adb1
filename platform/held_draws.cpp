// Held draws: a board of thousands of elements lies many deep, and nearly every element is hidden
// whole under the opaque pixels of those drawn after it. Walking the held draws from the last to
// the first with the frame's coverage finds them; they are left out, and the rest go to the
// renderer in call order. A pixel of a left-out draw would have been replaced exactly by the
// opaque pixel over it, so the frame is the same as drawing everything.

#include "platform/held_draws.h"

#include "platform/layer_state.h"

namespace platform_internal {

namespace {

// Below this many held draws the pass costs more than it can save.
constexpr std::size_t kFewDraws = 8;

void Send(backend::Renderer* r, const Display& d, const HeldDraw& h) {
    if (h.texture != nullptr) {
        r->Draw(h.texture, h.x, h.y, h.opacity);
    } else {
        r->Fill(std::span<const Box>(d.heldBoxes).subspan(h.firstBox, h.boxes), h.colour);
    }
}

// Back to front: whether each held draw shows any pixel, its opaque ones covering from then on.
void FindShown(Display& d) {
    d.coverage.Reset(d.w, d.h);
    d.heldShown.assign(d.held.size(), 0);
    for (std::size_t k = d.held.size(); k-- > 0;) {
        const HeldDraw& h = d.held[k];
        bool shown = false;
        if (h.texture == nullptr) {
            for (std::size_t b = 0; b < h.boxes; ++b)
                shown = d.coverage.CoverBox(d.heldBoxes[h.firstBox + b], true) || shown;
        } else if (h.masks != nullptr) {
            shown = d.coverage.Cover(*h.masks, h.x, h.y, h.opacity == 255, nullptr);
        } else {
            shown = d.coverage.CoverBox(Box{h.x, h.y, h.w, h.h}, false);
        }
        d.heldShown[k] = shown ? 1 : 0;
    }
}

}  // namespace

void HoldDraw(backend::Texture* texture, const PictureMasks* masks, int w, int h, int x, int y,
              int opacity) {
    State& s = S();
    Display& d = s.display;
    if (!s.leaveOutHidden) {
        d.renderer->Draw(texture, x, y, opacity);
        return;
    }
    HeldDraw held;
    held.texture = texture;
    held.masks = masks;
    held.x = x;
    held.y = y;
    held.w = w;
    held.h = h;
    held.opacity = opacity;
    d.held.push_back(held);
}

void HoldFill(std::span<const Box> boxes, Colour colour) {
    State& s = S();
    Display& d = s.display;
    if (!s.leaveOutHidden) {
        d.renderer->Fill(boxes, colour);
        return;
    }
    HeldDraw held;
    held.colour = colour;
    held.firstBox = d.heldBoxes.size();
    held.boxes = boxes.size();
    d.heldBoxes.insert(d.heldBoxes.end(), boxes.begin(), boxes.end());
    d.held.push_back(held);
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
    if (d.held.size() < kFewDraws) {
        for (const HeldDraw& h : d.held) Send(r, d, h);
    } else {
        FindShown(d);
        for (std::size_t k = 0; k < d.held.size(); ++k) {
            if (d.heldShown[k] != 0) {
                Send(r, d, d.held[k]);
            } else {
                ++d.drawsLeftOut;
            }
        }
    }
    r->Flush();
    DropHeldDraws();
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
