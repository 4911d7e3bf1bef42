// The chat input link driven like a finger: dismissing the keyboard and boards, the table's
// offset and inset following the panel, album pictures, typing notices, unsent texts, and voice
// recording with the recorder's failures.
#include "ChatScreenTest.h"
#include "FakeAudio.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/ChatMessageStrategy.h"
#include "chat/model/MessageStringCacheMgr.h"

#include "richtext/input/ChatInputView.h"
#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/audio/AudioRecordManager.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "testsupport/TempDir.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <QDir>
#include <QFile>

#include <mutex>

using namespace chattest;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Records every call a screen's input makes on its strategy.
class RecordingStrategy final : public MessageStrategy {
public:
    explicit RecordingStrategy(bool typing = true) : m_typing(typing) {}

    std::optional<QString> getInputHistoryContent() override { return draft; }
    void setInputHistoryContent(const QString& text) override
    {
        calls << u"draft "_s + text;
        draft = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    void sendMessage(const QString& text) override { calls << u"text "_s + text; }
    void sendAudioMessage(const QString& path) override { calls << u"audio "_s + QFileInfo(path).fileName(); }
    void sendPictureMessage(const QImage& image) override
    {
        calls << u"picture"_s;
        pictures << image;
    }
    void sendPictureMessages(const QList<QImage>& images) override
    {
        calls << u"pictures %1"_s.arg(images.size());
        pictures << images;
    }
    bool respondsToSendTypingMessage() const override { return m_typing; }
    void sendTypingMessage() override
    {
        calls << u"typing"_s;
        typingTimes << platform::Clock::shared().monotonic();
    }
    QList<std::chrono::milliseconds> typingTimes;

    QStringList calls;
    QList<QImage> pictures;
    std::optional<QString> draft;

private:
    bool m_typing;
};

class StopLog final : public AudioControlDelegate {
public:
    void stopPlayAudio() override { ++stops; }
    int stops = 0;
};

class ChatInputTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        uikittest::drawPhoneKeyboard();
        ProgressHUDExt::registerInstance(toasts);
    }
    void TearDown() override
    {
        window->endEditing(true);
        advance(300ms);
        ProgressHUDExt::registerInstance(nullptr);
        ZqAssetsLibrary::setLibraryFolder(QString());
        ChatScreenTest::TearDown();
    }

    // The one-to-one chat in a navigation controller, its input link sending through `strategy`.
    void openInputChat(std::shared_ptr<MessageStrategy> strategy)
    {
        screen = ZqBaseViewController::create<MessageViewController>();
        screen->setContentType(0);
        auto head = std::make_shared<ChatMsgDecorator>(kPeer);
        head->setController(screen);
        auto link = std::make_shared<ChatInputDecorator>(std::move(strategy));
        link->setUid(kPeer);
        link->setController(screen);
        link->setAudioControlDelegate(&stopLog);
        input = link.get();
        auto recorder = std::make_shared<RecordingDecorator>();
        recording = recorder.get();
        link->setPreviousDecorator(recorder);
        head->setPreviousDecorator(link);
        screen->setImDecoratorController(head);
        handler = new FixedHeightHandler(screen, 50);
        screen->setCellHandler(std::unique_ptr<CellHandler>(handler));
        navigation = new UINavigationController(screen);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        ASSERT_TRUE(testsupport::waitUntil([&] { return recording->ended > 0; }));
        advance(50ms);
    }
    GrowingTextView* field() const { return input->customToolPanel()->textViewNode().textView(); }
    UITableView* table() const { return screen->tableView(); }
    bool keyboardUp() const { return input->chatInputView()->keyBoardIsShow(); }
    void openKeyboard()
    {
        field()->becomeFirstResponder();
        advance(300ms);
    }
    // A point on the table's first row, in screen points.
    QPointF firstRowPoint() const
    {
        return table()->convertPointToView(QPointF(100, table()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).center().y()), nullptr);
    }
    static void drainMainQueue()
    {
        auto done = std::make_shared<bool>(false);
        platform::DispatchQueue::main()->async([done] { *done = true; });
        ASSERT_TRUE(testsupport::waitUntil([done] { return *done; }));
    }

    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    StopLog stopLog;
    ChatInputDecorator* input = nullptr;      // owned by the chain
    FixedHeightHandler* handler = nullptr;    // owned by the screen
    UINavigationController* navigation = nullptr; // owned by the window
};

