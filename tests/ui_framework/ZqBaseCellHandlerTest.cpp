// Tables served by cell-handler chains: each row by the handler of its item's kind, the tail
// answering the rest, and the table screen built below the header.
#include "KindTable.h"
#include "UiFrameworkTest.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"
#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace {

using uiframeworktest::UiFrameworkTest;

// A handler whose rows are plain cells titled with their kind.
class KindHandler : public uiframeworktest::KindCellHandler {
public:
    using KindCellHandler::KindCellHandler;

protected:
    UITableViewCell* cellForItem(UITableView* table, const QVariantMap&) override
    {
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(kind());
        if (!cell)
            cell = ZqBaseTableViewCell::create<ZqBaseTableViewCell>(UITableViewCellStyle::Default, kind());
        cell->textLabel()->setText(kind());
        return cell;
    }
};

using ListScreen = uiframeworktest::HandledTableScreen<ZqBaseTableViewController>;

QVariantMap item(const QString& kind)
{
    return {{QStringLiteral("kind"), kind}};
}

class ZqBaseCellHandlerTest : public UiFrameworkTest {};

TEST_F(ZqBaseCellHandlerTest, EachRowIsServedByTheHandlerOfItsKindAndTheTailAnswersTheRest)
{
    auto* screen = ZqBaseViewController::create<ListScreen>();
    auto text = std::make_unique<KindHandler>(QStringLiteral("text"), 44, screen, nullptr);
    auto picture = std::make_unique<KindHandler>(QStringLiteral("picture"), 80, screen, std::move(text));
    screen->setCellHandler(std::make_unique<KindHandler>(QStringLiteral("album"), 120, screen, std::move(picture)));
    screen->items = QVariantList{item(QStringLiteral("text")), item(QStringLiteral("album")),
                                 item(QStringLiteral("picture")), item(QStringLiteral("video"))};
    window->setRootViewController(screen);
    UITableView* table = screen->contentTableView();
    ASSERT_NE(table, nullptr);
    table->layoutIfNeeded();

    struct Row {
        int row;
        QString identifier;
        qreal height;
    };
    const Row rows[] = {{0, QStringLiteral("text"), 44}, {1, QStringLiteral("album"), 120},
                        {2, QStringLiteral("picture"), 80}, {3, QStringLiteral("BaseCell"), 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const NSIndexPath path = NSIndexPath::indexPathForRow(r.row, 0);
        EXPECT_EQ(table->rectForRowAtIndexPath(path).height(), r.height);
        UITableViewCell* cell = screen->cellHandler()->cellForRowAtIndexPath(table, path, screen->items);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), r.identifier);
        if (!cell->superview())
            delete cell;
    }
}

TEST_F(ZqBaseCellHandlerTest, TheBaseAnswersOneSectionNoRowsAndNothingElse)
{
    UITableView table;
    ZqBaseCellHandler base(nullptr, std::make_unique<KindHandler>(QStringLiteral("text"), 44, nullptr, nullptr));
    const QVariant data = QVariantList{item(QStringLiteral("text"))};
    EXPECT_EQ(base.numberOfSectionsInTableView(&table, data), 1);
    // Not passed on to the next handler, which would answer 1.
    EXPECT_EQ(base.numberOfRowsInSection(&table, 0, data), 0);
    EXPECT_EQ(base.heightForRowAtIndexPath(&table, NSIndexPath::indexPathForRow(0, 0), data), 0);
    EXPECT_EQ(base.viewForHeaderInSection(&table, 0, data), nullptr);
    EXPECT_EQ(base.heightForFooterInSection(&table, 0, data), 0);
    std::unique_ptr<UITableViewCell> cell(base.cellForRowAtIndexPath(&table, NSIndexPath::indexPathForRow(0, 0), data));
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("BaseCell"));
}

TEST_F(ZqBaseCellHandlerTest, TheTableFillsTheRoomBelowTheHeaderAndIsEmptyByDefault)
{
    auto* screen = ZqBaseViewController::create<ZqBaseTableViewController>();
    window->setRootViewController(screen);
    UITableView* table = screen->contentTableView();
    EXPECT_EQ(table->frame(), QRectF(0, 64, 320, 504));
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
}

TEST_F(ZqBaseCellHandlerTest, AHandlerWhoseScreenWentReadsNoController)
{
    auto* screen = ZqBaseViewController::create<ZqBaseTableViewController>();
    ZqBaseCellHandler handler(screen, nullptr);
    EXPECT_EQ(handler.controller(), screen);
    delete screen;
    EXPECT_EQ(handler.controller(), nullptr);
}

} // namespace
