// Picture, GIF and sticker rows: the size rule, row heights and bubbles, the spinner during a
// download, unsafe keys, the photo browser, GIFs that play or stand still with the badge, and
// stickers without a bubble.
#include "PictureRowsTest.h"

#include "chat/controller/PictureCellHandlers.h"
#include "chat/view/ChatCatCell.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/ChatGifCell.h"
#include "chat/view/ChatPictureCell.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/IMImageCache.h"

#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

#include "testsupport/TempDir.h"

#include <QDir>
#include <QPainter>
#include <QDirIterator>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace {

// An animated GIF of the application's stickers made `bytes` long (a comment block pads it)
// and, when asked, with another logical screen size.
QByteArray gifOfSize(qint64 bytes, QSize logical = {})
{
    QFile source(QStringLiteral(TOVANE_RESOURCES_DIR "/smiley/smiley281.gif"));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QByteArray gif = source.readAll();
    if (logical.isValid()) {
        gif[6] = char(logical.width() & 0xff);
        gif[7] = char(logical.width() >> 8);
        gif[8] = char(logical.height() & 0xff);
        gif[9] = char(logical.height() >> 8);
    }
    const quint8 flags = quint8(gif[10]);
    const qsizetype afterColours = 13 + ((flags & 0x80) ? 3 * (1 << ((flags & 7) + 1)) : 0);
    qint64 room = bytes - gif.size() - 3; // the comment's introducer, label and terminator
    QByteArray comment("\x21\xfe", 2);
    while (room > 0) {
        const qint64 block = std::min<qint64>(255, room - 1);
        comment.append(char(block));
        comment.append(QByteArray(block, 'x'));
        room -= block + 1;
    }
    comment.append('\0');
    gif.insert(afterColours, comment);
    return gif;
}

} // namespace

