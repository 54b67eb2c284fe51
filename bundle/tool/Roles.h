#pragma once

#include <string>
#include <vector>

namespace bundle {

// A picture of the quiz: its role name, its two resource ids and its size on the 320 x 480 screen (the 640 x 960
// picture is twice as large). Opaque pictures are screen backgrounds: the frame is never cleared under them.
struct PictureRole {
    std::string name;
    int lowId;
    int highId;
    int width;
    int height;
    bool opaque;
};

const std::vector<PictureRole>& pictureRoles();
const PictureRole* findRole(const std::string& name);

// Pictures that are files of their own rather than resources.
struct FilePicture {
    std::string name; // role name in the art table
    std::string file; // bundle file name, "_png" form
    int width, height, scale;
    bool opaque;
};
std::vector<FilePicture> filePictures();

constexpr int kResourceCount = 313;
constexpr int kThresholdsId = 0;
constexpr int kMainFontLow = 1, kNumbersFontLow = 5, kMainFontHigh = 149, kNumbersFontHigh = 153;
constexpr int kLevels = 30;

struct FadeScript {
    int id;
    const char* name;
    int segments; // bits a step may set
};
const std::vector<FadeScript>& fadeScripts();

constexpr int kUnusedIds[] = { 94, 237 };
constexpr int kFirstSoundId = 292, kLastSoundId = 312;

// Texts the code draws with the main font; they must be in it and fit their places.
struct LiteralText {
    const char* text;
    int width; // low-resolution pixels available
};
const std::vector<LiteralText>& literalTexts();

// Layout widths and heights (low resolution) that content texts must fit.
constexpr int kQuestionWidth = 239 - 2 * 11, kQuestionHeight = 108;
constexpr int kAnswerWidth = 208, kAnswerButtonHeight = 62;
constexpr int kInfoWidth = 230 - 2 * 8, kInfoHeight = 286 - 2 * 8;
constexpr int kRowWidth = 300, kRowHeight = 60, kRowTextLeft = 18;
constexpr int kRowTextMargin = 26; // list labels are split at the row width less this
constexpr int kCategoryTextRight = 245 - 4; // the progress boxes start at 245
constexpr int kSubsectionTextRight = 286 - 4; // the done mark starts at 286

} // namespace bundle
