// Sending through the shell's composer: each message becomes one outbox file in the data directory. Texts go
// through the composer, which a build without a root view controller cannot present: there they fail.
#include "ConnectionsTestSupport.h"
#include "TempDir.h"
#include "host/EventLoop.h"
#include "host/InputListener.h"
#include "java/io/IOException.h"
#include "javax/wireless/messaging/BinaryMessageImpl.h"
#include "javax/wireless/messaging/MessageConnectionImpl.h"
#include "javax/wireless/messaging/TextMessageImpl.h"
#include "platform/BuildConstants.h"
#include "platform/ShellContext.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace javax::wireless::messaging;
using connectionstest::jtext;
using java::lang::String;

namespace {

// Passes the exact UTF-16 units, so lone surrogates and embedded zeros reach the message as
// written.
JavaPtr<String, true> units(const std::u16string& s)
{
    return new String(reinterpret_cast<const unsigned short*>(s.data()), int(s.size()));
}

class SmsSendBase : public ::testing::Test {
protected:
    // Points the shell's data directory at this test's temporary directory, so outbox files land
    // under dir.path() + "/outbox", and installs a root view controller for the composer.
    void SetUp() override
    {
        MessageConnection::MessageConnection_staticInit();
        platform::shellContext().dataDir = dir.path();
        platform::shellContext().uiViewControllerHolder = std::make_unique<host::RootViewController>();
    }
    // Undoes SetUp in reverse order so the next test starts with neither a controller nor a data
    // directory.
    void TearDown() override
    {
        platform::shellContext().uiViewControllerHolder.reset();
        platform::shellContext().dataDir.clear();
        MessageConnection::MessageConnection_staticDestroy();
    }

    JavaPtr<MessageConnectionImpl, true> open(const std::string& url)
    {
        return java_cast<MessageConnectionImpl>(javax::microedition::io::Connector::open(jtext(url)));
    }

    // The message comes from the connection, so its address is url; a failed send throws out of
    // here.
    void sendText(const std::string& url, const JavaPtr<String, true>& body)
    {
        JavaPtr<MessageConnectionImpl, true> c = open(url);
        JavaPtr<TextMessage, true> m = java_cast<TextMessage>(c->newMessage(MessageConnection::TEXT_MESSAGE));
        m->setPayloadText(body);
        c->send(m);
    }

    // The outbox files' contents, sorted; none while the outbox does not exist.
    std::vector<std::string> outbox() const
    {
        std::vector<std::string> files;
        std::error_code error;
        // With an error_code, a missing outbox ends the loop with no entries instead of throwing.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/outbox", error)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files.push_back(bytes.str());
        }
        // Sorting drops any dependence on file names or send order.
        std::sort(files.begin(), files.end());
        return files;
    }

    testsupport::TempDir dir;
};

// SmsSend and ThreadsSmsSend share one setup and differ only in suite name, which sets the
// threaded tests apart.
class SmsSend : public SmsSendBase { };
class ThreadsSmsSend : public SmsSendBase { };

// Ignores every event; it exists only because EventLoop::run needs a listener.
class QuietListener : public host::InputListener {
public:
    void pointerPressed(int, int) override { }
    void pointerDragged(int, int) override { }
    void pointerReleased(int, int) override { }
    void keyPressed(int) override { }
    void keyReleased(int) override { }
    void tilt(float, float, float) override { }
    void pause() override { }
    void resume() override { }
    void terminate() override { }
};

} // namespace

TEST_F(SmsSend, TextBecomesUtf8ForTheNumberWithoutItsPort)
{
    if (!USE_VIEW_CONTROLLER)
        GTEST_SKIP() << "texts need the root view controller's composer";
    sendText("sms://+4412345:5000", units(u"caf\u00E9 \U0001F600"));
    // The file holds "To: ", the number without its port, a blank line and the UTF-8 body: é takes
    // two bytes and the surrogate pair for U+1F600 takes four.
    EXPECT_EQ(outbox(), std::vector<std::string> { "To: +4412345\n\ncaf\xC3\xA9 \xF0\x9F\x98\x80" });
}

TEST_F(SmsSend, LoneSurrogateBecomesAReplacementCharacter)
{
    if (!USE_VIEW_CONTROLLER)
        GTEST_SKIP() << "texts need the root view controller's composer";
    // The high surrogate 0xD800 has no low surrogate after it, so it cannot become UTF-8.
    sendText("sms://1", units(std::u16string(u"a") + char16_t(0xD800) + u"b"));
    // The literal is split because 'b' is a hex digit: "\xBDb" would read as one escape.
    EXPECT_EQ(outbox(),
        std::vector<std::string> { "To: 1\n\na\xEF\xBF\xBD"
                                   "b" });
}

