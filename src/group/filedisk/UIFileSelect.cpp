#include "group/filedisk/UIFileSelect.h"


#include "ui_framework/view/CommonHeaderView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Log.h"
#include "platform/Sandbox.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kContentsCellIdentifier = QStringLiteral("ContentsCell");

// Whether `path` is `root` or lies below it (both cleaned and absolute).
bool isInsideDataRoot(const QString& root, const QString& path)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace

UIFileSelect::~UIFileSelect()
{
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void UIFileSelect::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setBackgroundColor(Qt::white);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);
}

CommonHeaderView* UIFileSelect::addHeader()
{
    auto* header = new CommonHeaderView(QRectF(0, 0, view()->bounds().width(), gNavigationHeaderHeight));
    header->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    auto* back = new UIButton(UIButtonType::Custom, QRectF(0, 0, 42, 30));
    back->setImage(UIImage::imageNamed(QStringLiteral("topnav_back_1.png")), UIControlStateFlag::Normal);
    back->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_back_2.png")), UIControlStateFlag::Highlighted);
    const QPointer<UIFileSelect> self(this);
    back->addAction(UIControlEvent::TouchUpInside, [self, back](UIControl*, UIEvent*) {
        if (self)
            self->doBackClick(back);
    });
    header->setBtnLeft(back);
    setBackControl(back);
    view()->addSubview(header);
    return header;
}

void UIFileSelect::initContentView()
{
    UIBase::initContentView();
    m_commonHeaderView = addHeader();
    const QRectF bounds = view()->bounds();
    m_table = new UITableView(
        QRectF(0, gNavigationHeaderHeight, 320, std::max<qreal>(0, bounds.height() - gNavigationHeaderHeight)),
        UITableViewStyle::Plain);
    m_table->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    view()->addSubview(m_table);
}

void UIFileSelect::viewDidLoad()
{
    UIBase::viewDidLoad();
    m_rootDirectory = QDir::cleanPath(QDir(platform::Sandbox::homeDirectory()).absolutePath());
    const WndCallParam::Ptr param = callParam();
    listDirectory(param ? param->data().toString() : QString());
}

void UIFileSelect::listDirectory(const QString& path)
{
    QString folder = QDir::cleanPath(QDir(m_rootDirectory).absoluteFilePath(path.isEmpty() ? m_rootDirectory : path));
    if (!isInsideDataRoot(m_rootDirectory, folder))
        folder = m_rootDirectory;
    m_currentDirectory = folder;
    m_contentsDirectory.clear();
    if (folder != m_rootDirectory)
        m_contentsDirectory.append(kParentEntry);
    // As the file system gives them, hidden entries included.
    m_contentsDirectory.append(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::NoSort));
    if (m_commonHeaderView)
        m_commonHeaderView->lbTitle()->setText(titleForDirectory());
    if (m_table)
        m_table->reloadData();
}

QString UIFileSelect::titleForDirectory() const
{
    return m_currentDirectory == m_rootDirectory ? QStringLiteral("/") : QFileInfo(m_currentDirectory).fileName();
}

QString UIFileSelect::fullPath(const QString& entry) const
{
    if (entry == kParentEntry) {
        const QString parent = QFileInfo(m_currentDirectory).path();
        return isInsideDataRoot(m_rootDirectory, parent) ? parent : m_rootDirectory;
    }
    return QDir(m_currentDirectory).filePath(entry);
}

int UIFileSelect::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_contentsDirectory.size());
}

QString UIFileSelect::fileDetail(qint64 size, const QDateTime& modified)
{
    return QStringLiteral("  %1KB     %2")
        .arg(QString::number(double(size) / 1024, 'f', 2), modified.toUTC().toString(Qt::ISODate).left(10));
}

UITableViewCell* UIFileSelect::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kContentsCellIdentifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCellStyle::Subtitle, kContentsCellIdentifier);
    const QString entry = m_contentsDirectory.value(indexPath.row());
    const QString path = fullPath(entry);
    const QFileInfo info(path);
    const bool isFolder = info.isDir();
    cell->textLabel()->setText(entry);
    cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(11));
    cell->detailTextLabel()->setTextColor(Qt::gray);
    if (isFolder) {
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        cell->detailTextLabel()->setText(QString());
        cell->imageView()->setImage(UIImage::imageNamed(QStringLiteral("folder.png")));
    } else {
        cell->setAccessoryType(UITableViewCellAccessoryType::None);
        cell->detailTextLabel()->setText(fileDetail(info.size(), info.lastModified()));
        cell->imageView()->setImage(UIImage::imageNamed(QStringLiteral("file.png")));
    }
    LOG_INFO("%@ [%@]", path, isFolder ? QStringLiteral("YES") : QStringLiteral("NO"));
    return cell;
}

void UIFileSelect::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row() < 0 || indexPath.row() >= m_contentsDirectory.size())
        return;
    const QString path = fullPath(m_contentsDirectory.at(indexPath.row()));
    const QFileInfo info(path);
    if (info.isDir() && info.isExecutable()) {
        listDirectory(path);
        return;
    }
    // A file, or a folder that cannot be entered, is the choice.
    if (const WndCallParam::Ptr param = callParam())
        param->succCall(path);
    doBackClick(nullptr);
}
