#pragma once
// The board: element instances at free positions, and what the left button does with them.

#include <cstdint>
#include <string>
#include <vector>

#include "game/frame_input.h"
#include "game/kind_text.h"
#include "platform/ordered_list.h"

struct BoardElement {
    std::int32_t Id;
    KindText Type;  // kind key
    std::int32_t Sprite2D;
    std::int32_t Sprite3D;  // 0 draws nothing
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const BoardElement&) const = default;
};

enum class ButtonPhase { Idle, Pressed, Held, Released };

struct HeldElementRecord {
    std::int32_t Id = 0;
    std::string Kind;
    // What the element is drawn with while hovered or carried: its kind's framed quad, or its
    // own plain quad for an element of no known kind, which has no framed quad.
    std::int32_t FramedQuad = 0;
    bool operator==(const HeldElementRecord&) const = default;
};

struct HoverRecord {
    std::int32_t Id = 0;
    std::string Name;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const HoverRecord&) const = default;
};

// What the frame walk decided to show, in the order it is to be drawn.
enum class BoardDrawKind : std::uint8_t {
    Element,  // a quad where an element lies, plain or framed
    Carried,  // the carried element's framed quad under the pointer
    Label,    // a hovered element's name, centred under it
};
struct BoardDraw {
    BoardDrawKind Kind;
    std::int32_t Quad;  // for a label: its index in BoardPicture::Labels
    std::int32_t X;     // for a label: its centre
    std::int32_t Y;
};
struct BoardPicture {
    std::vector<BoardDraw> Draws;
    std::vector<std::string> Labels;
};

// Parts of the one game state (game/game_state.h).
extern OrderedList<BoardElement>& BoardList;
extern bool& Dragging;
extern ButtonPhase& LeftButtonPhase;
extern HeldElementRecord& HeldElement;
extern HoverRecord& HoverInfo;

// Dragging off, left button Idle, no held element.
void ClearBoardInteraction();

// Inserts a new element after the list's current position and makes it current.
void AddBoardElement(std::int32_t id, const std::string& type, std::int32_t sprite2D,
                     std::int32_t sprite3D, std::int32_t x, std::int32_t y);
// Appends Fire, Water, Earth and Air in a cross around the pointer, with fresh ids.
void SpawnBaseElements(std::int32_t px, std::int32_t py);
// The frame walk: decides how every element is drawn this frame (into BoardFrame) and steps the
// left button once per visited element, from this frame's input.
void UpdateBoard(const FrameInput& input);
// What the last UpdateBoard decided to draw.
extern BoardPicture BoardFrame;
