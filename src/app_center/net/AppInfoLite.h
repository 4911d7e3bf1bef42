#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// One entry of the application registry (AppWhite_BlackList): an application by id and code.
// A value shared by the lists, which remove an entry by identity.
class AppInfoLite {
public:
    // Copies of the texts; a missing (null) text stays missing.
    static std::shared_ptr<AppInfoLite> infoWithAppId(std::uint32_t appId, const QString& permCode,
                                                      const QString& bussId, bool onlyNotify);
    static std::shared_ptr<AppInfoLite> infoWithAppId(std::uint32_t appId, const QString& permCode,
                                                      const QString& bussId)
    {
        return infoWithAppId(appId, permCode, bussId, false);
    }

    std::uint32_t dwAppId = 0;
    QString strPermCode = QStringLiteral("");
    QString strBussId = QStringLiteral("");
    // Messages of this application are only announced, never stored.
    bool bNotifyOnly = false;
};

using AppInfoLitePtr = std::shared_ptr<AppInfoLite>;
