#include "UIKitTestSupport.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIPickerView.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UISwitch.h"
#include "uikit/UITextField.h"
#include "uikit/UIToolbar.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

using namespace uikittest;
using std::chrono::milliseconds;

namespace {

class SmallControlsTest : public UIKitTest {};

TEST_F(SmallControlsTest, SwitchTogglesOnTapAndSlidesItsKnob)
{
    auto* toggle = new UISwitch(QRectF(100, 100, 0, 0));
    window->addSubview(toggle);
    EXPECT_EQ(toggle->frame().size(), QSizeF(51, 31));
    int changes = 0;
    toggle->addAction(UIControlEvent::ValueChanged, [&](UIControl*, UIEvent*) { ++changes; });
    const QColor offColor = pixelAt(grabScreen(), {110, 115});
    tap({125, 115});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 1);
    advance(milliseconds(300));
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {110, 115}), QColor(76, 217, 100), 12)) << "green track where the knob was";
    EXPECT_FALSE(sameColor(offColor, QColor(76, 217, 100), 12));
    toggle->setOn(false);
    EXPECT_EQ(changes, 1) << "setting it sends nothing";
}

TEST_F(SmallControlsTest, SegmentedControlSelectsOnLiftAndHonoursDisabledSegments)
{
    auto* segments = new UISegmentedControl({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}, QRectF(10, 100, 300, 30));
    window->addSubview(segments);
    QList<int> changes;
    segments->addAction(UIControlEvent::ValueChanged, [&](UIControl*, UIEvent*) { changes << segments->selectedSegmentIndex(); });
    EXPECT_EQ(segments->selectedSegmentIndex(), UISegmentedControl::NoSegment);
    tap({160, 115});
    tap({160, 115}); // the selected one again: no change
    segments->setEnabled(false, 2);
    tap({260, 115});
    EXPECT_EQ(changes, QList<int>{1});
    segments->setWidth(200, 0);
    EXPECT_EQ(segments->segmentRect(0), QRectF(0, 0, 200, 30));
    EXPECT_EQ(segments->segmentRect(1), QRectF(200, 0, 50, 30));
    segments->insertSegmentWithTitle(QStringLiteral("零"), 0);
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    segments->setMomentary(true);
    tap({260, 115}); // segment 2 ("二"): momentary controls report even the same segment
    EXPECT_EQ(changes, (QList<int>{1, 2}));
}

struct Numbers : UIPickerViewDataSource, UIPickerViewDelegate {
    QList<std::pair<int, int>> selections;
    int numberOfComponentsInPickerView(UIPickerView*) override { return 2; }
    int numberOfRowsInComponent(UIPickerView*, int c) override { return c == 0 ? 10 : 3; }
    QString titleForRow(UIPickerView*, int row, int c) override { return QStringLiteral("%1-%2").arg(c).arg(row); }
    void didSelectRow(UIPickerView*, int row, int c) override { selections.append({row, c}); }
};

TEST_F(SmallControlsTest, PickerTurnsByDragAndTapAndSettlesOnRows)
{
    auto* picker = new UIPickerView(QRectF(0, 200, 320, 216));
    Numbers numbers;
    picker->setDataSource(&numbers);
    picker->setDelegate(&numbers);
    window->addSubview(picker);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    const qreal left = picker->componentRect(0).center().x();
    drag({left, 320}, {left, 320 - 3 * 32 - 10}); // three rows and a bit up
    advance(milliseconds(300));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    const qreal right = picker->componentRect(1).center().x();
    tap({right, 308 + 32}); // the row below the band
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    drag({right, 300}, {right, 100}); // past the end
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    EXPECT_EQ(numbers.selections, (QList<std::pair<int, int>>{{3, 0}, {1, 1}, {2, 1}}));
    picker->selectRow(7, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 7);
    EXPECT_EQ(numbers.selections.size(), 3) << "selecting in code tells nobody";
    picker->setDelegate(nullptr);
    picker->setDataSource(nullptr);
}

// The wheel turns the component under the pointer a row per notch, as a tap on the next row
// does, before any list around the picker; at the picker's end the list takes the turn.
TEST_F(SmallControlsTest, PickerTurnsTheComponentUnderTheWheelARowPerNotch)
{
    auto* list = new UIScrollView(QRectF(0, 0, 320, 568));
    list->setContentSize(QSizeF(320, 2000));
    list->setContentOffset(QPointF(0, 100));
    window->addSubview(list);
    auto* picker = new UIPickerView(QRectF(0, 300, 320, 216));
    Numbers numbers;
    picker->setDataSource(&numbers);
    picker->setDelegate(&numbers);
    list->addSubview(picker);
    const auto over = [&](int component) {
        return picker->convertPointToView(picker->componentRect(component).center(), nullptr);
    };
    const qreal notch = QApplication::wheelScrollLines() * 20;
    struct Turn {
        const char* name;
        int component;
        std::function<void(const QPointF&)> turn;
        int row; // of the component afterwards
    };
    const Turn turns[] = {
        {"a notch towards the end", 0, [](const QPointF& at) { wheelNotches(at, -1); }, 1},
        {"two notches at once", 0, [](const QPointF& at) { wheelNotches(at, -2); }, 3},
        {"a touchpad's stroke of a notch's points", 0,
         [&](const QPointF& at) {
             for (int i = 0; i < 4; ++i)
                 touchpadStroke(at, QPoint(0, -qRound(notch / 4)));
         },
         4},
        // A slow stroke, or a fine wheel turned slowly, comes as turns too far apart for one burst.
        {"a notch's points in strokes a burst's rest apart", 0,
         [&](const QPointF& at) {
             for (int i = 0; i < 4; ++i) {
                 touchpadStroke(at, QPoint(0, -qRound(notch / 4)));
                 advance(milliseconds(300));
             }
         },
         5},
        {"half a notch on, then a notch back", 0,
         [&](const QPointF& at) {
             wheelNotches(at, -0.5);
             advance(milliseconds(300));
             wheelNotches(at, 1);
         },
         4},
        {"a notch back", 0, [](const QPointF& at) { wheelNotches(at, 1); }, 3},
        {"past the end of the other component", 1, [](const QPointF& at) { wheelNotches(at, -5); }, 2},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        t.turn(over(t.component));
        advance(milliseconds(300));
        EXPECT_EQ(picker->selectedRowInComponent(t.component), t.row);
        EXPECT_EQ(numbers.selections.last(), std::make_pair(t.row, t.component)) << "the delegate told";
        EXPECT_EQ(list->contentOffset(), QPointF(0, 100)) << "the list under the picker stays";
    }
    EXPECT_EQ(picker->selectedRowInComponent(0), 3) << "the other component kept its row";

    picker->selectRow(0, 0, false);
    wheelNotches(over(0), 1);
    advance(milliseconds(300));
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_LT(list->contentOffset().y(), 100) << "at its first row the picker leaves the turn to the list";
    picker->setDelegate(nullptr);
    picker->setDataSource(nullptr);
}

