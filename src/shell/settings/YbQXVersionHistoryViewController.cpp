#include "shell/settings/YbQXVersionHistoryViewController.h"

#include "shell/settings/ShellScreenRules.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <cmath>

namespace {

const QString kReleaseRowIdentifier = QStringLiteral("cell");
const QColor kReleaseLineColour(144, 127, 111);
const QColor kReleaseTitleColour(94, 80, 67);
constexpr qreal kReleaseRowMargin = 15;
constexpr qreal kReleaseLineGap = 4;
const QSizeF kReleaseLineBox(300, 120);

QSizeF releaseLineSize(const QString& line)
{
    QSizeF size = NSStringSizeWithFont(line, UIFont::systemFontOfSize(17), kReleaseLineBox, NSLineBreakMode::ByCharWrapping);
    size.setHeight(std::min(size.height(), kReleaseLineBox.height()));
    return size;
}

} // namespace

void YbQXVersionHistoryViewController::readVersions(const QVariant& plist, QStringList& titles,
                                                    QList<QStringList>& contents)
{
    titles.clear();
    contents.clear();
    const QVariantList versions = plist.toMap().value(QStringLiteral("versions")).toList();
    for (const QVariant& entry : versions.mid(0, kShownReleases)) {
        const QVariantMap release = entry.toMap();
        titles.append(release.value(QStringLiteral("versiontitle")).toString());
        QStringList lines;
        for (const QVariant& line : release.value(QStringLiteral("versioncontentarray")).toList())
            lines.append(line.toString());
        contents.append(lines);
    }
}

QList<QRectF> YbQXVersionHistoryViewController::lineFrames(const QStringList& lines)
{
    QList<QRectF> frames;
    qreal top = kReleaseRowMargin;
    for (const QString& line : lines) {
        const QSizeF size = releaseLineSize(line);
        frames.append(QRectF(10, top, size.width(), size.height() + kReleaseLineGap));
        top = std::floor(top + size.height() + kReleaseLineGap);
    }
    return frames;
}

qreal YbQXVersionHistoryViewController::heightForLines(const QStringList& lines)
{
    const QList<QRectF> frames = lineFrames(lines);
    const qreal linesBottom = frames.isEmpty() ? kReleaseRowMargin : std::floor(frames.last().bottom());
    return linesBottom + kReleaseRowMargin;
}

bool YbQXVersionHistoryViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return shell_screen_rules::shouldAutorotateToInterfaceOrientation(orientation);
}

void YbQXVersionHistoryViewController::loadView()
{
    UIView* root = shell_screen_rules::makeStretchingRootView();
    setView(root);
}

void YbQXVersionHistoryViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    shell_screen_rules::setupTitleWithBackButton(
        navigationHeader(), platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_Version")));
}

void YbQXVersionHistoryViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    view()->setBackgroundColor(shell_screen_rules::screenBackgroundColor());
    const QString path =
        platform::Bundle::mainBundle().pathForResource(QStringLiteral("versionHistory"), QStringLiteral("plist"));
    const platform::Result<QVariant> plist = platform::PropertyList::readFile(path);
    if (!plist) {
        LOG_WARN("the version history is empty: %@", plist.error().localizedDescription());
        return;
    }
    readVersions(plist.value(), m_titles, m_contents);
    contentTableView()->reloadData();
}

int YbQXVersionHistoryViewController::numberOfSectionsInTableView(UITableView*)
{
    return static_cast<int>(m_contents.size());
}

int YbQXVersionHistoryViewController::numberOfRowsInSection(UITableView*, int)
{
    return 1;
}

qreal YbQXVersionHistoryViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    return heightForLines(m_contents.value(indexPath.section()));
}

qreal YbQXVersionHistoryViewController::heightForHeaderInSection(UITableView*, int)
{
    return kHeaderHeight;
}

UIView* YbQXVersionHistoryViewController::viewForHeaderInSection(UITableView* tableView, int section)
{
    const qreal width = tableView->bounds().width();
    auto* header = new UIView(QRectF(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(QColor(232, 226, 223));
    const QString title = m_titles.value(section);
    const QFont font = UIFont::systemFontOfSize(18);
    const qreal height = NSStringSizeWithFont(title, font, QSizeF(width, 100), NSLineBreakMode::ByCharWrapping).height();
    auto* label = new UILabel(QRectF(0, (kHeaderHeight - height) / 2, width, height));
    label->setFont(font);
    label->setTextColor(kReleaseTitleColour);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setText(title);
    header->addSubview(label);
    return header;
}

UITableViewCell* YbQXVersionHistoryViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                         const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kReleaseRowIdentifier);
    if (cell) {
        for (UIView* subview : cell->contentView()->subviews())
            delete subview;
    } else {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kReleaseRowIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
    }
    const QStringList lines = m_contents.value(indexPath.section());
    const QList<QRectF> frames = lineFrames(lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* label = new UILabel(frames.at(i));
        label->setFont(UIFont::systemFontOfSize(17));
        label->setTextColor(kReleaseLineColour);
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(NSTextAlignment::Left);
        label->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
        label->setNumberOfLines(0);
        label->setText(lines.at(i));
        cell->contentView()->addSubview(label);
    }
    return cell;
}
