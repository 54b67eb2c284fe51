#pragma once
// Each layer above the shell that serves it offers, at its include root, <Name>ShellHooks.h with one
// register<Name>ShellHooks() that fills its entries of platform::shellHooks(). The build defines
// PLIMSETT_HAS_<NAME>_HOOKS for each layer that has one; a layer without it keeps its hooks empty.
#ifdef PLIMSETT_HAS_DISPLAY_HOOKS
#include "DisplayShellHooks.h"
#endif
#ifdef PLIMSETT_HAS_SCREENS_HOOKS
#include "ScreensShellHooks.h"
#endif
#ifdef PLIMSETT_HAS_STORAGE_HOOKS
#include "StorageShellHooks.h"
#endif
#ifdef PLIMSETT_HAS_MEDIA_HOOKS
#include "MediaShellHooks.h"
#endif
#ifdef PLIMSETT_HAS_DEVICES_HOOKS
#include "DevicesShellHooks.h"
#endif
#ifdef PLIMSETT_HAS_GLES_HOOKS
#include "GlesShellHooks.h"
#endif
#ifdef PLIMSETT_HAS_CONNECTIONS_HOOKS
#include "ConnectionsShellHooks.h"
#endif

inline void registerLayerShellHooks()
{
#ifdef PLIMSETT_HAS_DISPLAY_HOOKS
    registerDisplayShellHooks();
#endif
#ifdef PLIMSETT_HAS_SCREENS_HOOKS
    registerScreensShellHooks();
#endif
#ifdef PLIMSETT_HAS_STORAGE_HOOKS
    registerStorageShellHooks();
#endif
#ifdef PLIMSETT_HAS_MEDIA_HOOKS
    registerMediaShellHooks();
#endif
#ifdef PLIMSETT_HAS_DEVICES_HOOKS
    registerDevicesShellHooks();
#endif
#ifdef PLIMSETT_HAS_GLES_HOOKS
    registerGlesShellHooks();
#endif
#ifdef PLIMSETT_HAS_CONNECTIONS_HOOKS
    registerConnectionsShellHooks();
#endif
}
