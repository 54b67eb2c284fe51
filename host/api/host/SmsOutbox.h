#pragma once

#include <functional>
#include <string>

namespace host {

enum class SmsResult { Sent, Failed };
const char* smsResultText(SmsResult result); // "sent" or "failed"

// Stands in for the message composer: each message becomes one file in <data dir>/outbox/. A message
// counts as sent only once its file is durably written (written, synced, renamed, directory synced).
class SmsOutbox {
public:
    enum class Step { Open, Write, Sync, Close, Rename, SyncDir };
    explicit SmsOutbox(std::string dataDir);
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
    std::function<bool(Step)> m_faultInjector;
};

} // namespace host
