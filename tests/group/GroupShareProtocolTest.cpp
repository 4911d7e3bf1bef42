// The shared file disk's client against the stand-in backend: the form of every request (path,
// query, method, raw pretty JSON body, the one session cookie), encoded query values, how
// replies fill the records, the text files rewritten after a download and the upload rounds.
#include "group/share/BusiIntf.h"
#include "group/share/ShareFileDigest.h"

#include "devserver/core/DemoGroupFiles.h"
#include "devserver/core/DevServer.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "message/net/TextFileText.h"
#include "user/core/CurUserInfo.h"

#include "platform/DispatchQueue.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
namespace share_files = devserver::DemoGroupFiles;

namespace {

const QString kShareGid = QString::number(share_files::kGroup);
constexpr qint64 kShareCategory = share_files::kCategory;

QByteArray shareReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool shareWriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class GroupShareProtocolTest : public testsupport::StandInBackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_sid = signInTeacher();
        ASSERT_FALSE(m_sid.isEmpty());
    }

    void TearDown() override
    {
        CurUserInfo::instance().renewInstance();
        StandInBackendTest::TearDown();
    }

    // The requests the backend served on the path, oldest first.
    QList<loopback_http::HttpRequest> served(const QString& path)
    {
        QList<loopback_http::HttpRequest> found;
        for (const auto& request : server().requests()) {
            if (request.path() == path)
                found.append(request);
        }
        return found;
    }

    static int blocking(const std::function<int()>& call)
    {
        int status = -100;
        inBackground([&] { status = call(); });
        return status;
    }

    void script(const QString& path, int status, const QJsonValue& body, int stallMs = 0)
    {
        QJsonObject request{{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}};
        if (stallMs > 0)
            request.insert(u"stallMs"_s, stallMs);
        control(u"/control/script"_s, request);
    }

    QString m_sid;
    testsupport::TempDir m_dir;
};

