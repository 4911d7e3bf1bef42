#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// Reading and writing RIFF WAV files, one open file per reader or writer. Plain functions over
// opaque handles; a handle belongs to one thread at a time.
//
// The writer always writes the canonical 44-byte header (a 16-byte "fmt " chunk of integer PCM,
// then "data") and rewrites it with the final data length when it is closed. The reader accepts
// any RIFF layout: other chunks before and after "data", a "fmt " chunk longer than 16 bytes and
// the pad byte that follows a chunk of odd length.

struct WavReader;
struct WavWriter;

struct WavReaderDeleter {
    void operator()(WavReader* reader) const;
};
struct WavWriterDeleter {
    // Completes the header as WavWriterClose does.
    void operator()(WavWriter* writer) const;
};
using WavReaderPtr = std::unique_ptr<WavReader, WavReaderDeleter>;
using WavWriterPtr = std::unique_ptr<WavWriter, WavWriterDeleter>;

// Opens the file and walks its chunks, leaving the reader at the start of the sample data (of
// an empty stream when the file has no "data" chunk). Null when the file can't be read.
WavReaderPtr WavReaderOpen(const QString& path);
// True when the "fmt " chunk gave a format and a sample rate (both non-zero). Fills each place
// that is given, with 0 for what the file did not say.
bool WavReaderGetHeader(const WavReader& reader, int* format, int* channels, int* sampleRate,
                        int* bitsPerSample, std::uint32_t* dataLength);
// Where the sample data starts in the file; -1 when the file has no "data" chunk. For a reader
// that follows a file still being written, past the length its header gives.
std::int64_t WavReaderDataOffset(const WavReader& reader);
// Reads up to `count` bytes of the sample data; the bytes read, or -1 for no reader.
std::int64_t WavReaderReadData(WavReader* reader, char* buffer, std::int64_t count);
void WavReaderClose(WavReaderPtr reader);

// Creates (truncating) the file and writes a header with data length 0; null when the file
// can't be created.
WavWriterPtr WavWriterOpen(const QString& path, int sampleRate, int bitsPerSample, int channels);
// Appends the samples; false when the file took fewer bytes than given.
bool WavWriterWriteData(WavWriter* writer, const char* data, std::int64_t count);
// Rewrites the header with the data length written and closes the file; false when the header
// could not be written.
bool WavWriterClose(WavWriterPtr writer);
