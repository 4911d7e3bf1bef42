// Fuzzes the inflation of compressed replies and payloads: the input inflated as a gzip stream
// (window bits 31, as replies and group message payloads come), and by the window the first
// byte picks (gzip or zlib detected, zlib, raw deflate). What inflates as gzip inflates the same
// when the header is detected, and compressing it again inflates back to it.
#include "FuzzSetUp.h"

#include "foundation_sdk/category/ZEBDataGzip.h"

#include <array>
#include <cstddef>
#include <cstdint>

using fuzz::check;

namespace {

constexpr int kGzip = 31;
constexpr int kDetected = 47;
constexpr std::array<int, 4> kWindows{kGzip, kDetected, 15, -15};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_set_up::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    (void)zeb_dataByGZipDecompressingData(input, kWindows[data[0] % kWindows.size()]);

    const platform::Result<QByteArray> inflated = zeb_dataByGZipDecompressingData(input);
    if (!inflated)
        return 0;
    const platform::Result<QByteArray> detected = zeb_dataByGZipDecompressingData(input, kDetected);
    check(detected && detected.value() == inflated.value());
    const platform::Result<QByteArray> compressed = zeb_dataByGZipCompressing(inflated.value());
    check(bool(compressed));
    const platform::Result<QByteArray> again = zeb_dataByGZipDecompressingData(compressed.value());
    check(again && again.value() == inflated.value());
    return 0;
}
