#pragma once
#include "JArray.h"
#include "java/lang/String.h"
#include "javax/microedition/media/Player.h"

#include <atomic>

namespace java::io {
class InputStream;
}

namespace javax::microedition::media {

class PlayerImpl;
namespace protocol {
    class DataSource;
}

// Creates players and keeps each in one process-wide table, which the ticker polls once per pass.
//
// The table is shared by the creating thread, the ticker and the thread that reports a lost audio device.
// It is changed only under its mutex; every walk copies the references it needs under the mutex and calls
// the players outside it, and clearing a slot first checks that the slot still holds the same player.
class Manager : public ::java::lang::Object {
public:
    TOLV_CLASS(Manager, "javax.microedition.media.Manager", ::java::lang::Object)
    Manager* TOLVinvokeconstructor()
    {
        Object::TOLVinvokeconstructor();
        return this;
    }

    using PlayerTable = JArray<JavaPtr<PlayerImpl, true>>;

    static JavaPtr<PlayerTable, true> players;
    static std::atomic<bool> terminating;
    static JavaPtr<::java::lang::String, true> MIDI_DEVICE_LOCATOR;
    static JavaPtr<::java::lang::String, true> TONE_DEVICE_LOCATOR;

    static void Manager_staticInit();
    static void Manager_staticDestroy();

    static JavaPtr<Player, true> createPlayer(
        JavaPtr<::java::io::InputStream, true> stream, JavaPtr<::java::lang::String, true> type);
    static JavaPtr<Player, true> createPlayer(JavaPtr<::java::lang::String, true> locator);
    static JavaPtr<Player, true> createPlayer(JavaPtr<protocol::DataSource, true> source);
    static int findUnusedSlot();
    static void tick();
    static void tidyUp();
    static void pauseAllSounds();
    static bool soundSystemTerminating();
    static void playTone(int note, int duration, int volume);
    static JavaPtr<JArray<JavaPtr<::java::lang::String, true>>, true> getSupportedContentTypes(
        JavaPtr<::java::lang::String, true> protocol);
    static JavaPtr<JArray<JavaPtr<::java::lang::String, true>>, true> getSupportedProtocols(
        JavaPtr<::java::lang::String, true> contentType);
};

} // namespace javax::microedition::media
