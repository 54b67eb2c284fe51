// Start-up as a user sees it: starts a command that writes its frames as files into DIR and reports, on
// stderr as "plimsett-frames MS...", the ms from the spawn to the closing of each of the first N frame files.
// The command is then ended (SIGTERM). The folder is watched before the spawn, so no file is missed; a small
// static launcher keeps the spawn itself out of the figure.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double msSince(const timespec& start)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - start.tv_sec) * 1e3 + double(now.tv_nsec - start.tv_nsec) / 1e6;
}

// A frame file is a PNG, or unencoded pixels from a program that only measures its driver.
bool isFrameFile(const char* name)
{
    size_t n = std::strlen(name);
    if (std::strncmp(name, "frame-", 6) != 0)
        return false;
    return (n > 10 && std::strcmp(name + n - 4, ".png") == 0) || (n > 11 && std::strcmp(name + n - 5, ".rgba") == 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DIR N COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const char* dir = argv[1];
    int wanted = std::atoi(argv[2]);
    int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, dir, IN_CLOSE_WRITE) < 0) {
        std::perror(dir);
        return 127;
    }
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child;
    if (posix_spawnp(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::perror(argv[3]);
        return 127;
    }
    std::vector<double> closed;
    bool exited = false;
    int status = 0;
    // Ten seconds at most: a program that never shows its frames is reported with what it showed.
    while (int(closed.size()) < wanted && msSince(start) < 10000) {
        pollfd p { watch, POLLIN, 0 };
        poll(&p, 1, 10);
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = read(watch, buffer, sizeof buffer)) > 0) {
            double at = msSince(start);
            for (char* e = buffer; e < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(e);
                if (event->len > 0 && isFrameFile(event->name))
                    closed.push_back(at);
                e += sizeof(inotify_event) + event->len;
            }
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
    }
    if (!exited) {
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
    }
    std::string line = "plimsett-frames";
    for (int i = 0; i < int(closed.size()) && i < wanted; ++i) {
        char ms[32];
        std::snprintf(ms, sizeof ms, " %.2f", closed[size_t(i)]);
        line += ms;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return int(closed.size()) >= wanted ? 0 : 1;
}
