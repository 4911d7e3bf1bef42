// The microblog editor's panel: its views per editor state, following the keyboard and the
// smiley board, smileys and the board's delete key, mentions and topics, the both-send switch,
// and the pictures: the limit of nine, the camera saving into its album, the album picker's
// maximum and the 3D rules. The pictures' rules are also checked alone, as a table.
#include "WeiboCardSupport.h"

#include "weibo/controller/editor/WeiboEditorComponent.h"
#include "weibo/controller/editor/detail/WeiboEditorPictures.h"
#include "weibo/view/PickMultiPicView.h"

#include "richtext/ImageManager.h"
#include "ui_framework/assets/CameraService.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace weibo_editor_component_test {

class RecordingScreen : public WeiboEditorComponentDelegate {
public:
    void refleshCountLabelAndbeBothButton(UITextView* textView) override { texts << textView->text(); }
    void resetSubViewsFrameWithKeyboardFrame(const QRectF& keyboardFrame, double duration) override
    {
        frames << std::pair(keyboardFrame, duration);
    }
    void drawPickSelectedPictures(bool hasAddButton) override
    {
        draws << hasAddButton;
        if (onDraw)
            onDraw();
    }
    void hideInputView() override { ++hides; }
    void onSendWeibo() override { ++sends; }

    QStringList texts;
    QList<std::pair<QRectF, double>> frames;
    QList<bool> draws;
    int hides = 0;
    int sends = 0;
    std::function<void()> onDraw;
};

// A camera that is there or not, with the user's answer.
class StubCamera : public CameraService {
public:
    StubCamera(bool present, Authorization status) : m_present(present), m_status(status) {}
    bool hasCamera() const override { return m_present; }
    Authorization authorizationStatus() const override { return m_status; }

private:
    bool m_present;
    Authorization m_status;
};

QImage filledPhoto(const QColor& color, int width = 200)
{
    QImage photo(width, 100, QImage::Format_RGB32);
    photo.fill(color);
    return photo;
}

// A picture as a draft or a shared image brings it: no asset.
PickAssetPtr draftPicture(qint64 is3d = 0)
{
    auto picture = std::make_shared<PickAsset>();
    picture->url = PickAsset::kNoAssetURL;
    picture->thumbImg = UIImage(filledPhoto(Qt::gray));
    picture->fullScreenImg = picture->thumbImg;
    picture->is3dPicture = is3d;
    return picture;
}

PickAssetPtr libraryPicture(const QString& path, qint64 is3d = 0)
{
    auto picture = std::make_shared<PickAsset>();
    picture->asset = ZqAsset{QUrl::fromLocalFile(path), {}, false, false, {}};
    picture->url = picture->asset->url.toString();
    picture->is3dPicture = is3d;
    return picture;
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

class WeiboEditorComponentTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        CameraService::install(std::make_shared<StubCamera>(true, CameraService::Authorization::Authorized));
        screen = new UIViewController();
        navigation = new UINavigationController(screen);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        advance(50ms);
    }
    void TearDown() override
    {
        component.reset();
        window->endEditing(true);
        advance(300ms);
        window->setRootViewController(nullptr);
        CameraService::install(nullptr);
        ZqAssetsLibrary::setLibraryFolder(QString());
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    // The panel as the editor screen sets it up.
    void makePanel(int state = 0, int limit = 2000, const QList<PickAssetPtr>& photos = {})
    {
        component = WeiboEditorComponent::initWithController(screen, state == 0 ? nullptr : weibo_cards::topic(),
                                                             state, limit);
        component->setDelegate(&host);
        component->setSelectedPhoto(photos);
        input = new UITextView(QRectF(0, 64, 320, 120));
        screen->view()->addSubview(input);
        component->setInputView(input);
        grid = PickMultiPicView::editorGrid();
        screen->view()->addSubview(grid);
        component->setPickMultiPic(grid);
        component->addNotification();
    }

    void postKeyboardFrame(const QRectF& frame, double duration = 0.25)
    {
        platform::NotificationCenter::defaultCenter().post(
            UIKeyboardWillChangeFrameNotification, {},
            QVariantMap{{UIKeyboardFrameEndUserInfoKey, frame}, {UIKeyboardAnimationDurationUserInfoKey, duration}});
    }
    QStringList noticeTexts() const
    {
        QStringList texts;
        for (UIWindow* screenWindow : UIApplication::sharedApplication()->allWindows())
            for (NotifyHUD* notice : uikittest::subviewsOfType<NotifyHUD>(screenWindow))
                texts << notice->text();
        return texts;
    }
    QString photoAlbumFolder() const { return library.path() + u"/"_s + WeiboEditorComponent::kPhotoAlbumName; }
    QString libraryPhoto(const QString& name, const QColor& color)
    {
        const QString folder = library.path() + u"/Camera Roll"_s;
        QDir().mkpath(folder);
        const QString path = folder + u"/"_s + name;
        EXPECT_TRUE(filledPhoto(color, 300).save(path, "JPEG", 95));
        return path;
    }
    // A photo from the camera, as the camera hands it over; waits until the panel has drawn it.
    void takePhoto(const QColor& color)
    {
        const qsizetype before = host.draws.size();
        component->didFinishPickingImage(nullptr, UIImage(filledPhoto(color)));
        ASSERT_TRUE(testsupport::waitUntil([&] { return host.draws.size() == before + 1; }));
    }
    // The camera screen over the editor, which comes wrapped in a navigation controller.
    CameraPickerController* presentedCamera() const
    {
        UIViewController* shown = screen->presentedViewController();
        if (auto* wrapper = dynamic_cast<UINavigationController*>(shown))
            shown = wrapper->topViewController();
        return dynamic_cast<CameraPickerController*>(shown);
    }
    // Selects the text view's end, as a finger's tap after the last character does.
    void caretAtEnd() { input->setSelectedRange(NSRange{input->text().size(), 0}); }

    testsupport::TempDir library;
    UIViewController* screen = nullptr;           // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    UITextView* input = nullptr;                  // owned by the screen's view
    PickMultiPicView* grid = nullptr;             // owned by the screen's view
    RecordingScreen host;
    std::unique_ptr<WeiboEditorComponent> component;
};

