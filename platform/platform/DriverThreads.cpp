#include "platform/DriverThreads.h"
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

    // Limits this high leave room for any driver; below it the user's threads are counted.
    constexpr rlim_t kRoomyLimit = 4096;
    // The most threads the program itself has at once after the driver loads, with room to spare: the ticker,
    // the MIDlet's starter, the game and a load, the bundle check, the frame writers, sound, the tear-down's
    // watchdog, the spares and the loop's own.
    constexpr long kProgramThreads = 20;
    // The driver's threads per count it is given: its rasterizers and its compute pool.
    constexpr long kDriverThreadsPerCount = 2;

    // Threads (tasks) of processes whose real user is `uid`, as RLIMIT_NPROC counts them; processes /proc
    // does not show are missed.
    long threadsOfUser(uid_t uid)
    {
        long threads = 0;
        DIR* proc = opendir("/proc");
        if (!proc)
            return 0;
        while (dirent* entry = readdir(proc)) {
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
                continue;
            std::ifstream status(std::string("/proc/") + entry->d_name + "/status");
            bool ours = false;
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("Uid:", 0) == 0)
                    ours = std::strtoul(line.c_str() + 4, nullptr, 10) == uid;
                else if (line.rfind("Threads:", 0) == 0 && ours)
                    threads += std::strtol(line.c_str() + 8, nullptr, 10);
            }
        }
        closedir(proc);
        return threads;
    }

} // namespace

void fitDriverThreadsToProcessLimit()
{
    rlimit limit {};
    // Root's threads are not limited; neither are those under a limit that leaves room for any driver.
    if (getuid() == 0 || std::getenv("LP_NUM_THREADS") || getrlimit(RLIMIT_NPROC, &limit) != 0
        || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kRoomyLimit)
        return;
    long room = long(limit.rlim_cur) - threadsOfUser(getuid()) - kProgramThreads;
    long wanted = std::max(1L, long(std::thread::hardware_concurrency()));
    long fits = std::max(0L, room / kDriverThreadsPerCount);
    if (fits < wanted)
        setenv("LP_NUM_THREADS", std::to_string(fits).c_str(), 1);
}

} // namespace platform
