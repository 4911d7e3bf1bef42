// Our AMR-NB files against a codec we did not write: ffmpeg decodes what we encode, and we
// decode what ffmpeg encodes, to the same number of samples. ffmpeg comes with the set-up
// script; without it the checks are skipped.
#include "../TestText.h"
#include "WavBytes.h"

#include "foundation/audio/AmrConversion.h"

#include "testsupport/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kToneSamples = 8000 * 3 + 100; // three seconds and a part frame
constexpr double kToneHertz = 440;

class AmrInteropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ffmpeg = QStandardPaths::findExecutable(utf8("ffmpeg"));
        if (m_ffmpeg.isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed (scripts/setup.sh installs it)";
    }

    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // Runs ffmpeg quietly on the arguments; its exit status.
    int ffmpeg(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(m_ffmpeg, QStringList{utf8("-nostdin"), utf8("-v"), utf8("error"), utf8("-y")} + arguments);
        if (!process.waitForFinished(120000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // ffmpeg's own (native) AMR-NB decoder: the file as raw 16-bit mono samples at 8,000 Hz.
    QByteArray decodeWithFfmpeg(const QString& amr)
    {
        EXPECT_EQ(ffmpeg({utf8("-c:a"), utf8("amrnb"), utf8("-i"), amr, utf8("-f"), utf8("s16le"), utf8("-ac"),
                          utf8("1"), utf8("-ar"), utf8("8000"), path("ffmpeg.raw")}),
                  0);
        return wavbytes::read(path("ffmpeg.raw"));
    }

    QString m_ffmpeg;
    testsupport::TempDir m_dir;
};

// The share of the samples' power at the tone's frequency (Goertzel): near 1 for a clean tone,
// whatever the codec's delay; low for noise or samples read with the wrong layout.
double tonePurity(const QByteArray& pcm)
{
    const auto* bytes = reinterpret_cast<const uchar*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    const double w = 2 * std::numbers::pi * kToneHertz / 8000.0;
    double s1 = 0;
    double s2 = 0;
    double total = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double x = qFromLittleEndian<qint16>(bytes + i * 2);
        const double s0 = x + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
        total += x * x;
    }
    const double atTone = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return total == 0 ? 0 : 2 * atTone / (double(count) * total);
}

} // namespace

TEST_F(AmrInteropTest, FfmpegDecodesOurAmrToTheSamplesWeEncoded)
{
    ASSERT_TRUE(wavbytes::write(path("tone.wav"), wavbytes::riff({}, wavbytes::tone(kToneSamples, kToneHertz))));
    ASSERT_EQ(AudioWavToAmrFile(path("tone.wav"), path("ours.amr")), 0);

    const QByteArray decoded = decodeWithFfmpeg(path("ours.amr"));
    const int frames = kToneSamples / 160;
    EXPECT_EQ(decoded.size() / 2, frames * 160);
    EXPECT_GT(tonePurity(decoded), 0.9);
}

TEST_F(AmrInteropTest, WeDecodeFfmpegsAmrToFfmpegsSampleCount)
{
    const QByteArray tone = wavbytes::tone(kToneSamples, kToneHertz);
    ASSERT_TRUE(wavbytes::write(path("tone.raw"), tone));
    for (const char* bitrate : {"12.2k", "4.75k"}) {
        SCOPED_TRACE(bitrate);
        ASSERT_EQ(ffmpeg({utf8("-f"), utf8("s16le"), utf8("-ar"), utf8("8000"), utf8("-ac"), utf8("1"), utf8("-i"),
                          path("tone.raw"), utf8("-c:a"), utf8("libopencore_amrnb"), utf8("-b:a"),
                          QString::fromUtf8(bitrate), utf8("-f"), utf8("amr"), path("ffmpeg.amr")}),
                  0);
        const QByteArray expected = decodeWithFfmpeg(path("ffmpeg.amr"));
        ASSERT_FALSE(expected.isEmpty());

        ASSERT_EQ(AudioAmrToWavFile(path("ffmpeg.amr"), path("ours.wav")), 0);
        const QByteArray ours = wavbytes::samples(path("ours.wav"));
        EXPECT_EQ(ours.size() / 2, expected.size() / 2);
        EXPECT_GT(tonePurity(ours), 0.8);
    }
}
