// Rich-text rows: the document's layout and row height, the menu with and without a web link,
// links that open the clean address (http and https only), the phone sheet's actions, and
// inline pictures that open the photo browser or are fetched again.
#include "PictureRowsTest.h"

#include "chat/controller/RichTextCellHandler.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/ChatRichTextCell.h"
#include "chat/view/NewContactViewController.h"

#include "message/content/MessageContentText.h"

#include "shell/browser/ZqWebViewController.h"

#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "uikit/UIButton.h"
#include "uikit/UIMenuController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"

#include "platform/Sandbox.h"
#include "platform/StringTable.h"

#include "testsupport/FakeServices.h"

#include <QDir>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace {

class RichTextRowsTest : public PictureRowsTest {
protected:
    void TearDown() override
    {
        UIMenuController::sharedMenuController().setMenuVisible(false);
        PictureRowsTest::TearDown();
    }

    // The one-to-one chat inside a navigation controller, with the factory's rows.
    void openInNavigation()
    {
        screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
        navigation = new UINavigationController(screen);
        // The screens draw their own header, as when the app opens a chat.
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        advance(std::chrono::milliseconds(500));
    }
    RichTextCellHandler* handler() const
    {
        for (CellHandler* link = screen->cellHandler(); link; link = link->successor())
            if (auto* rich = dynamic_cast<RichTextCellHandler*>(link))
                return rich;
        return nullptr;
    }
    QUrl openedAddress() const
    {
        auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
        return browser ? browser->url() : QUrl();
    }
    UIButton* sheetButton(const QString& title) const
    {
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(handler()->phoneSheet()))
            if (button->titleForState(UIControlStateFlag::Normal) == title)
                return button;
        return nullptr;
    }

    testsupport::FakeServices services;
    UINavigationController* navigation = nullptr; // owned by the window
};

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

TEST_F(RichTextRowsTest, AOneLineRichTextIs84HighAndItsBubbleWrapsTheTextBy35And20)
{
    for (bool fromMe : {true, false}) {
        SCOPED_TRACE(fromMe ? "mine" : "theirs");
        const ChatMsgPtr message = record(ChatMsgProcess::encodeMsg(u"看看 http://a.cn"_s), fromMe);
        ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentRichText>(message->content));
        EXPECT_EQ(ChatRichTextCell::cellHeightForMsg(message), 84);

        ChatRichTextCell cell(UITableViewCellStyle::Subtitle, u"ChatRichTextCell"_s);
        cell.showMessage(message);
        const QSizeF text = cell.documentView()->frame().size();
        EXPECT_GT(text.width(), 0);
        EXPECT_LE(text.width(), ChatRichTextCell::kLayoutWidth);
        EXPECT_EQ(cell.documentView()->frame().topLeft(), QPointF(fromMe ? 15 : 20, 10));
        const QSizeF bubble = cell.chatContentView()->longPressView()->frame().size();
        EXPECT_EQ(bubble.width(), std::clamp(text.width() + 35, 50.0, 210.0));
        EXPECT_EQ(bubble.height(), std::max(text.height() + 20, 44.0));
    }
    // A longer text wraps at 175 points and grows its row.
    const ChatMsgPtr longer = record(ChatMsgProcess::encodeMsg(QString(80, QChar(0x6D4B)) + u" http://a.cn"_s));
    EXPECT_GT(ChatRichTextCell::cellHeightForMsg(longer), 84);
    // An application text, which the model gives no document, is laid out from its display text.
    auto application = std::make_shared<ChatMsg>();
    application->content = std::make_shared<MessageContentRichText>();
    application->decodeText = u"a"_s;
    EXPECT_EQ(ChatRichTextCell::cellHeightForMsg(application), 84);
}