TEST_F(WeiboEditorComponentTest, EachStateBuildsTheBarTheBadgeAndTheBoardAtTheScreensFoot)
{
    struct Row {
        int state;
        int limit;
        bool cameraShown;
        QString switchLabel;
    };
    for (const Row& row : {Row{0, 2000, true, QString()}, Row{1, 140, false, u"同时评论给李娜"_s},
                           Row{2, 140, false, u"同时转发到我的主页"_s}, Row{3, 140, false, u"同时转发到我的主页"_s}}) {
        SCOPED_TRACE(row.state);
        makePanel(row.state, row.limit);
        YbQXWeiboEditToolView* bar = component->toolBar();
        EXPECT_EQ(bar->currentState(), row.state);
        EXPECT_EQ(bar->delegate(), component.get());
        EXPECT_EQ(bar->superview(), component->bottomView());
        EXPECT_EQ(bar->frame().topLeft(), QPointF(0, 0));
        EXPECT_EQ(!bar->cameraButton()->isHidden(), row.cameraShown);
        if (!row.cameraShown)
            EXPECT_EQ(bar->bothDesLabel()->text(), row.switchLabel);

        UILabel* badge = component->countLabel();
        EXPECT_EQ(badge->text(), QString::number(row.limit));
        EXPECT_EQ(badge->superview(), bar);
        EXPECT_EQ(badge->frame(), QRectF(270, -20, 50, 20));

        const double barHeight = bar->frame().height();
        EXPECT_EQ(component->smileyView()->frame(), QRectF(0, barHeight, 320, 216));
        EXPECT_EQ(component->bottomView()->superview(), screen->view());
        EXPECT_EQ(component->bottomView()->frame(), QRectF(0, 568 - barHeight - 216, 320, barHeight + 216));

        EXPECT_EQ(input->delegate(), component.get());
        EXPECT_EQ(grid->delegate(), component.get());
        EXPECT_EQ(grid->parentVC(), screen);
        EXPECT_TRUE(static_cast<bool>(grid->addPicAction()));
        EXPECT_FALSE(component->beBothSend());
        EXPECT_FALSE(component->smileyViewIsShow());
        EXPECT_FALSE(component->panelIsShow());
        component.reset();
        EXPECT_EQ(input->delegate(), nullptr) << "a panel gone leaves no dangling delegate";
        input->removeFromSuperview();
        delete input;
    }
}

