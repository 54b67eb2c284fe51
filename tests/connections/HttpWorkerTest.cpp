// The application's HTTP worker against the loopback server: request headers and body, redirects, the
// download into its buffer, and stopping it from the owner's thread.
#include "ConnectionsTestSupport.h"
#include "Eventually.h"
#include "LoopbackHttpServer.h"
#include "VZHttpConnectionThread.h"
#include "VZHttpRedirect.h"
#include "java/lang/LockObject.h"
#include "java/lang/ThreadStarts.h"
#include <algorithm>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using connectionstest::jtext;
using connectionstest::LoopbackHttpServer;
using connectionstest::ReceivedRequest;
using connectionstest::Reply;
using connectionstest::text;
using java::lang::LockObject;

namespace {

using Worker = JavaPtr<VZHttpConnectionThread, true>;

// Every byte value, zeros included.
std::string bodyOf(size_t n)
{
    // Since 7 is odd, any 256 consecutive indices give each byte once, e.g. i=37 gives 259 & 0xFF
    // = 3; a stored copy that is cut short or shifted therefore differs from body.substr.
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = char((i * 7) & 0xFF);
    return s;
}

// A 200 response without a length: the body ends when the server closes the connection.
Reply unannounced(const std::string& body)
{
    Reply r;
    // closeAfter makes serve return right after this piece, and the connection thread then closes
    // the socket.
    r.pieces.push_back({ "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body });
    r.closeAfter = true;
    return r;
}

JavaPtr<JArray<signed char>, true> bytesOf(const std::string& s)
{
    // Sized from the string, so embedded zero bytes are copied as well.
    JavaPtr<JArray<signed char>, true> a = new JArray<signed char>(int(s.size()));
    std::copy(s.begin(), s.end(), a->span());
    return a;
}

// The download step hook parks the worker once it has stored a given number of bytes, until released.
struct Parking {
    std::mutex mutex;
    std::condition_variable changed;
    int at = -1;
    bool parked = false;
    bool released = false;
};
// One global shared by the test thread and the worker's hook; a test sets all three fields under
// the mutex before installing the hook.
Parking parking;

// Parks only on a step whose stored count equals at exactly: a step that passes over the value
// returns at once, as does every other step.
void parkAtCount(VZHttpConnectionThread* worker)
{
    int stored;
    {
        // The monitor is released before parking, so finished() and stored(), which take it, do
        // not block while the worker waits.
        JavaPtr<LockObject, true> sync = worker->startSync();
        stored = worker->bytesReceived;
    }
    std::unique_lock lock(parking.mutex);
    if (stored != parking.at)
        return;
    parking.parked = true;
    parking.changed.notify_all();
    // The predicate covers spurious wakeups and a release that came before this wait began.
    parking.changed.wait(lock, [] { return parking.released; });
}

class HttpWorker : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Every worker thread has ended before the next test (or the process) goes on.
        for (const auto& t : m_threads)
            t->join();
        // The hook is static and shared by all workers, so a later test's worker would otherwise
        // still run parkAtCount.
        VZHttpConnectionThread::m_downloadStepHook = nullptr;
        VZHttpConnectionThread::VZHttpConnectionThread_globalStaticDestroy();
    }

    // Starts the worker while holding its monitor, so its thread is still there to be kept for the join.
    void initConnection(
        const Worker& w, const std::string& url, int kind = 0, JavaPtr<JArray<signed char>, true> body = nullptr)
    {
        JavaPtr<LockObject, true> sync = w->startSync();
        w->initConnection(owner, jtext(url), kind, body);
        // Each thread is kept so TearDown can join it.
        m_threads.push_back(w->thread);
    }

    Worker start(const std::string& url, int kind = 0, JavaPtr<JArray<signed char>, true> body = nullptr)
    {
        Worker w = jnew<VZHttpConnectionThread>();
        initConnection(w, url, kind, body);
        return w;
    }

    // Finished: the worker has let go of its thread, as the owner sees it.
    static bool finished(const Worker& w)
    {
        JavaPtr<LockObject, true> sync = w->startSync();
        return !w->thread;
    }

    Worker fetch(const std::string& url, int kind = 0, JavaPtr<JArray<signed char>, true> body = nullptr)
    {
        Worker w = start(url, kind, body);
        // EXPECT rather than ASSERT: the worker is still returned after a timeout, so the later
        // checks report too.
        EXPECT_TRUE(testsupport::eventually([&] { return finished(w); }));
        return w;
    }

    static std::string stored(const Worker& w)
    {
        JavaPtr<LockObject, true> sync = w->startSync();
        // No buffer is left when nothing was stored, as after a redirect without Location; the
        // marker fails a comparison instead of dereferencing null.
        if (!w->buffer)
            return "<no buffer>";
        // Only the first bytesReceived bytes count; the buffer can be longer, e.g. 3072 for 3000
        // bytes.
        return std::string(reinterpret_cast<const char*>(w->buffer->span()), size_t(w->bytesReceived));
    }

    // Passed as the owner to each initConnection; the first test checks it reached
    // VZHttpConnectionThread::parent.
    JavaPtr<java::lang::Object, true> owner = jnew<java::lang::Object>();
    std::vector<JavaPtr<java::lang::Thread, true>> m_threads;
};

// Adds nothing; its tests use HttpWorker's fixture under a separate suite name.
class ThreadsHttpWorker : public HttpWorker { };

} // namespace

