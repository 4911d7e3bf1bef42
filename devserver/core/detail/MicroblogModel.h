#pragma once

#include "devserver/core/detail/ModelOutcome.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace devserver::detail {

// One picture a user uploaded for a post, kept in the image service under `fileId`.
struct MicroblogPicture {
    quint64 id = 0;
    quint64 owner = 0;
    quint64 fileId = 0;
    int width = 0;
    int height = 0;
    QString ext;           // "jpg", "png" or "gif"
    int type = 0;          // 1: the picture stands for a web page at `webUrl`
    QString webUrl;
    bool threeD = false;   // the uploader's "image_type" flag, kept but not served
};

// One microblog post: an original ("first") or a forward of `rootId`.
struct MicroblogTopic {
    quint64 tid = 0; // also its sort id in every list that holds it
    quint64 uid = 0;
    QString content;
    QString article;   // a long article's whole text; empty for a short post
    bool forward = false;
    quint64 rootId = 0;
    QString category = QStringLiteral("text"); // "text", "image" or "u_rank"
    QString extraId;   // the picture ids as posted ("id1,id2,")
    QList<quint64> pictures;
    QList<quint64> rankingUsers; // a "u_rank" topic's ranked users
    qint64 postTime = 0;
    quint64 glances = 0;
    bool deleted = false;
};

// One comment on a topic, or a reply to the comment `toRid` of the same topic.
struct MicroblogComment {
    quint64 rid = 0; // also its sort id
    quint64 tid = 0;
    quint64 uid = 0;
    quint64 toRid = 0;
    QString content;
    qint64 postTime = 0;
    bool deleted = false;
};

struct MicroblogPraise {
    quint64 id = 0; // its sort id
    quint64 tid = 0;
    quint64 uid = 0;
    qint64 time = 0;
};

// What the message box of one user holds: the topics and comments that mention him, the
// comments on his topics and comments, the praises of his topics; each with the unread count
// that "user_api/unread" answers.
struct MicroblogBox {
    enum Kind { TopicMentions, CommentMentions, Comments, Praises, KindCount };
    struct Entry {
        quint64 id = 0;     // its sort id
        quint64 target = 0; // the tid, rid or praise id
    };
    std::vector<Entry> entries[KindCount]; // oldest first
    int unread[KindCount] = {};
};

// The microblog's store: topics, comments, praises, reads, pictures, the message boxes, the
// visits of home pages and the daily sign-in. Every id comes from one counter, so ids grow
// with time across kinds and every list pages by "strictly older than id_max". Users are
// whatever the callers checked; the store keeps no relations (RelationModel does).
//
// Not thread-safe: it lives on the backend's state queue.
class MicroblogModel {
public:
    static constexpr quint64 kFirstId = 1;

    using Failure = ModelFailure;
    template <typename T>
    using Outcome = ModelOutcome<T>;

    // A user's own nickname on the microblog, in place of the directory's.
    void setNickname(quint64 uid, const QString& nickname) { m_nicknames.insert(uid, nickname); }
    std::optional<QString> nickname(quint64 uid) const;

    quint64 addPicture(MicroblogPicture picture);
    const MicroblogPicture* picture(quint64 id) const;

    // A new original post at `time`; `pictures` are ids the author uploaded (else 400).
    Outcome<quint64> post(quint64 uid, const QString& content, const QList<quint64>& pictures, qint64 time,
                          const QString& extraId = {});
    // A forward of `root` (400 when it is deleted, 404 when unknown); with `alsoComment` the
    // text also becomes a comment on the original.
    Outcome<quint64> forward(quint64 uid, quint64 root, const QString& content, bool alsoComment, qint64 time);
    // A comment on `tid` or, with `toRid`, a reply to that comment of it; with `alsoForward` the
    // text is also forwarded.
    Outcome<quint64> comment(quint64 uid, quint64 tid, quint64 toRid, const QString& content, bool alsoForward, qint64 time);
    // Deletes as `asker`: 404 unknown or deleted, 403 not the author (a comment: nor the topic's).
    std::optional<Failure> deleteTopic(quint64 asker, quint64 tid);
    std::optional<Failure> deleteComment(quint64 asker, quint64 tid, quint64 rid);
    // 404 unknown topic; 409 praised already; withdrawing none 404.
    std::optional<Failure> praise(quint64 uid, quint64 tid, qint64 time);
    std::optional<Failure> withdrawPraise(quint64 uid, quint64 tid);
    void addGlances(quint64 tid, quint64 count);
    void setGlances(quint64 tid, quint64 glances);
    void setRankingUsers(quint64 tid, QList<quint64> users);
    void setArticle(quint64 tid, const QString& article);

