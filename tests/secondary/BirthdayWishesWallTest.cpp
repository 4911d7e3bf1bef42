// The birthday wall and its cards over a fixture list, offscreen: each card's layout by its
// record (another user's, the user's own, without a department, wished or not, with or without
// wishes), the three columns of 104-point cards, the records found by user and by identity,
// reuse while a long wall scrolls, and the card's events reaching the wall's delegate.
#include "secondary/birthday_wishes/view/BirthdayWishesWall.h"

#include "shell/core/InterfaceFactory.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"
#include "uikittest/UIKitTestSupport.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/Bundle.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kWallOwner = 100001;

BirthUserModelPtr wallRecord(qint64 uid, const QString& name, const QString& dept, qint64 count, qint16 blessed)
{
    auto user = std::make_shared<BirthUserModel>();
    user->qwUid = uid;
    user->strUserName = name;
    user->strDeptName = dept;
    user->qwBlessCount = count;
    user->swIsBlessed = blessed;
    return user;
}

// What a wall tells its delegate, in order.
struct RecordingWallDelegate : BirthdayWishesWallDelegate {
    QStringList events;
    void didSelectWithUser(BirthdayWishesWall*, const BirthUserModelPtr& user) override
    {
        events << u"select %1"_s.arg(user->qwUid);
    }
    void didSendGift(BirthdayWishesWall*, BirthdayWishesWallCell* cell) override
    {
        events << u"gift %1"_s.arg(cell->birthUser()->qwUid);
    }
    void didSendWish(BirthdayWishesWall*, BirthdayWishesWallCell* cell) override
    {
        events << u"wish %1"_s.arg(cell->birthUser()->qwUid);
    }
};

class BirthdayWishesWallTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        UserInterface::registerInterface(InterfaceFactory::factory());
        CurUserInfo::instance().setQwUid(kWallOwner);
        wall = new BirthdayWishesWall(QRectF(0, 0, 320, 460));
        wall->setWallDelegate(&delegate);
        window->addSubview(wall);
    }
    void TearDown() override
    {
        wall->setWallDelegate(nullptr);
        CurUserInfo::instance().setQwUid(0);
        UIKitTest::TearDown();
        UIImage::setResourceFolder({});
        platform::Bundle::setMainResourcePath({});
    }

    BirthdayWishesWallCell* cardOf(const BirthUserModelPtr& user) const { return wall->findInVisibleCellWithBirthUser(user); }

    RecordingWallDelegate delegate;
    BirthdayWishesWall* wall = nullptr; // owned by the window
};

} // namespace

