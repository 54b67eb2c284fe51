/*
 * Starts test helpers for HTTPS: makeTestCertificate runs openssl to write a one-day self-signed
 * certificate and key, and TlsTestServer runs the tls_server.py script under python3 with them.
 * The constructor wires two pipes to the child, reads the port the child prints first, and keeps
 * the write end of the child's input. The destructor closes that input and then waits for the
 * child to exit, so a TlsTestServer must outlive every connection made to it. A port of 0 is how
 * callers learn the server did not start.
 */
#include "TlsTestServer.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace connectionstest {

namespace {
    // Runs argv to its end with its output discarded; true on exit status 0.
    bool run(std::vector<const char*> argv)
    {
        // posix_spawnp needs a null-terminated argument vector, and argv is taken by value so the
        // caller's vector is not touched.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 of the child open /dev/null, so openssl's progress and errors never
        // reach the test output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid;
        int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return false;
        int status = 0;
        // Blocks until the child ends; a child killed by a signal fails WIFEXITED and counts as
        // failure like a nonzero status.
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
}

bool makeTestCertificate(const std::string& dir, std::string& certFile, std::string& keyFile)
{
    certFile = dir + "/cert.pem";
    keyFile = dir + "/key.pem";
    return run({ "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=localhost",
        "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyFile.c_str(), "-out", certFile.c_str() });
}

TlsTestServer::TlsTestServer(const std::string& certFile, const std::string& keyFile)
{
    // in feeds the child's standard input and out carries its standard output; O_CLOEXEC keeps the
    // parent's ends out of the child, while the dup2 copies onto 0 and 1 stay open there.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    std::string script = std::string(PLIMSETT_SOURCE_DIR) + "/tests/connections/tls_server.py";
    const char* argv[] = { "python3", script.c_str(), certFile.c_str(), keyFile.c_str(), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    int rc = posix_spawnp(&m_pid, "python3", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends at once, so reading out[0] sees end of file if the child
    // exits without printing.
    close(in[0]);
    close(out[1]);
    // Kept even when the spawn fails, so the destructor still closes it.
    m_stdin = in[1];
    if (rc != 0) {
        m_pid = -1;
        close(out[0]);
        return;
    }
    // fscanf blocks until the child prints its port or closes its output; any failure leaves
    // m_port at 0.
    FILE* lines = fdopen(out[0], "r");
    if (!lines || fscanf(lines, "%d", &m_port) != 1)
        m_port = 0;
    if (lines)
        fclose(lines);
    else
        close(out[0]);
}

TlsTestServer::~TlsTestServer()
{
    if (m_stdin >= 0)
        close(m_stdin); // the server stops when its input ends
    if (m_pid > 0) {
        int status;
        // Reaps the child so no zombie outlives the server object.
        waitpid(m_pid, &status, 0);
    }
}

std::string TlsTestServer::url(const std::string& path) const
{
    return "https://127.0.0.1:" + std::to_string(m_port) + path;
}

} // namespace connectionstest
