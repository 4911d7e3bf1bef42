#include "foundation_sdk/log/detail/GzipLogFile.h"

#include <QFile>

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zeb::detail {

namespace {

constexpr std::size_t kInputBufferSize = 2048;
constexpr std::size_t kOutputBufferSize = 1024;
constexpr int kGzipWindowBits = 31; // 15 bits of window plus the gzip wrapper
constexpr int kMemoryLevel = 8;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Finds a marker in text that arrives in pieces, also across the seam of two pieces.
class MarkerScanner {
public:
    explicit MarkerScanner(const QByteArray& marker) : m_marker(marker.constData(), std::size_t(marker.size())) {}

    void feed(const unsigned char* data, std::size_t size)
    {
        if (m_found || m_marker.empty())
            return;
        m_window.append(reinterpret_cast<const char*>(data), size);
        m_found = m_window.find(m_marker) != std::string::npos;
        if (m_window.size() >= m_marker.size())
            m_window.erase(0, m_window.size() - (m_marker.size() - 1));
    }

    bool found() const { return m_found; }

private:
    std::string m_marker;
    std::string m_window; // the last marker-length minus one bytes seen
    bool m_found = false;
};

bool writeAll(std::FILE* file, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const std::size_t written = std::fwrite(data, 1, size, file);
        if (written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Runs the compression; answers false on a failed read or write.
bool deflateInto(std::FILE* input, std::FILE* output, MarkerScanner& scanner)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;

    unsigned char in[kInputBufferSize];
    unsigned char out[kOutputBufferSize];
    std::size_t buffered = 0;
    bool inputDone = false;
    bool streamEnded = false;
    bool failed = false;
    do {
        if (!inputDone) {
            const std::size_t read = std::fread(in + buffered, 1, kInputBufferSize - buffered, input);
            if (std::ferror(input)) {
                failed = true;
                break;
            }
            scanner.feed(in + buffered, read);
            buffered += read;
            inputDone = std::feof(input) != 0;
        }
        stream.next_in = in;
        stream.avail_in = uInt(buffered);
        stream.next_out = out;
        stream.avail_out = uInt(kOutputBufferSize);
        const int status = deflate(&stream, inputDone ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) {
            failed = true;
            break;
        }
        streamEnded = status == Z_STREAM_END;
        if (!writeAll(output, out, kOutputBufferSize - stream.avail_out)) {
            failed = true;
            break;
        }
        buffered = stream.avail_in;
        if (buffered > 0)
            std::memmove(in, stream.next_in, buffered);
    } while (buffered > 0 || !inputDone || !streamEnded);
    deflateEnd(&stream);
    return !failed;
}

} // namespace

GzipLogFileResult gzipLogFile(const QString& inputPath, const QString& outputPath, const QByteArray& marker)
{
    GzipLogFileResult result;
    FilePtr input(std::fopen(QFile::encodeName(inputPath).constData(), "rb"));
    if (!input)
        return result;
    FilePtr output(std::fopen(QFile::encodeName(outputPath).constData(), "wb"));
    if (!output)
        return result;
    MarkerScanner scanner(marker);
    const bool compressed = deflateInto(input.get(), output.get(), scanner);
    const bool closed = std::fclose(output.release()) == 0;
    if (!compressed || !closed) {
        QFile::remove(outputPath);
        return result;
    }
    result.ok = true;
    result.containsMarker = scanner.found();
    return result;
}

} // namespace zeb::detail
