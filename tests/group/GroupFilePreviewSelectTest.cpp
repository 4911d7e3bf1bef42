// The disk's preview (by the kind of file: text, PDF pages, pictures, or the cannot-open text),
// the PDF reader's plugin loaded by the first PDF (and a PDF that cannot be opened without it),
// and its file selection (walking the data root, handing back a full path, never changing the
// process's working folder).
#include "group/filedisk/UIFileRead.h"
#include "group/filedisk/UIFileSelect.h"
#include "group/filedisk/UIManager.h"
#include "group/filedisk/detail/FilePdfPagesView.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/view/CommonHeaderView.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"
#include "platform/StringTable.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringConverter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setTitle(u"Lab guide"_s);
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setPen(QPen(QColor(20, 60, 160), 40));
        painter.drawRect(QRect(400, 400, 8000, 3000));
        QFont font = painter.font();
        font.setPointSize(28);
        painter.setFont(font);
        painter.drawText(QRect(600, 900, 7600, 2000), Qt::AlignCenter, u"Lab guide, page %1"_s.arg(page + 1));
    }
    return painter.end();
}

// Whether a shared library whose file name contains `name` is mapped into this process.
bool libraryMapped(const QByteArray& name)
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

class GroupFilePreviewTest : public uikittest::UIKitTest {
protected:
    // Where the program's plugins are found: the build's folder of them, as the program finds
    // its own beside it.
    virtual bool findsPdfReader() const { return true; }

    void SetUp() override
    {
        UIKitTest::SetUp();
        if (findsPdfReader())
            QCoreApplication::addLibraryPath(QStringLiteral(TOVANE_PLUGIN_DIR));
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        m_nav = new UINavigationController(new UIViewController());
        m_nav->setNavigationBarHidden(true);
        window->setRootViewController(m_nav);
        advance(100ms);
    }

