// The received-wishes screen against the stand-in backend, offscreen with fixed text metrics (20
// characters of 19 points a line): the name box cut to three lines (no wishes, names that fit, an
// overflow, a first name too long alone), the whole list with its load-more row and its next
// page, the box's height from the measured text, refused and failed pages, the tip's birthday
// year, and the received-wish notices settled on opening and handed to the conversation list on
// leaving. Gallery pictures of the list cut short and whole.
#include "BirthdayScreenStage.h"

#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"
#include "message/db/MsgDao.h"
#include "message/db/MsgTable.h"
#include "secondary/core/BirthdayWishesInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace received_wishes_test {

const QString kListPath = u"/ajax/birthday/myblesslist"_s;
constexpr qreal kCharsPerLine = 20;
constexpr qreal kLineHeight = 19;

// 20 characters a line, 19 points each: three lines are 57, the label's height.
qreal fixedMetrics(const QString& text, const QFont&, qreal)
{
    return kLineHeight * std::ceil(qreal(text.size()) / kCharsPerLine);
}

QString text(const QString& key)
{
    return platform::localizedString(key);
}

// A page reply of the names, with the total and the server's day.
QJsonObject page(const QStringList& names, qint64 total, qint64 updateTime = 1773100800 /* 2026-03-10 */)
{
    QJsonArray users;
    qint64 uid = 300000;
    for (const QString& name : names)
        users.append(QJsonObject{{u"uid"_s, ++uid}, {u"username"_s, name}, {u"workid"_s, uid}, {u"addtime"_s, 1}});
    return {{u"code"_s, 200}, {u"msg"_s, u""_s}, {u"total"_s, total}, {u"bless_users"_s, users}, {u"updatetime"_s, updateTime}};
}

QStringList namesOf(int count, const QString& stem = u"同学"_s)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << stem + QString::number(i + 1);
    return names;
}

class ReceivedWishesScreenTest : public BirthdayScreenStage {
protected:
    void SetUp() override
    {
        BirthdayScreenStage::SetUp();
        seen.addObserverExt(u"2103"_s, [this](const platform::Notification& notification) {
            if (const UiNotification* event = UiNotification::from(notification))
                seenPosts.append(event->exData().value<ChatMsgPtr>());
        });
    }
    void TearDown() override
    {
        seen.removeAllObservers();
        BirthdayScreenStage::TearDown();
    }

    void script(int status, const QJsonObject& body) { BirthdayScreenStage::script(kListPath, status, body); }
    // The pages asked for since the test began, as "page/size".
    QStringList pagesAsked()
    {
        QStringList pages;
        for (const auto& request : server().requests())
            if (request.path() == kListPath)
                pages << request.query().queryItemValue(u"page"_s) + u"/"_s + request.query().queryItemValue(u"size"_s);
        return pages;
    }

    // The screen from the registered face, pushed, its first page answered and its notices read.
    ReceivedWishesViewController* open(ReceivedWishesViewController::TextMeasure measure = fixedMetrics)
    {
        const auto face = BirthdayWishesInterface::birthdayWishesInterface();
        auto* screen = dynamic_cast<ReceivedWishesViewController*>(face->createReceivedWishesViewController());
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        screen->setTextMeasure(std::move(measure));
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(eventually([screen] { return !screen->loading() && pendingDispatchCount() == 0; }));
        settle();
        return screen;
    }
    // Scrolls the box a point past the end of its content, as a finger's bounce does, and waits
    // for any page that asks for.
    bool scrollToEnd(ReceivedWishesViewController* screen)
    {
        UIScrollView* box = screen->mScrollViewContent();
        box->setContentOffset(QPointF(0, box->contentSize().height() - box->bounds().height() + 1));
        return eventually([screen] { return !screen->loading() && pendingDispatchCount() == 0; });
    }
    // A received-wish notice (or another application's) as the IM link stores it.
    static ChatMsgPtr storeNotice(qint64 time, quint32 appId = ReceivedWishesViewController::kWishAppId,
                                  const QString& appCode = ReceivedWishesViewController::kWishAppCode)
    {
        auto message = std::make_shared<ChatMsg>();
        message->type = quint32(msg_table::types::kJsonAppMsg);
        message->appId = appId;
        message->appCode = appCode;
        message->friendUid = 10000;
        message->text = u"{\"appid\":%1,\"permcode\":\"%2\",\"msgbody\":\"祝你生日快乐\"}"_s.arg(appId).arg(appCode);
        message->setTime(time);
        EXPECT_TRUE(MsgDao::instance().saveChatMsg(message));
        return message;
    }
    QList<ChatMsgPtr> seenPosts;
    NotificationObservers seen;
};

