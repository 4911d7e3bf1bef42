// The people pickers' selection: equality by user id, the additions and removals against the
// beginning, and the strip's tiles, Done button, scrolling and event 3600.
#include "OrgRowsTestSupport.h"

#include "org/view/SelectUserAvatarCollectionView.h"

#include "foundation/event/UiNotification.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace orgrows;
using namespace Qt::StringLiterals;

namespace {

SelectedUserInfoPtr user(std::uint64_t uid, const QString& name = {})
{
    auto made = std::make_shared<SelectedUserInfo>(uid);
    if (!name.isNull())
        made->setStrName(name);
    return made;
}

QList<std::uint64_t> sorted(QList<std::uint64_t> uids)
{
    std::sort(uids.begin(), uids.end());
    return uids;
}

QList<std::uint64_t> uidsOf(const QList<SelectedUserInfoPtr>& users)
{
    QList<std::uint64_t> uids;
    for (const SelectedUserInfoPtr& chosen : users)
        uids.append(chosen->uid());
    return uids;
}

TEST(SelectedUserCollentionTest, DifferencesAgainstTheBeginning)
{
    const auto selection = SelectedUserCollention::initWithDidSelected({user(1), user(2)});
    selection->removeSelectUserInfo(user(1));
    selection->addSelectUserInfo(user(3));
    EXPECT_EQ(selection->willToAddSelectAsset(), QList<std::uint64_t>{3});
    EXPECT_EQ(selection->willToDeleteSelectAsset(), QList<std::uint64_t>{1});
    EXPECT_EQ(uidsOf(selection->didSelectAsset()), (QList<std::uint64_t>{2, 3}));

    SelectedUserCollention fresh;
    fresh.addSelectUserInfo(user(5));
    fresh.addSelectUserInfo(user(4));
    EXPECT_EQ(sorted(fresh.willToAddSelectAsset()), (QList<std::uint64_t>{4, 5}));
    EXPECT_TRUE(fresh.willToDeleteSelectAsset().isEmpty());
}

TEST(SelectedUserCollentionTest, RecordsOfOneUserIdAreOneUserWhateverTheirNames)
{
    EXPECT_TRUE(user(9, u"甲"_s)->isEqual(*user(9, u"乙"_s)));
    EXPECT_EQ(SelectedUserInfo().strName(), u""_s);
    EXPECT_TRUE(SelectedUserInfo(3).strName().isNull());

    SelectedUserCollention selection;
    selection.addSelectUserInfo(user(9, u"甲"_s));
    selection.addSelectUserInfo(user(9, u"乙"_s));
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.selectUserInfoAtIndex(0)->strName(), u"甲"_s);
    EXPECT_TRUE(selection.isHasUser(user(9, u"丙"_s)));
    selection.removeSelectUserInfo(user(9, u"乙"_s));
    EXPECT_EQ(selection.count(), 0);
    selection.removeSelectUserInfo(user(9)); // not chosen: nothing happens
    EXPECT_EQ(selection.count(), 0);
}

TEST(SelectedUserCollentionTest, IndexOutsideTheSelectionAnswersNothing)
{
    const auto selection = SelectedUserCollention::initWithDidSelected({user(1), user(2)});
    EXPECT_EQ(selection->selectUserInfoAtIndex(1)->uid(), 2u);
    for (qint64 index : {qint64(-1), qint64(2), qint64(100)})
        EXPECT_EQ(selection->selectUserInfoAtIndex(index), nullptr) << index;
}

TEST(SelectedUserCollentionTest, SettingTheOriginRestartsOnlyForAnotherList)
{
    const QList<SelectedUserInfoPtr> members{user(1), user(2)};
    const auto selection = SelectedUserCollention::initWithDidSelected(members);
    selection->addSelectUserInfo(user(3));
    selection->setOriginSelectAsset(members);
    EXPECT_EQ(selection->count(), 3);

    selection->setOriginSelectAsset(QList<SelectedUserInfoPtr>{user(7)});
    EXPECT_EQ(uidsOf(selection->selectAsset()), QList<std::uint64_t>{7});

    selection->addSelectUserInfo(user(8));
    selection->setOriginSelectAsset(std::nullopt);
    EXPECT_FALSE(selection->originSelectAsset().has_value());
    EXPECT_EQ(uidsOf(selection->selectAsset()), (QList<std::uint64_t>{7, 8}));
    EXPECT_EQ(sorted(selection->willToAddSelectAsset()), (QList<std::uint64_t>{7, 8}));
}

