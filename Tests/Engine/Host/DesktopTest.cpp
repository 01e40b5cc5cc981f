/*
 * Checks which addresses Desktop::OpenLink lets through and what the clipboard gives back. The
 * fixture listens to the LinkOpened event, so a test can compare what OpenLink returns with the
 * addresses that were announced.
 */
#include "Engine/Host/Desktop.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

class DesktopTest : public testing::Test {
protected:
    DesktopTest() { Desktop::LinkOpened().Add(this, &DesktopTest::Opened); }
    // The event outlives the fixture and holds a pointer to it, so a handler left behind would be
    // called on a destroyed object by a later test.
    ~DesktopTest() override { Desktop::LinkOpened().RemoveAll(this); }

    void Opened(std::string_view address) { opened.emplace_back(address); }

    std::vector<std::string> opened;
};

TEST_F(DesktopTest, OnlyPlainWebAndStoreAddressesAreOpened) {
    const char* accepted[] = {"https://example.com/path?a=1&b=two#top", "http://example.com", "HTTPS://Example.com/",
                              "market://details?id=com.wexel.axlebreak"};
    for (const char* address : accepted) {
        EXPECT_TRUE(Desktop::OpenLink(address)) << address;
    }
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

TEST_F(DesktopTest, OtherSchemesAndShellMetacharactersAreRefused) {
    const char* refused[] = {
        "",
        "https://",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/file",
        "--help https://example.com",
        " https://example.com",
        "https://example.com/$(touch /tmp/owned)",
        "https://example.com/`id`",
        "https://example.com/a;rm -rf ~",
        "https://example.com/a|cat",
        "https://example.com/\"quoted\"",
        "https://example.com/'quoted'",
        "https://example.com/a\nb",
        "https://example.com/<script>",
        "https://example.com/a\\b",
    };
    for (const char* address : refused) {
        EXPECT_FALSE(Desktop::OpenLink(address)) << address;
    }
    // The false result alone would not show that the event stayed silent too.
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopTest, WithoutAWindowTheClipboardIsTheProgramsOwn) {
    Desktop::SetClipboardText("GIFT-CODE-42");
    EXPECT_EQ(Desktop::ClipboardText(), "GIFT-CODE-42");
}

} // namespace
} // namespace Axle