// --- Dismissal ---

TEST_F(ChatInputTest, TapOnTheListClosesTheKeyboardAndWithNothingOpenReachesTheTable)
{
    db.addChats(3, at(12));
    auto strategy = std::make_shared<RecordingStrategy>();
    openInputChat(strategy);
    ASSERT_EQ(screen->arrChatMsg().size(), 4) << "a time row and three messages";

    openKeyboard();
    ASSERT_TRUE(keyboardUp());
    uikittest::tap(firstRowPoint());
    advance(300ms);
    EXPECT_FALSE(keyboardUp());
    EXPECT_FALSE(field()->isFirstResponder());

    uikittest::tap(firstRowPoint());
    advance(300ms);
    EXPECT_EQ(handler->selected.size(), 1) << "with nothing open the table selects";
}

TEST_F(ChatInputTest, ButtonOnTheListKeepsItsTapAndDraggingClosesABoard)
{
    db.addChats(20, at(12));
    openInputChat(std::make_shared<RecordingStrategy>());
    openKeyboard();
    auto* button = new UIButton(UIButtonType::Custom);
    button->setFrame(QRectF(10, table()->contentOffset().y() + 50, 80, 40));
    int pressed = 0;
    button->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++pressed; });
    table()->addSubview(button);
    table()->bringSubviewToFront(button);
    uikittest::tapView(button);
    advance(300ms);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(keyboardUp()) << "a button's tap is never swallowed";

    window->endEditing(true);
    advance(300ms);
    input->customToolPanel()->onClickSmileyButton();
    advance(1000ms);
    ASSERT_NE(input->inputPanel()->mainPanel(), nullptr);
    const QPointF from = table()->convertPointToView(QPointF(200, table()->contentOffset().y() + 200), nullptr);
    uikittest::touchDown(from);
    for (int step = 1; step <= 10; ++step) {
        uikittest::touchMove(from + QPointF(0, 6 * step));
        advance(16ms);
    }
    uikittest::touchUp(from + QPointF(0, 60));
    advance(300ms);
    EXPECT_EQ(recording->dragged, 1);
    EXPECT_EQ(input->inputPanel()->mainPanel(), nullptr);
}

// --- The table following the panel ---

TEST_F(ChatInputTest, OffsetAndInsetFollowThePanel)
{
    const struct {
        const char* what;
        int messages;
        double dy;
        double offsetMove; // down the content: positive; NAN: as far as the panel covers the messages
    } rows[] = {
        {"two short messages, keyboard opens: only the inset grows", 2, -216, 0},
        {"two short messages, one more line: content moves by it", 2, -17, 17},
        {"a nearly full table: moved as far as the keyboard covers it", 6, -216, NAN},
        {"a full table: moved by the whole change", 20, -216, 216},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (int i = 0; i < row.messages; ++i)
            db.addChat(u"m%1"_s.arg(i), at(12, 0, i));
        openInputChat(std::make_shared<RecordingStrategy>());
        const UIEdgeInsets before = table()->contentInset();
        const double y = table()->contentOffset().y();
        const double contentHeight = table()->contentSize().height();
        SCOPED_TRACE(testing::Message() << "offset " << y << " content " << table()->contentSize().height() << " frame "
                                        << table()->frame().height());
        input->chatInputViewTopChange(row.dy);
        const bool fills = table()->contentSize().height() >= table()->frame().height();
        EXPECT_EQ(table()->contentInset().bottom, before.bottom - row.dy);
        EXPECT_EQ(table()->scrollIndicatorInsets().bottom, before.bottom - row.dy);
        const double covered = contentHeight - row.dy - table()->frame().height();
        if (std::isnan(row.offsetMove)) {
            ASSERT_GT(covered, 0) << "the case needs messages the keyboard covers";
        }
        if (!fills) {
            EXPECT_DOUBLE_EQ(table()->contentOffset().y(), y + (std::isnan(row.offsetMove) ? covered : row.offsetMove));
        } else {
            EXPECT_DOUBLE_EQ(table()->contentOffset().y(), table()->contentSize().height() - table()->frame().height()
                                                               + table()->contentInset().bottom)
                << "at the bottom";
        }
        window->setRootViewController(nullptr);
        screen = nullptr;
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        MsgDao::instance().deleteAllMsgWithUid(kPeer);
    }
}

