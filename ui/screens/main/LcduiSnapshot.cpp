// plimsett-lcdui-snapshot SCENE OUT.png [--bundle DIR]: renders a scripted high-level screen headless through
// the real GL back end and writes the last frame as a PNG, so a person can look at a form.
#include "SnapshotHarness.h"
#include "SnapshotScenes.h"
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: plimsett-lcdui-snapshot SCENE OUT.png [--bundle DIR]\nscenes:\n");
    for (const snapshot::Scene& scene : snapshot::scenes())
        std::fprintf(stderr, "  %-12s %s\n", scene.name, scene.summary);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string bundle = PLIMSETT_SNAPSHOT_BUNDLE_DIR;
    std::string args[2];
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bundle") == 0 && i + 1 < argc)
            bundle = argv[++i];
        else if (positional < 2)
            args[positional++] = argv[i];
        else
            return usage();
    }
    if (positional != 2)
        return usage();
    const snapshot::Scene* scene = snapshot::findScene(args[0]);
    if (!scene) {
        std::fprintf(stderr, "unknown scene: %s\n", args[0].c_str());
        return usage();
    }
    snapshot::Harness harness;
    std::string error;
    if (!harness.start(snapshot::kSceneWidth, snapshot::kSceneHeight, bundle, error)) {
        std::fprintf(stderr, "cannot render: %s\n", error.c_str());
        return 1;
    }
    scene->play(harness);
    if (harness.framesPresented == 0) {
        std::fprintf(stderr, "scene %s presented no frame\n", scene->name);
        return 1;
    }
    if (!harness.writePng(args[1], error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", args[1].c_str(), error.c_str());
        return 1;
    }
    harness.stop();
    std::printf("%s\n", args[1].c_str());
    return 0;
}
