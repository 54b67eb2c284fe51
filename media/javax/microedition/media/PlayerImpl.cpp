/*
 * Implements Player over one platform player that does the audio. The API state runs UNREALIZED,
 * REALIZED, PREFETCHED, STARTED, with CLOSED final, while m_playState follows the platform, and
 * state changes bump m_serial. Each operation changes state under m_mutex, notifies listeners
 * unlocked, then applies a follow-up play state only if m_serial has not moved. tick() ends and
 * loops sounds, while close() and canBeDeleted() tear a player down in two steps.
 */
#include "javax/microedition/media/PlayerImpl.h"

#include "java/io/InputStream.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/Long.h"
#include "javax/microedition/media/Manager.h"
#include "javax/microedition/media/MediaException.h"
#include "javax/microedition/media/control/ToneControlImpl.h"
#include "javax/microedition/media/control/VolumeControlImpl.h"

namespace javax::microedition::media {

using ::java::lang::IllegalStateException;
using ::java::lang::Object;
using ::java::lang::String;

namespace {

    JavaPtr<Object, true> boxed(long long value) { return jnew<::java::lang::Long>(value); }

} // namespace

// Frees the platform player unless canBeDeleted already did and left the pointer null.
PlayerImpl::~PlayerImpl()
{
    delete m_platformPlayer;
    m_platformPlayer = nullptr;
}

PlayerImpl* PlayerImpl::TOLVinvokeconstructor(JavaPtr<::java::io::InputStream, true> stream)
{
    Object::TOLVinvokeconstructor();
    // A null stream or a non-positive available() gives an empty array, so the loop never runs and
    // a null stream is never read.
    int n = stream ? stream->available() : 0;
    m_soundData = new JArray<signed char>(n > 0 ? n : 0);
    // A stream may deliver its bytes in several reads.
    int got = 0;
    while (got < m_soundData->length) {
        const int r = stream->read(m_soundData, got, m_soundData->length - got);
        // A zero or negative count ends reading, so a stream that delivers less than available()
        // cannot loop forever.
        if (r <= 0)
            break;
        got += r;
    }
    init();
    return this;
}

PlayerImpl* PlayerImpl::TOLVinvokeconstructor(JavaPtr<JArray<signed char>, true> data)
{
    Object::TOLVinvokeconstructor();
    m_soundData = data;
    init();
    return this;
}

// Resets to UNREALIZED, idle, one pass, no listeners or controls, and a fresh platform player fed
// the bytes (null and 0 when there are none); m_serial is left alone.
void PlayerImpl::init()
{
    Lock lock(m_mutex);
    m_playState = PLAY_IDLE;
    m_state = UNREALIZED;
    m_closing = false;
    m_loopCount = 1;
    m_listeners = new JArray<JavaPtr<PlayerListener, true>>(0);
    m_toneControl = nullptr;
    m_volumeControl = nullptr;
    delete m_platformPlayer;
    m_platformPlayer = createPlatformPlayer();
    const bool hasBytes = m_soundData && m_soundData->length > 0;
    m_platformPlayer->setSoundData(
        hasBytes ? m_soundData->span() : nullptr, hasBytes ? static_cast<long long>(m_soundData->length) : 0);
}

// Reads one slot per step under the mutex, so listeners run unlocked and may add, remove or call
// back into the player; emptied slots are skipped.
void PlayerImpl::sendEvent(const JavaPtr<String, true>& event, const JavaPtr<Object, true>& data)
{
    // Keeps the player alive through delivery even if listeners drop every other reference.
    JavaPtr<Player, true> self(this);
    for (int i = 0;; ++i) {
        // Held by a count of its own, so a listener that removes itself lives until its call returns.
        JavaPtr<PlayerListener, true> listener;
        {
            Lock lock(m_mutex);
            if (!m_listeners || i >= m_listeners->length)
                return;
            listener = m_listeners->data[i];
        }
        if (listener)
            listener->playerUpdate(self, event, data);
    }
}

// Example: start() takes serial 7; if a listener calls stop() before this runs, m_serial is past 7
// and PLAY_PLAYING does not overwrite the pause.
void PlayerImpl::setPlayStateAfterEvent(unsigned serial, int playState)
{
    Lock lock(m_mutex);
    if (m_serial != serial)
        return;
    m_playState = playState;
    ++m_serial;
}

void PlayerImpl::realizeLocked()
{
    if (m_state == CLOSED)
        throw IllegalStateException();
    if (m_state == UNREALIZED) {
        m_state = REALIZED;
        ++m_serial;
    }
}

// From UNREALIZED it passes through REALIZED, bumping m_serial twice; PREFETCHED and STARTED stay
// as they are.
void PlayerImpl::prefetchLocked()
{
    if (m_state == CLOSED)
        throw IllegalStateException();
    if (m_state == UNREALIZED)
        realizeLocked();
    if (m_state != STARTED && m_state != PREFETCHED) {
        m_state = PREFETCHED;
        ++m_serial;
    }
}

void PlayerImpl::realize()
{
    Lock lock(m_mutex);
    realizeLocked();
}

void PlayerImpl::prefetch()
{
    Lock lock(m_mutex);
    prefetchLocked();
}

void PlayerImpl::start() { start(false); }

// tick() passes restart true so its replay is not skipped by the STARTED check.
void PlayerImpl::start(bool restart)
{
    Lock lock(m_mutex);
    if (m_state == STARTED && !restart)
        return;
    if (m_state == CLOSED)
        throw IllegalStateException();
    if (m_state == UNREALIZED || m_state == REALIZED)
        prefetchLocked();
    bool ok = false;
    long long data = 0;
    if (m_platformPlayer) {
        if (m_playState == PLAY_PAUSED) {
            ok = m_platformPlayer->resumePlayback();
            data = m_platformPlayer->getPlaybackPos();
        } else {
            ok = m_platformPlayer->playSoundData();
        }
    }
    // On failure the API state is left as prefetch set it and only the play state records the
    // failure.
    if (!ok) {
        m_playState = PLAY_FAILED;
        ++m_serial;
        throw MediaException();
    }
    // Listeners see STARTED before PLAY_PLAYING is set.
    m_state = STARTED;
    const unsigned serial = ++m_serial;
    lock.unlock();
    sendEvent(PlayerListener::STARTED, boxed(data));
    setPlayStateAfterEvent(serial, PLAY_PLAYING);
}

void PlayerImpl::stop()
{
    Lock lock(m_mutex);
    // During sound system shutdown a closed or failing player stops quietly instead of throwing.
    if (m_state == CLOSED) {
        if (Manager::soundSystemTerminating())
            return;
        throw IllegalStateException();
    }
    if (m_state != STARTED)
        return;
    if (!m_platformPlayer || !m_platformPlayer->pausePlayback()) {
        m_playState = PLAY_FAILED;
        ++m_serial;
        if (Manager::soundSystemTerminating())
            return;
        throw MediaException();
    }
    m_state = PREFETCHED;
    // Read before unlocking so STOPPED carries the paused position.
    const long long t = getMediaTimeLocked();
    const unsigned serial = ++m_serial;
    lock.unlock();
    sendEvent(PlayerListener::STOPPED, boxed(t));
    setPlayStateAfterEvent(serial, PLAY_PAUSED);
}

// A playing or paused player whose platform has no unfinished playback task has ended: it returns
// to PREFETCHED and idle and sends END_OF_MEDIA. A sound that was playing restarts while loops
// remain: a count of 3 restarts at 2 and at 1, plays three times and leaves 1 for later starts,
// while -1 loops forever.
void PlayerImpl::tick()
{
    Lock lock(m_mutex);
    if (!m_platformPlayer || (m_playState != PLAY_PLAYING && m_playState != PLAY_PAUSED) || m_closing)
        return;
    if (m_platformPlayer->hasIncompletePlaybackTask())
        return;
    const int previous = m_playState;
    m_state = PREFETCHED;
    m_playState = PLAY_IDLE;
    ++m_serial;
    const long long t = getMediaTimeLocked();
    lock.unlock();
    sendEvent(PlayerListener::END_OF_MEDIA, boxed(t));

    lock.lock();
    // Read after the event, so a listener's setLoopCount on END_OF_MEDIA decides this restart.
    const bool again = previous != PLAY_PAUSED && (m_loopCount > 1 || m_loopCount == -1);
    if (again && m_loopCount != -1)
        --m_loopCount;
    lock.unlock();
    if (!again)
        return;
    try {
        start(true);
    } catch (::java::lang::Exception&) {
        // A looping sound that cannot restart just stays stopped.
    }
}

// -1 loops without end; other negative counts play once, since tick() restarts only above 1 or at
// -1.
void PlayerImpl::setLoopCount(int count)
{
    Lock lock(m_mutex);
    if (m_state == CLOSED || m_state == STARTED)
        throw IllegalStateException();
    if (count == 0)
        throw ::java::lang::IllegalArgumentException();
    m_loopCount = count;
}

long long PlayerImpl::setMediaTime(long long now)
{
    Lock lock(m_mutex);
    if (m_state == CLOSED || m_state == UNREALIZED)
        throw IllegalStateException();
    if (!m_platformPlayer)
        throw MediaException();
    // Negative times clamp to 0; -1 from the platform means failure.
    const long long r = m_platformPlayer->seekToTime(now < 0 ? 0 : now);
    if (r == -1)
        throw MediaException();
    return r;
}

// Caller holds m_mutex. Answers -1 without a platform player, 0 when no playback task runs, and
// otherwise the platform position.
long long PlayerImpl::getMediaTimeLocked()
{
    if (!m_platformPlayer)
        return -1;
    if (!m_platformPlayer->hasIncompletePlaybackTask())
        return 0;
    return m_platformPlayer->getPlaybackPos();
}

long long PlayerImpl::getMediaTime()
{
    Lock lock(m_mutex);
    if (m_state == CLOSED)
        throw IllegalStateException();
    return getMediaTimeLocked();
}

long long PlayerImpl::getDuration()
{
    Lock lock(m_mutex);
    if (m_state == CLOSED)
        throw IllegalStateException();
    return TIME_UNKNOWN;
}

int PlayerImpl::getState()
{
    Lock lock(m_mutex);
    return m_state;
}

JavaPtr<String, true> PlayerImpl::getContentType() { return new String(); }

JavaPtr<TimeBase, true> PlayerImpl::getTimeBase() { return nullptr; }

void PlayerImpl::setTimeBase(JavaPtr<TimeBase, true>) { }

// Full or short names select volume or tone; each control is made once and cached, holding this
// player until close() detaches it. Other names give null.
JavaPtr<Control, true> PlayerImpl::getControl(JavaPtr<String, true> controlType)
{
    Lock lock(m_mutex);
    if (m_state == CLOSED || m_state == UNREALIZED)
        throw IllegalStateException();
    if (!controlType)
        return nullptr;
    if (controlType->equals(jstr("javax.microedition.media.control.VolumeControl"))
        || controlType->equals(jstr("VolumeControl"))) {
        if (!m_volumeControl) {
            m_volumeControl = new control::VolumeControlImpl();
            m_volumeControl->TOLVinvokeconstructor(JavaPtr<PlayerImpl, true>(this));
        }
        return m_volumeControl;
    }
    if (controlType->equals(jstr("javax.microedition.media.control.ToneControl"))
        || controlType->equals(jstr("ToneControl"))) {
        if (!m_toneControl) {
            m_toneControl = new control::ToneControlImpl();
            m_toneControl->TOLVinvokeconstructor(JavaPtr<PlayerImpl, true>(this));
        }
        return m_toneControl;
    }
    return nullptr;
}

JavaPtr<JArray<JavaPtr<Control, true>>, true> PlayerImpl::getControls()
{
    Lock lock(m_mutex);
    if (m_state == CLOSED || m_state == UNREALIZED)
        throw IllegalStateException();
    return nullptr;
}

// Null and duplicates are ignored; a newcomer fills the highest empty slot, or else is appended:
// with A, empty, B, empty it takes index 3.
void PlayerImpl::addPlayerListener(JavaPtr<PlayerListener, true> playerListener)
{
    Lock lock(m_mutex);
    if (m_state == CLOSED || m_state == STARTED)
        throw IllegalStateException();
    if (!playerListener)
        return;
    JArray<JavaPtr<PlayerListener, true>>& list = *m_listeners;
    int lastFree = -1;
    for (int i = 0; i < list.length; ++i) {
        if (list.data[i] == playerListener)
            return;
        if (!list.data[i])
            lastFree = i;
    }
    if (lastFree >= 0)
        list.data[lastFree] = playerListener;
    else
        list.append(playerListener);
}

// The array is not resized, so a running sendEvent keeps valid indices; removed outlives the lock,
// so the listener is released unlocked.
void PlayerImpl::removePlayerListener(JavaPtr<PlayerListener, true> playerListener)
{
    JavaPtr<PlayerListener, true> removed;
    Lock lock(m_mutex);
    if (!m_listeners || !playerListener)
        return;
    JArray<JavaPtr<PlayerListener, true>>& list = *m_listeners;
    for (int i = 0; i < list.length; ++i) {
        if (list.data[i] == playerListener) {
            removed = std::move(list.data[i]);
            return;
        }
    }
}

// After marking CLOSED, each listener gets CLOSED unlocked and its slot is emptied unless it
// changed during the call. The platform player is destroyed here but deleted only by canBeDeleted
// or the destructor.
void PlayerImpl::close()
{
    // Dropping the controls below may release the last count the caller did not hold itself.
    JavaPtr<PlayerImpl, true> self(this);
    Lock lock(m_mutex);
    if (m_state == CLOSED)
        return;
    m_closing = true;
    m_state = CLOSED;
    ++m_serial;
    lock.unlock();

    JavaPtr<Player, true> asPlayer(this);
    for (int i = 0;; ++i) {
        JavaPtr<PlayerListener, true> listener;
        {
            Lock step(m_mutex);
            if (!m_listeners || i >= m_listeners->length)
                break;
            listener = m_listeners->data[i];
        }
        if (!listener)
            continue;
        listener->playerUpdate(asPlayer, PlayerListener::CLOSED, nullptr);
        Lock step(m_mutex);
        if (i < m_listeners->length && m_listeners->data[i] == listener)
            m_listeners->data[i] = nullptr;
    }

    JavaPtr<control::ToneControlImpl, true> tone;
    JavaPtr<control::VolumeControlImpl, true> volume;
    lock.lock();
    tone = std::move(m_toneControl);
    volume = std::move(m_volumeControl);
    if (m_platformPlayer)
        m_platformPlayer->destroy();
    lock.unlock();
    // Each control holds the player; detaching them ends the cycle from both sides.
    if (tone)
        tone->notifyParentClosed();
    if (volume)
        volume->notifyParentClosed();
}

void PlayerImpl::deallocate()
{
    Lock lock(m_mutex);
    if (m_state == CLOSED)
        throw IllegalStateException();
    // stop() takes the lock itself; another thread may close the player in that gap, hence the
    // check after it.
    if (m_state == STARTED) {
        lock.unlock();
        stop();
        lock.lock();
        if (m_state != CLOSED) {
            m_state = REALIZED;
            ++m_serial;
        }
    } else if (m_state == PREFETCHED) {
        m_state = REALIZED;
        ++m_serial;
    }
}

// The event carries the volume control, null if it was never requested, and is sent only on
// success.
bool PlayerImpl::setVolume(int level)
{
    Lock lock(m_mutex);
    if (!m_platformPlayer)
        return false;
    const bool ok = m_platformPlayer->setVolume(level);
    JavaPtr<Object, true> control = m_volumeControl;
    lock.unlock();
    if (ok)
        sendEvent(PlayerListener::VOLUME_CHANGED, control);
    return ok;
}

int PlayerImpl::getVolume()
{
    Lock lock(m_mutex);
    if (!m_platformPlayer)
        return -1;
    return m_platformPlayer->getVolume();
}

// Only a closed player whose platform agrees is freed; released outlives the lock, so the sound
// data is dropped unlocked.
bool PlayerImpl::canBeDeleted()
{
    JavaPtr<JArray<signed char>, true> released;
    Lock lock(m_mutex);
    if (!m_platformPlayer)
        return true;
    if (m_state != CLOSED || !m_platformPlayer->canBeDeleted())
        return false;
    delete m_platformPlayer;
    m_platformPlayer = nullptr;
    released = std::move(m_soundData);
    return true;
}

// Pauses without touching m_state or m_playState, so no STOPPED event is sent.
void PlayerImpl::interruptPause()
{
    Lock lock(m_mutex);
    if (!m_platformPlayer)
        return;
    m_platformPlayer->pausePlayback();
    m_platformPlayer->markInterrupted();
}

int PlayerImpl::loopCount()
{
    Lock lock(m_mutex);
    return m_loopCount;
}

int PlayerImpl::playState()
{
    Lock lock(m_mutex);
    return m_playState;
}

} // namespace javax::microedition::media
