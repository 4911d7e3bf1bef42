// A backpack row: its deadline texts and urgency counted from the server's time, its count
// badge, the slots it shows for its items, and the taps that reach its delegate.
#include "backpack/gift/MyBackpackTableViewCell.h"

#include "UIKitTestSupport.h"

#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint64_t kDay = 86'400'000'000;

std::uint64_t microsAt(int year, int month, int day, int hour, int minute)
{
    return static_cast<std::uint64_t>(QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch()) * 1'000'000;
}

MyItemList item(std::int64_t id, const QString& title, std::int64_t count, std::uint64_t deadline = 0)
{
    auto type = std::make_shared<BpItemTypeList>();
    type->itemtype = 30000 + id;
    type->title = title;
    MyItemList entry;
    entry.itemid = id;
    entry.itemtype = type->itemtype;
    entry.pack_num = count;
    entry.del_time = deadline;
    entry.bpItemTypeList = type;
    return entry;
}

class MyBackpackTableViewCellTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override
    {
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    // A row in the window at `y`, filled as the list fills it.
    MyBackpackTableViewCell* row(const QList<MyItemList>& items, std::uint64_t serverTime, qreal y = 0)
    {
        auto* cell = new MyBackpackTableViewCell(UITableViewCellStyle::Default, u"identifier"_s);
        cell->setFrame(QRectF(0, y, 320, MyBackpackTableViewCell::kRowHeight));
        cell->serverTime = serverTime;
        for (const MyItemList& entry : items) {
            cell->datas.append(entry);
            cell->index = cell->datas.size();
        }
        window->addSubview(cell);
        cell->show();
        cell->layoutSubviews();
        return cell;
    }

    static bool shown(const MyBackpackTableViewCell::Slot& slot) { return !slot.tableCloth->isHidden() && !slot.goodImage->isHidden(); }

    int thisYear() const { return platform::Clock::shared().now().date().year(); }
};

