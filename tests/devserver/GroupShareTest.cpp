// The groups' shared file disks: POSTs with a raw JSON body and only the "PHPSESSID" cookie, the
// seeded files of the class group 500001, who may change a file, the upload rounds and the quota,
// and the upload-finished entry (97) an online member is pushed over the IM link.
#include "DevServerFixture.h"
#include "ImServerFixture.h"
#include "ImTestClient.h"
#include "MultipartBody.h"

#include "devserver/core/DemoGroupFiles.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

using namespace devserver_test;
namespace groupFiles = devserver::DemoGroupFiles;

namespace {

// Members of the group 500001: its owner, a manager, and two members (100003 uploaded the file
// with the odd md5).
struct ShareMember {
    QString jobNumber;
    QString password;
};
const ShareMember kShareOwner{QStringLiteral("T2001"), QStringLiteral("tv200001")};
const ShareMember kShareManager{QStringLiteral("2021110102"), QStringLiteral("tv100002")};
const ShareMember kShareStudent{QStringLiteral("2021110101"), QStringLiteral("tv100001")};
const ShareMember kShareUploader{QStringLiteral("2021110103"), QStringLiteral("tv100003")};
// A teacher outside the group.
const ShareMember kShareOutsider{QStringLiteral("T2002"), QStringLiteral("tv200002")};

const QString kShareGroupQuery = QStringLiteral("gid=500001&category=5");
// The share client's body: pretty-printed JSON, "{}" when there is nothing to say.
QByteArray shareBody(const QJsonObject& object = {})
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

class GroupShareTest : public DevServerTest {
protected:
    QString login(const ShareMember& member)
    {
        const QString sid = jobNumberLogin(member.jobNumber, member.password);
        EXPECT_FALSE(sid.isEmpty()) << member.jobNumber.toStdString();
        return sid;
    }

    // A share request as the client sends it: POST, a raw body, and the session in "PHPSESSID"
    // alone (no cookie for an empty sid).
    HttpResult share(const QString& sid, const QString& pathAndQuery, const QByteArray& body = shareBody())
    {
        TestHttpClient::Headers headers;
        if (!sid.isEmpty())
            headers.append({"Cookie", "PHPSESSID=" + sid.toLatin1()});
        return http().send("POST", pathAndQuery, body, headers);
    }

    QJsonArray listFiles(const QString& sid)
    {
        const HttpResult result = share(sid, QStringLiteral("/gshare/list?gid=500001&offset=0&limit=50&category=5"));
        EXPECT_EQ(result.status, 200) << result.body.toStdString();
        return result.json().value(QStringLiteral("files")).toArray();
    }

    static QJsonObject fileNamed(const QJsonArray& list, const QString& fid)
    {
        for (const auto& value : list)
            if (value.toObject().value(QStringLiteral("fid")).toString() == fid)
                return value.toObject();
        return {};
    }

    // One upload round of the whole file.
    HttpResult uploadRound(const QString& sid, const QString& name, const QByteArray& data)
    {
        MultipartBody form;
        form.file(QStringLiteral("upfile"), name, "text/plain", data);
        return http().post(QStringLiteral("/gshare/upload?") + kShareGroupQuery, form.bytes(), form.contentType(),
                           {{"Cookie", "PHPSESSID=" + sid.toLatin1()}});
    }

