// The services joined to the canvas: start-up through the resource map, and the components reaching the
// canvas's own operations, so that what the quiz half overrides is what they use.
#include "../engine/EngineTestSupport.h"
#include "../resources/ResourceBundleFixture.h"
#include "../text/TextTestSupport.h"
#include "engine/images/PngBuilder.h"
#include "engine/resources/BundleChecksums.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using enginetest::EngineFixture;
using enginetest::TestCanvas;
using namespace restest;

constexpr int kIntsResource = 0;
constexpr int kKeyCode = -6;
constexpr uint32_t kKeyFlags = HookCanvas::KEYFLAG_UP;

// One pack with the int resource (10 bytes), a key table and one menu whose forward soft key shows text 1.
MapSpec serviceMap()
{
    MapSpec m;
    m.packs = 1;
    m.blocks = { { 0, 0, 10 } };
    m.resources = { { 0, 0, 10 } };
    m.languages = "en";
    m.keys = { { kKeyCode, kKeyFlags } };
    m.tables = { { 1, 0, 0, engine::menu::MenuEngine::MENU_ITEMTYPE_SOFTKEY | 4, 1,
        engine::menu::MenuEngine::MENU_SOFTKEY_FWRD_VALUE_FWRD, 7 } };
    return m;
}

ByteVec languageFile(const std::vector<std::u16string>& texts)
{
    ByteVec out;
    put16(out, uint32_t(texts.size()));
    for (const auto& t : texts)
        for (int b : texttest::enc(t))
            out.push_back(uint8_t(b));
    return out;
}

ByteVec bytesOfText(const std::string& text) { return ByteVec(text.begin(), text.end()); }

std::vector<std::string> failures;
void recordFailure(const std::string& message) { failures.push_back(message); }

class CanvasServicesTest : public EngineFixture {
protected:
    Bundle bundle;

    void SetUp() override
    {
        EngineFixture::SetUp();
        failures.clear();
        HookCanvas::m_startUpFailed = &recordFailure;
    }
    void TearDown() override
    {
        HookCanvas::m_startUpFailed = m_defaultFailure;
        EngineFixture::TearDown();
    }

    void (*m_defaultFailure)(const std::string&) = HookCanvas::m_startUpFailed;
};

TEST_F(CanvasServicesTest, StartUpReadsTheMapTheKeyTableAndTheResources)
{
    bundle.write("resmap", serviceMap().bytes());
    bundle.write("pk0", { 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2 });
    JavaPtr<TestCanvas> canvas = jnew<TestCanvas>();

    canvas->initTolvane();
    canvas->loadResourceBlock(HookCanvas::RESBLOCKID_RESOURCES);

    EXPECT_TRUE(failures.empty());
    JavaPtr<JArray<int>> keys = HookCanvas::internal_key_mappings.load();
    ASSERT_TRUE(keys);
    EXPECT_EQ(
        std::vector<int>(keys->span(), keys->span() + keys->length), (std::vector<int> { kKeyCode, int(kKeyFlags) }));
    JavaPtr<JArray<int>> ints = canvas->getResourceIntArray(kIntsResource);
    ASSERT_TRUE(ints);
    EXPECT_EQ(std::vector<int>(ints->span(), ints->span() + ints->length), (std::vector<int> { 7, -2 }));
    EXPECT_EQ(canvas->numLanguagesIncluded(), 5);
}

TEST_F(CanvasServicesTest, AMissingOrDamagedMapStopsStartUpNamingTheFile)
{
    struct Case {
        const char* what;
        ByteVec map; // empty: no file
    };
    ByteVec cut = serviceMap().bytes();
    cut.resize(cut.size() - 3);
    for (const Case& c : { Case { "missing", {} }, Case { "truncated", cut } }) {
        SCOPED_TRACE(c.what);
        failures.clear();
        bundle.remove("resmap");
        if (!c.map.empty())
            bundle.write("resmap", c.map);
        JavaPtr<TestCanvas> canvas = jnew<TestCanvas>();

        canvas->initTolvane();

        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(bundle.path() + "/resmap"), std::string::npos) << failures[0];
        EXPECT_FALSE(canvas->resources.res_block_mappings);
        EXPECT_FALSE(HookCanvas::internal_key_mappings.load());
    }
}

using CanvasServicesDeathTest = CanvasServicesTest;

TEST_F(CanvasServicesDeathTest, StartUpWithoutAMapEndsTheProgramWithAFailureStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HookCanvas::m_startUpFailed = m_defaultFailure;
    JavaPtr<TestCanvas> canvas = jnew<TestCanvas>();
    // The child ends without running destructors, so it removes its own empty bundle folder first.
    EXPECT_EXIT(
        {
            std::filesystem::remove(bundle.path());
            canvas->initTolvane();
        },
        ::testing::ExitedWithCode(HookCanvas::START_UP_FAILED_STATUS), "resmap.*missing");
}

TEST_F(CanvasServicesTest, MenuLabelsComeFromTheMapsTablesAndTheLanguage)
{
    bundle.write("resmap", serviceMap().bytes());
    bundle.write("pk0", ByteVec(10)); // start-up checks the map's pack against its size
    bundle.write("en", languageFile({ u"Back", u"Next" }));
    JavaPtr<TestCanvas> canvas = jnew<TestCanvas>();
    canvas->initTolvane();
    canvas->loadLanguage(0);

    canvas->menuLoad(0, -1);

    EXPECT_EQ(texttest::u16(HookCanvas::fwrd_softkey_string.load()), u"Next");
    EXPECT_FALSE(HookCanvas::back_softkey_string.load());
    EXPECT_EQ(canvas->menuGetSoftkeyIndex(true), 3); // the item after the menu header
}

