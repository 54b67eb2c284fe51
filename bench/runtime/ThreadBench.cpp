// Monitors and threads: synchronized blocks without and with a second thread, thread start and join, and the
// processor time a sleeping thread costs.
#include "BenchLoop.h"
#include "java/lang/LockObject.h"
#include "java/lang/Object.h"
#include "java/lang/Runnable.h"
#include "java/lang/Thread.h"
#include <ctime>
#include <sys/resource.h>

using namespace java::lang;

namespace {

JavaPtr<Object> lock = jnew<Object>();
long long counter = 0;

long long syncUncontended()
{
    for (int i = 0; i < 1000; ++i) {
        JavaPtr<LockObject> block = lock->startSync();
        ++counter;
    }
    return counter;
}

// A Runnable that calls a function, as the Java twin's anonymous classes do.
template <void (*Body)()> struct Task : Object, Runnable {
    TOLV_CLASS(Task, "bench.Task", Object, Runnable)
    void run() override { Body(); }
};

void contendingBody() { syncUncontended(); }
void emptyBody() { }

long long syncContended()
{
    JavaPtr<Thread> other = jnew<Thread>(JavaPtr<Runnable>(jnew<Task<contendingBody>>()));
    other->start();
    syncUncontended();
    other->join();
    return counter;
}

long long threadStartJoin()
{
    JavaPtr<Thread> t = jnew<Thread>(JavaPtr<Runnable>(jnew<Task<emptyBody>>()));
    t->start();
    t->join();
    return 1;
}

void BM_SyncUncontended(benchmark::State& state) { runWorkload<syncUncontended>(state); }
void BM_SyncContended(benchmark::State& state) { runWorkload<syncContended>(state); }
void BM_ThreadStartJoin(benchmark::State& state) { runWorkload<threadStartJoin>(state); }

long long nanosOf(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long processCpuNanos()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000000LL
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
}

constexpr long long SLEEP_MS = 250;
long long sleeperCpuNanos = 0;

// The sleeping thread measures its own processor time across one sleep.
void sleepBody()
{
    long long before = nanosOf(CLOCK_THREAD_CPUTIME_ID);
    Thread::sleep(SLEEP_MS);
    sleeperCpuNanos += nanosOf(CLOCK_THREAD_CPUTIME_ID) - before;
}

// No JVM twin: the processor time a runtime thread uses while it sleeps, and the whole process's while the
// main thread waits for it in join, each in milliseconds per second of wall time. A bare clock_nanosleep of
// the same length is measured beside them: virtual machines charge some processor time to any sleep, and
// that is the floor the runtime's figure is read against.
void BM_IdleSleepCpu(benchmark::State& state)
{
    sleeperCpuNanos = 0;
    long long wallBefore = nanosOf(CLOCK_MONOTONIC);
    long long processBefore = processCpuNanos();
    for (auto _ : state) {
        JavaPtr<Thread> t = jnew<Thread>(JavaPtr<Runnable>(jnew<Task<sleepBody>>()));
        t->start();
        t->join();
    }
    double wallSeconds = double(nanosOf(CLOCK_MONOTONIC) - wallBefore) / 1e9;
    state.counters["sleeper_cpu_ms_per_s"] = double(sleeperCpuNanos) / 1e6 / wallSeconds;
    state.counters["process_cpu_ms_per_s"] = double(processCpuNanos() - processBefore) / 1e6 / wallSeconds;

    // After the timed loop, so the bare sleep is not counted in the benchmark's own time.
    timespec nap { SLEEP_MS / 1000, (SLEEP_MS % 1000) * 1000000 };
    long long bareWallBefore = nanosOf(CLOCK_MONOTONIC);
    long long bareCpuBefore = nanosOf(CLOCK_THREAD_CPUTIME_ID);
    clock_nanosleep(CLOCK_MONOTONIC, 0, &nap, nullptr);
    double bareSeconds = double(nanosOf(CLOCK_MONOTONIC) - bareWallBefore) / 1e9;
    double bareCpuMs = double(nanosOf(CLOCK_THREAD_CPUTIME_ID) - bareCpuBefore) / 1e6;
    state.counters["bare_sleep_cpu_ms_per_s"] = bareCpuMs / bareSeconds;
}

} // namespace

BENCHMARK(BM_SyncUncontended);
BENCHMARK(BM_SyncContended)->UseRealTime();
BENCHMARK(BM_ThreadStartJoin)->UseRealTime();
BENCHMARK(BM_IdleSleepCpu)->Iterations(4)->UseRealTime();
