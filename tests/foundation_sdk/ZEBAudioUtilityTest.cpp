#include "foundation_sdk/audio/ZEBAudioConverter.h"
#include "foundation_sdk/audio/ZEBAudioUtility.h"

#include "testsupport/TempDir.h"
#include "WavBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class ZEBAudioUtilityTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.path() + u'/' + QString::fromLatin1(name); }
    QString wavOf(const char* name, const QByteArray& samples, const wavbytes::Layout& layout = {}) const
    {
        const QString file = path(name);
        EXPECT_TRUE(wavbytes::write(file, wavbytes::riff(layout, samples)));
        return file;
    }
    static quint32 u32At(const QByteArray& bytes, int offset)
    {
        return qFromLittleEndian<quint32>(bytes.constData() + offset);
    }

    testsupport::TempDir dir;
    const QByteArray second = wavbytes::tone(8000, 440);
};

} // namespace

TEST_F(ZEBAudioUtilityTest, WavToAmrEncodesWholeFramesOfTheSamples)
{
    QString message;
    EXPECT_EQ(zeb_convertWavToAmr(wavOf("one.wav", second), path("one.amr"), &message), 50);
    EXPECT_TRUE(message.isEmpty());
    const QByteArray amr = wavbytes::read(path("one.amr"));
    EXPECT_EQ(amr.size(), 1606);
    EXPECT_TRUE(amr.startsWith("#!AMR\n"));
    EXPECT_EQ(static_cast<unsigned char>(amr[6]), 0x3C) << "12.2 kbit/s frames";

    // A longer "fmt " chunk and a filler chunk before "data" give the same frames.
    wavbytes::Layout padded;
    padded.fmtExtension = QByteArray(2, '\0');
    padded.before = {{"LIST", QByteArray(9, 'x')}};
    EXPECT_EQ(zeb_convertWavToAmr(wavOf("padded.wav", second, padded), path("padded.amr"), nullptr), 50);
    EXPECT_EQ(wavbytes::read(path("padded.amr")), amr);

    // A last partial frame is dropped.
    EXPECT_EQ(zeb_convertWavToAmr(wavOf("more.wav", second + QByteArray(300, '\0')), path("more.amr"), nullptr), 50);
    EXPECT_TRUE(ZEBAudioUtility::convertWavFile(path("one.wav"), path("again.amr")));
    EXPECT_EQ(ZEBAudioUtility::wavDurationWithFilePath(path("one.wav")), 1.0);
    EXPECT_EQ(ZEBAudioUtility::wavDurationWithFilePath(path("none.wav")), 0);
}

TEST_F(ZEBAudioUtilityTest, WavDurationTakesHeadersWhoseByteRatePasses32Bits)
{
    wavbytes::Layout wide;
    wide.channels = 65535;
    wide.sampleRate = 48000;
    wavbytes::Layout negativeRate;
    negativeRate.sampleRate = 0xFFFFFFFFu; // past 2^31: a negative rate (-1) to the reader
    const QByteArray samples(16000, '\1');
    EXPECT_DOUBLE_EQ(ZEBAudioUtility::wavDurationWithFilePath(wavOf("wide.wav", samples, wide)),
                     16000.0 / (48000.0 * 65535 * 2));
    EXPECT_EQ(ZEBAudioUtility::wavDurationWithFilePath(wavOf("negative.wav", samples, negativeRate)), 0);
}