class RecordingStripDelegate : public SelectUserAvatarCollectionViewDelegate {
public:
    void didClickConfirmBtn(const SelectedUserCollentionPtr& selection) override { confirmed.append(selection); }
    QList<SelectedUserCollentionPtr> confirmed;
};

class RecordingTileDelegate : public SelectedUserAvatarViewDelegate {
public:
    void didClickedAvatar(const SelectedUserInfoPtr& chosen) override { clicked.append(chosen->uid()); }
    void longPressAvatar(const SelectedUserInfoPtr& chosen) override { pressed.append(chosen->uid()); }
    QList<std::uint64_t> clicked;
    QList<std::uint64_t> pressed;
};

class SelectionStripTest : public OrgRowsTest {
protected:
    void SetUp() override
    {
        OrgRowsTest::SetUp();
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            u"3600"_s, [this](const platform::Notification& notification) {
                const UiNotification* event = UiNotification::from(notification);
                ASSERT_NE(event, nullptr);
                EXPECT_EQ(event->dwStatusCode(), 200);
                events.append(event->exData().value<SelectedUserInfoPtr>()->uid());
            });
    }
    void TearDown() override
    {
        observer.reset();
        strip.reset();
        OrgRowsTest::TearDown();
    }
    void makeStrip(SelectedUserCollentionPtr initial)
    {
        strip = std::make_unique<SelectUserAvatarCollectionView>(QRectF(0, 0, 320, 50), std::move(initial));
    }
    // The tiles' user ids from left to right, and their slots.
    QList<std::uint64_t> tileOrder() const
    {
        QList<SelectedUserAvatarView*> tiles = uikittest::subviewsOfType<SelectedUserAvatarView>(strip->scrollPanel());
        std::sort(tiles.begin(), tiles.end(),
                  [](auto* a, auto* b) { return a->frame().x() < b->frame().x(); });
        QList<std::uint64_t> uids;
        for (qsizetype slot = 0; slot < tiles.size(); ++slot) {
            EXPECT_EQ(tiles[slot]->frame(), QRectF(6 + 42.0 * slot, 6, 38, 38));
            uids.append(tiles[slot]->userInfo()->uid());
        }
        return uids;
    }

    std::unique_ptr<SelectUserAvatarCollectionView> strip;
    platform::ObserverToken observer;
    QList<std::uint64_t> events;
};

TEST_F(SelectionStripTest, BuildsTilesAndTheDoneButtonFromTheGivenSelection)
{
    const auto selection = SelectedUserCollention::initWithDidSelected({user(11), user(12)});
    makeStrip(selection);
    EXPECT_EQ(strip->collention(), selection);
    EXPECT_EQ(strip->btnComplete()->frame(), QRectF(252, 7, 62, 36));
    EXPECT_EQ(strip->scrollPanel()->frame(), QRectF(0, 0, 252, 50));
    EXPECT_TRUE(strip->btnComplete()->isEnabled());
    EXPECT_EQ(strip->btnComplete()->titleForState(UIControlStateFlag::Normal), u"完成(2)"_s);
    EXPECT_EQ(tileOrder(), (QList<std::uint64_t>{11, 12}));
    EXPECT_EQ(strip->scrollPanel()->contentSize(), QSizeF(90, 50));
    EXPECT_TRUE(events.isEmpty());

    makeStrip(nullptr);
    ASSERT_NE(strip->collention(), nullptr);
    EXPECT_FALSE(strip->btnComplete()->isEnabled());
    EXPECT_EQ(strip->btnComplete()->titleForState(UIControlStateFlag::Normal), u"完成"_s);
    EXPECT_EQ(strip->scrollPanel()->contentSize(), QSizeF(6, 50));
}

TEST_F(SelectionStripTest, AddingAndRemovingPostsTheEventAndKeepsTheDoneTitle)
{
    makeStrip(nullptr);
    strip->addOneUserAvatar(user(21));
    EXPECT_EQ(events, QList<std::uint64_t>{21});
    EXPECT_TRUE(strip->btnComplete()->isEnabled());
    EXPECT_EQ(strip->btnComplete()->titleForState(UIControlStateFlag::Normal), u"完成(1)"_s);
    EXPECT_TRUE(strip->isHasOneUserAvatar(user(21, u"别名"_s)));

    strip->removeOneUserAvatar(user(99)); // not chosen: no change, no event
    EXPECT_EQ(events.size(), 1);

    strip->removeOneUserAvatar(user(21));
    EXPECT_EQ(events, (QList<std::uint64_t>{21, 21}));
    EXPECT_FALSE(strip->btnComplete()->isEnabled());
    EXPECT_EQ(strip->btnComplete()->titleForState(UIControlStateFlag::Normal), u"完成"_s);
    EXPECT_EQ(strip->tileForUid(21), nullptr);
}