TEST_F(HttpWorker, GetCarriesTheThreeFixedHeaders)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::full("HTTP/1.1 200 OK", "", "ok"); });
    Worker w = fetch(server.url("/get"));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // Besides Host and the transfer library's "Accept: */*", exactly the worker's three, in any order.
    std::vector<std::pair<std::string, std::string>> own;
    for (const auto& header : requests[0].headers) {
        if (header.first == "Host" || (header.first == "Accept" && header.second == "*/*"))
            continue;
        own.push_back(header);
    }
    // Pairs sort by name and then value, so the expected list is written in that order:
    // Connection, Content-Language, User-Agent.
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own,
        (std::vector<std::pair<std::string, std::string>> {
            { "Connection", "close" }, { "Content-Language", "en-UK" }, { "User-Agent", "tolvane" } }));
    EXPECT_EQ(w->responseCode, 200);
    EXPECT_EQ(stored(w), "ok");
    // With a length announced, the buffer is exactly the 2 body bytes.
    EXPECT_EQ(w->buffer->length, 2);
    EXPECT_TRUE(w->closing);
    EXPECT_EQ(w->connection, nullptr);
    EXPECT_EQ(VZHttpConnectionThread::parent.load().get(), owner.get());
}

TEST_F(HttpWorker, PostHeadersAndBodyByKind)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::full("HTTP/1.1 200 OK", "", ""); });
    struct Case {
        int kind;
        std::string body;
        const char* contentType;
    };
    // The first body is split into two literals because "\0" followed by "5" would read as the
    // octal escape \05; the explicit length 10 keeps the zero byte. Kind 5 has no named encoding
    // and must send no Content-Type; the empty body must still send Content-Length 0.
    const Case cases[] = {
        { VZHttpConnectionThread::Encoding_Default,
            std::string("0123\0"
                        "56789",
                10),
            "*/*" },
        { VZHttpConnectionThread::Encoding_OctetStream, std::string("\xFF\0abcdefgh", 10), "application/octet-stream" },
        { VZHttpConnectionThread::Encoding_Form, "a=1&b=2", "application/x-www-form-urlencoded" },
        { 5, "0123456789", nullptr },
        { VZHttpConnectionThread::Encoding_OctetStream, "", "application/octet-stream" },
    };
    // One server serves every case and its requests accumulate, so case i expects i + 1 requests
    // and checks the last.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        fetch(server.url("/post"), c.kind, bytesOf(c.body));
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), i + 1);
        const ReceivedRequest& r = requests.back();
        EXPECT_EQ(r.method, "POST") << c.kind;
        EXPECT_EQ(r.body, c.body) << c.kind;
        ASSERT_TRUE(r.header("Content-Length")) << c.kind;
        EXPECT_EQ(*r.header("Content-Length"), std::to_string(c.body.size()));
        if (c.contentType) {
            ASSERT_TRUE(r.header("Content-Type")) << c.kind;
            EXPECT_EQ(*r.header("Content-Type"), c.contentType);
            ASSERT_TRUE(r.header("Accept"));
            EXPECT_EQ(*r.header("Accept"), "*/*");
        } else {
            EXPECT_EQ(r.header("Content-Type"), nullptr) << c.kind;
        }
    }
}

