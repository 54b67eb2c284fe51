#pragma once

// Gives the shell the media layer's poll, tear-down and class statics.
void registerMediaShellHooks();
