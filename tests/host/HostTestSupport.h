#pragma once

#include "Eventually.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "sdl/SdlLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hosttest {

using testsupport::eventually;
using testsupport::ScopedEnv;
using testsupport::TempDir;

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// SDL as the program reaches it, loaded at run time: the test binary links no SDL of its own, so it runs in
// the program's setup. Only once a window loop exists, which has loaded it.
inline const host::SdlLibrary& sdl()
{
    std::string error;
    return *host::sdlLibrary(error);
}

} // namespace hosttest
