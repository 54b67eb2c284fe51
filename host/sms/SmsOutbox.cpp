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
    constexpr const char* kOutboxName = "outbox";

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

SmsOutbox::SmsOutbox(std::string dataDir, int heldDirFd)
    : m_dataDir(std::move(dataDir))
    , m_heldDirFd(heldDirFd)
{
}

std::string SmsOutbox::outboxDir() const { return m_dataDir + "/" + kOutboxName; }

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
    // The outbox in the held folder, or by its path without one; never a link that leads out of the folder.
    const int base = m_heldDirFd >= 0 ? m_heldDirFd : AT_FDCWD;
    const std::string outbox = m_heldDirFd >= 0 ? std::string(kOutboxName) : outboxDir();
    const bool made = ::mkdirat(base, outbox.c_str(), 0700) == 0;
    if (!made && errno != EEXIST)
        return SmsResult::Failed;
    const int dir = ::openat(base, outbox.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return SmsResult::Failed;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { dir };
    // A new outbox outlasts a crash only once the folder that holds it is synced too.
    if (made && m_heldDirFd >= 0 && ::fsync(m_heldDirFd) != 0)
        return SmsResult::Failed;

    auto millis
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    char stem[96];
    std::snprintf(
        stem, sizeof stem, "sms-%lld-%d-%u", static_cast<long long>(millis), int(getpid()), sequence.fetch_add(1));
    const std::string finalName = std::string(stem) + ".txt";
    const std::string tempName = "." + std::string(stem) + ".tmp";

    // Write temp, check every write, sync, rename over, sync the directory; any failure leaves no message.
    int fd = failing(Step::Open)
        ? -1
        : ::openat(dir, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return SmsResult::Failed;
    bool ok = !failing(Step::Write) && writeAll(fd, content);
    ok = ok && !failing(Step::Sync) && ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0 && !failing(Step::Close);
    ok = ok && closed && !failing(Step::Rename) && ::renameat(dir, tempName.c_str(), dir, finalName.c_str()) == 0;
    if (!ok) {
        ::unlinkat(dir, tempName.c_str(), 0);
        return SmsResult::Failed;
    }
    if (failing(Step::SyncDir) || ::fsync(dir) != 0) {
        // Not known to be durable: report the failure and take the message back so a retry sends it once.
        ::unlinkat(dir, finalName.c_str(), 0);
        return SmsResult::Failed;
    }
    return SmsResult::Sent;
}

} // namespace host