// Path, query, method and body of every operation, and the session as the one cookie.
TEST_F(GroupShareProtocolTest, EveryOperationPostsItsPrettyJsonWithTheSessionCookie)
{
    using Query = QList<std::pair<QString, QString>>;
    struct Case {
        const char* name;
        std::function<int()> call;
        QString path;
        Query query;
        QJsonObject body;
    };
    const QString download = m_dir.filePath(u"down.bin"_s);
    const Case cases[] = {
        {"list", [] { GroupShareList list; return BusiIntf::getShareList(kShareGid, kShareCategory, list); }, u"/gshare/list"_s,
         {{u"gid"_s, kShareGid}, {u"offset"_s, u"0"_s}, {u"limit"_s, u"50"_s}, {u"category"_s, u"5"_s}}, {}},
        {"info", [] { ShareInfo info; QString msg; return BusiIntf::getShareInfo(kShareGid, kShareCategory, info, &msg); },
         u"/gshare/info"_s, {{u"gid"_s, kShareGid}, {u"category"_s, u"5"_s}}, {}},
        {"down", [download] { return BusiIntf::getShareDown(kShareGid, share_files::kPdfFid, kShareCategory, download); },
         u"/gshare/down"_s, {{u"gid"_s, kShareGid}, {u"fid"_s, share_files::kPdfFid}, {u"category"_s, u"5"_s}},
         {{u"fid"_s, share_files::kPdfFid}, {u"category"_s, kShareCategory}}},
        {"rename", [] { QString msg; return BusiIntf::getShareRename(share_files::kOfficeFid, kShareCategory, u"要求.docx"_s, &msg); },
         u"/gshare/rename"_s, {}, {{u"fid"_s, share_files::kOfficeFid}, {u"name"_s, u"要求.docx"_s}, {u"category"_s, kShareCategory}}},
        {"remove", [] { QString msg; return BusiIntf::getShareRemove(share_files::kOfficeFid, kShareCategory, &msg); },
         u"/gshare/remove"_s, {}, {{u"fid"_s, share_files::kOfficeFid}, {u"category"_s, kShareCategory}}},
        {"uploade", [] { QString msg; return BusiIntf::getShareUploade(kShareGid, kShareCategory, u"k1"_s, &msg); },
         u"/gshare/uploade"_s, {}, {{u"gid"_s, kShareGid}, {u"category"_s, kShareCategory}, {u"fkey"_s, u"k1"_s}}},
        {"search", [] { GroupShareList list; return BusiIntf::getShareSearch(u"txt"_s, kShareGid, kShareCategory, list); },
         u"/gshare/list"_s,
         {{u"keyword"_s, u"txt"_s}, {u"gid"_s, kShareGid}, {u"start"_s, u"0"_s}, {u"size"_s, u"50"_s}, {u"category"_s, u"5"_s}}, {}},
        {"members", [] { QList<GroupShareMemberInfo> members; return BusiIntf::getGroupMembers(kShareGid, members); },
         u"/group/members"_s, {{u"gid"_s, kShareGid}}, {}},
        {"group list", [] { return BusiIntf::getGroupList(); }, u"/group/list"_s,
         {{u"start"_s, u"0"_s}, {u"size"_s, u"20"_s}, {u"updatetime"_s, u"0"_s}, {u"updatetime2"_s, u"0"_s},
          {u"isproject"_s, u"0"_s}, {u"isclub"_s, u"0"_s}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = served(c.path).size();
        EXPECT_NE(blocking(c.call), 0);
        const auto requests = served(c.path);
        ASSERT_EQ(requests.size(), before + 1);
        const loopback_http::HttpRequest& request = requests.last();
        EXPECT_EQ(request.method(), "POST");
        Query query;
        for (const auto& [key, value] : request.query().queryItems(QUrl::FullyDecoded))
            query.append({key, value});
        EXPECT_EQ(query, c.query);
        EXPECT_EQ(request.body(), QJsonDocument(c.body).toJson(QJsonDocument::Indented));
        EXPECT_TRUE(request.header("Content-Type").isEmpty());
        EXPECT_EQ(request.header("Accept-Encoding"), "identity");
        ASSERT_EQ(request.cookies().size(), 1);
        EXPECT_EQ(request.cookieValue("PHPSESSID"), m_sid.toUtf8());
    }
}

TEST_F(GroupShareProtocolTest, WithoutASessionNoCookieIsSent)
{
    CurUserInfo::instance().setStrSid(QString());
    GroupShareList list;
    EXPECT_EQ(blocking([&] { return BusiIntf::getShareList(kShareGid, kShareCategory, list); }), 401);
    const auto requests = served(u"/gshare/list"_s);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.first().header("Cookie").isEmpty());
    EXPECT_TRUE(list.data.isEmpty());
}

// Values from the server or the user stay inside their own query item.
TEST_F(GroupShareProtocolTest, QueryValuesArriveWhole)
{
    const QString fid = u"700001&gid=1#x+y"_s;
    const QString keyword = u"班会 纪要&limit=9"_s;
    EXPECT_EQ(blocking([&] { return BusiIntf::getShareDown(kShareGid, fid, kShareCategory, m_dir.filePath(u"x.bin"_s)); }), 400);
    GroupShareList list;
    EXPECT_EQ(blocking([&] { return BusiIntf::getShareSearch(keyword, kShareGid, kShareCategory, list); }), 200);

    const auto down = served(u"/gshare/down"_s);
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down.first().query().queryItemValue(u"fid"_s, QUrl::FullyDecoded), fid);
    EXPECT_EQ(down.first().query().allQueryItemValues(u"gid"_s), QStringList{kShareGid});
    const auto search = served(u"/gshare/list"_s);
    ASSERT_EQ(search.size(), 1);
    EXPECT_EQ(search.first().query().queryItemValue(u"keyword"_s, QUrl::FullyDecoded), keyword);
    EXPECT_EQ(search.first().query().allQueryItemValues(u"limit"_s), QStringList());
}

TEST_F(GroupShareProtocolTest, TheSeededListAndQuotaFillTheRecords)
{
    GroupShareList list;
    ShareInfo info;
    QString msg = u"untouched"_s;
    EXPECT_EQ(blocking([&] { return BusiIntf::getShareList(kShareGid, kShareCategory, list); }), 200);
    EXPECT_EQ(blocking([&] { return BusiIntf::getShareInfo(kShareGid, kShareCategory, info, &msg); }), 200);

    EXPECT_EQ(list.total, 9);
    ASSERT_EQ(list.data.size(), 9);
    const auto gb = std::find_if(list.data.cbegin(), list.data.cend(),
                                 [](const FileInfoPtr& file) { return file->fid == share_files::kGb18030TextFid; });
    ASSERT_NE(gb, list.data.cend());
    EXPECT_EQ((*gb)->name, u"班会纪要.txt"_s);
    EXPECT_EQ((*gb)->uid, 200001);
    EXPECT_GT((*gb)->size, 0);
    EXPECT_EQ((*gb)->md5.size(), 32);
    EXPECT_EQ(info.filenum, 9);
    EXPECT_EQ(info.capacity, 50 * 1024 * 1024);
    EXPECT_GT(info.usedsize, 0);
    EXPECT_EQ(msg, u"untouched"_s);
}