TEST_F(MyBackpackTableViewCellTest, DeadlinesShowTheirDateAndUrgency)
{
    const int year = thisYear();
    const std::uint64_t noon = microsAt(year, 6, 15, 12, 30);
    struct Case {
        const char* name;
        std::uint64_t deadline;
        std::uint64_t serverTime;
        QString text;
    } const cases[] = {
        {"exactly a day left", noon, noon - kDay, u"截至6/15 12:30|1"_s},
        {"a microsecond more", noon, noon - kDay - 1, u"截至6/15 12:30|0"_s},
        {"already past", noon, noon + 5, u"截至6/15 12:30|1"_s},
        {"midnight", microsAt(year, 7, 1, 0, 0), noon, u"截至7/1|0"_s},
        {"a minute after midnight", microsAt(year, 7, 1, 0, 1), noon, u"截至7/1 00:01|0"_s},
        {"another year", microsAt(year + 1, 1, 2, 0, 0), noon, u"截至%1/1/2|0"_s.arg((year + 1) % 100, 2, 10, QChar(u'0'))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyBackpackTableViewCell::goodDeadlineTextWithDelTime(c.deadline, c.serverTime), c.text) << c.name;
}

TEST_F(MyBackpackTableViewCellTest, ASlotShowsItsDeadlineBadgeOnlyForAnItemThatExpires)
{
    const std::uint64_t now = microsAt(thisYear(), 3, 1, 9, 0);
    MyBackpackTableViewCell* cell =
        row({item(1, u"鲜花"_s, 3, now + kDay), item(2, u"蛋糕"_s, 1, now + 3 * kDay), item(3, u"糖果"_s, 2)}, now);
    const auto& urgent = cell->slot(0);
    EXPECT_FALSE(urgent.goodDeadlineBg->isHidden());
    EXPECT_EQ(urgent.goodName->textColor(), QColor(Qt::red));
    EXPECT_EQ(urgent.goodDeadline->text(), u"截至3/2 09:00"_s);
    EXPECT_EQ(urgent.goodDeadlineBg->frame().y(), urgent.tableCloth->frame().y() - 20);
    EXPECT_EQ(cell->slot(1).goodName->textColor(), QColor(Qt::black));
    EXPECT_FALSE(cell->slot(1).goodDeadlineBg->isHidden());
    EXPECT_TRUE(cell->slot(2).goodDeadlineBg->isHidden()) << "del_time 0 never expires";
    EXPECT_EQ(cell->slot(2).goodName->textColor(), QColor(Qt::black));
}

TEST_F(MyBackpackTableViewCellTest, CountsAboveNineHundredNinetyNineAndTheBadgesLimit)
{
    EXPECT_EQ(MyBackpackTableViewCell::countText(999), u"999"_s);
    EXPECT_EQ(MyBackpackTableViewCell::countText(1000), u"999+"_s);
    for (const QString& title : {u"花"_s, u"一个名字非常非常长的礼物盒子"_s}) {
        for (const std::int64_t count : {1, 999, 12345}) {
            const auto frames = MyBackpackTableViewCell::nameAndCountFrames(title, count);
            EXPECT_LE(frames.countBadge.right(), MyBackpackTableViewCell::kBadgeRightLimit) << title.toStdString() << count;
            EXPECT_LE(frames.name.width(), 90) << "measured within 90 points";
            EXPECT_DOUBLE_EQ(frames.name.x(), (92 - frames.name.width()) / 2);
            EXPECT_DOUBLE_EQ(frames.countBadge.width(), frames.countLabel.width() + 8);
        }
    }
    const auto shortName = MyBackpackTableViewCell::nameAndCountFrames(u"花"_s, 1);
    EXPECT_DOUBLE_EQ(shortName.countBadge.x(), shortName.name.right() - 2) << "a short name keeps its badge at its right";
    MyBackpackTableViewCell* cell = row({item(1, u"鲜花"_s, 1000)}, 0);
    EXPECT_EQ(cell->slot(0).goodCount->text(), u"999+"_s);
}

TEST_F(MyBackpackTableViewCellTest, ARowShowsASlotPerItemHeldAndTapsOnlyThose)
{
    struct Recorder : MyBackpackTableViewCellDelegate {
        QList<std::int64_t> tapped;
        void photoClickeWithIndex(const MyItemList& item) override { tapped.append(item.itemid); }
    };
    struct Case {
        const char* name;
        QList<MyItemList> items;
        std::array<bool, 3> shown;
        QList<std::int64_t> tapped;
    } const cases[] = {
        {"one item", {item(1, u"a"_s, 1)}, {true, false, false}, {1}},
        {"two items", {item(1, u"a"_s, 1), item(2, u"b"_s, 2)}, {true, true, false}, {1, 2}},
        {"three items", {item(1, u"a"_s, 1), item(2, u"b"_s, 2), item(3, u"c"_s, 3)}, {true, true, true}, {1, 2, 3}},
        {"a count of 0", {item(1, u"a"_s, 1), item(2, u"b"_s, 0), item(3, u"c"_s, 3)}, {true, false, true}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        MyBackpackTableViewCell* cell = row(c.items, 0);
        cell->delegate = &recorder;
        for (int k = 0; k < MyBackpackTableViewCell::kSlotCount; ++k) {
            EXPECT_EQ(shown(cell->slot(k)), c.shown.at(static_cast<std::size_t>(k))) << k;
            uikittest::tapView(cell->slot(k).control);
        }
        EXPECT_EQ(recorder.tapped, c.tapped);
        delete cell;
    }
}

TEST_F(MyBackpackTableViewCellTest, TheGalleryShowsRowsWithDeadlinesAndBadges)
{
    window->setBackgroundColor(QColor(0x5a, 0x9b, 0xd4));
    const std::uint64_t now = microsAt(thisYear(), 12, 19, 20, 0);
    row({item(1, u"鲜花"_s, 1200, now + kDay / 2), item(2, u"生日蛋糕"_s, 3, now + 5 * kDay), item(3, u"糖果"_s, 1)}, now, 20);
    row({item(4, u"抽奖券"_s, 999, microsAt(thisYear() + 1, 1, 1, 0, 0)), item(5, u"宝箱"_s, 2)}, now, 170);
    const QImage image = uikittest::saveGalleryImage(u"backpack_rows.png"_s);
    EXPECT_FALSE(image.isNull());
}

} // namespace
