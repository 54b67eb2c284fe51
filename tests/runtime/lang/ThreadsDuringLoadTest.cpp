// A thread started while another thread loads a library: the load holds the dynamic loader's lock for its whole
// length (the GL driver's takes a tenth of a second at start-up), and the runtime's per-thread set-up must not
// wait for it.
#include "ThreadTestSupport.h"
#include "java/lang/LockObject.h"
#include <atomic>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

#ifdef PLIMSETT_GATE_LIBRARY

using namespace java::lang;

TEST(ThreadsDuringLoad, ARuntimeThreadCountsAndLocksWhileAnotherThreadIsInsideDlopen)
{
    int entered[2];
    int go[2];
    ASSERT_EQ(pipe(entered), 0);
    ASSERT_EQ(pipe(go), 0);
    setenv("PLIMSETT_GATE_ENTERED_FD", std::to_string(entered[1]).c_str(), 1);
    setenv("PLIMSETT_GATE_GO_FD", std::to_string(go[0]).c_str(), 1);
    void* handle = nullptr;
    std::thread loader([&] { handle = dlopen(PLIMSETT_GATE_LIBRARY, RTLD_NOW | RTLD_LOCAL); });
    char byte = 0;
    ASSERT_EQ(read(entered[0], &byte, 1), 1);

    // The library's constructor runs: its loader holds the lock until the byte below.
    std::atomic<bool> ran { false };
    JavaPtr<Thread> worker = threadtest::startThread([&] {
        JavaPtr<Object> made = jnew<Object>(); // the thread's first counted object
        {
            JavaPtr<LockObject> block = made->startSync(); // and its first monitor block, cached when dropped
        }
        ran = true;
    });
    bool finished = threadtest::eventually([&] { return ran.load(); });
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    loader.join();
    worker->join();
    EXPECT_TRUE(finished) << "the thread waited for the library's load";
    ASSERT_NE(handle, nullptr) << dlerror();
    dlclose(handle);
    unsetenv("PLIMSETT_GATE_ENTERED_FD");
    unsetenv("PLIMSETT_GATE_GO_FD");
    for (int fd : { entered[0], entered[1], go[0], go[1] })
        close(fd);
}

#endif