TEST_F(WeiboEditorComponentTest, KeyboardFramesReachTheScreenUnlessTheBoardStandsInItsPlace)
{
    makePanel();
    struct Row {
        const char* name;
        bool boardUp;
        QRectF end;
        std::optional<QRectF> passedOn;
    };
    for (const Row& row : {Row{"keyboard up", false, QRectF(0, 352, 320, 216), QRectF(0, 352, 320, 216)},
                           Row{"negative x", false, QRectF(-320, 352, 320, 216), std::nullopt},
                           Row{"parked far down", false, QRectF(0, 4352, 320, 216), QRectF(0, 352, 320, 216)},
                           Row{"board shown", true, QRectF(0, 352, 320, 216), std::nullopt}}) {
        SCOPED_TRACE(row.name);
        host.frames.clear();
        component->setSmileyViewIsShow(row.boardUp);
        postKeyboardFrame(row.end, 0.3);
        if (!row.passedOn) {
            EXPECT_TRUE(host.frames.isEmpty());
            continue;
        }
        ASSERT_EQ(host.frames.size(), 1);
        EXPECT_EQ(host.frames.first().first, *row.passedOn);
        EXPECT_DOUBLE_EQ(host.frames.first().second, 0.3);
    }

    component->setSmileyViewIsShow(false);
    component->removeNotification();
    host.frames.clear();
    postKeyboardFrame(QRectF(0, 352, 320, 216));
    EXPECT_TRUE(host.frames.isEmpty()) << "no longer observed";
    component->addNotification();
    component.reset();
    postKeyboardFrame(QRectF(0, 352, 320, 216));
    EXPECT_TRUE(host.frames.isEmpty()) << "a panel gone observes nothing";
}

TEST_F(WeiboEditorComponentTest, TheSmileyButtonSwapsKeyboardAndBoard)
{
    makePanel();
    input->becomeFirstResponder();
    EXPECT_TRUE(component->panelIsShow()) << "beginning to edit shows the panel";
    EXPECT_FALSE(component->smileyViewIsShow());

    input->setText(u"你好"_s);
    input->setSelectedRange(NSRange{1, 0});
    host.frames.clear();
    component->toolBar()->onSelectSmiley();
    EXPECT_TRUE(component->smileyViewIsShow());
    EXPECT_TRUE(component->panelIsShow());
    EXPECT_FALSE(input->isFirstResponder());
    ASSERT_EQ(host.frames.size(), 1);
    EXPECT_EQ(host.frames.first().first, QRectF(0, 568 - 216, 320, 216));
    EXPECT_DOUBLE_EQ(host.frames.first().second, 0.25);

    component->toolBar()->onSelectSmiley();
    EXPECT_FALSE(component->smileyViewIsShow());
    EXPECT_TRUE(component->panelIsShow()) << "unchanged by the way back";
    EXPECT_TRUE(input->isFirstResponder());
}

TEST_F(WeiboEditorComponentTest, SmileysGoInAtTheCaretAndTheDeleteKeyWorksOnTheEnd)
{
    makePanel();
    input->setText(u"ab"_s);
    input->setSelectedRange(NSRange{1, 0});
    component->systemSmileyDidSelectedAtIndex(0);
    const QString smiley = u"["_s + ImageManager::instance().smileyNameForId(0) + u"]"_s;
    ASSERT_GT(smiley.size(), 2);
    EXPECT_EQ(input->text(), u"a"_s + smiley + u"b"_s);
    EXPECT_EQ(input->selectedRange(), (NSRange{1 + smiley.size(), 0}));
    const QString emoji = twoUnitEmoji();
    ASSERT_FALSE(emoji.isEmpty());
    component->emojiSmileyDidSelectedWithMsg(emoji);
    EXPECT_EQ(input->text(), u"a"_s + smiley + emoji + u"b"_s);
    EXPECT_EQ(host.texts.size(), 2);

    struct Row {
        QString text;
        std::optional<QString> after; // none: nothing is reported
    };
    for (const Row& row : {Row{QString(), std::nullopt}, Row{u"x"_s, QString()}, Row{u"[微笑]"_s, u"[微笑"_s},
                           Row{u"ab"_s + emoji, u"ab"_s}, Row{u"中文"_s, u"中"_s}}) {
        SCOPED_TRACE(row.text.toStdString());
        input->setText(row.text);
        input->setSelectedRange(NSRange{0, 0}); // the caret does not matter
        host.texts.clear();
        component->smileyDidReturn();
        EXPECT_EQ(input->text(), row.after.value_or(row.text));
        EXPECT_EQ(host.texts, row.after ? QStringList{*row.after} : QStringList());
    }

    component->smileyView()->delegate()->smileyViewOnSendMsg();
    EXPECT_EQ(host.sends, 1) << "the board's send key sends like the send button";
}

