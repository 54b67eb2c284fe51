#pragma once

#include "Raster.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bundle {

class FreeTypeFace;

// Renders the SVG sources of bundle/art/ (librsvg and cairo). The art table "roles.txt" names each picture's
// source and its parameters: "ROLE file.svg KEY=value KEY=\"two words\"". A source may use {{KEY}} and
// include other sources with <!--#include file="parts/x.svg" KEY="value" -->. Text elements are taken out
// and drawn with the bundle's own DejaVu faces, so labels baked into pictures match the bitmap fonts.
class ArtRenderer {
public:
    ArtRenderer(std::string artDir, std::string regularFont, std::string boldFont);
    ~ArtRenderer();

    // Throws naming the source when the table has no entry, a parameter is missing, the SVG does not parse or
    // its declared size differs from width x height.
    Raster render(const std::string& role, int width, int height, int scale);
    bool has(const std::string& role) const { return m_table.count(role) != 0; }

private:
    struct Entry {
        std::string file;
        std::map<std::string, std::string> params;
    };
    std::string expand(
        const std::string& text, const std::map<std::string, std::string>& params, const std::string& where, int depth);
    const FreeTypeFace& face(bool bold, int pixelSize);

    std::string m_dir;
    std::string m_regular, m_bold;
    std::map<std::string, Entry> m_table;
    std::map<std::pair<bool, int>, std::unique_ptr<FreeTypeFace>> m_faces;
};

} // namespace bundle
