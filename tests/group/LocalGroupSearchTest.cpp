// The local group search of the module interface (synchronous, asynchronous on the main queue)
// and its result rows: contents by kind, taps that open the chat or the settings screen, and
// rows of other data passed along the chain.
#include "GroupScreenEnvironment.h"

#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/SearchLocalGroupCellHandler.h"
#include "group/core/GroupInterface.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "testsupport/Wait.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include <QThread>

#include <gtest/gtest.h>

namespace local_group_search_test {

// The next link of a chain: records what reaches it.
class RecordingHandler final : public ZqBaseCellHandler {
public:
    RecordingHandler() : ZqBaseCellHandler(nullptr, nullptr) {}
    double heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data) override
    {
        seen.append(data);
        return 33;
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data) override
    {
        seen.append(data);
        return new UITableViewCell(UITableViewCellStyle::Default, QStringLiteral("Other"));
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data) override
    {
        selected.append(data);
    }
    QVariantList seen;
    QVariantList selected;
};

class LocalGroupSearchTest : public GroupScreenEnvironment {
protected:
    std::shared_ptr<GroupInterface> groups() { return GroupInterface::singleton(); }
};

TEST_F(LocalGroupSearchTest, TheInterfaceSearchesTheStoreAndAnswersOnTheMainQueue)
{
    addGroup(8001, 2, QStringLiteral("数学兴趣群"));
    addGroup(8002, 3842, QStringLiteral("数学讨论"));
    addGroup(8003, 2, QStringLiteral("英语角"));
    const auto interface = groups();
    ASSERT_TRUE(interface);

    const std::optional<QList<GroupInfoPtr>> found = interface->searchGroupListByKeyWord(QStringLiteral("数学"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 2);

    bool answered = false;
    std::optional<QList<GroupInfoPtr>> asyncFound;
    QThread* answeredOn = nullptr;
    interface->searchGroupListByKeyWord(QStringLiteral("英语"), [&](const std::optional<QList<GroupInfoPtr>>& result) {
        answered = true;
        asyncFound = result;
        answeredOn = QThread::currentThread();
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }));
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
    ASSERT_TRUE(asyncFound);
    ASSERT_EQ(asyncFound->size(), 1);
    EXPECT_EQ(asyncFound->first()->dwGid, 8003u);

    // Blanks only: the block gets nothing.
    answered = false;
    asyncFound = QList<GroupInfoPtr>{};
    interface->searchGroupListByKeyWord(QStringLiteral("   "), [&](const std::optional<QList<GroupInfoPtr>>& result) {
        answered = true;
        asyncFound = result;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }));
    EXPECT_FALSE(asyncFound);
    // No block: the search runs and nothing is called.
    interface->searchGroupListByKeyWord(QStringLiteral("数学"), GroupInterface::SearchCompletion());
    testsupport::spinFor(std::chrono::milliseconds(50));

    // Every handler asked for is a new one.
    std::unique_ptr<ZqBaseCellHandler> first(interface->groupSearchCellHandlerWithController(host));
    std::unique_ptr<ZqBaseCellHandler> second(interface->groupSearchCellHandlerWithController(host));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<SearchLocalGroupCellHandler*>(first.get()), nullptr);
    EXPECT_FALSE(first->nextHandler());
}

TEST_F(LocalGroupSearchTest, RowsShowTheGroupAndPassOtherDataOn)
{
    auto next = std::make_unique<RecordingHandler>();
    RecordingHandler* recorder = next.get();
    SearchLocalGroupCellHandler handler(host, std::move(next));
    auto* table = new UITableView(QRectF(0, 0, 320, 400));
    host->view()->addSubview(table);

    struct Case {
        quint32 category;
        bool club;
        QString name;
        QString kind;
        const char* image;
    };
    const Case cases[] = {
        {3842, false, QStringLiteral("Study(3)"), QStringLiteral("讨论组"), "face_discuss.png"},
        {1, true, QStringLiteral("G1"), QStringLiteral("社团群"), "face_group.png"},
        {2, false, QStringLiteral("G2"), QStringLiteral("群"), "face_group.png"},
        {4, false, QStringLiteral("G4"), QStringLiteral("部门群"), "face_group.png"},
        {5, false, QStringLiteral("G5"), QStringLiteral("班级群"), "face_group.png"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.kind.toStdString());
        GroupInfoPtr group = addGroup(8100 + row.category, row.category,
                                      row.category == 3842 ? QStringLiteral("Study") : QStringLiteral("G%1").arg(row.category),
                                      0, row.club, false);
        const QVariant data = QVariant::fromValue(group);
        EXPECT_EQ(handler.heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), data), 57);
        auto* cell = dynamic_cast<SearchLocalGroupCell*>(
            handler.cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), data));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("SearchLocalGroupCell"));
        EXPECT_EQ(cell->nameLabel()->text(), row.name);
        EXPECT_EQ(cell->groupTypeName()->text(), row.kind);
        EXPECT_EQ(cell->gidString(), group->stringGid());
        EXPECT_EQ(cell->dispType(), group->groupDispType());
        EXPECT_TRUE(cell->avatarView()->image().isSameImage(UIImage::imageNamed(QString::fromLatin1(row.image))));
        EXPECT_EQ(cell->delegate(), &handler);
        delete cell;
    }
    EXPECT_TRUE(recorder->seen.isEmpty());

    // Data of other kinds goes to the next link, for heights, cells and taps.
    const QVariant person = QVariant::fromValue(QStringLiteral("a person"));
    EXPECT_EQ(handler.heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), person), 33);
    delete handler.cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), person);
    handler.didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), person);
    EXPECT_EQ(recorder->seen, (QVariantList{person, person}));
    EXPECT_EQ(recorder->selected, QVariantList{person});
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(LocalGroupSearchTest, TapsOpenTheChatAndTheAvatarOpensTheSettings)
{
    auto next = std::make_unique<RecordingHandler>();
    RecordingHandler* recorder = next.get();
    SearchLocalGroupCellHandler handler(host, std::move(next));
    auto* table = new UITableView(QRectF(0, 0, 320, 400));
    host->view()->addSubview(table);
    GroupInfoPtr group = addGroup(8200, 2, QStringLiteral("G"));
    const QVariant data = QVariant::fromValue(group);

    // A row tap opens the chat, and the next link hears it too.
    handler.didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), data);
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(topScreen()->title(), QStringLiteral("group chat 8200"));
    EXPECT_EQ(recorder->selected, QVariantList{data});
    navigation->popViewControllerAnimated(false);
    settle();

    // An avatar tap on a row without a group id opens nothing; on a row with one, the settings.
    auto* cell = ZqBaseTableViewCell::create<SearchLocalGroupCell>(UITableViewCellStyle::Default, QStringLiteral("x"));
    cell->setDelegate(&handler);
    cell->onAvatarClick();
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    delete cell;
    cell = dynamic_cast<SearchLocalGroupCell*>(handler.cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), data));
    ASSERT_TRUE(cell);
    cell->onAvatarClick();
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    auto* settings = dynamic_cast<GroupChatManageViewController*>(topScreen());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->strGid(), QStringLiteral("8200"));
    EXPECT_EQ(settings->dispType(), 1);
    EXPECT_FALSE(settings->isOnlyLookInfo());
    EXPECT_FALSE(settings->isEditStatus());
    delete cell;
}

} // namespace local_group_search_test
