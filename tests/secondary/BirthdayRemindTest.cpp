// The daily birthday reminders against the stand-in backend on the virtual clock: the remind list
// turned into stored application messages 11/"1111" (the last entry first, one time) and one
// summary event 1903 in list order; who qualifies (on the day, five days ahead for type 1 only,
// unreadable birthdays); the remembered day (per user, the server's, written before anything is
// stored, nothing after a failed list); runs started together making one request; and names with
// quotes and backslashes read back whole by the message screen's parser.
#include "BirthdayRemindStage.h"

#include "secondary/birthday_wishes/remind/BirthdayRemindMsg.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include "foundation/category/StringExt.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentBirthdayRemind.h"
#include "message/db/MsgDao.h"
#include "user/core/CurUserInfo.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct RemindEntry {
    qint64 uid;
    QString name;
    int type;
    QString birthday; // "yyyyMMdd"
};

class BirthdayRemindTest : public BirthdayRemindStage {
protected:
    // The device's day on the virtual clock, and a birthday `days` after it as the list writes it.
    QDate today() const { return clock->now().date(); }
    QString birthdayIn(qint64 days) const { return today().addDays(days).toString(u"yyyyMMdd"_s); }
    qint64 serverTime(qint64 days = 0) const { return clock->now().addDays(days).toSecsSinceEpoch(); }

    void scriptList(const QList<RemindEntry>& entries, qint64 updateTime)
    {
        QJsonArray users;
        for (const RemindEntry& entry : entries)
            users.append(QJsonObject{{u"uid"_s, entry.uid}, {u"type"_s, entry.type}, {u"username"_s, entry.name},
                                     {u"workid"_s, entry.uid}, {u"birthday"_s, entry.birthday}});
        script(kRemindListPath, 200,
               {{u"code"_s, 200}, {u"msg"_s, u""_s}, {u"remind_users"_s, users}, {u"updatetime"_s, updateTime}});
    }
    bool run()
    {
        BirthdayWishesInterface::birthdayWishesInterface()->getBirthdayRemindList();
        return settleRuns();
    }
    // The stored reminders in the order they were inserted.
    static QList<ChatMsgPtr> stored()
    {
        QList<ChatMsgPtr> rows = MsgDao::instance().getLastAppMsgs(11, u"1111"_s, 100);
        std::sort(rows.begin(), rows.end(), [](const ChatMsgPtr& a, const ChatMsgPtr& b) { return a->dbId < b->dbId; });
        return rows;
    }
    static std::shared_ptr<MessageContentBirthdayRemind> reminderOf(const ChatMsgPtr& row)
    {
        ChatMsgProcess::parseAppMsg(row, ChatMsgProcess::appTypeFromAppid(row->appId, row->appCode));
        return std::dynamic_pointer_cast<MessageContentBirthdayRemind>(row->content);
    }
    static QVariantMap remembered()
    {
        return platform::UserDefaults::standardUserDefaults().objectForKey(BirthdayRemindMsg::kLastRemindTimeKey).toMap();
    }
    static QString keyOf(quint64 uid) { return md5String16(QString::number(uid)); }
};

QString todayReminderSentence(const QString& name)
{
    return u"今天是@"_s + name + u" 的生日，TA正在期待您的祝福，快去问候一声吧！"_s;
}

QString aheadReminderSentence(const QDate& birthday, const QString& name)
{
    return u"五天后（%1月%2日）是@"_s.arg(birthday.month()).arg(birthday.day()) + name + u" 的生日，记得准备生日礼物哦。"_s;
}

} // namespace

TEST_F(BirthdayRemindTest, ThreePeopleGiveOneSummaryInListOrderAndRemindersStoredLastFirstAtOneTime)
{
    const qint64 updateTime = serverTime();
    scriptList({{300001, u"A"_s, 0, birthdayIn(0)}, {300002, u"B"_s, 1, birthdayIn(5)}, {300003, u"C"_s, 0, birthdayIn(0)}},
               updateTime);
    ASSERT_TRUE(run());

    const QList<ChatMsgPtr> rows = stored();
    ASSERT_EQ(rows.size(), 3);
    const struct {
        quint64 uid;
        QString name;
        QString sentence;
    } expected[] = {
        {300003, u"C"_s, todayReminderSentence(u"C"_s)},
        {300002, u"B"_s, aheadReminderSentence(today().addDays(5), u"B"_s)},
        {300001, u"A"_s, todayReminderSentence(u"A"_s)},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        const ChatMsgPtr& row = rows[i];
        EXPECT_EQ(row->time(), quint32(updateTime));
        EXPECT_EQ(row->type, 100u);
        EXPECT_EQ(row->subType, 1u);
        EXPECT_EQ(row->appId, 11u);
        EXPECT_EQ(row->appCode, u"1111"_s);
        EXPECT_EQ(row->toUid, kZhangLei);
        EXPECT_EQ(row->fromUid, 0u);
        EXPECT_TRUE(row->isAck);
        EXPECT_EQ(row->decodeText, expected[i].sentence) << "decoded once before storing";
        const auto reminder = reminderOf(row);
        ASSERT_TRUE(reminder);
        EXPECT_EQ(reminder->uid, expected[i].uid);
        EXPECT_EQ(reminder->name, expected[i].name);
        EXPECT_EQ(reminder->content, expected[i].sentence);
    }

    ASSERT_EQ(announced.size(), 1);
    const ChatMsgPtr summary = announced.first();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->decodeText, u"A，B，C生日"_s);
    EXPECT_EQ(summary->dbId, 0u) << "the summary is not stored";
    EXPECT_EQ(summary->fromUid, 0u) << "no sender: the row counts it unread";
    EXPECT_EQ(summary->appId, 11u);
    EXPECT_EQ(summary->appCode, u"1111"_s);
    EXPECT_EQ(summary->time(), quint32(updateTime));
    EXPECT_EQ(BirthdayRemindMsg::sharedBirthdayRemindMsg().lastUpdateTime(), quint64(updateTime));
}

