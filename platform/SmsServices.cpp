#include "PlatformServices.h"
#include "host/SmsOutbox.h"
#include "platform/ShellContext.h"

const char* smsAddressValue = nullptr;
const char* smsMessageValue = nullptr;
std::atomic<int> smsDelegateValue { 0 };

// The message goes to the outbox on the calling thread and the result is set before returning: a waiting
// caller always sees 1 or 2, never a value that stays pending.
void sendSMS()
{
    const std::string& dataDir = platform::shellContext().dataDir;
    if (!smsAddressValue || !smsMessageValue || dataDir.empty()) {
        smsDelegateValue.store(2);
        return;
    }
    host::SmsOutbox outbox(dataDir);
    host::SmsResult result = outbox.send(smsAddressValue, smsMessageValue);
    smsDelegateValue.store(result == host::SmsResult::Sent ? 1 : 2);
}

bool canSendSMS() { return true; }
