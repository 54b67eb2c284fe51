#pragma once
// A real headless OpenGL ES 1.1 view (Mesa, software rasteriser) installed as the shell's GL view, with the
// frames it presents captured.
#include "CapturingFrameSink.h"
#include "host/GlSurface.h"
#include "java/nio/ByteBuffer.h"
#include "platform/Launch.h"
#include "platform/ShellContext.h"
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace glestest {

class MesaView : public ::testing::Test {
protected:
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 16;
    testsupport::CapturingFrameSink sink;
    std::unique_ptr<host::GlSurface> surface;

    void SetUp() override
    {
        // Identical pixels on machines with a GPU too.
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        std::string error;
        surface = platform::createLaunchSurface(kWidth, kHeight, sink, error);
        ASSERT_TRUE(surface) << error;
        surface->setPresentRate(0);
        platform::shellContext().surface = surface.get();
    }
    void TearDown() override
    {
        if (surface)
            surface->release();
        platform::shellContext().surface = nullptr;
        surface.reset();
    }
};

inline JavaPtr<java::nio::ByteBuffer, true> byteBuffer(const std::vector<uint8_t>& bytes)
{
    JavaPtr<JArray<signed char>, true> array = new JArray<signed char>(int(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->span(), bytes.data(), bytes.size());
    return java::nio::ByteBuffer::wrap(array);
}

} // namespace glestest
