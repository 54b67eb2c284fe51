#include "host/InputScript.h"

#include "loop/TextParsing.h"

#include "host/StopSignals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

    bool parseEvent(const std::vector<std::string_view>& words, ScriptEvent& event, std::string& error)
    {
        if (words.size() < 3) {
            error = "expected \"at MS COMMAND ...\"";
            return false;
        }
        switch (parseTimeMs(words[1], event.atMs)) {
        case TimeWord::Ok:
            break;
        case TimeWord::NotATime:
            error = "bad time \"" + std::string(words[1]) + "\"";
            return false;
        case TimeWord::TooLate:
            error = "time \"" + std::string(words[1]) + "\" is beyond 100 years";
            return false;
        }
        std::string_view command = words[2];
        size_t args = words.size() - 3;
        auto wantArgs = [&](size_t count) {
            if (args == count)
                return true;
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chained form in release builds.
            error.assign(1, '"');
            error.append(command).append("\" takes ").append(std::to_string(count)).append(" values");
            return false;
        };
        if (command == "down" || command == "drag" || command == "up") {
            event.kind = command == "down" ? ScriptEvent::Kind::Down
                : command == "drag"        ? ScriptEvent::Kind::Drag
                                           : ScriptEvent::Kind::Up;
            if (!wantArgs(2))
                return false;
            if (!parseInt(words[3], event.x) || !parseInt(words[4], event.y)) {
                error = "bad position";
                return false;
            }
            return true;
        }
        if (command == "tilt") {
            event.kind = ScriptEvent::Kind::Tilt;
            if (!wantArgs(3))
                return false;
            double v[3];
            for (int i = 0; i < 3; ++i) {
                if (!parseDouble(words[3 + i], v[i]) || v[i] < -1e6 || v[i] > 1e6) {
                    error = "bad tilt value \"" + std::string(words[3 + i]) + "\"";
                    return false;
                }
            }
            event.tiltX = float(v[0]);
            event.tiltY = float(v[1]);
            event.tiltZ = float(v[2]);
            return true;
        }
        if (command == "key") {
            event.kind = ScriptEvent::Kind::Key;
            if (!wantArgs(1))
                return false;
            if (!parseInt(words[3], event.code)) {
                error = "bad key code";
                return false;
            }
            return true;
        }
        if (command == "scene") {
            event.kind = ScriptEvent::Kind::Scene;
            if (args == 0) {
                error = "\"scene\" needs a name";
                return false;
            }
            for (size_t i = 3; i < words.size(); ++i)
                event.text.append(i > 3 ? " " : "").append(words[i]);
            return true;
        }
        if (command == "pause" || command == "resume" || command == "terminate") {
            event.kind = command == "pause" ? ScriptEvent::Kind::Pause
                : command == "resume"       ? ScriptEvent::Kind::Resume
                                            : ScriptEvent::Kind::Terminate;
            return wantArgs(0);
        }
        error = "unknown command \"" + std::string(command) + "\"";
        return false;
    }

} // namespace

bool parseInputScript(const std::string& text, InputScript& script, std::string& error)
{
    InputScript parsed;
    int lineNumber = 0;
    for (std::string_view line : splitLines(text)) {
        ++lineNumber;
        auto words = splitWords(line);
        if (words.empty())
            continue;
        std::string message;
        if (words[0] == "clock") {
            int64_t start = 0;
            if (words.size() != 2 || !parseInt64(words[1], start) || start < 0)
                message = "expected \"clock EPOCH_MS\"";
            else if (parsed.clockStartMs || !parsed.events.empty())
                message = "\"clock\" must come once, before the first event";
            else
                parsed.clockStartMs = start;
        } else if (words[0] == "at") {
            ScriptEvent event;
            event.line = lineNumber;
            if (parseEvent(words, event, message))
                parsed.events.push_back(event);
        } else {
            message = "unknown line \"" + std::string(words[0]) + "\"";
        }
        if (!message.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + message;
            return false;
        }
    }
    std::stable_sort(parsed.events.begin(), parsed.events.end(),
        [](const ScriptEvent& a, const ScriptEvent& b) { return a.atMs < b.atMs; });
    script = std::move(parsed);
    return true;
}

bool checkPressesOnScreen(const InputScript& script, int width, int height, std::string& error)
{
    // A touch starts on the screen; it may then leave it, as a finger leaves the screen's edge. The events run
    // by time; the message names the first such line of the text.
    const ScriptEvent* off = nullptr;
    for (const ScriptEvent& event : script.events) {
        if (event.kind == ScriptEvent::Kind::Down
            && (event.x < 0 || event.y < 0 || event.x >= width || event.y >= height)
            && (!off || event.line < off->line))
            off = &event;
    }
    if (!off)
        return true;
    error = "line " + std::to_string(off->line) + ": a press at (" + std::to_string(off->x) + ", "
        + std::to_string(off->y) + ") is off the " + std::to_string(width) + " x " + std::to_string(height) + " screen";
    return false;
}

namespace {

    // A script or a replay is a few kilobytes: an endless writer is refused long before memory runs out.
    constexpr size_t kTextFileLimit = 16u << 20;

    // A device or a socket is no text to read to its end (/dev/zero never ends); empty for a file or a pipe.
    const char* unreadableKind(mode_t mode)
    {
        if (S_ISCHR(mode))
            return "is a character device, not a file or a pipe";
        if (S_ISBLK(mode))
            return "is a block device, not a file or a pipe";
        if (S_ISSOCK(mode))
            return "is a socket, not a file or a pipe";
        return "";
    }

} // namespace

bool readTextFile(const std::string& path, std::string& text, std::string& error)
{
    // Opened without waiting: a FIFO waits for its writer below, where a stop ends the wait as it ends any.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // A folder opens for reading like a file and then reads as nothing, which would pass for an empty file.
    if (S_ISDIR(info.st_mode)) {
        error = path + ": " + std::strerror(EISDIR);
        return false;
    }
    if (*unreadableKind(info.st_mode)) {
        error = path + ": " + unreadableKind(info.st_mode);
        return false;
    }
    // A regular file has its bytes at hand. Anything else (a pipe) is read as its bytes come, until its writer
    // closes it; a FIFO that no writer has opened yet reads as nothing until one does.
    const bool waits = !S_ISREG(info.st_mode);
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        if (waits) {
            pollfd watched[2] = { { fd, POLLIN, 0 }, { stopSignalFd(), POLLIN, 0 } };
            int ready = ::poll(watched, 2, -1);
            if (stopSignalled()) {
                error = path + ": a stop came while waiting for its writer";
                return false;
            }
            if (ready < 0 && errno != EINTR) {
                error = path + ": " + std::strerror(errno);
                return false;
            }
            if (ready <= 0 || watched[0].revents == 0)
                continue;
        }
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, size_t(n));
            if (content.size() > kTextFileLimit) {
                error = path + ": more than 16 MiB, far more than a script or a replay holds";
                return false;
            }
        } else if (n == 0) {
            break;
        } else if (errno != EINTR && errno != EAGAIN) {
            error = path + ": " + std::strerror(errno);
            return false;
        }
    }
    text = std::move(content);
    return true;
}

bool loadInputScript(const std::string& path, InputScript& script, std::string& error)
{
    std::string text;
    if (!readTextFile(path, text, error))
        return false;
    if (!parseInputScript(text, script, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace host
