#pragma once
// Every operating-system thread the program starts, the runtime's and the host's alike, is created through
// here, so a refusal by the system (EAGAIN under a low process limit, no memory for a stack) has one answer:
// the program cannot go on without a thread it asked for, so one line names the thread and the reason and the
// program ends with THREAD_REFUSED_STATUS. The starter never sees the refusal return, and nothing is thrown,
// so no refusal can leave a caller waiting for a thread that never runs, or end the program as an uncaught
// exception.
//
// Test seam: the environment's PLIMSETT_REFUSE_THREAD_START=N refuses the N-th start (from 1, counted over
// every start made here since the process began) with EAGAIN, as the system would; refuseThreadStartAt does
// the same from inside a test.
#include <cerrno>
#include <pthread.h>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace java::lang {

constexpr int THREAD_REFUSED_STATUS = 1;

// pthread_create behind the seam: 0, or the error of a refusal. Reports nothing.
int createSystemThread(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* arg);

// One line on stderr, "<program>: the system refused to start <what> (<reason>); the program cannot go on",
// then the end of the program. A refusal met while another is ending the program waits for that end.
[[noreturn]] void threadStartRefused(const std::string& what, int error);

// Run by threadStartRefused just before the program ends, with the line said: what the program must undo on
// any failed end (the folders its start made). Null for nothing.
void setBeforeRefusedEnd(void (*undo)());

// Counts one start; true when the seam refuses it.
bool threadStartSeamRefuses();

// The n-th start from now on (1: the next) is refused; 0 refuses none.
void refuseThreadStartAt(int n);

// A std::thread running f, started through the gate; `what` names it for the line of a refusal.
template <class F> std::thread startThread(const char* what, F&& f)
{
    int error = EAGAIN;
    if (!threadStartSeamRefuses()) {
        try {
            return std::thread(std::forward<F>(f));
        } catch (const std::system_error& e) {
            error = e.code().value();
        }
    }
    threadStartRefused(what, error);
}

} // namespace java::lang
