#pragma once
// Operating-system threads started ahead of need, each to run one runtime thread later.
//
// Starting a thread takes the dynamic loader's lock, and loading a library holds that lock from start to end:
// loading the GL driver at start-up holds it for a tenth of a second or more. A runtime thread started
// meanwhile takes a spare instead of waiting for the load. A spare nobody takes soon ends by itself.

namespace java::lang {

// Starts `count` spares, with the stack of a runtime thread; a refused one ends the program (ThreadStarts.h).
void startSpareThreads(int count);

// Runs start(arg) on a waiting spare, as a thread started for it would; false when no spare waits.
bool runOnSpareThread(void* (*start)(void*), void* arg);

} // namespace java::lang
