/*
 * Declares the callback interface through which players report events: each call gets the player,
 * an event name from the constants below and event data, which PlayerImpl fills with a Long time
 * for STARTED, STOPPED and END_OF_MEDIA, the volume control for VOLUME_CHANGED and null for
 * CLOSED.
 */
#pragma once
#include "java/lang/String.h"

namespace javax::microedition::media {

// Only named here so playerUpdate can take a Player.
class Player;

class PlayerListener : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(PlayerListener, "javax.microedition.media.PlayerListener", ::java::lang::Smart)
    virtual void playerUpdate(JavaPtr<Player, true> player, JavaPtr<::java::lang::String, true> event,
        JavaPtr<::java::lang::Object, true> eventData)
        = 0;
    ~PlayerListener() override = default;

    // Events are sent with these very objects, so a listener may compare by identity.
    static JavaPtr<::java::lang::String, true> CLOSED;
    static JavaPtr<::java::lang::String, true> BUFFERING_STARTED;
    static JavaPtr<::java::lang::String, true> BUFFERING_STOPPED;
    static JavaPtr<::java::lang::String, true> DEVICE_AVAILABLE;
    static JavaPtr<::java::lang::String, true> DEVICE_UNAVAILABLE;
    static JavaPtr<::java::lang::String, true> DURATION_UPDATED;
    static JavaPtr<::java::lang::String, true> END_OF_MEDIA;
    static JavaPtr<::java::lang::String, true> ERROR;
    static JavaPtr<::java::lang::String, true> RECORD_ERROR;
    static JavaPtr<::java::lang::String, true> RECORD_STARTED;
    static JavaPtr<::java::lang::String, true> RECORD_STOPPED;
    static JavaPtr<::java::lang::String, true> SIZE_CHANGED;
    static JavaPtr<::java::lang::String, true> STARTED;
    static JavaPtr<::java::lang::String, true> STOPPED;
    static JavaPtr<::java::lang::String, true> STOPPED_AT_TIME;
    static JavaPtr<::java::lang::String, true> VOLUME_CHANGED;

    // Builds the constants; before it runs, and after staticDestroy, they are null.
    static void PlayerListener_staticInit();
    static void PlayerListener_staticDestroy();
};

} // namespace javax::microedition::media
