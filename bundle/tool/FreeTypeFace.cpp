/*
 * Rasterises text with FreeType for the builder's images. FreeTypeFace owns one library and one
 * face at a fixed pixel size, and gives out 8-bit coverage glyphs, advances and kerning rounded
 * from 26.6 fixed point. textWidth and drawText use the same pen arithmetic, so a width measured
 * before drawing matches what is drawn. drawText composites shadow, outline and fill layers
 * through stamp and blend.
 */
#include "FreeTypeFace.h"

#include "Content.h"

#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdexcept>

namespace bundle {

struct FreeTypeFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FreeTypeFace::FreeTypeFace(const std::string& path, int pixelSize)
    : m_impl(std::make_unique<Impl>())
    , m_path(path)
{
    if (FT_Init_FreeType(&m_impl->library))
        throw std::runtime_error("FreeType does not start");
    // The destructor does not run when a constructor throws, so each failure releases what was
    // already made.
    if (FT_New_Face(m_impl->library, path.c_str(), 0, &m_impl->face)) {
        FT_Done_FreeType(m_impl->library);
        throw std::runtime_error(path + ": not a font FreeType can read");
    }
    if (FT_Set_Pixel_Sizes(m_impl->face, 0, FT_UInt(pixelSize))) {
        FT_Done_Face(m_impl->face);
        FT_Done_FreeType(m_impl->library);
        throw std::runtime_error(path + ": no " + std::to_string(pixelSize) + "-pixel size");
    }
}

FreeTypeFace::~FreeTypeFace()
{
    FT_Done_Face(m_impl->face);
    FT_Done_FreeType(m_impl->library);
}

bool FreeTypeFace::hasGlyph(char32_t c) const { return FT_Get_Char_Index(m_impl->face, FT_ULong(c)) != 0; }

GlyphBitmap FreeTypeFace::render(char32_t c) const
{
    if (FT_Load_Char(m_impl->face, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
        throw std::runtime_error(m_path + ": cannot render U+" + std::to_string(unsigned(c)));
    FT_GlyphSlot slot = m_impl->face->glyph;
    const FT_Bitmap& b = slot->bitmap;
    // The mode is checked only when the bitmap has rows, so a glyph with an empty bitmap is
    // accepted whatever its mode.
    if (b.rows > 0 && b.pixel_mode != FT_PIXEL_MODE_GRAY)
        throw std::runtime_error(m_path + ": glyph is not an 8-bit grey bitmap");
    GlyphBitmap g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(b.width);
    g.rows = int(b.rows);
    // Advances are 26.6 fixed point, and adding 32 before the shift rounds to nearest; e.g. 600
    // gives 632 >> 6 = 9.
    g.advance = int((slot->advance.x + 32) >> 6);
    g.coverage.resize(size_t(g.width) * size_t(g.rows));
    int pitch = b.pitch < 0 ? -b.pitch : b.pitch;
    for (int r = 0; r < g.rows; ++r)
        for (int col = 0; col < g.width; ++col)
            g.coverage[size_t(r) * size_t(g.width) + size_t(col)] = b.buffer[size_t(r) * size_t(pitch) + size_t(col)];
    return g;
}

// Both round up to whole pixels; FreeType's descender is negative, so it is negated into a
// positive depth, e.g. -250 gives 313 >> 6 = 4.
int FreeTypeFace::ascender() const { return int((m_impl->face->size->metrics.ascender + 63) >> 6); }
int FreeTypeFace::descender() const { return int((-m_impl->face->size->metrics.descender + 63) >> 6); }

int FreeTypeFace::kerning(char32_t left, char32_t right) const
{
    if (!FT_HAS_KERNING(m_impl->face))
        return 0;
    FT_Vector k;
    FT_Get_Kerning(m_impl->face, FT_Get_Char_Index(m_impl->face, left), FT_Get_Char_Index(m_impl->face, right),
        FT_KERNING_DEFAULT, &k);
    return int((k.x + 32) >> 6);
}

// A grey max filter over a disc: each output pixel takes the highest coverage within radius + 0.5,
// with pixels outside the bitmap ignored. Radius 1 reaches all eight neighbours (2 ≤ 2.25); radius
// 2 leaves out the four (±2, ±2) corners (8 > 6.25).
std::vector<uint8_t> dilate(const std::vector<uint8_t>& coverage, int width, int rows, int radius)
{
    std::vector<uint8_t> out(coverage.size(), 0);
    double reach = (radius + 0.5) * (radius + 0.5);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy > reach)
                        continue;
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= rows)
                        continue;
                    best = std::max(best, int(coverage[size_t(sy) * size_t(width) + size_t(sx)]));
                }
            out[size_t(y) * size_t(width) + size_t(x)] = uint8_t(best);
        }
    return out;
}

