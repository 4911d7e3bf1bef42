// The comment rows of the square and the news, and the post editor's button row.
#include "ComposerLog.h"
#include "InputTestSupport.h"

#include "richtext/input/InputPanel.h"
#include "richtext/input/InputPostEditorToolPanel.h"
#include "richtext/input/InputSquareCommentToolPanel.h"

#include "ui_framework/view/BadgeView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using inputtest::ComposerLog;
using inputtest::offsets;

namespace {

class CommentBarsTest : public inputtest::InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        parent = new UIView(QRectF(0, 64, 320, 504));
        parent->setBackgroundColor(Qt::white);
        window->addSubview(parent);
    }
    void TearDown() override
    {
        if (panel)
            panel->setDelegate(nullptr);
        InputTest::TearDown();
    }
    template<typename Bar>
    Bar* host(Bar* bar)
    {
        panel = new InputPanel(QRectF(0, 504 - 44, 320, 44), bar);
        parent->addSubview(panel);
        panel->setDelegate(&log);
        return bar;
    }

    ComposerLog log;
    UIView* parent = nullptr;
    InputPanel* panel = nullptr;
};

TEST_F(CommentBarsTest, CounterShowsPastHalfTheLimitInItsColours)
{
    const struct {
        const char* bar;
        QString text;
        bool shown;
        QString count;
        bool over;
    } rows[] = {
        {"news", QString(140, u'a'), false, u"70/140"_s, false},
        {"news", QString(70, u'中'), false, u"70/140"_s, false},
        {"news", QString(71, u'中'), true, u"71/140"_s, false},
        {"news", QString(141, u'中'), true, u"141/140"_s, true},
        {"news", u"    "_s, false, u"0/140"_s, false},
        {"reply", QString(71, u'中'), true, u"71/140"_s, false},
        {"first", QString(2500, u'中'), false, u"2500/5000"_s, false},
        {"first", QString(2501, u'中'), true, u"2501/5000"_s, false},
        {"first", QString(5000, u'中'), true, u"5000/5000"_s, false},
        {"first", QString(5001, u'中'), true, u"5001/5000"_s, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.bar) + " " + std::to_string(row.text.size()));
        const std::string kind = row.bar;
        InputCommentToolPanel* bar = nullptr;
        if (kind == "news")
            bar = new InputNewsCommentToolPanel(QRectF(0, 0, 320, 44));
        else
            bar = new InputSquareCommentToolPanel(QRectF(0, 0, 320, 44), kind == "first");
        bar->setText(row.text);
        UILabel* counter = bar->wordCountNode().wordCountLabel();
        EXPECT_EQ(!counter->isHidden(), row.shown);
        ASSERT_TRUE(counter->attributedText().has_value());
        EXPECT_EQ(counter->attributedText()->string(), row.count);
        EXPECT_EQ(bar->isWordCountMoreThanLimit(), row.over);
        delete bar;
    }
}

TEST_F(CommentBarsTest, CommentsAreSentWholeAndUntrimmed)
{
    auto* bar = host(new InputNewsCommentToolPanel(QRectF(0, 0, 320, 44)));
    bar->setText(u"  好文章 "_s);
    bar->smileyViewOnSendMsg();
    EXPECT_EQ(log.sent, QStringList{u"  好文章 "_s});
    EXPECT_EQ(bar->textViewNode().textView()->text(), u"  好文章 "_s) << "the screen clears it";
    EXPECT_EQ(bar->smileyBoard()->smileyTabArray().size(), 3u) << "no cat tab";
    EXPECT_EQ(bar->smileyNode().smileyButton()->frame(), QRectF(276, 0, 44, 44));
}

