#include "uikit/UITableViewCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/detail/CellAccessoryView.h"

#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kCellMargin = 15;
// Between the content and the accessory's mark.
constexpr qreal kAccessoryGap = 10;
constexpr qreal kDeleteButtonMinimumWidth = 82;
constexpr double kSwipeAnimationDuration = 0.25;
const QColor kSelectedBackground(217, 217, 217);
const QColor kDetailGrey(142, 142, 147);
const QColor kDeleteRed(255, 59, 48);

} // namespace

UITableViewCell::UITableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UIView(QRectF(0, 0, 320, 44)), m_style(style), m_reuseIdentifier(reuseIdentifier), m_backgrounds(this)
{
    setBackgroundColor(Qt::white);
    m_contentView = new UIView(bounds());
    m_contentView->setBackgroundColor(Qt::transparent);
    m_contentView->setOpaque(false);
    addSubview(m_contentView);

    m_imageView = new UIImageView;
    m_imageView->setHidden(true);
    m_contentView->addSubview(m_imageView);
    m_textLabel = new UILabel;
    m_textLabel->setFont(UIFont::systemFontOfSize(17));
    m_textLabel->setHighlightedTextColor(Qt::black);
    m_contentView->addSubview(m_textLabel);
    if (style != UITableViewCellStyle::Default) {
        m_detailTextLabel = new UILabel;
        m_detailTextLabel->setFont(UIFont::systemFontOfSize(style == UITableViewCellStyle::Subtitle ? 12 : 17));
        m_detailTextLabel->setTextColor(style == UITableViewCellStyle::Subtitle ? Qt::black : kDetailGrey);
        if (style == UITableViewCellStyle::Value1)
            m_detailTextLabel->setTextAlignment(NSTextAlignment::Right);
        m_contentView->addSubview(m_detailTextLabel);
    }
    m_accessoryMark = new detail::CellAccessoryView;
    m_accessoryMark->setType(UITableViewCellAccessoryType::None);
    addSubview(m_accessoryMark);
}

UITableViewCell::~UITableViewCell() = default;

void UITableViewCell::setBackgroundView(UIView* view)
{
    if (m_backgrounds.setBackground(view))
        setNeedsLayout();
}

void UITableViewCell::setSelectedBackgroundView(UIView* view)
{
    if (!m_backgrounds.setSelectedBackground(view))
        return;
    if (view)
        view->setHidden(true);
    updateSelectionAppearance(false);
    setNeedsLayout();
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    m_accessoryType = type;
    m_accessoryMark->setType(m_accessoryView ? UITableViewCellAccessoryType::None : type);
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(UIView* view)
{
    if (view == m_accessoryView)
        return;
    delete m_accessoryView;
    m_accessoryView = view;
    if (view)
        addSubview(view);
    setAccessoryType(m_accessoryType);
}

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style)
{
    m_selectionStyle = style;
    updateSelectionAppearance(false);
}

void UITableViewCell::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    updateSelectionAppearance(animated);
}

void UITableViewCell::setHighlighted(bool highlighted, bool animated)
{
    m_highlighted = highlighted;
    updateSelectionAppearance(animated);
}

void UITableViewCell::updateSelectionAppearance(bool animated)
{
    const bool shown = (m_selected || m_highlighted) && m_selectionStyle != UITableViewCellSelectionStyle::None;
    if (shown && !m_backgrounds.selectedBackground()) {
        auto* standard = new UIView(bounds());
        standard->setBackgroundColor(kSelectedBackground);
        m_backgrounds.setSelectedBackground(standard);
    }
    m_textLabel->setHighlighted(shown);
    if (m_detailTextLabel)
        m_detailTextLabel->setHighlighted(shown);
    UIView* background = m_backgrounds.selectedBackground();
    if (!background)
        return;
    if (shown) {
        background->setAlpha(1);
        background->setHidden(false);
        return;
    }
    if (!animated || background->isHidden()) {
        background->setHidden(true);
        return;
    }
    // Fades out, as a deselection after a push does.
    QPointer<UIView> guard(background);
    UIView::animate(0.3, [background] { background->setAlpha(0); },
                    [this, guard](bool) {
                        if (guard && !m_selected && !m_highlighted)
                            guard->setHidden(true);
                    });
}

qreal UITableViewCell::accessoryWidth() const
{
    if (m_accessoryView)
        return m_accessoryView->bounds().width() + kCellMargin + kAccessoryGap;
    if (m_accessoryType == UITableViewCellAccessoryType::None)
        return 0;
    return m_accessoryMark->markSize().width() + kCellMargin + kAccessoryGap;
}

