#pragma once
#include "java/lang/Object.h"
#include "java/lang/Runnable.h"
#include "java/lang/String.h"

namespace java::lang {

class ThreadImp;

class Thread : public Object, public virtual Runnable {
public:
    // The thread's place in the pool; -1 until a constructor body has run.
    int32_t slotIndex = -1;
    int32_t priority = 5;
    JavaPtr<String, true> name;
    // The thread's pool record; it outlives the pool array when tear-down drops that.
    ThreadImp* imp = nullptr;

    static constexpr int32_t MIN_PRIORITY = 1;
    static constexpr int32_t NORM_PRIORITY = 5;
    static constexpr int32_t MAX_PRIORITY = 10;

    // The pool of records, guarded by ThreadImp's pool mutex. The array grows by one entry at a time and never
    // shrinks; freed entries are reused.
    static ThreadImp** ThreadImpPool;
    static int32_t threadPoolSize;
    // Started threads whose record still exists. Changed under the pool mutex; the shut-down wait reads it
    // without.
    static std::atomic<int32_t> numRunningThreads;

    Thread() = default;
    ~Thread() override;

    JavaPtr<String, true> toString() override;
    TOLV_CLASS(Thread, "java.lang.Thread", Object, Runnable)

    virtual void interrupt();
    void run() override;
    virtual void start();

    Thread* TOLVinvokeconstructor();
    Thread* TOLVinvokeconstructor(JavaPtr<String, true> name);
    Thread* TOLVinvokeconstructor(JavaPtr<Runnable, true> target);
    Thread* TOLVinvokeconstructor(JavaPtr<Runnable, true> target, JavaPtr<String, true> name);
    void initialiseTarget(JavaPtr<Runnable, true> target, JavaPtr<String, true> name);

    void setPriority(int p);
    int getPriority();
    JavaPtr<String, true> getName();
    bool isAlive();
    void join();
    // Waits for the thread's end for at most millis milliseconds (0: for as long as it takes), as Java's
    // join(long) does; isAlive tells which came first.
    void join(long long millis);

    static int findUnusedSlot();
    static int activeCount();
    // The runtime thread that calls this, or null on a thread the runtime did not start.
    static JavaPtr<Thread, true> currentThread();
    static void sleep(long long ms);
    static void yield();
    // Tear-down: frees the records of finished threads, then drops the pool array.
    static void tidyUpNormal();
    // The cooperative scheduler's tear-down: runs the user threads out, then as tidyUpNormal. With
    // operating-system threads the same as tidyUpNormal.
    static void tidyUp();
    // One pass of the shut-down wait: gives the processor away, then frees finished threads' records.
    static void iterateThreads();
};

// Nothing sets it: currentThread's answer on threads the runtime did not start.
extern JavaPtr<Thread, true> mainThread;

} // namespace java::lang
