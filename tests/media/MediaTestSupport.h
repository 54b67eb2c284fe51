/*
 * Provides shared test support for the media tests. RecordingListener records every event with its
 * Long data and raw pointers for identity checks. ScriptedPlatformPlayer stands in for the
 * platform back end, with flags tests set and counters they read. Its static latest and alive
 * tally instances across a test. initStatics resets the library statics, and the remaining helpers
 * build byte arrays, streams, players from those streams, and mono 16-bit WAV bytes.
 */
#pragma once
// Shared pieces of the media tests: a listener that records what it hears, a scripted platform player, the
// library statics, and sounds built in memory.
#include "java/io/ByteArrayInputStream.h"
#include "java/lang/Long.h"
#include "javax/microedition/media/AbstractPlatformPlayer.h"
#include "javax/microedition/media/Manager.h"
#include "javax/microedition/media/PlayerImpl.h"
#include "javax/microedition/media/PlayerListener.h"
#include "javax/microedition/media/control/MetaDataControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace mediatest {

using namespace javax::microedition::media;
using java::lang::Object;
using java::lang::String;

// Marks events whose data was not a Long, chosen apart from the 0 and -1 that events actually
// carry.
constexpr long long kNoData = LLONG_MIN;

// The raw pointers hold no reference and serve only for identity comparisons in the tests.
struct Heard {
    std::string event;
    long long data; // kNoData when the data was null or not a Long
    String* eventObject;
    Object* dataObject;
    Player* player;
};

class RecordingListener : public Object, public virtual PlayerListener {
public:
    TOLV_CLASS(RecordingListener, "mediatest.RecordingListener", Object, PlayerListener)

    // Events may arrive on any thread.
    std::mutex mutex;
    std::vector<Heard> heard;
    // Runs after the event is recorded.
    std::function<void(JavaPtr<Player>, const std::string&)> onEvent;

    // Unboxes the data if it is a Long, records under the lock, and then runs onEvent after the
    // lock is released, so the callback can call names() or last() without deadlocking on the
    // non-recursive mutex.
    void playerUpdate(JavaPtr<Player> player, JavaPtr<String> event, JavaPtr<Object> data) override
    {
        JavaPtr<java::lang::Long> boxed = java_cast<java::lang::Long>(data);
        const long long value = boxed ? boxed->longValue() : kNoData;
        {
            std::lock_guard lock(mutex);
            heard.push_back({ event->val(), value, event.get(), data.get(), player.get() });
        }
        if (onEvent)
            onEvent(player, event->val());
    }

    std::vector<std::string> names()
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const Heard& h : heard)
            out.push_back(h.event);
        return out;
    }
    std::string last()
    {
        std::lock_guard lock(mutex);
        // Gives an empty string when nothing has been heard.
        return heard.empty() ? "" : heard.back().event;
    }
};

// A platform player whose every answer the test sets. It answers like the real back end: playing makes it busy,
// pausing and the end of the sound make it idle.
class ScriptedPlatformPlayer : public AbstractPlatformPlayer {
public:
    // latest is the most recently constructed instance and is cleared only if the one being
    // destroyed is still that one; alive counts constructions minus destructions.
    static inline ScriptedPlatformPlayer* latest = nullptr;
    static inline int alive = 0;

    bool playOk = true;
    bool resumeOk = true;
    bool pauseOk = true;
    bool deletable = true;
    long long seekAnswer = 0;
    bool busy = false;
    bool destroyed = false;
    bool interrupted = false;
    // Starting value that getVolume returns until setVolume is called; the control test reads it
    // as 65535.
    unsigned short volume = 0xFFFF;
    std::vector<int> volumesSent;
    int plays = 0;
    int resumes = 0;
    int pauses = 0;

    ScriptedPlatformPlayer()
    {
        latest = this;
        ++alive;
    }
    ~ScriptedPlatformPlayer() override
    {
        if (latest == this)
            latest = nullptr;
        --alive;
    }

