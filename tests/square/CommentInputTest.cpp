// The square's comment bar: the checks before a hand-over, mentions and their markup, the reply
// prefill, pictures from the album and the camera, and the comment kept until the host reports
// how its send went.
#include "square/controller/decorator/LifeSquareCommentInputComponent.h"

#include "richtext/input/InputPanel.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/GrowingTextView.h"

#include "foundation/ProgressHUDExt.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using Mention = LifeSquareCommentInputComponent::Mention;

struct SentComment {
    QString text;
    QList<UIImage> images;
    QStringList atUids;
};

class RecordingHost : public LifeSquareCommentInputDelegate {
public:
    void sendComment(const QString& text, const QList<UIImage>& imageArray, const QStringList& atUids) override
    {
        sent.append(SentComment{text, imageArray, atUids});
    }
    QList<SentComment> sent;
};

class RecordingToasts final : public ProgressHUDExt {
public:
    QStringList texts;

protected:
    void presentTextToast(bool, const QString& text) override { texts << text; }
};

ZqAsset assetAt(const QString& path)
{
    ZqAsset asset;
    asset.url = QUrl::fromLocalFile(path);
    return asset;
}

QImage filledPhoto(const QColor& color, int width = 200)
{
    QImage photo(width, 100, QImage::Format_RGB32);
    photo.fill(color);
    return photo;
}

class CommentInputTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        uikittest::drawPhoneKeyboard();
        // The bar's buttons and backgrounds, as the application finds them.
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        ProgressHUDExt::registerInstance(toasts);
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        screen = new UIViewController();
        navigation = new UINavigationController(screen);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        advance(50ms);
    }
    void TearDown() override
    {
        input.reset();
        window->endEditing(true);
        advance(300ms);
        window->setRootViewController(nullptr);
        ZqAssetsLibrary::setLibraryFolder(QString());
        ProgressHUDExt::registerInstance(nullptr);
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }

    void makeInput(quint64 level)
    {
        input = std::make_unique<LifeSquareCommentInputComponent>(u"说点什么"_s, false, screen, level);
        input->setDelegate(&host);
    }
    GrowingTextView* field() const { return input->squareCommentToolPanel()->textViewNode().textView(); }
    // What the user has in the bar, sent with the return key.
    void send() { input->chatInputViewSendMsg(field()->text()); }
    void send(const QString& text)
    {
        field()->setText(text);
        send();
    }
    void pick(quint64 uid, const QString& name) { input->didSelectedAtComplete({SelectAtUser{uid, name}}); }
    QString hudText() const
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
    // A photo from the camera, as the camera hands it over; waits until it has joined.
    void takePhoto(const QColor& color)
    {
        const qsizetype before = input->photoArray().size();
        input->didFinishPickingImage(nullptr, UIImage(filledPhoto(color)));
        ASSERT_TRUE(testsupport::waitUntil([&] { return input->photoArray().size() == before + 1; }));
    }
    QString albumPhoto(const QString& name, const QColor& color, int width)
    {
        const QString folder = library.path() + u"/Camera Roll"_s;
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        EXPECT_TRUE(filledPhoto(color, width).save(path, "JPEG", 95));
        return path;
    }
    void pressKey(int position, Qt::Key key)
    {
        UITextView* inner = field()->internalTextView();
        uikittest::tapView(inner);
        auto* editor = inner->findChild<QTextEdit*>();
        ASSERT_NE(editor, nullptr);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(position);
        editor->setTextCursor(cursor);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &press);
    }

    testsupport::FakeServices services;
    testsupport::TempDir library;
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    UIViewController* screen = nullptr;           // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    RecordingHost host;
    std::unique_ptr<LifeSquareCommentInputComponent> input;
};

