#pragma once
// The screen's vertex batch. Lines and flat quads share fc_xyz_rgba (x, y, z, r, g, b, a), textured quads
// use tm_xyz_uv (x, y, z, u, v); one batch holds up to 256 primitives of one kind and, for textured quads,
// one texture. A batch is drawn by a single glDrawArrays when the kind or the texture changes, when it is
// full, or at the frame end. All of it belongs to the drawing thread.
#include "javax/microedition/lcdui/VZRect.h"
#include <cstdint>

namespace javax::microedition::lcdui {
class Graphics;
class Texture2DOver3D;
}

namespace gl2d {

using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Texture2DOver3D;
using javax::microedition::lcdui::VZRect;

enum BatchKind : int32_t { kNoBatch = -1, kLines = 0, kFlatQuads = 1, kTexturedQuads = 2 };

inline constexpr int kMaxBatchPrimitives = 256;
inline constexpr int kBatchVertices = 6 * kMaxBatchPrimitives;
inline constexpr int kFlatFloats = 7;
inline constexpr int kTexturedFloats = 5;

// A frame is open: set at the frame start, cleared at the frame end.
extern bool ready_for_2d_over_3d;
// The one-time GL set-up has run.
extern bool initialised_3d;
// The texture bound for the batch; -1 while texturing is off.
extern int32_t last_bound_texture;
extern int32_t pending_buffer;
extern int32_t pending_buffer_index;
extern float min_dimension;
extern float inv_min_dimension;
extern float fc_xyz_rgba[kBatchVertices * kFlatFloats];
extern float tm_xyz_uv[kBatchVertices * kTexturedFloats];

// Draws the pending batch, then makes kind (unless -1) the pending kind and sets up texturing for the next
// primitives: off without a texture; with one, bound, and uploaded first when it changed.
void flushPendingBuffer2DOver3D(int32_t kind, Texture2DOver3D* texture);

// z = 0 for every vertex and alpha 1 for every flat vertex: the drawing operations never write them.
void resetVertexConstants();

// The twins' screen side. Each opens the frame when none is open, then flushes by the rule of its kind.
void addFlatQuad(Graphics& g, const VZRect& r);
void addLine(Graphics& g, int x1, int y1, int x2, int y2, bool rightwards);
// False when the texture could not get a GL name: the quad is left out.
bool addTexturedQuad(Graphics& g, const VZRect& dst, const VZRect& src, Texture2DOver3D& texture, int transform);

} // namespace gl2d