TEST_F(ChatInputTest, OpeningTheKeyboardGrowsTheInsetByItsHeight)
{
    db.addChats(2, at(12));
    openInputChat(std::make_shared<RecordingStrategy>());
    const double y = table()->contentOffset().y();
    openKeyboard();
    EXPECT_EQ(table()->contentInset().bottom, 216);
    EXPECT_EQ(table()->contentOffset().y(), y);
    EXPECT_EQ(input->inputPanel()->frame().top(), screen->view()->bounds().height() - 44 - 216);
    window->endEditing(true);
    advance(300ms);
    EXPECT_EQ(table()->contentInset().bottom, 0);
}

// --- Sending ---

TEST_F(ChatInputTest, TypedTextGoesToTheStrategyAndTypingAtMostEveryTwoSeconds)
{
    const struct {
        const char* what;
        bool takesTyping;
        int notices;
    } rows[] = {
        {"one-to-one", true, 2},
        {"group", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto strategy = std::make_shared<RecordingStrategy>(row.takesTyping);
        openInputChat(strategy);
        openKeyboard();
        // Typing for five seconds, a key every 100 ms.
        for (int i = 0; i < 50; ++i) {
            uikittest::typeInto(field()->internalTextView(), u"x"_s);
            advance(100ms);
        }
        // One notice per two-second tick at most: two or three in five seconds.
        EXPECT_GE(strategy->typingTimes.size(), row.notices);
        EXPECT_LE(strategy->typingTimes.size(), row.notices ? 3 : 0);
        for (qsizetype i = 1; i < strategy->typingTimes.size(); ++i)
            EXPECT_GE(strategy->typingTimes[i] - strategy->typingTimes[i - 1], 2000ms);
        input->customToolPanel()->onSendText(u"  hello  "_s);
        EXPECT_EQ(strategy->calls.last(), u"text hello"_s);
        window->endEditing(true);
        advance(300ms);
        window->setRootViewController(nullptr);
        screen = nullptr;
    }
}

TEST_F(ChatInputTest, NineAlbumPicturesInTheOrderChosenAndATenthRefused)
{
    testsupport::TempDir library;
    ZqAssetsLibrary::setLibraryFolder(library.path());
    ZqAssetsLibrary::setAccessDenied(false);
    const QString roll = library.path() + u"/Camera Roll"_s;
    QDir().mkpath(roll);
    for (int i = 0; i < 10; ++i) {
        QImage photo(200 + 10 * i, 100, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 36, 200, 200));
        const QString path = roll + u"/p%1.jpg"_s.arg(i);
        ASSERT_TRUE(photo.save(path, "JPEG", 95));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-1000 + i), QFileDevice::FileModificationTime));
    }
    auto strategy = std::make_shared<RecordingStrategy>();
    openInputChat(strategy);
    input->chatInputViewPickPic();
    advance(600ms);
    auto* picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->maximumSelection(), 9u);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20ms);
        return picker->collectionView()->numberOfItemsInSection(0) == 11;
    }));
    // Items 1..10 are the photos newest first: item 1 is p9. Chosen in a shuffled order.
    const QList<int> chosen{3, 1, 10, 5, 2, 9, 4, 8, 6};
    for (int item : chosen) {
        uikittest::tapView(picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
        advance(20ms);
    }
    uikittest::tapView(picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(7, 0)));
    advance(20ms);
    EXPECT_EQ(picker->selectedAssets().size(), 9) << "a tenth cannot be chosen";
    drainMainQueue();
    EXPECT_EQ(toasts->texts.size(), 1);

    picker->rightHeaderButtonClick(nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(50ms);
        return strategy->calls.size() == 2;
    }));
    EXPECT_EQ(strategy->calls, (QStringList{u"draft "_s, u"pictures 9"_s})) << "the field's text is kept on the way";
    EXPECT_EQ(navigation->topViewController(), screen);
    ASSERT_EQ(strategy->pictures.size(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const int photo = 10 - chosen[i];
        EXPECT_EQ(strategy->pictures[i].width(), 200 + 10 * photo);
        EXPECT_TRUE(uikittest::sameColor(strategy->pictures[i].pixelColor(50, 50), QColor::fromHsv(photo * 36, 200, 200), 12));
    }
    ZqAssetsLibrary::setLibraryFolder(QString());
}

