#pragma once

// Gives the shell the HTTP connection statics.
void registerConnectionsShellHooks();
