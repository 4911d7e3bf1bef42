#include "TypedTextCheck.h"

#include "UIKitTestSupport.h"
#include "WalkSteps.h"

#include "testsupport/Wait.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace doorwalk {

namespace {

// Escape acts at once: within this a screen has shown its question or begun to go.
constexpr auto kEscapeSettles = 1s;
// Digits go into every field (a price, a phone number); the letters into those that take them.
const QString kTyped = u"测试7"_s;
const QString kLeaveQuestion = u"确定放弃已输入的内容吗？"_s;

using Inputs = QList<QPointer<UIView>>;

// The text of an input a person can type into; none for any other view.
std::optional<QString> editableText(const UIView* view)
{
    if (auto* field = dynamic_cast<const UITextField*>(view))
        return field->isEnabled() ? std::optional(field->text()) : std::nullopt;
    if (auto* lines = dynamic_cast<const UITextView*>(view))
        return lines->isEditable() ? std::optional(lines->text()) : std::nullopt;
    return std::nullopt;
}

void setText(UIView* input, const QString& text)
{
    if (auto* field = dynamic_cast<UITextField*>(input))
        field->setText(text);
    else if (auto* lines = dynamic_cast<UITextView*>(input))
        lines->setText(text);
}

void sendKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(editor, &release);
}

// Puts the input back to the text as a person would (all of it chosen and typed over), so that
// the screen hears an edit, as it heard the typing: a draft it offers to keep goes with the text.
// An input out of a finger's reach is written by the program.
void retype(UIView* input, const QString& text)
{
    if (reachable(input))
        uikittest::tapView(input);
    auto* field = dynamic_cast<UITextField*>(input);
    auto* lines = dynamic_cast<UITextView*>(input);
    QWidget* editor = field ? static_cast<QWidget*>(field->findChild<QLineEdit*>()) : lines ? lines->findChild<QTextEdit*>() : nullptr;
    if (!input->isFirstResponder() || !editor) {
        setText(input, text);
        return;
    }
    sendKey(editor, Qt::Key_A, Qt::ControlModifier);
    sendKey(editor, Qt::Key_Backspace);
    if (text.isEmpty())
        return;
    if (field)
        uikittest::typeInto(field, text);
    else
        uikittest::typeInto(lines, text);
}

bool inSearchBar(const UIView* view)
{
    for (const UIView* up = view->superview(); up; up = up->superview())
        if (dynamic_cast<const UISearchBar*>(up))
            return true;
    return false;
}

// Every input of the screen's view tree a person could type into, shown or not.
Inputs inputsOf(UIViewController* screen)
{
    Inputs inputs;
    if (screen && screen->isViewLoaded())
        for (UIView* view : uikittest::subviewsOfType<UIView>(screen->view()))
            if (editableText(view) && !inSearchBar(view))
                inputs << view;
    return inputs;
}

QStringList textsOf(const Inputs& inputs)
{
    QStringList texts;
    for (const QPointer<UIView>& input : inputs)
        texts << (input ? editableText(input).value_or(QString()) : u"(gone)"_s);
    return texts;
}

// The inputs back to what they held (one list for the other, where they match), the keyboard
// put away.
void restore(const Inputs& inputs, const QStringList& texts)
{
    if (inputs.size() != texts.size())
        return;
    for (qsizetype i = 0; i < inputs.size(); ++i)
        if (inputs[i] && editableText(inputs[i]) != texts[i])
            retype(inputs[i], texts[i]);
    for (const QPointer<UIView>& input : inputs)
        if (input && input->isFirstResponder())
            input->resignFirstResponder();
}

UIAlertView* leaveQuestion()
{
    for (UIAlertView* alert : uikittest::shownAlerts())
        if (alert->message() == kLeaveQuestion)
            return alert;
    return nullptr;
}

// A finger on the alert's button of that title once the alert has come to rest and takes it.
void answer(UIAlertView* alert, const QString& title)
{
    UIButton* button = nullptr;
    const bool shown = testsupport::waitUntil([&] {
        button = nullptr;
        for (UIButton* candidate : uikittest::subviewsOfType<UIButton>(alert))
            if (candidate->currentTitle() == title)
                button = candidate;
        return button && reachable(button);
    }, kPatience);
    ASSERT_TRUE(shown) << "no button " << title.toStdString() << " to press on the question";
    uikittest::tapView(button);
}

bool panelUp()
{
    return !uikittest::shownAlerts().isEmpty() || !uikittest::shownSheets().isEmpty();
}

// A finger on the input, then the keys, as a person types: an input that does not take the
// keyboard when tapped (a field that opens a chooser) takes no typing.
bool typeInto(UIView* input)
{
    uikittest::tapView(input);
    if (!input->isFirstResponder())
        return false;
    if (auto* field = dynamic_cast<UITextField*>(input))
        uikittest::typeInto(field, kTyped);
    else if (auto* lines = dynamic_cast<UITextView*>(input))
        uikittest::typeInto(lines, kTyped);
    return true;
}