TEST_F(ChatInputTest, WithoutACameraTakingAPhotoSaysSoAndSendsNothing)
{
    auto strategy = std::make_shared<RecordingStrategy>();
    openInputChat(strategy);
    input->chatInputViewTakePic();
    advance(300ms);
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->title(), u"无法使用相机"_s);
    uikittest::pressAlertButton(alerts.first(), u"确定"_s);
    EXPECT_TRUE(strategy->calls.isEmpty());
}

TEST_F(ChatInputTest, PhotoFromTheCameraIsPreparedAndSent)
{
    auto strategy = std::make_shared<RecordingStrategy>();
    openInputChat(strategy);
    QImage photo(2000, 1000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    input->didFinishPickingImage(nullptr, UIImage(photo));
    ASSERT_EQ(strategy->calls, QStringList{u"picture"_s});
    EXPECT_EQ(strategy->pictures.first().size(), QSize(960, 480)) << "fitted into 960 by 960";
}

// --- Unsent text ---

TEST_F(ChatInputTest, UnsentTextComesBackWithTheKeyboardUpAndAnEmptyFieldRemovesIt)
{
    MessageStringCacheMgr::instance().removeAllMessage();
    screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    window->setRootViewController(screen);
    auto* link = dynamic_cast<ChatInputDecorator*>(screen->imDecoratorController()->previousDecorator());
    ASSERT_NE(link, nullptr);
    advance(300ms);
    link->customToolPanel()->textViewNode().textView()->setText(u"没写完的话"_s);
    window->setRootViewController(nullptr);
    EXPECT_EQ(MessageStringCacheMgr::instance().messageForKey(QString::number(kPeer)), u"没写完的话"_s);

    screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    window->setRootViewController(screen);
    link = dynamic_cast<ChatInputDecorator*>(screen->imDecoratorController()->previousDecorator());
    GrowingTextView* restored = link->customToolPanel()->textViewNode().textView();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20ms);
        return restored->text() == u"没写完的话"_s;
    }));
    EXPECT_TRUE(restored->isFirstResponder());
    advance(300ms);
    EXPECT_TRUE(link->chatInputView()->keyBoardIsShow()) << "the keyboard is up";

    restored->setText(QString());
    window->setRootViewController(nullptr);
    screen = nullptr;
    EXPECT_EQ(MessageStringCacheMgr::instance().messageForKey(QString::number(kPeer)), std::nullopt);
}

TEST_F(ChatInputTest, TextTypedBeforeTheBackButtonIsThereWhenTheChatOpensAgain)
{
    MessageStringCacheMgr::instance().removeAllMessage();
    auto* home = new UIViewController();
    navigation = new UINavigationController(home);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    const auto openRealChat = [&] {
        screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
        navigation->pushViewController(screen, false);
        advance(300ms);
        auto* link = dynamic_cast<ChatInputDecorator*>(screen->imDecoratorController()->previousDecorator());
        EXPECT_NE(link, nullptr);
        return link ? link->customToolPanel()->textViewNode().textView() : nullptr;
    };

    GrowingTextView* typed = openRealChat();
    ASSERT_NE(typed, nullptr);
    typed->becomeFirstResponder();
    advance(300ms);
    uikittest::typeInto(typed->internalTextView(), u"晚上见"_s);
    ASSERT_EQ(typed->text(), u"晚上见"_s);
    uikittest::tapView(screen->navigationHeader()->leftButton());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(50ms);
        return navigation->topViewController() == home;
    }));
    screen = nullptr;

    GrowingTextView* restored = openRealChat();
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        advance(20ms);
        return restored->text() == u"晚上见"_s;
    }));
}

