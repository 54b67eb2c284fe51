#pragma once

// Gives the shell the sensor and location polls, the tilt and location feeds and their statics, and gives
// Connector the sensor factory.
void registerDevicesShellHooks();
