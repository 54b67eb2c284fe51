/*
 * Runs the screen frame's life around the kept calls of framecalls. getReadyFor2DOver3D starts
 * keeping, runs the set-up unkept on first use or after a size change, sweeps textures, then keeps
 * the clear and the model-view for the orientation. frameNeedsGl makes the frame live by binding
 * the context, deleting queued texture names and playing the kept calls. The three frame ends each
 * draw the last batch with texturing off and clear ready_for_2d_over_3d; they differ in whether
 * they present, skip a repeated frame or only close it.
 */
#include "gl2d/Frame2DOver3D.h"
#include "EGLSurfaceControl.h"
#include "PlatformGlobals.h"
#include "gl2d/Batch2DOver3D.h"
#include "gl2d/FrameCalls.h"
#include "gl2d/GlCalls.h"
#include "gl2d/GlyphQuads.h"
#include "gl2d/TextureRegistry.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "platform/BuildConstants.h"
#include <algorithm>
#include <utility>

using javax::microedition::lcdui::Display;
using javax::microedition::lcdui::Graphics;

namespace gl2d {

namespace {

    bool landscape()
    {
        // True only in a landscape-capable build with an odd cached orientation, 1 or 3, the two
        // that the frame start turns by a quarter; orientation 2 is a half turn and keeps width
        // and height as they are.
        return (LANDSCAPE_MODE != 0 || ADAPT_TO_ORIENTATION_CHANGES != 0) && (landscapeModeOrientationCache & 1);
    }

    void glSetUp()
    {
        int w = Display::screenWidth.load();
        int h = Display::screenHeight.load();
        if (landscape())
            std::swap(w, h);
        gl::viewport(0, 0, w, h);
        gl::disable(GL_LIGHTING);
        gl::disable(GL_DITHER);
        gl::disable(GL_CULL_FACE);
        gl::disable(GL_DEPTH_TEST);
        gl::enable(GL_BLEND);
        gl::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl::clearColor(0, 0, 0, 0);

        // With the model-view at z = -1 the plane z = 0 shows [-1, 1] across the smaller dimension.
        gl::matrixMode(GL_PROJECTION);
        gl::loadIdentity();
        float fw = float(w), fh = float(h);
        // The near plane at 0.125 and the drawing plane at distance 1 scale the frustum by 8. For
        // 320 x 240, right = 0.125 * 320 / 240 ≈ 0.167 and top = 240 * 0.167 / 320 = 0.125, so x
        // spans about ±1.33 and y spans ±1.
        float right = fh < fw ? 0.125f * fw / fh : 0.125f;
        float top = fh * right / fw;
        gl::frustumf(-right, right, -top, top, 0.125f, 1000);
        gl::matrixMode(GL_MODELVIEW);
        gl::loadIdentity();
        gl::enableClientState(GL_VERTEX_ARRAY);
        gl::enableClientState(GL_COLOR_ARRAY);

        last_bound_texture = -1;
        min_dimension = float(std::min(w, h));
        inv_min_dimension = 1 / min_dimension;
        resetVertexConstants();
        // Cleared so that the next frame start does not repeat the set-up.
        sizeChangedResetGLView.store(0);
        initialised_3d = true;
    }

    void deleteQueuedTextures()
    {
        std::vector<uint32_t> names = takeQueuedTextureNames();
        if (!names.empty())
            gl::deleteTextures(GLsizei(names.size()), names.data());
    }

    void endFrame()
    {
        // Flushing with no kind and no texture draws the last batch and leaves texturing off,
        // which every frame end needs for an unmade frame to leave GL as a made one would.
        flushPendingBuffer2DOver3D(kNoBatch, nullptr);
        ready_for_2d_over_3d = false;
    }

    void present()
    {
        // A frame kept throughout is played here first, so the flush sees all of its drawing; its
        // kept words then become the presented ones for the next frame's comparison.
        frameNeedsGl();
        gl::flush();
        EGLWaitGL();
        framecalls::keepAsPresented();
        framecalls::finish();
    }

} // namespace

// The context is bound again whenever a frame goes live, so the frame's GL calls never depend on the context
// having stayed current since the last frame. GL names of released textures go once it is bound.
void frameNeedsGl()
{
    // Already live, or no frame is open: there is nothing kept to play.
    if (framecalls::making())
        return;
    EGLWaitNative();
    deleteQueuedTextures();
    framecalls::play();
}

// A frame that sets GL up is live from its start. Textures released since the last frame leave the registry
// before the frame can draw them.
void getReadyFor2DOver3D(Graphics& screen)
{
    framecalls::start();
    // On first use, play with nothing kept only switches to making, so the set-up under Unkept
    // reaches GL at once and stays out of the words that frames are compared by.
    if (!initialised_3d) {
        screen.initialise2DOver3D();
        framecalls::play();
        framecalls::Unkept setUp;
        glSetUp();
    } else if (sizeChangedResetGLView.load()) {
        // A size change binds the context and makes the frame live before the set-up redoes the
        // viewport and projection.
        frameNeedsGl();
        framecalls::Unkept setUp;
        glSetUp();
    }
    sweepTextures();
    // The sweep may queue names; a frame that is already live deletes them now, while a kept one
    // leaves them to frameNeedsGl.
    if (framecalls::making())
        deleteQueuedTextures();
    startGlyphFrame();
    gl::clear(GL_COLOR_BUFFER_BIT);
    gl::loadIdentity();
    gl::translatef(0, 0, -1);
    if (LANDSCAPE_MODE != 0 || ADAPT_TO_ORIENTATION_CHANGES != 0) {
        switch (landscapeModeOrientationCache) {
        case 2:
            gl::rotatef(180, 0, 0, 1);
            break;
        case 3:
            gl::rotatef(90, 0, 0, 1);
            break;
        case 1:
            gl::rotatef(-90, 0, 0, 1);
            break;
        default:
            break;
        }
    }
    ready_for_2d_over_3d = true;
}

void flushGraphics2DOver3D(Graphics&)
{
    if (!ready_for_2d_over_3d)
        return;
    endFrame();
    present();
}

bool flushChangedGraphics2DOver3D(Graphics&)
{
    if (!ready_for_2d_over_3d)
        return false;
    endFrame();
    // A frame that never went live sent no upload or set-up to GL, so equal kept words mean the
    // surface already shows this picture; it is left undrawn.
    if (!framecalls::making() && framecalls::sameAsPresented()) {
        framecalls::finish();
        return false;
    }
    present();
    return true;
}

void closeFrame2DOver3D(Graphics&)
{
    if (!ready_for_2d_over_3d)
        return;
    endFrame();
    // A live frame may have uploaded texels that the presented words read, so equal words would no
    // longer prove an equal picture.
    if (framecalls::making())
        framecalls::forgetPresented();
    framecalls::finish();
}

void register2DOver3DFrameHooks()
{
    auto& hooks = javax::microedition::lcdui::canvasFrameHooks();
    hooks.flushGraphics2DOver3D = [](Graphics* screen) {
        if (screen)
            flushChangedGraphics2DOver3D(*screen);
    };
    hooks.closeFrame2DOver3D = [](Graphics* screen) {
        if (screen)
            closeFrame2DOver3D(*screen);
    };
}

} // namespace gl2d
