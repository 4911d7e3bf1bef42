#include "sns/controller/relation/YbQXVwCtrlSecretRule.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr qreal kHeaderWidth = 300;

QFont ruleTitleFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(true);
    font.setPixelSize(18);
    return font;
}

QSizeF textSize(const QString& text, const QFont& font, qreal width)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).size();
}

} // namespace

YbQXVwCtrlSecretRule::~YbQXVwCtrlSecretRule()
{
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

QVariantList YbQXVwCtrlSecretRule::readMessages(const QString& path)
{
    if (path.isEmpty())
        return {};
    const auto rules = platform::PropertyList::readFile(path);
    return rules ? rules.value().toMap().value(QStringLiteral("Messages")).toList() : QVariantList();
}

void YbQXVwCtrlSecretRule::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(241, 239, 239));
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlSecretRule_lb_Title")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(QRectF(0, gNavigationHeaderHeight, 320, bounds.height() - gNavigationHeaderHeight),
                                  UITableViewStyle::Grouped);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_message = readMessages(platform::Bundle::mainBundle().pathForResource(QStringLiteral("SecretRule"), QStringLiteral("plist")));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
}

void YbQXVwCtrlSecretRule::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

QString YbQXVwCtrlSecretRule::titleOf(int section) const
{
    return m_message.value(section).toMap().value(QStringLiteral("Title")).toString();
}

QString YbQXVwCtrlSecretRule::paragraphAt(const NSIndexPath& indexPath) const
{
    return m_message.value(indexPath.section()).toMap().value(QStringLiteral("ContentArray")).toList().value(indexPath.row()).toString();
}

int YbQXVwCtrlSecretRule::numberOfSectionsInTableView(UITableView*)
{
    return int(m_message.size());
}

int YbQXVwCtrlSecretRule::numberOfRowsInSection(UITableView*, int section)
{
    return int(m_message.value(section).toMap().value(QStringLiteral("ContentArray")).toList().size());
}

qreal YbQXVwCtrlSecretRule::heightForHeaderInSection(UITableView*, int section)
{
    return titleOf(section).isEmpty() ? 0 : kTitledHeaderHeight;
}

UIView* YbQXVwCtrlSecretRule::viewForHeaderInSection(UITableView*, int section)
{
    const QString title = titleOf(section);
    const qreal height = textSize(title, ruleTitleFont(), kHeaderWidth).height();
    auto* header = new UIView(QRectF(0, 0, kHeaderWidth, height + 10));
    auto* label = new UILabel(QRectF(0, 10, kHeaderWidth, height));
    label->setFont(ruleTitleFont());
    label->setNumberOfLines(0);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setBackgroundColor(Qt::transparent);
    label->setText(title);
    header->addSubview(label);
    return header;
}

qreal YbQXVwCtrlSecretRule::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const qreal text = textSize(paragraphAt(indexPath), UIFont::systemFontOfSize(14), kTextWidth).height();
    return std::trunc(text + 5) + 5;
}

UITableViewCell* YbQXVwCtrlSecretRule::cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const QString paragraph = paragraphAt(indexPath);
    auto* cell = new UITableViewCell(UITableViewCellStyle::Default, QStringLiteral("cell"));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundView(new UIView);
    cell->setBackgroundColor(Qt::transparent);
    const QSizeF size = textSize(paragraph, UIFont::systemFontOfSize(14), kTextWidth);
    auto* container = new UIView(QRectF(0, 0, kTextWidth, std::trunc(size.height() + 5)));
    auto* label = new UILabel(QRectF(QPointF(15, 5), size));
    label->setFont(UIFont::systemFontOfSize(14));
    label->setNumberOfLines(0);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setBackgroundColor(Qt::transparent);
    label->setText(paragraph);
    container->addSubview(label);
    cell->contentView()->addSubview(container);
    return cell;
}
