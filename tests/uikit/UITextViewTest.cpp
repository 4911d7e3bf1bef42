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

// Sends the text on Return and empties the view there, as a chat input does.
struct SendOnReturnDelegate : UITextViewDelegate {
    QStringList sent;
    bool shouldChangeTextInRange(UITextView* view, NSRange, const QString& text) override
    {
        if (text != QStringLiteral("\n"))
            return true;
        sent << view->text();
        view->setText(QString());
        return false;
    }
};

// The warnings Qt prints while it lives.
class QtWarnings {
public:
    QtWarnings() : m_previous(qInstallMessageHandler(&QtWarnings::record)) { seen().clear(); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    static QStringList& seen()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            seen() << message;
    }

    QtMessageHandler m_previous;
};

class TextViewTest : public UIKitTest {
protected:
    // A text view in the window with the delegate, tapped into editing; its editor widget, which
    // the keys go to (none, with the test failed, when editing did not start).
    QTextEdit* editingView(UITextView*& view, UITextViewDelegate& delegate)
    {
        view = new UITextView(QRectF(10, 100, 300, 100));
        view->setDelegate(&delegate);
        window->addSubview(view);
        tap({100, 150});
        EXPECT_TRUE(view->isFirstResponder());
        auto* editor = view->findChild<QTextEdit*>();
        EXPECT_NE(editor, nullptr);
        return view->isFirstResponder() ? editor : nullptr;
    }
};

void type(QWidget* target, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, text == QStringLiteral("\n") ? int(Qt::Key_Return) : 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

TEST_F(TextViewTest, EditsAreProposedAndRefusedOnesUndone)
{
    UITextView* view = nullptr;
    LimitDelegate delegate;
    QTextEdit* editor = editingView(view, delegate);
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

TEST_F(TextViewTest, ADelegateThatEmptiesTheViewWhileRefusingReturnKeepsItsEmptyText)
{
    UITextView* view = nullptr;
    SendOnReturnDelegate delegate;
    QTextEdit* editor = editingView(view, delegate);
    ASSERT_NE(editor, nullptr);
    const QtWarnings warnings;
    for (const QString& s : {QStringLiteral("你好"), QStringLiteral("\n"), QStringLiteral("再见"), QStringLiteral("\n")})
        type(editor, s);
    EXPECT_EQ(delegate.sent, (QStringList{QStringLiteral("你好"), QStringLiteral("再见")}));
    EXPECT_EQ(view->text(), QString());
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_EQ(view->selectedRange(), (NSRange{0, 0}));
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join(u'\n').toStdString();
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