TEST_F(HttpWorker, RedirectWithoutLocationEndsWithItsStatusAndNoBody)
{
    LoopbackHttpServer server(
        [](const ReceivedRequest&) { return Reply::full("HTTP/1.1 302 Found", "", "moved somewhere"); });
    Worker w = fetch(server.url("/old"));
    // The server sent a body, but a 302 without Location must leave no buffer and make no second
    // request.
    EXPECT_EQ(w->responseCode, 302);
    EXPECT_EQ(w->buffer, nullptr);
    EXPECT_FALSE(w->receiving);
    EXPECT_EQ(w->connection, nullptr);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpWorker, RelativeLocationStaysOnTheSameServer)
{
    LoopbackHttpServer server([](const ReceivedRequest& r) {
        if (r.target == "/dir/start")
            return Reply::full("HTTP/1.1 302 Found", "Location: page.html\r\n", "");
        return Reply::full("HTTP/1.1 200 OK", "", "landed at " + r.target);
    });
    Worker w = fetch(server.url("/dir/start"));
    EXPECT_EQ(w->responseCode, 200);
    EXPECT_EQ(stored(w), "landed at /dir/page.html");
    ASSERT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpWorker, UnannouncedBodyGrowsByKilobytes)
{
    const std::string body = bodyOf(3000);
    LoopbackHttpServer server([&](const ReceivedRequest&) { return unannounced(body); });
    Worker w = fetch(server.url("/stream"));
    EXPECT_EQ(w->responseCode, 200);
    EXPECT_LT(w->contentLength, 1);
    EXPECT_EQ(w->bytesReceived, 3000);
    // Growing by 1024 bytes, 3000 bytes end in a buffer of 3 × 1024 = 3072.
    EXPECT_EQ(w->buffer->length, 3072);
    EXPECT_EQ(stored(w), body);
}

TEST_F(HttpWorker, AnnouncedBodyFillsAnExactBuffer)
{
    const std::string body = bodyOf(5000);
    // A 404 body is stored like any other, into a buffer of exactly the announced 5000 bytes.
    LoopbackHttpServer server([&](const ReceivedRequest&) { return Reply::full("HTTP/1.1 404 Not Found", "", body); });
    Worker w = fetch(server.url("/missing"));
    EXPECT_EQ(w->responseCode, 404);
    EXPECT_EQ(w->contentLength, 5000);
    EXPECT_EQ(w->buffer->length, 5000);
    EXPECT_EQ(stored(w), body);
}

TEST_F(HttpWorker, AddressesThatAreNotHttpEndQuietly)
{
    // No server is reached: the status stays 0 and no connection or buffer remains.
    for (const char* url : { "ftp://127.0.0.1/", "sms://12345", "nonsense" }) {
        Worker w = fetch(url);
        EXPECT_EQ(w->responseCode, 0) << url;
        EXPECT_EQ(w->buffer, nullptr) << url;
        EXPECT_EQ(w->connection, nullptr) << url;
    }
}

TEST_F(HttpWorker, SecondStartOfAFinishedWorkerSendsNothing)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::full("HTTP/1.1 200 OK", "", "once"); });
    Worker w = fetch(server.url("/"));
    // Starting the same worker again must send no request and leave its earlier buffer untouched.
    initConnection(w, server.url("/again"));
    ASSERT_TRUE(testsupport::eventually([&] { return finished(w); }));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(stored(w), "once");
}

TEST_F(ThreadsHttpWorker, KillThreadMidDownloadKeepsWhatWasStored)
{
    const std::string body = bodyOf(3000);
    LoopbackHttpServer server([&](const ReceivedRequest&) { return unannounced(body); });
    {
        std::lock_guard lock(parking.mutex);
        // All three fields are reset, since an earlier test may have left released true, which
        // would let the worker pass the hook at once.
        parking.at = 1000;
        parking.parked = false;
        parking.released = false;
    }
    // Installed after the reset and before start, so the worker's first download step already sees
    // it.
    VZHttpConnectionThread::m_downloadStepHook = &parkAtCount;
    Worker w = start(server.url("/stream"));
    {
        std::unique_lock lock(parking.mutex);
        // Fails after 20 seconds when no step ever stores exactly 1000 bytes.
        ASSERT_TRUE(parking.changed.wait_for(lock, std::chrono::seconds(20), [] { return parking.parked; }));
    }
    // Killed while parked, so the check below shows that no bytes are stored after the hook
    // returns.
    w->killThread();
    {
        std::lock_guard lock(parking.mutex);
        parking.released = true;
    }
    // released is set under the mutex before notifying, so the worker's predicate sees it on
    // waking.
    parking.changed.notify_all();
    ASSERT_TRUE(testsupport::eventually([&] { return finished(w); }));
    EXPECT_EQ(w->bytesReceived, 1000);
    EXPECT_EQ(stored(w), body.substr(0, 1000));
    EXPECT_TRUE(w->closing);
    EXPECT_EQ(w->connection, nullptr);
}

