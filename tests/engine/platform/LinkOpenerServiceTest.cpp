/*
 * Runs a table of addresses through IsOpenableWebAddress and compares the yes or no, without
 * opening a link.
 */
#include "engine/platform/services/LinkOpenerService.h"

#include <gtest/gtest.h>

#include <string>

TEST(LinkOpenerService, OnlyHttpAndHttpsAddressesWithAHostAndNoBlanksMayOpen) {
    const struct {
        std::string url;
        bool openable;
    } cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1&r=2#top", true},
        {"HTTPS://Example.com/", true},
        {"https://play.google.com/store/apps/details?id=com.example", true},
        {"https://host:8080", true},
        {"https://", false},
        {"https:///path", false},
        {"https://?q", false},
        {"http:/example.com", false},
        {"https:example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"--help", false},
        {"", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nforged", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::IsOpenableWebAddress(c.url), c.openable) << "'" << c.url << "'";
}
