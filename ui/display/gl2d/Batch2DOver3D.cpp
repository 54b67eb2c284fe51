#include "gl2d/Batch2DOver3D.h"
#include "gl2d/Frame2DOver3D.h"
#include "gl2d/GlCalls.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "raster/Raster.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gl2d {

bool ready_for_2d_over_3d = false;
bool initialised_3d = false;
int32_t last_bound_texture = -1;
int32_t pending_buffer = kNoBatch;
int32_t pending_buffer_index = 0;
float min_dimension = 1;
float inv_min_dimension = 1;
float fc_xyz_rgba[kBatchVertices * kFlatFloats];
float tm_xyz_uv[kBatchVertices * kTexturedFloats];

namespace {

    // A target point in pixels (fractions allowed) as a vertex position on the plane z = 0.
    float mapX(const Graphics& g, float px) { return (2 * px - float(g.targetWidth)) * inv_min_dimension; }
    float mapY(const Graphics& g, float py) { return -(2 * py - float(g.targetHeight)) * inv_min_dimension; }

    struct Corners {
        float x0, y0, x1, y1;
    };

    Corners cornersOf(const Graphics& g, const VZRect& r)
    {
        float x0 = mapX(g, float(r.x));
        float y0 = mapY(g, float(r.y));
        return { x0, y0, x0 + 2 * float(r.w) * inv_min_dimension, y0 - 2 * float(r.h) * inv_min_dimension };
    }

    // Quad vertex order: top-left, bottom-left, top-right, bottom-left, top-right, bottom-right; as corner
    // indices 0 TL, 1 BL, 2 TR, 3 BR.
    constexpr int kQuadCorner[6] = { 0, 1, 2, 1, 2, 3 };

    void setFlatVertex(int v, float x, float y, const Graphics& g)
    {
        float* p = fc_xyz_rgba + v * kFlatFloats;
        p[0] = x;
        p[1] = y;
        p[3] = g.colorRed;
        p[4] = g.colorGreen;
        p[5] = g.colorBlue;
    }

    void openFrame(Graphics& g)
    {
        if (!ready_for_2d_over_3d)
            getReadyFor2DOver3D(g);
    }

    void drawPending()
    {
        if (pending_buffer == kNoBatch || pending_buffer_index == 0)
            return;
        switch (pending_buffer) {
        case kFlatQuads:
        case kLines:
            gl::colorPointer(4, GL_FLOAT, kFlatFloats * sizeof(float), fc_xyz_rgba + 3);
            gl::vertexPointer(3, GL_FLOAT, kFlatFloats * sizeof(float), fc_xyz_rgba);
            if (pending_buffer == kFlatQuads)
                gl::drawArrays(GL_TRIANGLES, 0, 6 * pending_buffer_index);
            else
                gl::drawArrays(GL_LINES, 0, 2 * pending_buffer_index);
            break;
        case kTexturedQuads:
            gl::texCoordPointer(2, GL_FLOAT, kTexturedFloats * sizeof(float), tm_xyz_uv + 3);
            gl::vertexPointer(3, GL_FLOAT, kTexturedFloats * sizeof(float), tm_xyz_uv);
            gl::drawArrays(GL_TRIANGLES, 0, 6 * pending_buffer_index);
            break;
        default:
            break;
        }
    }

    const void* texelsToUpload(const Texture2DOver3D& t)
    {
        if (!t.uploadsAdjustedAlpha || !t.texturePixels)
            return t.texturePixels;
        static std::vector<uint32_t> adjusted;
        size_t count = size_t(t.textureWidth) * size_t(t.textureHeight);
        adjusted.resize(count);
        for (size_t i = 0; i < count; ++i) {
            uint32_t p = t.texturePixels[i];
            adjusted[i] = (p & 0x00FFFFFFu) | Texture2DOver3D::glBlendAlpha(p >> 24) << 24;
        }
        return adjusted.data();
    }

