/*
 * Writes a two-colour PNG into a test bundle under "Default_png", the bundle's file name for
 * "Default.png", for the launch-image tests.
 */
#pragma once
#include "GoldenImage.h"
#include "TempDir.h"

#include <string>

namespace platformtest {

// The bundle's "Default.png": 32 x 48, green above and blue below.
inline bool writeLaunchPicture(const testsupport::TempDir& bundle, std::string& error)
{
    golden::Picture launch { 32, 48, {} };
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 32; ++x) {
            // RGBA bytes: rows 0 to 23 are (0, 255, 0, 255), rows 24 to 47 are (0, 0, 255, 255).
            const uint8_t pixel[4] = { 0, uint8_t(y < 24 ? 255 : 0), uint8_t(y < 24 ? 0 : 255), 255 };
            launch.rgba.insert(launch.rgba.end(), pixel, pixel + 4);
        }
    }
    return golden::writePng(bundle.file("Default_png"), launch, error);
}

} // namespace platformtest
