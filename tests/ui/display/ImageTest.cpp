// Image creation, copies with transforms, read-back and the image's Graphics (software mode: the pixels stay
// in the image).
#include "javax/microedition/lcdui/Image.h"
#include "GraphicsTestSupport.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/IllegalArgumentException.h"
#include "platform/BuildConstants.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;

std::vector<uint32_t> readAll(const JavaPtr<Image>& img)
{
    // Reads the whole image with scanlength equal to the width, so index y * width + x holds pixel
    // (x, y).
    JavaPtr<JArray<int>> out = new JArray<int>(img->getWidth() * img->getHeight());
    img->getRGB(out, 0, img->getWidth(), 0, 0, img->getWidth(), img->getHeight());
    // The ints are reinterpreted as uint32_t so expectations can be written as ARGB hex literals
    // such as 0xFFFFFFFF.
    return std::vector<uint32_t>(
        reinterpret_cast<uint32_t*>(out->span()), reinterpret_cast<uint32_t*>(out->span()) + out->length);
}

JavaPtr<JArray<int>> ints(std::initializer_list<uint32_t> values)
{
    // Builds a Java int array from ARGB literals for createRGBImage.
    JavaPtr<JArray<int>> a = new JArray<int>(int(values.size()));
    int i = 0;
    for (uint32_t v : values)
        a[i++] = int(v);
    return a;
}

TEST(Image, BlankImageIsOpaqueWhiteAndMutable)
{
    JavaPtr<Image> img = Image::createImage(3, 2);
    EXPECT_TRUE(img->isMutable());
    EXPECT_EQ(img->getWidth(), 3);
    EXPECT_EQ(img->getHeight(), 2);
    EXPECT_EQ(readAll(img), std::vector<uint32_t>(6, 0xFFFFFFFFu));
    EXPECT_FALSE(img->hasTransparentPixels);
    EXPECT_FALSE(img->hasTranslucentPixels);
}

