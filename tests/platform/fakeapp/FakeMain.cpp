// The program with the fake application: its log goes to the file named by PLIMSETT_FAKE_LOG, with
// PLIMSETT_FAKE_BLOCK=FIFO a thread of its start stays blocked opening that FIFO (setBlockingFifo), and with
// PLIMSETT_FAKE_STOP_AGAIN=1 SIGTERM and SIGINT come again while the application is destroyed and once the run is
// over, at the program's last instant.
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
    const char* again = std::getenv("PLIMSETT_FAKE_STOP_AGAIN");
    fakeapp::stopAgain.store(again && again[0] == '1');
    fakeapp::registerFakeHooks();
    int status = platform::runProgram(argc, argv);
    if (fakeapp::stopAgain.load())
        fakeapp::raiseStopsAgain("after the run");
    platform::exitProgram(status);
}
