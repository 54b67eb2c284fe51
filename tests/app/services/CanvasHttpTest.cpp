// The canvas's HTTP and browser services: URL encoding, one worker at a time, and a page handed to the browser.
#include "../engine/EngineTestSupport.h"
#include "Eventually.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "VZHttpConnectionThread.h"
#include "java/lang/LockObject.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadImp.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

using enginetest::EngineFixture;
using java::lang::LockObject;
using java::lang::String;

JavaPtr<String> units(const std::u16string& s)
{
    return new String(reinterpret_cast<const unsigned short*>(s.data()), int(s.size()));
}

std::string narrow(const JavaPtr<String>& s)
{
    std::string out;
    for (int i = 0; i < s->length(); ++i)
        out += char(s->charAt(i));
    return out;
}

class CanvasHttp : public EngineFixture { };
class ThreadsCanvasHttp : public EngineFixture {
protected:
    void TearDown() override
    {
        // The workers' threads have ended before the fixture (or the process) goes on.
        EXPECT_TRUE(testsupport::eventually(&noStartedThreadRuns));
        EngineFixture::TearDown();
    }

    static bool noStartedThreadRuns()
    {
        using java::lang::ThreadImp;
        std::lock_guard lock(ThreadImp::poolMutex);
        for (int i = 0; i < java::lang::Thread::threadPoolSize; ++i) {
            ThreadImp* record = java::lang::Thread::ThreadImpPool[i];
            if (record && record->started && !record->terminated)
                return false;
        }
        return true;
    }

    static bool stopped(const JavaPtr<VZHttpConnectionThread, true>& worker)
    {
        JavaPtr<LockObject, true> sync = worker->startSync();
        return worker->closing && !worker->thread;
    }
};

} // namespace

TEST_F(CanvasHttp, UrlEncodeKeepsSafeCharactersAndEscapesTheRest)
{
    JavaPtr<HookCanvas> canvas = currentCanvas();
    const std::pair<std::u16string, std::string> cases[] = {
        { u" ", "%20" },
        { u"", "" },
        { u"azAZ09-_.!*'()", "azAZ09-_.!*'()" },
        { u"a b&c=d/e", "a%20b%26c%3Dd%2Fe" },
        { u"~%+", "%7E%25%2B" },
        { u"\u00E9", "%E9" },
        { u"\u4E01", "%01" }, // only the low eight bits
        { std::u16string(1, u'\0'), "%00" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(narrow(canvas->urlEncode(units(in))), out) << out;
}

TEST_F(CanvasHttp, BrowserIsHandedThePage)
{
    testsupport::TempDir dir;
    std::string log = dir.file("opened.txt");
    std::string browser = dir.file("browser.sh");
    // The recording browser writes its one argument, then renames, so the test never sees half a line.
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + log + ".tmp\" && mv \"" + log + ".tmp\" \""
            + log + "\"\n";
    chmod(browser.c_str(), 0700);
    testsupport::ScopedEnv env("BROWSER", browser.c_str());
    testsupport::ScopedEnv noX("DISPLAY", nullptr);
    testsupport::ScopedEnv noDesktop("XDG_CURRENT_DESKTOP", nullptr);

    JavaPtr<HookCanvas> canvas = currentCanvas();
    // Without a MIDlet there is nobody to ask.
    EXPECT_FALSE(canvas->launchWapBrowser(jstr("http://example.com/")));
    canvas->midlet = jnew<AppMidlet>();
    // The platform refusing a text that forms no URL is not the canvas's failure.
    EXPECT_TRUE(canvas->launchWapBrowser(jstr("not a url")));
    const std::string url = "http://example.com/quiz?score=30&name=" + narrow(canvas->urlEncode(jstr("A B")));
    EXPECT_TRUE(canvas->launchWapBrowser(jstr(url.c_str())));
    ASSERT_TRUE(testsupport::eventually([&] { return std::filesystem::exists(log); }));
    std::ifstream in(log);
    std::stringstream seen;
    seen << in.rdbuf();
    EXPECT_EQ(seen.str(), "http://example.com/quiz?score=30&name=A%20B\n");
    canvas->midlet = nullptr;
}

TEST_F(ThreadsCanvasHttp, EachRequestStopsThePreviousWorker)
{
    JavaPtr<HookCanvas> canvas = currentCanvas();
    canvas->closeHttpConnection(); // no worker: nothing happens
    EXPECT_TRUE(HookCanvas::conn_class.isNull());

    // An address no connection factory takes: the workers end at once, without any network.
    canvas->openHttpConnectionStringData(jstr("none://x"), VZHttpConnectionThread::Encoding_Form, units(u"a=\u01E9"));
    JavaPtr<VZHttpConnectionThread, true> first = HookCanvas::conn_class.load();
    ASSERT_TRUE(first);
    {
        JavaPtr<LockObject, true> sync = first->startSync();
        ASSERT_TRUE(first->postData);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->postData->span()), 3), "a=\xE9");
        EXPECT_EQ(first->kind, VZHttpConnectionThread::Encoding_Form);
    }
    EXPECT_EQ(VZHttpConnectionThread::parent.load().get(), static_cast<java::lang::Object*>(canvas.get()));

    canvas->openHttpConnectionByteArrayData(jstr("none://y"), 0, nullptr);
    JavaPtr<VZHttpConnectionThread, true> second = HookCanvas::conn_class.load();
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(stopped(first));

    canvas->closeHttpConnection();
    EXPECT_TRUE(HookCanvas::conn_class.isNull());
    EXPECT_TRUE(stopped(second));
    VZHttpConnectionThread::VZHttpConnectionThread_globalStaticDestroy();
}
