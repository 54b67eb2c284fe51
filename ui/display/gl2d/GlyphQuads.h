#pragma once
// Bitmap-font glyphs on the screen: each clipped coverage block becomes texels of one shared glyph texture
// (the colour of the Graphics, alpha = coverage) and a textured quad drawn with blending, so a run of glyphs
// is one batch. Blocks are packed in shelves; the packing starts over at each frame start, or after drawing
// the pending glyphs when the texture is full.
#include "javax/microedition/lcdui/Graphics.h"

namespace gl2d {

inline constexpr int kGlyphTextureSize = 512;

void startGlyphFrame();
// coverage: width x height bytes, row by row; (x, y) the block's target position, already clipped.
void addGlyphQuad(
    javax::microedition::lcdui::Graphics& g, const uint8_t* coverage, int x, int y, int width, int height);

} // namespace gl2d
