#pragma once
// What the language layer keeps per operating-system thread, given back when the thread ends.
//
// A thread_local with a destructor would do this too, but registering one takes the dynamic loader's lock, and
// so does starting a thread: while another thread loads a large library (the GL driver, at start-up) both would
// wait for the whole load. This registration takes neither.

namespace java::lang {

// Arms the calling thread's end work: its cached monitor blocks are freed, its counts retire, then its kept
// object blocks are freed (objects the retiring frees are kept until then). Cheap once armed; the main thread's
// work runs at exit, where a thread_local's destructor would.
void giveBackAtThreadEnd() noexcept;

// Monitor.cpp: frees the calling thread's cached monitor blocks; blocks it frees afterwards go straight back.
void closeLockObjectCache() noexcept;

// ObjectBlocks.cpp: the same for the blocks of the calling thread's freed objects.
void closeObjectBlocks() noexcept;

} // namespace java::lang
