// A library whose constructor keeps its loader inside dlopen, and so holding the dynamic loader's lock, until
// the test lets it go on. The test hands over the ends of two pipes through the environment.
#include <cstdlib>
#include <unistd.h>

namespace {

__attribute__((constructor)) void holdTheLoader()
{
    const char* entered = std::getenv("PLIMSETT_GATE_ENTERED_FD");
    const char* go = std::getenv("PLIMSETT_GATE_GO_FD");
    if (!entered || !go)
        return;
    char byte = 1;
    if (write(std::atoi(entered), &byte, 1) == 1)
        (void)!read(std::atoi(go), &byte, 1);
}

} // namespace
