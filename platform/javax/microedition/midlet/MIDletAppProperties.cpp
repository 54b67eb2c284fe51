#include "javax/microedition/midlet/MIDlet.h"

namespace javax::microedition::midlet {

namespace {

    struct AppProperty {
        const char* key;
        const char* value;
    };

    // The application descriptor, searched in this order.
    constexpr AppProperty appProperties[] = {
        { "MIDlet-1", "Plimsett,/Icon.png,AppMidlet" },
        { "MIDlet-Data-Size", "1000" },
        { "MIDlet-Description", "Plimsett" },
        { "MIDlet-Name", "Plimsett" },
        { "MIDlet-Vendor", "Vasselen" },
        // The developer's own address belongs here; until it is known, a reserved name that leads nowhere.
        { "MIDlet-Info-URL", "https://vasselen.example/" },
        { "MIDlet-Icon", "/Icon.png" },
        { "MIDlet-Version", "1.1" },
        { "MIDlet-Jar-URL", "Plimsett.jar" },
        { "MIDlet-Jar-Size", "-1" },
        { "Manifest-Version", "1.0" },
        { "MicroEdition-Configuration", "CLDC-1.1" },
        { "MicroEdition-Profile", "MIDP-2.0" },
    };

} // namespace

JavaPtr<java::lang::String, true> MIDlet::getAppProperty(JavaPtr<java::lang::String, true> key)
{
    if (!key)
        return nullptr;
    for (const AppProperty& property : appProperties) {
        JavaPtr<java::lang::String, true> name = jstr(property.key);
        if (name->equals(key))
            return jstr(property.value);
    }
    return nullptr;
}

} // namespace javax::microedition::midlet
