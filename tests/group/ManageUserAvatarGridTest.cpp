// The member avatar grid of the chat settings screens: its height by count, type and edit state,
// the tiles and the add tile it lays out, and what its taps open.
#include "GroupScreenEnvironment.h"

#include "group/view/ManageUserAvatarCollectionView.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

#include <gtest/gtest.h>

namespace manage_user_avatar_grid_test {

using Grid = ManageUserAvatarCollectionView;

SelectedUserCollentionPtr usersFrom(quint64 first, int count)
{
    QList<SelectedUserInfoPtr> users;
    for (int index = 0; index < count; ++index)
        users.append(std::make_shared<SelectedUserInfo>(first + static_cast<quint64>(index)));
    return SelectedUserCollention::initWithDidSelected(users);
}

// The owner screen: records the add taps and pushes what the grid opens.
class GridOwner final : public ManageUserAvatarCollectionViewDelegate {
public:
    explicit GridOwner(UINavigationController* navigation) : m_navigation(navigation) {}
    void onClickUserAvatarButton(int tag) override { tags.append(tag); }
    void pushViewController(UIViewController* screen, bool animated) override
    {
        m_navigation->pushViewController(screen, animated);
    }
    QList<int> tags;

private:
    UINavigationController* m_navigation;
};

class ManageUserAvatarGridTest : public GroupScreenEnvironment {
protected:
    Grid* showGrid(int type, int count, bool edit)
    {
        auto* grid = new Grid(QRectF(0, 0, 320, Grid::heightForSelUserInfosCount(count, type, edit)));
        grid->setDelegate(&owner);
        grid->setIsEditStatus(edit);
        grid->drawWithSelectedUserCollection(usersFrom(100001, count), type);
        host->view()->addSubview(grid);
        grid->setNeedsLayout();
        grid->layoutIfNeeded();
        return grid;
    }
    GridOwner owner{nullptr};
};

TEST(ManageUserAvatarGridHeight, CountsWholeRowsWithTheAddSlotOutsideEditState)
{
    struct Case {
        int type;
        qint64 count;
        bool edit;
        qreal height;
    };
    const Case cases[] = {
        // The one-to-one settings: the peer and the add slot.
        {500, 1, false, 99}, {500, 3, false, 99}, {500, 19, false, 495}, {500, 20, false, 594}, {500, 21, false, 594},
        {500, 3, true, 99}, {500, 20, true, 495},
        // Groups and department groups reserve the add slot without drawing it.
        {501, 3, false, 99}, {501, 19, false, 495}, {501, 20, false, 594}, {501, 21, false, 594}, {501, 20, true, 495},
        {502, 3, false, 99}, {502, 19, false, 495}, {502, 20, false, 594}, {502, 21, false, 594}, {502, 4, true, 99},
        // A discussion takes more members only below 20.
        {503, 0, false, 99}, {503, 3, false, 99}, {503, 19, false, 495}, {503, 20, false, 495}, {503, 21, false, 594},
        {503, 4, true, 99}, {503, 4, false, 198}, {503, 19, true, 495}, {503, 21, true, 594},
        // Any other type has no add slot.
        {600, 4, false, 99},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Grid::heightForSelUserInfosCount(row.count, row.type, row.edit), row.height)
            << "type " << row.type << ", " << row.count << " users, edit " << row.edit;
}

TEST_F(ManageUserAvatarGridTest, LaysOutFourCentredColumnsAndTheAddTileOfItsType)
{
    struct Case {
        int type;
        int count;
        bool edit;
        bool addTile;
    };
    const Case cases[] = {
        {500, 1, false, true}, {500, 1, true, false}, {501, 3, false, false}, {502, 3, false, false},
        {503, 0, false, true}, {503, 3, false, true}, {503, 19, false, true}, {503, 20, false, false},
        {503, 21, false, false}, {503, 4, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << ", " << row.count << " users, edit " << row.edit);
        Grid* grid = showGrid(row.type, row.count, row.edit);
        const QList<SelectedUserAvatarView*> tiles = grid->tiles();
        ASSERT_EQ(tiles.size(), row.count);
        for (int index = 0; index < row.count; ++index) {
            EXPECT_EQ(tiles.at(index)->userTag(), 100001 + index);
            EXPECT_EQ(tiles.at(index)->frame(), QRectF(27 + (index % 4) * 69, (index / 4) * 99 + 10, 59, 89));
            EXPECT_EQ(tiles.at(index)->isEditStatus(), row.edit);
            EXPECT_EQ(tiles.at(index)->btnDeleteImage()->isHidden(), !row.edit);
        }
        UIButton* add = grid->addButton();
        EXPECT_EQ(add && !add->isHidden(), row.addTile);
        if (row.addTile) {
            EXPECT_EQ(add->frame(), QRectF(27 + (row.count % 4) * 69, (row.count / 4) * 99 + 10, 59, 59));
        }
        delete grid;
    }
}

TEST_F(ManageUserAvatarGridTest, ALayoutAfterADrawingReusesTheTilesByUser)
{
    Grid* grid = showGrid(503, 5, false);
    const QList<SelectedUserAvatarView*> drawn = grid->tiles();
    grid->setNeedsLayout();
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->tiles(), drawn);

    // Edit state hides the add tile and shows the delete badges; turning it off shows the add
    // tile again at the next layout.
    grid->setIsEditStatus(true);
    grid->setNeedsLayout();
    grid->layoutIfNeeded();
    ASSERT_TRUE(grid->addButton());
    EXPECT_TRUE(grid->addButton()->isHidden());
    EXPECT_FALSE(grid->tiles().first()->btnDeleteImage()->isHidden());
    grid->setIsEditStatus(false);
    grid->setNeedsLayout();
    grid->layoutIfNeeded();
    EXPECT_FALSE(grid->addButton()->isHidden());
    EXPECT_EQ(grid->tiles(), drawn);
}

TEST_F(ManageUserAvatarGridTest, TapsOpenTheHomePageOrAskTheOwnerToAdd)
{
    owner = GridOwner(navigation);
    Grid* grid = showGrid(503, 3, false);
    uikittest::tapView(grid->addButton());
    EXPECT_EQ(owner.tags, QList<int>{Grid::kAddButtonTag});

    uikittest::tapView(grid->tiles().at(1)->faceContentButton());
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(topScreen()->title(), QStringLiteral("home 100002 ''"));
    navigation->popViewControllerAnimated(false);
    settle();

    // In edit state an avatar opens nothing (the tile reports a delete instead).
    grid->setIsEditStatus(true);
    grid->setNeedsLayout();
    grid->layoutIfNeeded();
    uikittest::tapView(grid->tiles().at(1)->faceContentButton());
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

} // namespace manage_user_avatar_grid_test
