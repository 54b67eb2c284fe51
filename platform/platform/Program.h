#pragma once

namespace platform {

// The whole program: options, directories, the launch, the main loop until the tear-down is over or the
// program is terminated, then the clean-up. Returns the exit status. Runs once per process.
int runProgram(int argc, char** argv);

// Ends the process with the status. Static destructors would release the runtime's statics under threads
// that still run, so with any runtime thread left the process ends without them. A failure's status first
// removes the folders the start made that are still empty.
[[noreturn]] void exitProgram(int status);

} // namespace platform
