// The input panel following the keyboard and showing, swapping and hiding boards; the text
// field node's height and Return; the word counter's colours.
#include "ComposerLog.h"
#include "InputTestSupport.h"

#include "richtext/input/InputMoreFunctionMainPanel.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/InputSmileyMainPanel.h"
#include "richtext/input/InputToolNode.h"
#include "richtext/input/InputToolTextViewNode.h"

#include "platform/NotificationCenter.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using inputtest::ComposerLog;
using inputtest::offsets;

namespace {

// A row with a text field and two boards, as the tool bars build theirs.
class TestToolBar : public InputToolPanel, public InputToolTextViewNodeDelegate {
public:
    explicit TestToolBar(const QRectF& frame) : InputToolPanel(frame)
    {
        textNode.setDelegate(this);
        textNode.textView()->setFrame(QRectF(44, 6, 198, frame.height() - 12));
        addSubview(textNode.textView());
        smileyNode.setMainPanel(new InputSmileyMainPanel(QRectF(0, frame.height(), frame.width(), 216), 15));
        moreNode.setMainPanel(new InputMoreFunctionMainPanel(QRectF(0, frame.height(), frame.width(), 216), 3));
    }
    void show(InputToolNode& node) { changeMainPanel(node.mainPanel()); }
    void hide() { changeMainPanel(nullptr); }

    void onSendText(const QString& text) override { sentTexts << text; }
    void resizeChatInputViewToFit(double difference) override { resizes << difference; }

    InputToolTextViewNode textNode;
    InputToolSmileyNode smileyNode;
    InputToolMoreFunctionNode moreNode;
    QStringList sentTexts;
    QList<double> resizes;
};

class InputPanelTest : public inputtest::InputTest {
protected:
    // The screen's content under a 64-point navigation bar: 504 points high.
    void SetUp() override
    {
        InputTest::SetUp();
        parent = new UIView(QRectF(0, 64, 320, 504));
        window->addSubview(parent);
        bar = new TestToolBar(QRectF(0, 0, 320, 44));
        panel = new InputPanel(QRectF(0, 504 - 44, 320, 44), bar);
        panel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
        parent->addSubview(panel);
        panel->setDelegate(&log);
        panel->addObserverForUIKeyboard();
    }
    void TearDown() override
    {
        panel->setDelegate(nullptr);
        InputTest::TearDown();
    }

    // The keyboard's notice, as the platform posts it: from one top edge to another.
    static void postKeyboard(qreal fromTop, qreal toTop, qreal height = 216)
    {
        const QVariantMap info{{UIKeyboardFrameBeginUserInfoKey, QRectF(0, fromTop, 320, height)},
                               {UIKeyboardFrameEndUserInfoKey, QRectF(0, toTop, 320, height)},
                               {UIKeyboardAnimationDurationUserInfoKey, 0.25},
                               {UIKeyboardAnimationCurveUserInfoKey, 7}};
        platform::NotificationCenter::defaultCenter().post(UIKeyboardWillChangeFrameNotification, {}, info);
    }

    qreal top() const { return panel->frame().top(); }

