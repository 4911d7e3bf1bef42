#include "devserver/core/detail/FriendGroups.h"

#include <algorithm>

namespace devserver::detail {

namespace {

const std::vector<FriendMembership> kNoMemberships;

} // namespace

std::vector<FriendGroup> FriendGroups::groups(quint64 owner) const
{
    std::vector<FriendGroup> all{{kDefaultGroup, kDefaultGroupName}};
    const auto book = m_books.constFind(owner);
    if (book != m_books.constEnd())
        all.insert(all.end(), book->named.begin(), book->named.end());
    return all;
}

const std::vector<FriendMembership>& FriendGroups::memberships(quint64 owner) const
{
    const auto book = m_books.constFind(owner);
    return book == m_books.constEnd() ? kNoMemberships : book->memberships;
}

bool FriendGroups::hasGroup(quint64 owner, quint32 tagid) const
{
    const auto all = groups(owner);
    return std::any_of(all.begin(), all.end(), [tagid](const FriendGroup& group) { return group.tagid == tagid; });
}

bool FriendGroups::nameTaken(const Book& book, const QString& name, quint32 except)
{
    if (name == kDefaultGroupName)
        return true;
    return std::any_of(book.named.begin(), book.named.end(),
                       [&](const FriendGroup& group) { return group.tagid != except && group.name == name; });
}

std::optional<quint32> FriendGroups::add(quint64 owner, const QString& name)
{
    Book& book = m_books[owner];
    if (nameTaken(book, name, kDefaultGroup))
        return std::nullopt;
    const quint32 tagid = book.nextTagid++;
    book.named.push_back(FriendGroup{tagid, name});
    return tagid;
}

FriendGroups::Outcome FriendGroups::applyOne(Book& book, const TagOperation& operation)
{
    const auto group = std::find_if(book.named.begin(), book.named.end(),
                                    [&](const FriendGroup& named) { return named.tagid == operation.tagid; });
    if (group == book.named.end())
        return Outcome::NoSuchGroup;
    if (operation.kind == TagOperation::Rename) {
        if (nameTaken(book, operation.name, operation.tagid))
            return Outcome::NameTaken;
        group->name = operation.name;
        return Outcome::Done;
    }
    book.named.erase(group);
    std::vector<FriendMembership> kept;
    for (const FriendMembership& membership : book.memberships) {
        const FriendMembership moved{kDefaultGroup, membership.uid};
        if (membership.tagid != operation.tagid)
            kept.push_back(membership);
        else if (std::none_of(book.memberships.begin(), book.memberships.end(), [&](const FriendMembership& other) {
                     return other.tagid == kDefaultGroup && other.uid == membership.uid;
                 }))
            kept.push_back(moved);
    }
    book.memberships = std::move(kept);
    return Outcome::Done;
}

FriendGroups::Outcome FriendGroups::rename(quint64 owner, quint32 tagid, const QString& name)
{
    return apply(owner, {TagOperation{TagOperation::Rename, tagid, name}});
}

FriendGroups::Outcome FriendGroups::remove(quint64 owner, quint32 tagid)
{
    return apply(owner, {TagOperation{TagOperation::Delete, tagid, {}}});
}

FriendGroups::Outcome FriendGroups::apply(quint64 owner, const QList<TagOperation>& operations)
{
    // Tried on a copy, so a failing operation leaves the earlier ones undone.
    Book trial = m_books.value(owner);
    for (const TagOperation& operation : operations) {
        const Outcome outcome = applyOne(trial, operation);
        if (outcome != Outcome::Done)
            return outcome;
    }
    m_books[owner] = std::move(trial);
    return Outcome::Done;
}

void FriendGroups::file(quint64 owner, quint64 uid, quint32 tagid)
{
    Book& book = m_books[owner];
    const bool filed = std::any_of(book.memberships.begin(), book.memberships.end(),
                                   [&](const FriendMembership& membership) { return membership.tagid == tagid && membership.uid == uid; });
    if (!filed)
        book.memberships.push_back(FriendMembership{tagid, uid});
}

int FriendGroups::unfile(quint64 owner, quint64 uid)
{
    const auto book = m_books.find(owner);
    if (book == m_books.end())
        return 0;
    return int(std::erase_if(book->memberships, [uid](const FriendMembership& membership) { return membership.uid == uid; }));
}

void FriendGroups::move(quint64 owner, quint64 uid, quint32 tagid)
{
    unfile(owner, uid);
    file(owner, uid, tagid);
}

} // namespace devserver::detail