TEST_F(CommentInputTest, OnlyARepliesLengthIsChecked)
{
    struct Case {
        quint64 level;
        QString text;
        bool handedOver;
    };
    const Case cases[] = {
        {1, QString(280, u'a'), true},
        {1, QString(281, u'a'), false},
        {1, QString(140, u'你'), true},
        {1, QString(141, u'你'), false},
        {1, QString(139, u'你') + u"😀"_s, false},
        {0, QString(6000, u'你'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        host.sent.clear();
        makeInput(c.level);
        send(c.text);
        ASSERT_EQ(host.sent.size(), c.handedOver ? 1 : 0);
        if (c.handedOver) {
            EXPECT_EQ(host.sent.first().text, c.text);
            EXPECT_TRUE(field()->text().isEmpty());
        } else {
            EXPECT_EQ(hudText(), u"输入超过140个字"_s);
            EXPECT_EQ(field()->text(), c.text) << "the reply stays for editing";
        }
    }
}

TEST_F(CommentInputTest, EmptyTextsAndAnUntouchedReplyPrefixSendNothing)
{
    makeInput(1);
    const Mention tom{u"Tom"_s, u"<M 42>Tom</M>"_s, QString()};
    for (const QString& text : {QString(), u"  \n\t "_s}) {
        send(text);
        EXPECT_TRUE(host.sent.isEmpty());
    }
    input->setText(u"回复Tom:"_s, u"42"_s, tom);
    EXPECT_EQ(field()->text(), u"回复Tom:"_s);
    EXPECT_EQ(input->selectedAtFriends(), QStringList{u"42"_s});
    send();
    send(u"回复Tom:  "_s);
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_EQ(hudText(), QString()) << "nothing is said";
}

TEST_F(CommentInputTest, MentionsStillInTheTextBecomeMarkupAndNotifyTheirUsers)
{
    struct Case {
        const char* name;
        std::function<void(LifeSquareCommentInputComponent&)> prepare;
        // The bar's text as the user leaves it.
        std::function<QString(const QString&)> edit;
        QString text;
        QStringList atUids;
    };
    const Mention tom{u"Tom"_s, u"<M 42>Tom</M>"_s, QString()};
    const auto pickAnnThenBob = [this](LifeSquareCommentInputComponent&) {
        pick(7, u"Ann"_s);
        pick(8, u"Bob"_s);
    };
    const Case cases[] = {
        {"reply with a word", [&](auto& in) { in.setText(u"回复Tom:"_s, u"42"_s, tom); },
         [](const QString& t) -> QString { return t + u"hi"_s; }, u"回复<M 42>Tom</M>:hi"_s, {u"42"_s}},
        {"reply whose target name was broken", [&](auto& in) { in.setText(u"回复Tom:"_s, u"42"_s, tom); },
         [](const QString&) -> QString { return u"回复To:hi"_s; }, u"回复To:hi"_s, {}},
        {"Ann and Bob in order", pickAnnThenBob, [](const QString& t) -> QString { return t + u" 好"_s; },
         u"<M 7>@Ann</M><M 8>@Bob</M> 好"_s, {u"7"_s, u"8"_s}},
        {"one user twice",
         [this](auto&) {
             pick(7, u"Ann"_s);
             pick(7, u"Ann"_s);
         },
         [](const QString& t) -> QString { return t; }, u"<M 7>@Ann</M><M 7>@Ann</M>"_s, {u"7"_s, u"7"_s}},
        {"an earlier mention altered", pickAnnThenBob, [](const QString&) -> QString { return u"@An@Bob"_s; },
         u"@An<M 8>@Bob</M>"_s, {u"8"_s}},
        {"a name typed before its mention is not taken for it", [this](auto&) { pick(7, u"Ann"_s); },
         [](const QString& t) -> QString { return u"Ann "_s + t; }, u"Ann <M 7>@Ann</M>"_s, {u"7"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.sent.clear();
        makeInput(1);
        c.prepare(*input);
        field()->setText(c.edit(field()->text()));
        send();
        ASSERT_EQ(host.sent.size(), 1);
        EXPECT_EQ(host.sent.first().text, c.text);
        EXPECT_EQ(host.sent.first().atUids, c.atUids);
    }
}

TEST_F(CommentInputTest, BackspaceTakesTheNewestMentionWholeAndOlderOnesByCharacter)
{
    makeInput(0);
    pick(7, u"Ann"_s);
    pick(8, u"Bob"_s);
    ASSERT_EQ(field()->text(), u"@Ann@Bob"_s);

    pressKey(8, Qt::Key_Backspace);
    EXPECT_EQ(field()->text(), u"@Ann"_s);
    EXPECT_EQ(input->selectedAtFriends(), QStringList{u"7"_s}) << "Bob is no longer notified";

    pick(8, u"Bob"_s);
    pressKey(4, Qt::Key_Backspace);
    EXPECT_EQ(field()->text(), u"@An@Bob"_s) << "inside an older mention one character goes";
    EXPECT_EQ(input->selectedAtFriends(), (QStringList{u"7"_s, u"8"_s}));

    send();
    ASSERT_EQ(host.sent.size(), 1);
    EXPECT_EQ(host.sent.first().text, u"@An<M 8>@Bob</M>"_s) << "the broken mention goes as plain text";
    EXPECT_EQ(host.sent.first().atUids, QStringList{u"8"_s});
}

TEST_F(CommentInputTest, PicturesGoWithTheShareTextOrTheTextAsTyped)
{
    struct Case {
        QString typed;
        QString sent;
    };
    const Case cases[] = {{QString(), u"分享图片~"_s}, {u"   "_s, u"   "_s}, {u"看图"_s, u"看图"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        host.sent.clear();
        makeInput(0);
        takePhoto(Qt::red);
        takePhoto(Qt::blue);
        EXPECT_FALSE(field()->internalTextView()->enablesReturnKeyAutomatically()) << "pictures alone can be sent";
        send(c.typed);
        ASSERT_EQ(host.sent.size(), 1);
        EXPECT_EQ(host.sent.first().text, c.sent);
        ASSERT_EQ(host.sent.first().images.size(), 2);
        EXPECT_TRUE(uikittest::sameColor(host.sent.first().images[1].image().pixelColor(10, 10), Qt::blue, 12));
        EXPECT_TRUE(input->photoArray().isEmpty());
        EXPECT_TRUE(input->selectedAsset().isEmpty());
        EXPECT_TRUE(input->squareCommentToolPanel()->moreFunctionBadgeView()->isHidden()) << "no photo count";
    }
}

TEST_F(CommentInputTest, NinePicturesAreTheMost)
{
    makeInput(0);
    for (int i = 0; i < 9; ++i)
        takePhoto(QColor::fromHsv(i * 36, 200, 200));
    EXPECT_EQ(input->selectedAsset().size(), 9) << "each camera photo is kept with its album asset";
    EXPECT_EQ(input->squareCommentToolPanel()->moreFunctionBadgeView()->badgeText(), u"9"_s);

    input->pickPhotoButtonClicked();
    EXPECT_EQ(hudText(), u"照片选择已达上限"_s);
    EXPECT_EQ(navigation->topViewController(), screen) << "the album stays closed";

    input->chatInputViewTakePic();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !toasts->texts.isEmpty(); }));
    EXPECT_EQ(toasts->texts, QStringList{u"照片不能超过9张！"_s});
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "the camera stays closed";
}

TEST_F(CommentInputTest, AlbumPicturesStayPairedWithTheirAssets)
{
    makeInput(0);
    const QString first = albumPhoto(u"a.jpg"_s, Qt::red, 300);
    const QString broken = library.path() + u"/Camera Roll/broken.jpg"_s;
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString last = albumPhoto(u"c.jpg"_s, Qt::green, 400);

    input->chatInputViewPickPic();
    advance(600ms);
    auto* picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr) << "with no picture yet the album opens at once";
    EXPECT_EQ(picker->maximumSelection(), 9u);
    const ZqAsset a = assetAt(first);
    const ZqAsset b = assetAt(broken);
    const ZqAsset c = assetAt(last);
    input->didSelectAssets(picker, {a, b, c});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(50ms);
        return navigation->topViewController() == screen && input->photoArray().size() == 2;
    }));
    EXPECT_EQ(input->selectedAsset(), (QList<ZqAsset>{a, c})) << "the unreadable picture leaves no asset";
    EXPECT_EQ(input->photoPickerMainPanel()->panelPicturesView()->picCount(), 2);

    input->deletePhotoAtIndex(0);
    EXPECT_EQ(input->selectedAsset(), QList<ZqAsset>{c});
    ASSERT_EQ(input->photoArray().size(), 1);
    EXPECT_TRUE(uikittest::sameColor(input->photoArray().first().image().pixelColor(10, 10), Qt::green, 12));

    input->deletePhotoAtIndex(0);
    EXPECT_TRUE(field()->internalTextView()->enablesReturnKeyAutomatically()) << "an empty text cannot be sent again";
    EXPECT_TRUE(input->squareCommentToolPanel()->moreFunctionBadgeView()->isHidden());
}

