#pragma once

// Gives the shell the EGL binding's class statics (created at start-up, kept until the process ends).
void registerGlesShellHooks();
