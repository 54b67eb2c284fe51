#pragma once

#include <string>
#include <vector>

namespace bundle {

struct BuildOptions {
    std::string contentDir; // categories/*.txt and test-pool.txt
    std::string artDir; // roles.txt and the SVG sources
    std::string regularFont; // DejaVu Sans
    std::string boldFont; // DejaVu Sans Bold
    std::string outDir;
};

// Writes the bundle. Returns the faults that stop it (content, fonts, fit, then the validator's own findings on
// what was written); empty on success. Errors of the tools themselves (unreadable art) are thrown.
std::vector<std::string> buildBundle(const BuildOptions& options);

// Renders every picture at both resolutions with its role name onto one sheet.
void writeContactSheet(const BuildOptions& options, const std::string& outPng);

} // namespace bundle