TEST_F(PictureRowsTest, TheSizeRuleFitsA120BoxThenRaisesEachSideTo40)
{
    struct Case {
        QSizeF picture;
        QSizeF shown;
    };
    const Case cases[] = {
        {{300, 100}, {120, 40}}, {{100, 300}, {40, 120}}, {{30, 30}, {40, 40}},   {{20, 600}, {40, 120}},
        {{400, 200}, {120, 60}}, {{120, 120}, {120, 120}}, {{240, 240}, {120, 120}}, {{0, 0}, {40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        EXPECT_EQ(ChatPictureCell::calculateImageSize(c.picture), c.shown);
    }
}

TEST_F(PictureRowsTest, APictureRowIs31HigherThanItsPictureAndTheBubbleWrapsIt)
{
    struct Case {
        QSize thumbnail;
        QSizeF shown;
        bool fromMe;
    };
    const Case cases[] = {
        {{300, 100}, {120, 40}, true},
        {{100, 300}, {40, 120}, false},
        {{30, 30}, {40, 40}, false},
        {{20, 600}, {40, 120}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thumbnail.width() << " x " << c.thumbnail.height());
        const QString key = u"size-%1.jpg"_s.arg(++n);
        thumbnail(key, c.thumbnail);
        const ChatMsgPtr message = record(ChatMsgProcess::encodeImg(key), c.fromMe);
        ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentPicture>(message->content));
        EXPECT_EQ(ChatPictureCell::cellHeightForMsg(message), c.shown.height() + 31);

        ChatPictureCell cell(UITableViewCellStyle::Subtitle, u"ChatPictureCell"_s);
        cell.showMessage(message);
        const QRectF picture = cell.webImageView()->frame();
        EXPECT_EQ(picture.size(), c.shown);
        EXPECT_EQ(picture.center(),
                  QPointF((c.shown.width() + 16) / 2 + (c.fromMe ? 0 : 4.5), (c.shown.height() + 16) / 2));
        EXPECT_EQ(cell.chatContentView()->longPressView()->frame().size(), QSizeF(c.shown.width() + 20, c.shown.height() + 16));
        EXPECT_EQ(cell.tabButton()->frame(), cell.webImageView()->bounds());
        EXPECT_EQ(cell.menuTypeMask(), ChatPictureCell::kDefaultMenuMask);
    }
}

TEST_F(PictureRowsTest, TheSpinnerTurnsOnlyWhileTheThumbnailDownloads)
{
    served.insert(u"arrives.jpg"_s, pngBytes({300, 100}));
    db.addChat(ChatMsgProcess::encodeImg(u"arrives.jpg"_s), at(9));
    db.addChat(ChatMsgProcess::encodeImg(u"missing.jpg"_s), at(9, 1));
    db.addChat(ChatMsgProcess::encodeImg(u"present.jpg"_s), at(9, 2));
    thumbnail(u"present.jpg"_s, {30, 30});
    keepFactoryRows = true;
    openChat();

    const auto cellFor = [&](const QString& key) -> ChatPictureCell* {
        for (UITableViewCell* cell : screen->tableView()->visibleCells())
            if (auto* picture = dynamic_cast<ChatPictureCell*>(cell))
                if (const auto content = picture->contentPicture().lock(); content && content->pictureKey == key)
                    return picture;
        return nullptr;
    };
    const auto contentOf = [&](const QString& key) { return cellFor(key)->contentPicture().lock(); };
    ASSERT_TRUE(cellFor(u"arrives.jpg"_s) && cellFor(u"missing.jpg"_s) && cellFor(u"present.jpg"_s));
    EXPECT_EQ(contentOf(u"present.jpg"_s)->pictureDownloadStatus.value(), media_content::Downloaded);
    EXPECT_TRUE(cellFor(u"present.jpg"_s)->sendStatusView()->isHidden());

    // Both downloads run (the one on the clock's pause, the other on its retry): their
    // spinners turn.
    for (const QString& key : {u"arrives.jpg"_s, u"missing.jpg"_s}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return cellFor(key)->sendStatusView()->isAnimating() && !cellFor(key)->sendStatusView()->isHidden();
        }));
        EXPECT_EQ(contentOf(key)->pictureDownloadStatus.value(), media_content::Downloading);
    }
    // The picture that arrives shows after a short pause, measured again from its thumbnail;
    // the missing one fails after its one retry. Both spinners stop.
    ASSERT_TRUE(waitAdvancing([&] {
        return contentOf(u"arrives.jpg"_s)->pictureDownloadStatus.value() == media_content::Downloaded
               && contentOf(u"missing.jpg"_s)->pictureDownloadStatus.value() == media_content::DownloadFailed;
    }));
    for (const QString& key : {u"arrives.jpg"_s, u"missing.jpg"_s}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(testsupport::waitUntil([&] { return cellFor(key)->sendStatusView()->isHidden(); }));
        EXPECT_FALSE(cellFor(key)->sendStatusView()->isAnimating());
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return cellFor(u"arrives.jpg"_s)->webImageView()->frame().size() == QSizeF(120, 40); }));
    EXPECT_EQ(screen->cellHandler()->cellHeightForMessage(cellFor(u"arrives.jpg"_s)->message()), 40 + 31);
}

