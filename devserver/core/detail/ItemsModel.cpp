#include "devserver/core/detail/ItemsModel.h"

#include "devserver/core/detail/SessionStore.h"

#include <algorithm>

namespace devserver::detail {

namespace {

// What one treasure box holds.
constexpr qint64 kBoxTickets = 1;
constexpr qint64 kBoxFlowers = 5;

bool liveAt(const BackpackEntry& entry, qint64 now)
{
    return entry.amount > 0 && (entry.delTime == 0 || entry.delTime > now);
}

} // namespace

void ItemsModel::addType(ItemType type)
{
    const qint64 key = type.itemtype;
    m_types.insert_or_assign(key, std::move(type));
}

const ItemType* ItemsModel::findType(qint64 itemtype) const
{
    const auto found = m_types.find(itemtype);
    return found == m_types.end() ? nullptr : &found->second;
}

std::vector<const ItemType*> ItemsModel::typesSince(qint64 since) const
{
    std::vector<const ItemType*> changed;
    for (const auto& [number, type] : m_types) {
        if (type.updateTime > since)
            changed.push_back(&type);
    }
    return changed;
}

qint64 ItemsModel::latestTypeChange() const
{
    qint64 latest = 0;
    for (const auto& [number, type] : m_types)
        latest = std::max(latest, type.updateTime);
    return latest;
}

qint64 ItemsModel::addEntry(BackpackEntry entry)
{
    entry.itemid = m_nextItemId++;
    const qint64 id = entry.itemid;
    m_entries.emplace(id, std::move(entry));
    return id;
}

std::vector<BackpackEntry> ItemsModel::liveEntries(quint64 owner, qint64 now) const
{
    std::vector<BackpackEntry> live;
    for (const auto& [id, entry] : m_entries) {
        if (entry.owner == owner && liveAt(entry, now))
            live.push_back(entry);
    }
    return live;
}

qint64 ItemsModel::held(quint64 owner, qint64 itemtype, qint64 now) const
{
    qint64 sum = 0;
    for (const auto& [id, entry] : m_entries) {
        if (entry.owner == owner && entry.itemtype == itemtype && liveAt(entry, now))
            sum += entry.amount;
    }
    return sum;
}

BackpackEntry* ItemsModel::findLive(quint64 owner, qint64 itemid, qint64 now)
{
    const auto found = m_entries.find(itemid);
    if (found == m_entries.end() || found->second.owner != owner || !liveAt(found->second, now))
        return nullptr;
    return &found->second;
}

std::optional<ItemsModel::Failure> ItemsModel::spend(quint64 owner, qint64 itemtype, qint64 amount, qint64 now)
{
    if (held(owner, itemtype, now) < amount)
        return Failure{409, QStringLiteral("物品数量不足")};
    for (auto& [id, entry] : m_entries) {
        if (amount == 0)
            break;
        if (entry.owner != owner || entry.itemtype != itemtype || !liveAt(entry, now))
            continue;
        const qint64 taken = std::min(amount, entry.amount);
        entry.amount -= taken;
        amount -= taken;
    }
    return std::nullopt;
}

std::vector<BackpackEntry> ItemsModel::takeYield(quint64 owner)
{
    std::vector<BackpackEntry> yielded;
    for (const auto& [itemtype, amount] : {std::pair{items::kTicket, kBoxTickets}, std::pair{items::kFlower, kBoxFlowers}}) {
        BackpackEntry entry{0, owner, itemtype, amount, 0, false, items::kFromSystem, 0};
        entry.itemid = addEntry(entry);
        yielded.push_back(entry);
    }
    return yielded;
}

ItemsModel::Outcome<ItemsModel::Used> ItemsModel::use(quint64 owner, UseOf what, qint64 amount, qint64 now)
{
    qint64 itemtype = what.itemtype;
    if (what.itemid > 0) {
        BackpackEntry* entry = findLive(owner, what.itemid, now);
        if (!entry)
            return {std::nullopt, Failure{404, QStringLiteral("没有这个物品")}};
        if (entry->amount < amount)
            return {std::nullopt, Failure{409, QStringLiteral("物品数量不足")}};
        entry->amount -= amount;
        itemtype = entry->itemtype;
    } else if (!findType(itemtype)) {
        return {std::nullopt, Failure{404, QStringLiteral("没有这种物品")}};
    } else if (auto refused = spend(owner, itemtype, amount, now)) {
        return {std::nullopt, *refused};
    }
    Used used;
    if (itemtype == items::kTreasureBox) {
        for (qint64 box = 0; box < amount; ++box) {
            for (BackpackEntry& entry : takeYield(owner))
                used.yielded.push_back(std::move(entry));
        }
    }
    for (BackpackEntry& entry : liveEntries(owner, now)) {
        if (entry.itemtype == itemtype)
            used.left.push_back(std::move(entry));
    }
    return {std::move(used), {}};
}

ItemsModel::Outcome<ItemGift> ItemsModel::give(ItemGift gift, qint64 itemid, QByteArray voice, qint64 now)
{
    BackpackEntry* entry = findLive(gift.giver, itemid, now);
    if (!entry)
        return {std::nullopt, Failure{404, QStringLiteral("没有这个物品")}};
    const ItemType* type = findType(entry->itemtype);
    if (type && type->monopoly == 1 && !entry->whitelisted)
        return {std::nullopt, Failure{403, QStringLiteral("这件物品不能赠送")}};
    if (entry->amount < gift.count)
        return {std::nullopt, Failure{409, QStringLiteral("物品数量不足")}};
    entry->amount -= gift.count;
    if (!voice.isEmpty())
        gift.voiceKey = keepVoice(std::move(voice));
    gift.itemtype = entry->itemtype;
    gift.time = now;
    BackpackEntry delivered{0, gift.receiver, entry->itemtype, gift.count, entry->delTime, false, items::kFromUser, gift.giver};
    delivered.itemid = addEntry(delivered);
    gift.delivered = {delivered};
    addGift(gift);
    return {std::move(gift), {}};
}

void ItemsModel::addGift(ItemGift gift)
{
    m_gifts.push_back(std::move(gift));
}

std::vector<const ItemGift*> ItemsModel::giftsTo(quint64 receiver) const
{
    std::vector<const ItemGift*> received;
    for (const ItemGift& gift : m_gifts) {
        if (gift.receiver == receiver)
            received.push_back(&gift);
    }
    std::stable_sort(received.begin(), received.end(), [](const ItemGift* a, const ItemGift* b) { return a->time > b->time; });
    return received;
}

QString ItemsModel::keepVoice(QByteArray amr)
{
    QString key = SessionStore::randomToken(16);
    while (m_voices.contains(key))
        key = SessionStore::randomToken(16);
    m_voices.insert(key, std::move(amr));
    return key;
}

const QByteArray* ItemsModel::voice(const QString& key) const
{
    const auto found = m_voices.constFind(key);
    return found == m_voices.constEnd() ? nullptr : &found.value();
}

} // namespace devserver::detail
