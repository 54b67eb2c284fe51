#include "PlatformServices.h"
#include "host/SmsOutbox.h"
#include "platform/ShellContext.h"
#include <condition_variable>
#include <mutex>
#include <string>

const char* smsAddressValue = nullptr;
const char* smsMessageValue = nullptr;
std::atomic<int> smsDelegateValue { 0 };

namespace {

std::mutex outcomeMutex;
std::condition_variable outcomeStored;

void storeOutcome(int value)
{
    {
        std::lock_guard lock(outcomeMutex);
        smsDelegateValue.store(value);
    }
    outcomeStored.notify_all();
}

} // namespace

// The message goes to the outbox on the calling thread and the result is set before returning: a waiting
// caller always sees 1 or 2, never a value that stays pending.
void sendSMS()
{
    const std::string& dataDir = platform::shellContext().dataDir;
    if (!smsAddressValue || !smsMessageValue || dataDir.empty()) {
        storeOutcome(2);
        return;
    }
    host::SmsOutbox outbox(dataDir);
    host::SmsResult result = outbox.send(smsAddressValue, smsMessageValue);
    storeOutcome(result == host::SmsResult::Sent ? 1 : 2);
}

int waitForSMSOutcome()
{
    std::unique_lock lock(outcomeMutex);
    outcomeStored.wait(lock, [] { return smsDelegateValue.load() != -1; });
    return smsDelegateValue.load();
}

int sendBinarySMS(const char* address, int port, const signed char* bytes, int length)
{
    const std::string& dataDir = platform::shellContext().dataDir;
    if (!address || (!bytes && length > 0) || length < 0 || dataDir.empty())
        return 2;
    host::SmsOutbox outbox(dataDir);
    std::string payload = bytes ? std::string(reinterpret_cast<const char*>(bytes), size_t(length)) : std::string();
    return outbox.sendBinary(address, port, payload) == host::SmsResult::Sent ? 1 : 2;
}

bool canSendSMS() { return true; }