TEST_F(ChatInputTest, PanelTakesNoTouchesWhileTheFirstPageLoads)
{
    auto strategy = std::make_shared<RecordingStrategy>();
    openInputChat(strategy);
    input->didBeginLoadData();
    EXPECT_FALSE(input->inputPanel()->isUserInteractionEnabled());
    input->didEndLoadData();
    EXPECT_TRUE(input->inputPanel()->isUserInteractionEnabled());
}

// --- Voice ---

class ChatRecordingTest : public ChatInputTest {
protected:
    void feedSeconds(double seconds)
    {
        devices.feed(QByteArray(static_cast<qsizetype>(seconds * 8000 + 0.5) * 2, '\0'));
        advance(40ms);
    }
    FakeAudioDevices devices;
    FakeAudioSession session;
};

TEST_F(ChatRecordingTest, HoldToTalkSendsTheClipAndStopsPlaybackFirst)
{
    auto strategy = std::make_shared<RecordingStrategy>();
    openInputChat(strategy);
    InputCustomToolPanel* bar = input->customToolPanel();
    bar->actionBeginRecord();
    EXPECT_EQ(stopLog.stops, 1);
    ASSERT_TRUE(devices.capturing());
    feedSeconds(2);
    bar->actionDragOutsideRecord();
    EXPECT_FALSE(input->chatSoundRecordingView()->cancelView()->isHidden());
    (void)uikittest::saveGalleryImage(u"chat-recording-overlay.png"_s);
    bar->actionDragInsideRecord();
    EXPECT_TRUE(input->chatSoundRecordingView()->cancelView()->isHidden());
    bar->actionEndRecord();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20ms);
        return !strategy->calls.isEmpty();
    }));
    ASSERT_EQ(strategy->calls.size(), 1);
    EXPECT_TRUE(strategy->calls.first().startsWith(u"audio "_s));
}

TEST_F(ChatRecordingTest, ReleasedOutsideSendsNothingAndHalfASecondIsTooShort)
{
    auto strategy = std::make_shared<RecordingStrategy>();
    openInputChat(strategy);
    InputCustomToolPanel* bar = input->customToolPanel();
    bar->actionBeginRecord();
    feedSeconds(2);
    bar->actionDragOutsideRecord();
    bar->actionUpOutsideRecord();
    advance(500ms);
    drainMainQueue();
    EXPECT_TRUE(strategy->calls.isEmpty());
    EXPECT_TRUE(toasts->texts.isEmpty());

    bar->actionBeginRecord();
    feedSeconds(0.5);
    bar->actionEndRecord();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20ms);
        return !toasts->texts.isEmpty();
    }));
    EXPECT_EQ(toasts->texts, QStringList{u"录音时间太短"_s});
    EXPECT_TRUE(strategy->calls.isEmpty());
}

TEST_F(ChatInputTest, RecorderFailuresByCode)
{
    openInputChat(std::make_shared<RecordingStrategy>());
    const struct {
        qint64 code;
        const char* toast; // empty: none
        const char* alertTitle; // empty: none
    } rows[] = {
        {AudioRecordManager::kNoMicrophone, "没有找到可用的录音设备", ""},
        {AudioRecordManager::kMicrophoneRefused, "", "无法使用麦克风"},
        {AudioRecordManager::kRecorderUnavailable, "录音机无法创建", ""},
        {AudioRecordManager::kNoRecordedFile, "", ""},
        {AudioRecordManager::kTooShort, "录音时间太短", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        toasts->texts.clear();
        input->audioRecordingViewFailed(
            platform::Error::make(AudioRecordManager::kErrorDomain, row.code, u"录音机无法创建"_s));
        drainMainQueue();
        advance(300ms);
        const QString toast = QString::fromUtf8(row.toast);
        EXPECT_EQ(toasts->texts, toast.isEmpty() ? QStringList() : QStringList{toast});
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        if (*row.alertTitle) {
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts.first()->title(), QString::fromUtf8(row.alertTitle));
            EXPECT_EQ(alerts.first()->message(), u"请在系统设置中允许本应用访问麦克风"_s);
            uikittest::pressAlertButton(alerts.first(), u"确定"_s);
            advance(300ms);
        } else {
            EXPECT_TRUE(alerts.isEmpty());
        }
    }
}

} // namespace
