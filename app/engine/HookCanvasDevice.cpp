// Resolution scaling of layout values and the device hooks of the shell.
#include "DeviceDetection.h"
#include "HookCanvas.h"
#include "java/lang/Double.h"

namespace {

// Doubles in single precision and truncates, as the layout code expects; out-of-range sums saturate.
int doubled(int value)
{
    float f = static_cast<float>(value);
    return tolv::saturatingInt(static_cast<double>(f + f));
}

} // namespace

int HookCanvas::getParam(int value) { return high_resolution.load() ? doubled(value) : value; }

int HookCanvas::getPos(int value) { return high_resolution.load() ? doubled(value) : value; }

void HookCanvas::updateScreenDimensions()
{
    PARAM_VZ_BASE_SCREEN_WIDTH.store(getWidth());
    PARAM_VZ_BASE_SCREEN_HEIGHT.store(getHeight());
}

void HookCanvas::iPhoneGetDeviceDetails() { iPhone::getDeviceDetails(); }
void HookCanvas::iPhoneTransitionSetup() { iPhone::viewSetup(); }
void HookCanvas::iPhoneTransition() { iPhone::viewReplace(); }
void HookCanvas::iPhoneTextOverlayStart() { iPhone::textOverlayStart(); }
void HookCanvas::iPhoneTextOverlayStop() { iPhone::textOverlayStop(); }
