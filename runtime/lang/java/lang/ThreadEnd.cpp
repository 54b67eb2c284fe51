/*
 * Runs the per-thread end work once for each armed thread, in a fixed order: the lock-object cache
 * is closed, counts retire, then object blocks are closed. Other threads run it through a pthread
 * key's destructor, and the main thread through a thread_local destructor at exit. Arming twice on
 * one thread does nothing more.
 */
#include "java/lang/ThreadEnd.h"
#include "java/lang/RefCount.h"
#include <pthread.h>
#include <unistd.h>

namespace java::lang {

namespace {

    void endWork() noexcept
    {
        closeLockObjectCache();
        retireCountOwner();
        closeObjectBlocks();
    }

    void onThreadEnd(void*) { endWork(); }

    struct MainThreadEnd {
        ~MainThreadEnd() { endWork(); }
    };

    pthread_key_t endKey()
    {
        static const pthread_key_t key = [] {
            pthread_key_t made {};
            pthread_key_create(&made, onThreadEnd);
            return made;
        }();
        return key;
    }

    constinit thread_local bool armed = false;

    // The main thread arms during static initialisation, before any library is loaded at run time.
    const bool mainArmed = (giveBackAtThreadEnd(), true);

} // namespace

void giveBackAtThreadEnd() noexcept
{
    if (armed)
        return;
    armed = true;
    // The main thread's id equals the process id.
    if (gettid() == getpid()) {
        static thread_local MainThreadEnd mainEnd;
        (void)mainEnd;
    } else {
        // The key's destructor runs only for a non-null value; &armed supplies one.
        pthread_setspecific(endKey(), &armed);
    }
}

} // namespace java::lang
