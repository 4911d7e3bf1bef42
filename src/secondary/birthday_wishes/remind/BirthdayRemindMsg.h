#pragma once

#include "secondary/birthday_wishes/model/BirthRemindList.h"

#include "message/ChatMsg.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>

// The daily birthday reminders of the current user: the server's remind list, at most once a day
// per user, turned into application messages of the birthday application (11, "1111"): one
// stored message per person whose birthday is on the list's day (or, for those the list marks,
// five days after it), and one summary naming them all that becomes the latest message of the
// birthday row of the conversation list (event 1903, not stored).
//
// Runs go one at a time on a serial queue of their own, through the counted dispatch (so a logout
// waits for a run under way): two runs started together (the conversation list and the
// application coming back on a new day) make one request and one set of messages. A run checks
// the remembered day before its request and again with the list's day after it, and remembers
// that day before it stores anything. The remembered day of each user is the user default
// "BirthdayRemindLastTime" (a dictionary keyed by md5String16 of the decimal user id), which
// survives restarts and logouts.
//
// One per process, made on first use and never released.
class BirthdayRemindMsg {
public:
    static inline const QString kLastRemindTimeKey = QStringLiteral("BirthdayRemindLastTime");
    static constexpr quint32 kBirthdayAppId = 11;
    static inline const QString kBirthdayRemindAppCode = QStringLiteral("1111");
    // The birthday is on the list's day.
    static inline const QString kTodaySentence = QStringLiteral("今天是@%@ 的生日，TA正在期待您的祝福，快去问候一声吧！");
    // The birthday is five days after the list's day (its month and day, then the name).
    static inline const QString kFiveDaysAheadSentence = QStringLiteral("五天后（%td月%td日）是@%@ 的生日，记得准备生日礼物哦。");

    // The single instance; the first call subscribes it to "EnterForegroundAndCrossDay", which
    // starts a run. Any thread.
    static BirthdayRemindMsg& sharedBirthdayRemindMsg();

    BirthdayRemindMsg(const BirthdayRemindMsg&) = delete;
    BirthdayRemindMsg& operator=(const BirthdayRemindMsg&) = delete;

    // Queues a run and returns at once. Any thread.
    void getBirthdayRemindList();
    void notifyEnterForegroundAndCrossDay(const platform::Notification& notification);

    // The server time (seconds since 1970) of the remind list last turned into messages; 0 until
    // a run got that far in this process.
    std::uint64_t lastUpdateTime() const { return m_lastUpdateTime.load(); }

    // --- The steps of a run (the run's queue; any thread in tests) ---

    // Whether the current user's remembered reminder time falls on the date's calendar day in the
    // device's time zone; false when none is remembered.
    static bool isDateReminded(const QDateTime& date);
    // Writes the current user's entry of "BirthdayRemindLastTime" (the other users' stay) and
    // writes the defaults through at once.
    static void saveLastRemindTime(std::uint64_t seconds);
    // A reminder message to the current user with the body as its envelope's "msgbody", at
    // lastUpdateTime(), decoded once so that it has its display text.
    ChatMsgPtr makeChatMs(const QString& body) const;
    // The body of one person's reminder: {"content": sentence, "uid": the id in decimal, "name"}.
    static QString reminderBody(const QString& sentence, std::uint64_t uid, const QString& name);
    // Stores the reminder of one person (sentence, id, name) in table `msg`, which announces it
    // (event 1600); false when the store refused it.
    bool saveMsg(const QString& sentence, std::uint64_t uid, const QString& name) const;
    // Hands the summary to the conversation list's birthday row (event 1903, status 200, the
    // message as extra data), on the calling thread.
    void sendRecentListChatMsg(const QString& summary) const;
    // A run's work once the server gave its list (code 200): unless the list's day is reminded
    // already, remembers it, stores the reminders of the qualifying people and hands on the
    // summary.
    void remindWithList(const BirthRemindList& list);

private:
    BirthdayRemindMsg();

    // One run, on m_queue.
    void remind();

    platform::DispatchQueuePtr m_queue;
    std::atomic<std::uint64_t> m_lastUpdateTime{0};
    platform::ObserverToken m_crossDayObservation; // last: no notice arrives while the rest goes
};
