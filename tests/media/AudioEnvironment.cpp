#include <cstdlib>

// No test may depend on a sound card: unless the caller chose a driver, SDL uses the silent one.
namespace {
const bool driverChosen = [] { return setenv("SDL_AUDIODRIVER", "dummy", 0) == 0; }();
}
