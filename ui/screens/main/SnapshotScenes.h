#pragma once
// Scripted screens for the snapshot tool and the tests: each builds its screens, shows them on the harness
// and plays its input and ticks. Later screens (lists, alerts, text fields) add their scenes here.
#include <string>
#include <vector>

namespace snapshot {

class Harness;

inline constexpr int kSceneWidth = 240;
inline constexpr int kSceneHeight = 320;

struct Scene {
    const char* name;
    const char* summary;
    void (*play)(Harness& harness);
};

const std::vector<Scene>& scenes();
// Null for an unknown name.
const Scene* findScene(const std::string& name);

} // namespace snapshot