TEST_F(CommentInputTest, OfflineTheCommentStaysInTheInput)
{
    makeInput(0);
    takePhoto(Qt::red);
    pick(7, u"Ann"_s);
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    send();
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_EQ(hudText(), u"暂无网络连接"_s);
    EXPECT_EQ(field()->text(), u"@Ann"_s);
    EXPECT_EQ(input->photoArray().size(), 1);
    EXPECT_EQ(input->selectedAtFriends(), QStringList{u"7"_s});
}

TEST_F(CommentInputTest, AFailedSendComesBackAndASucceededOneIsForgotten)
{
    makeInput(0);
    takePhoto(Qt::red);
    pick(7, u"Ann"_s);
    field()->setText(field()->text() + u" 你好"_s);
    send();
    ASSERT_EQ(host.sent.size(), 1);
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_TRUE(input->photoArray().isEmpty());

    input->commentSendDidFail();
    EXPECT_EQ(field()->text(), u"@Ann 你好"_s);
    EXPECT_EQ(input->photoArray().size(), 1);
    EXPECT_EQ(input->squareCommentToolPanel()->moreFunctionBadgeView()->badgeText(), u"1"_s);
    send();
    ASSERT_EQ(host.sent.size(), 2);
    EXPECT_EQ(host.sent[1].text, host.sent[0].text) << "the restored mention converts again";
    EXPECT_EQ(host.sent[1].atUids, QStringList{u"7"_s});
    EXPECT_EQ(host.sent[1].images.size(), 1);

    input->commentSendDidSucceed();
    input->commentSendDidFail();
    EXPECT_TRUE(field()->text().isEmpty()) << "a comment that went through is not put back";

    // A failure reported after the user has begun another comment leaves the new one alone.
    send(u"第二条"_s);
    field()->setText(u"第三条"_s);
    input->commentSendDidFail();
    EXPECT_EQ(field()->text(), u"第三条"_s);
}

