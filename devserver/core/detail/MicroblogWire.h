#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MicroblogModel.h"

#include <QJsonArray>
#include <QJsonObject>

namespace devserver::detail {

// The microblog's records as its clients read them: users, topics (a forward with its
// "root_topic"), comments (with the topic and the comment they answer) and counters. Every
// id, count and time is a JSON integer; times are seconds since 1970.
class MicroblogWire {
public:
    MicroblogWire(const Directory& directory, const MicroblogModel& model) : m_directory(directory), m_model(model) {}

    // Where the image service's pictures are fetched from ("https://127.0.0.1:PORT").
    void setBaseUrl(QString baseUrl) { m_baseUrl = std::move(baseUrl); }

    // {"uid", "nickname", "gender", "sysavatar"}, the nickname the microblog's own when set.
    QJsonObject user(quint64 uid) const;
    QString nickname(quint64 uid) const;
    // A topic as `asker` sees it ("praised"); a forward nests its root, and a root that is a
    // forward nests its own, up to a few levels.
    QJsonObject topic(const MicroblogTopic& topic, quint64 asker) const;
    QJsonObject comment(const MicroblogComment& comment, quint64 asker) const;
    // {"tid", "exists", "praised", "replys", "forwards", "praises", "glances"}; "exists" 0 and
    // zeros for an unknown or deleted topic.
    QJsonObject counters(quint64 tid, quint64 asker) const;
    QJsonObject picture(const MicroblogPicture& picture) const;

    // A list entry {"id", key: record}.
    static QJsonObject entry(quint64 id, const QString& key, const QJsonObject& record);

private:
    QJsonObject topic(const MicroblogTopic& topic, quint64 asker, int depth) const;
    QJsonObject comment(const MicroblogComment& comment, quint64 asker, int depth) const;

    const Directory& m_directory;  // not owned, outlives this
    const MicroblogModel& m_model; // not owned
    QString m_baseUrl;
};

} // namespace devserver::detail
