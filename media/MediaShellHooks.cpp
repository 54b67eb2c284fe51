/*
 * Gives the shell the media Manager's tick and tidyUp as its media hooks and registers static
 * set-up and tear-down for Manager, PlayerListener and MetaDataControl.
 */
#include "MediaShellHooks.h"

#include "javax/microedition/media/Manager.h"
#include "javax/microedition/media/PlayerListener.h"
#include "javax/microedition/media/control/MetaDataControl.h"
#include "platform/ShellHooks.h"

void registerMediaShellHooks()
{
    using namespace javax::microedition::media;
    // Overwrites whatever media hooks were set before.
    platform::shellHooks().media = { &Manager::tick, &Manager::tidyUp };
    platform::registerStatics(
        platform::StaticsOf::Manager, &Manager::Manager_staticInit, &Manager::Manager_staticDestroy);
    platform::registerStatics(platform::StaticsOf::PlayerListener, &PlayerListener::PlayerListener_staticInit,
        &PlayerListener::PlayerListener_staticDestroy);
    platform::registerStatics(platform::StaticsOf::MetaDataControl, &control::MetaDataControl_staticInit,
        &control::MetaDataControl_staticDestroy);
}
