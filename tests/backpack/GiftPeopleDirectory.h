#pragma once

#include "user/core/UserInterface.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <mutex>

// The user directory the gift screens ask, answering from a table of profiles. A look-up of a
// held user waits until release(), to stand for a slow server. Any thread.
class GiftPeopleDirectory : public UserInterface {
public:
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut error) override;

    void add(quint64 uid, const QString& nickname, const QString& signature = {});
    void hold(quint64 uid);
    void release();
    // Whether a look-up is waiting on a held user.
    bool waiting() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    QHash<quint64, DetailUserInfoPtr> m_users;
    QSet<quint64> m_held;
    int m_waiting = 0;
};
