#pragma once
// The runtime libraries' lifecycle hooks, run by start-up, the ticker and the tear-down.

// Class statics of System and the libraries, created before any thread starts.
void VZlibs_staticInit();
// One poll per ticker pass: media end-of-sound and looping, then sensor and location listeners.
void VZlibs_tickPolling();
// Releases what VZlibs_staticInit created (the EGL binding's constants stay), plus the Display statics.
void VZlibs_staticDestroy();