// Replies the backend is scripted to give: what lands in the list and the quota.
TEST_F(GroupShareProtocolTest, RepliesMapIntoTheRecords)
{
    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        int status2;
        qint64 total;
        QList<qint64> sizes;
    };
    const QJsonObject element{{u"fid"_s, 42}, {u"name"_s, u"a.pdf"_s}, {u"uid"_s, u"7"_s}};
    const Case cases[] = {
        {"no files key", 200, QJsonObject{{u"total"_s, 3}}, 200, 3, {}},
        {"files not a list", 200, QJsonObject{{u"total"_s, 2}, {u"files"_s, u"x"_s}}, 200, 2, {}},
        {"element without size", 200, QJsonObject{{u"total"_s, 1}, {u"files"_s, QJsonArray{element}}}, 200, 1, {0}},
        {"size wider than 32 bits", 200,
         QJsonObject{{u"files"_s, QJsonArray{QJsonObject{{u"size"_s, qint64(0x100000005)}}}}}, 200, 0, {5}},
        {"not json", 200, u"<html>"_s, 200, 0, {}},
        {"refused keeps the list", 500, QJsonObject{{u"msg"_s, u"down"_s}}, 500, -1, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(u"/gshare/list"_s, c.status, c.body);
        GroupShareList list;
        list.total = -1;
        auto kept = std::make_shared<FileInfo>();
        kept->size = -1;
        if (c.status != 200)
            list.data.append(kept);
        EXPECT_EQ(blocking([&] { return BusiIntf::getShareList(kShareGid, kShareCategory, list); }), c.status2);
        EXPECT_EQ(list.total, c.total);
        QList<qint64> sizes;
        for (const FileInfoPtr& file : list.data)
            sizes.append(file->size);
        EXPECT_EQ(sizes, c.sizes);
        if (std::string(c.name) == "element without size") {
            EXPECT_EQ(list.data.first()->fid, u"42"_s);
            EXPECT_EQ(list.data.first()->uid, 7);
        }
    }

    script(u"/gshare/info"_s, 403, QJsonObject{{u"msg"_s, u"不是群成员"_s}});
    ShareInfo info;
    info.capacity = 11;
    QString msg;
    EXPECT_EQ(blocking([&] { return BusiIntf::getShareInfo(kShareGid, kShareCategory, info, &msg); }), 403);
    EXPECT_EQ(msg, u"不是群成员"_s);
    EXPECT_EQ(info.capacity, 11);
}

TEST_F(GroupShareProtocolTest, NoAnswerIsStatusZeroAndChangesNothing)
{
    control(u"/control/script"_s, QJsonObject{{u"path"_s, u"/gshare/remove"_s}, {u"fault"_s, u"close"_s}, {u"times"_s, 5}});
    QString msg = u"untouched"_s;
    EXPECT_EQ(blocking([&] { return BusiIntf::getShareRemove(share_files::kPdfFid, kShareCategory, &msg); }), 0);
    EXPECT_TRUE(msg.isEmpty());
}

// Only a ".txt" in GB 18030 becomes UTF-16 with a byte-order mark; UTF-8, files with a mark and
// other spellings of the extension stay byte for byte as served.
TEST_F(GroupShareProtocolTest, DownloadedTextFilesAreRewrittenOnlyFromGb18030)
{
    struct Case {
        QString fid;
        QString localName;
        bool converted;
    };
    const Case cases[] = {
        {share_files::kGb18030TextFid, u"gb.txt"_s, true},
        {share_files::kUtf8TextFid, u"utf8.txt"_s, false},
        {share_files::kUtf16TextFid, u"bom.txt"_s, false},
        {share_files::kUpperCaseTextFid, u"README.TXT"_s, false},
        {share_files::kGb18030TextFid, u"gb.Txt"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localName.toStdString());
        const QString raw = m_dir.filePath(c.localName + u".raw"_s);
        const QString path = m_dir.filePath(c.localName);
        ASSERT_EQ(blocking([&] { return BusiIntf::getShareDown(kShareGid, c.fid, kShareCategory, raw); }), 200);
        ASSERT_EQ(blocking([&] { return BusiIntf::getShareDown(kShareGid, c.fid, kShareCategory, path); }), 200);
        const QByteArray served = shareReadAll(raw);
        if (c.converted) {
            ASSERT_TRUE(QString::fromUtf8(served).contains(QChar::ReplacementCharacter));
        }
        const QByteArray stored = shareReadAll(path);
        ASSERT_FALSE(served.isEmpty());
        if (!c.converted) {
            EXPECT_EQ(stored, served);
            continue;
        }
        ASSERT_TRUE(stored.startsWith("\xFF\xFE") || stored.startsWith("\xFE\xFF"));
        const std::optional<QString> original = decodeTextFile(served);
        ASSERT_TRUE(original.has_value());
        EXPECT_FALSE(original->isEmpty());
        EXPECT_EQ(decodeTextFile(stored), original);
    }
}

