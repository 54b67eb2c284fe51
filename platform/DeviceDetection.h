#pragma once

// The device model, detected from the model text and machine name of the device profile.
class DeviceDetection {
public:
    DeviceDetection() = delete;
    // Detects and caches the model family (0 unknown, 1 simulator, 2 iPod touch, 3 iPhone, 4 iPad) and the
    // model code (0 to 13); returns the model code.
    static int detectDevice();
    static int currentModelFamily();
    static int currentModel();
    static const char* returnDeviceName(bool simulatorAs3G);
    // Detection from given texts, without caching.
    static int modelCodeFor(const char* modelText, const char* machine, int* family);
};

// The application's device hooks.
class iPhone {
public:
    iPhone() = delete;
    // HookCanvas::DEVICE_FAMILY from the model family: 0 iPod touch, 1 iPhone, 2 iPad; others leave it.
    static void getDeviceDetails();
    static void textOverlayStart();
    static void textOverlayStop();
    static void viewSetup();
    static void viewReplace();
};