    void TearDown() override
    {
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    // Pushes the preview of a file of that name whose cached copy is `path`.
    UIFileRead* preview(const QString& name, const QString& path)
    {
        auto file = std::make_shared<FileInfo>();
        file->name = name;
        file->filename = path;
        auto param = WndCallParam::init();
        param->setWndType(kWndFileRead);
        param->setData(QVariant::fromValue(file));
        auto* screen = UIBase::create<UIFileRead>();
        screen->setCallParam(param);
        m_nav->pushViewController(screen, false);
        advance(200ms);
        // As the next paint would.
        window->layoutIfNeeded();
        return screen;
    }

    // A PDF of that many pages written to the folder and opened in a preview: the preview's
    // pages view, null (with the case failed) when the file was not written or the preview shows
    // no pages.
    filedisk_detail::FilePdfPagesView* previewPdf(const QString& name, int pageCount)
    {
        const QString path = m_dir.filePath(name);
        if (!writePdf(path, pageCount)) {
            ADD_FAILURE() << "the PDF was not written";
            return nullptr;
        }
        auto* pages = dynamic_cast<filedisk_detail::FilePdfPagesView*>(preview(name, path)->contentView());
        EXPECT_NE(pages, nullptr) << "the preview shows the PDF's pages";
        return pages;
    }

    static QString cannotOpen() { return platform::localizedString(u"UIFileRead_lb_Text_CantOpenThisFile"_s); }

    testsupport::TempDir m_dir;
    UINavigationController* m_nav = nullptr; // owned by the window
};

// The kind comes from the extension as written; text reads by its byte-order mark, as UTF-8
// or as GB 18030.
TEST_F(GroupFilePreviewTest, EachKindOfFileShowsItsOwnWay)
{
    const QString chinese = u"班会纪要：周五下午第二节课。"_s;
    QStringEncoder gb18030("GB18030");
    const QByteArray gbBytes = gb18030.encode(chinese);
    ASSERT_FALSE(gb18030.hasError());
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(QColor(60, 140, 90));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&buffer, "PNG"));
    }
    ASSERT_TRUE(writePdf(m_dir.filePath(u"guide.pdf"_s), 3));

    enum class Shown { Text, Pdf, Picture, CannotOpen };
    struct Case {
        QString name;
        QByteArray bytes; // empty: the file is there already
        Shown shown;
        QString text;
    };
    const Case cases[] = {
        {u"data.xml"_s, "<a>1</a>\n", Shown::Text, u"<a>1</a>\n"_s},
        {u"班会纪要.txt"_s, gbBytes, Shown::Text, chinese},
        {u"课程说明.log"_s, chinese.toUtf8(), Shown::Text, chinese},
        {u"notes.TXT"_s, "plain words", Shown::CannotOpen, {}},
        {u"guide.pdf"_s, {}, Shown::Pdf, {}},
        {u"合影.png"_s, png, Shown::Picture, {}},
        {u"broken.png"_s, "not a picture", Shown::CannotOpen, {}},
        {u"broken.pdf"_s, "%PDF-1.4 nothing else", Shown::CannotOpen, {}},
        {u"要求.docx"_s, "PK\x03\x04", Shown::CannotOpen, {}},
        {u"page.html"_s, "<script>alert(1)</script>", Shown::CannotOpen, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = m_dir.filePath(c.name);
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(writeBytes(path, c.bytes));
        }
        UIFileRead* screen = preview(c.name, path);
        EXPECT_EQ(screen->lbTitle()->text(), c.name);
        // The bar's back button and title stand below the status bar, not under its texts.
        EXPECT_EQ(UIFileRead::barBottom(), 70);
        EXPECT_GE(screen->backBtn()->frame().top(), 20);
        EXPECT_GE(screen->lbTitle()->frame().top(), 20);
        UIView* content = screen->contentView();
        ASSERT_NE(content, nullptr);
        switch (c.shown) {
        case Shown::Text: {
            auto* text = dynamic_cast<UITextView*>(content);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), c.text);
            EXPECT_FALSE(text->isEditable());
            EXPECT_EQ(text->frame().top(), UIFileRead::barBottom());
            break;
        }
        case Shown::Pdf: {
            auto* pages = dynamic_cast<filedisk_detail::FilePdfPagesView*>(content);
            ASSERT_NE(pages, nullptr);
            EXPECT_EQ(pages->pageCount(), 3);
            EXPECT_GE(pages->renderedPageCount(), 1);
            break;
        }
        case Shown::Picture: {
            auto* picture = dynamic_cast<UIImageView*>(content);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->image().size(), QSizeF(320, 240));
            break;
        }
        case Shown::CannotOpen: {
            auto* label = dynamic_cast<UILabel*>(content);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), cannotOpen());
            break;
        }
        }
        screen->doBackClick(nullptr);
        advance(1s);
        EXPECT_EQ(m_nav->viewControllers().size(), 1) << "back pops a preview pushed on the caller's stack";
    }
}

// A long PDF keeps only the pages near the screen drawn.
TEST_F(GroupFilePreviewTest, APdfDrawsOnlyThePagesNearTheScreen)
{
    filedisk_detail::FilePdfPagesView* pages = previewPdf(u"long.pdf"_s, 30);
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->pageCount(), 30);
    const int atTop = pages->renderedPageCount();
    EXPECT_GE(atTop, 1);
    EXPECT_LE(atTop, 6);
    pages->setContentOffset(QPointF(0, pages->contentSize().height() - pages->bounds().height()));
    advance(50ms);
    window->layoutIfNeeded();
    EXPECT_GE(pages->renderedPageCount(), 1);
    EXPECT_LE(pages->renderedPageCount(), 6);
}

// Qt PDF is no part of the program: the first PDF a preview opens loads the reader's plugin,
// which brings it, and the pages it draws are the document's.
TEST_F(GroupFilePreviewTest, TheFirstPdfLoadsTheReadersPluginWhichDrawsItsPages)
{
    EXPECT_FALSE(libraryMapped("libtovane_pdf.so"));
    EXPECT_FALSE(libraryMapped("libQt6Pdf.so")) << "nothing links Qt PDF";
    filedisk_detail::FilePdfPagesView* pages = previewPdf(u"guide.pdf"_s, 2);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 2);
    EXPECT_TRUE(pages->errorString().isEmpty());
    EXPECT_TRUE(libraryMapped("libtovane_pdf.so"));
    EXPECT_TRUE(libraryMapped("libQt6Pdf.so"));
    // The first page's blue frame is on screen.
    const QImage shown = uikittest::grabScreen();
    int framePixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            if (pixel.blue() > 120 && pixel.red() < 80 && pixel.green() < 110)
                ++framePixels;
        }
    }
    EXPECT_GT(framePixels, 100);

    // A second document uses the reader already loaded.
    const QString other = m_dir.filePath(u"other.pdf"_s);
    ASSERT_TRUE(writePdf(other, 1));
    filedisk_detail::FilePdfPagesView second(QRectF(0, 0, 320, 480));
    EXPECT_TRUE(second.load(other));
    EXPECT_EQ(second.pageCount(), 1);
}