namespace {

    // Paints colour through the coverage mask and blends the result onto dst at x0, y0. The top
    // byte of colour is alpha, and the lower three bytes go to the first three channels. Each
    // pixel's alpha is coverage × alpha / 255, rounded; e.g. coverage 128 at alpha 255 gives 128.
    void stamp(Raster& dst, const std::vector<uint8_t>& cov, int w, int h, int x0, int y0, uint32_t colour)
    {
        Raster layer(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = layer.at(x, y);
                p[0] = uint8_t(colour >> 16);
                p[1] = uint8_t(colour >> 8);
                p[2] = uint8_t(colour);
                p[3] = uint8_t((cov[size_t(y) * size_t(w) + size_t(x)] * int(colour >> 24) + 127) / 255);
            }
        blend(dst, layer, x0, y0);
    }

    std::u32string codePoints(const std::string& utf8)
    {
        std::u32string cps;
        if (!decodeUtf8(utf8, cps))
            throw std::runtime_error("text is not UTF-8: " + utf8);
        return cps;
    }

} // namespace

int textWidth(const FreeTypeFace& face, const std::string& utf8, int tracking)
{
    std::u32string cps = codePoints(utf8);
    int w = 0;
    // Tracking and kerning are added only between neighbours; e.g. advances 10 and 9 with tracking
    // 1 and kerning -2 give 18.
    for (size_t i = 0; i < cps.size(); ++i) {
        w += face.render(cps[i]).advance + (i + 1 < cps.size() ? tracking + face.kerning(cps[i], cps[i + 1]) : 0);
    }
    return w;
}

void drawText(Raster& dst, const FreeTypeFace& face, const std::string& utf8, double x, int y, int anchor,
    const TextStyle& style, int tracking)
{
    std::u32string cps = codePoints(utf8);
    int width = textWidth(face, utf8, tracking);
    // anchor 1 centres the text on x, 2 right-aligns it at x, and any other value left-aligns it.
    // y is the baseline, since each glyph's top is placed g.top above it.
    int pen = int(std::lround(anchor == 1 ? x - width / 2.0 : anchor == 2 ? x - width : x));
    // The padding leaves room around each glyph for the dilated outline and the shadow shift; e.g.
    // radius 2 with offset 1 gives 4.
    int pad = std::max(style.outlineRadius, 0) + std::max(style.shadowOffset, 1) + 1;
    // Three passes over the whole string put every shadow under every outline and every outline
    // under every fill, so one glyph's shadow or outline never covers a neighbour's fill.
    for (int pass = 0; pass < 3; ++pass) {
        int p = pen;
        for (size_t i = 0; i < cps.size(); ++i) {
            GlyphBitmap g = face.render(cps[i]);
            if (g.width > 0 && g.rows > 0) {
                int w = g.width + 2 * pad, h = g.rows + 2 * pad;
                std::vector<uint8_t> cov(size_t(w) * size_t(h), 0);
                for (int r = 0; r < g.rows; ++r)
                    for (int c = 0; c < g.width; ++c)
                        cov[size_t(r + pad) * size_t(w) + size_t(c + pad)]
                            = g.coverage[size_t(r) * size_t(g.width) + size_t(c)];
                int gx = p + g.left - pad, gy = y - g.top - pad;
                // A zero shadow or outline colour turns that layer off. The shadow takes the
                // dilated shape when there is an outline and is shifted down by shadowOffset.
                if (pass == 0 && style.shadow)
                    stamp(dst, style.outlineRadius > 0 ? dilate(cov, w, h, style.outlineRadius) : cov, w, h, gx,
                        gy + style.shadowOffset, style.shadow);
                if (pass == 1 && style.outline && style.outlineRadius > 0)
                    stamp(dst, dilate(cov, w, h, style.outlineRadius), w, h, gx, gy, style.outline);
                if (pass == 2)
                    stamp(dst, cov, w, h, gx, gy, style.fill);
            }
            p += g.advance + (i + 1 < cps.size() ? tracking + face.kerning(cps[i], cps[i + 1]) : 0);
        }
    }
}

} // namespace bundle
