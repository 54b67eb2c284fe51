// The start-up state: the whole of it runs in the first update, on the game thread, and ends in the fade to
// the main menu, whose first load follows on a loading thread while the splash shows. Only what the first
// frames show is read here; the check of every other file and picture runs beside it on a thread of its own,
// so the splash comes sooner.
#include "HookCanvas.h"
#include "java/lang/Exception.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include <string>

using javax::microedition::lcdui::Image;

namespace {

constexpr int kLoadingFrames = 8;
constexpr int kQuestionsAskedStart = 42;
constexpr int kHighResolutionSide = 640;

} // namespace

void HookCanvas::initQuiz()
{
    recordstore_prefix = jstr("PLMST");
    iPhoneTransitionSetup();
    prepForSteering();
    initTolvane();
    if (!resources.res_block_mappings)
        return; // start-up stopped on the resource map
    state_time_ms = 0;
    iPhoneGetDeviceDetails();

    const int w = PARAM_VZ_BASE_SCREEN_WIDTH.load();
    const int h = PARAM_VZ_BASE_SCREEN_HEIGHT.load();
    const bool high = DEVICE_FAMILY.load() != DEVICE_IPAD && (w == kHighResolutionSide || h == kHighResolutionSide);
    high_resolution.store(high);
    image_suffix = jstr(high ? "_HIGH" : "_LOW");
    setupImageResource();

    try {
        offscreen_image = Image::createImage(w, h);
        offscreen_graphics = offscreen_image->getGraphics();
    } catch (java::lang::Exception&) {
    }
    splash_image = startUpPicture(high ? "/Default@2x.png" : "/Default.png");
    if (!splash_image)
        return;
    loading_frames = new JArray<JavaPtr<Image>>(kLoadingFrames);
    for (int i = 1; i <= kLoadingFrames; ++i) {
        std::string name = "/mq_loading_anim_0" + std::to_string(i) + (high ? "_HIGH" : "_LOW") + ".png";
        if (!((*loading_frames)[i - 1] = startUpPicture(name)))
            return;
    }

    loadResourceBlock(RESBLOCKID_RESOURCES);
    // After the map and the pack, whose own faults are found above with their own lines.
    startBundleCheck();
    if (category_questions_asked)
        for (int c = 0; c < category_questions_asked->length; ++c)
            (*category_questions_asked)[c] = kQuestionsAskedStart;
    loadTopics();
    if (!menu_segments) {
        menu_fade_pattern = getResourceByteArray(RESID_MENU_BG_TRANS);
        menu_segments = loadRoles(MENU_BG_0, 4);
    }
    startFade(FADE_IN, GAMESTATE_MAIN_MENU);
}