TEST_F(PictureRowsTest, AKeyThatIsNoFileServerKeyFailsWithoutARequestOrAFile)
{
    const QString documents = QDir(ZqBaseFileConfigManager::shareManager().cachePath()).absolutePath();
    const auto files = [&] {
        QStringList found;
        for (QDirIterator it(QFileInfo(documents).dir().absolutePath(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            found << it.next();
        return found;
    };
    keepFactoryRows = true;
    openChat();
    const QStringList before = files();
    auto* decorator = static_cast<ChatMsgDecorator*>(screen->imDecoratorController());
    for (const QString& key : {u"../x"_s, u"a/b.jpg"_s, u"..%2Fx"_s}) {
        SCOPED_TRACE(key.toStdString());
        const ChatMsgPtr message = record(ChatMsgProcess::encodeImg(key));
        const auto content = std::dynamic_pointer_cast<MessageContentPicture>(message->content);
        ASSERT_TRUE(content);
        decorator->checkMessage(message);
        EXPECT_EQ(content->pictureDownloadStatus.value(), media_content::DownloadFailed);
        EXPECT_TRUE(content->thumbPictureWebURL().isEmpty());
    }
    EXPECT_EQ(server.requestCount(u"/ops/down.php"_s), 0);
    EXPECT_EQ(files(), before);
}

TEST_F(PictureRowsTest, TappingAPictureOpensThePhotoBrowserFromThePicture)
{
    thumbnail(u"mine.jpg"_s, {80, 60});
    ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureFilePathByKey(u"mine.jpg"_s), pngBytes({800, 600})));
    thumbnail(u"theirs.jpg"_s, {80, 60});
    ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureFilePathByKey(u"theirs.jpg"_s), pngBytes({800, 600})));
    db.addChat(ChatMsgProcess::encodeImg(u"mine.jpg"_s), at(9), true);
    db.addChat(ChatMsgProcess::encodeImg(u"theirs.jpg"_s), at(9, 1));
    keepFactoryRows = true;
    screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    auto* navigation = new UINavigationController(screen);
    window->setRootViewController(navigation);
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->arrChatMsg().size() == 3; }));
    advance(std::chrono::milliseconds(500));

    struct Case {
        bool fromMe;
        QUrl picture;
        QUrl thumb;
    };
    PicRequestNet& pictures = PicRequestNet::instance();
    const Case cases[] = {
        // The user's own picture from its files; a received one always from the server.
        {true, QUrl::fromLocalFile(pictures.pictureFilePathByKey(u"mine.jpg"_s)),
         QUrl::fromLocalFile(pictures.pictureThumbFilePathByKey(u"mine.jpg"_s))},
        {false, pictures.pictureUrlByKey(u"theirs.jpg"_s), QUrl(pictures.pictureThumbWebURL(u"theirs.jpg"_s))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromMe ? "mine" : "theirs");
        ChatPictureCell* cell = nullptr;
        for (UITableViewCell* visible : screen->tableView()->visibleCells())
            if (auto* picture = dynamic_cast<ChatPictureCell*>(visible); picture && picture->message()->isSendByMe == c.fromMe)
                cell = picture;
        ASSERT_TRUE(cell);
        uikittest::tapView(cell->tabButton());
        advance(std::chrono::milliseconds(1000));
        auto* browser = dynamic_cast<MultiPhotoViewController*>(navigation->topViewController());
        ASSERT_TRUE(browser);
        ASSERT_EQ(browser->photoArray().size(), 1);
        EXPECT_EQ(browser->photoArray().first()->photoURL(), c.picture);
        EXPECT_EQ(browser->thumbPhotoAtIndex(0)->photoURL(), c.thumb);
        EXPECT_EQ(browser->style(), 0);
        EXPECT_TRUE(browser->tapExit());
        navigation->popViewControllerAnimated(false);
        advance(std::chrono::milliseconds(500));
        ASSERT_EQ(navigation->topViewController(), screen);
    }
}

TEST_F(PictureRowsTest, AGifPlaysBelow819200BytesAndStandsStillWithTheBadgeFromThere)
{
    struct Case {
        qint64 bytes;
        bool plays;
    };
    const Case cases[] = {{819199, true}, {819200, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString key = u"size-%1.gif"_s.arg(++n);
        const QByteArray gif = gifOfSize(c.bytes);
        ASSERT_EQ(gif.size(), c.bytes);
        ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureFilePathByKey(key), gif));
        const ChatMsgPtr message = record(ChatMsgProcess::encodeImg(key), false);
        const auto content = std::dynamic_pointer_cast<MessageContentGif>(message->content);
        ASSERT_TRUE(content);

        ChatGifCell cell(UITableViewCellStyle::Subtitle, u"ChatGifCell"_s);
        cell.showMessage(message);
        EXPECT_EQ(cell.gifImageView()->isAnimating(), c.plays);
        EXPECT_EQ(cell.gifTagView()->isHidden(), c.plays);
        if (!c.plays) {
            // The badge sits in the picture's lower right corner.
            const QRectF picture = cell.gifImageView()->bounds();
            EXPECT_EQ(cell.gifTagView()->frame().bottomRight(), picture.bottomRight());
            EXPECT_FALSE(cell.gifTagView()->frame().size().isEmpty());
        }
        EXPECT_EQ(cell.menuTypeMask(), 48u);
    }
}

