#pragma once

#include <QString>

#include <memory>

// The public-service accounts' manager, one per process. Today only the filling of the
// placeholders that public-service addresses carry; the accounts, their menus and their store
// come with the public-service module. Any thread.
class PublicSrvManager {
public:
    static std::shared_ptr<PublicSrvManager> instance();

    // The address with "{sid}" (in any letter case) replaced by the session id, "{uid}" (in any
    // case) by the current user's id and "{cid}" (exactly so written) by the product's cloud id;
    // an address without placeholders comes back unchanged, a null one null.
    QString replaceSidAndUidContainsInURL(const QString& url) const;
};
