#include "host/SmsOutbox.h"
#include "host/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

    std::atomic<unsigned> sequence { 0 };

    bool validAddress(const std::string& address)
    {
        if (address.empty())
            return false;
        for (unsigned char c : address) {
            if (c < 0x20 || c == 0x7F)
                return false;
        }
        return true;
    }

    std::string base64(const std::string& bytes)
    {
        static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        out.reserve((bytes.size() + 2) / 3 * 4);
        for (size_t i = 0; i < bytes.size(); i += 3) {
            uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
            if (i + 1 < bytes.size())
                group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
            if (i + 2 < bytes.size())
                group |= uint8_t(bytes[i + 2]);
            out += digits[(group >> 18) & 63];
            out += digits[(group >> 12) & 63];
            out += i + 1 < bytes.size() ? digits[(group >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? digits[group & 63] : '=';
        }
        return out;
    }

} // namespace

const char* smsResultText(SmsResult result) { return result == SmsResult::Sent ? "sent" : "failed"; }

SmsOutbox::SmsOutbox(std::string dataDir)
    : m_dataDir(std::move(dataDir))
{
}

std::string SmsOutbox::outboxDir() const { return m_dataDir + "/outbox"; }

SmsResult SmsOutbox::send(const std::string& address, const std::string& body)
{
    return store(address, "To: " + address + "\n\n" + body);
}

SmsResult SmsOutbox::sendBinary(const std::string& address, int port, const std::string& payload)
{
    return store(
        address, "To: " + address + "\nKind: binary\nPort: " + std::to_string(port) + "\n\n" + base64(payload) + "\n");
}

SmsResult SmsOutbox::store(const std::string& address, const std::string& content)
{
    // A header line cannot hold a line break, so such an address is refused rather than mangled.
    if (!validAddress(address))
        return SmsResult::Failed;
    std::string dir = outboxDir();
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return SmsResult::Failed;

    auto millis
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    char stem[96];
    std::snprintf(
        stem, sizeof stem, "sms-%lld-%d-%u", static_cast<long long>(millis), int(getpid()), sequence.fetch_add(1));
    std::string finalPath = dir + "/" + stem + ".txt";
    std::string tempPath = dir + "/." + stem + ".tmp";

    // Write temp, check every write, sync, rename over, sync the directory; any failure leaves no message.
    int fd = failing(Step::Open) ? -1 : ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return SmsResult::Failed;
    bool ok = !failing(Step::Write) && writeAll(fd, content);
    ok = ok && !failing(Step::Sync) && ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0 && !failing(Step::Close);
    ok = ok && closed && !failing(Step::Rename) && ::rename(tempPath.c_str(), finalPath.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return SmsResult::Failed;
    }
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = dirFd >= 0 && !failing(Step::SyncDir) && ::fsync(dirFd) == 0;
    if (dirFd >= 0)
        ::close(dirFd);
    if (!synced) {
        // Not known to be durable: report the failure and take the message back so a retry sends it once.
        ::unlink(finalPath.c_str());
        return SmsResult::Failed;
    }
    return SmsResult::Sent;
}

} // namespace host
