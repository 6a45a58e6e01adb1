/*
 * Runs the game and returns its exit code to the system.
 */
#include "game/program.h"

int main() {
    return RunGame();
}