TEST_F(WeiboEditorComponentTest, PickedMentionsGoInAtTheCaretAndFillTheTable)
{
    makePanel(1, 140);
    struct Row {
        const char* name;
        QList<SelectAtUser> users;
        QString inserted;
        weibo_editor_text::AtNamesDictionary table;
    };
    const QList<Row> rows{
        {"one user", {{42, u"张三"_s}}, u"@张三 "_s, {{u"@张三"_s, u"<M 42>@张三</M>"_s}}},
        {"the same person twice", {{42, u"张三"_s}, {42, u"张三"_s}}, u"@张三 @张三 "_s,
         {{u"@张三"_s, u"<M 42>@张三</M>"_s}}},
        {"an empty name skipped", {{5, QString()}, {43, u"李四"_s}}, u"@李四 "_s,
         {{u"@李四"_s, u"<M 43>@李四</M>"_s}}},
        {"only empty names", {{5, QString()}}, QString(), {}},
        {"angle brackets kept out of the markup", {{44, u"a<b>"_s}}, u"@a<b> "_s,
         {{u"@a<b>"_s, u"<M 44>@ab</M>"_s}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        makePanel(1, 140);
        host.texts.clear();
        input->setText(u"前后"_s);
        input->setSelectedRange(NSRange{1, 0});
        component->didSelectedAtComplete(row.users);
        EXPECT_EQ(input->text(), u"前"_s + row.inserted + u"后"_s);
        EXPECT_EQ(component->atNamesDictionary(), row.table);
        EXPECT_EQ(host.texts.size(), 1) << "reported even when nothing went in";
    }

    makePanel(1, 140);
    component->didSelectedAtComplete({{42, u"张三"_s}});
    input->setText(QString());
    EXPECT_EQ(component->atNamesDictionary().value(u"@张三"_s), u"<M 42>@张三</M>"_s)
        << "a deleted mention keeps its entry";
    component->mergeAtNames({{u"@张三"_s, u"<M 7>@张三</M>"_s}, {u"@王五"_s, u"<M 8>@王五</M>"_s}});
    EXPECT_EQ(component->atNamesDictionary().size(), 2);
    EXPECT_EQ(component->atNamesDictionary().value(u"@张三"_s), u"<M 7>@张三</M>"_s);
}

TEST_F(WeiboEditorComponentTest, TheMentionAndTopicButtonsOpenTheirPickersAndTheirPicksComeBack)
{
    makePanel();
    input->setText(u"看"_s);
    caretAtEnd();
    component->toolBar()->onShowTopicListView();
    advance(600ms);
    auto* topics = dynamic_cast<TagSelectViewController*>(navigation->topViewController());
    ASSERT_NE(topics, nullptr);
    EXPECT_EQ(topics->delegate(), component.get());
    component->didSelectTheWeiboTag(QString());
    EXPECT_EQ(input->text(), u"看"_s) << "an empty topic changes nothing";
    EXPECT_TRUE(host.texts.isEmpty()) << "and reports nothing";
    component->didSelectTheWeiboTag(u"#校园#"_s);
    EXPECT_EQ(input->text(), u"看#校园# "_s);
    EXPECT_EQ(host.texts, QStringList{u"看#校园# "_s});
    navigation->popViewControllerAnimated(false);
    advance(50ms);

    component->toolBar()->onShowAtListView();
    advance(600ms);
    auto* mentions = dynamic_cast<SelectAtViewController*>(navigation->topViewController());
    ASSERT_NE(mentions, nullptr);
    EXPECT_EQ(mentions->delegate(), component.get());
    component.reset();
    EXPECT_EQ(mentions->delegate(), nullptr) << "a picker left open forgets a panel gone";
}

TEST_F(WeiboEditorComponentTest, TheBothSendSwitchFlipsAndShowsItsState)
{
    makePanel(1, 140);
    const UIImage unchecked = component->toolBar()->bothButton()->imageForState(UIControlStateFlag::Normal);
    component->toolBar()->onChangeBothAction();
    EXPECT_TRUE(component->beBothSend());
    EXPECT_TRUE(component->toolBar()->bothButton()->imageForState(UIControlStateFlag::Normal).isSameImage(
        UIImage::imageNamed(u"optionButton_selected.png"_s)));
    component->toolBar()->onChangeBothAction();
    EXPECT_FALSE(component->beBothSend());
    EXPECT_TRUE(component->toolBar()->bothButton()->imageForState(UIControlStateFlag::Normal).isSameImage(unchecked));
}

TEST_F(WeiboEditorComponentTest, NinePicturesRefuseTheCameraTheAlbumAndBothSheetButtons)
{
    QList<PickAssetPtr> nine;
    for (int i = 0; i < 9; ++i)
        nine << draftPicture();
    makePanel(0, 2000, nine);
    const QString limitText = platform::localizedString(u"YbQXWeiboEditorViewController_hub_Msg_maxweibopic"_s);
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"camera", [&] { component->toolBar()->onTakePicture(); }},
        {"album", [&] { component->toolBar()->onPickPicture(); }},
        {"the grid's add tile", [&] { grid->addPicAction()(); }},
    };
    for (const auto& [name, attempt] : attempts) {
        SCOPED_TRACE(name);
        attempt();
        EXPECT_TRUE(noticeTexts().contains(limitText));
        advance(600ms);
        EXPECT_EQ(navigation->topViewController(), screen) << "the album stays closed";
        EXPECT_EQ(screen->presentedViewController(), nullptr) << "the camera stays closed";
        advance(3s);
    }

    for (const QString& button : {u"拍照"_s, u"相册"_s}) {
        SCOPED_TRACE(button.toStdString());
        component->toolBar()->onTakePhotoOrOpenAlbum();
        advance(600ms);
        const QList<UIActionSheet*> sheets = uikittest::shownSheets();
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets.first()->tag(), WeiboEditorComponent::kPhotoSourceSheetTag);
        EXPECT_EQ(sheets.first()->destructiveButtonIndex(), 1);
        uikittest::pressSheetButton(sheets.first(), button);
        advance(600ms);
        EXPECT_TRUE(noticeTexts().contains(limitText));
        EXPECT_EQ(navigation->topViewController(), screen);
        EXPECT_EQ(screen->presentedViewController(), nullptr);
        advance(3s);
    }
    EXPECT_EQ(component->selectedPhotos().size(), 9);
}

