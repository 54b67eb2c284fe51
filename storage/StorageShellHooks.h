#pragma once

// Gives the shell the record stores' tear-down.
void registerStorageShellHooks();
