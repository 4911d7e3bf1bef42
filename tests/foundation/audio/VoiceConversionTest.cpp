#include "../StderrCapture.h"
#include "../TestText.h"
#include "VoiceTestPaths.h"
#include "WavBytes.h"

#include "foundation/audio/AmrConversion.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/RecorderSettings.h"
#include "foundation/audio/WavFile.h"
#include "foundation/category/DataDigestExt.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using wavbytes::Chunk;
using wavbytes::Layout;

class VoiceConversionTest : public ::testing::Test {
protected:
    void TearDown() override { VoiceFilePaths::install(nullptr); }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Writes a WAV file of the layout and data, converts it to AMR; the converter's answer.
    int convert(const Layout& layout, const QByteArray& data)
    {
        EXPECT_TRUE(wavbytes::write(path("in.wav"), wavbytes::riff(layout, data)));
        return AudioWavToAmrFile(path("in.wav"), path("out.amr"));
    }

    testsupport::TempDir dir;
};

qint64 amrSizeFor(qint64 dataBytes)
{
    return 6 + 32 * (dataBytes / 320);
}

struct Header {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataLength = 0;
    bool ok = false;
};

Header headerOf(const WavReader& reader)
{
    Header h;
    h.ok = WavReaderGetHeader(reader, &h.format, &h.channels, &h.sampleRate, &h.bitsPerSample, &h.dataLength);
    return h;
}