TEST_F(WeiboEditorComponentTest, WithoutACameraOrItsUseTheCameraButtonExplains)
{
    using A = CameraService::Authorization;
    struct Row {
        const char* name;
        bool present;
        A status;
        QString title;
        QString button;
    };
    for (const Row& row : {Row{"no camera", false, A::Authorized, u"提示:"_s, u"确定"_s},
                           Row{"denied", true, A::Denied, u"无法使用相机"_s, u"确定"_s},
                           Row{"restricted", true, A::Restricted, u"无法使用相机"_s, u"确定"_s}}) {
        SCOPED_TRACE(row.name);
        CameraService::install(std::make_shared<StubCamera>(row.present, row.status));
        makePanel();
        component->onCamera();
        advance(600ms);
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first()->title(), row.title);
        if (!row.present)
            EXPECT_EQ(alerts.first()->message(), u"此设备没有摄像头!"_s);
        EXPECT_EQ(screen->presentedViewController(), nullptr);
        uikittest::pressAlertButton(alerts.first(), row.button);
        advance(500ms);
    }

    CameraService::install(std::make_shared<StubCamera>(true, A::Authorized));
    component->onCamera();
    advance(600ms);
    EXPECT_NE(presentedCamera(), nullptr);
}

TEST_F(WeiboEditorComponentTest, ATakenPhotoIsSavedIntoItsAlbumThenJoinsAndDrops3DDraftPictures)
{
    const QString kept = libraryPhoto(u"kept.jpg"_s, Qt::red);
    QList<PickAssetPtr> eight{draftPicture(1), libraryPicture(kept, 1)};
    for (int i = 0; i < 6; ++i)
        eight << draftPicture();
    makePanel(0, 2000, eight);
    input->becomeFirstResponder();

    component->didFinishPickingImage(nullptr, UIImage(filledPhoto(Qt::blue)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !host.draws.isEmpty(); }));
    EXPECT_EQ(host.hides, 1);
    EXPECT_EQ(host.draws, QList<bool>{true});
    EXPECT_EQ(component->maskViewLoad(), nullptr) << "the overlay went when the photo was saved";
    EXPECT_TRUE(input->isFirstResponder());

    const QList<PickAssetPtr>& photos = component->selectedPhotos();
    ASSERT_EQ(photos.size(), 8) << "the 3D picture without an asset left, the shot joined";
    EXPECT_EQ(photos.first(), eight.at(1)) << "a 3D picture with its asset stays";
    const PickAssetPtr shot = photos.last();
    ASSERT_TRUE(shot->asset.has_value());
    EXPECT_TRUE(shot->asset->url.toLocalFile().startsWith(photoAlbumFolder()));
    EXPECT_EQ(shot->url, shot->asset->url.toString());
    EXPECT_EQ(shot->is3dPicture, 0);
    EXPECT_FALSE(shot->thumbImg.isNull());
    EXPECT_TRUE(uikittest::sameColor(shot->fullScreenImg.image().pixelColor(10, 10), Qt::blue, 12));

    takePhoto(Qt::green);
    EXPECT_EQ(component->selectedPhotos().size(), 9) << "eight and a shot make nine";
    EXPECT_EQ(QDir(photoAlbumFolder()).entryList(QDir::Files).size(), 2);
}

