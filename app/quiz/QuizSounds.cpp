// The quiz's sound set: loaded and released as one block, played through the engine unless switched off.
#include "HookCanvas.h"
#include "quiz/QuizTrace.h"
#include <string>

namespace {

// In load order.
constexpr int kSoundSet[] = { HookCanvas::RESID_SOUND_ALMOST_OUT_OF_TIME, HookCanvas::RESID_CLICK_ON_BACKGROUND,
    HookCanvas::RESID_CLICK_ON_BUTTON, HookCanvas::RESID_CONFIRM_SCREEN, HookCanvas::RESID_CORRECT,
    HookCanvas::RESID_CORRECT_PLUS_HINT_OR_SKIP, HookCanvas::RESID_DEMOTED, HookCanvas::RESID_GAME_OVER_WIN,
    HookCanvas::RESID_GAME_OVER_LOSE, HookCanvas::RESID_INCORRECT, HookCanvas::RESID_PLAY_A_HINT,
    HookCanvas::RESID_PLAY_A_SKIP, HookCanvas::RESID_PROMOTED, HookCanvas::RESID_QUESTION1,
    HookCanvas::RESID_QUESTION1 + 1, HookCanvas::RESID_QUESTION1 + 2, HookCanvas::RESID_QUESTION1 + 3,
    HookCanvas::RESID_QUESTION_BOX_SLIDE, HookCanvas::RESID_TRANSITION_SHOOSH, HookCanvas::RESID_STARS1,
    HookCanvas::RESID_STARS2 };
static_assert(sizeof kSoundSet / sizeof kSoundSet[0] == HookCanvas::PARAM_VZ_SOUND_AUDIO_MAX_PIECES);
constexpr int kVolumes[HookCanvas::OPTION_SOUND_OFF] = { 30, 70, 100 };

} // namespace

void HookCanvas::loadSounds()
{
    if ((*options)[OPTION_SOUND_OFF])
        return;
    for (int id : kSoundSet)
        loadSound(id);
    sounds_loaded = true;
}

void HookCanvas::unloadSounds()
{
    for (int id : kSoundSet)
        unloadSound(id);
    // Says what is loaded: the settings reload the set when a volume is chosen and none is.
    sounds_loaded.store(false);
}

void HookCanvas::applyVolumeOption()
{
    for (int i = OPTION_VOLUME_LOW; i < OPTION_SOUND_OFF; ++i) {
        if ((*options)[i]) {
            setVolume(kVolumes[i]);
            return;
        }
    }
}

void HookCanvas::playSound(int id, int priority, int loopCount)
{
    if (id == -1 || (*options)[OPTION_SOUND_OFF])
        return;
    quiz::trace("sound " + std::to_string(id));
    _FuSeD_mThD_1_playSound(id, priority, loopCount);
}