// Held to the bundle's table, a file refused at the start says that the application cannot start; once the
// start's check has found every file as built, one that turns bad later (the language table made a FIFO while
// the game plays) is named with what is wrong with it, without that claim. A table that lists not even the map
// is named itself, not the map that is there; one that holds only its header is found damaged by the check.
TEST_F(CanvasServicesTest, ARefusedBundleFileIsNamedWithWhatIsWrongWithIt)
{
    bundle.write("resmap", serviceMap().bytes());
    bundle.write("pk0", ByteVec(10));
    bundle.write("en", languageFile({ u"Back", u"Next" }));
    engine::BundleChecksums table;
    for (const char* name : { "resmap", "pk0", "en" }) {
        engine::BundleChecksums::Entry e;
        ASSERT_TRUE(engine::BundleChecksums::measure(bundle.path(), name, e));
        table.entries.push_back(e);
    }
    bundle.write(engine::BundleChecksums::kFileName, bytesOfText(table.encode()));
    const std::string fifo = "plimsett: bundle file \"" + bundle.path() + "/en\" is a FIFO, not a regular file";

    JavaPtr<TestCanvas> checked = jnew<TestCanvas>();
    checked->initTolvane();
    EXPECT_TRUE(failures.empty()) << failures[0];
    checked->checkBundle();
    // The check passes every file; this map's resources are no pictures, which only the pictures' line says.
    for (const std::string& failure : failures)
        EXPECT_EQ(failure.find("bundle file"), std::string::npos) << failure;
    failures.clear();
    JavaPtr<TestCanvas> starting = jnew<TestCanvas>();
    starting->initTolvane();
    EXPECT_TRUE(failures.empty()) << failures[0];

    bundle.remove("en");
    ASSERT_EQ(mkfifo((bundle.path() + "/en").c_str(), 0600), 0);
    checked->loadLanguage(0);
    EXPECT_EQ(failures, std::vector<std::string> { fifo + "; the application cannot go on" });
    failures.clear();
    starting->loadLanguage(0);
    EXPECT_EQ(failures, std::vector<std::string> { fifo + "; the application cannot start" });

    const std::string header = "plimsett bundle checksums 1\n";
    const std::string tableFile = "bundle file \"" + bundle.path() + "/" + engine::BundleChecksums::kFileName + "\" ";
    for (const std::string& text : { header, engine::BundleChecksums().encode() }) {
        SCOPED_TRACE(text);
        failures.clear();
        bundle.write(engine::BundleChecksums::kFileName, bytesOfText(text));
        JavaPtr<TestCanvas> canvas = jnew<TestCanvas>();
        canvas->initTolvane();
        if (failures.empty())
            canvas->checkBundle();
        ASSERT_FALSE(failures.empty());
        EXPECT_EQ(failures[0].rfind("plimsett: " + tableFile + "is damaged: ", 0), 0u) << failures[0];
        EXPECT_NE(failures[0].find("; the application cannot start"), std::string::npos) << failures[0];
    }
}

// The quiz half overrides these; the image cache and the line breaker must see the overrides.
class OverridingCanvas : public TestCanvas {
public:
    JavaPtr<ByteArray> getResourceByteArray(int id) override
    {
        if (id != 42)
            return nullptr;
        JavaPtr<ByteArray> argb = new ByteArray(3 * 2 * 4);
        for (int i = 0; i < argb->length; ++i)
            argb->span()[i] = -1;
        return engine::PngBuilder::pngCreateByteArray(3, 2, argb);
    }
    int getCharWidth(int, unsigned short) override { return 10; }
};

TEST_F(CanvasServicesTest, ImagesLoadThroughTheCanvasResourceReader)
{
    JavaPtr<OverridingCanvas> canvas = jnew<OverridingCanvas>();

    int image = canvas->loadImageID(42, 0, HookCanvas::LOADIMAGETRANSFORM_NONE, false);

    ASSERT_GE(image, 0);
    EXPECT_EQ(canvas->getImageDimension(image, 0, 0, HookCanvas::IMAGEDIMENSION_WIDTH), 3);
    EXPECT_EQ(canvas->getImageDimension(image, 0, 0, HookCanvas::IMAGEDIMENSION_HEIGHT), 2);
    canvas->unloadImageID(image);
    EXPECT_EQ(canvas->getImageDimension(image, 0, 0, HookCanvas::IMAGEDIMENSION_WIDTH), -1);
}

TEST_F(CanvasServicesTest, SplittingMeasuresWithTheCanvasCharWidth)
{
    JavaPtr<OverridingCanvas> canvas = jnew<OverridingCanvas>();
    struct Case {
        int width;
        std::vector<std::u16string> lines;
    };
    for (const Case& c : { Case { 35, { u"aaa", u"bbb" } }, Case { 70, { u"aaa bbb" } } }) {
        JavaPtr<HookCanvas::StringArray> lines = canvas->splitString(texttest::str(u"aaa bbb"), 0, c.width);
        ASSERT_TRUE(lines);
        std::vector<std::u16string> got;
        for (int i = 0; i < lines->length; ++i)
            got.push_back(texttest::u16(lines->span()[i]));
        EXPECT_EQ(got, c.lines) << "width " << c.width;
    }
}

} // namespace

namespace {

TEST_F(CanvasServicesTest, VibrationRecordsItsEndAndZeroClearsIt)
{
    JavaPtr<HookCanvas> canvas = jnew<HookCanvas>();

    canvas->vibrate(100);
    EXPECT_EQ(HookCanvas::vibration_end_time.load(), enginetest::fakeNow.load() + 100);
    canvas->vibrate(0);
    EXPECT_EQ(HookCanvas::vibration_end_time.load(), 0);
}

} // namespace
