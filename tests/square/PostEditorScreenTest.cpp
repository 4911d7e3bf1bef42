// The post editor screen: the weighted length, the counter and the send button, typed keys and
// input-method commits, the limit's alert, mentions picked or typed and their markup, and
// leaving without sending.
#include "square/controller/post_editor/PostEditorViewController.h"
#include "square/controller/post_editor/PostEditorTextView.h"

#include "richtext/ImageManager.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"

#include "richtext/input/InputPanel.h"
#include "richtext/input/InputPostEditorToolPanel.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeOrgDirectory.h"
#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QHash>
#include <QInputMethodEvent>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace post_editor_screen_test {

using FakeDirectory = testsupport::FakeOrgDirectory;

TEST(PostWeightedLengthTest, NonAsciiCountsOneAndAsciiAndBlanksHalfRoundedUp)
{
    const struct {
        QString text;
        qint64 length;
    } rows[] = {
        {QString(), 0},
        {u"    "_s, 0},
        {u"\t\t"_s, 0},
        {u"a"_s, 1},
        {u"ab"_s, 1},
        {u"abc"_s, 2},
        {u"校园"_s, 2},
        {u"校a"_s, 2},
        {u"a b"_s, 2},
        {u"\n"_s, 1},
        {u"校 "_s, 2},
        {u"😀"_s, 2},
        // Only space and tab are blanks: a no-break or ideographic space counts as any wide unit.
        {u"\u00a0\u3000"_s, 2},
        {u"\r\n"_s, 1},
        {QString(4999, u'校') + u"ab"_s, 5000},
        {QString(4999, u'校') + u"abc"_s, 5001},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PostEditorViewController::lengthOfContentInPost(row.text), row.length) << row.text.size();
}

TEST(PostWeightedLengthTest, RangesAreNonOverlappingLeftToRight)
{
    using R = QList<NSRange>;
    EXPECT_EQ(PostEditorViewController::rangesOfString(u"aa"_s, u"aaaaa"_s), (R{{0, 2}, {2, 2}}));
    EXPECT_EQ(PostEditorViewController::rangesOfString(u"@张三"_s, u"@张三 和 @张三"_s), (R{{0, 3}, {6, 3}}));
    EXPECT_TRUE(PostEditorViewController::rangesOfString(u"@李四"_s, u"@张三"_s).isEmpty());
}

class PostEditorScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        directory->members.insert(u"李四"_s, {2002, 2003});
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface, [d = directory] { return d; });
        editor = ZqBaseViewController::create<PostEditorViewController>();
        editor->setScopeID(101);
        editor->setIsTeamOrCommunity(true);
        auto* home = new UIViewController();
        navigation = new UINavigationController(home);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        navigation->pushViewController(editor, false);
        advance(400ms);
    }
    void TearDown() override
    {
        window->endEditing(true);
        advance(300ms);
        window->setRootViewController(nullptr);
        ZqAssetsLibrary::setLibraryFolder(QString());
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    PostEditorTextView* textArea() const { return editor->inputAreaView(); }
    bool sendEnabled() const { return editor->navigationHeader()->rightButton()->isEnabled(); }
    // The text as if typed: the screen hears the change through its component.
    void type(const QString& text)
    {
        textArea()->setText(text);
        editor->postEditorComponent()->textViewDidChange(textArea());
    }
    void pick(quint64 uid, const QString& name) { editor->didSelectedAtComplete({SelectAtUser{uid, name}}); }

    // A photo from the camera; waits until the component has it.
    void takePhoto(const QColor& color)
    {
        QImage photo(240, 180, QImage::Format_RGB32);
        photo.fill(color);
        PostEditorComponent* component = editor->postEditorComponent();
        const qsizetype before = component->photoArray().size();
        component->didFinishPickingImage(nullptr, UIImage(photo));
        ASSERT_TRUE(testsupport::waitUntil([&] { return component->photoArray().size() == before + 1; }));
    }

    testsupport::FakeServices services;
    testsupport::TempDir library;
    std::shared_ptr<FakeDirectory> directory = std::make_shared<FakeDirectory>();
    PostEditorViewController* editor = nullptr;   // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(PostEditorScreenTest, TheCounterAndTheSendButtonFollowTheText)
{
    EXPECT_FALSE(sendEnabled()) << "an empty editor cannot send";
    EXPECT_EQ(editor->maxNumLabel()->text(), u"/5000"_s);
    EXPECT_EQ(editor->countLabel()->text(), u"0"_s);
    EXPECT_FALSE(textArea()->placeholderLabel()->isHidden());

    const struct {
        QString text;
        QString count;
        bool red;
        bool enabled;
    } rows[] = {
        {u"  \n "_s, u"2"_s, false, false},
        {u"早上好 abc"_s, u"5"_s, false, true},
        {QString(4999, u'校'), u"4999"_s, false, true},
        {QString(5000, u'校'), u"5000"_s, true, true},
        {QString(5001, u'校'), u"5001"_s, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count.toStdString());
        type(row.text);
        EXPECT_EQ(editor->countLabel()->text(), row.count);
        EXPECT_EQ(editor->countLabel()->textColor() == QColor(Qt::red), row.red);
        EXPECT_EQ(sendEnabled(), row.enabled);
        EXPECT_TRUE(textArea()->placeholderLabel()->isHidden());
        EXPECT_DOUBLE_EQ(editor->countLabel()->frame().right(), editor->maxNumLabel()->frame().left())
            << "the count stands right against the limit";
    }
    type(QString());
    EXPECT_FALSE(textArea()->placeholderLabel()->isHidden());

    editor->isHaveImage({UIImage(QImage(4, 4, QImage::Format_RGB32))});
    EXPECT_TRUE(sendEnabled()) << "a picture alone may be sent";
}

// Typing reaches the editor whole while the counter recounts at every change: keys one
// character at a time, and an input method's compositions, each committed alone or together
// with the next one's start.
TEST_F(PostEditorScreenTest, TypedKeysAndInputMethodCommitsArriveWholeAsTheCounterFollows)
{
    const QString typed = u"A在天文圈发帖"_s;
    struct Step {
        QString preedit;
        QString commit;
    };
    const struct {
        const char* how;
        QList<Step> steps; // none: typed as keys
    } ways[] = {
        {"keys", {}},
        {"compositions committed alone",
         {{{}, u"A"_s}, {u"zai"_s, {}}, {{}, u"在"_s}, {u"tian"_s, {}}, {u"tianwen"_s, {}}, {{}, u"天文"_s},
          {u"quan"_s, {}}, {u"quanfa"_s, {}}, {{}, u"圈发"_s}, {u"tie"_s, {}}, {{}, u"帖"_s}}},
        {"each commit starting the next composition",
         {{u"zai"_s, u"A"_s}, {u"tianwen"_s, u"在"_s}, {u"quanfa"_s, u"天文"_s}, {u"tie"_s, u"圈发"_s}, {{}, u"帖"_s}}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        type(QString());
        if (way.steps.isEmpty()) {
            uikittest::typeInto(textArea(), typed);
        } else {
            uikittest::tapView(textArea());
            QTextEdit* input = textArea()->findChild<QTextEdit*>();
            ASSERT_NE(input, nullptr);
            input->setFocus();
            for (const Step& step : way.steps) {
                QInputMethodEvent event(step.preedit, {});
                event.setCommitString(step.commit);
                QCoreApplication::sendEvent(input, &event);
            }
        }
        EXPECT_EQ(textArea()->text(), typed);
        EXPECT_EQ(editor->countLabel()->text(), u"7"_s);
        EXPECT_TRUE(sendEnabled());
    }
}

TEST_F(PostEditorScreenTest, AboveTheLimitTheAlertShowsAndNothingChanges)
{
    const QString text = QString(4999, u'校') + u"@李四 abc"_s;
    type(text);
    ASSERT_EQ(PostEditorViewController::lengthOfContentInPost(text), 5004);
    editor->rightHeaderButtonClick(nullptr);
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->message(), u"帖子文字不可以超过5000个字。"_s);
    EXPECT_EQ(alerts.first()->title(), platform::localizedString(u"Common_msg_Title"_s));
    EXPECT_EQ(textArea()->text(), text);
    EXPECT_TRUE(directory->asked.isEmpty()) << "no mention is looked up for a refused text";
    EXPECT_EQ(editor->maskViewLoad(), nullptr) << "nothing is sent";
    EXPECT_TRUE(sendEnabled());
    uikittest::pressAlertButton(alerts.first(), platform::localizedString(u"Common_msg_Confirm"_s));
}

TEST_F(PostEditorScreenTest, MentionsBecomeMarkup)
{
    struct Case {
        const char* name;
        QList<SelectAtUser> picks;
        QString typedAfter;
        QString sent;
        QList<quint64> atArray;
    };
    const Case cases[] = {
        {"张三 picked once", {{1001, u"张三"_s}}, u"你好"_s, u"<M 1001>@张三</M> 你好"_s, {1001}},
        {"张三 picked twice", {{1001, u"张三"_s}, {1001, u"张三"_s}}, QString(),
         u"<M 1001>@张三</M> <M 1001>@张三</M> "_s, {1001, 1001}},
        {"a typed name the directory knows: markup of its first member, no id", {}, u"@李四 在吗"_s,
         u"<M 2002>@李四</M> 在吗"_s, {}},
        {"a typed name nobody knows stays plain", {}, u"@王五 在吗"_s, u"@王五 在吗"_s, {}},
        {"a longer bracketed name is left alone", {{1001, u"张三"_s}}, u"@张三(计算机)同学"_s,
         u"<M 1001>@张三</M> @张三(计算机)同学"_s, {1001}},
        {"a name that begins another never rewrites its markup", {{1001, u"张三"_s}, {1000, u"张"_s}}, QString(),
         u"<M 1001>@张三</M> <M 1000>@张</M> "_s, {1001, 1000}},
        {"a user without a name is skipped", {{7, QString()}, {1001, u"张三"_s}}, QString(),
         u"<M 1001>@张三</M> "_s, {1001}},
        {"line feeds go as carriage returns, untrimmed", {}, u"第一行\n第二行\n"_s, u"第一行\r第二行\r"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor = ZqBaseViewController::create<PostEditorViewController>();
        navigation->pushViewController(editor, false);
        advance(100ms);
        editor->didSelectedAtComplete(c.picks);
        textArea()->setText(textArea()->text() + c.typedAfter);
        EXPECT_EQ(editor->processAtMsg(textArea()->text()), c.sent);
        EXPECT_EQ(editor->atArray(), c.atArray);
    }
    EXPECT_EQ(directory->asked.count(u"王五"_s), 1) << "a name asked once per send";
}

TEST_F(PostEditorScreenTest, APickedMentionGoesInAtTheCaretAndIsTheNewBackup)
{
    type(u"ab"_s);
    textArea()->setSelectedRange(NSRange{1, 0});
    pick(1001, u"张三"_s);
    EXPECT_EQ(textArea()->text(), u"a@张三 b"_s);
    EXPECT_EQ(textArea()->selectedRange(), (NSRange{5, 0}));
    EXPECT_EQ(editor->backUpInputStr(), u"a@张三 b"_s);
    EXPECT_EQ(editor->countLabel()->text(), u"4"_s) << "two wide units and four halves";
    EXPECT_EQ(editor->atNamesDictionary().value(u"@张三"_s), u"<M 1001>@张三</M>"_s);
}

TEST_F(PostEditorScreenTest, AChangeAfterAMentionNeverBringsBackTheOldText)
{
    // A smiley token in the text, then everything replaced by a mention: the next typed
    // character must not be taken for the deletion of the old token's "]".
    const QString name = ImageManager::instance().smileyNameForId(ImageManager::instance().arraySmileyKeys().first());
    const QString before = u"a["_s + name + u']';
    type(before);
    textArea()->setSelectedRange(NSRange{0, before.size()});
    pick(1000, u"张"_s);
    // One unit shorter than the old text, the caret where its "]" stood.
    const QString typed = u"@张 "_s + QString(name.size() - 1, u'b');
    textArea()->setText(typed);
    editor->refreshCountLabelAndSendButton(textArea());
    EXPECT_EQ(textArea()->text(), typed);
}

TEST_F(PostEditorScreenTest, BackClosesAtOnceWithoutAQuestion)
{
    type(u"写了一半"_s);
    editor->leftHeaderButtonClick(nullptr);
    advance(600ms);
    EXPECT_NE(navigation->topViewController(), static_cast<UIViewController*>(editor));
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty()) << "nothing is asked";
}

TEST_F(PostEditorScreenTest, GalleryEditorWithTextCounterAndThreePictures)
{
    takePhoto(QColor(u"#4a90d9"_s));
    takePhoto(QColor(u"#f5a623"_s));
    takePhoto(QColor(u"#7ed321"_s));
    pick(1001, u"张三"_s);
    type(textArea()->text() + u"周六下午操场见，带上球拍。\n不见不散[小脸]"_s);
    EXPECT_EQ(editor->pictureArray().size(), 3);
    EXPECT_TRUE(sendEnabled());
    editor->postEditorComponent()->postEditorToolPanel()->onClickPictureButton();
    advance(400ms);
    EXPECT_EQ(editor->postEditorComponent()->postEditorToolPanel()->pictureBoard()->panelPicturesView()->picCount(), 3);
    const QImage shot = uikittest::saveGalleryImage(u"square_post_editor.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
}

TEST_F(PostEditorScreenTest, GallerySmileyBoard)
{
    type(u"今天天气真好"_s);
    editor->postEditorComponent()->postEditorToolPanel()->onClickSmileyButton();
    advance(400ms);
    EXPECT_EQ(editor->postEditorComponent()->inputPanel()->mainPanel(),
              editor->postEditorComponent()->postEditorToolPanel()->smileyBoard());
    const QImage shot = uikittest::saveGalleryImage(u"square_post_editor_smileys.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
}

TEST_F(PostEditorScreenTest, GalleryAlertAboveTheLimit)
{
    type(QString(5000, u'校') + u"a"_s);
    EXPECT_EQ(editor->countLabel()->text(), u"5001"_s);
    editor->rightHeaderButtonClick(nullptr);
    advance(400ms);
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    const QImage shot = uikittest::saveGalleryImage(u"square_post_editor_limit.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
}

} // namespace post_editor_screen_test
