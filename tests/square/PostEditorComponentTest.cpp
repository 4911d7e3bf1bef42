// The post editor's input component: smileys at the caret and the board's delete key, the
// smiley board's send, pictures from the album and the camera up to nine, and what the screen
// hears after each change.
#include "square/controller/post_editor/PostEditorComponent.h"
#include "square/controller/post_editor/PostEditorTextView.h"

#include "richtext/ImageManager.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/InputPostEditorToolPanel.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/BadgeView.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace post_editor_component_test {

struct SentPost {
    QString text;
    QList<UIImage> images;
    std::optional<QList<quint64>> atUids;
};

class RecordingScreen : public PostEditorComponentDelegate {
public:
    void changeViewWithOffset(double) override {}
    void sendPost(const QString& text, const QList<UIImage>& imageArray, const std::optional<QList<quint64>>& atUids) override
    {
        sent.append(SentPost{text, imageArray, atUids});
    }
    void refreshCountLabelAndSendButton(UITextView* textView) override { texts.append(textView->text()); }
    void didSelectedAtComplete(const QList<SelectAtUser>& users) override { picked.append(users); }
    void isHaveImage(const QList<UIImage>& imageArray) override { pictureCounts.append(imageArray.size()); }

    QList<SentPost> sent;
    QStringList texts;
    QList<SelectAtUser> picked;
    QList<qsizetype> pictureCounts;
};

QImage filledPhoto(const QColor& color, int width = 200)
{
    QImage photo(width, 100, QImage::Format_RGB32);
    photo.fill(color);
    return photo;
}

// The first emoji of the board that takes two UTF-16 units.
QString twoUnitEmoji()
{
    for (const QString& emoji : ImageManager::instance().arrEmojiSmiley()) {
        if (emoji.size() == 2)
            return emoji;
    }
    return {};
}

class PostEditorComponentTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        screen = new UIViewController();
        navigation = new UINavigationController(screen);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        advance(50ms);
        textArea = new PostEditorTextView(QRectF(5, 10, 310, 146));
        screen->view()->addSubview(textArea);
        component = std::make_unique<PostEditorComponent>(textArea, screen);
        component->setDelegate(&host);
    }
    void TearDown() override
    {
        component.reset();
        window->endEditing(true);
        advance(300ms);
        window->setRootViewController(nullptr);
        ZqAssetsLibrary::setLibraryFolder(QString());
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    QString hudText() const
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
    BadgeView* badge() const { return component->postEditorToolPanel()->selectedPhotoBadgeView(); }
    int boardTiles() const { return component->postEditorToolPanel()->pictureBoard()->panelPicturesView()->picCount(); }
    // A photo from the camera, as the camera hands it over; waits until it has joined.
    void takePhoto(const QColor& color)
    {
        const qsizetype before = component->photoArray().size();
        component->didFinishPickingImage(nullptr, UIImage(filledPhoto(color)));
        ASSERT_TRUE(testsupport::waitUntil([&] { return component->photoArray().size() == before + 1; }));
    }

    testsupport::FakeServices services;
    testsupport::TempDir library;
    UIViewController* screen = nullptr;           // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    PostEditorTextView* textArea = nullptr;       // owned by the screen's view
    RecordingScreen host;
    std::unique_ptr<PostEditorComponent> component;
};

TEST_F(PostEditorComponentTest, TheBarRestsOnTheBottomEdgeAndTheComponentHearsTheTextArea)
{
    EXPECT_EQ(textArea->delegate(), component.get());
    EXPECT_DOUBLE_EQ(component->inputPanel()->frame().top(), 568 - 44);
    EXPECT_DOUBLE_EQ(component->inputPanel()->frame().height(), 44 + InputPanel::kBoardHeight);
    EXPECT_TRUE(textArea->enablesReturnKeyAutomatically());

    uikittest::typeInto(textArea, u"你好"_s);
    ASSERT_FALSE(host.texts.isEmpty());
    EXPECT_EQ(host.texts.last(), u"你好"_s) << "a typed change reaches the screen";
}

