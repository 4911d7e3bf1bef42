// File cards: the state from the first display, the progress (clamped) while a download runs,
// buttons that take no tap meanwhile, failure and retry, size texts, a long name cut in the
// middle, a rebuilt screen following the running download, keys refused before any request,
// and the preview inside the application.
#include "ChatMediaTest.h"

#include "chat/controller/FileCellHandler.h"
#include "chat/view/DocumentPreviewController.h"

#include "foundation/category/NumberUrlExt.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

#include "platform/Bundle.h"

#include <QDir>
#include <QRegularExpression>

using namespace chattest;

namespace {

const QString kDownload = QStringLiteral("/ofs/down.php");

class FileRowsTest : public ChatMediaTest {
protected:
    QString localPath(const MsgBasePtr& message) const
    {
        const auto content = std::dynamic_pointer_cast<MessageContentFile>(message->content);
        return FileRequestNet::instance().filePathByLocalFileName(FileRequestNet::localFileName(*content));
    }
    std::shared_ptr<MessageContentFile> contentOf(quint64 dbId) const
    {
        return std::dynamic_pointer_cast<MessageContentFile>(shown(dbId)->content);
    }
    bool waitForState(quint64 dbId, qint64 state)
    {
        return waitAdvancing([&] { return contentOf(dbId)->fileDownloadStatus.value() == state; });
    }
    // A state is stored before its observers hear of it, so the card's hop to the main queue
    // may still be on its way when the state already reads as reached.
    bool waitForStatusText(quint64 dbId, const QString& text)
    {
        return testsupport::waitUntil([&] {
            const ChatFileCell* cell = cellOf<ChatFileCell>(dbId);
            return cell && cell->statusLabel()->text() == text;
        });
    }
    void tapCard(quint64 dbId)
    {
        ChatFileCell* cell = cellOf<ChatFileCell>(dbId);
        ASSERT_TRUE(cell);
        uikittest::tapView(cell->cardView());
    }
    static QString downloadedText() { return platform::localizedString(QStringLiteral("FileMessageCell_Downloaded")); }
};

TEST_F(FileRowsTest, AFileOnTheDeviceShowsAsDownloadedFromTheFirstDisplay)
{
    const ChatMsgPtr file = addFile(QStringLiteral("localfile01"), QStringLiteral("周报.docx"), 2048, at(9));
    QFile local(localPath(file));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("already here");
    local.close();
    // The content was read before the file existed: a new screen reads it again.
    openChat();
    settle();
    ChatFileCell* cell = cellOf<ChatFileCell>(file->dbId);
    ASSERT_TRUE(cell);
    EXPECT_EQ(contentOf(file->dbId)->fileDownloadStatus.value(), media_content::Downloaded);
    EXPECT_EQ(cell->statusLabel()->text(), downloadedText());
    EXPECT_EQ(cell->sendView()->frame().height(), 50);
    EXPECT_EQ(cell->unsendView()->frame().height(), 0);
    EXPECT_FALSE(cell->openFileBtn()->isHidden());
    EXPECT_TRUE(cell->downloadBtn()->isHidden());
    EXPECT_EQ(cell->fileSizeLabel()->text(), QStringLiteral("2.0KB"));
    EXPECT_EQ(cell->menuTypeMask(), 32u) << "delete only";
    EXPECT_EQ(screen->heightForRowAtIndexPath(screen->tableView(), screen->tableView()->indexPathForCell(cell)), 105);
}

TEST_F(FileRowsTest, ProgressIsKeptWithinZeroAndOneHundredPercent)
{
    const ChatMsgPtr file = addFile(QStringLiteral("progress01"), QStringLiteral("a.pdf"), 1000, at(9));
    openChat();
    settle();
    const auto content = contentOf(file->dbId);
    content->fileDownloadStatus.setValue(media_content::Downloading);
    struct Case {
        double fraction;
        QString text;
        double grey;
    };
    const Case cases[] = {{-0.5, QStringLiteral("0%"), 50}, {0.42, QStringLiteral("42%"), 29}, {1.7, QStringLiteral("100%"), 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.fraction);
        content->progress.setValue(row.fraction);
        settle(std::chrono::milliseconds(50));
        ChatFileCell* cell = cellOf<ChatFileCell>(file->dbId);
        EXPECT_EQ(cell->statusLabel()->text(), row.text);
        EXPECT_EQ(cell->statusLabel()->textColor(), ChatFileCell::kProgressText);
        EXPECT_EQ(cell->unsendView()->frame().height(), row.grey);
        EXPECT_EQ(cell->unsendView()->frame().bottom(), 60) << "the grey layer keeps its bottom";
        EXPECT_EQ(cell->sendView()->frame().height(), 50 - row.grey);
    }
}

TEST_F(FileRowsTest, ADownloadTakesNoSecondTapFailsVisiblyAndCanBeRetried)
{
    const ChatMsgPtr file = addFile(kDemoNotesKey, QStringLiteral("notes.txt"), 300, at(9));
    // The first answer waits 2 s on the clock, then fails.
    script(kDownload, 500, QStringLiteral("down"), 1, std::chrono::milliseconds(2000));
    openChat();
    settle();
    tapCard(file->dbId);
    tapCard(file->dbId); // before the card has heard of the download
    settle();
    ChatFileCell* cell = cellOf<ChatFileCell>(file->dbId);
    EXPECT_EQ(cell->statusLabel()->text(), QStringLiteral("0%"));
    EXPECT_TRUE(cell->downloadBtn()->isHidden());
    EXPECT_TRUE(cell->openFileBtn()->isHidden());
    tapCard(file->dbId);
    ASSERT_TRUE(waitForState(file->dbId, media_content::DownloadFailed));
    ASSERT_TRUE(waitForStatusText(file->dbId, QStringLiteral("下载失败")));
    EXPECT_EQ(count(kDownload), 1) << "one request for three taps";
    cell = cellOf<ChatFileCell>(file->dbId);
    EXPECT_EQ(cell->statusLabel()->textColor(), ChatFileCell::kGreyText);
    EXPECT_EQ(cell->unsendView()->frame().height(), 50);
    EXPECT_FALSE(cell->downloadBtn()->isHidden());
    EXPECT_FALSE(QFileInfo::exists(localPath(file)));

    tapCard(file->dbId);
    ASSERT_TRUE(waitForState(file->dbId, media_content::Downloaded));
    ASSERT_TRUE(waitForStatusText(file->dbId, downloadedText()));
    cell = cellOf<ChatFileCell>(file->dbId);
    EXPECT_FALSE(cell->openFileBtn()->isHidden());
    EXPECT_TRUE(QFileInfo(localPath(file)).isFile());

    // The downloaded GB 18030 notes preview as Chinese text, inside the application.
    tapCard(file->dbId);
    settle(std::chrono::milliseconds(600));
    auto* preview = dynamic_cast<DocumentPreviewController*>(screen->presentedViewController());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->kind(), DocumentPreviewController::Kind::Text);
    ASSERT_TRUE(preview->textView());
    EXPECT_TRUE(preview->textView()->text().contains(QRegularExpression(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"))))
        << preview->textView()->text().left(40).toStdString();
    EXPECT_EQ(preview->navigationHeader()->centerTitleLabel()->text(), QStringLiteral("notes.txt"));
}

TEST_F(FileRowsTest, SizesAndALongNameCutInTheMiddle)
{
    struct Case {
        quint64 bytes;
        QString text;
    };
    for (const Case& row : {Case{0, QStringLiteral("0B")}, Case{1000, QStringLiteral("1000.0B")},
                            Case{1048575, QStringLiteral("1.0MB")}, Case{1048576 * 3 / 2, QStringLiteral("1.5MB")}})
        EXPECT_EQ(fileSizeString(double(row.bytes)), row.text) << row.bytes;

    const QString longName = QStringLiteral("二〇二六年春季学期计算机科学与技术专业课程安排及考试时间总表最终修订版本.xlsx");
    const ChatMsgPtr empty = addFile(QStringLiteral("size0"), QStringLiteral("空.txt"), 0, at(9));
    const ChatMsgPtr big = addFile(QStringLiteral("sizemb"), longName, 1048575, at(9, 1));
    openChat();
    settle();
    EXPECT_EQ(cellOf<ChatFileCell>(empty->dbId)->fileSizeLabel()->text(), QStringLiteral("0B"));
    ChatFileCell* cell = cellOf<ChatFileCell>(big->dbId);
    EXPECT_EQ(cell->fileSizeLabel()->text(), QStringLiteral("1.0MB"));
    UILabel* name = cell->contentLabel();
    EXPECT_LE(name->frame().width(), 105);
    EXPECT_LE(name->frame().height(), 40);
    const QString shownName = name->text();
    EXPECT_TRUE(shownName.endsWith(QStringLiteral(".xlsx"))) << shownName.toStdString();
    EXPECT_TRUE(shownName.startsWith(longName.left(3)));
    EXPECT_TRUE(shownName.contains(QChar(0x2026))) << "cut in the middle";
    NSTextLayout::Options options;
    options.font = name->font();
    options.numberOfLines = 2;
    options.lineBreakMode = NSLineBreakMode::ByTruncatingMiddle;
    options.width = 105;
    const NSTextLayout layout(shownName, options);
    EXPECT_FALSE(layout.isTruncated()) << "the label draws it whole";
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_EQ(layout.visibleText(), shownName);
    // A short name stays whole.
    EXPECT_EQ(ChatFileCell::shownFileName(QStringLiteral("a.pdf"), name->font(), 105, 2), QStringLiteral("a.pdf"));
}

TEST_F(FileRowsTest, ARebuiltScreenFollowsTheRunningDownload)
{
    const ChatMsgPtr file = addFile(kDemoNotesKey, QStringLiteral("notes.txt"), 300, at(9));
    script(kDownload, 200, QStringLiteral("held back"), 1, std::chrono::milliseconds(3000));
    openChat();
    settle();
    tapCard(file->dbId);
    ASSERT_TRUE(testsupport::waitUntil([&] { return FileRequestNet::instance().cacheDownloadingFile(kDemoNotesKey) != nullptr; }));
    const auto running = FileRequestNet::instance().cacheDownloadingFile(kDemoNotesKey);
    running->progress.setValue(0.6);

    window->setRootViewController(nullptr);
    settle();
    openChat();
    settle();
    EXPECT_EQ(contentOf(file->dbId), running) << "the new row takes the running download's content";
    ChatFileCell* cell = cellOf<ChatFileCell>(file->dbId);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->statusLabel()->text(), QStringLiteral("60%"));
    EXPECT_TRUE(cell->downloadBtn()->isHidden());
    ASSERT_TRUE(waitForState(file->dbId, media_content::Downloaded));
    EXPECT_TRUE(waitForStatusText(file->dbId, downloadedText()));
}

TEST_F(FileRowsTest, KeysAndExtensionsUnfitForAPathFailWithoutARequestOrAFile)
{
    struct Case {
        QString key;
        QString name;
    };
    const Case cases[] = {
        {QStringLiteral("../x"), QStringLiteral("x.txt")},
        {QStringLiteral("a/b"), QStringLiteral("x.txt")},
        {QStringLiteral("okkey02"), QStringLiteral("x.abcdefghijk")},
        {QStringLiteral("okkey03"), QStringLiteral("x.t?a=1")},
    };
    QList<ChatMsgPtr> files;
    for (const Case& row : cases)
        files.append(addFile(row.key, row.name, 100, at(9) + quint32(files.size())));
    openChat();
    settle();
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(cases[i].key.toStdString() + " " + cases[i].name.toStdString());
        screen->tableView()->scrollToRowAtIndexPath(
            NSIndexPath::indexPathForRow(int(screen->arrChatMsg().indexOf(MsgDisplayItem(shown(files[i]->dbId)))), 0),
            UITableViewScrollPosition::Middle, false);
        tapCard(files[i]->dbId);
        ASSERT_TRUE(waitForState(files[i]->dbId, media_content::DownloadFailed));
        EXPECT_TRUE(waitForStatusText(files[i]->dbId, QStringLiteral("下载失败")));
    }
    EXPECT_EQ(count(kDownload), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/../x.txt")));
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("okkey*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(im->fileSaveDirectory()).entryList(QDir::Files).isEmpty());
}

TEST_F(FileRowsTest, ThePreviewShowsPicturesAndTextInsideAndOtherFilesByTheirInformation)
{
    testsupport::TempDir folder;
    const QString picture = folder.path() + QStringLiteral("/photo.exe");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "PNG")) << "a picture whatever its name says";
    const QString gb = folder.path() + QStringLiteral("/课表.TXT");
    QFile gbFile(gb);
    ASSERT_TRUE(gbFile.open(QIODevice::WriteOnly));
    gbFile.write(QByteArray("\xd6\xd0\xce\xc4", 4)); // "中文" in GB 18030
    gbFile.close();
    const QString script = folder.path() + QStringLiteral("/run.sh");
    QFile scriptFile(script);
    ASSERT_TRUE(scriptFile.open(QIODevice::WriteOnly));
    scriptFile.write(QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10));
    scriptFile.close();
    scriptFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(DocumentPreviewController::kindOfFile(picture), DocumentPreviewController::Kind::Picture);
    EXPECT_EQ(DocumentPreviewController::textOfFile(gb), std::optional<QString>(QStringLiteral("中文")));
    EXPECT_EQ(DocumentPreviewController::kindOfFile(script), DocumentPreviewController::Kind::Information);
    EXPECT_EQ(DocumentPreviewController::kindOfFile(folder.path() + QStringLiteral("/gone.txt")),
              DocumentPreviewController::Kind::Information);

    // An executable opens as its information only: nothing runs it, nothing else gets it.
    class Source : public QLPreviewControllerDataSource {
    public:
        QUrl url;
        qsizetype numberOfPreviewItemsInPreviewController(DocumentPreviewController*) override { return 1; }
        QLPreviewItemCustom previewItemAtIndex(DocumentPreviewController*, qsizetype) override
        {
            return QLPreviewItemCustom(QStringLiteral("run.sh"), url);
        }
    } source;
    source.url = QUrl::fromLocalFile(script);
    openChat();
    auto* preview = ZqBaseViewController::create<DocumentPreviewController>();
    preview->setDataSource(&source);
    screen->presentViewController(preview, false);
    settle();
    EXPECT_EQ(preview->kind(), DocumentPreviewController::Kind::Information);
    ASSERT_TRUE(preview->informationLabel());
    EXPECT_TRUE(preview->informationLabel()->text().contains(QStringLiteral("10.0B")));
    EXPECT_TRUE(preview->informationLabel()->text().contains(QDir::toNativeSeparators(folder.path())));
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    screen->dismissViewControllerAnimated(false);
    settle();
}

} // namespace