    ComposerLog log;
    UIView* parent = nullptr;
    TestToolBar* bar = nullptr;
    InputPanel* panel = nullptr;
};

TEST_F(InputPanelTest, HeightIsTheBarAndTheBoardArea)
{
    InputPanel other(QRectF(0, 0, 320, 100), new TestToolBar(QRectF(0, 0, 320, 44)));
    EXPECT_EQ(other.frame().height(), 260);
    EXPECT_EQ(panel->frame(), QRectF(0, 460, 320, 260));
}

TEST_F(InputPanelTest, BoardShowsSwapsInPlaceAndHides)
{
    bar->show(bar->moreNode);
    EXPECT_EQ(top(), 244);
    EXPECT_EQ(offsets(log.topChanges), offsets(QList<double>{-216}));
    EXPECT_EQ(panel->mainPanel(), bar->moreNode.mainPanel());
    EXPECT_EQ(bar->moreNode.mainPanel()->frame(), QRectF(0, 44, 320, 216)) << "its bottom is the panel's";
    advance(400ms);

    bar->show(bar->smileyNode);
    EXPECT_EQ(top(), 244);
    EXPECT_EQ(offsets(log.topChanges), offsets(QList<double>{-216})) << "a swap moves nothing";
    EXPECT_EQ(panel->mainPanel(), bar->smileyNode.mainPanel());
    EXPECT_EQ(bar->moreNode.mainPanel()->superview(), nullptr) << "one board at a time";
    (void)uikittest::saveGalleryImage(u"richtext-input-panel-smiley-board.png"_s);

    bar->show(bar->smileyNode);
    EXPECT_EQ(log.topChanges.size(), 1) << "the same board again stays in place";

    bar->hide();
    EXPECT_EQ(top(), 460);
    EXPECT_EQ(offsets(log.topChanges), offsets((QList<double>{-216, 216})));
    EXPECT_NE(panel->mainPanel(), nullptr) << "removed once the animation ends";
    advance(400ms);
    EXPECT_EQ(panel->mainPanel(), nullptr);
    EXPECT_EQ(bar->smileyNode.mainPanel()->superview(), nullptr);
}

TEST_F(InputPanelTest, HiddenBarGoesBelowTheParentWithTheBoard)
{
    panel->setNeedHideToolPanel(true);
    bar->show(bar->moreNode);
    advance(400ms);
    bar->hide();
    advance(400ms);
    EXPECT_EQ(top(), 504);
    EXPECT_EQ(offsets(log.topChanges), offsets((QList<double>{-216, 260})));
}

// The keyboard's notices from a resting panel (top 460) or one with a board (top 244).
struct KeyboardCase {
    const char* name;
    bool board;
    qreal fromTop;
    qreal toTop;
    qreal height;
    qreal expectedTop;
    QList<double> reported; // after the board's own move
    bool boardKept;
};

class InputPanelKeyboardTest : public InputPanelTest, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(InputPanelKeyboardTest, FollowsTheKeyboard)
{
    const KeyboardCase& row = GetParam();
    if (row.board) {
        bar->show(bar->moreNode);
        advance(400ms);
        log.topChanges.clear();
    }
    postKeyboard(row.fromTop, row.toTop, row.height);
    advance(300ms);
    EXPECT_EQ(top(), row.expectedTop);
    EXPECT_EQ(offsets(log.topChanges), offsets(row.reported));
    EXPECT_EQ(panel->mainPanel() != nullptr, row.boardKept);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InputPanelKeyboardTest,
    ::testing::Values(KeyboardCase{"rising", false, 568, 352, 216, 244, {-216}, false},
                      KeyboardCase{"risingTaller", false, 568, 316, 252, 208, {-252}, false},
                      KeyboardCase{"notReachingTheBar", false, 600, 568, 216, 460, {}, false},
                      KeyboardCase{"wouldStopAt343", false, 568, 451, 117, 460, {}, false},
                      KeyboardCase{"fallingOverABoard", true, 352, 568, 216, 244, {}, true},
                      KeyboardCase{"standingOverABoard", true, 352, 352, 216, 244, {}, true},
                      KeyboardCase{"sameHeightOverABoard", true, 568, 352, 216, 244, {0}, false},
                      KeyboardCase{"tallerOverABoard", true, 568, 316, 252, 208, {-36}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputPanelTest, KeyboardUpAndDownAndUnobserved)
{
    postKeyboard(568, 352);
    advance(300ms);
    EXPECT_EQ(top(), 244);
    postKeyboard(352, 568);
    advance(300ms);
    EXPECT_EQ(top(), 460);
    EXPECT_EQ(offsets(log.topChanges), offsets((QList<double>{-216, 216})));

    panel->removeObserverForUIKeyboard();
    postKeyboard(568, 352);
    advance(300ms);
    EXPECT_EQ(top(), 460);
}

TEST_F(InputPanelTest, HiddenBarRisesFromTheParentsEdgeWithTheKeyboard)
{
    panel->setNeedHideToolPanel(true);
    bar->hide();
    advance(400ms);
    ASSERT_EQ(top(), 504);
    log.topChanges.clear();
    postKeyboard(568, 352);
    advance(300ms);
    EXPECT_EQ(top(), 244);
    postKeyboard(352, 568);
    advance(300ms);
    EXPECT_EQ(top(), 504) << "the bar goes down with the keyboard";
}

// The desktop's keyboard, not drawn and of no height, as the text field's editing begins and
// ends: the bar rests at the parent's bottom edge while the field edits (in a board's place),
// and then goes back to rest, below that edge when it hides.
TEST_F(InputPanelTest, WithoutADrawnKeyboardTheBarFollowsTheFieldsEditing)
{
    struct Case {
        const char* name;
        bool hideBar;
        bool board;
        qreal editingTop;
        QList<double> reportedEditing;
        qreal restTop;
    };
    for (const Case& c : {Case{"resting bar", false, false, 460, {0}, 460}, Case{"hidden bar", true, false, 460, {0}, 504},
                          Case{"hidden bar over a board", true, true, 460, {216}, 504}}) {
        SCOPED_TRACE(c.name);
        panel->setNeedHideToolPanel(c.hideBar);
        bar->hide();
        advance(400ms);
        if (c.board) {
            bar->show(bar->moreNode);
            advance(400ms);
        }
        log.topChanges.clear();

        // As the screens open it: a hidden bar is out of a finger's reach.
        ASSERT_TRUE(bar->textNode.textView()->internalTextView()->becomeFirstResponder());
        advance(300ms);
        EXPECT_EQ(top(), c.editingTop);
        EXPECT_EQ(panel->mainPanel(), nullptr) << "the keyboard takes the board's place";
        EXPECT_EQ(offsets(log.topChanges), offsets(c.reportedEditing));

        window->endEditing(true);
        advance(300ms);
        EXPECT_EQ(top(), c.restTop);
    }
}

TEST_F(InputPanelTest, FieldHeightChangesAreSummed)
{
    GrowingTextView* field = bar->textNode.textView();
    const struct {
        qreal from;
        qreal to;
        double reported;
        double total;
    } rows[] = {{36, 54, -18, -18}, {54, 36, 18, 0}, {36, 36, 0, 0}};
    for (const auto& row : rows) {
        QRectF rect = field->frame();
        rect.setHeight(row.from);
        field->setFrame(rect);
        bar->resizes.clear();
        bar->textNode.growingTextViewWillChangeHeight(field, row.to);
        EXPECT_EQ(offsets(bar->resizes), row.reported == 0 ? std::vector<double>{} : std::vector<double>{row.reported}) << row.from;
        EXPECT_EQ(bar->textNode.totalYOffset(), row.total) << row.from;
    }
}

TEST_F(InputPanelTest, ReturnSendsOnceWithoutALineBreak)
{
    UITextView* inner = bar->textNode.textView()->internalTextView();
    uikittest::typeInto(inner, u"你好\n"_s);
    EXPECT_EQ(bar->sentTexts, QStringList{u"你好"_s});
    EXPECT_EQ(bar->textNode.textView()->text(), u"你好"_s);
    EXPECT_EQ(bar->textNode.backupInputStr(), u"你好"_s);
    EXPECT_EQ(bar->textNode.selectedRange(), (NSRange{2, 0})) << "the caret is remembered";
}

TEST_F(InputPanelTest, DeletingTheClosingBracketRemovesTheWholeToken)
{
    const QString name = ImageManager::instance().smileyNameForId(ImageManager::instance().arraySmileyKeys().first());
    GrowingTextView* field = bar->textNode.textView();
    field->setText(u"a["_s + name + u"]"_s);
    UITextView* inner = field->internalTextView();
    uikittest::tapView(inner);
    QTextEdit* editor = inner->findChild<QTextEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->moveCursor(QTextCursor::End);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &press);
    EXPECT_EQ(field->text(), u"a"_s);
}

TEST(InputToolWordCountNodeTest, CountColouredByItsShareOfTheTotal)
{
    const struct {
        quint64 count;
        quint64 total;
        const char* color;
    } rows[] = {{0, 140, "#868686"},   {70, 140, "#868686"},   {71, 140, "#e8a93c"},   {140, 140, "#fa2e2b"},
                {141, 140, "#fa2e2b"}, {2500, 5000, "#868686"}, {2501, 5000, "#e8a93c"}};
    for (const auto& row : rows) {
        InputToolWordCountNode node;
        node.setWordCount(row.count, row.total);
        const auto& text = node.wordCountLabel()->attributedText();
        ASSERT_TRUE(text.has_value());
        const QString expected = QString::number(row.count) + u'/' + QString::number(row.total);
        EXPECT_EQ(text->string(), expected);
        EXPECT_EQ(text->attributesAtIndex(0).foreground().color(), QColor(QString::fromLatin1(row.color))) << row.count;
        EXPECT_EQ(text->attributesAtIndex(text->length() - 1).foreground().color(), QColor(u"#868686"_s));
        delete node.wordCountLabel();
    }
}

} // namespace