TEST_F(SmsSend, WithoutTheRootViewControllerATextFailsAtOnceAndNothingIsStored)
{
    // In builds with a controller, this removes it, so both builds take the failure path.
    if (USE_VIEW_CONTROLLER)
        platform::shellContext().uiViewControllerHolder.reset();
    EXPECT_THROW(sendText("sms://1", jtext("hello")), java::io::IOException);
    EXPECT_TRUE(outbox().empty());
}

TEST_F(SmsSend, BinaryMessageIsStoredWithItsPort)
{
    JavaPtr<MessageConnectionImpl, true> c = open("sms://+4412");
    JavaPtr<BinaryMessage, true> m
        = java_cast<BinaryMessage>(c->newMessage(MessageConnection::BINARY_MESSAGE, jtext("sms://+4412:65535")));
    JavaPtr<JArray<signed char>, true> bytes = new JArray<signed char>(4);
    const signed char payload[] = { 0, -1, 'h', 'i' };
    std::copy(payload, payload + 4, bytes->span());
    m->setPayloadData(bytes);
    c->send(m);
    // A binary file adds Kind and Port lines, and the body is the four payload bytes in base64
    // with a trailing newline; 65535 is the highest port accepted.
    EXPECT_EQ(outbox(), std::vector<std::string> { "To: +4412\nKind: binary\nPort: 65535\n\nAP9oaQ==\n" });
}

TEST_F(SmsSend, OutboxThatCannotBeWrittenGivesIOException)
{
    // A file where the outbox folder belongs: nothing can be stored.
    std::ofstream(dir.path() + "/outbox") << "in the way";
    EXPECT_THROW(sendText("sms://1", jtext("hello")), java::io::IOException);

    JavaPtr<MessageConnectionImpl, true> c = open("sms://1:80");
    JavaPtr<BinaryMessage, true> m = java_cast<BinaryMessage>(c->newMessage(MessageConnection::BINARY_MESSAGE));
    m->setPayloadData(new JArray<signed char>(3));
    // Binary messages fail the same way, so both kinds need a writable outbox.
    EXPECT_THROW(c->send(m), java::io::IOException);

    // Neither is a text that a zero-terminated composer input would cut short.
    std::filesystem::remove(dir.path() + "/outbox");
    // The 5-unit length keeps the zero inside the text; the send throws and no file is written,
    // even with the outbox free again.
    EXPECT_THROW(sendText("sms://1", units(std::u16string(u"ab\0cd", 5))), java::io::IOException);
    EXPECT_TRUE(outbox().empty());
}

TEST_F(ThreadsSmsSend, ConcurrentSendsKeepEveryMessageWhole)
{
    if (!USE_VIEW_CONTROLLER)
        GTEST_SKIP() << "texts need the root view controller's composer";
    // Two threads each send 15 texts of 200 tag characters plus an index, 30 files in all;
    // whole-file comparison shows any interleaved writes.
    constexpr int kPerThread = 15;
    auto sender = [&](char tag) {
        for (int i = 0; i < kPerThread; ++i)
            sendText("sms://" + std::string(1, tag), jtext((std::string(200, tag) + std::to_string(i)).c_str()));
    };
    std::thread a(sender, 'a');
    std::thread b(sender, 'b');
    a.join();
    b.join();
    std::vector<std::string> expected;
    for (char tag : { 'a', 'b' })
        for (int i = 0; i < kPerThread; ++i)
            expected.push_back("To: " + std::string(1, tag) + "\n\n" + std::string(200, tag) + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(outbox(), expected);
}

TEST_F(ThreadsSmsSend, SendOnTheMainThreadDoesNotWaitOnItself)
{
    if (!USE_VIEW_CONTROLLER)
        GTEST_SKIP() << "texts need the root view controller's composer";
    // Headless, so the loop runs without a window.
    host::LoopConfig config;
    config.headless = true;
    std::string error;
    std::unique_ptr<host::EventLoop> loop = host::createEventLoop(config, error);
    ASSERT_TRUE(loop) << error;
    bool ranOnMain = false;
    // Runs inside the loop on its main thread, where a send that waited for the main thread would
    // block the loop.
    loop->mainThread().postToMain([&] {
        ranOnMain = loop->mainThread().isMainThread();
        sendText("sms://1", jtext("from the main thread"));
        // Makes run return 0 once the send has come back.
        loop->requestQuit(0);
    });
    QuietListener listener;
    EXPECT_EQ(loop->run(listener), 0);
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(outbox(), std::vector<std::string> { "To: 1\n\nfrom the main thread" });
}