TEST_F(ReceivedWishesScreenTest, TheShortListShowsTheWholeNamesThatFitThreeLinesThenTheTotalAndTheLookMoreButton)
{
    const QString tail = text(u"ReceivedWishesViewController_tailed_more"_s);
    // Six names of 3 characters: "同学1、同学2、…" is 4 characters a name; a line holds five.
    const QStringList six = namesOf(6);
    const struct {
        const char* what;
        QStringList names;
        qint64 total;
        QString shown;
        bool button;
        qreal boxHeight; // the measured text's height plus 10; 67 after an overflow
    } cases[] = {
        {"no wishes", {}, 0, text(u"ReceivedWishesViewController_lab_text_noWishTip"_s), false,
         fixedMetrics(text(u"ReceivedWishesViewController_lab_text_noWishTip"_s), {}, 300) + 10},
        {"names that fit", six, 6, six.join(u"、"_s), false, 2 * kLineHeight + 10},
        // With the tail "等30人" and its room for the button, the 13th name would reach a fourth line.
        {"an overflow", namesOf(30), 30, namesOf(12).join(u"、"_s) + u"等30人"_s, true, 67},
        {"a first name too long alone", {QString(60, u'长')}, 1, u"等1人"_s, true, 67},
    };
    ASSERT_EQ(platform::format(tail, u"等30人"_s).size(), 8); // the measuring above assumes it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script(200, page(c.names, c.total));
        ReceivedWishesViewController* screen = open();
        ASSERT_TRUE(screen && screen->mLabUserList());
        EXPECT_EQ(screen->mLabUserList()->text(), c.shown);
        EXPECT_EQ(screen->mLabUserList()->numberOfLines(), 3);
        EXPECT_EQ(bool(screen->lookMoreButton()), c.button);
        if (c.button)
            EXPECT_EQ(screen->lookMoreButton()->frame(), QRectF(250, 43, 60, 24));
        EXPECT_EQ(screen->mImvListBg()->frame().height(), c.boxHeight);
        EXPECT_EQ(screen->mScrollViewContent()->frame(), screen->mImvListBg()->frame());
        EXPECT_EQ(screen->totalData(), quint64(c.total));
        EXPECT_FALSE(screen->hasMoreData());
        EXPECT_EQ(screen->loadPage(), 2);
        if (std::string_view(c.what) == "an overflow")
            uikittest::saveGalleryImage(u"received_wishes_short.png"_s);
        ASSERT_TRUE(scrollToEnd(screen)); // the last page came: nothing more is asked
        back();
    }
    EXPECT_EQ(pagesAsked(), QStringList(4, u"1/100"_s));
}

TEST_F(ReceivedWishesScreenTest, TheSeeded150WishesGoFromShortToWholeAndTheSecondPageEndsPaging)
{
    ReceivedWishesViewController* screen = open();
    ASSERT_TRUE(screen && screen->lookMoreButton());
    EXPECT_EQ(screen->mDataArray().size(), 100);
    EXPECT_EQ(screen->totalData(), 150u);
    EXPECT_TRUE(screen->mLabUserList()->text().endsWith(u"等150人"_s));
    EXPECT_EQ(screen->mImvListBg()->frame(), QRectF(0, gNavigationHeaderHeight + 30, 320, 67));

    uikittest::tapView(screen->lookMoreButton());
    settle();
    EXPECT_FALSE(screen->lookMoreButton());
    QStringList names;
    for (const BlessUserModel& record : screen->mDataArray())
        names << record.strUserName;
    EXPECT_EQ(screen->mLabUserList()->text(), names.join(u"、"_s));
    EXPECT_EQ(screen->mLabUserList()->numberOfLines(), 0);
    const qreal height = fixedMetrics(names.join(u"、"_s), {}, 300);
    EXPECT_EQ(screen->mLabUserList()->frame().height(), height);
    EXPECT_EQ(screen->mImvListBg()->frame().height(), 190); // the text is taller than 190
    EXPECT_EQ(screen->mScrollViewContent()->contentSize().height(), height + 10 + 15);
    ASSERT_TRUE(screen->mLoadMoreView());
    EXPECT_FALSE(screen->mLoadMoreView()->isHidden());
    EXPECT_EQ(screen->mLoadMoreView()->frame(), QRectF(0, screen->mLabUserList()->frame().bottom(), 320, 20));
    uikittest::saveGalleryImage(u"received_wishes_full.png"_s);

    ASSERT_TRUE(scrollToEnd(screen));
    EXPECT_EQ(screen->mDataArray().size(), 150);
    EXPECT_FALSE(screen->hasMoreData());
    EXPECT_EQ(screen->loadPage(), 3);
    EXPECT_TRUE(screen->mLoadMoreView()->isHidden());
    names.clear();
    for (const BlessUserModel& record : screen->mDataArray())
        names << record.strUserName;
    EXPECT_EQ(screen->mLabUserList()->text(), names.join(u"、"_s));
    EXPECT_EQ(screen->mScrollViewContent()->contentSize().height(), fixedMetrics(names.join(u"、"_s), {}, 300) + 10);
    EXPECT_EQ(screen->mImvListBg()->frame().height(), 190); // the box keeps its frame

    ASSERT_TRUE(scrollToEnd(screen));
    EXPECT_EQ(pagesAsked(), (QStringList{u"1/100"_s, u"2/100"_s}));
}

