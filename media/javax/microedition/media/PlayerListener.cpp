/*
 * Defines the event-name strings of PlayerListener and builds them from one table, so each
 * constant holds a single shared String that players pass as the event.
 */
#include "javax/microedition/media/PlayerListener.h"

namespace javax::microedition::media {

using ::java::lang::String;

JavaPtr<String, true> PlayerListener::CLOSED;
JavaPtr<String, true> PlayerListener::BUFFERING_STARTED;
JavaPtr<String, true> PlayerListener::BUFFERING_STOPPED;
JavaPtr<String, true> PlayerListener::DEVICE_AVAILABLE;
JavaPtr<String, true> PlayerListener::DEVICE_UNAVAILABLE;
JavaPtr<String, true> PlayerListener::DURATION_UPDATED;
JavaPtr<String, true> PlayerListener::END_OF_MEDIA;
JavaPtr<String, true> PlayerListener::ERROR;
JavaPtr<String, true> PlayerListener::RECORD_ERROR;
JavaPtr<String, true> PlayerListener::RECORD_STARTED;
JavaPtr<String, true> PlayerListener::RECORD_STOPPED;
JavaPtr<String, true> PlayerListener::SIZE_CHANGED;
JavaPtr<String, true> PlayerListener::STARTED;
JavaPtr<String, true> PlayerListener::STOPPED;
JavaPtr<String, true> PlayerListener::STOPPED_AT_TIME;
JavaPtr<String, true> PlayerListener::VOLUME_CHANGED;

namespace {
    // Pairs the address of one static with the text it is given.
    struct EventName {
        JavaPtr<String, true>* slot;
        const char* text;
    };
    // A constant left out of this table is never built and stays null.
    const EventName eventNames[] = {
        { &PlayerListener::CLOSED, "closed" },
        { &PlayerListener::BUFFERING_STARTED, "bufferingStarted" },
        { &PlayerListener::BUFFERING_STOPPED, "bufferingStopped" },
        { &PlayerListener::DEVICE_AVAILABLE, "deviceAvailable" },
        { &PlayerListener::DEVICE_UNAVAILABLE, "deviceUnavailable" },
        { &PlayerListener::DURATION_UPDATED, "durationUpdated" },
        { &PlayerListener::END_OF_MEDIA, "endOfMedia" },
        { &PlayerListener::ERROR, "error" },
        { &PlayerListener::RECORD_ERROR, "recordError" },
        { &PlayerListener::RECORD_STARTED, "recordStarted" },
        { &PlayerListener::RECORD_STOPPED, "recordStopped" },
        { &PlayerListener::SIZE_CHANGED, "sizeChanged" },
        { &PlayerListener::STARTED, "started" },
        { &PlayerListener::STOPPED, "stopped" },
        { &PlayerListener::STOPPED_AT_TIME, "stoppedAtTime" },
        { &PlayerListener::VOLUME_CHANGED, "volumeChanged" },
    };
} // namespace

// Until this runs every constant is null, so players would send null as the event name; it has to
// run before any playback.
void PlayerListener::PlayerListener_staticInit()
{
    for (const EventName& e : eventNames)
        *e.slot = jstr(e.text);
}

// Drops each string; a listener comparing by identity afterwards would see null events.
void PlayerListener::PlayerListener_staticDestroy()
{
    for (const EventName& e : eventNames)
        *e.slot = nullptr;
}

} // namespace javax::microedition::media
