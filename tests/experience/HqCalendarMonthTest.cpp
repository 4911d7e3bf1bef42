// The month grid as it is drawn: marks only on the month's own days, today's background only
// in today's month (until a refresh), a signed birthday with both pictures and no number, the
// short weekday names of the small grid, and the selection's growing cell.
#include "experience/HqCalendarLogic.h"
#include "experience/HqCalendarMonth.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

class HqCalendarMonthTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        UIKitTest::SetUp();
        clock->setWallTime(QDateTime(QDate(2026, 3, 30), QTime(12, 0)));
    }

    // A grid of April 2026 (1 April is a Wednesday: 29 to 31 March lead, 1 to 9 May trail)
    // or of another month, in the window.
    HqCalendarMonth* grid(const QDate& month, const QStringList& index, bool big = true, const QDate& birthDate = {})
    {
        auto logic = std::make_shared<HqCalendarLogic>(nullptr, month);
        HqCalendarMonth* view = big ? HqCalendarMonth::initWithBigFrame(QRectF(11, 60, 297, 242), logic, index, {}, birthDate, true)
                                    : HqCalendarMonth::initWithFrame(QRectF(11, 60, 161, 100), logic, index, {}, birthDate, false);
        window->addSubview(view);
        return view;
    }

    static QStringList indexWith(std::initializer_list<int> days)
    {
        QStringList index = HqCalendarLogic::emptySignInIndex();
        for (const int day : days)
            index[day] = u"1"_s;
        return index;
    }

    static UIButton* cellOf(HqCalendarMonth* month, const QDate& date)
    {
        const qsizetype at = month->datesIndex().indexOf(date);
        return at < 0 ? nullptr : month->buttonsIndex().at(at);
    }

    static QStringList picturesOf(UIButton* cell)
    {
        QStringList names;
        for (UIImageView* picture : uikittest::subviewsOfType<UIImageView>(cell)) {
            if (picture == cell->imageView())
                continue;
            names.append(picture->tag() == HqCalendarMonth::kSignMarkTag ? u"mark"_s : u"picture"_s);
        }
        return names;
    }
};

} // namespace

TEST_F(HqCalendarMonthTest, MarksOnlyTheMonthsOwnDays)
{
    HqCalendarMonth* april = grid(QDate(2026, 4, 10), indexWith({5, 30}));
    ASSERT_EQ(april->datesIndex().size(), 42);
    EXPECT_EQ(april->datesIndex().first(), QDate(2026, 3, 29));
    EXPECT_EQ(april->datesIndex().last(), QDate(2026, 5, 9));
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(april->buttonsIndex().at(i)->tag(), i);

    struct Case {
        QDate date;
        QStringList pictures;
        QString title;
    } const cases[] = {
        {QDate(2026, 4, 5), {u"mark"_s}, u"5"_s},
        {QDate(2026, 4, 30), {u"mark"_s}, u"30"_s},
        {QDate(2026, 4, 6), {}, u"6"_s},
        {QDate(2026, 3, 30), {}, QString()},
        {QDate(2026, 5, 5), {}, QString()},
    };
    for (const Case& c : cases) {
        UIButton* cell = cellOf(april, c.date);
        ASSERT_TRUE(cell) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(picturesOf(cell), c.pictures) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(cell->titleForState(UIControlStateFlag::Normal), c.title) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_FALSE(cell->isUserInteractionEnabled());
    }
    for (const QStringList& none : {QStringList(), HqCalendarLogic::emptySignInIndex()}) {
        HqCalendarMonth* unmarked = grid(QDate(2026, 4, 10), none);
        for (UIButton* cell : unmarked->buttonsIndex())
            EXPECT_TRUE(picturesOf(cell).isEmpty());
    }
}