TEST_F(PostEditorComponentTest, SmileysReplaceTheSelectionOrGoInAtTheCaret)
{
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    const QString token = u'[' + ImageManager::instance().smileyNameForId(smileyId) + u']';
    const QString emoji = twoUnitEmoji();
    ASSERT_FALSE(emoji.isEmpty());
    const struct {
        const char* name;
        NSRange selection;
        bool system;
        QString expected;
    } rows[] = {
        {"smiley at the caret", {2, 0}, true, u"ab"_s + token + u"cd"_s},
        {"smiley over a selection", {1, 2}, true, u"a"_s + token + u"d"_s},
        {"emoji at the end", {4, 0}, false, u"abcd"_s + emoji},
        {"emoji over everything", {0, 4}, false, emoji},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        textArea->setText(u"abcd"_s);
        textArea->setSelectedRange(row.selection);
        host.texts.clear();
        if (row.system)
            component->systemSmileyDidSelectedAtIndex(smileyId);
        else
            component->emojiSmileyDidSelectedWithMsg(emoji);
        EXPECT_EQ(textArea->text(), row.expected);
        const qsizetype inserted = (row.system ? token : emoji).size();
        EXPECT_EQ(textArea->selectedRange(), (NSRange{row.selection.location + inserted, 0})) << "the caret follows the smiley";
        EXPECT_EQ(host.texts, QStringList{row.expected}) << "the screen is told once";
    }
}

