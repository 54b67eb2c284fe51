/*
 * Tests host::isValidUrl and host::openUrl: a URL passes only with a scheme and a body of
 * printable ASCII whose percent escapes are complete, and openUrl refuses what fails the check. A
 * URL that passes reaches the program named by BROWSER as its single argument, with shell
 * characters left as they are.
 */
#include "host/UrlOpener.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(UrlOpener, ValidatesUrls)
{
    struct Case {
        const char* url;
        bool valid;
    };
    // Going by the cases, the scheme must start with a letter, something must follow the colon, a
    // percent sign needs two hex digits, and spaces, raw non-ASCII bytes, control characters and
    // double quotes are refused.
    const Case cases[] = {
        { "http://example.com/", true },
        { "https://example.com/a%20b?q=1&r=[2]#frag", true },
        { "mailto:quiz@example.com", true },
        { "tel:+44-20", true },
        { "a b", false },
        { "http://example.com/a b", false },
        { "", false },
        { "example.com", false }, // no scheme: xdg-open would open a local file
        { "/etc/passwd", false },
        { "-x:y", false },
        { "1http://x", false },
        { "ht tp://x", false },
        { "http:", false },
        { "http://x/%zz", false },
        { "http://x/%2", false },
        { "http://x/\xC3\xA9", false },
        { "http://x/\n", false },
        { "http://x/\"", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::isValidUrl(c.url), c.valid) << c.url;
    // The std::string is built with length 11 so the zero byte stays inside it; as a plain C
    // string the URL would end there.
    EXPECT_FALSE(host::isValidUrl(std::string("http://x/\0y", 11)));
}

TEST(UrlOpener, HandsTheUrlToTheBrowserWithoutAShell)
{
    hosttest::TempDir dir;
    std::string log = dir.file("opened.txt");
    std::string browser = dir.file("browser.sh");
    // The recording browser writes its one argument, then renames, so the test never sees half a line.
    hosttest::writeFile(
        browser, "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + log + ".tmp\" && mv \"" + log + ".tmp\" \"" + log + "\"\n");
    chmod(browser.c_str(), 0700);
    // With BROWSER naming the recording script and no display or desktop set, the test expects the
    // URL to reach the script.
    hosttest::ScopedEnv env("BROWSER", browser.c_str());
    hosttest::ScopedEnv noX("DISPLAY", nullptr);
    hosttest::ScopedEnv noDesktop("XDG_CURRENT_DESKTOP", nullptr);

    EXPECT_FALSE(host::openUrl("a b"));
    // Shell characters reach the browser untouched: no shell ever parses the URL.
    const std::string url = "http://example.com/?a=1&b=$(touch%20x);c";
    ASSERT_TRUE(host::openUrl(url));
    // The browser runs on its own, so the test waits for the renamed log to appear.
    ASSERT_TRUE(hosttest::eventually([&] { return std::filesystem::exists(log); }));
    EXPECT_EQ(hosttest::readFile(log), url + "\n");
    // A shell running the command substitution would have made a file named x here.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
}
