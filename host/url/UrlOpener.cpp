#include "host/UrlOpener.h"

#include "java/lang/ThreadStarts.h"
#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace host {

namespace {

    bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

    bool isUrlCharacter(char c)
    {
        if (std::isalnum(static_cast<unsigned char>(c)))
            return true;
        return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
    }

} // namespace

bool isValidUrl(const std::string& url)
{
    // A scheme: a letter, then letters, digits, '+', '-' or '.', then ':'. Without one xdg-open would
    // take the text as a local file name.
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    if (colon + 1 == url.size())
        return false;
    for (size_t i = 0; i < url.size(); ++i) {
        if (!isUrlCharacter(url[i]))
            return false;
        if (url[i] == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])))
            return false;
    }
    return true;
}

bool openUrl(const std::string& url)
{
    if (!isValidUrl(url))
        return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener may outlive the call (it starts a browser); a small thread reaps it so no zombie stays.
    java::lang::startThread("the URL opener's reaper thread", [child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return true;
}

} // namespace host