TEST_F(BirthdayRemindTest, OnlyTheDayAndTypeOneFiveDaysAheadQualify)
{
    const struct {
        const char* what;
        RemindEntry entry;
        QString sentence; // empty: no reminder
    } cases[] = {
        {"type 0 on the day", {300001, u"今天甲"_s, 0, birthdayIn(0)}, todayReminderSentence(u"今天甲"_s)},
        {"type 1 on the day", {300002, u"今天乙"_s, 1, birthdayIn(0)}, todayReminderSentence(u"今天乙"_s)},
        {"type 1 five days ahead", {300003, u"五天丙"_s, 1, birthdayIn(5)}, aheadReminderSentence(today().addDays(5), u"五天丙"_s)},
        {"type 0 five days ahead", {300004, u"五天丁"_s, 0, birthdayIn(5)}, {}},
        {"type 1 four days ahead", {300005, u"四天戊"_s, 1, birthdayIn(4)}, {}},
        {"yesterday", {300006, u"昨天己"_s, 0, birthdayIn(-1)}, {}},
        {"another year's same day", {300007, u"旧年庚"_s, 0, today().addYears(-20).toString(u"yyyyMMdd"_s)},
         todayReminderSentence(u"旧年庚"_s)},
        {"a dashed birthday", {300008, u"横线辛"_s, 0, today().toString(u"yyyy-MM-dd"_s)}, {}},
        {"no birthday", {300009, u"空白壬"_s, 0, u""_s}, {}},
    };
    QList<RemindEntry> entries;
    for (const auto& c : cases)
        entries.append(c.entry);
    scriptList(entries, serverTime());
    ASSERT_TRUE(run());

    QHash<quint64, QString> sentences;
    for (const ChatMsgPtr& row : stored()) {
        const auto reminder = reminderOf(row);
        ASSERT_TRUE(reminder);
        sentences.insert(reminder->uid, reminder->content);
    }
    QStringList summaryNames;
    for (const auto& c : cases) {
        EXPECT_EQ(sentences.value(quint64(c.entry.uid)), c.sentence) << c.what;
        if (!c.sentence.isEmpty())
            summaryNames.append(c.entry.name);
    }
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first()->decodeText, summaryNames.join(u"，"_s) + u"生日"_s);
}

TEST_F(BirthdayRemindTest, TheSeededDayIsRemindedOncePerUserAndASecondRunThatDayAsksNothing)
{
    ASSERT_TRUE(run());
    ASSERT_EQ(count(kRemindListPath), 1);
    // 王刚's birthday is the backend's day, 陈秀英's five days after it.
    const QList<ChatMsgPtr> first = stored();
    QStringList names;
    for (const ChatMsgPtr& row : first)
        names << reminderOf(row)->name;
    EXPECT_TRUE(names.contains(u"王刚"_s)) << names.join(u","_s).toStdString();
    EXPECT_TRUE(names.contains(u"陈秀英"_s)) << names.join(u","_s).toStdString();
    ASSERT_EQ(announced.size(), 1);
    const qint64 day = remembered().value(keyOf(kZhangLei)).toLongLong();
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(day).date(), today());

    ASSERT_TRUE(run());
    EXPECT_EQ(count(kRemindListPath), 1) << "the day is reminded: no request";
    EXPECT_EQ(stored().size(), first.size());
    EXPECT_EQ(announced.size(), 1);

    // 王刚 on the same device that day: his own reminders, and 张磊's day stays remembered.
    ASSERT_TRUE(signIn(100002, u"2021110102@1001"_s, u"tv100002"_s));
    ASSERT_TRUE(run());
    EXPECT_EQ(count(kRemindListPath), 2);
    EXPECT_EQ(remembered().value(keyOf(kZhangLei)).toLongLong(), day);
    EXPECT_TRUE(remembered().contains(keyOf(100002)));
    ASSERT_TRUE(run());
    EXPECT_EQ(count(kRemindListPath), 2);
}