TEST_F(SelectionStripTest, RemovingAMiddleTileMovesTheLaterOnesLeftInOrder)
{
    makeStrip(nullptr);
    for (std::uint64_t uid : {31, 32, 33, 34})
        strip->addOneUserAvatar(user(uid));
    strip->removeOneUserAvatar(user(32));
    EXPECT_EQ(tileOrder(), (QList<std::uint64_t>{31, 33, 34}));
    EXPECT_EQ(uidsOf(strip->collention()->selectAsset()), (QList<std::uint64_t>{31, 33, 34}));
}

TEST_F(SelectionStripTest, EachAdditionScrollsTheNewestTileToTheRightEdge)
{
    makeStrip(nullptr);
    for (std::uint64_t uid = 1; uid <= 5; ++uid)
        strip->addOneUserAvatar(user(uid));
    EXPECT_EQ(strip->scrollPanel()->contentOffset().x(), 0); // 216 points fit in 252
    for (std::uint64_t uid = 6; uid <= 8; ++uid) {
        strip->addOneUserAvatar(user(uid));
        const qreal contentWidth = 42.0 * qreal(uid) + 6;
        EXPECT_EQ(strip->scrollPanel()->contentSize().width(), contentWidth);
        EXPECT_EQ(strip->scrollPanel()->contentOffset().x(), contentWidth - 252);
    }
    strip->removeOneUserAvatar(user(1));
    EXPECT_EQ(strip->scrollPanel()->contentOffset().x(), 42.0 * 7 + 6 - 252);
}

TEST_F(SelectionStripTest, TappingATileRemovesItsUserAndDoneHandsOverTheSelection)
{
    RecordingStripDelegate delegate;
    makeStrip(SelectedUserCollention::initWithDidSelected({user(41)}));
    strip->setDelegate(&delegate);
    strip->addOneUserAvatar(user(42));
    strip->addOneUserAvatar(user(43));
    strip->tileForUid(42)->faceContentButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(tileOrder(), (QList<std::uint64_t>{41, 43}));
    EXPECT_EQ(events, (QList<std::uint64_t>{42, 43, 42}));

    strip->btnComplete()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    ASSERT_EQ(delegate.confirmed.size(), 1);
    EXPECT_EQ(delegate.confirmed.first(), strip->collention());
    EXPECT_EQ(delegate.confirmed.first()->willToAddSelectAsset(), QList<std::uint64_t>{43});
}

TEST_F(SelectionStripTest, TileTagIsTheUserIdOrMinusOneForZero)
{
    EXPECT_EQ(SelectUserAvatarCollectionView::getTagWithUid(0), -1);
    EXPECT_EQ(SelectUserAvatarCollectionView::getTagWithUid(77), 77);
    // Large ids keep their own tiles.
    makeStrip(nullptr);
    const std::uint64_t large = (std::uint64_t(1) << 32) + 5;
    strip->addOneUserAvatar(user(large));
    strip->addOneUserAvatar(user(5));
    strip->removeOneUserAvatar(user(5));
    EXPECT_EQ(tileOrder(), QList<std::uint64_t>{large});
}

TEST_F(SelectionStripTest, TileTapsDependOnEditModeAndTheButton)
{
    struct Case {
        bool edit;
        int tag;
        bool deleteBadgeHidden;
    };
    for (const Case& c : {Case{false, 1, true}, Case{false, 2, true}, Case{true, 1, false}, Case{true, 2, false}}) {
        SCOPED_TRACE(c.edit * 10 + c.tag);
        RecordingTileDelegate delegate;
        SelectedUserAvatarView tile(QRectF(0, 0, 38, 38));
        EXPECT_FALSE(tile.btnDeleteImage()->isHidden()); // shown until first drawn
        EXPECT_EQ(tile.btnDeleteImage()->frame(), QRectF(26.5, -5, 23, 23));
        tile.setDelegate(&delegate);
        tile.setIsEditStatus(c.edit);
        tile.drawWithUserInfo(user(51));
        EXPECT_EQ(tile.btnDeleteImage()->isHidden(), c.deleteBadgeHidden);
        EXPECT_EQ(tile.lbName()->frame(), QRectF(0, 38, 38, 30));
        UIButton* sender = c.tag == 1 ? tile.faceContentButton() : tile.btnDeleteImage();
        sender->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        EXPECT_EQ(delegate.clicked, QList<std::uint64_t>{51});
    }
}

} // namespace