    // Lists the upload "fkey" of the session's user in the group 500001.
    HttpResult finishUpload(const QString& sid, const QString& fkey)
    {
        return share(sid, QStringLiteral("/gshare/uploade"),
                     shareBody({{QStringLiteral("gid"), QStringLiteral("500001")}, {QStringLiteral("category"), 5},
                                {QStringLiteral("fkey"), fkey}}));
    }
};

TEST_F(GroupShareTest, EveryRequestNeedsTheSessionInPhpsessid)
{
    const QString sid = login(kShareManager);
    const struct {
        QString pathAndQuery;
        QJsonObject body;
    } requests[] = {
        {QStringLiteral("/gshare/list?gid=500001&offset=0&limit=50&category=5"), {}},
        {QStringLiteral("/gshare/list?keyword=txt&gid=500001&start=0&size=50&category=5"), {}},
        {QStringLiteral("/gshare/info?") + kShareGroupQuery, {}},
        {QStringLiteral("/gshare/down?gid=500001&fid=700002&category=5"),
         {{QStringLiteral("fid"), groupFiles::kUtf8TextFid}, {QStringLiteral("category"), 5}}},
        {QStringLiteral("/gshare/rename"),
         {{QStringLiteral("fid"), groupFiles::kPngFid}, {QStringLiteral("name"), QStringLiteral("班级合影.png")}, {QStringLiteral("category"), 5}}},
        {QStringLiteral("/gshare/remove"), {{QStringLiteral("fid"), groupFiles::kPdfFid}, {QStringLiteral("category"), 5}}},
    };
    for (const auto& request : requests) {
        const HttpResult refused = share({}, request.pathAndQuery, shareBody(request.body));
        EXPECT_EQ(refused.status, 401) << request.pathAndQuery.toStdString();
        EXPECT_TRUE(refused.hasMessage()) << request.pathAndQuery.toStdString();
        const HttpResult served = share(sid, request.pathAndQuery, shareBody(request.body));
        EXPECT_EQ(served.status, 200) << request.pathAndQuery.toStdString() << ": " << served.body.toStdString();
    }
    const QJsonArray list = listFiles(sid);
    EXPECT_EQ(fileNamed(list, groupFiles::kPngFid).value(QStringLiteral("name")).toString(), QStringLiteral("班级合影.png"));
    EXPECT_TRUE(fileNamed(list, groupFiles::kPdfFid).isEmpty()) << "removed";
}

TEST_F(GroupShareTest, SeededFilesAreListedNewestFirstAndDownloadAsTheyAre)
{
    const QString sid = login(kShareStudent);
    const QJsonArray list = listFiles(sid);
    ASSERT_EQ(list.size(), 9);
    const QStringList newestFirst{groupFiles::kBadMd5Fid,         groupFiles::kTraversalNameFid, groupFiles::kOfficeFid,
                                  groupFiles::kPngFid,            groupFiles::kPdfFid,           groupFiles::kUpperCaseTextFid,
                                  groupFiles::kUtf16TextFid,      groupFiles::kUtf8TextFid,      groupFiles::kGb18030TextFid};
    qint64 totalSize = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject file = list.at(i).toObject();
        const QString fid = file.value(QStringLiteral("fid")).toString();
        EXPECT_EQ(fid, newestFirst.at(i));
        const HttpResult down = share(sid, QStringLiteral("/gshare/down?gid=500001&fid=%1&category=5").arg(fid),
                                      shareBody({{QStringLiteral("fid"), fid}, {QStringLiteral("category"), 5}}));
        ASSERT_EQ(down.status, 200) << fid.toStdString();
        EXPECT_EQ(file.value(QStringLiteral("size")).toInteger(), down.body.size());
        EXPECT_EQ(file.value(QStringLiteral("sha1")).toString(),
                  QString::fromLatin1(QCryptographicHash::hash(down.body, QCryptographicHash::Sha1).toHex()));
        if (fid != groupFiles::kBadMd5Fid) {
            EXPECT_EQ(file.value(QStringLiteral("md5")).toString(),
                      QString::fromLatin1(QCryptographicHash::hash(down.body, QCryptographicHash::Md5).toHex()));
        }
        totalSize += down.body.size();
    }

    const struct {
        QString fid;
        QString name;
        QByteArray start;
    } kinds[] = {
        {groupFiles::kGb18030TextFid, QStringLiteral("班会纪要.txt"), QByteArray("\xb0\xe0\xbb\xe1\xbc\xcd\xd2\xaa\x0a")},
        {groupFiles::kUtf8TextFid, QStringLiteral("课程说明.txt"), QStringLiteral("课程说明\n").toUtf8()},
        {groupFiles::kUtf16TextFid, QStringLiteral("值日表.txt"), QByteArray("\xff\xfe\x3c\x50", 4)},
        {groupFiles::kUpperCaseTextFid, QStringLiteral("README.TXT"), QByteArray("\xc7\xeb\xcf\xc8")},
        {groupFiles::kPdfFid, QStringLiteral("实验指导书.pdf"), QByteArray("%PDF-1.4\n")},
        {groupFiles::kPngFid, QStringLiteral("合影.png"), QByteArray("\x89PNG\r\n\x1a\n")},
        {groupFiles::kOfficeFid, QStringLiteral("课程设计要求.docx"), QByteArray("PK\x03\x04")},
        {groupFiles::kTraversalNameFid, QStringLiteral("../../作业提交说明.txt"), QStringLiteral("作业").toUtf8()},
    };
    for (const auto& kind : kinds) {
        EXPECT_EQ(fileNamed(list, kind.fid).value(QStringLiteral("name")).toString(), kind.name);
        const HttpResult down = share(sid, QStringLiteral("/gshare/down?gid=500001&fid=%1&category=5").arg(kind.fid));
        EXPECT_TRUE(down.body.startsWith(kind.start)) << kind.name.toStdString();
    }
    const QJsonObject odd = fileNamed(list, groupFiles::kBadMd5Fid);
    EXPECT_EQ(odd.value(QStringLiteral("md5")).toString(), groupFiles::kBadMd5);
    EXPECT_EQ(odd.value(QStringLiteral("uid")).toInteger(), 100003);