TEST_F(WeiboEditorComponentTest, APhotoTheAlbumRefusesIsNotAdded)
{
    makePanel();
    input->becomeFirstResponder();
    ZqAssetsLibrary::setAccessDenied(true);
    component->didFinishTakingPhoto(nullptr, UIImage(filledPhoto(Qt::blue)));
    const QString refused = platform::localizedString(u"YbQXVwCtrlPeopleAlbum_hub_Msg_CannotOpenCamera"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return noticeTexts().contains(refused); }));
    EXPECT_EQ(component->maskViewLoad(), nullptr);
    EXPECT_TRUE(component->selectedPhotos().isEmpty());
    EXPECT_TRUE(host.draws.isEmpty());
    EXPECT_TRUE(input->isFirstResponder()) << "the keyboard comes back";

    component->didFinishPickingImage(nullptr, UIImage());
    advance(100ms);
    EXPECT_EQ(host.hides, 1) << "a delivery without a photo does nothing more";
}

TEST_F(WeiboEditorComponentTest, TheAlbumKeepsDraftPicturesFirstAndAllowsWhatIsLeft)
{
    const QString earlier = libraryPhoto(u"earlier.jpg"_s, Qt::yellow);
    const PickAssetPtr draftA = draftPicture();
    const PickAssetPtr draftB = draftPicture();
    makePanel(0, 2000, {draftA, draftPicture(1), libraryPicture(earlier), draftB});
    grid->addPicAction()();
    advance(600ms);
    auto* picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->delegate(), component.get());
    EXPECT_EQ(picker->maximumSelection(), 7u) << "two draft pictures leave seven; the 3D one does not count";
    ASSERT_EQ(picker->selectedAssets().size(), 1);
    EXPECT_EQ(picker->selectedAssets().first().url, QUrl::fromLocalFile(earlier));

    QString overlayWhileDrawing;
    host.onDraw = [&] {
        if (component->maskViewLoad())
            overlayWhileDrawing = component->maskViewLoad()->labelText();
    };
    const QString blue = libraryPhoto(u"blue.jpg"_s, Qt::blue);
    const QString red = libraryPhoto(u"red.jpg"_s, Qt::red);
    ZqAsset missing;
    missing.url = QUrl::fromLocalFile(library.path() + u"/Camera Roll/gone.jpg"_s);
    component->didSelectAssets(picker, {ZqAsset{QUrl::fromLocalFile(red), {}, false, false, {}}, missing,
                                        ZqAsset{QUrl::fromLocalFile(blue), {}, false, false, {}}});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(50ms);
        return !host.draws.isEmpty();
    }));
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(overlayWhileDrawing, platform::localizedString(u"YbQXWeiboEditorViewController_hub_Msg_waitting"_s));
    EXPECT_EQ(component->maskViewLoad(), nullptr);
    host.onDraw = nullptr;
    const QList<PickAssetPtr>& photos = component->selectedPhotos();
    ASSERT_EQ(photos.size(), 4) << "the unreadable one is left out";
    EXPECT_EQ(photos.at(0), draftA);
    EXPECT_EQ(photos.at(1), draftB);
    EXPECT_EQ(photos.at(2)->url, QUrl::fromLocalFile(red).toString());
    EXPECT_TRUE(uikittest::sameColor(photos.at(3)->fullScreenImg.image().pixelColor(10, 10), Qt::blue, 12));
    EXPECT_FALSE(photos.at(3)->thumbImg.isNull());
    const UIImage full = WeiboEditorComponent::fullResolutionImageFromAsset(*photos.at(3)->asset);
    EXPECT_TRUE(uikittest::sameColor(full.image().pixelColor(10, 10), Qt::blue, 12));
    EXPECT_TRUE(WeiboEditorComponent::fullResolutionImageFromAsset(missing).isNull());

    grid->addPicAction()();
    advance(600ms);
    picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    component->imagePickerControllerDidCancelPick(picker);
    advance(600ms);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(component->selectedPhotos().size(), 4) << "a cancel changes nothing";

    host.draws.clear();
    component->removeSelectPicAtIndex(0);
    component->removeSelectPicAtIndex(9);
    EXPECT_EQ(component->selectedPhotos().first(), draftB);
    EXPECT_EQ(host.draws, QList<bool>{true}) << "a stale index draws nothing";
}