void UITableViewCell::layoutSubviews()
{
    const QRectF b = bounds();
    m_backgrounds.layout(b);
    const qreal accessory = accessoryWidth();
    m_contentView->setFrame(QRectF(m_swipeOffset, 0, b.width() - accessory, b.height()));
    const qreal markRight = b.width() - kCellMargin + m_swipeOffset;
    if (m_accessoryView) {
        const QSizeF size = m_accessoryView->bounds().size();
        m_accessoryView->setFrame(QRectF(markRight - size.width(), (b.height() - size.height()) / 2, size.width(), size.height()));
    }
    const QSizeF mark = m_accessoryMark->markSize();
    m_accessoryMark->setFrame(QRectF(markRight - mark.width() - 4, 0, mark.width() + 8, b.height()));
    if (m_deleteButton)
        m_deleteButton->setFrame(QRectF(b.width() + m_swipeOffset, 0, deleteButtonWidth(), b.height()));

    // The style's labels inside the content view.
    const QRectF content = m_contentView->bounds();
    qreal x = kCellMargin;
    const bool hasImage = !m_imageView->image().isNull();
    m_imageView->setHidden(!hasImage);
    if (hasImage) {
        const QSizeF size = m_imageView->image().size();
        m_imageView->setFrame(QRectF(kCellMargin, (content.height() - size.height()) / 2, size.width(), size.height()));
        x += size.width() + kCellMargin;
    }
    const qreal right = content.width() - (accessory > 0 ? 0 : kCellMargin);
    switch (m_style) {
    case UITableViewCellStyle::Default:
        m_textLabel->setFrame(QRectF(x, 0, std::max<qreal>(0, right - x), content.height()));
        break;
    case UITableViewCellStyle::Value1: {
        const qreal detailWidth = std::min(m_detailTextLabel->sizeThatFits(content.size()).width(), std::max<qreal>(0, right - x));
        m_detailTextLabel->setFrame(QRectF(right - detailWidth, 0, detailWidth, content.height()));
        m_textLabel->setFrame(QRectF(x, 0, std::max<qreal>(0, right - detailWidth - 5 - x), content.height()));
        break;
    }
    case UITableViewCellStyle::Subtitle: {
        const qreal textHeight = UIFont::lineHeight(m_textLabel->font());
        const qreal detailHeight = m_detailTextLabel->text().isEmpty() ? 0 : UIFont::lineHeight(m_detailTextLabel->font());
        const qreal top = (content.height() - textHeight - detailHeight) / 2;
        m_textLabel->setFrame(QRectF(x, top, std::max<qreal>(0, right - x), textHeight));
        m_detailTextLabel->setFrame(QRectF(x, top + textHeight, std::max<qreal>(0, right - x), detailHeight));
        break;
    }
    }
}

void UITableViewCell::drawRect(QPainter& painter, const QRectF&)
{
    if (!m_separatorColor.isValid())
        return;
    // Half a point: one pixel on the device.
    const QRectF b = bounds();
    painter.fillRect(QRectF(m_separatorInset, b.height() - 0.5, b.width() - m_separatorInset, 0.5), m_separatorColor);
    if (m_separatorTop)
        painter.fillRect(QRectF(0, 0, b.width(), 0.5), m_separatorColor);
}

void UITableViewCell::setSeparator(const QColor& color, qreal leftInset, bool topLine)
{
    if (color == m_separatorColor && leftInset == m_separatorInset && topLine == m_separatorTop)
        return;
    m_separatorColor = color;
    m_separatorInset = leftInset;
    m_separatorTop = topLine;
    update();
}

void UITableViewCell::prepareForReuse()
{
    m_selected = false;
    m_highlighted = false;
    updateSelectionAppearance(false);
    setSwipeOffset(0, false);
}

// MARK: swipe to delete

qreal UITableViewCell::deleteButtonWidth() const
{
    if (!m_deleteButton)
        return 0;
    const qreal textWidth = m_deleteButton->titleLabel()->sizeThatFits(QSizeF(320, 44)).width();
    return std::max(kDeleteButtonMinimumWidth, textWidth + 2 * kCellMargin);
}

void UITableViewCell::prepareDeleteButton(const QString& title, std::function<void()> onTap)
{
    if (!m_deleteButton) {
        m_deleteButton = new UIButton(UIButtonType::Custom);
        m_deleteButton->setBackgroundColor(kDeleteRed);
        m_deleteButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
        m_deleteButton->titleLabel()->setFont(UIFont::systemFontOfSize(17));
        addSubview(m_deleteButton);
    }
    m_deleteButton->setTitle(title, UIControlStateFlag::Normal);
    m_deleteButton->removeTarget(nullptr);
    m_deleteButton->addAction(UIControlEvent::TouchUpInside, [onTap = std::move(onTap)](UIControl*, UIEvent*) { onTap(); });
    m_deleteButton->setHidden(false);
    setNeedsLayout();
    layoutIfNeeded();
}

void UITableViewCell::setSwipeOffset(qreal offset, bool animated)
{
    m_swipeOffset = offset;
    if (!animated) {
        if (offset == 0 && m_deleteButton)
            m_deleteButton->setHidden(true);
        setNeedsLayout();
        layoutIfNeeded();
        return;
    }
    QPointer<UITableViewCell> guard(this);
    UIView::animate(kSwipeAnimationDuration, [this] { layoutSubviews(); },
                    [guard](bool) {
                        if (guard && guard->m_swipeOffset == 0 && guard->m_deleteButton)
                            guard->m_deleteButton->setHidden(true);
                    });
}