    const QJsonObject info = share(sid, QStringLiteral("/gshare/info?") + kShareGroupQuery).json();
    EXPECT_EQ(info.value(QStringLiteral("filenum")).toInteger(), 9);
    EXPECT_EQ(info.value(QStringLiteral("usedsize")).toInteger(), totalSize);
    EXPECT_GT(info.value(QStringLiteral("capacity")).toInteger(), totalSize);
}

TEST_F(GroupShareTest, ListPagesAndTheKeywordFormSearchesNames)
{
    const QString sid = login(kShareStudent);
    const HttpResult page = share(sid, QStringLiteral("/gshare/list?gid=500001&offset=2&limit=3&category=5"));
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.json().value(QStringLiteral("total")).toInt(), 9);
    const QJsonArray pageFiles = page.json().value(QStringLiteral("files")).toArray();
    ASSERT_EQ(pageFiles.size(), 3);
    EXPECT_EQ(pageFiles.at(0).toObject().value(QStringLiteral("fid")).toString(), groupFiles::kOfficeFid);

    const struct {
        QString keyword;
        int total;
    } searches[] = {{QStringLiteral("txt"), 6}, {QStringLiteral("%E8%AF%B4%E6%98%8E"), 2}, {QStringLiteral("nothing"), 0}};
    for (const auto& search : searches) {
        const HttpResult found =
            share(sid, QStringLiteral("/gshare/list?keyword=%1&gid=500001&start=0&size=50&category=5").arg(search.keyword));
        ASSERT_EQ(found.status, 200) << search.keyword.toStdString();
        EXPECT_EQ(found.json().value(QStringLiteral("total")).toInt(), search.total) << search.keyword.toStdString();
        EXPECT_EQ(found.json().value(QStringLiteral("data")).toArray().size(), search.total) << search.keyword.toStdString();
    }
}

TEST_F(GroupShareTest, RefusalsSayWhyAndKeepABody)
{
    const QString member = login(kShareStudent);
    const QString outsider = login(kShareOutsider);
    const struct {
        QString sid;
        QString pathAndQuery;
        QByteArray body;
        int status;
    } refusals[] = {
        {outsider, QStringLiteral("/gshare/list?") + kShareGroupQuery, shareBody(), 403},
        {outsider, QStringLiteral("/gshare/down?gid=500001&fid=700001&category=5"), shareBody(), 403},
        {member, QStringLiteral("/gshare/info?gid=599999&category=5"), shareBody(), 404},
        {member, QStringLiteral("/gshare/info?gid=600001&category=3842"), shareBody(), 404}, // a discussion has no disk
        {member, QStringLiteral("/gshare/info?gid=abc&category=5"), shareBody(), 400},
        {member, QStringLiteral("/gshare/info?gid=500001&category=x"), shareBody(), 400},
        {member, QStringLiteral("/gshare/info?") + kShareGroupQuery, "not json", 400},
        {member, QStringLiteral("/gshare/list?gid=500001&offset=0&limit=0&category=5"), shareBody(), 400},
        {member, QStringLiteral("/gshare/down?gid=500001&fid=799999&category=5"), shareBody(), 404},
        {member, QStringLiteral("/gshare/down?gid=500002&fid=700001&category=1"), shareBody(), 404}, // not 500002's
        {member, QStringLiteral("/gshare/remove"), shareBody({{QStringLiteral("fid"), QStringLiteral("x")}}), 400},
        {member, QStringLiteral("/gshare/uploade"),
         shareBody({{QStringLiteral("gid"), QStringLiteral("500001")}, {QStringLiteral("fkey"), QStringLiteral("nokey")}}), 404},
    };
    for (const auto& refusal : refusals) {
        const HttpResult result = share(refusal.sid, refusal.pathAndQuery, refusal.body);
        EXPECT_EQ(result.status, refusal.status) << refusal.pathAndQuery.toStdString() << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << refusal.pathAndQuery.toStdString();
    }
}

