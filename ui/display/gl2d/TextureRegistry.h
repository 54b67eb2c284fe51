#pragma once
// The registry of every image texture, allTheTextures. Images register their textures on whatever thread
// creates them while the drawing thread sweeps the registry at each frame start (and registration now and
// then), so registration, the sweep and the queue of GL names to delete share one mutex. A texture's
// destructor may run on any thread (the last reference can be an image Graphics kept by the application); it
// only queues its GL name, and the drawing thread deletes queued names at the next frame start, with the
// context current.
#include "JavaPtr.h"
#include <cstdint>
#include <vector>

namespace java::util {
class Vector;
}

namespace javax::microedition::lcdui {
class Texture2DOver3D;
}

namespace gl2d {

void registerTexture(const JavaPtr<javax::microedition::lcdui::Texture2DOver3D>& texture);

// Drops every texture marked for release from the registry, marking it releaseOnDestroy first. The last
// reference may go here: destructors run after the lock is given up.
void sweepTextures();

void queueTextureNameForDeletion(int32_t name);
// The queued names, emptying the queue.
std::vector<uint32_t> takeQueuedTextureNames();

// The registry itself (null before the first registration). Tests read it; hold no lock while reading only
// from the drawing thread between frames.
JavaPtr<java::util::Vector> allTheTextures();
int registeredTextureCount();

} // namespace gl2d