QByteArray readAll(WavReader* reader)
{
    QByteArray bytes;
    char buffer[100];
    for (std::int64_t n; (n = WavReaderReadData(reader, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

} // namespace

TEST_F(VoiceConversionTest, MonoWavGivesOneAmrFramePer320Bytes)
{
    for (const qint64 dataBytes : {0, 2, 318, 320, 322, 638, 640, 16000, 15998}) {
        SCOPED_TRACE(dataBytes);
        ASSERT_EQ(convert(Layout{}, wavbytes::tone(int(dataBytes / 2), 440)), 0);
        const QByteArray amr = wavbytes::read(path("out.amr"));
        EXPECT_EQ(amr.size(), amrSizeFor(dataBytes));
        EXPECT_TRUE(amr.startsWith("#!AMR\n"));
        // Every frame is a 12.2 kbit/s frame (type 7).
        for (qsizetype at = 6; at < amr.size(); at += 32)
            EXPECT_EQ((uchar(amr[at]) >> 3) & 0x0F, 7);
    }
}

TEST_F(VoiceConversionTest, ReaderFindsFormatAndSamplesInEveryLayout)
{
    const QByteArray samples = wavbytes::tone(481, 440); // 962 bytes: three frames and a part
    struct Case {
        const char* name;
        Layout layout;
        QByteArray data;
    };
    Layout filler;
    filler.before = {Chunk{"fill", QByteArray(7, 'f')}, Chunk{"LIST", QByteArray("INFOISFT\x05\0\0\0abcde", 17)}};
    Layout fmt18;
    fmt18.fmtExtension = QByteArray(2, '\0');
    Layout fmt20; // the foundation SDK's recorder writes this one
    fmt20.fmtExtension = QByteArray("\x02\0\x01\x02", 4);
    Layout fmtOdd;
    fmtOdd.fmtExtension = QByteArray(1, '\x7f');
    Layout trailing;
    trailing.after = {Chunk{"id3 ", QByteArray(9, 'i')}};
    const QByteArray oddData = samples.left(641);
    const Case cases[] = {
        {"canonical", Layout{}, samples},
        {"chunks before data, one of odd length", filler, samples},
        {"18-byte fmt", fmt18, samples},
        {"20-byte fmt", fmt20, samples},
        {"17-byte fmt and its pad byte", fmtOdd, samples},
        {"a chunk after the data", trailing, samples},
        {"odd data length and its pad byte", trailing, oddData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(wavbytes::write(path("in.wav"), wavbytes::riff(c.layout, c.data)));
        WavReaderPtr reader = WavReaderOpen(path("in.wav"));
        ASSERT_TRUE(reader);
        const Header h = headerOf(*reader);
        EXPECT_TRUE(h.ok);
        EXPECT_EQ(h.format, 1);
        EXPECT_EQ(h.channels, 1);
        EXPECT_EQ(h.sampleRate, 8000);
        EXPECT_EQ(h.bitsPerSample, 16);
        EXPECT_EQ(h.dataLength, std::uint32_t(c.data.size()));
        EXPECT_EQ(readAll(reader.get()), c.data);
        WavReaderClose(std::move(reader));

        EXPECT_EQ(AudioWavToAmrFile(path("in.wav"), path("out.amr")), 0);
        EXPECT_EQ(QFile(path("out.amr")).size(), amrSizeFor(c.data.size()));
        EXPECT_EQ(AudioUtil::wavDuration(path("in.wav")), c.data.size() * 1000 / 16000);
    }
}

TEST_F(VoiceConversionTest, FileWithoutDataChunkReadsEmptyAndConvertsToTheMagicAlone)
{
    Layout layout;
    layout.withData = false;
    layout.after = {Chunk{"LIST", QByteArray(12, 'l')}};
    ASSERT_EQ(convert(layout, {}), 0);
    EXPECT_EQ(wavbytes::read(path("out.amr")), QByteArray("#!AMR\n"));

    WavReaderPtr reader = WavReaderOpen(path("in.wav"));
    ASSERT_TRUE(reader);
    EXPECT_TRUE(headerOf(*reader).ok);
    EXPECT_EQ(headerOf(*reader).dataLength, 0U);
    EXPECT_EQ(readAll(reader.get()), QByteArray());
    EXPECT_EQ(WavReaderReadData(nullptr, nullptr, 10), -1);
}

TEST_F(VoiceConversionTest, StereoEncodesTheLeftChannelOnly)
{
    const QByteArray left = wavbytes::tone(1600, 440);
    ASSERT_EQ(convert(Layout{}, left), 0);
    const QByteArray monoAmr = wavbytes::read(path("out.amr"));

    Layout stereo;
    stereo.channels = 2;
    StderrCapture stderrText;
    ASSERT_EQ(convert(stereo, wavbytes::interleave(left, wavbytes::tone(1600, 1300, 12000))), 0);
    EXPECT_EQ(wavbytes::read(path("out.amr")), monoAmr);
    EXPECT_TRUE(stderrText.contains(utf8("Warning, only compressing one audio channel\n")));
}

TEST_F(VoiceConversionTest, OtherSampleRatesConvertWithAWarning)
{
    Layout layout;
    layout.sampleRate = 16000;
    StderrCapture stderrText;
    ASSERT_EQ(convert(layout, wavbytes::tone(320, 440)), 0);
    EXPECT_EQ(QFile(path("out.amr")).size(), amrSizeFor(640));
    EXPECT_TRUE(stderrText.contains(utf8("Warning, AMR-NB uses 8000 Hz sample rate (WAV file has 16000 Hz)\n")));
}

TEST_F(VoiceConversionTest, UnsupportedWavFilesAreRefusedBeforeAnyAmrIsWritten)
{
    Layout eightBit;
    eightBit.bitsPerSample = 8;
    Layout floatingPoint;
    floatingPoint.format = 3;
    floatingPoint.bitsPerSample = 32;
    Layout noFormat;
    noFormat.sampleRate = 0;
    struct Case {
        const char* name;
        QByteArray file; // empty: no file at all
        const char* complaint;
    };
    const Case cases[] = {
        {"8-bit", wavbytes::riff(eightBit, QByteArray(640, '\x80')), "Unsupported WAV sample depth 8\n"},
        {"non-PCM", wavbytes::riff(floatingPoint, QByteArray(1280, '\0')), "Unsupported WAV format 3\n"},
        {"no sample rate", wavbytes::riff(noFormat, QByteArray(640, '\0')), "Bad wav file "},
        {"not RIFF", QByteArray("ID3\x03 not a wave file at all"), "Bad wav file "},
        {"missing", QByteArray(), "Unable to open wav file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("in.wav"));
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(wavbytes::write(path("in.wav"), c.file));
        }
        StderrCapture stderrText;
        EXPECT_EQ(AudioWavToAmrFile(path("in.wav"), path("out.amr")), 1);
        EXPECT_FALSE(QFile::exists(path("out.amr")));
        EXPECT_TRUE(stderrText.contains(QString::fromUtf8(c.complaint))) << stderrText.text().toStdString();
    }
}

TEST_F(VoiceConversionTest, AmrDecodesTo320BytesPerFrame)
{
    ASSERT_EQ(convert(Layout{}, wavbytes::tone(800, 440)), 0); // five frames
    const QByteArray amr = wavbytes::read(path("out.amr"));
    ASSERT_EQ(amr.size(), 6 + 5 * 32);

    struct Case {
        const char* name;
        QByteArray amr;
        std::uint32_t dataLength;
    };
    const Case cases[] = {
        {"five frames", amr, 5 * 320},
        {"cut inside the last frame", amr.left(amr.size() - 7), 4 * 320},
        {"a frame of type 15 first", QByteArray("#!AMR\n\x7c", 7) + amr.mid(6), 0},
        {"a frame of type 15 after two", amr.left(6 + 64) + '\x7c' + amr.mid(70), 2 * 320},
        {"the magic alone", QByteArray("#!AMR\n"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(wavbytes::write(path("in.amr"), c.amr));
        ASSERT_EQ(AudioAmrToWavFile(path("in.amr"), path("out.wav")), 0);
        EXPECT_EQ(QFile(path("out.wav")).size(), 44 + qint64(c.dataLength));
        WavReaderPtr reader = WavReaderOpen(path("out.wav"));
        ASSERT_TRUE(reader);
        const Header h = headerOf(*reader);
        EXPECT_EQ(h.format, 1);
        EXPECT_EQ(h.channels, 1);
        EXPECT_EQ(h.sampleRate, 8000);
        EXPECT_EQ(h.bitsPerSample, 16);
        EXPECT_EQ(h.dataLength, c.dataLength);
    }
}

TEST_F(VoiceConversionTest, AmrWithoutTheMagicIsRefused)
{
    for (const QByteArray& bad : {QByteArray("#!AMR-WB\n"), QByteArray("#!AM"), QByteArray("RIFF....WAVE")}) {
        SCOPED_TRACE(bad.toStdString());
        ASSERT_TRUE(wavbytes::write(path("in.amr"), bad));
        StderrCapture stderrText;
        EXPECT_EQ(AudioAmrToWavFile(path("in.amr"), path("out.wav")), 1);
        EXPECT_TRUE(stderrText.contains(utf8("Bad header\n")));
        EXPECT_FALSE(QFile::exists(path("out.wav")));
    }
    EXPECT_EQ(AudioAmrToWavFile(path("missing.amr"), path("out.wav")), 1);
}

TEST_F(VoiceConversionTest, DurationFromDataLengthAndByteRate)
{
    Layout stereo;
    stereo.channels = 2;
    Layout eightBit;
    eightBit.bitsPerSample = 8;
    Layout noBits;
    noBits.bitsPerSample = 0;
    Layout rateOfNoFile;
    rateOfNoFile.sampleRate = 0xFFFFFFFFu; // past 2^31: a negative rate (-1) to the reader
    struct Case {
        const char* name;
        Layout layout;
        qsizetype dataBytes;
        qint64 milliseconds;
    };
    const Case cases[] = {
        {"16,000 bytes", Layout{}, 16000, 1000},
        {"15,999 bytes", Layout{}, 15999, 999},
        {"empty", Layout{}, 0, 0},
        {"stereo", stereo, 32000, 1000},
        {"8-bit", eightBit, 12000, 1500},
        {"no byte rate", noBits, 16000, 0},
        {"a sample rate past 2^31", rateOfNoFile, 16000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(wavbytes::write(path("in.wav"), wavbytes::riff(c.layout, QByteArray(c.dataBytes, '\1'))));
        EXPECT_EQ(AudioUtil::wavDuration(path("in.wav")), c.milliseconds);
    }
    EXPECT_EQ(AudioUtil::wavDuration(path("missing.wav")), 0);
}

TEST_F(VoiceConversionTest, WriterCompletesItsHeaderOnClose)
{
    WavWriterPtr writer = WavWriterOpen(path("w.wav"), 8000, 16, 1);
    ASSERT_TRUE(writer);
    const QByteArray samples = wavbytes::tone(1000, 440);
    ASSERT_TRUE(WavWriterWriteData(writer.get(), samples.constData(), samples.size()));
    ASSERT_TRUE(WavWriterClose(std::move(writer)));
    EXPECT_EQ(wavbytes::read(path("w.wav")), wavbytes::riff(Layout{}, samples));

    EXPECT_FALSE(WavWriterOpen(path("no/such/folder/w.wav"), 8000, 16, 1));
}

TEST_F(VoiceConversionTest, RecordingSettings)
{
    using namespace recorder_settings;
    const QVariantMap settings = AudioUtil::recordSetting();
    EXPECT_EQ(settings.size(), 5);
    EXPECT_EQ(settings.value(kFormatIDKey).toUInt(), 0x6C70636DU);
    EXPECT_EQ(settings.value(kSampleRateKey).typeId(), QMetaType::Double);
    EXPECT_EQ(settings.value(kSampleRateKey).toDouble(), 8000.0);
    EXPECT_EQ(settings.value(kNumberOfChannelsKey).toInt(), 1);
    EXPECT_EQ(settings.value(kEncoderAudioQualityKey).toInt(), 64);
    EXPECT_EQ(settings.value(kLinearPCMBitDepthKey).toInt(), 16);
}

TEST_F(VoiceConversionTest, DefaultPathsKeepKeysInTheCacheFolderUnderAudio)
{
    const QString cache = ZqBaseFileConfigManager::shareManager().cachePath();
    ASSERT_FALSE(cache.isEmpty());
    EXPECT_EQ(AudioWavFilePathByKey(utf8("0cc175b9c0f1b6a8")), cache + utf8("/audio/0cc175b9c0f1b6a8.wav"));
    EXPECT_EQ(AudioAmrFilePathByKey(utf8("_Vexo_v.1-2")), cache + utf8("/audio/_Vexo_v.1-2.amr"));
    EXPECT_EQ(AudioUtil::amrFilePath(), cache + utf8("/record.amr"));

    // Names from the current time (seconds, six decimals, no point), new at every call.
    const QString first = AudioUtil::recordFilePath();
    const QString second = AudioUtil::recordFilePath();
    EXPECT_NE(first, second);
    const QRegularExpression recording(QRegularExpression::escape(cache) + utf8("/\\d{16,}\\.wav"));
    EXPECT_TRUE(recording.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(recording.match(second).hasMatch()) << second.toStdString();
}

TEST_F(VoiceConversionTest, KeysThatAreNotSafeFileNamesHaveNoPath)
{
    VoiceTestPaths::install(dir.path());
    ASSERT_TRUE(wavbytes::write(dir.filePath(utf8("ok.amr")), QByteArray("#!AMR\n")));
    EXPECT_TRUE(AudioUtil::convertToWavByKey(utf8("ok")));
    EXPECT_EQ(AudioWavFilePathByKey(utf8("ok")), dir.filePath(utf8("ok.wav")));

    const QString unsafe[] = {utf8("../ok"), utf8(".hidden"), utf8("a/b"), utf8(""), utf8("key with space"),
                              utf8("钥匙"), QString(129, u'k')};
    for (const QString& key : unsafe) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(AudioWavFilePathByKey(key), QString());
        EXPECT_EQ(AudioAmrFilePathByKey(key), QString());
        EXPECT_FALSE(AudioUtil::convertToWavByKey(key));
        EXPECT_EQ(AudioUtil::wavDurationByKey(key), 0);
    }
    EXPECT_EQ(AudioAmrFilePathByKey(QString(128, u'k')), dir.filePath(QString(128, u'k') + utf8(".amr")));
}

TEST_F(VoiceConversionTest, RecordingIsFiledUnderTheDigestOfItsBytes)
{
    VoiceTestPaths::install(dir.filePath(utf8("voices")));
    const QByteArray wav = wavbytes::riff(Layout{}, wavbytes::tone(8000, 440));
    const QString key = md5String(wav);

    for (int round = 0; round < 2; ++round) { // the same recording twice: one key, one pair of files
        SCOPED_TRACE(round);
        ASSERT_TRUE(wavbytes::write(path("rec.wav"), wav));
        EXPECT_EQ(AudioUtil::makeAudioMessage(path("rec.wav")), key);
        EXPECT_EQ(wavbytes::read(AudioWavFilePathByKey(key)), wav);
        EXPECT_EQ(QFile(AudioAmrFilePathByKey(key)).size(), amrSizeFor(16000));
        EXPECT_FALSE(QFile::exists(path("rec.wav")));
        EXPECT_FALSE(QFile::exists(path("rec.amr")));
    }
    EXPECT_EQ(AudioUtil::wavDurationByKey(key), 1000);

    // The stored AMR decodes back under the key.
    ASSERT_TRUE(QFile::remove(AudioWavFilePathByKey(key)));
    EXPECT_TRUE(AudioUtil::convertToWavByKey(key));
    EXPECT_EQ(AudioUtil::wavDurationByKey(key), 1000);
}

TEST_F(VoiceConversionTest, RecordingThatCannotBeFiledStaysWhereItWas)
{
    Layout eightBit;
    eightBit.bitsPerSample = 8;
    ASSERT_TRUE(wavbytes::write(path("rec.wav"), wavbytes::riff(eightBit, QByteArray(800, '\x80'))));
    {
        testsupport::LogRecorder log;
        StderrCapture quiet;
        EXPECT_EQ(AudioUtil::makeAudioMessage(path("rec.wav")), std::nullopt);
        EXPECT_TRUE(log.contains(platform::log::Level::Error, utf8("AudioUtil convertToAmr err")));
    }
    EXPECT_TRUE(QFile::exists(path("rec.wav")));

    // Paths that refuse every key: the copy fails and the recording and its AMR stay.
    class NoPaths final : public VoiceFilePaths {
        QString audioSaveDirectory() override { return QString(); }
    };
    VoiceFilePaths::install(std::make_shared<NoPaths>());
    ASSERT_TRUE(wavbytes::write(path("rec.wav"), wavbytes::riff(Layout{}, wavbytes::tone(800, 440))));
    testsupport::LogRecorder log;
    EXPECT_EQ(AudioUtil::makeAudioMessage(path("rec.wav")), std::nullopt);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, utf8("startSendAudioMsg copy amr err: ")));
    EXPECT_TRUE(QFile::exists(path("rec.wav")));
    EXPECT_TRUE(QFile::exists(path("rec.amr")));
}
