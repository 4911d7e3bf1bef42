#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/ItemsModel.h"

#include <QJsonObject>
#include <QString>

namespace devserver::detail {

// The item service's wire: the catalogue, backpack and gift-box records, its absolute voice and
// icon links, and the application messages it sends (1064/"1001" a gift, 1064/"4515" items
// that arrived).
class ItemsWire {
public:
    static constexpr quint32 kItemsApp = 1064;
    static inline const QString kGiftCode = QStringLiteral("1001");
    static inline const QString kArrivalCode = QStringLiteral("4515");
    static inline const QString kVoicePath = QStringLiteral("/itemc/voice");
    static inline const QString kIconPath = QStringLiteral("/itemc/icon");

    explicit ItemsWire(const ItemsModel& model) : m_model(model) {}

    // Where the main site is reached, without a trailing "/".
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }

    // Ends "&f=<key>.amr", the name the client keeps the download under.
    QString voiceUrl(const QString& key) const;
    // With "ICONSIZE" where the client puts its size.
    QString iconUrl(qint64 itemtype) const;

    QJsonObject type(const ItemType& type) const;
    // A backpack entry as "myitemlist" lists it.
    static QJsonObject entry(const BackpackEntry& entry);
    // {"itemid", "amount", "itemtype", "del_time"}.
    static QJsonObject itemIds(const BackpackEntry& entry);
    // A received gift as "recvlist" lists it.
    QJsonObject gift(const ItemGift& gift, qint64 serverTime) const;

    // The office platform tells of gifts as 45/"1001" too.
    AppMessage giftMessage(const ItemGift& gift, qint64 serverTime, quint32 appid = kItemsApp) const;
    // Told to the owner of an entry the system put into the backpack.
    AppMessage arrivalNotice(const BackpackEntry& entry, const QString& why) const;

private:
    QString titleOf(qint64 itemtype) const;

    const ItemsModel& m_model; // not owned, outlives this
    QString m_baseUrl;
};

} // namespace devserver::detail
