#pragma once
#include "Eventually.h"
#include "TempDir.h"
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace platformtest {

using testsupport::eventually;
using testsupport::TempDir;

inline void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

inline std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One run of a program as a child process, with extra environment entries and its stderr in a file.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
        const std::vector<std::string>& extraEnv, const std::string& stderrPath)
    {
        std::vector<std::string> argStorage { program };
        argStorage.insert(argStorage.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : argStorage)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStorage(extraEnv);
        for (char** e = environ; *e; ++e)
            envStorage.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& entry : envStorage)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess()
    {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool started() const { return m_pid > 0; }
    // Whether waitExit has seen the child end, normally or not.
    bool reaped() const { return m_reaped; }
    pid_t pid() const { return m_pid; }
    void signal(int sig) { kill(m_pid, sig); }

    // The exit status, or -1 when the child did not exit normally within the limit (it is then killed).
    int waitExit(std::chrono::milliseconds limit)
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        for (;;) {
            rusage usage = {};
            pid_t done = wait4(m_pid, &status, WNOHANG, &usage);
            if (done == m_pid) {
                m_reaped = true;
                m_maxRssKb = usage.ru_maxrss;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The most memory the child held at once, once it has exited within waitExit.
    long maxRssKb() const { return m_maxRssKb; }

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    long m_maxRssKb = 0;
};

// Index of the first line equal to the text, or -1.
inline int indexOf(const std::vector<std::string>& lines, const std::string& text)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == text)
            return int(i);
    }
    return -1;
}

inline int countOf(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const std::string& line : lines)
        n += line == text;
    return n;
}

inline std::string joined(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "  " << line << "\n";
    return out.str();
}

} // namespace platformtest