TEST_F(GroupShareTest, OnlyTheUploaderTheOwnerAndManagersChangeAFile)
{
    const auto rename = [this](const QString& sid, const QString& fid, const QString& name) {
        return share(sid, QStringLiteral("/gshare/rename"),
                     shareBody({{QStringLiteral("fid"), fid}, {QStringLiteral("name"), name}, {QStringLiteral("category"), 5}}))
            .status;
    };
    const auto remove = [this](const QString& sid, const QString& fid) {
        return share(sid, QStringLiteral("/gshare/remove"), shareBody({{QStringLiteral("fid"), fid}, {QStringLiteral("category"), 5}}))
            .status;
    };
    const QString student = login(kShareStudent);
    const QString uploader = login(kShareUploader);
    const QString manager = login(kShareManager);
    const QString owner = login(kShareOwner);

    // 100003's file.
    EXPECT_EQ(rename(student, groupFiles::kBadMd5Fid, QStringLiteral("a.txt")), 403);
    EXPECT_EQ(remove(student, groupFiles::kBadMd5Fid), 403);
    EXPECT_EQ(rename(uploader, groupFiles::kBadMd5Fid, QStringLiteral("成绩单-终版.txt")), 200);
    EXPECT_EQ(rename(manager, groupFiles::kBadMd5Fid, QStringLiteral("成绩单-已审.txt")), 200);
    EXPECT_EQ(rename(owner, groupFiles::kBadMd5Fid, QStringLiteral("   ")), 400);
    EXPECT_EQ(fileNamed(listFiles(student), groupFiles::kBadMd5Fid).value(QStringLiteral("name")).toString(),
              QStringLiteral("成绩单-已审.txt"));
    // The owner's groupFiles: a member who uploaded none of them changes none.
    EXPECT_EQ(remove(uploader, groupFiles::kPdfFid), 403);
    EXPECT_EQ(remove(manager, groupFiles::kPdfFid), 200);
    EXPECT_EQ(remove(owner, groupFiles::kBadMd5Fid), 200);
    EXPECT_EQ(remove(owner, groupFiles::kBadMd5Fid), 404);

    const QJsonArray left = listFiles(student);
    EXPECT_EQ(left.size(), 7);
    EXPECT_TRUE(fileNamed(left, groupFiles::kBadMd5Fid).isEmpty());
    EXPECT_EQ(share(student, QStringLiteral("/gshare/info?") + kShareGroupQuery).json().value(QStringLiteral("filenum")).toInt(), 7);
}

