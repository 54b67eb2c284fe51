#pragma once
// Golden-image checks for graphics tests: an RGBA picture is compared with tests/golden/<name>.png, each
// channel within a tolerance. On a mismatch the actual picture is written beside the golden one as
// <name>.actual.png. With PLIMSETT_UPDATE_GOLDEN=1 in the environment a missing or differing golden image is
// (re)written instead, for review by eye before it is committed.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace golden {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width x height x 4, rows top first
};

bool readPng(const std::string& path, Picture& out, std::string& error);
bool writePng(const std::string& path, const Picture& picture, std::string& error);

std::string goldenPath(const std::string& name);

// Passes when the sizes agree and no channel of any pixel differs by more than tolerance.
::testing::AssertionResult matchesGolden(const std::string& name, const Picture& actual, int tolerance);

} // namespace golden