TEST_F(RichTextRowsTest, TheMenuOpensAWebLinkInPlaceOfCopyAndCopyStaysWithoutOne)
{
    db.addChat(ChatMsgProcess::encodeMsg(u"讲座在这里 http://news.example.edu.cn/talk/42"_s), at(9));
    db.addChat(ChatMsgProcess::encodeMsg(u"我的电话 13812345678"_s), at(9, 1));
    openInNavigation();
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->arrChatMsg().size() == 3; }));
    advance(std::chrono::milliseconds(200));

    struct Case {
        const char* name;
        QString text;
        QStringList titles;
    };
    const QString forward = localized("YbQXWeiboEditorViewController_define_kForwardTitle");
    const QString remove = localized("YbQXWeiboDetailViewController_alert_Btn_Delete");
    const Case cases[] = {
        {"web link", u"讲座在这里"_s, {u"打开链接"_s, forward, remove}},
        {"phone number only", u"我的电话"_s, {localized("YbQXWeiboDetailViewController_alert_Btn_Copy"), forward, remove}},
    };
    UIMenuController& menu = UIMenuController::sharedMenuController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatRichTextCell* cell = nullptr;
        for (UITableViewCell* visible : screen->tableView()->visibleCells())
            if (auto* rich = dynamic_cast<ChatRichTextCell*>(visible); rich && rich->message()->decodeText.startsWith(c.text))
                cell = rich;
        ASSERT_TRUE(cell);
        cell->longPressDidTirger(cell->message());
        ASSERT_TRUE(menu.isMenuVisible());
        QStringList titles;
        for (const UIMenuItem& item : menu.menuItems())
            titles << item.title;
        EXPECT_EQ(titles, c.titles);
        menu.setMenuVisible(false);
    }

    // "打开链接" opens the text's link.
    ChatRichTextCell* linked = nullptr;
    for (UITableViewCell* visible : screen->tableView()->visibleCells())
        if (auto* rich = dynamic_cast<ChatRichTextCell*>(visible); rich && rich->message()->decodeText.startsWith(u"讲座"_s))
            linked = rich;
    ASSERT_TRUE(linked);
    linked->longPressDidTirger(linked->message());
    menu.menuItems().first().action();
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(openedAddress(), QUrl(u"http://news.example.edu.cn/talk/42"_s));
}

