#pragma once
// Fills the display's entries of the shell's hooks; the program's main calls it before xyzLauncher.
void registerDisplayShellHooks();
