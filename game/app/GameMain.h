#pragma once

namespace qorgame
{

// The program's entry: brings up the engine and runs the game; returns the process exit code.
int GameMain(int argc, char** argv);

} // namespace qorgame
