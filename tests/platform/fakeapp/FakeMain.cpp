// The program with the fake application: its log goes to the file named by PLIMSETT_FAKE_LOG, and with
// PLIMSETT_FAKE_BLOCK=FIFO a thread of its start stays blocked opening that FIFO (setBlockingFifo).
#include "FakeApplication.h"
#include "platform/Program.h"
#include <cstdlib>

int main(int argc, char** argv)
{
    if (const char* path = std::getenv("PLIMSETT_FAKE_LOG"))
        fakeapp::events().mirrorTo(path);
    if (const char* fifo = std::getenv("PLIMSETT_FAKE_BLOCK"))
        fakeapp::setBlockingFifo(fifo);
    fakeapp::gameThreadEnabled.store(true);
    fakeapp::registerFakeHooks();
    platform::exitProgram(platform::runProgram(argc, argv));
}
