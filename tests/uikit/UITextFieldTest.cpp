#include "UIKitTestSupport.h"

#include "uikit/UIApplication.h"
#include "uikit/UIFont.h"
#include "uikit/UITextField.h"
#include "uikit/detail/Keyboard.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace uikittest;

namespace {

// The Qt editor of the first responder, which has the focus while it edits.
QWidget* focusedEditor()
{
    UIView* first = UIApplication::sharedApplication()->keyWindow()->firstResponder();
    auto* editor = first ? first->findChild<QLineEdit*>() : nullptr;
    return editor && editor->hasFocus() ? editor : nullptr;
}

void typeKey(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = focusedEditor();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// One key press per code point (an emoji is one key, two UTF-16 units).
void typeText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
        typeKey(0, text.mid(i, units));
        i += units - 1;
    }
}

void compose(const QString& preedit, const QString& commit = {})
{
    QWidget* target = focusedEditor();
    ASSERT_NE(target, nullptr);
    QInputMethodEvent event(preedit, {});
    if (!commit.isNull())
        event.setCommitString(commit);
    QCoreApplication::sendEvent(target, &event);
}

// Records each proposed change; refuses those containing "x" or making the text longer
// than `limit` UTF-16 units.
struct RecordingDelegate : UITextFieldDelegate {
    struct Change {
        NSRange range;
        QString replacement;
    };
    std::vector<Change> changes;
    int limit = 1000;
    int returns = 0;
    bool allowBegin = true;

    bool textFieldShouldBeginEditing(UITextField*) override { return allowBegin; }
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override
    {
        changes.push_back({range, replacement});
        return !replacement.contains(QLatin1Char('x')) && field->text().size() - range.length + replacement.size() <= limit;
    }
    bool textFieldShouldReturn(UITextField*) override
    {
        ++returns;
        return true;
    }
};

class TextFieldTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        field = new UITextField(QRectF(20, 100, 280, 40));
        field->setBorderStyle(UITextBorderStyle::RoundedRect);
        field->setDelegate(&delegate);
        window->addSubview(field);
        for (const QString& name : {UIKeyboardWillShowNotification, UIKeyboardWillHideNotification}) {
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification& n) {
                    keyboardEvents << n.name;
                    lastKeyboardFrame = n.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
                }));
        }
    }
    void TearDown() override
    {
        field->setDelegate(nullptr);
        tokens.clear();
        UIKitTest::TearDown();
    }

    UITextField* field = nullptr;
    RecordingDelegate delegate;
    QStringList keyboardEvents;
    QRectF lastKeyboardFrame;
    std::vector<platform::ObserverToken> tokens;
};

TEST_F(TextFieldTest, TapBeginsEditingAndTheKeyboardAnnouncesItsFrameDrawnOrNot)
{
    EXPECT_FALSE(UIApplication::sharedApplication()->drawsPhoneKeyboard()) << "the desktop's keyboard types";
    QStringList didEvents;
    for (const QString& name : {UIKeyboardDidShowNotification, UIKeyboardDidHideNotification})
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, [&didEvents](const platform::Notification& n) { didEvents << n.name; }));
    struct Case {
        const char* name;
        bool drawn;
        QRectF shown;
        QRectF hidden;
    };
    for (const Case& c : {Case{"none drawn: frames of no height", false, QRectF(0, 568, 320, 0), QRectF(0, 568, 320, 0)},
                          Case{"the phone's keyboard", true, QRectF(0, 352, 320, 216), QRectF(0, 568, 320, 216)}}) {
        SCOPED_TRACE(c.name);
        UIApplication::sharedApplication()->setDrawsPhoneKeyboard(c.drawn);
        keyboardEvents.clear();
        didEvents.clear();
        tap({100, 120});
        EXPECT_TRUE(field->isFirstResponder());
        EXPECT_TRUE(field->isEditing());
        EXPECT_EQ(keyboardEvents, QStringList{UIKeyboardWillShowNotification});
        EXPECT_EQ(lastKeyboardFrame, c.shown);
        advance(std::chrono::milliseconds(300));
        EXPECT_EQ(didEvents, QStringList{UIKeyboardDidShowNotification});
        EXPECT_TRUE(detail::Keyboard::instance().isVisible());
        const UIWindow* panel = detail::Keyboard::instance().window();
        EXPECT_EQ(panel && !panel->isHidden(), c.drawn);
        EXPECT_TRUE(window->endEditing(false));
        EXPECT_FALSE(field->isFirstResponder());
        EXPECT_EQ(keyboardEvents.last(), UIKeyboardWillHideNotification);
        EXPECT_EQ(lastKeyboardFrame, c.hidden);
        advance(std::chrono::milliseconds(300));
        EXPECT_EQ(didEvents.last(), UIKeyboardDidHideNotification);
    }
}

TEST_F(TextFieldTest, MovingFocusBetweenFieldsKeepsTheKeyboardUp)
{
    auto* second = new UITextField(QRectF(20, 200, 280, 40));
    window->addSubview(second);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(keyboardEvents, QStringList{UIKeyboardWillShowNotification});
}

