#pragma once

#include <QString>

#include <memory>

// A group or a discussion the user can see: the fields the group service returns, and the
// classifications the rest of the system switches on, all derived from the server category
// (`dwType`): the IM group type of the IM link, the display type that sorts groups into the
// lists of the group screens, and the priority in local search results.
//
// Server categories: 1, 2, 3 ordinary groups; 4 department group; 5, 6, 263, 264, 265, 267, 268
// class kinds; 3840, 3841 further group kinds; 3842 discussion; 3843 the marker the group store
// writes into the row of a removed group; 0 none.
class GroupInfo {
public:
    static constexpr quint32 kCreatedGroupCategory = 2;
    static constexpr quint32 kDiscussionCategory = 3842;
    static constexpr quint32 kRemovedCategory = 3843;
    // IM group types.
    static constexpr qint32 kDiscussionImsType = 2;
    static constexpr qint32 kRemovedImsType = 0x10000000;
    // Display types.
    static constexpr qint32 kDispGroup = 1;
    static constexpr qint32 kDispDeptGroup = 2;
    static constexpr qint32 kDispClassGroup = 3;
    static constexpr qint32 kDispImsOnly = 4;
    static constexpr qint32 kDispDiscussion = 5;
    static constexpr qint32 kDispOther = 6;

    // The text key under which the group is known everywhere (store rows, IM login,
    // conversation rows, per-group settings): the decimal id, "%tu-u" for the group of a whole
    // unit (id equal to its unit id, not 0). A key set from outside stays, except for that
    // rewrite. Stored back.
    QString stringGid();
    void setStrGid(const QString& key) { m_strGid = key; }

    // The IM group type of the server category.
    qint32 groupImsType() const;
    // The display type of the server category.
    qint32 groupDispType() const;
    // The display type's name for the user ("" for the kinds no list shows).
    QString groupDispTypeName() const;
    // The display type of an IM group type, where only that is at hand (system messages,
    // conversation rows, IM notices). Not the same as groupDispType() for every category: a
    // class group's IM type 10 gives 2 here.
    static qint32 groupImsTypeToDispType(qint32 imsType);
    // Sort key of local search results, smaller first: club, group, department or class
    // group, discussion, anything else.
    quint64 searchResultPriority() const;
    bool isClubGroup() const { return dwClub == 1; }

    // Same group id and same category: a set of records is a set of (gid, category) pairs.
    bool operator==(const GroupInfo& other) const { return dwGid == other.dwGid && dwType == other.dwType; }
    quint64 hash() const { return dwGid; }

    quint32 dwGid = 0;
    // Server category (the store's column `category`).
    quint32 dwType = 0;
    quint32 dwLevel = 0;
    quint64 dwMemberNum = 0;
    // 0 a request must be verified, 1 anyone may join, 2 nobody may join.
    quint32 dwJoinPerm = 0;
    quint32 dwViewPerm = 0;
    quint64 dwCreatorId = 0;
    quint32 dwUpdateTime = 0;
    QString strName;
    QString strIntroduction;
    QString strNotice;
    quint32 dwIsService = 0;
    quint32 dwUpdateTime2 = 0;
    quint32 dwProject = 0;
    // The store never answers a group whose video type is not 0.
    quint32 dwVideoType = 0;
    // Whether the login user is a member (the IM link logs in to joined groups only).
    bool bIsAlreadyJoin = true;
    quint32 dwDeptId = 0;
    quint32 dwUnitId = 0;
    quint32 dwClassId = 0;
    // 1 marks a club group.
    quint32 dwClub = 0;
    // Phonetic spellings of the name, searched locally; null when the server gave none.
    QString spell1;
    QString spell2;

private:
    QString m_strGid;
};

using GroupInfoPtr = std::shared_ptr<GroupInfo>;

// Hashes a record as its equality compares it, for sets of (gid, category).
inline size_t qHash(const GroupInfo& group, size_t seed = 0)
{
    return ::qHash(group.hash(), seed);
}
