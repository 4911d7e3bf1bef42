#pragma once

#include "devserver/core/detail/Directory.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace devserver::detail {

// Where an item of the forum lives ("region_type") and what it is ("post_type"). Posts,
// floors, comments, news, topics and galleries share one id space; an id asked as another
// kind finds nothing.
namespace forum {
enum Region : int {
    kNewsHome = 1,
    kTeam = 8,
    kCommunity = 16,
    kTopic = 32,
    kFloors = 128,
    kFloorComments = 256,
    kNewsComments = 512,
};
enum Kind : int {
    kPost = 2,
    kNews = 3,
    kTopicItem = 5,
    kGallery = 6,
    kFloor = 7,
    kComment = 8,
};
inline bool isNewsKind(int kind)
{
    return kind == kNews || kind == kTopicItem || kind == kGallery;
}

// Team roles (0 none) and community roles, as the replies carry them.
enum TeamRole : int { kTeamFollower = 1, kTeamManager = 2, kTeamCreator = 3 };
enum CommunityRole : int { kCommunityMember = 1, kCommunityCreator = 2, kCommunityManager = 3 };
enum TeamStatus : int { kPending = 0, kApproved = 1, kRefused = 2 };
} // namespace forum

struct ForumFile {
    quint64 fid = 0;
    QString type = QStringLiteral("image");
    QString group;
    QString name;
    QString source;
    QString desc;
    quint64 size = 0;
    QString ext;
    qint64 createTime = 0;
    quint64 length = 0;
    quint64 width = 0;
    quint64 height = 0;
    quint64 grid = 1;
};

// One post, floor, comment, news item, topic or gallery.
struct ForumItem {
    quint64 id = 0;
    int kind = forum::kPost;
    int regionType = forum::kTeam;
    quint64 regionId = 0;
    quint64 author = 0;
    qint64 time = 0;   // milliseconds since 1970
    qint64 active = 0; // the newest of its own time and its answers' times
    QString title;
    QString article; // a comment's or news item's "content"
    QString category = QStringLiteral("text");
    QString atUids;
    QString location;
    QString city;
    QString from;
    QString birthplace;
    double latitude = 0;
    double longitude = 0;
    std::vector<ForumFile> files;
    quint64 floorNumber = 0; // floors
    quint64 floorsMade = 0;  // posts: the floors numbered so far
    quint64 toCommentId = 0; // comments answering a comment
    std::map<quint64, qint64> praisers; // uid -> time
    std::map<quint64, qint64> tramplers;
    std::map<quint64, qint64> favouriters;
    quint64 glances = 0;
    double heat = 0;
    bool great = false;
    // News items.
    QString source;
    QString summary;
    QString contentType = QStringLiteral("text");
    QString relateId;
    QString extraId;
    std::optional<ForumFile> cover;
    QList<quint64> topics; // the topics it belongs to
};

struct ForumCategory {
    quint64 id = 0;
    QString name;
    QString intro;
    quint64 avatar = 0;
};

struct ForumTag {
    quint64 id = 0;
    QString name;
};

struct ForumTeam {
    quint64 id = 0;
    QString name;
    QString intro;
    quint64 avatar = 0;
    QList<quint64> categories;
    QList<quint64> tags;
    int status = forum::kApproved;
    quint64 creator = 0;
    qint64 createdAt = 0;
    qint64 approveAt = 0; // a pending team is approved by the backend then; 0: held
    double heat = 0;
    QString approvalInfo;
    std::map<quint64, int> roles; // uid -> team role
};

struct ForumCommunity {
    quint64 id = 0;
    QString name;
    QString intro;
    QString avatar;
    quint64 imGid = 0;
    std::map<quint64, int> roles; // uid -> community role
};

// One entry of a user's message box.
struct ForumBoxEntry {
    qint64 time = 0;
    quint64 item = 0; // the floor, comment or praised or mentioning item
    quint64 from = 0; // who caused it
};

struct ForumBoxes {
    std::vector<ForumBoxEntry> replies; // oldest first
    std::vector<ForumBoxEntry> praises;
    std::vector<ForumBoxEntry> mentions;
    quint64 unreadReplies = 0;
    quint64 unreadPraises = 0;
    quint64 unreadMentions = 0;
    QString latest; // "reply", "praise", "mention" or empty
};

// A hot list cut at one moment: what a "ghost_v" names.
struct ForumRanking {
    quint64 version = 0;
    std::vector<quint64> ids;
};

// The forum's data: scopes, items, interactions, boxes and rankings, for every forum route
// and control. Nothing here reads a request or writes a reply.
//
// Not thread-safe: it lives on the backend's state queue.
class ForumModel {
public:
    static constexpr int kKeptRankings = 3;
    static inline const QList<quint64> kDefaultAdministrators{200001, 200002};

    explicit ForumModel(const Directory& directory) : m_directory(directory) {}

    const Directory& directory() const { return m_directory; }

    // The clock of every new item: now, but strictly later than every time handed out, so
    // paging by time never skips or repeats an item.
    qint64 nextTime();

    // Items.
    ForumItem& add(ForumItem item); // gives it an id when it has none
    ForumItem* find(quint64 id);
    ForumItem* findKind(quint64 id, int kind);
    const std::map<quint64, ForumItem>& items() const { return m_items; }
    // Newest first: what lives in the region (the topic's news for a topic region).
    std::vector<const ForumItem*> region(int regionType, quint64 regionId) const;
    // Removes the item and everything that answers it; the ids removed.
    QList<quint64> remove(quint64 id);
    // The post a floor or comment answers (itself for a post), or the news item of a comment.
    ForumItem* rootOf(const ForumItem& item);
    // Moves the activity of the item and what it answers to `time`.
    void touch(ForumItem& item, qint64 time);
    // The count a record's "replys" carries: a post's floors with their comments, a floor's
    // comments, a news item's comments.
    quint64 liveAnswers(const ForumItem& item) const;

