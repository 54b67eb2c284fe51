#pragma once
// The device services the runtime's libraries and the application reach through plain functions.
#include <atomic>

// The locale's identifier ("en_US"); the text stays valid for the life of the program.
const char* getLocale();
bool isRetinaDisplay();
bool isIPad();
bool isIPhone();

// Runs the application's native hook for callback_value (0 text overlay start, 1 stop, 2 view set-up,
// 3 view replace). The hook does nothing in this build, so it runs at once on the calling thread.
extern std::atomic<int> callback_value;
void objcThreadHook();
void objcNativeHook();

// Hands a URL to the system's opener. False when the text does not form a URL or no opener could start.
bool URLplatformRequest(const char* url);

// Location fixes reach the location library on the main thread while updates run.
void startLocationManager();
void stopLocationManager();

// The SMS composer's stand-in: the caller sets the address and body (UTF-8, owned by the caller) and
// smsDelegateValue to -1, calls sendSMS and waits until the value is 1 (sent) or 2 (failed); it always ends
// at one of them. The composer is presented through the root view controller (the outbox of the data
// directory); a build without one reports 2 and sends nothing.
extern const char* smsAddressValue;
extern const char* smsMessageValue;
extern std::atomic<int> smsDelegateValue;
void sendSMS();
void modalSendSMS();
void sendSMSHandler();
bool canSendSMS();
// Blocks until the composer has stored 1 or 2 in smsDelegateValue and gives that value; the composer's
// completion wakes it on whichever thread it runs.
int waitForSMSOutcome();
// A binary message to the outbox, written before this returns: 1 stored, 2 failed.
int sendBinarySMS(const char* address, int port, const signed char* bytes, int length);