TEST_F(ReceivedWishesScreenTest, TheWholeListsBoxFitsItsTextUpTo190AndThenScrolls)
{
    const struct {
        qreal textHeight;
        qreal boxHeight;
    } cases[] = {{185, 195}, {200, 190}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textHeight);
        script(200, page(namesOf(3), 3));
        const qreal height = c.textHeight;
        ReceivedWishesViewController* screen = open([height](const QString&, const QFont&, qreal) { return height; });
        ASSERT_TRUE(screen && screen->lookMoreButton()); // every height overflows three lines
        uikittest::tapView(screen->lookMoreButton());
        EXPECT_EQ(screen->mImvListBg()->frame().height(), c.boxHeight);
        EXPECT_EQ(screen->mScrollViewContent()->frame(), screen->mImvListBg()->frame());
        EXPECT_EQ(screen->mScrollViewContent()->contentSize().height(), c.textHeight + 10); // the last page: no row
        EXPECT_FALSE(screen->mLoadMoreView());
        back();
    }
}

TEST_F(ReceivedWishesScreenTest, AFailedOrRefusedFirstPageIsAToastAndLeavesNoNameBox)
{
    const struct {
        const char* what;
        int status;
        QJsonObject body;
        QString toast;
    } cases[] = {
        {"no reply", 404, {}, text(u"ReceivedWishesViewController_hub_msg_getMyBlessList_failed"_s)},
        {"refused", 200, {{u"code"_s, 500}, {u"msg"_s, u"服务器忙"_s}}, u"服务器忙"_s},
        {"refused without text", 200, {{u"code"_s, 500}, {u"msg"_s, u""_s}}, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script(c.status, c.body);
        ReceivedWishesViewController* screen = open();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(eventually([&c] { return shownToasts().contains(c.toast); })) << shownToasts().join(u"|"_s).toStdString();
        EXPECT_FALSE(screen->mScrollViewContent());
        EXPECT_EQ(screen->loadPage(), 1);
        EXPECT_TRUE(screen->firstLoad());
        EXPECT_TRUE(screen->hasMoreData());
        back();
        ASSERT_TRUE(eventually([] { return shownToasts().isEmpty(); }));
    }
}

TEST_F(ReceivedWishesScreenTest, TheTipNamesTheYearOfTheLatestBirthdayAsOfTheServersDay)
{
    const struct {
        QString birthday;
        int year;
    } cases[] = {
        {u"2001-03-11"_s, 2026}, // a day after the server's 10 March 2026 already counts
        {u"2001-06-01"_s, 2025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birthday.toStdString());
        profile->birthday = c.birthday;
        script(200, page(namesOf(2), 2));
        ReceivedWishesViewController* screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->mLabTipMsg()->text(),
                  platform::format(text(u"ReceivedWishesViewController_lab_text_wishedYou"_s), c.year));
        EXPECT_EQ(screen->mLabTipMsg()->frame(), QRectF(10, gNavigationHeaderHeight, 300, 30));
        back();
    }
}

TEST_F(ReceivedWishesScreenTest, OpeningSettlesTheNoticesAndOnlyLeavingByBackHandsTheNewestToTheList)
{
    storeNotice(100);
    const ChatMsgPtr newest = storeNotice(200);
    storeNotice(300, 11, u"1112"_s); // another application's
    ASSERT_EQ(MsgDao::instance().getUnReadAppMsgCountWithAppId(11, u"1110"_s), 2);

    ReceivedWishesViewController* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(acknowledger->acks(), QStringList{u"all 11/1110"_s});
    EXPECT_EQ(MsgDao::instance().getUnReadAppMsgCountWithAppId(11, u"1110"_s), 0);
    EXPECT_EQ(MsgDao::instance().getUnReadAppMsgCountWithAppId(11, u"1112"_s), 1);
    ASSERT_EQ(screen->lastMsgArray().size(), 1);
    EXPECT_EQ(screen->lastMsgArray().first()->dbId, newest->dbId);

    // Covered by another screen, then uncovered: nothing yet.
    navigation->pushViewController(ZqBaseViewController::create<ZqBaseViewController>(), false);
    settle();
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(seenPosts.isEmpty());

    back();
    ASSERT_EQ(seenPosts.size(), 1);
    ASSERT_TRUE(seenPosts.first());
    EXPECT_EQ(seenPosts.first()->dbId, newest->dbId);
}

TEST_F(ReceivedWishesScreenTest, LeavingWithoutAStoredNoticePostsNothing)
{
    ReceivedWishesViewController* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(acknowledger->acks(), QStringList{u"all 11/1110"_s});
    EXPECT_TRUE(screen->lastMsgArray().isEmpty());
    back();
    EXPECT_TRUE(seenPosts.isEmpty());
}

} // namespace received_wishes_test
