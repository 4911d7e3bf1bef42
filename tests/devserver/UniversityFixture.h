#pragma once

#include "DevServerFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace devserver_test {

// The generated university the directory tests run on (made by the build: 2,000 students,
// 450 staff and the demo's prize service, 140 departments, 50 classes), with a teacher's session.
namespace university {
constexpr int kStudents = 2000;
constexpr int kStaff = 450 + 1; // the generator's 450 and the demo's prize service 118069
constexpr int kClasses = 50;
constexpr quint64 kHighUids = quint64(1) << 32; // part of the students have ids above it
constexpr qint64 kFirstHorizon = 1700000000;    // update lists know everything after it
constexpr quint32 kTeacherClass = 2101;         // led by the demo teacher, who teaches two courses there
} // namespace university

// A JSON object written as JSON text, for tables of request bodies.
inline QJsonObject jsonOf(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

class UniversityTest : public DevServerTest {
protected:
    void SetUp() override
    {
        m_seedFile = QStringLiteral(TOVANE_UNIVERSITY_SEED);
        DevServerTest::SetUp();
        m_sid = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
        ASSERT_FALSE(m_sid.isEmpty());
    }

    // A GET with the teacher's session.
    HttpResult get(const QString& pathAndQuery) { return http().get(pathAndQuery, TestHttpClient::sessionCookie(m_sid)); }
    // Applies a named change of the organisation control; the versions after it.
    QJsonObject change(QJsonObject body, int expectedStatus = 200)
    {
        const HttpResult result = controls().postJson(QStringLiteral("/control/org"), body);
        EXPECT_EQ(result.status, expectedStatus) << result.body.toStdString();
        return result.json();
    }

    QString m_sid;
};

} // namespace devserver_test