TEST_F(RichTextRowsTest, AnEscapedOrBlankPaddedLinkOpensTheCleanAddressAndOnlyHttpOpens)
{
    openInNavigation();
    const QString clean = u"http://news.example.edu.cn/talk/42?q=%E4%B8%AD%E6%96%87"_s;
    struct Case {
        const char* name;
        QString link;
        bool opens;
    };
    const Case cases[] = {
        {"clean", clean, true},
        {"unescaped", u"http://news.example.edu.cn/talk/42?q=中文"_s, true},
        {"blank-padded", u"  http://news.example.edu.cn/talk/42?q=中文 \t"_s, true},
        {"escaped and padded", u" "_s + clean + u" "_s, true},
        {"https", u"https://news.example.edu.cn/talk/42?q=中文"_s, true},
        {"script", u"javascript:alert(1)"_s, false},
        {"file", u"file:///etc/passwd"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler()->linkButtonDidClick(nullptr, STLinkElement::elementWithLinkText(c.link));
        advance(std::chrono::milliseconds(600));
        if (!c.opens) {
            EXPECT_EQ(navigation->topViewController(), screen);
            continue;
        }
        QUrl expected(clean);
        if (QString::fromLatin1(c.name) == u"https")
            expected.setScheme(u"https"_s);
        EXPECT_EQ(openedAddress().toString(QUrl::FullyEncoded), expected.toString(QUrl::FullyEncoded));
        navigation->popViewControllerAnimated(false);
        advance(std::chrono::milliseconds(300));
        ASSERT_EQ(navigation->topViewController(), screen);
    }
    // The browser's back button carries no title.
    EXPECT_EQ(screen->navigationItem()->backBarButtonItem()->title(), u" "_s);
    // A student number and an empty link do nothing.
    auto student = STLinkElement::elementWithLinkStudentNumber(u"20260001"_s);
    handler()->linkButtonDidClick(nullptr, student);
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(RichTextRowsTest, ThePhoneSheetCallsCopiesSavesAndCancels)
{
    db.addChat(ChatMsgProcess::encodeMsg(u"到了东门打我电话 13812345678"_s), at(9));
    openInNavigation();
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->arrChatMsg().size() == 2; }));
    advance(std::chrono::milliseconds(200));
    const QString number = u"13812345678"_s;
    const auto openSheet = [&] {
        handler()->linkButtonDidClick(nullptr, STLinkElement::elementWithLinkString(number));
        advance(std::chrono::milliseconds(500));
        UIActionSheet* sheet = handler()->phoneSheet();
        EXPECT_TRUE(sheet && sheet->isVisible());
        return sheet;
    };
    UIActionSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), number + u"可能是一个电话，您可以"_s);
    QStringList titles;
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
        titles << sheet->buttonTitleAtIndex(i);
    EXPECT_EQ(titles, (QStringList{u"呼叫"_s, u"复制"_s, u"添加到联系人"_s, u"取消"_s}));
    EXPECT_EQ(handler()->temporaryString(), number);
    uikittest::saveGalleryImage(u"chat_phone_sheet.png"_s);

    // Cancel does nothing.
    services.pasteboard->setString(u"before"_s);
    uikittest::tapView(sheetButton(u"取消"_s));
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(services.pasteboard->string(), u"before"_s);
    EXPECT_TRUE(services.urlOpener->opened.isEmpty());
    EXPECT_FALSE(screen->presentedViewController());

    // Copy puts exactly the number on the pasteboard.
    openSheet();
    uikittest::tapView(sheetButton(u"复制"_s));
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(services.pasteboard->item(), (platform::PasteboardItem{number, {}, {}}));

    // Call hands "tel:" to the system.
    openSheet();
    uikittest::tapView(sheetButton(u"呼叫"_s));
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(services.urlOpener->opened, QList<QUrl>{QUrl(u"tel:"_s + number)});

    // Adding a contact saves a card with the number under the main label, then the form goes.
    openSheet();
    uikittest::tapView(sheetButton(u"添加到联系人"_s));
    advance(std::chrono::milliseconds(800));
    auto* presented = dynamic_cast<UINavigationController*>(screen->presentedViewController());
    ASSERT_TRUE(presented);
    auto* form = dynamic_cast<NewContactViewController*>(presented->topViewController());
    ASSERT_TRUE(form);
    form->view();
    EXPECT_EQ(form->phoneField()->text(), number);
    form->nameField()->setText(u"王老师; 教务处"_s);
    form->save();
    advance(std::chrono::milliseconds(800));
    EXPECT_FALSE(screen->presentedViewController());
    const QDir contacts(platform::Sandbox::documentsDirectory() + u"/Contacts"_s);
    const QStringList cards = contacts.entryList({u"*.vcf"_s}, QDir::Files);
    ASSERT_EQ(cards.size(), 1);
    QFile card(contacts.filePath(cards.first()));
    ASSERT_TRUE(card.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(card.readAll());
    EXPECT_TRUE(text.contains(u"FN:王老师\\; 教务处\r\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"TEL;TYPE=MAIN:13812345678\r\n"_s)) << text.toStdString();
}

TEST_F(RichTextRowsTest, AnInlinePictureOnTheDeviceOpensTheBrowserAndAFailedOneIsFetchedAgain)
{
    openInNavigation();
    thumbnail(u"inline.jpg"_s, {60, 40});
    auto picture = STImageElement::elementWithKey(u"inline.jpg"_s, false, {120, 120});
    auto failed = STImageElement::elementWithKey(u"again.jpg"_s, false, {120, 120});
    auto message = std::make_shared<ChatMsg>();
    auto content = std::make_shared<MessageContentRichText>();
    content->pictures = {u"inline.jpg"_s, u"again.jpg"_s};
    content->document = std::make_shared<STDocument>(QList<STElementPtr>{STTextElement::elementWithText(u"看"_s), picture, failed});
    message->content = content;

    // The cell's view for a picture reads its state from the files.
    ChatRichTextCell cell(UITableViewCellStyle::Subtitle, u"ChatRichTextCell"_s);
    delete cell.viewForElement(picture);
    EXPECT_EQ(picture->downloadStatus(), STImageElement::OnDevice);

    handler()->imageViewDidClick(message, picture);
    advance(std::chrono::milliseconds(600));
    auto* browser = dynamic_cast<MultiPhotoViewController*>(navigation->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->style(), 4);
    EXPECT_EQ(browser->thumbPhotoAtIndex(0)->photoURL(),
              QUrl::fromLocalFile(PicRequestNet::instance().pictureThumbFilePathByKey(u"inline.jpg"_s)));
    EXPECT_EQ(browser->photoArray().first()->photoURL(), PicRequestNet::instance().pictureUrlByKey(u"inline.jpg"_s));
    navigation->popViewControllerAnimated(false);
    advance(std::chrono::milliseconds(300));

    // Waiting pictures ignore taps; a failed one is fetched again and shows.
    failed->setDownloadStatus(STImageElement::NotOnDevice);
    handler()->imageViewDidClick(message, failed);
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(server.requestCount(u"/ops/down.php"_s), 0);
    served.insert(u"again.jpg"_s, pngBytes({50, 50}));
    failed->setDownloadStatus(STImageElement::DownloadFailed);
    handler()->imageViewDidClick(message, failed);
    EXPECT_EQ(failed->downloadStatus(), STImageElement::Downloading);
    ASSERT_TRUE(waitAdvancing([&] { return failed->downloadStatus() == STImageElement::OnDevice; }));
    EXPECT_TRUE(content->needRecalculateHeight());
    EXPECT_TRUE(PicRequestNet::instance().isThumbPictureExist(u"again.jpg"_s));
}
