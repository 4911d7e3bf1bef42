#pragma once

#include "square/model/SquareInfo.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/TempDir.h"

#include <QJsonObject>

#include <memory>
#include <optional>

// The stand-in backend with the seeded teacher signed in (unit 1001, whose campaign is open) and
// his databases set up from the templates, the square's interface registered.
class SquareBackendEnvironment : public testsupport::StandInBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr quint64 kStudentUid = 100001; // 张磊

    bool setUpDatabases(quint64 uid);
    // Signs 张磊 in in place of the teacher: the teacher's databases let go, the student's set
    // up. The session id, empty on failure.
    QString signInStudent();
    // The next `times` requests of the path get this reply.
    void script(const QString& path, int status, const QJsonValue& body, int times = 1, int stallMs = 0);

    // One home refresh of a fresh service, waited for: the record, or the failure text.
    struct Refresh {
        std::shared_ptr<SquareInfo> info;
        std::optional<QString> failure;
    };
    Refresh refresh();
    std::shared_ptr<SquareInfo> storedCopy();

    testsupport::TempDir m_cache;
    QString m_sid;
    bool m_databasesOpen = false;
};
