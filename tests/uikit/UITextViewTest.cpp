#include "UIKitTestSupport.h"

#include "uikit/UIFont.h"
#include "uikit/UITextView.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTextEdit>

using namespace uikittest;

namespace {

struct LimitDelegate : UITextViewDelegate {
    int limit = 5;
    int changes = 0;
    std::vector<std::pair<NSRange, QString>> proposals;
    bool shouldChangeTextInRange(UITextView* view, NSRange range, const QString& text) override
    {
        proposals.emplace_back(range, text);
        return view->text().size() - range.length + text.size() <= limit;
    }
    void textViewDidChange(UITextView*) override { ++changes; }
};

class TextViewTest : public UIKitTest {};

void type(QWidget* target, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, text == QStringLiteral("\n") ? int(Qt::Key_Return) : 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

TEST_F(TextViewTest, EditsAreProposedAndRefusedOnesUndone)
{
    auto* view = new UITextView(QRectF(10, 100, 300, 100));
    LimitDelegate delegate;
    view->setDelegate(&delegate);
    window->addSubview(view);
    tap({100, 150});
    ASSERT_TRUE(view->isFirstResponder());
    auto* editor = view->findChild<QTextEdit*>();
    ASSERT_NE(editor, nullptr);
    for (const QString& s : {QStringLiteral("你好"), QStringLiteral("世界"), QStringLiteral("\n"), QStringLiteral("!"), QStringLiteral("?")})
        type(editor, s);
    EXPECT_EQ(view->text(), QStringLiteral("你好世界\n"));
    EXPECT_EQ(delegate.changes, 3);
    ASSERT_EQ(delegate.proposals.size(), 5u);
    EXPECT_EQ(delegate.proposals[2].first, (NSRange{4, 0}));
    EXPECT_EQ(delegate.proposals[2].second, QStringLiteral("\n"));
    EXPECT_EQ(view->selectedRange(), (NSRange{5, 0}));
    view->setDelegate(nullptr);
}

TEST_F(TextViewTest, AttributedTextKeepsItsRuns)
{
    UITextView view(QRectF(0, 0, 200, 100));
    NSAttributedString text(QStringLiteral("红色和黑色"));
    text.addForegroundColor(Qt::red, {0, 2});
    view.setAttributedText(text);
    const NSAttributedString back = view.attributedText();
    EXPECT_EQ(back.string(), text.string());
    EXPECT_EQ(back.attributesAtIndex(0).foreground().color(), QColor(Qt::red));
    EXPECT_NE(back.attributesAtIndex(3).foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(view.canBecomeFirstResponder() && !view.isEditable());
    view.setEditable(false);
    EXPECT_FALSE(view.canBecomeFirstResponder());
}

TEST_F(TextViewTest, ATextReplacesTheSelectionAndLeavesTheCaretAfterIt)
{
    const struct {
        NSRange selection;
        const char* inserted;
        const char* text;
        qsizetype caret;
    } cases[] = {
        {{2, 0}, "[微笑]", "一二[微笑]三四", 6},
        {{1, 2}, "X", "一X四", 2},
        {{0, 4}, "", "", 0},
        {{4, 0}, "!", "一二三四!", 5},
    };
    for (const auto& c : cases) {
        UITextView view(QRectF(0, 0, 200, 60));
        LimitDelegate delegate;
        view.setDelegate(&delegate);
        view.setText(QStringLiteral("一二三四"));
        view.setSelectedRange(c.selection);
        view.replaceSelection(QString::fromUtf8(c.inserted));
        EXPECT_EQ(view.text(), QString::fromUtf8(c.text)) << c.inserted;
        EXPECT_EQ(view.selectedRange().location, c.caret);
        EXPECT_EQ(view.selectedRange().length, 0);
        EXPECT_EQ(delegate.changes, 0) << "the caller tells its own listeners";
        view.setDelegate(nullptr);
    }
}

TEST_F(TextViewTest, GrowsWithItsText)
{
    UITextView view(QRectF(0, 0, 200, 40));
    view.setFont(UIFont::systemFontOfSize(15));
    view.setText(QStringLiteral("一行"));
    const qreal one = view.sizeThatFits(QSizeF(200, 0)).height();
    view.setText(QStringLiteral("一行\n两行\n三行"));
    const qreal three = view.sizeThatFits(QSizeF(200, 0)).height();
    EXPECT_GT(three, one * 2);
}

} // namespace
