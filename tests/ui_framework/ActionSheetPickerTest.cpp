// The sheet that shows a picker: configure before showing, done on Done, nothing on Cancel,
// the object kept alive while the sheet shows.
#include "UiFrameworkTest.h"

#include "ui_framework/picker/ActionSheetPicker.h"
#include "ui_framework/picker/CityActionSheetPicker.h"

#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPickerView.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

class CountingPicker : public ActionSheetPickerDelegate {
public:
    int numberOfComponentsInPickerView(UIPickerView*) override { return 1; }
    int numberOfRowsInComponent(UIPickerView*, int) override { return 3; }
    QString titleForRow(UIPickerView*, int row, int) override { return QString::number(row); }
    void configurePickerView(UIPickerView* pickerView) override { configured = pickerView; }
    void actionSheetPickerDidSucceed() override { ++done; }

    UIPickerView* configured = nullptr;
    int done = 0;
};

class ActionSheetPickerTest : public uiframeworktest::UiFrameworkTest {
protected:
    static QPointF centreOf(UIView* view) { return view->convertPointToView(view->bounds().center(), nullptr); }
};

TEST_F(ActionSheetPickerTest, DoneReportsAndCloses)
{
    auto picker = std::make_shared<CountingPicker>();
    std::weak_ptr<CountingPicker> weak = picker;
    QPointer<ActionSheetPicker> sheet =
        ActionSheetPicker::showPickerWithTitle(QStringLiteral("选择家乡"), picker, true, window.get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(picker->configured, sheet->pickerView()) << "configured with the sheet's picker before showing";
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("选择家乡"));
    EXPECT_EQ(sheet->doneButton()->titleForState(UIControlStateFlag::Normal), QStringLiteral("完成"));
    ASSERT_NE(sheet->cancelButton(), nullptr);
    picker.reset();
    EXPECT_FALSE(weak.expired()) << "the sheet keeps its object";

    advance(400ms);
    tap(centreOf(sheet->doneButton()));
    EXPECT_EQ(weak.lock()->done, 1);
    advance(400ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }));
    EXPECT_TRUE(weak.expired()) << "and lets it go once closed";
}

TEST_F(ActionSheetPickerTest, CancelAndTheDimmedScreenCloseSilently)
{
    auto picker = std::make_shared<CountingPicker>();
    QPointer<ActionSheetPicker> sheet =
        ActionSheetPicker::showPickerWithTitle(QStringLiteral("标题"), picker, true, window.get());
    advance(400ms);
    tap(centreOf(sheet->cancelButton()));
    advance(400ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }));

    QPointer<ActionSheetPicker> second =
        ActionSheetPicker::showPickerWithTitle(QStringLiteral("标题"), picker, false, window.get());
    EXPECT_EQ(second->cancelButton(), nullptr);
    advance(400ms);
    tap(QPointF(160, 100));
    advance(400ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return second.isNull(); }));
    EXPECT_EQ(picker->done, 0);
}

TEST_F(ActionSheetPickerTest, CityPickerThroughTheSheet)
{
    auto cities = std::make_shared<CityActionSheetPicker>();
    ZqLocation chosen;
    cities->setDoneBlock([&](const ZqLocation& location) { chosen = location; });
    cities->setLocation(ZqLocation::locationWithProvince(QStringLiteral("广东省"), QStringLiteral("深圳市")));
    QPointer<ActionSheetPicker> sheet = ActionSheetPicker::showPickerWithTitle({}, cities, true, window.get());
    advance(400ms);
    EXPECT_EQ(sheet->pickerView()->backgroundColor(), QColor(Qt::white));
    // The wheel over each column turns it a row a notch; Done hands what the columns show.
    UIPickerView* wheels = sheet->pickerView();
    int province = wheels->selectedRowInComponent(0);
    do { // on to a province of several cities
        ASSERT_LT(province + 1, wheels->numberOfRowsInComponent(0));
        wheelNotches(wheels->convertPointToView(wheels->componentRect(0).center(), nullptr), -1);
        advance(300ms);
        ASSERT_EQ(wheels->selectedRowInComponent(0), ++province);
    } while (wheels->numberOfRowsInComponent(1) < 2);
    wheelNotches(wheels->convertPointToView(wheels->componentRect(1).center(), nullptr), -1);
    advance(300ms);
    ASSERT_EQ(wheels->selectedRowInComponent(1), 1);
    tap(centreOf(sheet->doneButton()));
    EXPECT_EQ(chosen.province, cities->provinces().value(province));
    EXPECT_EQ(chosen.city, cities->cities().value(1).toMap().value(QStringLiteral("city")).toString());
    EXPECT_EQ(chosen.province, cities->location().province);
    EXPECT_EQ(chosen.city, cities->location().city);
}

TEST_F(ActionSheetPickerTest, NothingWithoutAWindowOrAnObject)
{
    EXPECT_EQ(ActionSheetPicker::showPickerWithTitle({}, nullptr, true, window.get()), nullptr);
}

} // namespace