TEST_F(PictureRowsTest, AGifIsSizedByThePictureRuleInARow35Higher)
{
    struct Case {
        QSize logical;
        QSizeF shown;
        double row;
    };
    const Case cases[] = {{{400, 200}, {120, 60}, 95}, {{30, 30}, {40, 40}, 75}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString key = u"wide-%1.gif"_s.arg(++n);
        ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureFilePathByKey(key), gifOfSize(20000, c.logical)));
        const ChatMsgPtr message = record(ChatMsgProcess::encodeImg(key), true);
        EXPECT_EQ(ChatGifCell::cellHeightForMsg(message), c.row);
        ChatGifCell cell(UITableViewCellStyle::Subtitle, u"ChatGifCell"_s);
        cell.showMessage(message);
        EXPECT_EQ(cell.gifImageView()->frame().size(), c.shown);
        EXPECT_EQ(cell.chatContentView()->longPressView()->frame().size(), QSizeF(c.shown.width() + 20, c.shown.height() + 16));
    }

    // Before its file arrives a GIF shows the placeholder, spinning while it downloads.
    const ChatMsgPtr waiting = record(ChatMsgProcess::encodeImg(u"later.gif"_s));
    const auto content = std::dynamic_pointer_cast<MessageContentGif>(waiting->content);
    ChatGifCell cell(UITableViewCellStyle::Subtitle, u"ChatGifCell"_s);
    content->pictureDownloadStatus.setValue(media_content::Downloading);
    cell.showMessage(waiting);
    EXPECT_EQ(cell.gifImageView()->frame().size(),
              ChatPictureCell::calculateImageSize(IMImageCache::defaultGifImage().size()));
    EXPECT_FALSE(IMImageCache::defaultGifImage().isNull());
    EXPECT_TRUE(cell.sendStatusView()->isAnimating());
    content->pictureDownloadStatus.setValue(media_content::DownloadFailed);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !cell.sendStatusView()->isAnimating(); }));
    EXPECT_TRUE(cell.sendStatusView()->isHidden());
}

