#include "MicroblogFixture.h"

#include "MultipartBody.h"

#include <QSet>

namespace devserver_test {

void MicroblogTest::SetUp()
{
    DevServerTest::SetUp();
    if (HasFatalFailure())
        return;
    m_student = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    m_fan = jobNumberLogin(microblog_seed::kFanNumber, microblog_seed::kFanPassword);
    m_stranger = jobNumberLogin(microblog_seed::kStrangerNumber, microblog_seed::kStrangerPassword);
    ASSERT_FALSE(m_student.isEmpty());
    ASSERT_FALSE(m_fan.isEmpty());
    ASSERT_FALSE(m_stranger.isEmpty());
}

TestHttpClient::Headers MicroblogTest::microblogHeaders(const QString& sid)
{
    return {{"WEIBO-API-KEY", "local-weibo-key"}, {"WEIBO-API-SECRET", "local-weibo-secret"}, {"CLOUD-ID", "1"},
            {"WEM-SID", sid.toLatin1()}};
}

QList<QJsonObject> MicroblogTest::records(const HttpResult& result, const QString& list, const QString& record)
{
    QList<QJsonObject> found;
    for (const QJsonValue& entry : result.json().value(list).toArray())
        found.append(record.isEmpty() ? entry.toObject() : entry.toObject().value(record).toObject());
    return found;
}

QList<QJsonObject> MicroblogTest::everyPage(const QString& sid, const QString& path, const QString& list, const QString& record,
                                            QList<qsizetype>* pageSizes)
{
    QList<QJsonObject> all;
    QSet<qint64> seen;
    qint64 idMax = 0;
    for (int page = 0; page < 100; ++page) {
        const HttpResult result = get(sid, path + (idMax == 0 ? QString() : QStringLiteral("/id_max/%1").arg(idMax)));
        EXPECT_EQ(result.status, 200) << path.toStdString() << ": " << result.body.toStdString();
        const QJsonArray entries = result.json().value(list).toArray();
        if (pageSizes)
            pageSizes->append(entries.size());
        if (entries.isEmpty())
            break;
        for (const QJsonValue& value : entries) {
            const qint64 id = value.toObject().value(QStringLiteral("id")).toInteger();
            EXPECT_FALSE(seen.contains(id)) << "repeated " << id;
            EXPECT_TRUE(idMax == 0 || id < idMax) << id << " after " << idMax;
            seen.insert(id);
            idMax = id;
            all.append(record.isEmpty() ? value.toObject() : value.toObject().value(record).toObject());
        }
    }
    return all;
}

quint64 MicroblogTest::postTopic(const QString& sid, const QString& text)
{
    const HttpResult result = post(sid, QStringLiteral("/topic_api/topic"), {{QStringLiteral("content"), escaped(text)}});
    EXPECT_EQ(result.status, 200) << result.body.toStdString();
    return tidOf(result.json());
}

QString MicroblogTest::upload(const QString& sid, const QByteArray& picture)
{
    MultipartBody body;
    body.field(QStringLiteral("image_type"), QStringLiteral("0"));
    body.file(QStringLiteral("image"), QStringLiteral("abc1700000000.jpg"), "application/octet-stream", picture);
    TestHttpClient::Headers headers = microblogHeaders(sid);
    const HttpResult result = http().post(QStringLiteral("/upload_api/image"), body.bytes(), body.contentType(), headers);
    EXPECT_EQ(result.status, 200) << result.body.toStdString();
    return result.json().value(QStringLiteral("image_id")).toString();
}

} // namespace devserver_test
