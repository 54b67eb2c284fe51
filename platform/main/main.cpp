/*
 * Fills the layers' shell hooks, then hands runProgram's result to exitProgram.
 */
#include "ApplicationSeam.h"
#include "ShellRegistrations.h"
#include "platform/Program.h"

int main(int argc, char** argv)
{
    registerLayerShellHooks();
    platform::exitProgram(platform::runProgram(argc, argv));
}