TEST_F(GroupShareTest, AnUploadAdvancesByTheRoundSizeStopsWhileStalledAndKeepsToTheQuota)
{
    control(QStringLiteral("/control/gshare"), {{QStringLiteral("roundBytes"), 1000}});
    const QString sid = login(kShareStudent);
    const QByteArray data = QByteArray("作业第三章\n").repeated(200).first(2500);
    const QString name = QStringLiteral("第三章作业.txt");
    const auto expectRound = [&](qint64 fsize, int cflag) {
        const HttpResult round = uploadRound(sid, name, data);
        EXPECT_EQ(round.status, 200) << round.body.toStdString();
        EXPECT_EQ(round.json().value(QStringLiteral("fsize")).toInteger(), fsize);
        EXPECT_EQ(round.json().value(QStringLiteral("cflag")).toInt(), cflag);
        return round.json().value(QStringLiteral("fkey")).toString();
    };
    const auto finish = [&](const QString& fkey) {
        return share(sid, QStringLiteral("/gshare/uploade"),
                     shareBody({{QStringLiteral("gid"), QStringLiteral("500001")}, {QStringLiteral("category"), 5},
                                 {QStringLiteral("fkey"), fkey}}));
    };

    const QString fkey = expectRound(1000, 0);
    ASSERT_FALSE(fkey.isEmpty());
    control(QStringLiteral("/control/gshare"), {{QStringLiteral("stalled"), true}});
    EXPECT_EQ(expectRound(1000, 0), fkey);
    control(QStringLiteral("/control/gshare"), {{QStringLiteral("stalled"), false}});
    EXPECT_EQ(expectRound(2000, 0), fkey);
    EXPECT_EQ(finish(fkey).status, 409) << "not complete yet";
    EXPECT_EQ(expectRound(2500, 1), fkey);
    const HttpResult listed = finish(fkey);
    ASSERT_EQ(listed.status, 200) << listed.body.toStdString();
    EXPECT_EQ(finish(fkey).status, 404) << "listed once";

    const QJsonObject newest = listFiles(sid).first().toObject();
    EXPECT_EQ(newest.value(QStringLiteral("fid")).toString(), listed.json().value(QStringLiteral("fid")).toString());
    EXPECT_EQ(newest.value(QStringLiteral("name")).toString(), name);
    EXPECT_EQ(newest.value(QStringLiteral("uid")).toInteger(), 100001);
    EXPECT_EQ(newest.value(QStringLiteral("md5")).toString(),
              QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(share(sid, QStringLiteral("/gshare/down?gid=500001&fid=%1&category=5").arg(newest.value(QStringLiteral("fid")).toString()))
                  .body,
              data);

    // The group's quota: a file it cannot take is refused before any round.
    const qint64 used = share(sid, QStringLiteral("/gshare/info?") + kShareGroupQuery).json().value(QStringLiteral("usedsize")).toInteger();
    control(QStringLiteral("/control/gshare"), {{QStringLiteral("gid"), 500001}, {QStringLiteral("capacity"), used + 100}});
    const HttpResult full = uploadRound(sid, QStringLiteral("另一份.txt"), data);
    EXPECT_EQ(full.status, 413);
    EXPECT_TRUE(full.hasMessage());
    EXPECT_EQ(share(sid, QStringLiteral("/gshare/info?") + kShareGroupQuery).json().value(QStringLiteral("capacity")).toInteger(), used + 100);
}

TEST_F(GroupShareTest, AFileCompletedInThreeRoundsIsAnnouncedToAnOnlineMember)
{
    control(QStringLiteral("/control/gshare"), {{QStringLiteral("roundBytes"), 1024}});
    ImTestClient owner(200001);
    ASSERT_TRUE(owner.connectTo(server().imPort()));
    ASSERT_TRUE(owner.logIn(login(kShareOwner), "113|iPhone|17|1.0|tovane"));
    const QString student = login(kShareStudent);

    const QByteArray data = QByteArray("week 5 lab notes\n").repeated(200).first(3000);
    const struct {
        qint64 fsize;
        int cflag;
    } rounds[] = {{1024, 0}, {2048, 0}, {3000, 1}};
    QString fkey;
    for (const auto& round : rounds) {
        const HttpResult answer = uploadRound(student, QStringLiteral("lab5.txt"), data);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        EXPECT_EQ(answer.json().value(QStringLiteral("fsize")).toInteger(), round.fsize);
        EXPECT_EQ(answer.json().value(QStringLiteral("cflag")).toInt(), round.cflag);
        if (fkey.isEmpty())
            fkey = answer.json().value(QStringLiteral("fkey")).toString();
        EXPECT_EQ(answer.json().value(QStringLiteral("fkey")).toString(), fkey) << "one upload over every round";
    }
    const HttpResult listed = finishUpload(student, fkey);
    ASSERT_EQ(listed.status, 200) << listed.body.toStdString();

    const auto pushed = owner.expect(cmd::GroupSysMsg);
    ASSERT_TRUE(pushed);
    const auto item = bodies::readGroupItem(cmd::GroupSysMsg, pushed->body);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->gid, QStringLiteral("500001"));
    EXPECT_EQ(item->groupType, 10) << "a class group's IM type";
    EXPECT_EQ(item->msgType, 97);
    EXPECT_NE(item->id, 0u);
    testwire::Reader block(item->block);
    EXPECT_EQ(block.u64(), 100001u) << "the uploader";
    EXPECT_EQ(block.u64(), 0u);
    EXPECT_EQ(block.str(), QByteArray());
    const QJsonObject announced = QJsonDocument::fromJson(block.str()).object();
    EXPECT_TRUE(block.ok() && block.atEnd());
    EXPECT_EQ(announced.value(QStringLiteral("file_key")).toString(), fkey);
    EXPECT_EQ(announced.value(QStringLiteral("fid")).toString(), listed.json().value(QStringLiteral("fid")).toString());
    EXPECT_EQ(announced.value(QStringLiteral("name")).toString(), QStringLiteral("lab5.txt"));
    EXPECT_EQ(announced.value(QStringLiteral("size")).toInteger(), data.size());
}

} // namespace
