// Debian's GoogleTest library is compiled as C++17, so it lacks the printers of UTF-8 text
// (char8_t) that its header declares to a C++20 unit. A unit only calls them when it prints such
// text; the compiled code of the test header calls them from every inline printer it holds, used
// or not, so the tests link these. Weak: a GoogleTest library that has its own keeps them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace testing::internal {

namespace {
void printUtf8(const char8_t *text, std::size_t size, std::ostream *os)
{
    PrintStringTo(std::string(reinterpret_cast<const char *>(text), size), os);
}
} // namespace

__attribute__((weak)) void PrintTo(const char8_t *s, std::ostream *os)
{
    if (s == nullptr) {
        *os << "NULL";
        return;
    }
    printUtf8(s, std::strlen(reinterpret_cast<const char *>(s)), os);
}

__attribute__((weak)) void PrintU8StringTo(const std::u8string &s, std::ostream *os)
{
    printUtf8(s.data(), s.size(), os);
}

} // namespace testing::internal
