// Start-up opens or decodes every picture the quiz will show at this resolution once, so a damaged bundle
// stops with the picture's name and status 3 at once, rather than as dead menus later.
#include "AppMidlet.h"
#include "HookCanvas.h"
#include "java/lang/Exception.h"
#include "javax/microedition/lcdui/Image.h"
#include <vector>

using javax::microedition::lcdui::Image;

JavaPtr<Image> HookCanvas::startUpPicture(const std::string& name)
{
    JavaPtr<Image> picture;
    // Judged against the bundle's table before the picture reads the file whole.
    if (!resources.admits(jstr(name.c_str() + 1)))
        return nullptr;
    try {
        picture = Image::createImage(jstr(name.c_str()));
    } catch (java::lang::Exception&) {
    }
    if (!picture)
        m_startUpFailed("plimsett: picture \"" + engine::ResourceHandler::bundleFilePath(name.substr(1))
            + "\" is missing or does not decode; the application cannot start");
    return picture;
}

bool HookCanvas::startUpPicturesDecode()
{
    struct Picture {
        int id;
        bool font;
    };
    std::vector<Picture> pictures;
    for (int role = 0; role < IMAGE_ROLE_COUNT; ++role) {
        // A font's role names its character table; its glyph sheet is two resources on.
        bool font = role == MAIN_FONT || role == NUMBERS_FONT;
        pictures.push_back({ image_roles[role] + (font ? 2 : 0), font });
    }
    for (const JavaPtr<JArray<int>>& more : { rank_image_resources, generic_badge_resources })
        for (int i = 0; more && i < more->length; ++i)
            if ((*more)[i] != NO_IMAGE)
                pictures.push_back({ (*more)[i], false });

    // A cache of its own, so nothing the quiz has loaded is found or freed here.
    engine::ImageCache check([this](int id) { return getResourceByteArray(id); });
    for (const Picture& p : pictures) {
        // A tear-down meanwhile ends the check: nothing is left to spoil.
        if (AppMidlet::app_terminating.load())
            return true;
        int slot = check.loadImageID(p.id, -1, LOADIMAGETRANSFORM_NONE, p.font);
        bool decodes = check.inUse(slot);
        check.unloadImageID(slot);
        if (!decodes) {
            m_startUpFailed("plimsett: picture resource " + std::to_string(p.id) + " in \""
                + engine::ResourceHandler::bundleFilePath(resources.fileOfResource(p.id))
                + "\" does not decode; the application cannot start");
            return false;
        }
    }
    return true;
}
