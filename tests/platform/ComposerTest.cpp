// The SMS composer: presented through the root view controller into the outbox, and reported failed at once
// where there is no controller to present it. Built with and without one.
#include "PlatformServices.h"
#include "PlatformTestSupport.h"
#include "platform/BuildConstants.h"
#include "platform/ShellContext.h"
#include <filesystem>

using platformtest::TempDir;

namespace {

class Composer : public testing::Test {
protected:
    void SetUp() override
    {
        platform::shellContext().dataDir = dir.path();
        platform::shellContext().uiViewControllerHolder = std::make_unique<host::RootViewController>();
        smsAddressValue = "+15551234";
        smsMessageValue = "Hello \xc3\xa9";
    }
    void TearDown() override
    {
        platform::shellContext().uiViewControllerHolder.reset();
        platform::shellContext().dataDir.clear();
        smsAddressValue = nullptr;
        smsMessageValue = nullptr;
    }
    static int send()
    {
        smsDelegateValue.store(-1);
        sendSMS();
        return smsDelegateValue.load();
    }
    int outboxFiles() const
    {
        int files = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/outbox", error))
            files += entry.is_regular_file();
        return files;
    }
    TempDir dir;
};

TEST_F(Composer, AnSmsEndsSentOnceWrittenThroughTheRootViewControllerElseFailed)
{
    if (!USE_VIEW_CONTROLLER) {
        // Nothing presents the composer: the caller learns at once, and nothing is stored.
        EXPECT_EQ(send(), 2);
        EXPECT_EQ(waitForSMSOutcome(), 2);
        EXPECT_EQ(outboxFiles(), 0);
        return;
    }
    EXPECT_EQ(send(), 1);
    EXPECT_EQ(outboxFiles(), 1);

    // A recipient that cannot be written, no message, or no data directory: failed, never left pending.
    smsAddressValue = "bad\naddress";
    EXPECT_EQ(send(), 2);
    smsAddressValue = "+15551234";
    smsMessageValue = nullptr;
    EXPECT_EQ(send(), 2);
    smsMessageValue = "x";
    platform::shellContext().dataDir.clear();
    EXPECT_EQ(send(), 2);
    EXPECT_EQ(outboxFiles(), 1);
    EXPECT_TRUE(canSendSMS());
}

TEST_F(Composer, WithoutTheRootViewControllerAnSmsFailsAtOnceAndNothingIsStored)
{
    platform::shellContext().uiViewControllerHolder.reset();
    EXPECT_EQ(send(), 2);
    EXPECT_EQ(waitForSMSOutcome(), 2) << "a waiting caller is not left waiting";
    EXPECT_EQ(outboxFiles(), 0);
}

} // namespace