// The way back taken again over the typed text and answered 放弃: the screen goes without a
// second question of its own. Answers whether it went; one that asks again is answered by its
// cancel and stays.
bool leavesWithoutAskingTwice(const std::string& door, const std::function<bool()>& inFront)
{
    uikittest::pressKey(Qt::Key_Escape);
    UIAlertView* question = nullptr;
    if (!testsupport::waitUntil([&] { return (question = leaveQuestion()); }, kPatience)) {
        ADD_FAILURE() << door << ": Escape did not ask again";
        return false;
    }
    answer(question, u"放弃"_s);
    testsupport::waitUntil([&] { return !inFront() || (!leaveQuestion() && panelUp()); }, kEscapeSettles);
    if (inFront() && panelUp()) {
        ADD_FAILURE() << door << ": after 放弃 the screen asks a question of its own as well";
        uikittest::pressKey(Qt::Key_Escape);
        EXPECT_TRUE(testsupport::waitUntil([] { return !panelUp(); }, kPatience)) << door;
    }
    return !inFront();
}

} // namespace

QString describe(TextKeeping keeping)
{
    switch (keeping) {
    case TextKeeping::Asks:
        return u"asks"_s;
    case TextKeeping::OwnQuestion:
        return u"the screen's own question"_s;
    case TextKeeping::Stays:
        return u"stays"_s;
    case TextKeeping::KeptForNextOpening:
        return u"keeps for the next opening"_s;
    case TextKeeping::Lost:
        return u"lost"_s;
    }
    return {};
}

std::optional<TypedTextRow> checkTypedTextKept(const std::string& door, const TypedTextWalk& walk)
{
    UIViewController* screen = walk.front();
    const Inputs inputs = inputsOf(screen);
    if (inputs.isEmpty())
        return std::nullopt;
    const QPointer<UIViewController> alive(screen);
    const auto inFront = [&] { return alive && walk.front() == screen && !screen->isBeingDismissed(); };
    const QStringList before = textsOf(inputs);
    for (const QPointer<UIView>& input : inputs) {
        if (!inFront() || panelUp())
            break;
        if (input && reachable(input) && !typeInto(input) && panelUp())
            uikittest::pressKey(Qt::Key_Escape); // the chooser it opened goes away
    }
    const QStringList typed = textsOf(inputs);
    if (!inFront() || typed == before) {
        // No input took typing, or one of them was a door to another screen: nothing to check.
        restore(inputs, before);
        return std::nullopt;
    }

    uikittest::pressKey(Qt::Key_Escape);
    testsupport::waitUntil([&] { return panelUp() || !inFront(); }, kEscapeSettles);
    std::optional<TextKeeping> keeping;
    if (UIAlertView* question = leaveQuestion()) {
        answer(question, u"取消"_s);
        keeping = TextKeeping::Asks;
    } else if (panelUp()) {
        // One Escape answers a question with its cancel button.
        uikittest::pressKey(Qt::Key_Escape);
        keeping = TextKeeping::OwnQuestion;
    }
    if (keeping || inFront()) {
        EXPECT_TRUE(testsupport::waitUntil([] { return !panelUp(); }, kPatience)) << door << ": the question stays up after 取消";
        EXPECT_TRUE(inFront()) << door << ": the screen left after its question was answered 取消";
        EXPECT_EQ(textsOf(inputs), typed) << door << ": the text typed changed over Escape";
        const bool left = keeping == TextKeeping::Asks && inFront() && leavesWithoutAskingTwice(door, inFront);
        if (!left)
            restore(inputs, before);
        return TypedTextRow{keeping.value_or(TextKeeping::Stays), left};
    }

    // The screen went without a word: its door must open it again with the text.
    if (!walk.reopen()) {
        ADD_FAILURE() << door << ": the door did not open the screen again after Escape";
        return TypedTextRow{TextKeeping::Lost};
    }
    Inputs reopened;
    QStringList missing; // what was typed and the reopened screen's inputs do not hold
    const auto keepsAll = [&] {
        reopened = inputsOf(walk.front());
        const QStringList shown = textsOf(reopened);
        missing.clear();
        for (qsizetype i = 0; i < typed.size(); ++i)
            if (typed[i] != before[i] && !shown.contains(typed[i]))
                missing << typed[i];
        return missing.isEmpty();
    };
    // A draft may come back a moment after the screen (read from the store as it appears).
    const bool kept = testsupport::waitUntil(keepsAll, kPatience);
    for (const QString& dropped : missing)
        ADD_FAILURE() << door << ": Escape dropped \"" << dropped.toStdString() << "\" without a question; opened again, the screen's inputs hold \""
                      << textsOf(reopened).join(u"\", \""_s).toStdString() << '"';
    restore(reopened, before);
    return TypedTextRow{kept ? TextKeeping::KeptForNextOpening : TextKeeping::Lost};
}

} // namespace doorwalk
