#pragma once
// The player's hand as test steps: a pointer moved, buttons pressed and released, frames run. A
// fixture says how a step reaches the game (events through the platform, or records handed to
// the rules); the gestures made of steps are written once here.

#include <gtest/gtest.h>

class HandFixture : public ::testing::Test {
   protected:
    virtual void Frame(int count = 1) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void Press(int button) = 0;
    virtual void Release(int button) = 0;

    // Rests the pointer on (x, y) for a frame, then presses the left button and holds it.
    void PickUp(int x, int y);
    // Moves onto (fromX, fromY), picks up, carries to (toX, toY), releases, and lets the drop run.
    void DragAndDrop(int fromX, int fromY, int toX, int toY);
};

inline void HandFixture::PickUp(int x, int y) {
    MoveTo(x, y);
    Frame();
    Press(1);
    Frame(2);
}

inline void HandFixture::DragAndDrop(int fromX, int fromY, int toX, int toY) {
    PickUp(fromX, fromY);
    MoveTo(toX, toY);
    Frame();
    Release(1);
    Frame(2);
}
