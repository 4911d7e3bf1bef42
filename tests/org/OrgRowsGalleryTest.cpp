// The organisation rows as a person sees them: a branch, a person, a chosen person, the contact
// row in its five button styles, the selection strip in normal and edit state, and a search
// result, with Chinese names.
#include "OrgRowsTestSupport.h"

#include "org/view/AddressBookColors.h"
#include "org/view/OrgSearchResultCellHandler.h"
#include "org/view/SelectUserAvatarCollectionView.h"
#include "org/view/TreeBranchCell.h"
#include "org/view/TreeLeafCell.h"
#include "org/view/UserCell.h"

#include "user/view/AvatarWithUid.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <gtest/gtest.h>

using namespace orgrows;
using namespace Qt::StringLiterals;

namespace {

using OrgRowsGalleryTest = OrgRowsTest;

TEST_F(OrgRowsGalleryTest, RowsStripAndSearchResult)
{
    const QStringList names{u"李娜"_s, u"王强"_s, u"陈静"_s, u"赵敏"_s, u"孙丽"_s};
    for (qsizetype i = 0; i < names.size(); ++i)
        users->add(101 + i, names[i], i % 2 ? QString() : u"今天也要加油"_s);
    qreal top = 20; // below the status bar
    const auto place = [&](UIView* view, qreal height) {
        view->setFrame(QRectF(0, top, 320, height));
        window->addSubview(view);
        top += height;
    };

    const TreeNodePtr root = TreeNode::create();
    root->setBShowAsRoot(true);
    root->setStrTitle(u"计算机学院"_s);
    root->setIUserCount(128);
    root->setBExpanded(true);
    auto* branch = new TreeBranchCell(UITableViewCellStyle::Default, u"TreeBranchCell"_s);
    place(branch, 40);
    branch->setTreeNode(root);
    for (bool checked : {false, true}) {
        const TreeNodePtr person = TreeNode::create();
        person->setBIsLeaf(true);
        TreeNodeKey key;
        key.qwUserId = checked ? 102 : 101;
        person->setNodeKey(key);
        root->addChild(person);
        person->setNodeParent(root);
        TreeLeafCell* leaf = checked ? new CheckedTreeLeafCell(UITableViewCellStyle::Default, u"CheckedTreeLeafCell"_s)
                                     : new TreeLeafCell(UITableViewCellStyle::Default, u"TreeLeafCell"_s);
        place(leaf, 56);
        leaf->setTreeNode(person);
        if (auto* checkable = dynamic_cast<CheckedTreeLeafCell*>(leaf)) {
            checkable->setEbuttonStyle(2);
            checkable->doSelect(true);
        }
    }
    for (qint32 style = UserCellButtonStyleNone; style <= UserCellButtonStyleOption; ++style) {
        auto* contact = new UserCell(UITableViewCellStyle::Default, u"UserCell"_s, style);
        place(contact, 46);
        contact->lbName()->setText(names[style]);
        contact->lbMemo()->setText(style % 2 ? u"软件工程1班"_s : QString());
        contact->setNotifyNum(style == UserCellButtonStyleNone ? 3 : 0);
        setAvatarWithUid(contact->ivAvatar(), 101 + std::uint64_t(style));
        contact->layoutIfNeeded();
    }

    auto selection = std::make_shared<SelectedUserCollention>();
    for (std::uint64_t uid = 101; uid <= 105; ++uid)
        selection->addSelectUserInfo(std::make_shared<SelectedUserInfo>(uid));
    auto* strip = new SelectUserAvatarCollectionView(QRectF(0, 0, 320, 50), selection);
    place(strip, 50);
    auto* editing = new UIView;
    editing->setBackgroundColor(Qt::gray);
    place(editing, 58);
    for (qint64 i = 0; i < selection->count(); ++i) {
        auto* tile = new SelectedUserAvatarView(QRectF(10 + 52.0 * qreal(i), 10, 38, 38));
        tile->setIsEditStatus(true);
        tile->drawWithUserInfo(selection->selectUserInfoAtIndex(i));
        tile->lbName()->setFont(QFont(tile->lbName()->font().family(), 9));
        editing->addSubview(tile);
    }

    UITableView table(QRectF(0, 0, 320, 400));
    OrgSearchResultCellHandler handler(nullptr, nullptr, [](std::uint64_t, std::int64_t, auto done) {
        done(u"教务处"_s);
    });
    auto result = std::make_shared<OrgSearchResultInfo>();
    result->uid = 103;
    result->dwType = 1;
    result->accountID = u"T2023"_s;
    UITableViewCell* found = handler.cellForRowAtIndexPath(&table, {}, QVariant::fromValue(result));
    place(found, 57);
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(result->nodeName, u"教务处"_s);

    const QImage image = uikittest::saveGalleryImage(u"org_rows.png"_s);
    ASSERT_FALSE(image.isNull());
    const AddressBookColors colors = addressBookColors();
    EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(image, QPointF(200, 22)), colors.section));
    EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(image, QPointF(300, top - 30)), colors.cell));
}

} // namespace