TEST_F(PictureRowsTest, AStickerShowsItsResourceFileWithoutBubble)
{
    // "smiley12.gif" among the resources of a test bundle.
    testsupport::TempDir resources;
    ASSERT_TRUE(QDir(resources.path()).mkpath(u"smiley"_s));
    ASSERT_TRUE(writeFile(resources.path() + u"/smiley/smiley12.gif"_s, gifOfSize(4000)));
    platform::Bundle::setMainResourcePath(resources.path());
    EXPECT_TRUE(ChatCatCell::resourcePathForCatId(u"12"_s).endsWith(u"/smiley12.gif"_s));
    EXPECT_TRUE(ChatCatCell::resourcePathForCatId(u"13"_s).isEmpty());
    EXPECT_TRUE(ChatCatCell::resourcePathForCatId(u"../12"_s).isEmpty());

    struct Case {
        const char* name;
        QString catId;
        bool shown;
    };
    const Case cases[] = {{"smiley12", u"12"_s, true}, {"no such sticker", u"13"_s, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = std::make_shared<ChatMsg>();
        message->content = MessageContentCat::parserMessageContent(c.catId);
        EXPECT_EQ(ChatCatCell::cellHeightForMsg(message), 105);
        ChatCatCell cell(UITableViewCellStyle::Subtitle, u"ChatCatCell"_s);
        cell.showMessage(message);
        EXPECT_EQ(cell.catImageView()->frame(), QRectF(5, 5, 80, 80));
        EXPECT_EQ(cell.chatContentView()->longPressView()->frame().size(), QSizeF(90, 90));
        EXPECT_EQ(!cell.catImageView()->image().isNull(), c.shown);
        // No bubble, also while a long press highlights it.
        EXPECT_TRUE(cell.chatContentView()->contentBackgroundView()->image().isNull());
        cell.setContentViewBackgroundImageIsHighlight(true);
        EXPECT_TRUE(cell.chatContentView()->contentBackgroundView()->image().isNull());
        EXPECT_EQ(cell.menuTypeMask(), 48u);
    }
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
}

TEST_F(PictureRowsTest, TheOneToOneChainGivesEachPictureKindItsRow)
{
    thumbnail(u"chain.jpg"_s, {300, 100});
    ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureFilePathByKey(u"chain.gif"_s), gifOfSize(20000, {400, 200})));
    screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    window->setRootViewController(screen);
    struct Case {
        const char* name;
        MsgBasePtr message;
        double height;
        QString cellClass;
    };
    const Case cases[] = {
        {"picture", record(ChatMsgProcess::encodeImg(u"chain.jpg"_s)), 71, u"ChatPictureCell"_s},
        {"GIF", record(ChatMsgProcess::encodeImg(u"chain.gif"_s)), 95, u"ChatGifCell"_s},
        {"sticker", record(ChatMsgProcess::encodeMsg(u"extsmiley:281"_s)), 105, u"ChatCatCell"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screen->cellHandler()->cellHeightForMessage(c.message), c.height);
        UITableViewCell* cell = screen->cellHandler()->cellRowForMessage(c.message, screen->tableView());
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), c.cellClass);
        delete cell;
    }
}

TEST_F(PictureRowsTest, GalleryAChatWithRichTextAPictureAGifAndASticker)
{
    // A photo of a lake at dusk for the picture's thumbnail.
    QImage photo(240, 160, QImage::Format_RGB32);
    {
        QPainter painter(&photo);
        QLinearGradient sky(0, 0, 0, 100);
        sky.setColorAt(0, QColor(0x2b, 0x4c, 0x8c));
        sky.setColorAt(1, QColor(0xf2, 0xa6, 0x5a));
        painter.fillRect(0, 0, 240, 100, sky);
        painter.fillRect(0, 100, 240, 60, QColor(0x1f, 0x3a, 0x5f));
        painter.setBrush(QColor(0xff, 0xd8, 0x6b));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(170, 92), 18, 18);
    }
    QByteArray photoBytes;
    QBuffer buffer(&photoBytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG");
    ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureThumbFilePathByKey(u"lake.jpg"_s), photoBytes));
    ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureFilePathByKey(u"dance.gif"_s), gifOfSize(20000)));

    db.addChat(ChatMsgProcess::encodeMsg(u"周末去湖边拍照吗？攻略在这 http://news.example.edu.cn/lake 有事打我电话 13812345678"_s), at(18));
    db.addChat(ChatMsgProcess::encodeImg(u"lake.jpg"_s), at(18, 1), true);
    db.addChat(ChatMsgProcess::encodeImg(u"dance.gif"_s), at(18, 2));
    db.addChat(ChatMsgProcess::encodeMsg(u"extsmiley:283"_s), at(18, 3), true);
    keepFactoryRows = true;
    openChat();
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->arrChatMsg().size() == 5; }));
    advance(std::chrono::milliseconds(500));
    QStringList kinds;
    for (UITableViewCell* cell : screen->tableView()->visibleCells())
        if (dynamic_cast<MessageCell*>(cell))
            kinds << cell->reuseIdentifier();
    EXPECT_EQ(kinds, (QStringList{u"ChatRichTextCell"_s, u"ChatPictureCell"_s, u"ChatGifCell"_s, u"ChatCatCell"_s}));
    const QImage shot = uikittest::saveGalleryImage(u"chat_rich_text_picture_gif_sticker.png"_s);
    EXPECT_FALSE(shot.isNull());
}
