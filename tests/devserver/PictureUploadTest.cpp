#include "DevServerFixture.h"
#include "MultipartBody.h"

#include <QCryptographicHash>
#include <QImage>

using namespace devserver_test;

namespace {

class PictureUploadTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        m_cookie = TestHttpClient::sessionCookie(jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword));
    }

    struct Chunk {
        Chunk(qsizetype offset, QByteArray data, bool more, QString ticket = {}, QString md5 = {}, qsizetype fileSize = -1)
            : offset(offset), data(std::move(data)), more(more), ticket(std::move(ticket)), md5(std::move(md5)), fileSize(fileSize)
        {
        }
        qsizetype offset;
        QByteArray data;
        bool more;
        QString ticket;
        QString md5;        // sent on the last chunk
        qsizetype fileSize; // -1: the chunk's size
    };

    HttpResult send(const QString& path, const Chunk& chunk, const TestHttpClient::Headers& cookie)
    {
        MultipartBody body;
        body.field(QStringLiteral("offset"), QString::number(chunk.offset));
        if (!chunk.ticket.isEmpty())
            body.field(QStringLiteral("ticket"), chunk.ticket);
        body.field(QStringLiteral("flag"), chunk.more ? QStringLiteral("1") : QStringLiteral("0"));
        body.field(QStringLiteral("wizard"), QStringLiteral("0"));
        body.field(QStringLiteral("filesize"), QString::number(chunk.fileSize < 0 ? chunk.data.size() : chunk.fileSize));
        if (!chunk.more)
            body.field(QStringLiteral("md5"), chunk.md5);
        body.file(QStringLiteral("file"), QStringLiteral("5F0E4C8B-UPLOAD.jpg"), "image/jpeg", chunk.data);
        return http().post(path, body.bytes(), body.contentType(), cookie);
    }
    HttpResult send(const QString& path, const Chunk& chunk) { return send(path, chunk, m_cookie); }

    static QString md5(const QByteArray& bytes) { return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()); }

    QByteArray face() { return http().get(QStringLiteral("/face?uid=%1&size=f100").arg(seed::kStudentUid), m_cookie).body; }

    TestHttpClient::Headers m_cookie;
};

} // namespace

TEST_F(PictureUploadTest, AThreeChunkAvatarBecomesTheFaceAndRefusesBadChunksOnTheWay)
{
    const QByteArray drawn = face();
    const QByteArray png = pngPicture(96, 96, Qt::red);
    const qsizetype third = png.size() / 3;
    const QByteArray first = png.left(third), second = png.mid(third, third), last = png.mid(2 * third);
    const QString path = QStringLiteral("/face/upload");

    const HttpResult started = send(path, {0, first, true});
    ASSERT_EQ(started.status, 200) << started.body.toStdString();
    EXPECT_EQ(started.json().value(QStringLiteral("code")).toInt(), 200);
    const QString ticket = started.json().value(QStringLiteral("ticket")).toString();
    ASSERT_FALSE(ticket.isEmpty());

    struct Bad {
        const char* what;
        Chunk chunk;
    };
    for (const Bad& bad : {Bad{"wrong ticket", {third, second, true, QStringLiteral("not-the-ticket")}},
                           Bad{"wrong offset", {third + 1, second, true, ticket}},
                           Bad{"no ticket", {third, second, true}},
                           Bad{"size unlike the chunk", {third, second, true, ticket, {}, second.size() + 5}}}) {
        const HttpResult refused = send(path, bad.chunk);
        EXPECT_EQ(refused.status, 400) << bad.what;
        EXPECT_TRUE(refused.hasMessage()) << bad.what;
    }
    const HttpResult middle = send(path, {third, second, true, ticket});
    ASSERT_EQ(middle.status, 200) << middle.body.toStdString();
    EXPECT_EQ(middle.json().value(QStringLiteral("ticket")).toString(), ticket);

    EXPECT_EQ(send(path, {2 * third, last, false, ticket, md5(png.left(10))}).status, 400);
    EXPECT_EQ(face(), drawn);
    const HttpResult finished = send(path, {2 * third, last, false, ticket, md5(png)});
    ASSERT_EQ(finished.status, 200) << finished.body.toStdString();
    EXPECT_EQ(finished.json().value(QStringLiteral("code")).toInt(), 200);
    EXPECT_TRUE(finished.hasMessage());

    const QImage shown = QImage::fromData(face());
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.width(), 96); // never enlarged
    const QColor centre = shown.pixelColor(48, 48);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);

    // The same picture again, in one chunk, is there already.
    const HttpResult same = send(path, {0, png, false, {}, md5(png)});
    ASSERT_EQ(same.status, 200);
    EXPECT_EQ(same.json().value(QStringLiteral("code")).toInt(), 201);
    EXPECT_EQ(same.json().value(QStringLiteral("msg")).toString(), QStringLiteral("201图片已经在"));
}

TEST_F(PictureUploadTest, AFullPhotoBecomesTheShowPictureAndNeedsASession)
{
    const QByteArray png = pngPicture(96, 96, Qt::blue);
    EXPECT_EQ(send(QStringLiteral("/photowall/upload"), {0, png, false, {}, md5(png)}, {}).status, 401);
    const QByteArray notAPicture("plain text, no picture");
    EXPECT_EQ(send(QStringLiteral("/photowall/upload"), {0, notAPicture, false, {}, md5(notAPicture)}).status, 400);

    const HttpResult done = send(QStringLiteral("/photowall/upload"), {0, png, false, {}, md5(png)});
    ASSERT_EQ(done.status, 200) << done.body.toStdString();
    EXPECT_EQ(done.json().value(QStringLiteral("code")).toInt(), 200);
    const HttpResult show = http().get(QStringLiteral("/show?uid=%1&size=f0").arg(seed::kStudentUid), m_cookie);
    ASSERT_EQ(show.status, 200);
    const QImage shown = QImage::fromData(show.body);
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(shown.pixelColor(shown.width() / 2, shown.height() / 2).blue(), 200);
    // The same photo again is there already.
    EXPECT_EQ(send(QStringLiteral("/photowall/upload"), {0, png, false, {}, md5(png)}).json().value(QStringLiteral("code")).toInt(), 201);
}
