#include "PlatformServices.h"
#include "host/SmsOutbox.h"
#include "java/io/FilePaths.h"
#include "platform/BuildConstants.h"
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

// The composer is presented from the root view controller, on the calling thread: the caller cannot be the
// main thread waiting on itself. A waiting caller always sees 1 or 2, never a value that stays pending.
void sendSMS() { modalSendSMS(); }

void modalSendSMS()
{
    if (!canSendSMS()) {
        storeOutcome(2);
        return;
    }
    sendSMSHandler();
}

// Without a root view controller (a build that adds its views to the window directly) nothing can present the
// composer, so nothing is sent and the caller is told so at once instead of waiting for a result that never
// comes.
void sendSMSHandler()
{
    platform::ShellContext& context = platform::shellContext();
    host::RootViewController* root = USE_VIEW_CONTROLLER ? context.uiViewControllerHolder.get() : nullptr;
    if (!root || !smsAddressValue || !smsMessageValue) {
        storeOutcome(2);
        return;
    }
    host::SmsResult result = root->presentComposer(context.dataDir, saveDirFd(), smsAddressValue, smsMessageValue);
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
    host::SmsOutbox outbox(dataDir, saveDirFd());
    std::string payload = bytes ? std::string(reinterpret_cast<const char*>(bytes), size_t(length)) : std::string();
    return outbox.sendBinary(address, port, payload) == host::SmsResult::Sent ? 1 : 2;
}

bool canSendSMS() { return true; }
