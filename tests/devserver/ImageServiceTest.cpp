#include "DevServerFixture.h"
#include "MultipartBody.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QRandomGenerator>

using namespace devserver_test;

namespace {

constexpr qsizetype kBlockSize = 307200;

// A JPEG of about a megabyte: noise does not compress.
QByteArray megabyteJpeg()
{
    QImage image(1000, 880, QImage::Format_RGB32);
    QRandomGenerator random(26);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return jpeg;
}

class ImageServiceTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        m_sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    }

    struct Block {
        qsizetype number = 1; // from 1
        qsizetype position = 0;
        QByteArray data;
    };

    // One block as the life square's uploader sends it: the form fields of the picture and the block.
    HttpResult sendBlock(const QByteArray& picture, qsizetype blocks, const Block& block, const QString& sid)
    {
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex());
        const QString name = QStringLiteral("%1_%2_1000_880.jpg").arg(md5).arg(picture.size());
        MultipartBody form;
        form.field(QStringLiteral("type"), QStringLiteral("3"))
            .field(QStringLiteral("sid"), sid)
            .field(QStringLiteral("md5"), md5)
            .field(QStringLiteral("path"), QStringLiteral("/"))
            .field(QStringLiteral("size"), QString::number(picture.size()))
            .field(QStringLiteral("id"), QStringLiteral("0"))
            .field(QStringLiteral("name"), name)
            .field(QStringLiteral("chunks"), QString::number(blocks))
            .field(QStringLiteral("chunk_id"), QString::number(block.number))
            .field(QStringLiteral("chunk_size"), QString::number(block.data.size()))
            .field(QStringLiteral("range_pos"), QString::number(block.position))
            .field(QStringLiteral("set_default"), QStringLiteral("0"))
            .file(QStringLiteral("file"), name, "image/jpeg", block.data);
        return http().post(QStringLiteral("/files"), form.bytes(), form.contentType(),
                           {{"APPID", "1"}, {"CLOUDID", "tovane"}});
    }

    // Uploads the picture block after block; the answers in order.
    QList<HttpResult> upload(const QByteArray& picture)
    {
        const qsizetype blocks = (picture.size() + kBlockSize - 1) / kBlockSize;
        QList<HttpResult> answers;
        for (qsizetype i = 0; i < blocks; ++i)
            answers.append(sendBlock(picture, blocks, {i + 1, i * kBlockSize, picture.mid(i * kBlockSize, kBlockSize)}, m_sid));
        return answers;
    }

    QString m_sid;
};

TEST_F(ImageServiceTest, MegabyteJpegInBlocksGetsItsFileIdOnceAndIsServedAsUploaded)
{
    const QByteArray jpeg = megabyteJpeg();
    ASSERT_GT(jpeg.size(), 3 * kBlockSize);
    ASSERT_LE(jpeg.size(), 4 * kBlockSize);
    const QList<HttpResult> answers = upload(jpeg);
    ASSERT_EQ(answers.size(), 4);
    quint64 fileId = 0;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const QJsonObject answer = answers.at(i).json();
        ASSERT_EQ(answers.at(i).status, 200) << i << ": " << answers.at(i).body.toStdString();
        const bool last = i == answers.size() - 1;
        EXPECT_EQ(answer.value(QStringLiteral("status")).toInt(), last ? 2 : 1) << i;
        EXPECT_EQ(answer.value(QStringLiteral("size")).toInteger(), std::min<qint64>((i + 1) * kBlockSize, jpeg.size())) << i;
        if (last)
            fileId = quint64(answer.value(QStringLiteral("fid")).toInteger());
        else
            EXPECT_EQ(answer.value(QStringLiteral("fid")).toInteger(), 0) << i;
    }
    ASSERT_NE(fileId, 0u);

    const HttpResult shown = http().get(QStringLiteral("/show/file/fid/%1").arg(fileId));
    ASSERT_EQ(shown.status, 200);
    EXPECT_EQ(QCryptographicHash::hash(shown.body, QCryptographicHash::Md5), QCryptographicHash::hash(jpeg, QCryptographicHash::Md5));
    for (const int side : {160, 480}) {
        const HttpResult sized = http().get(QStringLiteral("/show/file/fid/%1/size/%2").arg(fileId).arg(side));
        ASSERT_EQ(sized.status, 200) << side;
        EXPECT_EQ(QImage::fromData(sized.body, "JPEG").size(), QSize(side, side * 880 / 1000));
    }
    EXPECT_NE(quint64(upload(jpeg).last().json().value(QStringLiteral("fid")).toInteger()), fileId)
        << "a second upload is a second file";
}

TEST_F(ImageServiceTest, BlocksThatDoNotFitAre406AndWrongRequestsRefused)
{
    const QByteArray picture = megabyteJpeg().first(2 * kBlockSize);
    ASSERT_EQ(sendBlock(picture, 2, {1, 0, picture.first(kBlockSize)}, m_sid).status, 200);
    const struct {
        const char* what;
        HttpResult reply;
        int status;
    } cases[] = {
        {"a block at the wrong place", sendBlock(picture, 2, {2, 1000, picture.sliced(kBlockSize)}, m_sid), 406},
        {"a block skipped", sendBlock(picture, 3, {3, kBlockSize, picture.sliced(kBlockSize)}, m_sid), 406},
        {"a block past the size", sendBlock(picture, 2, {2, kBlockSize, picture.sliced(kBlockSize) + "extra"}, m_sid), 406},
        {"a second block with nothing before", sendBlock(picture, 2, {2, kBlockSize, picture.sliced(kBlockSize)},
                                                         jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword)), 406},
        {"no live session", sendBlock(picture, 2, {1, 0, picture.first(kBlockSize)}, QStringLiteral("not-a-session")), 401},
        {"unknown file id", http().get(QStringLiteral("/show/file/fid/999999999")), 404},
        {"file id not a number", http().get(QStringLiteral("/show/file/fid/12ab")), 400},
        {"another size", http().get(QStringLiteral("/show/file/fid/10001/size/300")), 400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reply.status, c.status) << c.what << ": " << c.reply.body.toStdString();
        EXPECT_TRUE(c.reply.hasMessage()) << c.what;
    }
    // The refused blocks changed nothing: the right second block completes the picture.
    const HttpResult last = sendBlock(picture, 2, {2, kBlockSize, picture.sliced(kBlockSize)}, m_sid);
    EXPECT_EQ(last.json().value(QStringLiteral("status")).toInt(), 2) << last.body.toStdString();
}

} // namespace
