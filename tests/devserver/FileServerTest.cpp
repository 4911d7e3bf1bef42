#include "DevServerFixture.h"
#include "MultipartBody.h"

#include "devserver/core/DemoFiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QUrl>

using namespace devserver_test;
namespace files = devserver::DemoFiles;

namespace {

QByteArray jpegOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

QString hex(const QByteArray& data, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, algorithm).toHex());
}

class FileServerTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        m_teacher = TestHttpClient::sessionCookie(jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword));
        m_student = TestHttpClient::sessionCookie(jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword));
    }

    // What the client sends: only the PHPSESSID cookie.
    static TestHttpClient::Headers phpSession(const TestHttpClient::Headers& session)
    {
        const QByteArray cookie = session.first().second;
        return {{"Cookie", cookie.sliced(cookie.indexOf("PHPSESSID="))}};
    }

    HttpResult postForm(const QString& path, const MultipartBody& form, const TestHttpClient::Headers& session)
    {
        return http().post(path, form.bytes(), form.contentType(), phpSession(session));
    }

    HttpResult uploadPicture(const QString& key, const QByteArray& data, const TestHttpClient::Headers& session)
    {
        return postForm(QStringLiteral("/ops/upload_rest.php"),
                        MultipartBody().file(QStringLiteral("upfile"), key, "application/octet-stream", data), session);
    }

    HttpResult createVoice(const QByteArray& amr, const TestHttpClient::Headers& session)
    {
        const QString md5 = hex(amr, QCryptographicHash::Md5);
        return postForm(QStringLiteral("/ofs/upload_c_rest.php"),
                        MultipartBody()
                            .field(QStringLiteral("n"), md5 + QStringLiteral(".amr"))
                            .field(QStringLiteral("sz"), QString::number(amr.size()))
                            .field(QStringLiteral("m"), md5)
                            .field(QStringLiteral("s"), QStringLiteral("application/octet-stream"))
                            .field(QStringLiteral("sh"), hex(amr, QCryptographicHash::Sha1)),
                        session);
    }

    HttpResult voiceData(const QString& key, qint64 first, qint64 last, const QByteArray& chunk,
                         const TestHttpClient::Headers& session)
    {
        return postForm(QStringLiteral("/ofs/upload_u_rest.php"),
                        MultipartBody()
                            .field(QStringLiteral("k"), key)
                            .field(QStringLiteral("rs"), QString::number(first))
                            .field(QStringLiteral("re"), QString::number(last))
                            .file(QStringLiteral("chunk"), QStringLiteral("chunk"), "application/octet-stream", chunk),
                        session);
    }

    HttpResult endVoice(const QString& key, const TestHttpClient::Headers& session)
    {
        return postForm(QStringLiteral("/ofs/upload_e_rest.php"), MultipartBody().field(QStringLiteral("k"), key), session);
    }

    HttpResult download(quint64 owner, const QString& key)
    {
        return http().get(QStringLiteral("/ofs/down.php?uid=%1&k=%2").arg(owner).arg(key));
    }

    static int resultOf(const HttpResult& reply) { return reply.json().value(QStringLiteral("result")).toInt(); }

    TestHttpClient::Headers m_teacher;
    TestHttpClient::Headers m_student;
};

TEST_F(FileServerTest, PictureIsUploadedOnceFetchedWholeAsThumbnailAndSizedByHead)
{
    const QByteArray jpeg = jpegOf(800, 600);
    const QString key = QStringLiteral("_Vexo_ip_%1.jpg").arg(hex(jpeg, QCryptographicHash::Md5));

    const HttpResult first = uploadPicture(key, jpeg, m_teacher);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(resultOf(first), 200) << first.body.toStdString();
    const HttpResult again = uploadPicture(key, jpegOf(10, 10), m_student);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(resultOf(again), 409) << "the key is taken; the first picture stays";

    const HttpResult whole = http().get(QStringLiteral("/ops/down.php?k=") + key);
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, jpeg);
    EXPECT_EQ(whole.header("Content-Length").toLongLong(), jpeg.size());

    const HttpResult thumbnail = http().get(QStringLiteral("/ops/down.php?k=%1&thumb=120").arg(key));
    ASSERT_EQ(thumbnail.status, 200);
    EXPECT_EQ(thumbnail.header("Content-Type"), "image/jpeg");
    const QImage small = QImage::fromData(thumbnail.body, "JPEG");
    EXPECT_EQ(small.size(), QSize(120, 90));

    const HttpResult head = http().send("HEAD", QStringLiteral("/ops/down.php?k=") + key, {});
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("Content-Length").toLongLong(), jpeg.size());
    EXPECT_TRUE(head.body.isEmpty());
}

