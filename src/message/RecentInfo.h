#pragma once

#include "message/MsgBase.h"

#include "platform/NotificationCenter.h"
#include "platform/ObservableProperty.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class ChatMsg;
class GroupMsg;
class SysMsg;

// One row of the conversation list: a friend, a group or discussion, the system notices, one
// application's messages or a public-service account. The key, type, time, summary and pin
// time are stored in table `recent` (RecentDao); the unread count, name, avatar and the last
// message are rebuilt by the list.
//
// The row follows its last message: a change of the message's send state is copied into the
// row, a change of its time moves the row's time and queues a save on "global_serial_queue".
// Both run on the thread that changed the message. The row's time and send state are
// observable in turn, for the cell that shows the row.
class RecentInfo : public std::enable_shared_from_this<RecentInfo> {
public:
    // A field written from any thread whose changes can be watched: reads and writes as the
    // plain value; once a first observer came, every write calls the observers with the new and
    // the old value, on the writing thread. A list holds thousands of rows and only the few
    // shown are watched, so the observers' centre is made at the first observation, not with
    // the row; until then a write only stores the value.
    template<typename T>
    class Observed {
    public:
        explicit Observed(T initial = T())
            : m_value(initial)
        {
        }
        Observed(const Observed&) = delete;
        Observed& operator=(const Observed&) = delete;
        Observed& operator=(T value)
        {
            if (platform::ObservableProperty<T>* watched = m_watched.load(std::memory_order_acquire)) {
                watched->setValue(value);
                return *this;
            }
            std::unique_lock lock(m_watchMutex);
            // A first observation may have come meanwhile: it then holds the value.
            if (platform::ObservableProperty<T>* watched = m_watched.load(std::memory_order_relaxed)) {
                lock.unlock();
                watched->setValue(value);
                return *this;
            }
            m_value.store(value, std::memory_order_release);
            return *this;
        }
        operator T() const { return load(); }
        T load() const
        {
            if (const platform::ObservableProperty<T>* watched = m_watched.load(std::memory_order_acquire))
                return watched->value();
            return m_value.load(std::memory_order_acquire);
        }
        [[nodiscard]] platform::ObserverToken observe(typename platform::ObservableProperty<T>::Callback callback)
        {
            platform::ObservableProperty<T>* watched = m_watched.load(std::memory_order_acquire);
            if (!watched) {
                std::lock_guard lock(m_watchMutex);
                if (!m_watchers)
                    m_watchers = std::make_unique<platform::ObservableProperty<T>>(m_value.load(std::memory_order_relaxed));
                watched = m_watchers.get();
                m_watched.store(watched, std::memory_order_release);
            }
            return watched->observe(std::move(callback));
        }

    private:
        // The value until the first observation; from then on the property holds it.
        std::atomic<T> m_value;
        std::mutex m_watchMutex; // guards making m_watchers against the writes before it
        std::unique_ptr<platform::ObservableProperty<T>> m_watchers; // made once, kept for the row's life
        std::atomic<platform::ObservableProperty<T>*> m_watched = nullptr; // m_watchers once made
    };

    // Conversation-row types.
    enum Type : quint32 {
        FriendRow = 4000,
        GroupRow = 4001,
        SystemRow = 4002,
        AppRow = 4003,
        // Public-service accounts of kind 2 and of kind 1.
        PublicServiceRow = 4004,
        PublicServiceKind1Row = 4005,
    };

    // A row with the current time.
    RecentInfo();
    RecentInfo(const RecentInfo&) = delete;
    RecentInfo& operator=(const RecentInfo&) = delete;

    // A friend's row ("%llu" of the friend) or, for an application message, the application's
    // ("%tu_%@" of its id and code). Unread 1 unless the current user sent it.
    static std::shared_ptr<RecentInfo> initWithChatMsg(const ChatMsg& message);
    static std::shared_ptr<RecentInfo> initWithGroupMsg(const GroupMsg& message);
    static std::shared_ptr<RecentInfo> initWithSysMsg(const SysMsg& message);

    // Rows are one conversation when their type and key are.
    bool isEqual(const RecentInfo& other) const { return dwType == other.dwType && strUid == other.strUid; }

    // Makes the message the row's last message and follows its send state and time.
    void updateMessage(const MsgBasePtr& message);

    qint32 nRid = 0;
    QString strUid = QStringLiteral("");
    quint32 dwType = 0;
    // Whole seconds since 1970, of the last message (set from its thread when it changes).
    Observed<quint32> dwTime;
    // Local clock time at which the row was last made from a message.
    quint32 dwLocalTime = 0;
    QString strDetail = QStringLiteral("");
    quint32 dwAppId = 0;
    QString sAppCode = QStringLiteral("");
    // Pin time; 0 not pinned.
    quint32 stickTime = 0;
    quint64 uNofityNum = 0;
    qint32 groupImsType = 0;
    QString name = QStringLiteral("");
    quint32 dwSysAvatar = 0;
    // The last message's send state (set from its thread when it changes).
    Observed<qint32> sendStatus{0};
    quint64 msgDBId = 0;
    // Whether sendStatus and msgDBId come from the store yet. A long list reads them for the rows
    // its first screen shows and the rest when their cells are made; a row made from a message
    // knows them from the start.
    enum class StoredStatus : int { Known, Unknown, Asked };
    std::atomic<StoredStatus> storedStatus{StoredStatus::Known};
    MsgBasePtr msg;

private:
    platform::ObserverToken m_sendStatusObservation;
    platform::ObserverToken m_timeObservation;
};

using RecentInfoPtr = std::shared_ptr<RecentInfo>;
