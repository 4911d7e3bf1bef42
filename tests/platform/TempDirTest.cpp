// The tests' temporary folder: a process that cannot make it ends, rather than hand out an empty
// path on which its test would build its stores and albums at the file system's root.
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

TEST(TempDirDeathTest, WithoutItsFolderTheProcessEndsRatherThanWorkAtTheRoot)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A file, not a folder: nothing can be made inside it.
            qputenv("TMPDIR", "/dev/null");
            const testsupport::TempDir dir;
            std::fprintf(stderr, "a folder at \"%s\"\n", qPrintable(dir.path()));
            std::exit(0);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "no temporary folder");
}
