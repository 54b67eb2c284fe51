// The canvas's resource operations: the resource handler does the work. The typed readers decode what the
// canvas's own getResourceByteArray gives, so a quiz override of it is what they read.
#include "HookCanvas.h"
#include "java/io/FilePaths.h"

using engine::ResourceHandler;
using java::lang::String;

void HookCanvas::initTolvane()
{
    std::string error;
    // Every bundle file is read as the bundle was built, from the first: the table is a few KiB. Without a
    // table whole the check that follows says why, and until then files are read only within a sane size.
    engine::BundleChecksums table;
    std::string tableFault;
    if (engine::BundleChecksums::load(appPathIs(), table, tableFault))
        resources.holdReadsTo(std::move(table), [this](const std::string& fault) {
            m_startUpFailed("plimsett: " + fault
                + (m_bundleFilesChecked.load() ? "; the application cannot go on" : "; the application cannot start"));
        });
    if (!resources.initTolvane(error, true)) {
        m_startUpFailed("plimsett: " + error + "; the application cannot start");
        return;
    }
    // The input latching reads the key table from the canvas's static; a map without one keeps the old table.
    if (resources.internal_key_mappings)
        internal_key_mappings.store(resources.internal_key_mappings);
}

JavaPtr<java::io::DataInputStream> HookCanvas::getFileFromJarAsDataInputStream(JavaPtr<String> name)
{
    return resources.getFileFromJarAsDataInputStream(name);
}

JavaPtr<HookCanvas::ByteArray> HookCanvas::loadFileFromJar(JavaPtr<String> name, int length)
{
    return resources.loadFileFromJar(name, length);
}

void HookCanvas::loadResourceBlock(int block) { resources.loadResourceBlock(block); }

void HookCanvas::unloadResourceBlock(int block) { resources.unloadResourceBlock(block); }

void HookCanvas::unloadUnusedResourcePacks() { resources.unloadUnusedResourcePacks(); }

int HookCanvas::getBlockOfResource(int id) { return resources.getBlockOfResource(id); }

int HookCanvas::getResID(JavaPtr<String> name) { return resources.getResID(name); }

JavaPtr<String> HookCanvas::getResString(int id) { return resources.getResString(id); }

JavaPtr<HookCanvas::ByteArray> HookCanvas::getResourceByteArray(int id) { return resources.getResourceByteArray(id); }

JavaPtr<JArray<unsigned short>> HookCanvas::getResourceCharArray(int id)
{
    return ResourceHandler::charArrayOf(getResourceByteArray(id));
}

JavaPtr<JArray<short>> HookCanvas::getResourceShortArray(int id)
{
    return ResourceHandler::shortArrayOf(getResourceByteArray(id));
}

JavaPtr<JArray<int>> HookCanvas::getResourceIntArray(int id)
{
    return ResourceHandler::intArrayOf(getResourceByteArray(id));
}

JavaPtr<JArray<long long>> HookCanvas::getResourceLongArray(int id)
{
    return ResourceHandler::longArrayOf(getResourceByteArray(id));
}

JavaPtr<JArray<float>> HookCanvas::getResourceFloatArray(int id)
{
    return ResourceHandler::floatArrayOf(getResourceByteArray(id));
}

JavaPtr<JArray<double>> HookCanvas::getResourceDoubleArray(int id)
{
    return ResourceHandler::doubleArrayOf(getResourceByteArray(id));
}

int HookCanvas::numLanguagesIncluded() { return resources.numLanguagesIncluded(); }
