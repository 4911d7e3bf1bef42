#include "ui_framework/view/SettingCell.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QFontMetricsF>

namespace {

UILabel* makeSettingLabel(qreal fontSize, const QColor& color, NSTextAlignment alignment)
{
    auto* label = new UILabel(QRectF());
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setHighlightedTextColor(Qt::white);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

SettingCell::SettingCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    auto* selected = new UIView(frame());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    m_lbCellTitle = makeSettingLabel(16, QColor(94, 80, 67), NSTextAlignment::Left);
    m_lbCellContent = makeSettingLabel(16, QColor(4, 57, 122), NSTextAlignment::Right);
    m_lbCellContent->setNumberOfLines(0);
    m_lbCellContent->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_lbCellRight = makeSettingLabel(14, QColor(144, 127, 111), NSTextAlignment::Right);
    m_ivCellIcon = new UIImageView(QRectF());
    m_ivCellImage = new UIImageView(QRectF());
    m_cellSwitch = new CustomUISwitch(QRectF());
    m_cellSwitch->setDelegate(this);

    UIView* container = settingContentView();
    for (UIView* view : std::initializer_list<UIView*>{m_lbCellTitle, m_lbCellContent, m_lbCellRight, m_ivCellIcon,
                                                       m_ivCellImage, m_cellSwitch})
        container->addSubview(view);
    m_blCellBubble = new BadgeView(container, BadgeViewAlignment::CenterRight);
    m_blCellBubble->setBadgeOverlayColor(QColor());
    // No unread count until the screen sets one.
    ::setNotifyNum(m_blCellBubble, 0);
}

SettingCell* SettingCell::dequeueTitledRow(UITableView* tableView, const QString& identifier, const QString& title)
{
    auto* cell = dynamic_cast<SettingCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new SettingCell(UITableViewCellStyle::Subtitle, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    cell->lbCellTitle()->setText(title);
    cell->setDelegate(nullptr);
    cell->lbCellContent()->setText(QString());
    cell->setStrContent(QString());
    return cell;
}

UIView* SettingCell::settingContentView()
{
    if (!m_settingContentView) {
        m_settingContentView = new UIView(QRectF());
        m_settingContentView->setBackgroundColor(Qt::transparent);
        m_settingContentView->setClipsToBounds(true);
        contentView()->setClipsToBounds(false);
        contentView()->addSubview(m_settingContentView);
    }
    return m_settingContentView;
}

void SettingCell::setTag(int tag)
{
    UIView::setTag(tag);
    m_cellSwitch->setTag(tag);
}

void SettingCell::setCheckBoxStatus(bool on, bool enabled)
{
    m_bIsCheckOn = on;
    m_bIsEnable = enabled;
    m_ivCellIcon->setImage(ui_framework::detail::skinImageNamed(SettingCellLayout::checkBoxImageName(on, enabled)));
}

void SettingCell::setSwitchStatus(bool on, bool enabled)
{
    m_bIsCheckOn = on;
    m_bIsEnable = enabled;
    m_cellSwitch->setOn(on);
    m_cellSwitch->setEnabled(enabled);
}

void SettingCell::setNotifyNum(int number)
{
    ::setNotifyNum(m_blCellBubble, number);
}

void SettingCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    // Older systems inset the content view; the container reaches under the accessory there.
    settingContentView()->setFrame(gIsIOS7OrLater ? bounds() : contentView()->bounds().adjusted(0, 0, 30, 0));

    const qreal titleWidth = QFontMetricsF(m_lbCellTitle->font()).horizontalAdvance(m_lbCellTitle->text());
    const SettingCellLayout layout = SettingCellLayout::compute(m_cellStyle, m_cellAccessoryType,
                                                                contentView()->frame().size(),
                                                                m_ivCellImage->image().size(), titleWidth);
    if (!layout.arrowImageName.isEmpty())
        m_ivCellIcon->setImage(ui_framework::detail::skinImageNamed(layout.arrowImageName));
    else if (m_cellAccessoryType == SettingCellAccessoryCheckBox)
        setCheckBoxStatus(m_bIsCheckOn, m_bIsEnable);
    m_lbCellContent->setTextAlignment(layout.contentAlignment);

    m_lbCellContent->setFrame(layout.content);
    m_lbCellTitle->setFrame(layout.title);
    m_lbCellRight->setFrame(layout.rightText);
    m_ivCellIcon->setFrame(layout.icon);
    m_ivCellImage->setFrame(layout.image);
    m_cellSwitch->setFrame(layout.cellSwitch);
}

void SettingCell::valueChangedInView(CustomUISwitch* sender)
{
    if (m_delegate)
        m_delegate->switchDidClick(this, sender);
}