TEST_F(WeiboEditorComponentTest, APanelGoneWhilePickedPhotosAreConvertedIsLeftAlone)
{
    makePanel();
    grid->addPicAction()();
    advance(600ms);
    auto* picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    const QString blue = libraryPhoto(u"blue.jpg"_s, Qt::blue);
    component->didSelectAssets(picker, {ZqAsset{QUrl::fromLocalFile(blue), {}, false, false, {}}});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20ms);
        return component->maskViewLoad() != nullptr;
    }));
    component.reset();
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.draws.isEmpty());
}

TEST(WeiboEditorPicturesRules, KeptPicturesPreselectionAndMaximum)
{
    const auto has = [](const QString& path) { return libraryPicture(path); };
    const PickAssetPtr draft = draftPicture();
    const PickAssetPtr draft3d = draftPicture(1);
    const PickAssetPtr asset = has(u"/a.jpg"_s);
    const PickAssetPtr asset3d = libraryPicture(u"/b.jpg"_s, 1);
    struct Row {
        const char* name;
        QList<PickAssetPtr> pictures;
        QList<PickAssetPtr> camera;
        QList<PickAssetPtr> album;
        qsizetype preselected;
        quint64 maximum;
    };
    for (const Row& row : {Row{"none", {}, {}, {}, 0, 9},
                           Row{"two drafts", {draft, draft}, {draft, draft}, {draft, draft}, 0, 7},
                           Row{"a 3D draft", {draft3d, draft}, {draft}, {draft}, 0, 8},
                           Row{"picked ones", {asset, draft}, {asset, draft}, {draft}, 1, 8},
                           Row{"a 3D asset", {asset3d, asset}, {asset3d, asset}, {}, 1, 9}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(weibo_editor_detail::keptForCameraPhoto(row.pictures), row.camera);
        EXPECT_EQ(weibo_editor_detail::keptForAlbumPick(row.pictures), row.album);
        EXPECT_EQ(weibo_editor_detail::preselectedAssets(row.pictures).size(), row.preselected);
        EXPECT_EQ(weibo_editor_detail::albumPickMaximum(row.pictures, 9), row.maximum);
    }
}

TEST_F(WeiboEditorComponentTest, TheDraggedTextViewAsksToHideTheInput)
{
    makePanel();
    component->scrollViewWillBeginDragging(nullptr);
    EXPECT_EQ(host.hides, 1);
}

TEST_F(WeiboEditorComponentTest, GalleryOfTheForwardPanelWithTheBoardUp)
{
    makePanel(1, 140);
    component->onChangeBothButton();
    input->setText(u"转发一下[微笑]"_s);
    component->countLabel()->setText(u"131"_s);
    component->onSelectedSmileyView();
    // The screen answers by raising the bottom view until the board meets the screen's foot.
    const QRectF shown = host.frames.last().first;
    QRectF bottom = component->bottomView()->frame();
    bottom.moveTop(shown.top() - component->toolBar()->frame().height());
    component->bottomView()->setFrame(bottom);
    advance(300ms);
    QCoreApplication::processEvents();
    uikittest::saveGalleryImage(u"weibo_editor_panel_forward_smileys.png"_s);
}

} // namespace weibo_editor_component_test