TEST_F(ThreadsHttpWorker, KillThreadAtAnyMomentLeavesAConsistentWorker)
{
    const std::string body = bodyOf(20000);
    LoopbackHttpServer server([&](const ReceivedRequest& r) {
        if (r.target == "/announced")
            return Reply::full("HTTP/1.1 200 OK", "", body);
        return unannounced(body);
    });
    // round % 2 alternates announced and unannounced bodies and round % 3 picks the moment, so 24
    // rounds cover all 6 pairs four times; round 5, for example, kills an announced download once
    // receiving has begun.
    for (int round = 0; round < 24; ++round) {
        Worker w = start(server.url(round % 2 ? "/announced" : "/stream"));
        // Vary the moment: at once, after the exchange has begun, after the download has begun.
        if (round % 3 == 1)
            testsupport::eventually([&] { return !server.requests().empty(); });
        if (round % 3 == 2)
            testsupport::eventually([&] {
                JavaPtr<LockObject, true> sync = w->startSync();
                // A worker that finished before receiving also ends the wait.
                return w->receiving || !w->thread;
            });
        w->killThread();
        ASSERT_TRUE(testsupport::eventually([&] { return finished(w); }));
        // Every field is read under the worker's monitor, so they come from one consistent state.
        JavaPtr<LockObject, true> sync = w->startSync();
        EXPECT_TRUE(w->closing);
        EXPECT_EQ(w->connection, nullptr);
        if (w->buffer) {
            // Whatever the moment, the count never passes the buffer's length and the stored bytes
            // are a prefix of the body.
            ASSERT_LE(w->bytesReceived, w->buffer->length);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(w->buffer->span()), size_t(w->bytesReceived)),
                body.substr(0, size_t(w->bytesReceived)));
        }
    }
}

// A worker whose thread the system refuses ends the program with one line, rather than leave its owner
// waiting for a download that never starts.
TEST(ThreadsHttpWorkerDeathTest, ARefusedWorkerThreadEndsTheProgram)
{
    // The threadsafe style runs the death test in a freshly started copy of the program, so its
    // thread starts are counted from the beginning.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            java::lang::refuseThreadStartAt(1);
            jnew<VZHttpConnectionThread>()->initConnection(
                jnew<java::lang::Object>(), jtext("http://127.0.0.1:9/"), 0, nullptr);
        },
        testing::ExitedWithCode(java::lang::THREAD_REFUSED_STATUS),
        "refused to start thread Thread-[0-9]+ \\(VZHttpConnectionThread\\) \\(Resource temporarily "
        "unavailable\\); the program cannot go on");
}

TEST(RedirectLocation, ResolvedAgainstTheAddressKeepingItsScheme)
{
    struct Case {
        const char* base;
        const char* location;
        const char* target;
    };
    // The cases cover dot segments, ".." above the root staying at "/", an empty Location keeping
    // the query, a fragment being appended, a query being replaced, a scheme-relative address
    // keeping the scheme but not the port, absolute addresses in either scheme, and a base with no
    // path gaining "/".
    const Case cases[] = {
        { "http://h:1/a/b?q", "page.html", "http://h:1/a/page.html" },
        { "http://h:1/a/b?q", "/x", "http://h:1/x" },
        { "http://h:1/a/b?q", "//other/x", "http://other/x" },
        { "http://h:1/a/b?q", "?z", "http://h:1/a/b?z" },
        { "http://h:1/a/b?q", "", "http://h:1/a/b?q" },
        { "http://h:1/a/b?q", "#f", "http://h:1/a/b?q#f" },
        { "http://h:1/a/b?q", "../c", "http://h:1/c" },
        { "http://h:1/a/b?q", "../../../c", "http://h:1/c" },
        { "http://h:1/a/b?q", "./c/./d/../e", "http://h:1/a/c/e" },
        { "http://h:1/a/b", "https://o/p", "https://o/p" },
        { "https://o/p", "http://h:1/", "http://h:1/" },
        { "https://h:443/a/b", "c", "https://h:443/a/c" },
        { "https://h:443/a/b", "/p?x=1", "https://h:443/p?x=1" },
        { "https://h:443/a/b", "//m/n", "https://m/n" },
        { "http://h:8", "page.html", "http://h:8/page.html" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(resolveRedirectLocation(jtext(c.base), jtext(c.location))), c.target)
            << c.base << " + " << c.location;
    // A null Location gives a null result.
    EXPECT_EQ(resolveRedirectLocation(jtext("http://h/"), nullptr), nullptr);
}