TEST_F(GroupShareProtocolTest, ARefusedDownloadLeavesTheReplyBodyAtThePath)
{
    script(u"/gshare/down"_s, 404, QJsonObject{{u"msg"_s, u"文件不存在"_s}});
    const QString path = m_dir.filePath(u"gone.pdf"_s);
    EXPECT_EQ(blocking([&] { return BusiIntf::getShareDown(kShareGid, share_files::kPdfFid, kShareCategory, path); }), 404);
    EXPECT_EQ(QJsonDocument::fromJson(shareReadAll(path)).object().value(u"msg"_s).toString(), u"文件不存在"_s);
}

// The rounds of an upload: how many go, whether the confirmation follows, and the stop when
// the server's count of what it holds does not grow or passes the file's size.
TEST_F(GroupShareProtocolTest, UploadRoundsEndInAConfirmationOrStop)
{
    struct Case {
        const char* name;
        QJsonObject control;
        std::optional<QJsonObject> scriptedRound;
        int status;
        int rounds;
        int confirmations;
    };
    const Case cases[] = {
        {"complete at once", {{u"roundBytes"_s, 1 << 20}}, std::nullopt, 200, 1, 1},
        {"three rounds", {{u"roundBytes"_s, 1200}}, std::nullopt, 200, 3, 1},
        {"no progress", {{u"stalled"_s, true}}, std::nullopt, BusiIntf::kUploadStalled, 2, 0},
        {"held beyond the size", {{u"stalled"_s, false}, {u"roundBytes"_s, 1200}},
         QJsonObject{{u"fkey"_s, u"k"_s}, {u"fsize"_s, 999999}, {u"cflag"_s, 0}}, BusiIntf::kUploadStalled, 1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another content each time, so each case is an upload of its own.
        const QString path = m_dir.filePath(u"notes%1.bin"_s.arg(++n));
        ASSERT_TRUE(shareWriteAll(path, QByteArray(3000, char('a' + n))));
        control(u"/control/gshare"_s, c.control);
        if (c.scriptedRound)
            script(u"/gshare/upload"_s, 200, *c.scriptedRound);
        const qsizetype uploads = served(u"/gshare/upload"_s).size();
        const qsizetype confirmations = served(u"/gshare/uploade"_s).size();
        QString msg;
        const QString md5 = share_digest::md5OfFile(path).value_or(QString());
        EXPECT_EQ(blocking([&] { return BusiIntf::getShareUpload(kShareGid, kShareCategory, path, md5, 3000, 0, &msg); }), c.status);
        const auto rounds = served(u"/gshare/upload"_s).mid(uploads);
        EXPECT_EQ(rounds.size(), c.rounds);
        const auto confirmed = served(u"/gshare/uploade"_s).mid(confirmations);
        EXPECT_EQ(confirmed.size(), c.confirmations);
        for (const auto& round : rounds) {
            EXPECT_TRUE(round.header("Content-Type").startsWith("multipart/form-data"));
            const QByteArray part = "name=\"upfile\"; filename=\"notes" + QByteArray::number(n) + ".bin\"";
            EXPECT_TRUE(round.body().contains(part));
            EXPECT_TRUE(round.body().contains(QByteArray(3000, char('a' + n))));
        }
        if (c.confirmations == 1) {
            const QJsonObject body = confirmed.first().jsonBody().object();
            EXPECT_EQ(body.value(u"gid"_s).toString(), kShareGid);
            EXPECT_EQ(body.value(u"category"_s).toInteger(), kShareCategory);
            EXPECT_FALSE(body.value(u"fkey"_s).toString().isEmpty());
        }
    }
    GroupShareList list;
    ASSERT_EQ(blocking([&] { return BusiIntf::getShareList(kShareGid, kShareCategory, list); }), 200);
    EXPECT_EQ(list.total, 11);
}

TEST_F(GroupShareProtocolTest, TheUploadDigestReadsInPiecesOnAWorker)
{
    QByteArray content;
    for (int i = 0; i < 3 * 65536 + 17; ++i)
        content.append(char(i * 31 + 7));
    const QString path = m_dir.filePath(u"big.bin"_s);
    ASSERT_TRUE(shareWriteAll(path, content));
    const QString expected = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());

    EXPECT_EQ(share_digest::md5OfFile(path), expected);
    EXPECT_EQ(share_digest::md5OfFile(m_dir.filePath(u"missing"_s)), std::nullopt);

    std::optional<QString> delivered;
    bool onMain = false;
    share_digest::md5OfFileInBackground(path, [&](std::optional<QString> digest) {
        onMain = QThread::currentThread() == qApp->thread();
        delivered = std::move(digest);
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return delivered.has_value(); }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(delivered, expected);
}

} // namespace
