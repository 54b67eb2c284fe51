// The readers of reply texts: header lines, status line, numbers and the three HTTP date forms.
#include "javax/microedition/io/HttpResponseText.h"
#include "ConnectionsTestSupport.h"
#include "javax/microedition/io/HttpHeaderReader.h"
#include <gtest/gtest.h>

using namespace javax::microedition::io;
using connectionstest::jtext;
using connectionstest::text;

TEST(HttpResponseText, DatesInTheThreeFormsReadAsGmt)
{
    const long long def = -77;
    struct Case {
        const char* value;
        long long expected;
    } cases[] = {
        { "Sun, 06 Nov 1994 08:49:37 GMT", 784111777000LL },
        { "Sunday, 06-Nov-94 08:49:37 GMT", 784111777000LL },
        { "Sun Nov 06 08:49:37 1994", 784111777000LL },
        { "Sun Nov  6 08:49:37 1994", 784111777000LL },
        { "Thursday, 01-Jan-70 00:00:00 GMT", 0 },
        { "Saturday, 01-Jan-00 00:00:00 GMT", 946684800000LL },
        { "sun, 06 nOV 1994 08:49:37 GMT", 784111777000LL },
        // An RFC 850 date with an abbreviated weekday looks like RFC 1123 and does not read.
        { "Sun, 06-Nov-94 08:49:37 GMT", def },
        { "Sun, 06 Foo 1994 08:49:37 GMT", def },
        { "Sun, 06 Nov 1994 084937 GMT", def },
        { "Sun, 06 Nov 1994 08:49:xx GMT", def },
        { "Sun, xx Nov 1994 08:49:37 GMT", def },
        { "Sun, 6a Nov 1994 08:49:37 GMT", def },
        { "Sun, 06 Nov 1994 08:49:37  GMT", def },
        { "Sun, 06 Nov 99999999999 08:49:37 GMT", def },
        { "Sun Nov 06 08:49:37", def },
        { "", def },
        { " GMT", def },
        { "GMT GMT", def },
        { "tomorrow", def },
    };
    for (const Case& c : cases)
        EXPECT_EQ(headerValueDate(jtext(c.value), def), c.expected) << c.value;
    EXPECT_EQ(headerValueDate(nullptr, def), def);
}

TEST(HttpResponseText, StatusLineGivesCodeAndMessage)
{
    struct Case {
        const char* line;
        int code;
        const char* message;
    } cases[] = {
        { "HTTP/1.1 404 Not Found", 404, "Not Found" },
        { "HTTP/1.1 200 OK", 200, "OK" },
        { "HTTP/1.1 200", 200, "200" },
        { "HTTP/1.1 204 ", 204, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusCodeOf(jtext(c.line)), c.code) << c.line;
        EXPECT_EQ(text(reasonPhraseOf(jtext(c.line))), c.message) << c.line;
    }
    EXPECT_EQ(text(reasonPhraseOf(jtext("garbage"))), "garbage");
}

TEST(HttpResponseText, NumbersFallBackToTheDefault)
{
    EXPECT_EQ(headerValueInt(jtext("5000"), 7), 5000);
    EXPECT_EQ(headerValueInt(jtext("-1"), 7), 7);
    EXPECT_EQ(headerValueInt(jtext("12a"), 7), 7);
    EXPECT_EQ(headerValueInt(jtext(""), 7), 7);
    EXPECT_EQ(headerValueInt(jtext("99999999999"), 7), 7);
    EXPECT_EQ(headerValueInt(jtext("-"), 7), 7);
    EXPECT_EQ(headerValueInt(jtext("-2147483648"), 7), -2147483648);
    EXPECT_EQ(headerValueInt(jtext("2147483648"), 7), 7);
    EXPECT_EQ(headerValueInt(jtext(" 5"), 7), 7);
}

TEST(HttpResponseText, HeaderBytesAreIso88591)
{
    JavaPtr<java::lang::String, true> s = latin1String("caf\xe9\xff");
    ASSERT_EQ(s->length(), 5);
    EXPECT_EQ(s->charAt(3), 0xE9);
    EXPECT_EQ(s->charAt(4), 0xFF);
}

namespace {
HttpHeaderReader readLines(std::initializer_list<const char*> lines)
{
    HttpHeaderReader r;
    for (const char* l : lines)
        r.line(l);
    return r;
}
}

TEST(HttpHeaderReader, KeepsOnlyTheFinalResponseOfAChain)
{
    HttpHeaderReader r = readLines({ "HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 302 Found\r\n", "Location: /b\r\n",
        "X-Hop: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "Content-Length: 3\r\n", "\r\n" });
    EXPECT_EQ(r.statusLine(), "HTTP/1.1 200 OK");
    ASSERT_EQ(r.fields().size(), 1u);
    EXPECT_EQ(r.fields()[0], HttpHeaderReader::Field("Content-Length", "3"));
}

TEST(HttpHeaderReader, TrimsValuesFoldsContinuationsAndKeepsOrderAndDuplicates)
{
    HttpHeaderReader r = readLines(
        { "HTTP/1.1 200 OK\r\n", "Content-Length:  5000 \r\n", "X-Long: one\r\n", "\t two\r\n", "Set-Cookie: a=1\r\n",
            "set-cookie: b=2\r\n", "no colon here\r\n", ": empty name\r\n", "\r\n", "X-Trailer: t\r\n" });
    std::vector<HttpHeaderReader::Field> expected = { { "Content-Length", "5000" }, { "X-Long", "one two" },
        { "Set-Cookie", "a=1" }, { "set-cookie", "b=2" }, { "X-Trailer", "t" } };
    EXPECT_EQ(r.fields(), expected);
}

TEST(HttpHeaderReader, NoStatusLineLeavesNone)
{
    HttpHeaderReader r = readLines({ "Foo: bar\r\n" });
    EXPECT_FALSE(r.hasStatusLine());
    EXPECT_EQ(r.fields().size(), 1u);
}
