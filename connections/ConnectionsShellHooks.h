#pragma once

// Gives the shell the HTTP connection and message connection statics.
void registerConnectionsShellHooks();