TEST_F(PostEditorComponentTest, TheBoardsDeleteKeyWorksOnTheEndOfTheText)
{
    const QString emoji = twoUnitEmoji();
    ASSERT_FALSE(emoji.isEmpty());
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    const QString token = u'[' + ImageManager::instance().smileyNameForId(smileyId) + u']';
    const struct {
        const char* name;
        QString text;
        qsizetype caret;
        QString left;
        bool sendEnabled;
    } rows[] = {
        {"a two-unit emoji goes whole", u"ab"_s + emoji, 0, u"ab"_s, true},
        {"only the bracket of a smiley goes", u"a"_s + token, 1, u"a"_s + token.chopped(1), true},
        {"one letter from the end, the caret elsewhere", u"abc"_s, 0, u"ab"_s, true},
        {"a single unit empties the text", u"x"_s, 1, QString(), false},
        {"an empty text stays empty", QString(), 0, QString(), false},
        {"a lone emoji goes whole", emoji, 2, QString(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        textArea->setText(row.text);
        textArea->setSelectedRange(NSRange{row.caret, 0});
        host.texts.clear();
        component->smileyDidReturn();
        EXPECT_EQ(textArea->text(), row.left);
        EXPECT_EQ(component->postEditorToolPanel()->smileyBoard()->sendButton()->isEnabled(), row.sendEnabled);
        EXPECT_EQ(host.texts, QStringList{row.left}) << "the screen is told after every deletion";
    }
}

TEST_F(PostEditorComponentTest, TheSmileyBoardSendsTextOrPicturesWithoutMentionIds)
{
    const struct {
        const char* name;
        QString text;
        int pictures;
        bool sent;
    } rows[] = {
        {"nothing at all", QString(), 0, false},
        {"blanks only", u"  \n\t "_s, 0, false},
        {"an empty text with a picture", QString(), 1, true},
        {"text as typed, blanks kept", u" 早上好 "_s, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        host.sent.clear();
        component.reset();
        component = std::make_unique<PostEditorComponent>(textArea, screen);
        component->setDelegate(&host);
        for (int i = 0; i < row.pictures; ++i)
            takePhoto(Qt::red);
        textArea->setText(row.text);
        EXPECT_TRUE(component->smileyViewOnSendMsg());
        ASSERT_EQ(host.sent.size(), row.sent ? 1 : 0);
        if (!row.sent)
            continue;
        EXPECT_EQ(host.sent.first().text, row.text);
        EXPECT_EQ(host.sent.first().images.size(), row.pictures);
        EXPECT_FALSE(host.sent.first().atUids.has_value()) << "the screen adds its own mention ids";
        EXPECT_EQ(component->photoArray().size(), row.pictures) << "the component keeps its pictures";
    }
}

TEST_F(PostEditorComponentTest, ATakenPhotoReachesTheBoardTheBadgeAndTheScreen)
{
    takePhoto(QColor(u"#4a90d9"_s));
    EXPECT_EQ(boardTiles(), 1);
    EXPECT_FALSE(badge()->isHidden());
    EXPECT_EQ(badge()->badgeText(), u"1"_s);
    EXPECT_EQ(host.pictureCounts, QList<qsizetype>{1});
    EXPECT_EQ(component->selectedAsset().size(), 1) << "the photo is kept with the album asset it became";
    EXPECT_FALSE(textArea->enablesReturnKeyAutomatically()) << "a picture alone may be sent";
    const QImage kept = component->photoArray().first().image();
    EXPECT_TRUE(uikittest::sameColor(kept.pixelColor(10, 10), QColor(u"#4a90d9"_s), 12));

    takePhoto(Qt::green);
    component->deletePhotoAtIndex(0);
    EXPECT_EQ(badge()->badgeText(), u"1"_s);
    EXPECT_TRUE(uikittest::sameColor(component->photoArray().first().image().pixelColor(10, 10), Qt::green, 12));
    EXPECT_FALSE(textArea->enablesReturnKeyAutomatically());

    component->deletePhotoAtIndex(0);
    EXPECT_TRUE(component->photoArray().isEmpty());
    EXPECT_TRUE(component->selectedAsset().isEmpty());
    EXPECT_TRUE(badge()->isHidden());
    EXPECT_TRUE(textArea->enablesReturnKeyAutomatically()) << "with no picture an empty text cannot be sent";
    EXPECT_EQ(host.pictureCounts, (QList<qsizetype>{1, 2, 1, 0}));

    component->deletePhotoAtIndex(0);
    EXPECT_EQ(host.pictureCounts.size(), 4) << "a stale index changes nothing";
}

TEST_F(PostEditorComponentTest, NinePicturesRefuseBothTheAlbumAndTheCamera)
{
    for (int i = 0; i < 9; ++i)
        takePhoto(QColor::fromHsv(i * 36, 200, 200));
    EXPECT_EQ(badge()->badgeText(), u"9"_s);
    EXPECT_EQ(boardTiles(), 9);

    const std::function<void()> attempts[] = {
        [&] { component->pickPhotoButtonClicked(); },
        [&] { component->chatInputViewTakePic(); },
    };
    for (const auto& attempt : attempts) {
        ASSERT_EQ(hudText(), QString());
        attempt();
        EXPECT_EQ(hudText(), u"照片选择已达上限"_s);
        advance(600ms);
        EXPECT_EQ(navigation->topViewController(), screen) << "the album stays closed";
        EXPECT_EQ(screen->presentedViewController(), nullptr) << "the camera stays closed";
        advance(1500ms);
    }
    EXPECT_EQ(component->photoArray().size(), 9);
}

TEST_F(PostEditorComponentTest, TheAlbumOpensWithTheChosenAssetsAndItsSelectionReplacesThem)
{
    takePhoto(Qt::red);
    component->pickPhotoButtonClicked();
    advance(600ms);
    auto* picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->maximumSelection(), 9u);
    EXPECT_EQ(picker->selectedAssets(), component->selectedAsset());

    const QString folder = library.path() + u"/Camera Roll"_s;
    QDir().mkpath(folder);
    const QString path = folder + u"/blue.jpg"_s;
    ASSERT_TRUE(filledPhoto(Qt::blue, 300).save(path, "JPEG", 95));
    ZqAsset blue;
    blue.url = QUrl::fromLocalFile(path);
    ZqAsset missing;
    missing.url = QUrl::fromLocalFile(folder + u"/gone.jpg"_s);
    host.pictureCounts.clear();
    component->didSelectAssets(picker, {missing, blue});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(50ms);
        return navigation->topViewController() == screen && !host.pictureCounts.isEmpty();
    }));
    EXPECT_EQ(component->selectedAsset(), QList<ZqAsset>{blue}) << "an unreadable picture leaves no asset behind";
    EXPECT_EQ(host.pictureCounts, QList<qsizetype>{1});
    EXPECT_EQ(badge()->badgeText(), u"1"_s);
    EXPECT_TRUE(uikittest::sameColor(component->photoArray().first().image().pixelColor(10, 10), Qt::blue, 12));
}

TEST_F(PostEditorComponentTest, ThePickedUsersGoToTheScreenUnchanged)
{
    component->chatInputViewAtFriend();
    advance(600ms);
    auto* picker = dynamic_cast<SelectAtViewController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    picker->selectUser(SelectAtUser{1001, u"张三"_s});
    advance(600ms);
    ASSERT_EQ(host.picked.size(), 1);
    EXPECT_EQ(host.picked.first().uid, 1001u);
    EXPECT_EQ(host.picked.first().strName, u"张三"_s);
    EXPECT_TRUE(textArea->text().isEmpty()) << "the screen writes the mention itself";
}

} // namespace post_editor_component_test
