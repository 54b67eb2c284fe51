#include "gl2d/TextureRegistry.h"
#include "java/util/Vector.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include <algorithm>
#include <mutex>

using javax::microedition::lcdui::Texture2DOver3D;

namespace gl2d {

namespace {

    struct Registry {
        std::mutex mutex;
        JavaPtr<java::util::Vector> textures; // created by the first registration, never replaced
        std::vector<uint32_t> doomedNames;
        int sizeAfterSweep = 0;
    };

    // The smallest registry a registration sweeps: frames may not come for a long time (a loading phase), and
    // without them released textures would pile up in the registry.
    constexpr int kSweepAtLeast = 256;

    // Removes the marked textures, under the registry's lock; the caller drops them after giving it up.
    void takeMarked(Registry& r, std::vector<JavaPtr<Texture2DOver3D>>& released)
    {
        for (int i = r.textures->size() - 1; i >= 0; --i) {
            JavaPtr<Texture2DOver3D> t = java_cast<Texture2DOver3D>(r.textures->elementAt(i));
            if (t && t->markedForRelease.load()) {
                t->releaseOnDestroy = true;
                r.textures->removeElementAt(i);
                released.push_back(t);
            }
        }
        r.sizeAfterSweep = r.textures->size();
    }

    // Never destroyed: textures may die during static destruction and still reach the queue.
    Registry& registry()
    {
        static Registry* r = new Registry;
        return *r;
    }

} // namespace

// Released textures are swept here too once the registry has doubled since the last sweep, so it stays
// within twice the live textures however long no frame comes. Their GL names still wait in the queue for the
// drawing thread, as they do when a texture dies on any other thread.
void registerTexture(const JavaPtr<Texture2DOver3D>& texture)
{
    Registry& r = registry();
    std::vector<JavaPtr<Texture2DOver3D>> released;
    {
        std::lock_guard lock(r.mutex);
        if (!r.textures)
            r.textures = jnew<java::util::Vector>();
        if (r.textures->size() >= std::max(kSweepAtLeast, 2 * r.sizeAfterSweep))
            takeMarked(r, released);
        r.textures->addElement(texture);
    }
    // The destructors queue GL names under the same mutex.
    released.clear();
}

void sweepTextures()
{
    Registry& r = registry();
    std::vector<JavaPtr<Texture2DOver3D>> released;
    {
        std::lock_guard lock(r.mutex);
        if (!r.textures)
            return;
        takeMarked(r, released);
    }
    released.clear();
}

void queueTextureNameForDeletion(int32_t name)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.doomedNames.push_back(uint32_t(name));
}

std::vector<uint32_t> takeQueuedTextureNames()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return std::exchange(r.doomedNames, {});
}

JavaPtr<java::util::Vector> allTheTextures()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.textures;
}

int registeredTextureCount()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.textures ? r.textures->size() : 0;
}

} // namespace gl2d