    void texturingOff()
    {
        if (last_bound_texture == -1)
            return;
        gl::disable(GL_TEXTURE_2D);
        gl::disableClientState(GL_TEXTURE_COORD_ARRAY);
        gl::enableClientState(GL_COLOR_ARRAY);
        last_bound_texture = -1;
    }

    // True when the buffer holds what GL was last sent: a mutable image redrawn with the same pixels.
    // Otherwise keeps the buffer as it is about to be sent, for the next comparison. An image drawn into only
    // before its first upload keeps no copy.
    bool sameAsUploaded(Texture2DOver3D& t)
    {
        if (t.textureName == -1 || !t.texturePixels)
            return false;
        size_t bytes = size_t(t.textureWidth) * size_t(t.textureHeight) * 4;
        if (t.uploadedPixels && std::memcmp(t.uploadedPixels, t.texturePixels, bytes) == 0)
            return true;
        if (!t.uploadedPixels)
            t.uploadedPixels = static_cast<uint32_t*>(std::malloc(bytes));
        if (t.uploadedPixels)
            std::memcpy(t.uploadedPixels, t.texturePixels, bytes);
        return false;
    }

    void useTexture(Texture2DOver3D& t)
    {
        // Taken before the buffer is read, so a drawing on another thread meanwhile marks it again.
        bool upload = t.needsUpload.exchange(false);
        if (upload && sameAsUploaded(t))
            upload = false;
        // A new picture: this frame is drawn, and from here on at once.
        if (upload)
            frameNeedsGl();
        if (upload && t.textureName == -1) {
            GLuint name = 0;
            gl::genTextures(1, &name);
            if (name != 0)
                t.textureName = int32_t(name);
        }
        // Without a name nothing changes; the caller leaves the quad out.
        if (t.textureName == -1) {
            if (upload)
                t.needsUpload.store(true);
            return;
        }
        if (last_bound_texture == -1) {
            gl::enable(GL_TEXTURE_2D);
            gl::enableClientState(GL_TEXTURE_COORD_ARRAY);
            gl::disableClientState(GL_COLOR_ARRAY);
        }
        if (!upload) {
            if (t.textureName != last_bound_texture) {
                gl::bindTexture(GL_TEXTURE_2D, GLuint(t.textureName));
                last_bound_texture = t.textureName;
            }
            return;
        }
        gl::bindTexture(GL_TEXTURE_2D, GLuint(t.textureName));
        last_bound_texture = t.textureName;
        gl::texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.textureWidth, t.textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
            texelsToUpload(t));
        gl::texParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::texParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        javax::microedition::lcdui::notePictureChanged();
    }

} // namespace

void flushPendingBuffer2DOver3D(int32_t kind, Texture2DOver3D* texture)
{
    drawPending();
    pending_buffer_index = 0;
    if (kind != kNoBatch)
        pending_buffer = kind;
    if (!texture)
        texturingOff();
    else
        useTexture(*texture);
}

void resetVertexConstants()
{
    for (int v = 0; v < kBatchVertices; ++v) {
        fc_xyz_rgba[v * kFlatFloats + 2] = 0;
        fc_xyz_rgba[v * kFlatFloats + 6] = 1;
        tm_xyz_uv[v * kTexturedFloats + 2] = 0;
    }
}

void addFlatQuad(Graphics& g, const VZRect& r)
{
    openFrame(g);
    if (pending_buffer != kFlatQuads || pending_buffer_index == kMaxBatchPrimitives)
        flushPendingBuffer2DOver3D(kFlatQuads, nullptr);
    Corners c = cornersOf(g, r);
    const float xs[4] = { c.x0, c.x0, c.x1, c.x1 };
    const float ys[4] = { c.y0, c.y1, c.y0, c.y1 };
    int base = pending_buffer_index * 6;
    for (int i = 0; i < 6; ++i)
        setFlatVertex(base + i, xs[kQuadCorner[i]], ys[kQuadCorner[i]], g);
    ++pending_buffer_index;
}

