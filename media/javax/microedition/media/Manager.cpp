/*
 * Keeps every live player in a shared, growable table of slots guarded by tableMutex, and creates
 * players from streams or file paths. Readers take a snapshot of the occupied slots under the lock
 * and then call the players with the lock released. tick drives each player and frees the slots of
 * players that can be deleted. tidyUp closes every player at shutdown, may wait for them to let go
 * of their audio, then drops the table. Static set-up and tear-down set and clear the two device
 * locators.
 */
#include "javax/microedition/media/Manager.h"

#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/io/IOException.h"
#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/media/PlayerImpl.h"
#include "javax/microedition/media/protocol/DataSource.h"
#include "platform/BuildConstants.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace javax::microedition::media {

using ::java::lang::String;

JavaPtr<Manager::PlayerTable, true> Manager::players;
std::atomic<bool> Manager::terminating { false };
JavaPtr<String, true> Manager::MIDI_DEVICE_LOCATOR;
JavaPtr<String, true> Manager::TONE_DEVICE_LOCATOR;

// Set while Manager::tick runs, so a tick entered again from a listener returns at once.
std::atomic<bool> manager_tick_recursion_check { false };

namespace {

    // Size of the first table; after that the table grows by one slot whenever every slot is full.
    constexpr int kInitialSlots = 100;
    // A player that never lets go of its audio must not hold tear-down forever.
    constexpr auto kTidyUpWaitLimit = std::chrono::seconds(2);

    std::mutex tableMutex;

    using Slot = std::pair<int, JavaPtr<PlayerImpl, true>>;

    // Copies the occupied slots with their indices under the lock; the copied pointers keep each
    // player alive while the caller works without the lock.
    std::vector<Slot> snapshot()
    {
        std::vector<Slot> slots;
        std::lock_guard lock(tableMutex);
        if (!Manager::players)
            return slots;
        Manager::PlayerTable& table = *Manager::players;
        for (int i = 0; i < table.length; ++i) {
            if (table.data[i])
                slots.emplace_back(i, table.data[i]);
        }
        return slots;
    }

    // Clears the slot only if it still holds the same player, so a slot reused since the snapshot
    // is left alone. The player is moved into dropped, declared before the lock, so it is released
    // after the lock is.
    void clearSlot(const Slot& slot)
    {
        JavaPtr<PlayerImpl, true> dropped;
        std::lock_guard lock(tableMutex);
        if (!Manager::players || slot.first >= Manager::players->length)
            return;
        JavaPtr<PlayerImpl, true>& held = Manager::players->data[slot.first];
        if (held == slot.second)
            dropped = std::move(held);
    }

    // Needs tableMutex held. A missing table is created and slot 0 handed out; otherwise the first
    // empty slot, or a new one appended, e.g. a full table of 100 returns 100.
    int findUnusedSlotLocked()
    {
        if (!Manager::players) {
            Manager::players = new Manager::PlayerTable(kInitialSlots);
            return 0;
        }
        Manager::PlayerTable& table = *Manager::players;
        for (int i = 0; i < table.length; ++i) {
            if (!table.data[i])
                return i;
        }
        const int slot = table.length;
        table.append(nullptr);
        return slot;
    }

} // namespace

void Manager::Manager_staticInit()
{
    MIDI_DEVICE_LOCATOR = jstr("device://midi");
    TONE_DEVICE_LOCATOR = jstr("device://tone");
}

// The table is moved out under the lock and released only once the lock is gone, when table leaves
// scope.
void Manager::Manager_staticDestroy()
{
    MIDI_DEVICE_LOCATOR = nullptr;
    TONE_DEVICE_LOCATOR = nullptr;
    JavaPtr<PlayerTable, true> table;
    {
        std::lock_guard lock(tableMutex);
        table = std::move(players);
    }
}

int Manager::findUnusedSlot()
{
    std::lock_guard lock(tableMutex);
    return findUnusedSlotLocked();
}