TEST_F(FileServerTest, PictureRequestsThatCannotBeServed)
{
    const QByteArray jpeg = jpegOf(20, 20);
    const struct {
        const char* what;
        HttpResult reply;
        int status;
    } cases[] = {
        {"upload without a session", http().post(QStringLiteral("/ops/upload_rest.php"),
                                                  MultipartBody().file(QStringLiteral("upfile"), QStringLiteral("a.jpg"), "image/jpeg", jpeg).bytes(),
                                                  MultipartBody().contentType()), 401},
        {"upload without upfile", postForm(QStringLiteral("/ops/upload_rest.php"), MultipartBody().field(QStringLiteral("x"), QStringLiteral("1")), m_teacher), 400},
        {"upload under a path", uploadPicture(QStringLiteral("../../evil.jpg"), jpeg, m_teacher), 400},
        {"unknown key", http().get(QStringLiteral("/ops/down.php?k=nothing-here.jpg")), 404},
        {"key with a path", http().get(QStringLiteral("/ops/down.php?k=..%2Fsecret")), 400},
        {"another thumbnail size", http().get(QStringLiteral("/ops/down.php?k=%1&thumb=99").arg(files::kPhotoKey)), 400},
        {"thumbnail of no picture", http().get(QStringLiteral("/ops/down.php?k=%1&thumb=120").arg(files::kNotesKey)), 404},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reply.status, c.status) << c.what << ": " << c.reply.body.toStdString();
        EXPECT_TRUE(c.reply.hasMessage()) << c.what;
    }
}

TEST_F(FileServerTest, TruncatedMultipartBodyIsRefusedAndStoresNothing)
{
    const QByteArray jpeg = jpegOf(64, 64);
    const MultipartBody form = MultipartBody().file(QStringLiteral("upfile"), QStringLiteral("cut.jpg"), "image/jpeg", jpeg);
    for (const qsizetype keep : {form.bytes().size() - 10, form.bytes().size() / 2, qsizetype(20)}) {
        const HttpResult reply = http().post(QStringLiteral("/ops/upload_rest.php"), form.bytes().first(keep),
                                             form.contentType(), phpSession(m_teacher));
        EXPECT_EQ(reply.status, 400) << keep;
        EXPECT_TRUE(reply.hasMessage());
    }
    EXPECT_EQ(http().get(QStringLiteral("/ops/down.php?k=cut.jpg")).status, 404);
    EXPECT_EQ(resultOf(uploadPicture(QStringLiteral("cut.jpg"), jpeg, m_teacher)), 200) << "the key was never taken";
}

TEST_F(FileServerTest, VoiceUploadedInThreeStepsIsDownloadedByAnotherUserByOwnerAndKey)
{
    QByteArray amr = "#!AMR\n";
    while (amr.size() < 1000)
        amr += char(amr.size() * 7);
    const HttpResult created = createVoice(amr, m_teacher);
    ASSERT_EQ(created.status, 200);
    ASSERT_EQ(resultOf(created), 200);
    const QString key = created.json().value(QStringLiteral("fkey")).toString();
    ASSERT_FALSE(key.isEmpty());

    const HttpResult data = voiceData(key, 0, 999, amr, m_teacher);
    EXPECT_EQ(data.status, 200);
    EXPECT_EQ(resultOf(data), 200) << data.body.toStdString();
    EXPECT_EQ(download(seed::kTeacherUid, key).status, 404) << "nothing is served before the end";
    const HttpResult ended = endVoice(key, m_teacher);
    EXPECT_EQ(ended.status, 200);
    EXPECT_EQ(resultOf(ended), 200) << ended.body.toStdString();

    // The download sends no cookie: any user who knows owner and key fetches it.
    const HttpResult fetched = download(seed::kTeacherUid, key);
    ASSERT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, amr);
    EXPECT_EQ(fetched.header("Content-Disposition"),
              "attachment; filename=" + hex(amr, QCryptographicHash::Md5).toLatin1() + ".amr");
    EXPECT_EQ(download(seed::kStudentUid, key).status, 404) << "the owner is part of the address";
}