TEST_F(SmallControlsTest, SpinnerStepsOnTheClockAndHidesWhenStopped)
{
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
    window->addSubview(spinner);
    EXPECT_EQ(spinner->bounds().size(), QSizeF(37, 37));
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    clock->advance(milliseconds(1000 / 12 * 5 + 1));
    EXPECT_EQ(spinner->leadingSpoke(), 5);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_FALSE(spinner->isAnimating());
}

TEST_F(SmallControlsTest, SearchBarPassesFieldEventsToItsDelegate)
{
    struct Recorder : UISearchBarDelegate {
        QStringList calls;
        void textDidChange(UISearchBar*, const QString& t) override { calls << QStringLiteral("text ") + t; }
        void searchBarCancelButtonClicked(UISearchBar*) override { calls << QStringLiteral("cancel"); }
        void searchBarTextDidBeginEditing(UISearchBar*) override { calls << QStringLiteral("begin"); }
    } recorder;
    auto* bar = new UISearchBar(QRectF(0, 20, 320, 44));
    bar->setDelegate(&recorder);
    bar->setShowsCancelButton(true);
    window->addSubview(bar);
    tap({100, 42});
    EXPECT_TRUE(bar->isFirstResponder());
    bar->searchField()->setText(QStringLiteral("张"));
    bar->searchField()->sendActionsForControlEvents(UIControlEvent::EditingChanged);
    const QRectF cancel = bar->cancelButton()->convertRectToView(bar->cancelButton()->bounds(), nullptr);
    tap(cancel.center());
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("begin"), QStringLiteral("text 张"), QStringLiteral("cancel")}));
    EXPECT_EQ(bar->searchField()->returnKeyType(), UIReturnKeyType::Search);
    bar->setDelegate(nullptr);
}

TEST_F(SmallControlsTest, ToolbarSharesFlexibleSpaceAndRunsItemActions)
{
    auto* toolbar = new UIToolbar(QRectF(0, 524, 320, 44));
    window->addSubview(toolbar);
    int edits = 0;
    auto edit = std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Edit, [&](UIBarButtonItem*) { ++edits; });
    auto fixed = std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace);
    fixed->setWidth(30);
    auto done = std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Done);
    toolbar->setItems({edit, fixed, std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace), done});
    toolbar->layoutIfNeeded();
    UIView* editView = toolbar->viewForItem(edit.get());
    UIView* doneView = toolbar->viewForItem(done.get());
    ASSERT_NE(editView, nullptr);
    EXPECT_EQ(editView->frame().left(), 12);
    EXPECT_EQ(doneView->frame().right(), 320 - 12) << "the flexible space pushes Done to the right";
    tap(editView->convertRectToView(editView->bounds(), nullptr).center());
    EXPECT_EQ(edits, 1);
    edit->setEnabled(false);
    UIView* disabled = toolbar->viewForItem(edit.get());
    tap(disabled->convertRectToView(disabled->bounds(), nullptr).center());
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(toolbar->viewForItem(fixed.get()), nullptr);
}

// A custom view belongs to its item until a bar shows it, and to the bar from then on.
TEST_F(SmallControlsTest, ACustomViewIsOwnedByItsItemUntilABarShowsIt)
{
    QPointer<UIView> neverShown = new UIView(QRectF(0, 0, 40, 30));
    std::make_shared<UIBarButtonItem>(neverShown.data()).reset();
    EXPECT_TRUE(neverShown.isNull()) << "an item going away takes its unshown view along";

    auto* toolbar = new UIToolbar(QRectF(0, 524, 320, 44));
    window->addSubview(toolbar);
    QPointer<UIView> shown = new UIView(QRectF(0, 0, 40, 30));
    auto item = std::make_shared<UIBarButtonItem>(shown.data());
    toolbar->setItems({item});
    EXPECT_EQ(toolbar->viewForItem(item.get()), shown.data());
    delete toolbar;
    EXPECT_TRUE(shown.isNull()) << "the bar showing it took it along";
    EXPECT_EQ(item->customView(), nullptr) << "the item does not keep a dangling view";
}

} // namespace
