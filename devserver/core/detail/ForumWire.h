#pragma once

#include "devserver/core/detail/ForumModel.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace devserver::detail {

// The forum's records as its replies carry them, seen by one user (whose praise, favourite
// and roles the records show). Ids, counts and times are JSON integers, never doubles;
// enumerations are their texts.
class ForumWire {
public:
    ForumWire(ForumModel& model, quint64 viewer) : m_model(model), m_viewer(viewer) {}

    quint64 viewer() const { return m_viewer; }

    QJsonObject user(quint64 uid) const;
    static QJsonObject file(const ForumFile& file);
    QJsonObject scope(int regionType, quint64 regionId) const;
    // A post or floor; `answers` of its newest floors (a post) or comments (a floor) go along
    // as "post_info" or "reply_info", and each embedded floor takes as many of its comments.
    QJsonObject post(const ForumItem& item, quint64 answers = 0) const;
    QJsonObject comment(const ForumItem& item) const;
    QJsonObject news(const ForumItem& item) const;
    // Whichever of the three the item is.
    QJsonObject record(const ForumItem& item, quint64 answers = 0) const;

    QJsonObject teamInfo(const ForumTeam& team) const;
    QJsonObject teamDetail(const ForumTeam& team) const;
    QJsonObject teamComplete(const ForumTeam& team) const;
    // {total, list}: page `page` of `all` as teamInfo.
    QJsonObject teamInfoPage(const std::vector<const ForumTeam*>& all, quint64 page, quint64 size) const;
    QJsonObject community(const ForumCommunity& community) const;
    static QJsonObject category(const ForumCategory& category);
    static QJsonObject tag(const ForumTag& tag);

    // {total, count, max_ts, min_ts, data}: a page of items cut from `all` (newest first).
    QJsonObject timePage(const std::vector<const ForumItem*>& page, quint64 total, quint64 answers = 0) const;

private:
    int teamRole(const ForumTeam& team) const;

    ForumModel& m_model; // not owned
    quint64 m_viewer;
};

} // namespace devserver::detail