TEST_F(FileServerTest, VoiceStepsRefuseWhatDoesNotFitAndLoseNothingStored)
{
    const QByteArray amr = QByteArray("#!AMR\n") + QByteArray(394, '\x3c');
    const QString key = createVoice(amr, m_teacher).json().value(QStringLiteral("fkey")).toString();
    ASSERT_FALSE(key.isEmpty());
    const struct {
        const char* what;
        HttpResult reply;
        int status;
    } refusals[] = {
        {"create with a bad MD5", postForm(QStringLiteral("/ofs/upload_c_rest.php"),
                                           MultipartBody().field(QStringLiteral("n"), QStringLiteral("x.amr")).field(QStringLiteral("sz"), QStringLiteral("4"))
                                               .field(QStringLiteral("m"), QStringLiteral("xyz")).field(QStringLiteral("sh"), QString(40, QLatin1Char('a'))),
                                           m_teacher), 400},
        {"re past the chunk", voiceData(key, 0, 400, amr, m_teacher), 400},
        {"re short of the chunk", voiceData(key, 0, 398, amr, m_teacher), 400},
        {"rs not where the data ends", voiceData(key, 5, 404, amr, m_teacher), 400},
        {"rs not a number", postForm(QStringLiteral("/ofs/upload_u_rest.php"),
                                     MultipartBody().field(QStringLiteral("k"), key).field(QStringLiteral("rs"), QStringLiteral("zero"))
                                         .field(QStringLiteral("re"), QStringLiteral("399")).file(QStringLiteral("chunk"), QStringLiteral("chunk"), "application/octet-stream", amr),
                                     m_teacher), 400},
        {"another user's upload", voiceData(key, 0, 399, amr, m_student), 404},
        {"end before the data", endVoice(key, m_teacher), 400},
        {"an unknown key", endVoice(QStringLiteral("nosuchupload"), m_teacher), 404},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(r.reply.status, r.status) << r.what << ": " << r.reply.body.toStdString();
        EXPECT_TRUE(r.reply.hasMessage()) << r.what;
    }
    // The refusals left the upload as it was: it still completes.
    EXPECT_EQ(resultOf(voiceData(key, 0, 199, amr.first(200), m_teacher)), 200);
    EXPECT_EQ(resultOf(voiceData(key, 200, 399, amr.sliced(200), m_teacher)), 200);
    EXPECT_EQ(resultOf(endVoice(key, m_teacher)), 200);
    EXPECT_EQ(download(seed::kTeacherUid, key).body, amr);

    // Data that does not match the announced digest is refused at the end and dropped.
    const QString other = createVoice(amr, m_teacher).json().value(QStringLiteral("fkey")).toString();
    EXPECT_EQ(resultOf(voiceData(other, 0, 399, QByteArray(400, 'x'), m_teacher)), 200);
    EXPECT_EQ(endVoice(other, m_teacher).status, 400);
    EXPECT_EQ(download(seed::kTeacherUid, other).status, 404);
    EXPECT_EQ(download(seed::kTeacherUid, key).body, amr) << "the stored voice is untouched";
}

TEST_F(FileServerTest, DemoFilesAreServedAsSeeded)
{
    // "会议记录\n明天下午三点在图书馆讨论课程设计，请带上笔记本。\n" in GB 18030
    const QByteArray gb18030Notes("\xbb\xe1\xd2\xe9\xbc\xc7\xc2\xbc\x0a\xc3\xf7\xcc\xec\xcf\xc2\xce\xe7\xc8\xfd\xb5\xe3\xd4\xda\xcd"
                                  "\xbc\xca\xe9\xb9\xdd\xcc\xd6\xc2\xdb\xbf\xce\xb3\xcc\xc9\xe8\xbc\xc6\xa3\xac\xc7\xeb\xb4\xf8"
                                  "\xc9\xcf\xb1\xca\xbc\xc7\xb1\xbe\xa1\xa3\x0a");
    const HttpResult notes = download(files::kOwner, files::kNotesKey);
    ASSERT_EQ(notes.status, 200);
    EXPECT_EQ(notes.body, gb18030Notes);
    EXPECT_EQ(notes.header("Content-Disposition"), "attachment; filename=notes.txt");

    const HttpResult stream = download(files::kOwner, files::kStreamKey);
    ASSERT_EQ(stream.status, 200);
    EXPECT_TRUE(stream.header("Content-Length").isNull()) << "served without a length";
    EXPECT_EQ(stream.header("Transfer-Encoding"), "chunked");
    EXPECT_TRUE(stream.body.startsWith("class,week,day,period,course,room\n"));
    EXPECT_GT(stream.body.size(), 32 * 1024) << "long enough to come in several chunks";
    EXPECT_EQ(stream.header("Content-Disposition"), "attachment; filename=" + QUrl::toPercentEncoding(files::kStreamName));

    const HttpResult noExtension = download(files::kOwner, files::kNoExtensionKey);
    EXPECT_EQ(noExtension.header("Content-Disposition"), "attachment; filename=README");

    const HttpResult voice = download(files::kOwner, files::kVoiceKey);
    EXPECT_TRUE(voice.body.startsWith("#!AMR\n"));
    EXPECT_EQ((voice.body.size() - 6) % 32, 0) << "whole 12.2 kbit/s frames";
    EXPECT_EQ(voice.header("Content-Disposition"), "attachment; filename=" + files::kVoiceKey.toLatin1() + ".amr");

    const QImage photo = QImage::fromData(http().get(QStringLiteral("/ops/down.php?k=") + files::kPhotoKey).body, "JPEG");
    EXPECT_EQ(photo.size(), QSize(640, 480));

    for (const auto& [key, size] : {std::pair{files::kGifKey819199, files::kGifSize819199},
                                   std::pair{files::kGifKey819200, files::kGifSize819200}}) {
        HttpResult gif = http().get(QStringLiteral("/ops/down.php?k=") + key);
        EXPECT_EQ(gif.body.size(), size) << key.toStdString();
        QBuffer buffer(&gif.body);
        QImageReader reader(&buffer, "GIF");
        EXPECT_EQ(reader.imageCount(), 2) << key.toStdString() << ": an animation of two frames";
        EXPECT_EQ(reader.read().size(), QSize(16, 16)) << key.toStdString();
    }
}

