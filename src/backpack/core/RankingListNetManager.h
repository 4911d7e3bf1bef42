#pragma once

#include "backpack/core/BackpackRequestOperationManager.h"

#include <QUrl>

// The flower-ranking service's request manager: the item service's host, header "CLOUDID" and
// time-out, read once when it is made (at login, by RankListCache).
class RankingListNetManager : public BackpackRequestOperationManager {
public:
    RankingListNetManager();
    explicit RankingListNetManager(const QUrl& baseURL) : BackpackRequestOperationManager(baseURL) {}

    // The configured "main_url" of "ITEMS_API_URL", "https://" in front of a host without a
    // scheme.
    static QUrl hostUrlString() { return configuredBaseURL(); }
};