TEST_F(HqCalendarMonthTest, TodaysBackgroundShowsInTodaysMonthAndAfterARefresh)
{
    const UIImage today = UIImage::imageNamed(u"calendar_today_bg.png"_s);
    const UIImage plain = UIImage::imageNamed(u"calendar_day_bg.png"_s);
    ASSERT_FALSE(today.isNull());
    HqCalendarMonth* march = grid(QDate(2026, 3, 1), indexWith({2, 30}), true, QDate(1998, 3, 12));
    EXPECT_TRUE(cellOf(march, QDate(2026, 3, 30))->backgroundImageForState(UIControlStateFlag::Normal).isSameImage(today));
    EXPECT_TRUE(cellOf(march, QDate(2026, 3, 29))->backgroundImageForState(UIControlStateFlag::Normal).isSameImage(plain));
    uikittest::saveGalleryImage(u"experience_month_big.png"_s);
    delete march;

    HqCalendarMonth* april = grid(QDate(2026, 4, 10), indexWith({}));
    UIButton* trailing = cellOf(april, QDate(2026, 3, 30));
    EXPECT_TRUE(trailing->backgroundImageForState(UIControlStateFlag::Normal).isSameImage(plain));
    EXPECT_TRUE(trailing->titleForState(UIControlStateFlag::Normal).isEmpty());
    april->refreshSignInData(indexWith({1}));
    EXPECT_TRUE(trailing->backgroundImageForState(UIControlStateFlag::Normal).isSameImage(today));
    EXPECT_TRUE(trailing->titleForState(UIControlStateFlag::Normal).isEmpty());
    EXPECT_EQ(picturesOf(cellOf(april, QDate(2026, 4, 1))), QStringList{u"picture"_s}) << "a refresh adds its mark";
}

TEST_F(HqCalendarMonthTest, ASignedBirthdayCarriesBothPicturesAndNoNumber)
{
    HqCalendarMonth* april = grid(QDate(2026, 4, 10), indexWith({5}), true, QDate(1999, 4, 5));
    UIButton* birthday = cellOf(april, QDate(2026, 4, 5));
    EXPECT_EQ(picturesOf(birthday), (QStringList{u"mark"_s, u"picture"_s})) << "the birthday over the mark";
    EXPECT_TRUE(birthday->titleForState(UIControlStateFlag::Normal).isEmpty());
    const QList<UIImageView*> pictures = uikittest::subviewsOfType<UIImageView>(birthday);
    EXPECT_EQ(pictures.last()->frame(), QRectF(10.5, 8, 21, 16)) << "half the cell, centred";
}

TEST_F(HqCalendarMonthTest, TheSmallGridIsShortWithShortNames)
{
    struct Case {
        bool big;
        qreal height;
        QString sunday;
    } const cases[] = {{false, 159, u"日"_s}, {true, 237, u"星期日"_s}};
    for (const Case& c : cases) {
        HqCalendarMonth* month = grid(QDate(2026, 3, 1), indexWith({3}), c.big);
        EXPECT_EQ(month->frame().height(), c.height);
        EXPECT_EQ(month->frame().topLeft(), QPointF(11, 60));
        QStringList texts;
        for (UILabel* label : uikittest::subviewsOfType<UILabel>(month))
            texts.append(label->text());
        EXPECT_TRUE(texts.contains(c.sunday)) << texts.join(u',').toStdString();
        EXPECT_TRUE(texts.contains(u"2026年3月"_s));
        if (!c.big)
            uikittest::saveGalleryImage(u"experience_month_small.png"_s);
        delete month;
    }
}

TEST_F(HqCalendarMonthTest, SelectingADayGrowsItsCellAndTheNextSelectionRestoresIt)
{
    HqCalendarMonth* march = grid(QDate(2026, 3, 1), {}, false);
    UIButton* fifth = cellOf(march, QDate(2026, 3, 5));
    const QRectF resting = fifth->frame();
    EXPECT_EQ(resting.size(), QSizeF(23, 19));
    march->selectButtonForDate(QDate(2026, 3, 5));
    EXPECT_EQ(march->selectedButton(), march->buttonsIndex().indexOf(fifth));
    EXPECT_TRUE(fifth->isSelected());
    EXPECT_EQ(fifth->frame(), QRectF(resting.x(), resting.y() - 1, 24, 20));

    UIButton* today = cellOf(march, QDate(2026, 3, 30));
    const QRectF todayFrame = today->frame();
    march->selectButtonForDate(QDate(2026, 3, 30));
    EXPECT_EQ(fifth->frame(), resting);
    EXPECT_FALSE(fifth->isSelected());
    EXPECT_EQ(today->frame(), todayFrame) << "today's cell keeps its frame";
    march->selectButtonForDate(QDate());
    EXPECT_EQ(march->selectedButton(), -1);
    EXPECT_FALSE(march->selectedDate().isValid());
    EXPECT_EQ(today->frame(), todayFrame);
}
