#pragma once
// One headless run of the program with the fake application of this variant, to its end: its event log and
// the frames it wrote, read back as pictures.
#include "GoldenImage.h"
#include "PlatformTestSupport.h"

namespace otherpaths {

class FakeProgramRun {
public:
    FakeProgramRun() { std::filesystem::create_directories(bundleDir()); }
    // Runs the program on the device profile with the input script, writing its frames; the exit status. The
    // bundle is bundleDir(), empty unless the test puts files there.
    int run(const std::string& device, const std::string& script, const std::vector<std::string>& extra = {})
    {
        platformtest::writeFile(m_dir.file("script.txt"), script);
        std::vector<std::string> args { "--headless", "--device", device, "--script", m_dir.file("script.txt"),
            "--frames", framesDir(), "--data-dir", m_dir.file("data"), "--bundle", bundleDir() };
        args.insert(args.end(), extra.begin(), extra.end());
        platformtest::ChildProcess child(
            PLIMSETT_FAKE_APP, args, { "PLIMSETT_FAKE_LOG=" + m_dir.file("events.log") }, m_dir.file("stderr.txt"));
        if (!child.started())
            return -1;
        return child.waitExit(std::chrono::seconds(30));
    }
    std::string bundleDir() const { return m_dir.file("bundle"); }
    std::string framesDir() const { return m_dir.file("frames"); }
    std::vector<std::string> log() const { return platformtest::readLines(m_dir.file("events.log")); }
    std::string stderrText() const { return platformtest::joined(platformtest::readLines(m_dir.file("stderr.txt"))); }
    // Frame n (from 1) as written; false when there is none.
    bool frame(int n, golden::Picture& picture) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", n);
        std::string error;
        return golden::readPng(framesDir() + name, picture, error);
    }
    int frameCount() const
    {
        int n = 0;
        golden::Picture picture;
        while (frame(n + 1, picture))
            ++n;
        return n;
    }

private:
    platformtest::TempDir m_dir;
};

// The colour at (x, y) as 0xRRGGBB.
inline uint32_t rgbAt(const golden::Picture& p, int x, int y)
{
    const uint8_t* q = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    return uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
}

} // namespace otherpaths
