#pragma once

#include "devserver/core/detail/ModelOutcome.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace devserver::detail {

// The item service's units: every time is microseconds since 1970.
namespace items {
constexpr qint64 kFlower = 20000;
constexpr qint64 kTicket = 10000;
constexpr qint64 kSpecialDayTicket = 10001;
constexpr qint64 kTreasureBox = 30001;
constexpr qint64 kGift = 40001;
constexpr qint64 kMonopolyGift = 40002;
constexpr qint64 kNoticeItem = 50001;
constexpr qint64 kMicrosPerSecond = 1000000;
// Where an entry came from ("source_type"): another user gave it, or the system.
constexpr int kFromSystem = 1;
constexpr int kFromUser = 2;
} // namespace items

// One type of the catalogue.
struct ItemType {
    qint64 itemtype = 0;
    int monopoly = 0; // 1: only a white-listed entry may be given away
    qint64 saveTime = 0;
    qint64 iconTime = 0;
    qint64 updateTime = 0;
    QString title;
    QString desc;
    QString givemsg;
    QStringList thankmsg;
};

// One entry of a backpack: some items of one type, with their expiry (0: none).
struct BackpackEntry {
    qint64 itemid = 0;
    quint64 owner = 0;
    qint64 itemtype = 0;
    qint64 amount = 0;
    qint64 delTime = 0;
    bool whitelisted = false;
    int sourceType = items::kFromSystem;
    quint64 sourceId = 0;
};

// A gift as its receiver's gift box lists it; the entries it put into the receiver's backpack.
struct ItemGift {
    quint64 giver = 0;
    quint64 receiver = 0;
    qint64 itemtype = 0;
    qint64 count = 0;
    QString message;
    QString voiceKey; // empty: no voice greeting
    qint64 time = 0;
    std::vector<BackpackEntry> delivered;
};

// The catalogue, every backpack, the gifts and their voice greetings.
//
// Not thread-safe: it lives on the backend's state queue.
class ItemsModel {
public:
    using Failure = ModelFailure;
    template <typename T>
    using Outcome = ModelOutcome<T>;

    // What a use left and yielded.
    struct Used {
        std::vector<BackpackEntry> left;      // the user's live entries of the used type
        std::vector<BackpackEntry> yielded;   // what a treasure box put into the backpack
    };
    // Which entry a use takes from: by id, or the first live entries of a type.
    struct UseOf {
        qint64 itemid = 0;
        qint64 itemtype = 0;
    };

    void addType(ItemType type);
    const ItemType* findType(qint64 itemtype) const;
    // The types changed after `since`, by type number.
    std::vector<const ItemType*> typesSince(qint64 since) const;
    qint64 latestTypeChange() const;

    // Puts items into a backpack; answers the entry's new id.
    qint64 addEntry(BackpackEntry entry);
    // The owner's entries that have not expired at `now`, by id.
    std::vector<BackpackEntry> liveEntries(quint64 owner, qint64 now) const;
    qint64 held(quint64 owner, qint64 itemtype, qint64 now) const;

    Outcome<Used> use(quint64 owner, UseOf what, qint64 amount, qint64 now);
    // Moves `amount` items of the giver's entry into a new entry of the receiver's and files
    // the gift with its voice greeting (`voice` empty: none); refusals, which change nothing:
    // 404 no such live entry, 403 a `monopoly` type not white-listed, 409 more than held. The
    // receiver and the amount are the caller's to check.
    Outcome<ItemGift> give(ItemGift gift, qint64 itemid, QByteArray voice, qint64 now);
    // Spends `amount` items of a type from the owner's earliest entries (409 when short).
    std::optional<Failure> spend(quint64 owner, qint64 itemtype, qint64 amount, qint64 now);

    void addGift(ItemGift gift);
    // The gifts the user received, newest first.
    std::vector<const ItemGift*> giftsTo(quint64 receiver) const;

    // Keeps a voice greeting; answers its key.
    QString keepVoice(QByteArray amr);
    const QByteArray* voice(const QString& key) const;

private:
    BackpackEntry* findLive(quint64 owner, qint64 itemid, qint64 now);
    std::vector<BackpackEntry> takeYield(quint64 owner);

    std::map<qint64, ItemType> m_types;
    std::map<qint64, BackpackEntry> m_entries; // by item id
    qint64 m_nextItemId = 1;
    std::vector<ItemGift> m_gifts;             // in the order given
    QHash<QString, QByteArray> m_voices;
};

} // namespace devserver::detail