    // The sound has played out.
    void finish() { busy = false; }

    bool setSoundData(void*, long long) override { return true; }
    // Every call is counted, but only a successful play makes the player busy.
    bool playSoundData() override
    {
        ++plays;
        busy = playOk;
        return playOk;
    }
    // A refused pause leaves the player busy.
    bool pausePlayback() override
    {
        ++pauses;
        if (pauseOk)
            busy = false;
        return pauseOk;
    }
    bool resumePlayback() override
    {
        ++resumes;
        busy = resumeOk;
        return resumeOk;
    }
    // interrupted is never cleared here, so once marked the sound always looks unfinished to the
    // poll.
    bool hasIncompletePlaybackTask() override { return busy || interrupted; }
    long long seekToTime(long long) override { return seekAnswer; }
    long long getPlaybackPos() override { return -1; }
    bool setVolume(int level) override
    {
        // Keeps the low 16 bits as the readable volume but records the full level as sent.
        volume = static_cast<unsigned short>(level & 0xFFFF);
        volumesSent.push_back(level);
        return true;
    }
    unsigned short getVolume() override { return volume; }
    void destroy() override
    {
        busy = false;
        destroyed = true;
    }
    // Deletable only after destroy, and only while the test allows it.
    bool canBeDeleted() override { return destroyed && deletable; }
    void markInterrupted() override { interrupted = true; }
};

// Destroys before initialising so a table left by an earlier test is dropped, and clears
// terminating, which tidyUp sets.
inline void initStatics()
{
    Manager::Manager_staticDestroy();
    Manager::Manager_staticInit();
    Manager::terminating = false;
    PlayerListener::PlayerListener_staticInit();
    control::MetaDataControl_staticInit();
}

inline JavaPtr<JArray<signed char>> byteArray(const std::vector<uint8_t>& bytes)
{
    JavaPtr<JArray<signed char>> array = new JArray<signed char>(int(bytes.size()));
    // Skips memcpy for an empty vector, whose data pointer may be null.
    if (!bytes.empty())
        std::memcpy(array->span(), bytes.data(), bytes.size());
    return array;
}

inline JavaPtr<java::io::InputStream> streamOf(const std::vector<uint8_t>& bytes)
{
    return jnew<java::io::ByteArrayInputStream>(byteArray(bytes));
}

// The Manager's player for these bytes, as the class the tests poke at.
inline JavaPtr<PlayerImpl> createPlayer(const std::vector<uint8_t>& bytes = { 1, 2, 3 })
{
    // Defaults to a three-byte stream; the content type is ignored by Manager, as ManagerTest
    // shows.
    return java_cast<PlayerImpl>(Manager::createPlayer(streamOf(bytes), jstr("audio/x-wav")));
}

inline JavaPtr<RecordingListener> listenTo(const JavaPtr<PlayerImpl>& player)
{
    JavaPtr<RecordingListener> listener = new RecordingListener();
    player->addPlayerListener(listener);
    return listener;
}

// A mono 16-bit PCM WAV file.
inline std::vector<uint8_t> makeWav(int rate, const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    // Writes little-endian: put(0x1234, 2) pushes 0x34 then 0x12.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(t[i]));
    };
    // Two bytes per mono sample: 3 samples give 6 data bytes and a RIFF size of 42.
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    tag("RIFF");
    // The 36 counts the bytes after this field apart from the samples: 4 for WAVE, 8 for the fmt
    // header, 16 for the fmt body and 8 for the data header.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(uint32_t(rate), 4);
    // Byte rate is rate times 2 bytes per frame, followed by a block align of 2 and 16 bits per
    // sample.
    put(uint32_t(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (int16_t s : samples)
        put(uint16_t(s), 2);
    return out;
}

inline std::vector<uint8_t> constantWav(int frames, int16_t value, int rate = 44100)
{
    // frames copies of value.
    return makeWav(rate, std::vector<int16_t>(size_t(frames), value));
}

} // namespace mediatest
