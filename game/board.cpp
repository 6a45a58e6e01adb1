#include "game/board.h"

#include <cstdlib>
#include <limits>

#include "game/archive_content.h"
#include "game/catalogue.h"
#include "game/recipes.h"
#include "game/settings.h"
#include "game/sprite_numbers.h"
#include "game/sprite_shapes.h"
#include "game/texts.h"

BoardPicture BoardFrame;

namespace {

// Labels are centred within this distance of the origin or not drawn: the text drawing's own
// coordinates must not overflow, and no label that far out could reach the screen.
constexpr std::int64_t kLabelReach = std::int64_t{1} << 24;

// Which list places the current frame walk has visited, kept in step with removals.
std::vector<std::uint8_t> Visited;

void Record(BoardDrawKind kind, std::int32_t quad, std::int32_t x, std::int32_t y) {
    BoardFrame.Draws.push_back(BoardDraw{kind, quad, x, y});
}

// Removes the current element of the walk, and its visit mark with it.
void RemoveCurrentElement() {
    const std::ptrdiff_t at = ListPosition(BoardList);
    if (at >= 0 && static_cast<std::size_t>(at) < Visited.size()) {
        Visited.erase(Visited.begin() + at);
    }
    ListRemoveCurrent(BoardList);
}

// The box tests work in 64 bits: a hand-edited profile can place an element at any 32-bit
// position, and the edges around it must not wrap.
bool HoverTest(const BoardElement& e, std::int32_t px, std::int32_t py) {
    const std::int64_t S = IconSize;
    const std::int64_t C = PointerSize;
    const std::int64_t x = e.X, y = e.Y;
    return !Dragging && x - C < px && px < x + S && y - C < py && py < y + S;
}

bool PickUpTest(const BoardElement& e, std::int32_t px, std::int32_t py) {
    return SpritesOverlap(kPointerSurface, px, py, e.Sprite2D, e.X, e.Y);
}

bool TargetTest(const BoardElement& e, std::int32_t px, std::int32_t py) {
    const std::int64_t S = IconSize;
    const std::int64_t x = e.X, y = e.Y;
    return x < px && px < x + S && y < py && py < y + S;
}

bool TrashTest(std::int32_t px, std::int32_t py) {
    const std::int64_t S = IconSize;
    const std::int64_t C = PointerSize;
    const std::int64_t x = TrashPos.X, y = TrashPos.Y;
    return x - C / 2 < px && px < x + S - C / 2 && y - C / 2 < py && py < y + S - C / 2;
}

void PickUpPass(std::int32_t px, std::int32_t py) {
    ListReset(BoardList);
    while (const BoardElement* f = ListNext(BoardList)) {
        if (PickUpTest(*f, px, py)) Dragging = true;
    }
}

// 0-based list position of the first element with this id (and, when given, this type); -1 if none.
std::ptrdiff_t FindHeld(const std::string* type) {
    for (std::size_t i = 0; i < ListItems(BoardList).size(); ++i) {
        const BoardElement& e = ListItems(BoardList)[i];
        if (e.Id == HeldElement.Id && (type == nullptr || e.Type == *type)) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

// Returns true when the board update must end for this frame.
bool Drop(const FrameInput& input, std::int32_t px, std::int32_t py) {
    const std::int32_t D = IconSize / 3;
    Dragging = false;

    const std::ptrdiff_t remembered = ListPosition(BoardList);
    for (BoardElement& e : ListEditItems(BoardList)) {
        if (e.Id == HeldElement.Id) {
            e.X = px - D;
            e.Y = py - D;
        }
    }
    ListSetCurrent(BoardList, remembered);

    if (TrashTest(px, py)) {
        const std::ptrdiff_t at = FindHeld(nullptr);
        if (at >= 0) {
            ListSetCurrent(BoardList, at);
            RemoveCurrentElement();
            return true;
        }
    }

    const bool ctrl = input.CtrlDown;
    const bool heldIsKind = FindKind(HeldElement.Kind) != nullptr;
    ListReset(BoardList);
    while (const BoardElement* t = ListNext(BoardList)) {
        if (ctrl && heldIsKind && t->Id == HeldElement.Id) {
            RemoveCurrentElement();
            LeftButtonPhase = ButtonPhase::Idle;
            return false;
        }
        if (t->Id == HeldElement.Id || !TargetTest(*t, px, py)) continue;
        const ElementKind* result = FindRecipe(HeldElement.Kind, t->Type);
        if (result == nullptr) continue;
        // The dropped element must still exist to become the result; a held record that names an
        // element no longer on the board combines nothing, so the target is never lost for it.
        std::ptrdiff_t dropped = FindHeld(&HeldElement.Kind);
        if (dropped < 0) continue;
        const std::ptrdiff_t target = ListPosition(BoardList);
        RemoveCurrentElement();
        if (dropped > target) dropped -= 1;
        ListSetCurrent(BoardList, dropped);
        BoardElement& f = *ListEditCurrent(BoardList);
        f.Type = result->Key;
        f.Sprite2D = result->Sprite2D();
        f.Sprite3D = result->Sprite3D();
        if (FoundFlag(*result) == 0) ShowRecipe(*result);
        RecordDiscovery(*result);
        LeftButtonPhase = ButtonPhase::Idle;
        return false;
    }
    LeftButtonPhase = ButtonPhase::Idle;
    return false;
}

// Steps the left button once; returns true when the board update must end for this frame.
bool LeftButtonStep(const FrameInput& input, std::int32_t px, std::int32_t py) {
    if (input.LeftDown) {
        if (LeftButtonPhase == ButtonPhase::Idle) {
            if (!Dragging) PickUpPass(px, py);
            LeftButtonPhase = ButtonPhase::Pressed;
        } else {
            LeftButtonPhase = ButtonPhase::Held;
        }
        return false;
    }
    switch (LeftButtonPhase) {
        case ButtonPhase::Released:
            if (Dragging) return Drop(input, px, py);
            LeftButtonPhase = ButtonPhase::Idle;
            break;
        case ButtonPhase::Held:
            LeftButtonPhase = ButtonPhase::Released;
            break;
        case ButtonPhase::Pressed:
        case ButtonPhase::Idle:
            break;
    }
    return false;
}

std::int32_t NextId() {
    if (NextElementId < std::numeric_limits<std::int32_t>::max()) NextElementId += 1;
    return NextElementId;
}

}  // namespace

void ClearBoardInteraction() {
    Dragging = false;
    LeftButtonPhase = ButtonPhase::Idle;
    HeldElement = {};
}

void AddBoardElement(std::int32_t id, const std::string& type, std::int32_t sprite2D,
                     std::int32_t sprite3D, std::int32_t x, std::int32_t y) {
    ListInsert(BoardList, BoardElement{id, type, sprite2D, sprite3D, x, y});
}

void SpawnBaseElements(std::int32_t px, std::int32_t py) {
    const std::int32_t S = IconSize;
    const std::int32_t C = PointerSize;
    const Point offsets[kBaseKindCount] = {
        {px + C / 2 - S / 2, py - C - S},  // Fire, above
        {px + 2 * C, py + C / 2 - S / 2},  // Water, right
        {px + C / 2 - S / 2, py + 2 * C},  // Earth, below
        {px - C - S, py + C / 2 - S / 2},  // Air, left
    };
    for (int i = 0; i < kBaseKindCount; ++i) {
        const ElementKind& kind = Catalogue()[static_cast<std::size_t>(i)];
        ListAppend(BoardList, BoardElement{NextId(), std::string(kind.Key), kind.Sprite2D(),
                                           kind.Sprite3D(), offsets[i].X, offsets[i].Y});
    }
}

void UpdateBoard(const FrameInput& input) {
    const std::int32_t S = IconSize;
    const std::int32_t D = S / 3;
    BoardFrame.Draws.clear();
    BoardFrame.Labels.clear();
    Visited.assign(ListItems(BoardList).size(), 0);
    ListReset(BoardList);
    while (const BoardElement* e = ListNext(BoardList)) {
        Visited[static_cast<std::size_t>(ListPosition(BoardList))] = 1;
        const std::int32_t px = input.PointerX;
        const std::int32_t py = input.PointerY;
        const bool hovered = HoverTest(*e, px, py);
        if (hovered) {
            const ElementKind* kind = FindKind(e->Type);
            const std::string name = kind != nullptr ? DisplayName(e->Type) : std::string();
            if (!name.empty()) {
                const std::int64_t centre = static_cast<std::int64_t>(e->X) + S / 2;
                const std::int64_t top = static_cast<std::int64_t>(e->Y) + S;
                // A label that far off lies wholly off the screen; it is not drawn at all.
                if (kLabelReach >= std::abs(centre) && kLabelReach >= std::abs(top)) {
                    Record(BoardDrawKind::Label,
                           static_cast<std::int32_t>(BoardFrame.Labels.size()),
                           static_cast<std::int32_t>(centre), static_cast<std::int32_t>(top));
                    BoardFrame.Labels.push_back(name);
                }
            }
            // An element of no known kind shows its own type text in the panel.
            HoverInfo = {e->Id, kind != nullptr ? name : e->Type.str(), e->X, e->Y};
            HeldElement = {e->Id, e->Type.str(),
                           kind != nullptr ? kind->FramedSprite3D() : e->Sprite3D};
        }
        if (hovered) {
            if (HeldElement.FramedQuad != 0) {
                Record(BoardDrawKind::Element, HeldElement.FramedQuad, e->X, e->Y);
            }
        } else if (Dragging) {
            if (e->Id != HeldElement.Id && e->Sprite3D != 0) {
                Record(BoardDrawKind::Element, e->Sprite3D, e->X, e->Y);
            }
        } else if (e->Sprite3D != 0) {
            Record(BoardDrawKind::Element, e->Sprite3D, e->X, e->Y);
        }
        if (Dragging && HeldElement.FramedQuad != 0) {
            Record(BoardDrawKind::Carried, HeldElement.FramedQuad, px - D, py - D);
        }
        if (LeftButtonStep(input, px, py)) break;
    }
    // A pick-up or a drop ends the walk early; the elements it did not reach this frame are still
    // drawn where they lie, so nothing blinks out for a frame.
    for (std::size_t i = 0; i < ListItems(BoardList).size(); ++i) {
        if (Visited[i] != 0) continue;
        const BoardElement& e = ListItems(BoardList)[i];
        if (e.Sprite3D == 0 || (Dragging && e.Id == HeldElement.Id)) continue;
        Record(BoardDrawKind::Element, e.Sprite3D, e.X, e.Y);
    }
}
