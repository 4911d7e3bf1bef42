#pragma once

#include <QString>

#include <memory>

// A group or a discussion the user can see, as far as the messages read it: its ids, server
// category and name. The category decides the IM group type the IM link uses.
class GroupInfo {
public:
    // Server categories the messages tell apart.
    static constexpr quint32 kDiscussionCategory = 3842;
    // IM group types.
    static constexpr qint32 kDiscussionImsType = 2;

    // The text key under which the group is known everywhere (store rows, IM login,
    // conversation rows): the decimal id, "%tu-u" for the group of a whole unit (id equal to
    // its unit id). A key set from outside stays, except for that rewrite. Stored back.
    QString stringGid();
    void setStrGid(const QString& key) { m_strGid = key; }
    // The IM group type of the server category.
    qint32 groupImsType() const;
    // The display kind the settings screens take, of an IM group type.
    static qint32 groupImsTypeToDispType(qint32 imsType);
    qint32 groupDispType() const { return groupImsTypeToDispType(groupImsType()); }

    quint32 dwGid = 0;
    // Server category.
    quint32 dwType = 0;
    quint32 dwUnitId = 0;
    QString strName;
    // Whether the user has joined it (the IM link logs in to joined groups only).
    bool bIsAlreadyJoin = false;

private:
    QString m_strGid;
};

using GroupInfoPtr = std::shared_ptr<GroupInfo>;
