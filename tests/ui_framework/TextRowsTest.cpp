// The text-field rows and the keyboard-aware scroll view: limits, what the delegate hears and
// when, layout.
#include "UiFrameworkTest.h"

#include "ui_framework/view/InsetsTextField.h"
#include "ui_framework/view/TextFieldScrollView.h"
#include "ui_framework/view/TextfieldButtonCell.h"
#include "ui_framework/view/TextfieldCell.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

using namespace uikittest;

namespace {

// Records every call as text.
struct RecordingRowDelegate : TextfieldButtonCellDelegate {
    void textFieldDidBeginEditingWithIndexPath(const NSIndexPath& p) override { log(u"begin", p); }
    void textFieldDidReturnWithIndexPath(const NSIndexPath& p) override { log(u"return", p); }
    void updateTextLabelAtIndexPath(const NSIndexPath& p, const QString& text) override
    {
        log(u"update", p, text);
    }
    void clearTextLabelContent(const NSIndexPath& p) override { log(u"clear", p); }
    void onButtonOfTextfieldButtonCellClicked(const NSIndexPath& p, const QString& text) override
    {
        log(u"button", p, text);
    }
    void log(const char16_t* what, const NSIndexPath& p, const QString& text = {})
    {
        const QString call = QStringLiteral("%1 %2.%3").arg(QString::fromUtf16(what)).arg(p.section()).arg(p.row());
        calls << (text.isEmpty() ? call : call + u' ' + text);
    }
    QStringList calls;
};

// Answers only the row operations, not the button's protocol.
struct RowOnlyDelegate : TextfieldRowDelegate {
    void updateTextLabelAtIndexPath(const NSIndexPath&, const QString&) override { ++updates; }
    int updates = 0;
};

bool proposeEdit(UITextField* field, qsizetype location, qsizetype length, const QString& text)
{
    return field->delegate()->shouldChangeCharactersInRange(field, NSRange{location, length}, text);
}

class TextRowsTest : public uiframeworktest::UiFrameworkTest {};

TEST_F(TextRowsTest, ButtonRowLimitsTypingAndHearsTheWouldBeText)
{
    TextfieldButtonCell cell(UITableViewCellStyle::Default, QStringLiteral("Row"));
    RecordingRowDelegate delegate;
    cell.setDelegate(&delegate);
    cell.setIndexPath(NSIndexPath::indexPathForRow(2, 1));
    EXPECT_EQ(cell.nCountLimit(), 50);
    UITextField* field = cell.txtField();
    field->setText(QString(50, QLatin1Char('a')));

    const struct {
        qsizetype location;
        qsizetype length;
        QString text;
        bool accepted;
    } cases[] = {
        {49, 0, QStringLiteral("b"), true},          {50, 0, QStringLiteral("b"), false},
        {50, 0, QStringLiteral("\n"), true},         {45, 5, QString(), true},
        {10, 0, QString(80, QLatin1Char('p')), true}, {60, 0, QStringLiteral("x"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        delegate.calls.clear();
        EXPECT_EQ(proposeEdit(field, c.location, c.length, c.text), c.accepted);
        QString wouldBe = field->text();
        wouldBe.replace(c.location, c.length, c.text);
        EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("update 1.2 ") + wouldBe});
    }
}

TEST_F(TextRowsTest, ButtonRowReportsEditingClearingAndTheButton)
{
    TextfieldButtonCell cell(UITableViewCellStyle::Default, QStringLiteral("Row"));
    RecordingRowDelegate delegate;
    cell.setDelegate(&delegate);
    cell.setIndexPath(NSIndexPath::indexPathForRow(0, 3));
    UITextField* field = cell.txtField();
    field->setText(QStringLiteral("学号"));
    field->delegate()->textFieldDidBeginEditing(field);
    EXPECT_TRUE(field->delegate()->textFieldShouldReturn(field));
    EXPECT_TRUE(field->delegate()->textFieldShouldClear(field));
    cell.btnRight()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(delegate.calls, QStringList({QStringLiteral("begin 3.0"), QStringLiteral("return 3.0"),
                                           QStringLiteral("clear 3.0"), QStringLiteral("button 3.0 学号")}));
}

TEST_F(TextRowsTest, ButtonRowTellsTheButtonOnlyToItsOwnDelegates)
{
    TextfieldButtonCell cell(UITableViewCellStyle::Default, QStringLiteral("Row"));
    RowOnlyDelegate rowOnly;
    cell.setDelegate(&rowOnly);
    cell.btnRight()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(rowOnly.updates, 0);
    proposeEdit(cell.txtField(), 0, 0, QStringLiteral("a"));
    EXPECT_EQ(rowOnly.updates, 1);
}

TEST_F(TextRowsTest, ButtonRowLayout)
{
    TextfieldButtonCell cell(UITableViewCellStyle::Default, QStringLiteral("Row"));
    cell.setFrame(QRectF(0, 0, 320, 50));
    cell.layoutIfNeeded();
    const QRectF content = cell.contentView()->frame();
    EXPECT_EQ(cell.txtField()->frame(),
              QRectF(content.x() + 20, content.y() + 5, content.width() - 130, content.height() - 10));
    EXPECT_EQ(cell.btnRight()->frame(), QRectF(content.width() - 100, content.y() + 5, 85, content.height() - 10));
    EXPECT_EQ(cell.txtField()->textRectForBounds(QRectF(0, 0, 100, 30)), QRectF(5, 0, 72, 30));
}

TEST_F(TextRowsTest, CaptionRowCutsToItsLimit)
{
    auto* cell = new TextfieldCell(UITableViewCellStyle::Default, QStringLiteral("Row"));
    EXPECT_EQ(cell->nCountLimit(), 100);
    EXPECT_EQ(cell->lbLeft()->text(), QStringLiteral("lbLeft"));
    cell->setFrame(QRectF(0, 100, 320, 56));
    window->addSubview(cell);
    cell->layoutIfNeeded();
    UITextField* field = cell->tfRight();

    // A paste of 30 into 90 keeps 10 and gives up the keyboard.
    field->setText(QString(90, QLatin1Char('a')));
    field->becomeFirstResponder();
    EXPECT_FALSE(proposeEdit(field, 90, 0, QString(30, QLatin1Char('p'))));
    EXPECT_EQ(field->text(), QString(90, QLatin1Char('a')) + QString(10, QLatin1Char('p')));
    EXPECT_FALSE(field->isFirstResponder());

    // A text set longer than the limit is cut at the next keystroke, which is refused.
    field->setText(QString(120, QLatin1Char('b')));
    EXPECT_FALSE(proposeEdit(field, 120, 0, QStringLiteral("c")));
    EXPECT_EQ(field->text(), QString(100, QLatin1Char('b')));

    // Within the limit: typing, deleting and a line feed pass.
    field->setText(QStringLiteral("abc"));
    EXPECT_TRUE(proposeEdit(field, 3, 0, QStringLiteral("d")));
    EXPECT_TRUE(proposeEdit(field, 0, 1, QString()));
    EXPECT_TRUE(proposeEdit(field, 3, 0, QStringLiteral("\n")));
}

TEST_F(TextRowsTest, CaptionRowReportsItsTextOnlyWhenEditingEnds)
{
    TextfieldCell cell(UITableViewCellStyle::Default, QStringLiteral("Row"));
    RecordingRowDelegate delegate;
    cell.setDelegate(&delegate);
    cell.setIndexPath(NSIndexPath::indexPathForRow(4, 0));
    UITextField* field = cell.tfRight();
    field->delegate()->textFieldDidBeginEditing(field);
    proposeEdit(field, 0, 0, QStringLiteral("x"));
    field->setText(QStringLiteral("x"));
    EXPECT_TRUE(field->delegate()->textFieldShouldClear(field));
    EXPECT_TRUE(field->delegate()->textFieldShouldReturn(field));
    field->delegate()->textFieldDidEndEditing(field);
    EXPECT_EQ(delegate.calls, QStringList({QStringLiteral("begin 0.4"), QStringLiteral("clear 0.4"),
                                           QStringLiteral("return 0.4"), QStringLiteral("update 0.4 x")}));
}

TEST_F(TextRowsTest, CaptionRowLayout)
{
    TextfieldCell cell(UITableViewCellStyle::Default, QStringLiteral("Row"));
    cell.setFrame(QRectF(0, 0, 320, 56));
    cell.layoutIfNeeded();
    const QRectF content = cell.contentView()->frame();
    EXPECT_EQ(cell.lbLeft()->frame(), QRectF(content.x() + 15, content.y(), 90, content.height() - 1));
    EXPECT_EQ(cell.tfRight()->frame(), QRectF(content.x() + 85, 8, content.width() - 110, 40));
    EXPECT_NE(cell.tfRight()->leftView(), nullptr);
}

struct RecordingFieldDelegate : UITextFieldDelegate {
    void textFieldDidBeginEditing(UITextField*) override { calls << QStringLiteral("begin"); }
    void textFieldDidEndEditing(UITextField*) override { calls << QStringLiteral("end"); }
    bool shouldChangeCharactersInRange(UITextField*, NSRange, const QString&) override
    {
        calls << QStringLiteral("change");
        return false;
    }
    QStringList calls;
};

TEST_F(TextRowsTest, ScrollViewLosesAndRegainsTheKeyboardOnce)
{
    TextFieldScrollView scroll(QRectF(0, 64, 320, 504));
    EXPECT_TRUE(scroll.isFullFrame());
    scroll.setFullFrame();
    EXPECT_EQ(scroll.frame().height(), 504);
    scroll.setFrameSmaller();
    scroll.setFrameSmaller();
    EXPECT_EQ(scroll.frame().height(), 289);
    EXPECT_FALSE(scroll.isFullFrame());
    scroll.setFullFrame();
    EXPECT_EQ(scroll.frame().height(), 504);
    EXPECT_EQ(scroll.frame().top(), 64);
}

TEST_F(TextRowsTest, ScrollViewPassesEditingOn)
{
    TextFieldScrollView scroll(QRectF(0, 0, 320, 400));
    UITextField field(QRectF(10, 10, 200, 30));
    field.setDelegate(&scroll);
    EXPECT_TRUE(proposeEdit(&field, 0, 0, QStringLiteral("a"))) << "no delegate: every change passes";
    RecordingFieldDelegate delegate;
    scroll.setTextFieldDelegate(&delegate);
    scroll.textFieldDidBeginEditing(&field);
    EXPECT_FALSE(proposeEdit(&field, 0, 0, QStringLiteral("a")));
    scroll.textFieldDidEndEditing(&field);
    EXPECT_EQ(delegate.calls, QStringList({QStringLiteral("begin"), QStringLiteral("change"), QStringLiteral("end")}));
    field.setDelegate(nullptr);
}

} // namespace
