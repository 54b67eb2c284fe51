// The quiz on the iPad profile: the phone's 320 x 480 screen, drawn with the low-resolution art, shown twice
// as large in the middle of the iPad's 768 x 1024 screen with black round it; the settled main menu is
// compared with its golden frame.
#include "FlowSupport.h"
#include "GoldenImage.h"
#include <filesystem>

namespace flowtest {

TEST(IpadScreen, TheMainMenuFillsTheMiddleOfTheIpadsScreen)
{
    TempDir work;
    const std::string frames = work.file("frames");
    ChildProcess child(PLIMSETT_PROGRAM,
        { "--headless", "--bundle", PLIMSETT_BUNDLE_DIR, "--data-dir", work.file("data"), "--device", "ipad",
            "--frames", frames, "--exit-after", "9000" },
        { "ASAN_OPTIONS=detect_leaks=0" }, work.file("stderr.txt"));
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.waitExit(std::chrono::milliseconds(60000)), 0);

    // Frames are written only when the picture changes: the last one is the menu at rest.
    std::string last;
    for (const auto& entry : std::filesystem::directory_iterator(frames))
        last = std::max(last, entry.path().string());
    ASSERT_FALSE(last.empty()) << "no frame written";
    golden::Picture menu;
    std::string error;
    ASSERT_TRUE(golden::readPng(last, menu, error)) << error;
    ASSERT_EQ(menu.width, 768);
    ASSERT_EQ(menu.height, 1024);
    // Each channel within 8: the art is drawn by the same code and library every time; the margin leaves room
    // for a driver's rounding of blended edges.
    EXPECT_TRUE(golden::matchesGolden("quiz_ipad_main_menu", menu, 8));
}

} // namespace flowtest
