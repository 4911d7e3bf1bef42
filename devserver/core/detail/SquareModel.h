#pragma once

#include "devserver/core/detail/ForumModel.h"

#include "loopback_http/HttpResponse.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace devserver::detail {

// The square's refusal codes ({"error_code", "err_msg"}); "1042081" is the one clients know.
namespace square_code {
inline const QString kBadInput = QStringLiteral("1040001");
inline const QString kNotAllowed = QStringLiteral("1040301");
inline const QString kUnknown = QStringLiteral("1040401");
inline const QString kNameTaken = QStringLiteral("1040901");
inline const QString kAlreadyHandled = QStringLiteral("1042081");
} // namespace square_code

struct SquareCategory {
    quint64 id = 0;
    QString name;
    QString intro;
    QString avatar;
};

struct SquareTag {
    quint64 id = 0;
    QString name;
};

struct SquareHotWord {
    QString keywords;
    quint64 hits = 0;
};

// What the square keeps of a community beside the forum's record (ForumCommunity).
struct CommunityExtras {
    QList<quint64> categories;
    QList<quint64> tags;
    double heat = 0;
};

// A community asked for and not yet decided (or refused): it lives only here until approved.
struct CommunityRequest {
    enum Status : int { kPending = 0, kApproved = 1, kRefused = 2 };
    quint64 id = 0;
    QString name;
    QString intro;
    QString avatar;
    QList<quint64> categories;
    QList<quint64> tags;
    quint64 creator = 0;
    qint64 approveAt = 0; // the backend approves it then; 0: held
    int status = kPending;
};

// A user's request to join a community, waiting for its creator or a manager.
struct JoinRequest {
    quint64 community = 0;
    quint64 uid = 0;
    QString verifyInfo;
    bool handled = false;
};

// An avatar's blocks as they arrive, known by the ticket of the last answer.
struct AvatarUpload {
    quint64 uid = 0;
    quint64 community = 0;
    quint64 fileSize = 0;
    QByteArray data;
};

struct CommunityRanking {
    quint64 version = 0;
    std::vector<quint64> ids;
};

// The square's own data beside the forum's (which holds the communities and teams the square
// shows): community categories and tags, requests, join requests, avatars, hot words, the
// campaign and the switches. Nothing here reads a request.
//
// Not thread-safe: it lives on the backend's state queue.
class SquareModel {
public:
    static constexpr int kKeptRankings = 3;
    static constexpr int kMaxVerifyInfo = 75;
    static constexpr quint64 kMaxAvatarBytes = 4 * 1024 * 1024;
    static constexpr quint64 kBlockBytes = 307200;

    explicit SquareModel(ForumModel& forum) : m_forum(forum) {}

    ForumModel& forum() { return m_forum; }

    std::map<quint64, SquareCategory>& categories() { return m_categories; }
    std::map<quint64, SquareTag>& tags() { return m_tags; }
    std::vector<SquareHotWord>& hotWords() { return m_hotWords; }
    std::map<quint64, CommunityExtras>& extras() { return m_extras; }
    CommunityExtras& extrasOf(quint64 community) { return m_extras[community]; }
    std::map<quint64, CommunityRequest>& requests() { return m_requests; }
    std::vector<JoinRequest>& joinRequests() { return m_joinRequests; }
    JoinRequest* waitingJoin(quint64 community, quint64 uid);

    quint64 newCommunityId();
    // A name taken by an approved community or a request not refused.
    bool nameTaken(const QString& name, quint64 except = 0) const;

    // Avatars by file key, with the community they belong to (0: a create form's).
    struct Avatar {
        quint64 community = 0;
        QByteArray jpeg;
    };
    QString addAvatar(quint64 community, QByteArray jpeg);
    const Avatar* avatar(const QString& fkey) const;
    void moveAvatar(const QString& fkey, quint64 community);
    std::map<QString, AvatarUpload>& uploads() { return m_uploads; }
    QString newTicket();

    // Hot communities, cut at ghost versions (the newest three kept).
    const std::deque<CommunityRanking>& rankings() const { return m_rankings; }
    quint64 rerank();

    // The carrier's data bundle, claimed once per user while the campaign is open.
    bool hasClaimedFlowBag(quint64 uid) const { return m_flowBagClaims.contains(uid); }
    void claimFlowBag(quint64 uid) { m_flowBagClaims.insert(uid); }

    // Switches.
    bool campaignOpen() const { return m_campaignOpen; }
    void setCampaignOpen(bool open) { m_campaignOpen = open; }
    bool campaignEmpty() const { return m_campaignEmpty; }
    void setCampaignEmpty(bool empty) { m_campaignEmpty = empty; }
    bool refusalsAs200() const { return m_refusalsAs200; }
    void setRefusalsAs200(bool on) { m_refusalsAs200 = on; }
    qint64 approvalDelayMs() const { return m_approvalDelayMs; }
    void setApprovalDelayMs(qint64 ms) { m_approvalDelayMs = ms; }
    qint64 latencyMs() const { return m_latencyMs; }
    void setLatencyMs(qint64 ms) { m_latencyMs = ms; }

    // A refusal: {"error_code", "err_msg"} with the status, or 200 while switched.
    loopback_http::HttpResponse refusal(int status, const QString& code, const QString& message) const;
    loopback_http::HttpResponse badInput(const QString& message) const;

private:
    ForumModel& m_forum; // not owned, outlives this
    std::map<quint64, SquareCategory> m_categories;
    std::map<quint64, SquareTag> m_tags;
    std::vector<SquareHotWord> m_hotWords;
    std::map<quint64, CommunityExtras> m_extras;
    std::map<quint64, CommunityRequest> m_requests;
    std::vector<JoinRequest> m_joinRequests;
    std::map<QString, Avatar> m_avatars;
    std::map<QString, AvatarUpload> m_uploads;
    std::deque<CommunityRanking> m_rankings;
    quint64 m_lastVersion = 0;
    quint64 m_lastCommunityId = 0;
    quint64 m_lastAvatar = 0;
    quint64 m_lastTicket = 0;
    std::set<quint64> m_flowBagClaims;
    bool m_campaignOpen = true;
    bool m_campaignEmpty = false;
    bool m_refusalsAs200 = false;
    qint64 m_approvalDelayMs = 2000;
    qint64 m_latencyMs = 0;
};

} // namespace devserver::detail
