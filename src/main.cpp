// Start-up: reads the command line and runs the game.
#include <cstdio>

int main() {
    std::puts("The game is not assembled yet.");
    return 0;
}