TEST_F(BirthdayRemindTest, TheServersDayIsTheOneRemembered)
{
    // The server still on yesterday: the device's day passes the first check, yesterday is
    // remembered, and the next run asks again only to find yesterday reminded.
    const qint64 yesterday = serverTime(-1);
    scriptList({{300001, u"甲"_s, 0, birthdayIn(-1)}}, yesterday);
    ASSERT_TRUE(run());
    EXPECT_EQ(remembered().value(keyOf(kZhangLei)).toLongLong(), yesterday);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(reminderOf(stored().first())->content, todayReminderSentence(u"甲"_s)) << "on the server's day";

    scriptList({{300001, u"甲"_s, 0, birthdayIn(-1)}}, yesterday);
    ASSERT_TRUE(run());
    EXPECT_EQ(count(kRemindListPath), 2);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(announced.size(), 1);
}

TEST_F(BirthdayRemindTest, AListWithoutAQualifyingEntryStillMarksTheDay)
{
    scriptList({{300001, u"甲"_s, 0, birthdayIn(2)}}, serverTime());
    ASSERT_TRUE(run());
    EXPECT_TRUE(remembered().contains(keyOf(kZhangLei)));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(announced.isEmpty());
}

TEST_F(BirthdayRemindTest, AFailedListRemembersNothingAndTheNextRunAsksAgain)
{
    const struct {
        const char* what;
        int status;
        QJsonObject body;
    } cases[] = {
        {"HTTP 500", 500, {{u"msg"_s, u"忙"_s}}},
        {"code 500", 200, {{u"code"_s, 500}, {u"msg"_s, u"忙"_s}, {u"updatetime"_s, serverTime()}}},
        {"an empty object", 200, {}},
    };
    int asked = 0;
    for (const auto& c : cases) {
        script(kRemindListPath, c.status, c.body);
        ASSERT_TRUE(run()) << c.what;
        EXPECT_EQ(count(kRemindListPath), ++asked) << c.what;
        EXPECT_FALSE(remembered().contains(keyOf(kZhangLei))) << c.what;
        EXPECT_TRUE(stored().isEmpty()) << c.what;
        EXPECT_TRUE(announced.isEmpty()) << c.what;
    }
}

TEST_F(BirthdayRemindTest, RunsStartedTogetherMakeOneRequestAndOneSetOfMessages)
{
    control(u"/control/birthdays"_s, {{u"latencyMs"_s, 300}});
    const auto face = BirthdayWishesInterface::birthdayWishesInterface();
    face->getBirthdayRemindList();
    platform::NotificationCenter::defaultCenter().post(u"EnterForegroundAndCrossDay"_s);
    face->getBirthdayRemindList();
    ASSERT_TRUE(settleRuns());
    EXPECT_EQ(count(kRemindListPath), 1);
    EXPECT_EQ(announced.size(), 1);
    QList<quint64> uids;
    for (const ChatMsgPtr& row : stored()) {
        EXPECT_FALSE(uids.contains(reminderOf(row)->uid)) << "each person once";
        uids.append(reminderOf(row)->uid);
    }
    EXPECT_FALSE(uids.isEmpty());
}

TEST_F(BirthdayRemindTest, NamesWithQuotesAndBackslashesReadBackWhole)
{
    const QList<RemindEntry> entries = {
        {300001, u"王\"刚"_s, 0, birthdayIn(0)},
        {300002, u"a\\b\\"_s, 0, birthdayIn(0)},
        {300003, u"x\",\"uid\":\"1"_s, 1, birthdayIn(5)},
        {300004, u"{\"name\":\"伪\"}"_s, 0, birthdayIn(0)},
    };
    scriptList(entries, serverTime());
    ASSERT_TRUE(run());
    QHash<quint64, std::shared_ptr<MessageContentBirthdayRemind>> read;
    for (const ChatMsgPtr& row : stored())
        read.insert(reminderOf(row)->uid, reminderOf(row));
    QStringList names;
    for (const RemindEntry& entry : entries) {
        SCOPED_TRACE(entry.name.toStdString());
        const auto reminder = read.value(quint64(entry.uid));
        ASSERT_TRUE(reminder);
        EXPECT_EQ(reminder->name, entry.name);
        EXPECT_TRUE(reminder->content.contains(u"@"_s + entry.name + u" 的生日"_s));
        names << entry.name;
    }
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first()->decodeText, names.join(u"，"_s) + u"生日"_s);
}