TEST_F(CommentBarsTest, SquareBadgesAndBoards)
{
    auto* first = host(new InputSquareCommentToolPanel(QRectF(0, 0, 320, 44), true));
    EXPECT_EQ(first->textViewNode().textView()->frame(), QRectF(5, 6, 242, 32));
    EXPECT_EQ(first->moreFunctionNode().moreFunctionButton()->frame(), QRectF(286, 0, 39, 44));
    ASSERT_NE(first->selectPhotoBadgeView(), nullptr);
    first->setSelectPhotoCount(3);
    EXPECT_EQ(first->moreFunctionBadgeView()->badgeText(), u"3"_s);
    EXPECT_EQ(first->selectPhotoBadgeView()->badgeText(), u"3"_s);
    EXPECT_FALSE(first->moreFunctionBadgeView()->isHidden());
    first->setSelectPhotoCount(0);
    EXPECT_TRUE(first->moreFunctionBadgeView()->badgeText().isEmpty());
    EXPECT_TRUE(first->selectPhotoBadgeView()->isHidden());

    for (unsigned type : {1u, 2u, 4u, 8u})
        first->onClickMoreFunctionButtonWithType(type);
    EXPECT_EQ(log.calls, (QStringList{u"takePic"_s, u"pickPic"_s, u"atFriend"_s}));

    InputSquareCommentToolPanel reply(QRectF(0, 0, 320, 44), false);
    EXPECT_EQ(reply.maxWordCount(), 140u);
    ASSERT_EQ(reply.moreFunctionBoard()->moreFunctionArray().size(), 1u);
    EXPECT_EQ(reply.moreFunctionBoard()->moreFunctionArray()[0]->moreFunctionType(), 4u);
    EXPECT_EQ(reply.selectPhotoBadgeView(), nullptr);
    reply.setSelectPhotoCount(2);
    EXPECT_EQ(reply.moreFunctionBadgeView()->badgeText(), u"2"_s);
}

TEST_F(CommentBarsTest, SquareAsksItsDelegateAboutEdits)
{
    struct Refuser : InputSquareCommentToolPanelDelegate {
        bool shouldChangeTextInRange(GrowingTextView*, NSRange, const QString& replacement) override
        {
            return replacement != u"x";
        }
    } refuser;
    auto* bar = host(new InputSquareCommentToolPanel(QRectF(0, 0, 320, 44), true));
    bar->setSquareCommentDelegate(&refuser);
    uikittest::typeInto(bar->textViewNode().textView()->internalTextView(), u"axb"_s);
    EXPECT_EQ(bar->textViewNode().textView()->text(), u"ab"_s);
    bar->addText(u"@小明 "_s);
    EXPECT_EQ(bar->textViewNode().textView()->text(), u"ab@小明 "_s);
    bar->setSquareCommentDelegate(nullptr);
}

TEST_F(CommentBarsTest, CommentGallery)
{
    auto* bar = host(new InputSquareCommentToolPanel(QRectF(0, 0, 320, 44), false));
    bar->setPlaceHolder(u"回复评论"_s);
    bar->setText(QString(40, u'好') + QString(45, u'啊'));
    advance(50ms);
    EXPECT_FALSE(bar->wordCountNode().wordCountLabel()->isHidden());
    (void)uikittest::saveGalleryImage(u"richtext-input-comment-bar.png"_s);
}

TEST_F(CommentBarsTest, PostEditorSharesOnePictureBoard)
{
    auto* bar = host(new InputPostEditorToolPanel(QRectF(0, 0, 320, 44)));
    const qreal lefts[] = {10, 69, 128, 187};
    const UIButton* buttons[] = {bar->cameraNode().cameraButton(), bar->pictureNode().pictureButton(),
                                 bar->smileyNode().smileyButton(), bar->atFriendNode().atFriendButton()};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[i]->frame(), QRectF(lefts[i], 10, 24, 20));

    uikittest::tapView(bar->cameraNode().cameraButton());
    advance(400ms);
    uikittest::tapView(bar->pictureNode().pictureButton());
    EXPECT_EQ(panel->mainPanel(), bar->pictureBoard());
    EXPECT_EQ(offsets(log.topChanges), std::vector<double>{-216}) << "the same board, in place";
    uikittest::tapView(bar->atFriendNode().atFriendButton());
    EXPECT_EQ(panel->mainPanel(), bar->pictureBoard()) << "mention leaves the board";
    EXPECT_EQ(log.calls.filter(QRegularExpression(u"Pic|atFriend"_s)),
              (QStringList{u"takePic"_s, u"pickPic"_s, u"atFriend"_s}));

    QList<UIImage> photos;
    for (int i = 0; i < 4; ++i) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(40 + i * 60, 150, 230));
        photos << UIImage(image);
    }
    bar->setSelectedPhoto(photos);
    EXPECT_EQ(bar->selectedPhotoBadgeView()->badgeText(), u"4"_s);
    EXPECT_EQ(bar->pictureBoard()->panelPicturesView()->picCount(), 4);
    advance(400ms);
    (void)uikittest::saveGalleryImage(u"richtext-input-post-editor-pictures.png"_s);

    uikittest::tapView(bar->smileyNode().smileyButton());
    EXPECT_EQ(panel->mainPanel(), bar->smileyBoard());
    EXPECT_EQ(log.calls.last(), u"smiley"_s);
}

} // namespace
