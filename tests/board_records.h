#pragma once
// The board as the board tests compare it: each element's id, kind and place, in list order.

#include <cstdint>
#include <string>
#include <vector>

#include "game/board.h"

struct Placed {
    std::int32_t id;
    std::string type;
    std::int32_t x, y;
    bool operator==(const Placed&) const = default;
};

inline std::vector<Placed> Board() {
    std::vector<Placed> out;
    for (const BoardElement& e : ListItems(BoardList))
        out.push_back({e.Id, e.Type.str(), e.X, e.Y});
    return out;
}