    // A live topic or comment; null when unknown or deleted.
    const MicroblogTopic* topic(quint64 tid) const;
    // Known, deleted or not; null when unknown.
    const MicroblogTopic* anyTopic(quint64 tid) const;
    const MicroblogComment* comment(quint64 rid) const;
    const MicroblogPraise* praiseEntry(quint64 id) const;

    // Every live topic, oldest first.
    std::vector<const MicroblogTopic*> topics() const;
    // A topic's live comments, forwards and praises, oldest first.
    std::vector<const MicroblogComment*> commentsOf(quint64 tid) const;
    std::vector<const MicroblogTopic*> forwardsOf(quint64 tid) const;
    const std::vector<MicroblogPraise>& praisesOf(quint64 tid) const;
    bool hasPraised(quint64 uid, quint64 tid) const;
    int forwardCount(quint64 tid) const { return int(forwardsOf(tid).size()); }
    int commentCount(quint64 tid) const { return int(commentsOf(tid).size()); }

    // The message box of a user; reading a kind's first page clears its unread count.
    const MicroblogBox& box(quint64 uid) const;
    void markRead(quint64 uid, MicroblogBox::Kind kind);

    // A home page visit; the visitors of a user's page, oldest first (repeats kept).
    void visit(quint64 visitor, quint64 visited) { m_visitors[visited].append(visitor); }
    QList<quint64> visitorsOf(quint64 visited) const { return m_visitors.value(visited); }

    // The daily sign-in: coins added, or nothing when `uid` signed in on `day` already.
    struct SignIn {
        int added = 0;
        int balance = 0;
    };
    std::optional<SignIn> signIn(quint64 uid, QDate day);

    // The uids a text mentions with "<M uid>@name</M>", in order, each once.
    static QList<quint64> mentionsIn(const QString& text);

private:
    MicroblogBox& boxOf(quint64 uid) { return m_boxes[uid]; }
    void tell(quint64 receiver, quint64 actor, MicroblogBox::Kind kind, quint64 target);
    void tellMentions(quint64 actor, const QString& text, MicroblogBox::Kind kind, quint64 target);
    quint64 nextId() { return m_nextId++; }
    MicroblogTopic* liveTopic(quint64 tid);

    quint64 m_nextId = kFirstId;
    std::vector<MicroblogTopic> m_topics; // by tid order
    QHash<quint64, qsizetype> m_topicIndex;
    std::vector<MicroblogComment> m_comments;
    QHash<quint64, qsizetype> m_commentIndex;
    QHash<quint64, QList<quint64>> m_commentsByTopic; // rids, oldest first
    QHash<quint64, QList<quint64>> m_forwardsByTopic; // tids, oldest first
    QHash<quint64, std::vector<MicroblogPraise>> m_praises; // by tid, oldest first
    QHash<quint64, MicroblogPraise> m_praiseIndex;
    QHash<quint64, MicroblogBox> m_boxes;
    QHash<quint64, MicroblogPicture> m_pictures;
    quint64 m_lastPictureId = 0;
    QHash<quint64, QString> m_nicknames;
    QHash<quint64, QList<quint64>> m_visitors;
    QHash<quint64, QDate> m_lastSignIn;
    QHash<quint64, int> m_coins;
};

} // namespace devserver::detail
