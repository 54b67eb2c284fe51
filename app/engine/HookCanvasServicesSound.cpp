// The canvas's sound operations (the sound channels do the work), vibration and the backlight.
#include "AppMidlet.h"
#include "HookCanvas.h"
#include "javax/microedition/lcdui/Display.h"

using javax::microedition::lcdui::Display;

// Ignores its argument and does nothing.
void HookCanvas::keepTheLightOn(long long) { }

bool HookCanvas::vibrate(int ms)
{
    bool done = false;
    // The device is asked only when the compile-time flag is set and a display exists; otherwise
    // the result stays false.
    if constexpr (PARAM_VZ_SOUND_VIBRATION_ACCESSIBLE) {
        if (JavaPtr<Display> display = AppMidlet::display.load())
            done = display->vibrate(ms);
    }
    // The end time is recorded whether or not the device vibrated: ms below 1 clears it to 0, and
    // ms = 200 sets it 200 past currentTime().
    vibration_end_time.store(ms < 1 ? 0 : currentTime() + ms);
    return done;
}

// The remaining sound operations go to the sounds member and return its results unchanged.
int HookCanvas::loadSound(int id) { return sounds.loadSound(id); }

void HookCanvas::unloadSound(int id) { sounds.unloadSound(id); }

void HookCanvas::setVolume(int level) { sounds.setVolume(level); }

void HookCanvas::_FuSeD_mThD_1_playSound(int id, int priority, int loopCount)
{
    // Playing and resuming share playResumeSound, told apart by the resume flag; resumeSound
    // passes -1 for priority and loop count.
    playResumeSound(id, priority, loopCount, false);
}

void HookCanvas::stopSound(int id) { sounds.stopSound(id); }

void HookCanvas::stopAllSounds() { sounds.stopAllSounds(); }

bool HookCanvas::resumeSound(int id) { return playResumeSound(id, -1, -1, true); }

void HookCanvas::pauseSound(int id) { sounds.pauseSound(id); }

// A static SoundChannels call, not made through the sounds member.
void HookCanvas::beep() { engine::sound::SoundChannels::beep(); }

int HookCanvas::alreadyLoadedChannel(int id) { return sounds.alreadyLoadedChannel(id); }

bool HookCanvas::playResumeSound(int id, int priority, int loopCount, bool resume)
{
    return sounds.playResumeSound(id, priority, loopCount, resume);
}

void HookCanvas::stopSoundChannel(int channel) { sounds.stopSoundChannel(channel); }

void HookCanvas::cleanUpPlayerFromChannel(int channel) { sounds.cleanUpPlayerFromChannel(channel); }

// Player events change nothing here: a sound that has played out is simply started again next time.
void HookCanvas::playerUpdate(JavaPtr<javax::microedition::media::Player, true>, JavaPtr<java::lang::String, true>,
    JavaPtr<java::lang::Object, true>)
{
}

void HookCanvas::createPlayerAndPrefetch(int channel) { sounds.createPlayerAndPrefetch(channel); }

bool HookCanvas::isPrefetchedOrStarted(int state) { return engine::sound::SoundChannels::isPrefetchedOrStarted(state); }