TEST_F(GroupFilePreviewTest, GalleryOfThePreviews)
{
    const QString pdf = m_dir.filePath(u"实验指导书.pdf"_s);
    ASSERT_TRUE(writePdf(pdf, 2));
    preview(u"实验指导书.pdf"_s, pdf);
    uikittest::saveGalleryImage(u"group-file-preview-pdf.png"_s);

    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(QColor(250, 240, 220));
    {
        QPainter painter(&photo);
        painter.setBrush(QColor(60, 140, 90));
        painter.drawEllipse(QRect(100, 60, 120, 120));
    }
    const QString png = m_dir.filePath(u"合影.png"_s);
    ASSERT_TRUE(photo.save(png));
    preview(u"合影.png"_s, png);
    uikittest::saveGalleryImage(u"group-file-preview-image.png"_s);

    const QString text = m_dir.filePath(u"data.xml"_s);
    ASSERT_TRUE(writeBytes(text, "<notice>\n  <title>班会</title>\n  <time>周五 14:00</time>\n</notice>\n"));
    preview(u"data.xml"_s, text);
    uikittest::saveGalleryImage(u"group-file-preview-text.png"_s);

    preview(u"notes.TXT"_s, text);
    uikittest::saveGalleryImage(u"group-file-preview-cannot-open.png"_s);
}

// ---- Selection ----

class GroupFilePreviewWithoutPdfReaderTest : public GroupFilePreviewTest {
protected:
    bool findsPdfReader() const override { return false; }
};

// Where the reader's plugin is missing, a PDF is a file the preview cannot open, and the reason
// names the plugin and where it was looked for; the program goes on.
TEST_F(GroupFilePreviewWithoutPdfReaderTest, APdfCannotBeOpenedAndTheReasonNamesThePlugin)
{
    const QString path = m_dir.filePath(u"guide.pdf"_s);
    ASSERT_TRUE(writePdf(path, 2));
    UIFileRead* screen = preview(u"guide.pdf"_s, path);
    auto* label = dynamic_cast<UILabel*>(screen->contentView());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), cannotOpen());

    filedisk_detail::FilePdfPagesView pages(QRectF(0, 0, 320, 480));
    EXPECT_FALSE(pages.load(path));
    EXPECT_EQ(pages.pageCount(), 0);
    EXPECT_TRUE(pages.errorString().contains(u"the PDF reader cannot be loaded"_s)) << pages.errorString().toStdString();
    EXPECT_TRUE(pages.errorString().contains(u"tovane_pdf"_s)) << pages.errorString().toStdString();
    pages.layoutIfNeeded(); // nothing to lay out, nothing drawn
    EXPECT_EQ(pages.renderedPageCount(), 0);
    EXPECT_FALSE(libraryMapped("libQt6Pdf.so"));
}

class GroupFileSelectTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        m_root = new UIViewController();
        window->setRootViewController(m_root);
        documents = platform::Sandbox::documentsDirectory();
        QDir(documents).mkpath(u"gsfiles"_s);
        picked = QDir(documents).filePath(u"report.bin"_s);
        ASSERT_TRUE(writeBytes(picked, QByteArray(2048, 'x')));
        advance(100ms);
    }

    void TearDown() override
    {
        UIManager::doClose();
        advance(1s);
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    // Opens a disk screen (a preview, which asks no server) and over it the selection at
    // `start`, as the upload does over the files screen.
    UIFileSelect* openSelection(const QString& start)
    {
        UIManager::doInitModal(m_root);
        advance(1s);
        auto below = WndCallParam::init();
        below->setWndType(kWndFileRead);
        UIManager::doNavWnd(below);
        advance(1s);
        param = WndCallParam::init();
        param->setWndType(kWndFileSelect);
        param->setTag(111);
        param->setDelegate(&delegate);
        param->setData(start);
        param->setSuccfunc([this](QObject* who, const WndCallParam::Ptr& self) {
            EXPECT_EQ(who, &delegate);
            handedOver.append(self->data().toString());
        });
        UIManager::doNavWnd(param);
        advance(1s);
        return dynamic_cast<UIFileSelect*>(UIManager::current()->getNav()->topViewController());
    }

    void tapEntry(UIFileSelect* screen, const QString& entry)
    {
        const int row = static_cast<int>(screen->contentsDirectory().indexOf(entry));
        ASSERT_GE(row, 0) << entry.toStdString();
        UITableView* table = screen->table();
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Middle, false);
        advance(50ms);
        uikittest::tapView(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        advance(1s);
    }

    testsupport::TempSandbox m_sandbox;
    UIViewController* m_root = nullptr; // owned by the window
    QObject delegate;
    WndCallParam::Ptr param;
    QStringList handedOver;
    QString documents;
    QString picked;
};

