#include "platform/PathBelow.h"

#include <gtest/gtest.h>

TEST(PathBelow, KeepsEveryRelativeFolderInsideItsBase)
{
    const struct {
        const char* folder;
        const char* relative;
        const char* expected; // "" when refused
    } cases[] = {
        {"/data/Documents", "/Tovane/loginFailReport", "/data/Documents/Tovane/loginFailReport"},
        {"/data/Documents", "Tovane/loginFailReport", "/data/Documents/Tovane/loginFailReport"},
        {"/data/Documents/", "//Tovane//x/", "/data/Documents/Tovane/x"},
        {"/data/Documents", "", "/data/Documents"},
        {"/data/Documents", "/", "/data/Documents"},
        {"/data/Documents", "a/../b", "/data/Documents/b"},
        {"/data/Documents", "../Documents2/x", ""},
        {"/data/Documents", "/../../etc", ""},
        {"/data/Documents", "..", ""},
        {"", "Tovane", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::pathBelow(QString::fromUtf8(c.folder), QString::fromUtf8(c.relative)),
                  QString::fromUtf8(c.expected))
            << c.folder << " + " << c.relative;
    }
}
