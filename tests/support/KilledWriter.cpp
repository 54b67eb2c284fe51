/*
 * Forks a child that runs startUp, reports through a pipe, then runs the writer until the parent
 * kills it after a random delay. The result is empty only if the child started and died from a
 * signal.
 */
#include "KilledWriter.h"
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

std::string killWriterAtRandom(
    std::mt19937& random, int maxDelayUs, const std::function<void()>& startUp, const std::function<void()>& writer)
{
    int started[2];
    if (pipe(started) != 0)
        return "no pipe";
    pid_t child = fork();
    if (child < 0)
        return "no fork";
    if (child == 0) {
        close(started[0]);
        startUp();
        if (write(started[1], "s", 1) != 1)
            _exit(1);
        writer();
        _exit(2);
    }
    // Closing the parent's write end makes read return 0 if the child dies before reporting,
    // instead of blocking.
    close(started[1]);
    char signal = 0;
    bool writing = read(started[0], &signal, 1) == 1;
    close(started[0]);
    if (writing)
        std::this_thread::sleep_for(std::chrono::microseconds(random() % unsigned(maxDelayUs)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!writing)
        return "the writer could not start";
    if (!WIFSIGNALED(status))
        return "the writer ended by itself: " + std::to_string(status);
    return "";
}

} // namespace testsupport