TEST_F(BirthdayWishesWallTest, EachCardIsLaidOutByItsRecord)
{
    // Avatars: a 90-point portrait, so the name runs from 101 to 117 and the unit line to 133.
    const struct {
        const char* what;
        BirthUserModelPtr user;
        qreal height;
        bool countShown;
        bool heart, gift, wish;
    } cases[] = {
        {"not wished, no wishes", wallRecord(100002, u"王刚"_s, u"计算机学院"_s, 0, 0), 180, false, false, false, true},
        {"not wished, wishes", wallRecord(100003, u"李晓彤"_s, u"外国语学院"_s, 12, 0), 180, true, false, false, true},
        {"wished", wallRecord(100004, u"刘娜"_s, u"数学学院"_s, 3, 1), 180, true, true, true, false},
        {"no department", wallRecord(100006, u"杨俊杰"_s, QString(), 1, 0), 164, true, false, false, true},
        {"own card", wallRecord(kWallOwner, u"张磊"_s, u"计算机学院"_s, 150, 0), 140, true, true, false, false},
        {"own card, no department", wallRecord(kWallOwner, u"张磊"_s, QString(), 0, 1), 124, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wall->setDataArray({c.user});
        BirthdayWishesWallCell* card = cardOf(c.user);
        ASSERT_TRUE(card);
        // The wall keeps every card at least its minimum height; the card's drawing is its own.
        EXPECT_EQ(card->frame(), QRectF(1, 0, 104, std::max(c.height, BirthdayWishesWall::kPhotoMinHeight)));
        EXPECT_EQ(card->cellBackView()->frame(), QRectF(0, 0, 104, c.height));
        EXPECT_EQ(card->visit2HomePageBtn()->frame(), QRectF(0, 0, 104, c.height));
        // The own card's 40-point frame stretches by its middle point; the others' by their caps.
        const bool own = c.user->qwUid == kWallOwner;
        const UIEdgeInsets caps = own ? UIEdgeInsets{10, 10, 29, 29} : UIEdgeInsets{10, 10, 60, 10};
        EXPECT_EQ(card->cellBackView()->image().capInsets(), caps);
        EXPECT_EQ(card->nameLbl()->text(), c.user->strUserName);
        EXPECT_EQ(card->labWishTimes()->isHidden(), !c.countShown);
        if (c.countShown)
            EXPECT_EQ(card->labWishTimes()->text(), QString::number(c.user->qwBlessCount));
        EXPECT_EQ(card->imvHeart()->isHidden(), !c.heart);
        EXPECT_EQ(card->mBtnSendGift()->isHidden(), !c.gift);
        EXPECT_EQ(card->btnSendWish()->isHidden(), !c.wish);
        EXPECT_TRUE(card->btnSendWish()->isEnabled());
        EXPECT_FALSE(card->imvHeart()->isAnimating());
    }
}

TEST_F(BirthdayWishesWallTest, APictureIsAThirdTallerThanAnAvatarAndAnEmptyDepartmentTakesNoLine)
{
    const BirthUserModelPtr picture = wallRecord(100002, u"王刚"_s, u"计算机学院"_s, 0, 0);
    picture->bIsAvatar = false;
    const BirthUserModelPtr unitless = wallRecord(100003, u"李晓彤"_s, QString(), 0, 0);
    wall->setDataArray({picture, unitless});
    EXPECT_EQ(cardOf(picture)->portraitImage()->frame(), QRectF(7, 7, 90, 120));
    EXPECT_EQ(cardOf(picture)->cellBackView()->frame().height(), 210);
    EXPECT_EQ(cardOf(unitless)->unitLbl()->frame(), QRectF(5, 117, 94, 0));
}

TEST_F(BirthdayWishesWallTest, CardsOf104PointsFillThreeColumnsShortestFirst)
{
    QList<BirthUserModelPtr> users{
        wallRecord(1, u"甲"_s, u"一系"_s, 0, 0), wallRecord(2, u"乙"_s, QString(), 0, 0),
        wallRecord(3, u"丙"_s, u"三系"_s, 0, 0), wallRecord(4, u"丁"_s, u"四系"_s, 0, 0),
    };
    wall->setDataArray(users);
    // The second column is the shortest (a card without department), so the fourth card goes
    // under it.
    const QList<QRectF> frames{QRectF(1, 0, 104, 180), QRectF(108, 0, 104, 175), QRectF(215, 0, 104, 180),
                               QRectF(108, 179, 104, 180)};
    for (qsizetype i = 0; i < users.size(); ++i)
        EXPECT_EQ(cardOf(users.at(i))->frame(), frames.at(i)) << i;
}

TEST_F(BirthdayWishesWallTest, RecordsAreFoundByUserAndCardsByTheVeryRecord)
{
    const BirthUserModelPtr first = wallRecord(100002, u"王刚"_s, u"计算机学院"_s, 0, 0);
    const BirthUserModelPtr again = wallRecord(100002, u"王刚"_s, u"计算机学院"_s, 0, 0);
    wall->setDataArray({first, again});
    EXPECT_EQ(wall->findInArrPhotoInfoWithUid(100002), first);
    EXPECT_EQ(wall->findInArrPhotoInfoWithUid(999), nullptr);
    const BirthUserModelPtr equal = std::make_shared<BirthUserModel>(*first);
    EXPECT_EQ(wall->findInVisibleCellWithBirthUser(equal), nullptr);
    ASSERT_TRUE(wall->findInVisibleCellWithBirthUser(again));
    EXPECT_EQ(wall->findInVisibleCellWithBirthUser(again)->birthUser(), again);
}

TEST_F(BirthdayWishesWallTest, ALongWallKeepsOnlyTheCardsNearTheVisibleAreaAndReusesTheRest)
{
    QList<BirthUserModelPtr> users;
    for (int i = 0; i < 300; ++i)
        users << wallRecord(200000 + i, u"同学%1"_s.arg(i), u"学院"_s, i % 4, qint16(i % 2));
    wall->setDataArray(users);
    const qsizetype firstCards = wall->arrayPhotoWallCell().size();
    EXPECT_LT(firstCards, 30); // about (460 + 200) / 184 rows of three
    wall->setContentOffset(QPointF(0, 6000));
    QCoreApplication::processEvents();
    const QList<YbQXViewPhotoWallCell*> cards = wall->arrayPhotoWallCell();
    EXPECT_LT(cards.size(), 30);
    for (YbQXViewPhotoWallCell* cell : cards) {
        EXPECT_GT(cell->frame().bottom(), 6000 - BirthdayWishesWall::kRemoveCellBuffer);
        EXPECT_LT(cell->frame().top(), 6000 + 460 + BirthdayWishesWall::kRemoveCellBuffer);
    }
    // The scroll made no card beyond the first screenful and its buffer: those were reused.
    EXPECT_LE(uikittest::subviewsOfType<BirthdayWishesWallCell>(wall).size(), firstCards + cards.size());
}

TEST_F(BirthdayWishesWallTest, TheCardsTapsReachTheWallsDelegateOnlyWhileItIsSet)
{
    const BirthUserModelPtr unwished = wallRecord(100002, u"王刚"_s, u"计算机学院"_s, 0, 0);
    const BirthUserModelPtr wished = wallRecord(100003, u"李晓彤"_s, u"外国语学院"_s, 2, 1);
    wall->setDataArray({unwished, wished});
    uikittest::tapView(cardOf(unwished)->btnSendWish());
    uikittest::tapView(cardOf(wished)->mBtnSendGift());
    // The home page's control lies under the portrait.
    uikittest::tapView(cardOf(wished)->portraitImage());
    EXPECT_EQ(delegate.events, QStringList({u"wish 100002"_s, u"gift 100003"_s, u"select 100003"_s}));

    wall->setWallDelegate(nullptr);
    uikittest::tapView(cardOf(unwished)->btnSendWish());
    EXPECT_EQ(delegate.events.size(), 3);
}