TEST_F(FileServerTest, DispositionSwitchServesTheFormsAClientMustRefuseWithTheSameBytes)
{
    const HttpResult plain = download(files::kOwner, files::kNotesKey);
    const struct {
        const char* mode;
        QByteArray header; // null: no header at all
    } cases[] = {
        {"traversal", "attachment; filename=../../notes.txt"},
        {"quoted", "attachment; filename=\"notes.txt\""},
        {"empty", "attachment; filename="},
        {"missing", QByteArray()},
        {"attachment", "attachment; filename=notes.txt"},
    };
    for (const auto& c : cases) {
        control(QStringLiteral("/control/files"), {{QStringLiteral("disposition"), QLatin1String(c.mode)}});
        const HttpResult reply = download(files::kOwner, files::kNotesKey);
        EXPECT_EQ(reply.status, 200) << c.mode;
        EXPECT_EQ(reply.body, plain.body) << c.mode;
        EXPECT_EQ(reply.header("Content-Disposition"), c.header) << c.mode;
        EXPECT_EQ(reply.header("Content-Disposition").isNull(), c.header.isNull()) << c.mode;
    }
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/files"), {{QStringLiteral("disposition"), QStringLiteral("odd")}}).status, 400);
}

} // namespace

TEST_F(FileServerTest, AddControlPlacesAFileOfAnyOwnerUnderItsKey)
{
    const QByteArray data("\xd6\xd0\xce\xc4", 4);
    const auto add = [&](const QJsonObject& body) { return controls().postJson(QStringLiteral("/control/files/add"), body); };
    const QJsonObject file{{QStringLiteral("key"), QStringLiteral("gbnotes01")},
                           {QStringLiteral("owner"), QStringLiteral("1002")},
                           {QStringLiteral("name"), QStringLiteral("笔记.txt")},
                           {QStringLiteral("data"), QString::fromLatin1(data.toBase64())}};
    EXPECT_EQ(add(file).status, 200);
    const HttpResult fetched = download(1002, QStringLiteral("gbnotes01"));
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, data);
    EXPECT_EQ(fetched.header("Content-Disposition"), "attachment; filename=" + QUrl::toPercentEncoding(QStringLiteral("笔记.txt")));
    EXPECT_EQ(download(files::kOwner, QStringLiteral("gbnotes01")).status, 404) << "another owner's";
    EXPECT_EQ(add(file).status, 409) << "the key is taken; the first file stays";

    const struct {
        const char* what;
        QString key;
        QString data;
    } refused[] = {
        {"a key that is no file key", QStringLiteral("../x"), QString::fromLatin1(data.toBase64())},
        {"no data", QStringLiteral("empty01"), QString()},
        {"data that is no base64", QStringLiteral("bad01"), QStringLiteral("***")},
    };
    for (const auto& c : refused) {
        QJsonObject body = file;
        body.insert(QStringLiteral("key"), c.key);
        body.insert(QStringLiteral("data"), c.data);
        EXPECT_EQ(add(body).status, 400) << c.what;
    }
}
