/*
 * Runs the game's definition under the host and returns its result.
 */
#include "engine/host/Host.h"
#include "main/GameMain.h"

int main(int argc, char** argv) {
    return engine::HostMain(argc, argv, MakeGameDefinition());
}