// The software raster steps a line in 10-bit fixed point from the top end's pixel centre; GL gets that same
// line (the same truncated slope) through pixel centres. GL's diamond-exit rule leaves out the pixel a line
// ends in, so the segment starts a little before the first sample and runs on most of the way to the sample
// after the last: both end points are drawn and nothing beyond them. Where a sample falls exactly on a
// pixel boundary GL's sub-pixel rounding may take the pixel on the other side.
void addLine(Graphics& g, int x1, int y1, int x2, int y2, bool rightwards)
{
    openFrame(g);
    if (pending_buffer != kLines || pending_buffer_index == kMaxBatchPrimitives)
        flushPendingBuffer2DOver3D(kLines, nullptr);
    int64_t dy = int64_t(y2) - y1;
    int64_t dx = std::abs(int64_t(x2) - x1);
    float stepX, stepY;
    int64_t steps;
    if (dx >= dy) {
        stepX = rightwards ? 1.0f : -1.0f;
        stepY = dx == 0 ? 1.0f : float(dy * 1024 / dx) / 1024.0f;
        steps = dx;
    } else {
        stepX = float((int64_t(x2) - x1) * 1024 / dy) / 1024.0f;
        stepY = 1;
        steps = dy;
    }
    float startX = float(x1) + 0.5f, startY = float(y1) + 0.5f;
    float before = 0.25f, after = float(steps) + 0.75f;
    int base = pending_buffer_index * 2;
    setFlatVertex(base, mapX(g, startX - before * stepX), mapY(g, startY - before * stepY), g);
    setFlatVertex(base + 1, mapX(g, startX + after * stepX), mapY(g, startY + after * stepY), g);
    ++pending_buffer_index;
}

bool addTexturedQuad(Graphics& g, const VZRect& dst, const VZRect& src, Texture2DOver3D& texture, int transform)
{
    openFrame(g);
    if (pending_buffer != kTexturedQuads || pending_buffer_index == kMaxBatchPrimitives
        || last_bound_texture != texture.textureName || last_bound_texture == -1)
        flushPendingBuffer2DOver3D(kTexturedQuads, &texture);
    if (texture.textureName == -1 || last_bound_texture != texture.textureName)
        return false;

    float tw = float(texture.textureWidth), th = float(texture.textureHeight);
    float u[2] = { float(src.x) / tw, float(src.x + src.w) / tw }; // left, right
    float v[2] = { float(src.y) / th, float(src.y + src.h) / th }; // top, bottom
    // Per transform, which texture corner each destination corner (TL, BL, TR, BR) shows: bit 1 picks the
    // right u, bit 0 the bottom v.
    static constexpr uint8_t kCornerUv[8][4] = {
        { 0, 1, 2, 3 }, // none
        { 1, 0, 3, 2 }, // mirror, rotated 180
        { 2, 3, 0, 1 }, // mirror
        { 3, 2, 1, 0 }, // rotated 180
        { 0, 2, 1, 3 }, // mirror, rotated 270
        { 1, 3, 0, 2 }, // rotated 90
        { 2, 0, 3, 1 }, // rotated 270
        { 3, 1, 2, 0 }, // mirror, rotated 90
    };
    int t = raster::normaliseTransform(transform);
    Corners c = cornersOf(g, dst);
    const float xs[4] = { c.x0, c.x0, c.x1, c.x1 };
    const float ys[4] = { c.y0, c.y1, c.y0, c.y1 };
    int base = pending_buffer_index * 6;
    for (int i = 0; i < 6; ++i) {
        int corner = kQuadCorner[i];
        uint8_t uv = kCornerUv[t][corner];
        float* p = tm_xyz_uv + (base + i) * kTexturedFloats;
        p[0] = xs[corner];
        p[1] = ys[corner];
        p[3] = u[uv >> 1];
        p[4] = v[uv & 1];
    }
    ++pending_buffer_index;
    return true;
}

} // namespace gl2d
