/*
 * Installs RecordStore::tidyUp as the shell hooks' storage entry, replacing whatever it held.
 */
#include "StorageShellHooks.h"

#include "javax/microedition/rms/RecordStore.h"
#include "platform/ShellHooks.h"

void registerStorageShellHooks()
{
    platform::shellHooks().storage = { &javax::microedition::rms::RecordStore::tidyUp };
}