TEST_F(ZEBAudioUtilityTest, WavToAmrFailuresKeepOrDeleteTheOutputAsAsked)
{
    const QString shortWav = wavOf("short.wav", QByteArray(318, '\0'));
    EXPECT_FALSE(ZEBAudioUtility::convertWavFile(shortWav, path("kept.amr")));
    EXPECT_EQ(QFileInfo(path("kept.amr")).size(), 6);

    platform::Error error;
    EXPECT_FALSE(ZEBAudioUtility::convertWavFile(shortWav, path("gone.amr"), &error));
    EXPECT_FALSE(QFileInfo::exists(path("gone.amr")));
    EXPECT_EQ(error.domain, kZEBAudioUtilityErrorDomain);
    EXPECT_EQ(error.code, -1);
    EXPECT_EQ(error.userInfo.value(platform::Error::kLocalizedDescriptionKey), QString());

    wavbytes::Layout noData;
    noData.withData = false;
    EXPECT_EQ(zeb_convertWavToAmr(wavOf("nodata.wav", second, noData), path("nodata.amr"), nullptr), 0);

    EXPECT_FALSE(ZEBAudioUtility::convertWavFile(path("missing.wav"), path("m.amr"), &error));
    EXPECT_EQ(error.localizedDescription(), u"Unable to open wav file\n");
    EXPECT_FALSE(ZEBAudioUtility::convertWavFile(shortWav, dir.path() + u"/no/such/folder.amr", &error));
    EXPECT_EQ(error.localizedDescription(), u"Unable to open amr file\n");
}

TEST_F(ZEBAudioUtilityTest, AmrToWavWritesTheFortyEightByteHeaderAndEveryFrameAtTheFirstSize)
{
    ASSERT_EQ(zeb_convertWavToAmr(wavOf("one.wav", second), path("one.amr"), nullptr), 50);
    QString message;
    EXPECT_EQ(zeb_convertAmrToWav(path("one.amr"), path("back.wav"), &message), 50);
    const QByteArray wav = wavbytes::read(path("back.wav"));
    ASSERT_EQ(wav.size(), 48 + 16000);
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(u32At(wav, 4), 16040u);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32At(wav, 16), 20u);
    EXPECT_EQ(u32At(wav, 24), 8000u);
    EXPECT_EQ(u32At(wav, 28), 16000u);
    EXPECT_EQ(wav.mid(40, 4), "data");
    EXPECT_EQ(u32At(wav, 44), 16000u);
    EXPECT_EQ(ZEBAudioUtility::wavDurationWithFilePath(path("back.wav")), 1.0) << "our reader takes the layout";

    // Bytes before a frame's header byte are skipped.
    QByteArray gapped = wavbytes::read(path("one.amr"));
    gapped.insert(6 + 32, QByteArray(5, '\0'));
    ASSERT_TRUE(wavbytes::write(path("gapped.amr"), gapped));
    EXPECT_EQ(zeb_convertAmrToWav(path("gapped.amr"), path("gapped.wav"), nullptr), 50);

    // The magic alone decodes one silent frame.
    ASSERT_TRUE(wavbytes::write(path("magic.amr"), "#!AMR\n"));
    EXPECT_EQ(zeb_convertAmrToWav(path("magic.amr"), path("magic.wav"), nullptr), 1);
    EXPECT_EQ(QFileInfo(path("magic.wav")).size(), 48 + 320);
}

TEST_F(ZEBAudioUtilityTest, AmrToWavFailuresSayWhy)
{
    ASSERT_TRUE(wavbytes::write(path("bad.amr"), "#!AMX\n" + QByteArray(32, '\x3C')));
    QByteArray comfortNoise("#!AMR\n");
    comfortNoise += char(8 << 3 | 4);
    comfortNoise += QByteArray(5, '\0');
    ASSERT_TRUE(wavbytes::write(path("noise.amr"), comfortNoise));
    struct Case {
        const char* amr;
        const char* message;
    };
    for (const Case& c : {Case{"bad.amr", "Bad header"}, Case{"missing.amr", "Unable to open amr file \n"},
                          Case{"noise.amr", "Bad frame type"}}) {
        platform::Error error;
        EXPECT_FALSE(ZEBAudioUtility::convertAmrFile(path(c.amr), path("out.wav"), &error)) << c.amr;
        EXPECT_EQ(error.localizedDescription(), QString::fromLatin1(c.message));
        EXPECT_FALSE(QFileInfo::exists(path("out.wav")));
    }
}