TEST(Image, BadSizesAndShortArraysAreRefused)
{
    EXPECT_THROW(Image::createImage(0, 5), java::lang::IllegalArgumentException);
    EXPECT_THROW(Image::createImage(5, -1), java::lang::IllegalArgumentException);
    // 100000 x 100000 asks for 10^10 pixels.
    EXPECT_THROW(Image::createImage(100000, 100000), java::lang::IllegalArgumentException);
    // A 2 x 2 image needs 4 values, and 3 are given. Width 0 is refused with
    // IllegalArgumentException even though the array is long enough.
    EXPECT_THROW(Image::createRGBImage(ints({ 1, 2, 3 }), 2, 2, false), java::lang::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(Image::createRGBImage(ints({ 1 }), 0, 1, false), java::lang::IllegalArgumentException);
}

TEST(Image, RgbImageAlphaProcessing)
{
    // Without alpha processing, the alpha byte is forced to 0xFF: 0x80112233 reads back as
    // 0xFF112233 and the image is not marked translucent.
    JavaPtr<Image> opaque = Image::createRGBImage(ints({ 0x80112233u }), 1, 1, false);
    EXPECT_EQ(readAll(opaque)[0], 0xFF112233u);
    EXPECT_FALSE(opaque->hasTranslucentPixels);
    EXPECT_FALSE(opaque->isMutable());

    JavaPtr<Image> kept = Image::createRGBImage(ints({ 0x80112233u }), 1, 1, true);
    EXPECT_EQ(readAll(kept)[0], 0x80112233u);
    EXPECT_TRUE(kept->hasTranslucentPixels);

    // Alphas of only 0 and 0xFF mark the image transparent but not translucent.
    JavaPtr<Image> twoLevel = Image::createRGBImage(ints({ 0x00000000u, 0xFF000000u, 0x00000000u }), 3, 1, true);
    EXPECT_TRUE(twoLevel->hasTransparentPixels);
    EXPECT_FALSE(twoLevel->hasTranslucentPixels);
    // One alpha strictly between 0 and 0xFF (here 0x7F) marks the image translucent. The
    // transparent flag is then false even though fully transparent pixels are present.
    JavaPtr<Image> partial = Image::createRGBImage(ints({ 0x00000000u, 0x7F000000u, 0x00000000u }), 3, 1, true);
    EXPECT_FALSE(partial->hasTransparentPixels);
    EXPECT_TRUE(partial->hasTranslucentPixels);
}

TEST(Image, RegionCopiesWithTransforms)
{
    // Source region 3 x 2: 1 2 3 / 4 5 6, at (1, 1) of a 5 x 4 image.
    std::vector<uint32_t> src(20, 0xFF000000u);
    // Writes values 1 to 6 into the low byte at (i + 1, j + 1). For example, j = 1 and i = 2 fill
    // index 2 * 5 + 3 = 13 with 6.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            src[size_t(j + 1) * 5 + size_t(i + 1)] = 0xFF000000u | uint32_t(j * 3 + i + 1);
    JavaPtr<JArray<int>> data = new JArray<int>(20);
    for (int i = 0; i < 20; ++i)
        data[i] = int(src[size_t(i)]);
    JavaPtr<Image> source = Image::createRGBImage(data, 5, 4, false);

    // Transforms 1 to 3 reverse the rows, the columns, or both. Transforms 4 to 7 read columns as
    // rows, so the copy is 2 wide and 3 tall; 4 gives 1 4 / 2 5 / 3 6.
    struct Case {
        int transform, width;
        std::vector<uint32_t> expected;
    } cases[] = {
        { 0, 3, { 1, 2, 3, 4, 5, 6 } },
        { 1, 3, { 4, 5, 6, 1, 2, 3 } },
        { 2, 3, { 3, 2, 1, 6, 5, 4 } },
        { 3, 3, { 6, 5, 4, 3, 2, 1 } },
        { 4, 2, { 1, 4, 2, 5, 3, 6 } },
        { 5, 2, { 4, 1, 5, 2, 6, 3 } },
        { 6, 2, { 3, 6, 2, 5, 1, 4 } },
        { 7, 2, { 6, 3, 5, 2, 4, 1 } },
        { 9, 3, { 1, 2, 3, 4, 5, 6 } },
    };
    for (const Case& c : cases) {
        JavaPtr<Image> copy = Image::createImage(source, 1, 1, 3, 2, c.transform);
        ASSERT_EQ(copy->getWidth(), c.width) << c.transform;
        EXPECT_FALSE(copy->isMutable());
        std::vector<uint32_t> got = readAll(copy);
        // Keeps only the low byte so the comparison sees the index values and ignores the alpha.
        for (uint32_t& v : got)
            v &= 0xFF;
        EXPECT_EQ(got, c.expected) << "transform " << c.transform;
    }
    // x = 3 with width 3 reaches column 6, past the 5-wide source. A negative x and a zero width
    // are refused as well.
    EXPECT_THROW(Image::createImage(source, 3, 0, 3, 2, 0), java::lang::IllegalArgumentException);
    EXPECT_THROW(Image::createImage(source, -1, 0, 3, 2, 0), java::lang::IllegalArgumentException);
    EXPECT_THROW(Image::createImage(source, 0, 0, 0, 2, 0), java::lang::IllegalArgumentException);
}

TEST(Image, WholeCopiesAndTheImmutableShortcut)
{
    JavaPtr<Image> immutable = Image::createRGBImage(ints({ 1, 2, 3, 4 }), 2, 2, true);
    // An untransformed region covering all of an immutable image returns that same object. A
    // transform, or createImage(Image), makes a new object with the same pixels and flags.
    EXPECT_TRUE(Image::createImage(immutable, 0, 0, 2, 2, 0) == immutable);
    EXPECT_FALSE(Image::createImage(immutable, 0, 0, 2, 2, 2) == immutable);
    JavaPtr<Image> whole = Image::createImage(immutable);
    EXPECT_FALSE(whole == immutable);
    EXPECT_EQ(readAll(whole), readAll(immutable));
    EXPECT_EQ(whole->hasTransparentPixels, immutable->hasTransparentPixels);

    JavaPtr<Image> blank = Image::createImage(2, 2);
    // A mutable source gives a new, immutable copy even when the region covers all of it.
    JavaPtr<Image> copy = Image::createImage(blank, 0, 0, 2, 2, 0);
    EXPECT_FALSE(copy == blank);
    EXPECT_FALSE(copy->isMutable());
}

TEST(Image, GetGraphicsDrawsIntoTheImage)
{
    JavaPtr<Image> img = Image::createImage(4, 3);
    JavaPtr<Graphics> first = img->getGraphics();
    first->setColor(0x00FF00);
    first->translate(1, 1);
    first->fillRect(0, 0, 1, 1);
    // translate(1, 1) moves the 1 x 1 fill to (1, 1), which is index 1 * 4 + 1 = 5 in the 4-wide
    // image.
    EXPECT_EQ(readAll(img)[5], 0xFF00FF00u);
    JavaPtr<Graphics> second = img->getGraphics();
    if (ATTEMPTS_2D_OVER_3D) {
        // Drawn over GL, an image keeps the one Graphics that draws into its texture.
        EXPECT_TRUE(first == second);
        // The shared Graphics still carries the earlier translate, so it is undone here so that
        // the draws below land at the image's corner.
        second->translate(-1, -1);
    } else {
        // In software, every call makes a fresh Graphics over the pixels.
        EXPECT_FALSE(first == second);
        EXPECT_EQ(second->getColor(), 0);
    }
    // A Graphics over an image is clipped to the whole image, 4 x 3.
    EXPECT_EQ(second->getClipWidth(), 4);
    EXPECT_EQ(second->getClipHeight(), 3);

    // Drawing an image with two-level alpha into another leaves the target where the source is transparent.
    JavaPtr<Image> stamp = Image::createRGBImage(ints({ 0x00000000u, 0xFFFF0000u }), 2, 1, true);
    second->drawImage(stamp, 0, 0, 0);
    std::vector<uint32_t> px = readAll(img);
    EXPECT_EQ(px[0], 0xFFFFFFFFu);
    EXPECT_EQ(px[1], 0xFFFF0000u);
    // A translucent source of alpha 127 and red 0 over red 200 gives red 100.
    second->setColor(200, 0, 0);
    second->fillRect(0, 2, 1, 1);
    JavaPtr<Image> glass = Image::createRGBImage(ints({ 0x7F000000u }), 1, 1, true);
    second->drawImage(glass, 0, 2, 0);
    // Index 8 is pixel (0, 2) in the 4-wide image.
    EXPECT_EQ(readAll(img)[8], 0xFF640000u);
}

} // namespace
