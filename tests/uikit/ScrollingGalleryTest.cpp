// Renders a grouped table, a plain table with a row swiped to its delete button, and a
// collection view into PNGs for a person to look at.
#include "ScrollingTestSupport.h"

#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <gtest/gtest.h>

using namespace uikittest;

namespace {

struct SettingsRows : UITableViewDataSource, UITableViewDelegate {
    QList<QStringList> rows{{QStringLiteral("个人资料"), QStringLiteral("账号与安全")},
                            {QStringLiteral("新消息通知"), QStringLiteral("隐私"), QStringLiteral("通用")},
                            {QStringLiteral("关于校园社区")}};
    int numberOfSectionsInTableView(UITableView*) override { return int(rows.size()); }
    int numberOfRowsInSection(UITableView*, int section) override { return int(rows[section].size()); }
    QString titleForHeaderInSection(UITableView*, int section) override
    {
        return section == 1 ? QStringLiteral("设置") : QString();
    }
    QString titleForFooterInSection(UITableView*, int section) override
    {
        return section == 2 ? QStringLiteral("版本 1.0") : QString();
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("setting"));
        if (!cell)
            cell = new UITableViewCell(UITableViewCellStyle::Value1, QStringLiteral("setting"));
        cell->textLabel()->setText(rows[path.section()][path.row()]);
        cell->detailTextLabel()->setText(path.section() == 1 && path.row() == 0 ? QStringLiteral("已开启") : QString());
        cell->setAccessoryType(path.section() == 1 && path.row() == 2 ? UITableViewCellAccessoryType::Checkmark
                                                                       : UITableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
};

struct ConversationRows : UITableViewDataSource, UITableViewDelegate {
    QStringList names{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("计算机学院通知"), QStringLiteral("王五"),
                      QStringLiteral("篮球社"), QStringLiteral("赵六"), QStringLiteral("图书馆"), QStringLiteral("孙七")};
    int numberOfRowsInSection(UITableView*, int) override { return int(names.size()); }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("chat"));
        if (!cell)
            cell = new UITableViewCell(UITableViewCellStyle::Subtitle, QStringLiteral("chat"));
        cell->textLabel()->setText(names[path.row()]);
        cell->detailTextLabel()->setText(QStringLiteral("明天下午三点在体育馆集合，别迟到"));
        return cell;
    }
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return 64; }
    bool canEditRowAtIndexPath(UITableView*, const NSIndexPath&) override { return true; }
};

struct PhotoItems : UICollectionViewDataSource, UICollectionViewDelegate {
    int numberOfItemsInSection(UICollectionView*, int) override { return 23; }
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* view, const NSIndexPath& path) override
    {
        UICollectionViewCell* cell = view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("photo"), path);
        cell->setBackgroundColor(QColor::fromHsv((path.item() * 37) % 360, 120, 230));
        return cell;
    }
};

class ScrollingGalleryTest : public ScrollingTest {
protected:
    void addTitle(const QString& text)
    {
        auto* title = new UILabel(QRectF(0, 20, 320, 44));
        title->setText(text);
        title->setTextAlignment(NSTextAlignment::Center);
        title->setBackgroundColor(QColor(248, 248, 248));
        window->addSubview(title);
    }
};

bool hasInkIn(const QImage& image, const QRectF& area)
{
    for (qreal y = area.top(); y < area.bottom(); y += 0.5)
        for (qreal x = area.left(); x < area.right(); x += 0.5)
            if (pixelAt(image, {x, y}).lightness() < 120)
                return true;
    return false;
}

TEST_F(ScrollingGalleryTest, GroupedTable)
{
    addTitle(QStringLiteral("设置"));
    SettingsRows rows;
    auto* table = new UITableView(QRectF(0, 64, 320, 504), UITableViewStyle::Grouped);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    const QImage image = saveGalleryImage(QStringLiteral("uikit_table_grouped.png"));
    const QRectF firstRow = table->convertRectToView(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), nullptr);
    EXPECT_TRUE(sameColor(pixelAt(image, {300, 64 + 5}), QColor(239, 239, 244))); // the group gap
    EXPECT_TRUE(sameColor(pixelAt(image, {200, firstRow.center().y()}), Qt::white));
    EXPECT_TRUE(hasInkIn(image, firstRow.adjusted(10, 5, -200, -5))); // the row's title
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

TEST_F(ScrollingGalleryTest, PlainTableWithASwipedRow)
{
    addTitle(QStringLiteral("消息"));
    ConversationRows rows;
    auto* table = new UITableView(QRectF(0, 64, 320, 504));
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    table->layoutIfNeeded();
    const QRectF row = table->convertRectToView(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)), nullptr);
    timedDrag(row.center(), row.center() - QPointF(150, 0), 10, 20, 200);
    advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(table->swipedRow().isValid());
    const QImage image = saveGalleryImage(QStringLiteral("uikit_table_swipe_to_delete.png"));
    EXPECT_TRUE(sameColor(pixelAt(image, {row.right() - 5, row.center().y() - 20}), QColor(255, 59, 48), 12)); // the red button
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

TEST_F(ScrollingGalleryTest, CollectionView)
{
    addTitle(QStringLiteral("相册"));
    PhotoItems items;
    auto layout = std::make_unique<UICollectionViewFlowLayout>();
    layout->setItemSize(QSizeF(96, 96));
    layout->setMinimumInteritemSpacing(4);
    layout->setMinimumLineSpacing(4);
    layout->setSectionInset({8, 8, 8, 8});
    auto* collection = new UICollectionView(QRectF(0, 64, 320, 504), std::move(layout));
    collection->setBackgroundColor(Qt::white);
    collection->registerClass(QStringLiteral("photo"), [] { return new UICollectionViewCell; });
    collection->setDataSource(&items);
    collection->setDelegate(&items);
    window->addSubview(collection);
    const QImage image = saveGalleryImage(QStringLiteral("uikit_collection.png"));
    EXPECT_FALSE(sameColor(pixelAt(image, {8 + 48, 64 + 8 + 48}), Qt::white)); // the first photo
    EXPECT_TRUE(sameColor(pixelAt(image, {8 + 96 + 4, 64 + 50}), Qt::white));   // a gap between items
    collection->setDataSource(nullptr);
    collection->setDelegate(nullptr);
}

} // namespace