TEST_F(GroupFileSelectTest, WalkingTheFoldersStaysInsideTheDataRoot)
{
    const QString workingFolder = QDir::currentPath();
    UIFileSelect* screen = openSelection(documents);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentDirectory(), QDir::cleanPath(documents));
    ASSERT_FALSE(screen->contentsDirectory().isEmpty());
    EXPECT_EQ(screen->contentsDirectory().first(), u".."_s);
    EXPECT_TRUE(screen->contentsDirectory().contains(u"gsfiles"_s));
    EXPECT_EQ(screen->commonHeaderView()->lbTitle()->text(), u"Documents"_s);

    tapEntry(screen, u".."_s);
    EXPECT_EQ(screen->currentDirectory(), QDir::cleanPath(m_sandbox.root()));
    EXPECT_EQ(screen->commonHeaderView()->lbTitle()->text(), u"/"_s);
    EXPECT_FALSE(screen->contentsDirectory().contains(u".."_s));
    EXPECT_TRUE(screen->contentsDirectory().contains(u"Documents"_s));

    tapEntry(screen, u"Documents"_s);
    tapEntry(screen, u"gsfiles"_s);
    EXPECT_EQ(screen->commonHeaderView()->lbTitle()->text(), u"gsfiles"_s);
    EXPECT_EQ(screen->contentsDirectory(), QStringList{u".."_s});
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_EQ(QDir::currentPath(), workingFolder);
}

TEST_F(GroupFileSelectTest, AStartOutsideTheRootListsTheRoot)
{
    testsupport::TempDir elsewhere;
    for (const QString& start : QStringList{elsewhere.path(), m_sandbox.root() + u"/../.."_s, u"/"_s}) {
        SCOPED_TRACE(start.toStdString());
        UIFileSelect* screen = openSelection(start);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->currentDirectory(), QDir::cleanPath(m_sandbox.root()));
        EXPECT_FALSE(screen->contentsDirectory().contains(u".."_s));
        UIManager::doClose();
        advance(1s);
    }
}

// A picked file's full path reaches the delegate in the parameter's data, then the selection
// goes back to the screen below; the working folder stays where it was.
TEST_F(GroupFileSelectTest, APickedFileHandsOverItsFullPath)
{
    const QString workingFolder = QDir::currentPath();
    UIFileSelect* screen = openSelection(documents);
    ASSERT_NE(screen, nullptr);
    const int row = static_cast<int>(screen->contentsDirectory().indexOf(u"report.bin"_s));
    ASSERT_GE(row, 0);
    UITableViewCell* cell = screen->table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->detailTextLabel()->text().startsWith(u"  2.00KB     "_s));
    EXPECT_EQ(cell->detailTextLabel()->text().size(), 23);

    uikittest::saveGalleryImage(u"group-file-select.png"_s);
    tapEntry(screen, u"report.bin"_s);
    EXPECT_EQ(handedOver, QStringList{picked});
    EXPECT_EQ(param->data().toString(), picked);
    EXPECT_TRUE(QDir::isAbsolutePath(handedOver.value(0)));
    EXPECT_NE(dynamic_cast<UIFileRead*>(UIManager::current()->getNav()->topViewController()), nullptr);
    EXPECT_EQ(QDir::currentPath(), workingFolder);
}

} // namespace