TEST_F(CommentInputTest, ATapOnAHostButtonKeepsTheInputOpenAndOneOnEmptySpaceClosesIt)
{
    auto* button = new UIButton(UIButtonType::Custom, QRectF(20, 120, 100, 40));
    screen->view()->addSubview(button);
    int buttonTaps = 0;
    button->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++buttonTaps; });
    makeInput(0);
    input->showInputPanel();
    advance(400ms);
    ASSERT_TRUE(input->squareCommentToolPanel()->isTextViewEditing());
    ASSERT_NE(input->singleFingerOne(), nullptr);

    uikittest::tapView(button);
    advance(400ms);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_TRUE(input->squareCommentToolPanel()->isTextViewEditing());

    uikittest::tap(QPointF(200, 250));
    advance(400ms);
    EXPECT_FALSE(input->squareCommentToolPanel()->isTextViewEditing());
    EXPECT_EQ(input->singleFingerOne(), nullptr) << "the recogniser is attached only while the input is open";
}

TEST_F(CommentInputTest, GalleryCommentBarWithTwoPicturesAndAMention)
{
    makeInput(0);
    input->addObserverForUIKeyboard();
    takePhoto(QColor(u"#4a90d9"_s));
    takePhoto(QColor(u"#f5a623"_s));
    pick(42, u"王老师"_s);
    field()->setText(field()->text() + u" 看看这两张"_s);
    // Straight to the picture board, as a tap on the bar's picture button does: no keyboard first.
    input->chatInputViewPickPic();
    advance(400ms);
    EXPECT_EQ(navigation->topViewController(), screen) << "with pictures chosen the board shows them, the album stays shut";
    EXPECT_EQ(input->inputPanel()->mainPanel(), input->photoPickerMainPanel());
    EXPECT_EQ(input->photoPickerMainPanel()->panelPicturesView()->picCount(), 2);
    const QImage shot = uikittest::saveGalleryImage(u"square_comment_bar.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
    // The board fills the bottom of the screen.
    EXPECT_LE(input->inputPanel()->frame().bottom(), 568 + 0.5);
    EXPECT_LE(input->inputPanel()->frame().top(), 568 - 44 - InputPanel::kBoardHeight + 0.5);
}

TEST_F(CommentInputTest, GalleryPrefilledReplyBar)
{
    makeInput(1);
    input->addObserverForUIKeyboard();
    input->setText(u"回复Tom:"_s, u"42"_s, Mention{u"Tom"_s, u"<M 42>Tom</M>"_s, QString()});
    input->showInputPanel();
    advance(400ms);
    EXPECT_TRUE(input->squareCommentToolPanel()->isTextViewEditing());
    EXPECT_LT(input->inputPanel()->frame().top(), 568 - 44) << "the bar rides on the keyboard";
    const QImage shot = uikittest::saveGalleryImage(u"square_reply_bar.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
}

TEST_F(CommentInputTest, TheMentionPickerRefusesTheUserAndHandsAnotherToTheBar)
{
    CurUserInfo::instance().setQwUid(500);
    makeInput(0);
    input->chatInputViewAtFriend();
    advance(600ms);
    auto* picker = dynamic_cast<SelectAtViewController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);

    picker->selectUser(SelectAtUser{500, u"我"_s});
    EXPECT_EQ(hudText(), platform::localizedString(u"FollowListForSelectView_hub_Msg_CannotSelectSelf"_s));
    EXPECT_EQ(navigation->topViewController(), picker) << "the picker stays open";
    EXPECT_TRUE(field()->text().isEmpty());

    picker->selectUser(SelectAtUser{7, u"Ann"_s});
    advance(600ms);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(field()->text(), u"@Ann"_s);
    EXPECT_EQ(input->selectedAtFriends(), QStringList{u"7"_s});
    CurUserInfo::instance().setQwUid(0);
}

} // namespace