// The second argument is ignored. The player enters the table only after its constructor returns,
// so a constructor that throws leaves the table untouched.
JavaPtr<Player, true> Manager::createPlayer(JavaPtr<::java::io::InputStream, true> stream, JavaPtr<String, true>)
{
    // The sound is read and decoded before a slot is taken, so the table is never locked for that long and
    // two creating threads cannot be handed the same slot.
    JavaPtr<PlayerImpl, true> player = new PlayerImpl();
    player->TOLVinvokeconstructor(stream);
    std::lock_guard lock(tableMutex);
    const int slot = findUnusedSlotLocked();
    // findUnusedSlotLocked has just made sure the table exists.
    players->data[slot] = player;
    return player;
}

JavaPtr<Player, true> Manager::createPlayer(JavaPtr<String, true> locator)
{
    if (!locator)
        throw ::java::lang::IllegalArgumentException();
    // The locator is used as a file path as it stands; a file that does not open throws
    // IOException.
    JavaPtr<::java::io::File, true> file = jnew<::java::io::File>(locator);
    JavaPtr<::java::io::FileInputStream, true> stream = jnew<::java::io::FileInputStream>(file);
    if (!stream->opened)
        throw ::java::io::IOException();
    return createPlayer(JavaPtr<::java::io::InputStream, true>(stream), nullptr);
}

// Data sources are not supported: this overload always throws.
JavaPtr<Player, true> Manager::createPlayer(JavaPtr<protocol::DataSource, true>) { throw ::java::io::IOException(); }

void Manager::tick()
{
    bool expected = false;
    // Only the caller that flips the flag from false goes on; a nested or concurrent tick returns.
    // Reset clears the flag on every exit, exceptions included.
    if (!manager_tick_recursion_check.compare_exchange_strong(expected, true))
        return;
    struct Reset {
        ~Reset() { manager_tick_recursion_check = false; }
    } reset;
    for (const Slot& slot : snapshot()) {
        // A player that can be deleted loses its slot instead of being ticked.
        if (slot.second->canBeDeleted())
            clearSlot(slot);
        else
            slot.second->tick();
    }
}

void Manager::tidyUp()
{
    // Set first, so soundSystemTerminating is already true while the players close.
    terminating = true;
    for (const Slot& slot : snapshot())
        slot.second->close();
    // Zero keeps the closed players in their slots until Manager_staticDestroy.
    if (APP_TERMINATION_CLEANUP == 0)
        return;
    // Checks every millisecond until each slot is cleared or two seconds pass; players still
    // pending at the deadline go out with the table.
    const auto deadline = std::chrono::steady_clock::now() + kTidyUpWaitLimit;
    for (;;) {
        bool pending = false;
        for (const Slot& slot : snapshot()) {
            if (slot.second->canBeDeleted())
                clearSlot(slot);
            else
                pending = true;
        }
        if (!pending || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The table is released outside the lock, as in Manager_staticDestroy.
    JavaPtr<PlayerTable, true> table;
    {
        std::lock_guard lock(tableMutex);
        table = std::move(players);
    }
}

// Each live player pauses for an interruption; no slot is cleared.
void Manager::pauseAllSounds()
{
    for (const Slot& slot : snapshot())
        slot.second->interruptPause();
}

bool Manager::soundSystemTerminating() { return terminating; }

// Tones are accepted and ignored.
void Manager::playTone(int, int, int) { }

// Reports no content types as an empty array, not null.
JavaPtr<JArray<JavaPtr<String, true>>, true> Manager::getSupportedContentTypes(JavaPtr<String, true>)
{
    return new JArray<JavaPtr<String, true>>(0);
}

JavaPtr<JArray<JavaPtr<String, true>>, true> Manager::getSupportedProtocols(JavaPtr<String, true>)
{
    return new JArray<JavaPtr<String, true>>(0);
}

} // namespace javax::microedition::media
