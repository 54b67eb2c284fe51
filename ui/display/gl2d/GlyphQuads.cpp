#include "gl2d/GlyphQuads.h"
#include "gl2d/Batch2DOver3D.h"
#include "gl2d/Frame2DOver3D.h"
#include "gl2d/GlCalls.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include <algorithm>
#include <vector>

using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Texture2DOver3D;

namespace gl2d {

namespace {

    struct GlyphShelves {
        // The texture lives as long as the context: it is not in the registry, so no sweep releases it. Its
        // buffer stays null; the first upload only sizes it, glyphs arrive by sub-image.
        JavaPtr<Texture2DOver3D> texture;
        int x = 0;
        int y = 0;
        int shelfHeight = 0;
        std::vector<uint32_t> texels;
    };

    GlyphShelves& shelves()
    {
        static GlyphShelves* s = new GlyphShelves;
        return *s;
    }

    Texture2DOver3D& glyphTexture()
    {
        GlyphShelves& s = shelves();
        if (!s.texture) {
            s.texture = jnew<Texture2DOver3D>();
            s.texture->textureWidth = kGlyphTextureSize;
            s.texture->textureHeight = kGlyphTextureSize;
        }
        return *s.texture;
    }

    // A free place for a w x h block, one texel apart from its neighbours; false when the texture is full.
    bool place(int w, int h, int& px, int& py)
    {
        GlyphShelves& s = shelves();
        if (s.x + w > kGlyphTextureSize) {
            s.x = 0;
            s.y += s.shelfHeight + 1;
            s.shelfHeight = 0;
        }
        if (s.y + h > kGlyphTextureSize)
            return false;
        px = s.x;
        py = s.y;
        s.x += w + 1;
        s.shelfHeight = std::max(s.shelfHeight, h);
        return true;
    }

} // namespace

void startGlyphFrame()
{
    GlyphShelves& s = shelves();
    s.x = s.y = s.shelfHeight = 0;
}

void addGlyphQuad(Graphics& g, const uint8_t* coverage, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kGlyphTextureSize || height > kGlyphTextureSize)
        return;
    if (!ready_for_2d_over_3d)
        getReadyFor2DOver3D(g);
    Texture2DOver3D& texture = glyphTexture();
    int tx = 0, ty = 0;
    if (!place(width, height, tx, ty)) {
        // Earlier glyphs of this packing must reach GL before their texels are overwritten.
        if (last_bound_texture == texture.textureName && pending_buffer == kTexturedQuads)
            flushPendingBuffer2DOver3D(kTexturedQuads, &texture);
        startGlyphFrame();
        place(width, height, tx, ty);
    }
    // Binds the glyph texture (switching batches if needed) so the sub-image below lands in it.
    if (pending_buffer != kTexturedQuads || pending_buffer_index == kMaxBatchPrimitives
        || last_bound_texture != texture.textureName || last_bound_texture == -1)
        flushPendingBuffer2DOver3D(kTexturedQuads, &texture);
    if (texture.textureName == -1 || last_bound_texture != texture.textureName)
        return;

    GlyphShelves& s = shelves();
    s.texels.resize(size_t(width) * size_t(height));
    uint32_t rgb = g.pixelColor & 0x00FFFFFFu;
    for (size_t i = 0; i < s.texels.size(); ++i)
        s.texels[i] = rgb | (uint32_t(coverage[i]) << 24);
    gl::texSubImage2D(GL_TEXTURE_2D, 0, tx, ty, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s.texels.data());
    addTexturedQuad(g, { x, y, width, height }, { tx, ty, width, height }, texture, 0);
}

} // namespace gl2d
