/*
 * Defines the process-wide platform values declared in the header; all start at zero or null
 * except the orientation cache, which starts at the build's landscape orientation.
 */
#include "PlatformGlobals.h"
#include "platform/BuildConstants.h"

int outputWidth = 0;
int outputHeight = 0;
int shiftScale = 0;
int landscapeModeOrientationCache = LANDSCAPE_MODE_ORIENTATION;
int currentDeviceOrientation = 0;
uint32_t* frameBufferPixels = nullptr;
uint32_t* frameBufferPixelsCopy = nullptr;

std::atomic<int8_t> in2dmode { 0 };
std::atomic<int8_t> sendInputsPlease { 0 };
std::atomic<int> glViewState { 0 };
std::atomic<int> sizeChangedResetGLView { 0 };
std::atomic<int8_t> displayableIsInterrupted { 0 };
