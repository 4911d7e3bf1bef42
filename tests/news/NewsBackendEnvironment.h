#pragma once

#include "news/service/NewsService.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/TempDir.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <optional>

// The stand-in backend with the seeded teacher signed in, his databases set up from the
// templates, and the modules told of the login as the shell does (the square configures the
// forum SDK); the news and square interfaces registered.
class NewsBackendEnvironment : public testsupport::StandInBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    bool setUpDatabases(quint64 uid);
    // What a logout does: the modules told, the counted work waited for, the databases let go.
    void logOut();
    void logInTeacherAgain();
    // The next `times` requests of the path get this reply, after `stallMs`.
    void script(const QString& path, int status, const QJsonValue& body, int times = 1, int stallMs = 0);
    static QJsonObject emptyPage();

    // One list load of the service, waited for: the flag, or the failure text.
    struct Load {
        std::optional<bool> flag;
        std::optional<QString> failure;
        std::shared_ptr<TopicInfo> head;
    };
    Load load(NewsService& service, qint64 wayType);
    Load loadTopic(NewsService& service, const QString& topicId, qint64 wayType);
    // Waits until the counted work (stored copies, read marks) has run.
    static void settle();

    static QStringList ids(const QList<NewsInfoPtr>& items);
    static QStringList cachedIds();

    testsupport::TempDir m_cache;
    QString m_sid;
    bool m_databasesOpen = false;
};