    // Scopes.
    std::map<quint64, ForumTeam>& teams() { return m_teams; }
    std::map<quint64, ForumCommunity>& communities() { return m_communities; }
    std::map<quint64, ForumCategory>& categories() { return m_categories; }
    std::map<quint64, ForumTag>& tags() { return m_tags; }
    ForumTeam* team(quint64 id);
    ForumCommunity* community(quint64 id);
    quint64 newTeamId() { return ++m_lastTeamId; }
    quint64 newCategoryId() { return ++m_lastCategoryId; }
    quint64 newTagId() { return ++m_lastTagId; }
    void noteTeamId(quint64 id) { m_lastTeamId = std::max(m_lastTeamId, id); }
    void noteCategoryId(quint64 id) { m_lastCategoryId = std::max(m_lastCategoryId, id); }
    void noteTagId(quint64 id) { m_lastTagId = std::max(m_lastTagId, id); }
    // The user's role in the scope of a post (team or community); 0 for none.
    int scopeRole(int regionType, quint64 regionId, quint64 uid);
    // Whether the user may remove the item: its author, the author of the post it answers, or
    // the creator or a manager of the post's team or community.
    bool mayRemove(const ForumItem& item, quint64 uid);
    // Posts of the teams the user follows and the communities the user joined.
    std::vector<const ForumItem*> subscribed(quint64 uid) const;
    // Approves the pending teams whose delay has passed.
    void settleApprovals(qint64 now);
    qint64 approvalDelayMs() const { return m_approvalDelayMs; }
    void setApprovalDelayMs(qint64 ms) { m_approvalDelayMs = ms; }
    bool isAdministrator(quint64 uid) const { return m_administrators.contains(uid); }
    // Told of every team approved or refused, by an administrator or after the delay.
    void setTeamDecidedHandler(std::function<void(const ForumTeam&)> handler) { m_teamDecided = std::move(handler); }
    void teamDecided(const ForumTeam& team)
    {
        if (m_teamDecided)
            m_teamDecided(team);
    }

    // Boxes and the users' marks.
    ForumBoxes& boxes(quint64 uid) { return m_boxes[uid]; }
    void addReply(quint64 to, const ForumBoxEntry& entry);
    void addPraise(quint64 to, const ForumBoxEntry& entry);
    void addMention(quint64 to, const ForumBoxEntry& entry);
    // The users an "at_uids" text names (decimal ids joined by ","), known ones only.
    QList<quint64> mentioned(const QString& atUids) const;
    // The newest activity of the subscribed posts the user has read (from the start: the time
    // the forum was seeded).
    qint64 rssMark(quint64 uid) const { return m_rssMarks.value(uid, m_seededAt); }
    void setRssMark(quint64 uid, qint64 mark) { m_rssMarks.insert(uid, mark); }
    void setSeededAt(qint64 time) { m_seededAt = time; }

    // Rankings: the newest three of each are kept.
    const std::deque<ForumRanking>& postRankings() const { return m_postRankings; }
    const std::deque<ForumRanking>& teamRankings() const { return m_teamRankings; }
    quint64 rerankPosts();
    quint64 rerankTeams();
    // The ranking a hot list pages through: the newest (ranked now when there is none yet) for
    // no version or 0, else the kept one of that version; nothing when it is no longer kept.
    const ForumRanking* postRanking(std::optional<quint64> version);
    const ForumRanking* teamRanking(std::optional<quint64> version);

    // Where the main site is reached: news bodies write "{base}" for it.
    const QString& baseUrl() const { return m_baseUrl; }
    void setBaseUrl(QString baseUrl) { m_baseUrl = std::move(baseUrl); }

    // A fixed latency per route group ("boxes", "posts", ...), for benchmarks; 0: none.
    qint64 latencyMs(const QString& group) const { return m_latencyMs.value(group); }
    void setLatencyMs(const QString& group, qint64 ms) { m_latencyMs.insert(group, ms); }

    // Whether the person exists in the directory.
    bool knowsUser(quint64 uid) const { return bool(m_directory.findUid(uid)); }

private:
    const Directory& m_directory; // not owned, outlives this
    std::map<quint64, ForumItem> m_items;
    // (region type, region id) -> ids in the order they came (times ascending)
    QHash<QPair<int, quint64>, std::vector<quint64>> m_regions;
    std::map<quint64, ForumTeam> m_teams;
    std::map<quint64, ForumCommunity> m_communities;
    std::map<quint64, ForumCategory> m_categories;
    std::map<quint64, ForumTag> m_tags;
    QHash<quint64, ForumBoxes> m_boxes;
    QHash<quint64, qint64> m_rssMarks;
    std::deque<ForumRanking> m_postRankings;
    std::deque<ForumRanking> m_teamRankings;
    QHash<QString, qint64> m_latencyMs;
    QString m_baseUrl;
    QSet<quint64> m_administrators{kDefaultAdministrators.cbegin(), kDefaultAdministrators.cend()};
    quint64 m_lastItemId = 10000;
    quint64 m_lastTeamId = 0;
    quint64 m_lastCategoryId = 0;
    quint64 m_lastTagId = 0;
    quint64 m_lastPostVersion = 0;
    quint64 m_lastTeamVersion = 0;
    qint64 m_lastTime = 0;
    qint64 m_seededAt = 0;
    qint64 m_approvalDelayMs = 2000;
    std::function<void(const ForumTeam&)> m_teamDecided;
};

} // namespace devserver::detail
