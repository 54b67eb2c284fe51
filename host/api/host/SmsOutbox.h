#pragma once

#include <functional>
#include <string>

namespace host {

enum class SmsResult { Sent, Failed };
const char* smsResultText(SmsResult result); // "sent" or "failed"

// Stands in for the message composer: each message becomes one file in <data dir>/outbox/. A message
// counts as sent only once its file is durably written (written, synced, renamed, directory synced).
// With the descriptor the program holds its data folder by, every step goes through it: a folder moved away
// keeps receiving the messages, and whatever stands at its old path later receives none. The path then only
// names the folder.
class SmsOutbox {
public:
    enum class Step { Open, Write, Sync, Close, Rename, SyncDir };
    // heldDirFd: the data folder's held descriptor (not taken over), or -1 to go by the path.
    explicit SmsOutbox(std::string dataDir, int heldDirFd = -1);
    SmsResult send(const std::string& address, const std::string& body);
    // A binary message: its port and its bytes in base64 ("Kind: binary", "Port: N" after "To:").
    SmsResult sendBinary(const std::string& address, int port, const std::string& payload);
    std::string outboxDir() const;
    // Tests: a step for which this answers true fails as the system call would.
    void setFaultInjector(std::function<bool(Step)> injector) { m_faultInjector = std::move(injector); }

private:
    SmsResult store(const std::string& address, const std::string& content);
    bool failing(Step step) const { return m_faultInjector && m_faultInjector(step); }
    std::string m_dataDir;
    int m_heldDirFd;
    std::function<bool(Step)> m_faultInjector;
};

} // namespace host
