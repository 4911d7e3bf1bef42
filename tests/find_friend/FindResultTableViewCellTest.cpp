// The row of a found person: the keyword layout with and without a signature line, the follow
// button's two states and the two touches reaching the delegate with the row's uid.
#include "find_friend/view/FindResultTableViewCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class RecordingDelegate : public FindResultCellDelegate {
public:
    void findResultCellDidFollowWithUid(std::uint64_t uid) override { follows.append(uid); }
    void findResultCellDidClickAvatarWithUid(std::uint64_t uid) override { avatars.append(uid); }

    QList<std::uint64_t> follows;
    QList<std::uint64_t> avatars;
};

class FindResultTableViewCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        cell = ZqBaseTableViewCell::create<FindResultTableViewCell>(UITableViewCellStyle::Default, u"FindResultTableViewCell"_s);
        cell->setFrame(QRectF(0, 0, 320, FindResultTableViewCell::kRowHeight));
        window->addSubview(cell);
        QCoreApplication::processEvents();
    }
    void layOut(const QString& signature, bool keyword)
    {
        cell->nameLabel()->setText(u"王芳"_s);
        cell->signatureLabel()->setText(signature);
        cell->setIsKeyWordSearchPage(keyword);
        cell->layoutIfNeeded();
    }

    std::unique_ptr<UIWindow> window;
    FindResultTableViewCell* cell = nullptr; // owned by the window
};

TEST_F(FindResultTableViewCellTest, TheKeywordLayoutPutsTheSignatureUnderTheNameOrCentresTheNameWithoutOne)
{
    struct Case {
        QString signature;
        bool keyword;
        qreal nameY;
        bool signatureShown;
    };
    const Case cases[] = {
        {u"同乡"_s, true, 12, true},
        {QString(), true, (60 - 15) / 2.0, false},
        {u"同学"_s, false, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature.toStdString() + (c.keyword ? " keyword" : " conditional"));
        layOut(c.signature, c.keyword);
        EXPECT_EQ(cell->avaterView()->frame(), QRectF(14, 10, 40, 40));
        EXPECT_EQ(cell->nameLabel()->frame(), QRectF(73, c.nameY, 150, 15));
        EXPECT_EQ(!cell->signatureLabel()->isHidden(), c.signatureShown);
        if (c.signatureShown)
            EXPECT_EQ(cell->signatureLabel()->frame(), QRectF(73, 32, 150, 18));
        EXPECT_EQ(cell->attentionBtn()->frame(), QRectF(245, 17.5, 63, 25));
    }
}

TEST_F(FindResultTableViewCellTest, TheFollowButtonOffersAFollowOrSaysFollowedAndIsDisabled)
{
    for (const bool follow : {true, false, true}) {
        cell->setIsFollow(follow);
        EXPECT_EQ(cell->isFollow(), follow);
        EXPECT_EQ(cell->attentionBtn()->titleForState(UIControlStateFlag::Normal),
                  follow ? FindResultTableViewCell::kFollowedTitle : FindResultTableViewCell::kFollowTitle);
        EXPECT_EQ(cell->attentionBtn()->isEnabled(), !follow);
    }
    EXPECT_EQ(FindResultTableViewCell::kFollowTitle, u"关注Ta"_s);
    EXPECT_EQ(FindResultTableViewCell::kFollowedTitle, u"已关注"_s);
}

TEST_F(FindResultTableViewCellTest, TheAvatarAndTheFollowButtonTellTheDelegateTheRowsUid)
{
    RecordingDelegate delegate;
    layOut(u"同学"_s, true);
    cell->setUid(100002);
    uikittest::tapView(cell->attentionBtn());
    uikittest::tapView(cell->avaterView());
    QCoreApplication::processEvents();
    EXPECT_TRUE(delegate.follows.isEmpty()) << "no delegate yet: nothing is told";

    cell->setDelegate(&delegate);
    uikittest::tapView(cell->attentionBtn());
    uikittest::tapView(cell->avaterView());
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.follows, (QList<std::uint64_t>{100002}));
    EXPECT_EQ(delegate.avatars, (QList<std::uint64_t>{100002}));

    cell->setIsFollow(true);
    uikittest::tapView(cell->attentionBtn());
    EXPECT_EQ(delegate.follows.size(), 1) << "a disabled button tells nothing";
}

} // namespace
