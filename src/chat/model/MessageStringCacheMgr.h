#pragma once

#include "platform/NotificationCenter.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

// The unsent texts of the conversations, by conversation key (a peer's id in decimal, a group
// id, a public-service account id), in memory for the whole process. Emptied at logout, so no
// unsent text survives a change of user. Main thread only.
class MessageStringCacheMgr {
public:
    static MessageStringCacheMgr& instance();

    // Stores a non-empty text under a non-empty key (an empty key is ignored, the same text
    // leaves the entry alone); an empty text removes the key.
    void addMessageString(const QString& text, const QString& key);
    // The text under the key; nothing when there is none or the value is not a text.
    std::optional<QString> messageForKey(const QString& key) const;
    void removeMessageForKey(const QString& key);
    void removeMessageForKeys(const QStringList& keys);
    void removeAllMessage();

    QVariantMap& dicMessageString() { return m_dicMessageString; }
    void setDicMessageString(const QVariantMap& dictionary) { m_dicMessageString = dictionary; }

private:
    MessageStringCacheMgr();
    ~MessageStringCacheMgr();

    QVariantMap m_dicMessageString;
    platform::ObserverToken m_logout;
};