TEST_F(TextFieldTest, DelegateMayRefuseToBegin)
{
    delegate.allowBegin = false;
    tap({100, 120});
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(keyboardEvents.isEmpty());
}

TEST_F(TextFieldTest, EveryEditIsProposedAsAUtf16Range)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    typeText(QStringLiteral("ab"));
    typeKey(Qt::Key_Left);
    typeText(QStringLiteral("c")); // a c b
    typeKey(Qt::Key_Backspace);    // removes the c
    typeKey(Qt::Key_End);
    typeText(QStringLiteral("😀")); // one emoji is two UTF-16 units
    typeKey(Qt::Key_Backspace);
    typeKey(Qt::Key_A, {}, Qt::ControlModifier); // select all
    typeText(QStringLiteral("z"));
    struct Expected {
        NSRange range;
        const char* replacement;
    } expected[] = {{{0, 0}, "a"}, {{1, 0}, "b"}, {{1, 0}, "c"}, {{1, 1}, ""}, {{2, 0}, "😀"}, {{2, 2}, ""}, {{0, 2}, "z"}};
    ASSERT_EQ(delegate.changes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(delegate.changes[i].range, expected[i].range) << i;
        EXPECT_EQ(delegate.changes[i].replacement, QString::fromUtf8(expected[i].replacement)) << i;
    }
    EXPECT_EQ(field->text(), QStringLiteral("z"));
}

TEST_F(TextFieldTest, RefusedEditsLeaveTextAndCursorAlone)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    delegate.limit = 3;
    typeText(QStringLiteral("abxcd"));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    EXPECT_EQ(field->selectedRange(), (NSRange{3, 0}));
}

TEST_F(TextFieldTest, CompositionIsMarkedTextUntilCommitted)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    compose(QStringLiteral("ni"));
    EXPECT_EQ(field->markedText(), QStringLiteral("ni"));
    EXPECT_EQ(field->text(), QString());
    EXPECT_TRUE(delegate.changes.empty());
    compose(QString(), QStringLiteral("你"));
    EXPECT_EQ(field->markedText(), QString());
    EXPECT_EQ(field->text(), QStringLiteral("你"));
    ASSERT_EQ(delegate.changes.size(), 1u);
    EXPECT_EQ(delegate.changes[0].replacement, QStringLiteral("你"));
}

TEST_F(TextFieldTest, ReturnKeyAsksTheDelegateAndEndsOnExit)
{
    int onExit = 0;
    field->addAction(UIControlEvent::EditingDidEndOnExit, [&](UIControl*, UIEvent*) { ++onExit; });
    ASSERT_TRUE(field->becomeFirstResponder());
    typeKey(Qt::Key_Return);
    EXPECT_EQ(delegate.returns, 1);
    EXPECT_EQ(onExit, 1);
}

TEST_F(TextFieldTest, ClearButtonEmptiesTheField)
{
    field->setClearButtonMode(UITextFieldViewMode::Always);
    field->setText(QStringLiteral("删除我"));
    int changes = 0;
    field->addAction(UIControlEvent::EditingChanged, [&](UIControl*, UIEvent*) { ++changes; });
    const QRectF button = field->convertRectToView(field->clearButtonRectForBounds(field->bounds()), nullptr);
    tap(button.center());
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(changes, 1);
}

TEST_F(TextFieldTest, RectangleOverridesPlaceTextAndPlaceholder)
{
    class InsetField : public UITextField {
    public:
        using UITextField::UITextField;
        QRectF textRectForBounds(const QRectF& b) const override { return b.adjusted(100, 0, 0, 0); }
        QRectF placeholderRectForBounds(const QRectF& b) const override { return b.adjusted(100, 0, 0, 0); }
    };
    auto* inset = new InsetField(QRectF(0, 300, 320, 40));
    inset->setBackgroundColor(Qt::white);
    inset->setPlaceholder(QStringLiteral("■■■■■■■■"));
    inset->setFont(UIFont::systemFontOfSize(30));
    window->addSubview(inset);
    QImage screen = grabScreen();
    auto darkIn = [&](qreal x0, qreal x1) {
        for (qreal x = x0; x < x1; x += 1)
            for (qreal y = 305; y < 335; y += 1)
                if (pixelAt(screen, {x, y}).lightness() < 240)
                    return true;
        return false;
    };
    EXPECT_FALSE(darkIn(0, 99)) << "nothing before the inset";
    EXPECT_TRUE(darkIn(100, 200)) << "placeholder after it";
    inset->setText(QStringLiteral("■■■■"));
    screen = grabScreen();
    EXPECT_FALSE(darkIn(0, 99));
    EXPECT_TRUE(darkIn(100, 200)) << "text after it";
}

TEST_F(TextFieldTest, SecureEntryShowsDotsAndKeepsText)
{
    field->setSecureTextEntry(true);
    ASSERT_TRUE(field->becomeFirstResponder());
    typeText(QStringLiteral("pw"));
    EXPECT_EQ(field->text(), QStringLiteral("pw"));
    const auto* editor = dynamic_cast<QLineEdit*>(focusedEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
}

} // namespace
