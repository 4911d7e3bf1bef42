#pragma once

#include "app_center/net/AppInfoLite.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <mutex>

// The fixed registry of applications the application-message receiver knows by name: a white
// list (9122/"9180", 9121/"9170"), which no receiving path reads, and a black list
// (9123/"9191", notify-only) of applications whose messages are announced under "<id>:<code>"
// and never stored. Codes compare as exact text; searches stop at the first match.
//
// Made on first use, guarded; the lists are read on "IMService.queue" and may be read or
// changed from any thread.
class AppWhite_BlackList {
public:
    static AppWhite_BlackList& instance();

    void addWhiteList(const AppInfoLitePtr& info);
    void addBlackList(const AppInfoLitePtr& info);
    void addWhiteList(std::uint32_t appId, const QString& permCode);
    void addBlackList(std::uint32_t appId, const QString& permCode);
    // Removes that entry (by identity).
    void removeFromWhiteList(const AppInfoLitePtr& info);
    void removeFromBlackList(const AppInfoLitePtr& info);
    // Removes the first entry with that id and code.
    void removeFromWhiteList(std::uint32_t appId, const QString& permCode);
    void removeFromBlackList(std::uint32_t appId, const QString& permCode);

    bool isAppInWhiteList(const AppInfoLite& info) const;
    bool isAppInBlackList(const AppInfoLite& info) const;
    bool isAppInWhiteList(std::uint32_t appId, const QString& permCode) const;
    bool isAppInBlackList(std::uint32_t appId, const QString& permCode) const;
    // Whether a black-list entry has that id, code and notify-only flag.
    bool isAppInBlackList(std::uint32_t appId, const QString& permCode, bool onlyNotify) const;

    QList<AppInfoLitePtr> arrWhiteList() const;
    QList<AppInfoLitePtr> arrBlackList() const;

private:
    AppWhite_BlackList();

    mutable std::mutex m_mutex;
    QList<AppInfoLitePtr> m_whiteList; // guarded by m_mutex
    QList<AppInfoLitePtr> m_blackList; // guarded by m_mutex
};
