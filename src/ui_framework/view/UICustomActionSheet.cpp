#include "ui_framework/view/UICustomActionSheet.h"

#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/view/UIBackgroundWindow.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr qreal kButtonHeight = 45;
constexpr qreal kButtonSpacing = 10;
constexpr double kSlideSeconds = 0.2;

// The panel's white background, built once: 10 x 10 white, stretchable past caps of 5.
const UIImage& sharedBackgroundImage()
{
    static const UIImage image = stretchableImageWithCapInsets(imageWithColor(Qt::white, QSizeF(10, 10)),
                                                               UIEdgeInsets{5, 5, 0, 0});
    return image;
}

UIImage colorImage(const QColor& color)
{
    return imageWithColor(color, QSizeF(10, 10));
}

NSTextAlignment textAlignment(int value)
{
    return value >= 0 && value <= int(NSTextAlignment::Natural) ? NSTextAlignment(value) : NSTextAlignment::Center;
}

bool isInside(const UIView* view, const UIView* ancestor)
{
    for (const UIView* v = view; v; v = v->superview()) {
        if (v == ancestor)
            return true;
    }
    return false;
}

} // namespace

UICustomActionSheet::Appearance& UICustomActionSheet::appearance()
{
    static Appearance shared;
    return shared;
}

UICustomActionSheet* UICustomActionSheet::sheetWithTitle(const QString& title)
{
    return new UICustomActionSheet(title);
}

UICustomActionSheet::UICustomActionSheet(const QString& title)
{
    const Appearance& style = appearance();
    m_titleColor = style.titleColor.value_or(QColor(Qt::white));
    m_titleFont = style.titleFont.value_or(UIFont::systemFontOfSize(15));
    m_titleAlignment = style.titleAlignment ? (*style.titleAlignment < 0 ? 1 : *style.titleAlignment) : 0;
    m_titleBackgroundImage = style.titleBackgroundImage.value_or(UIImage());
    m_cornerRadius = style.cornerRadius.value_or(0) != 0 ? *style.cornerRadius : 5;
    m_actionButtonInsets = style.actionButtonInsets.value_or(UIEdgeInsets());
    m_actionButtonTitleFont = style.actionButtonTitleFont.value_or(UIFont::systemFontOfSize(15));
    m_backgroundColor = style.backgroundColor.value_or(QColor(Qt::white));
    m_actionButtonBackgroundColor = style.actionButtonBackgroundColor.value_or(QColor(Qt::gray));
    m_actionCancelButtonBackgroundColor = style.actionCancelButtonBackgroundColor.value_or(QColor(Qt::gray));
    m_actionDestructiveButtonBackgroundColor =
        style.actionDestructiveButtonBackgroundColor.value_or(QColor::fromRgbF(1, 0, 0, 0.9F));

    m_view = new UIView(UIBackgroundWindow::sharedInstance()->bounds());
    m_view->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin);
    if (!title.isEmpty())
        layOutTitle(title);
}

UICustomActionSheet::~UICustomActionSheet()
{
    // A panel never shown is still the sheet's.
    if (m_view && !m_view->superview())
        delete m_view.data();
}

void UICustomActionSheet::layOutTitle(const QString& title)
{
    const qreal width = m_view->frame().width();
    const qreal textHeight = std::ceil(QFontMetricsF(m_titleFont)
                                           .boundingRect(QRectF(0, 0, width - 20, 1000), Qt::TextWordWrap, title)
                                           .height());
    auto* label = new UILabel(QRectF(10, 15, width - 20, textHeight));
    label->setText(title);
    label->setFont(m_titleFont);
    label->setNumberOfLines(0);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setTextColor(m_titleColor);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(textAlignment(m_titleAlignment));
    label->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_view->addSubview(label);

    auto* strip = new UIImageView(m_titleBackgroundImage);
    strip->setFrame(QRectF(0, 15 + textHeight + 15, width, 5));
    m_view->addSubview(strip);
    m_height += textHeight + textHeight + 22.5;
}

void UICustomActionSheet::addButtonWithTitle(const QString& title, const UIImage& image, Block block)
{
    addButtonWithTitle(title, image, colorImage(m_actionButtonBackgroundColor), std::move(block), -1);
}

void UICustomActionSheet::setCancelButtonWithTitle(const QString& title, const UIImage& image, Block block)
{
    addButtonWithTitle(title, image, colorImage(m_actionCancelButtonBackgroundColor), std::move(block), -1);
}

void UICustomActionSheet::setDestructiveButtonWithTitle(const QString& title, const UIImage& image, Block block)
{
    addButtonWithTitle(title, image, colorImage(m_actionDestructiveButtonBackgroundColor), std::move(block), -1);
}

void UICustomActionSheet::addButtonWithTitle(const QString& title, const UIImage& image, qsizetype index, Block block)
{
    addButtonWithTitle(title, image, colorImage(m_actionButtonBackgroundColor), std::move(block), index);
}

void UICustomActionSheet::setCancelButtonWithTitle(const QString& title, const UIImage& image, qsizetype index,
                                                   Block block)
{
    addButtonWithTitle(title, image, colorImage(m_actionCancelButtonBackgroundColor), std::move(block), index);
}

void UICustomActionSheet::setDestructiveButtonWithTitle(const QString& title, const UIImage& image, qsizetype index,
                                                        Block block)
{
    addButtonWithTitle(title, image, colorImage(m_actionDestructiveButtonBackgroundColor), std::move(block), index);
}

void UICustomActionSheet::addButtonWithTitle(const QString& title, const UIImage& image, const UIImage& colorImage,
                                             Block block, qsizetype index)
{
    ButtonRecord record{std::move(block), title, image, colorImage};
    if (index < 0 || index >= buttonCount())
        m_blocks.push_back(std::move(record));
    else
        m_blocks.insert(m_blocks.begin() + index, std::move(record));
}

UIButton* UICustomActionSheet::makeButton(const ButtonRecord& record, int position)
{
    const qreal width = m_view->frame().width();
    const UIEdgeInsets& insets = m_actionButtonInsets;
    const UIImage normal =
        record.colorImage.resizableImageWithCapInsets(UIEdgeInsets{0, std::floor(record.colorImage.size().width() / 2), 0, 0});
    const UIImage highlighted =
        imageWithColor(normal, Qt::black, QRectF(QPointF(), normal.size()), 0.1);

    auto* button = new UIButton(UIButtonType::Custom);
    button->setBackgroundImage(normal, UIControlStateFlag::Normal);
    if (!highlighted.isNull())
        button->setBackgroundImage(highlighted.resizableImageWithCapInsets(normal.capInsets()), UIControlStateFlag::Highlighted);
    if (m_cornerRadius > 0) {
        button->layer()->setCornerRadius(m_cornerRadius);
        button->layer()->setMasksToBounds(true);
    }
    button->setFrame(QRectF(insets.left + 10, m_height + insets.top, width - 20 - insets.left - insets.right, kButtonHeight));
    button->titleLabel()->setFont(m_actionButtonTitleFont);
    button->titleLabel()->setMinimumScaleFactor(0.1);
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    button->setBackgroundColor(Qt::transparent);
    button->setTag(position);
    button->setTitle(record.title, UIControlStateFlag::Normal);
    button->setAccessibleName(record.title);
    button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { buttonClicked(button); });
    button->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);

    if (!record.icon.isNull()) {
        button->layoutIfNeeded();
        const qreal side = button->titleLabel()->frame().height() + 5;
        button->setTitleEdgeInsets(UIEdgeInsets{0, side + 10, 0, 0});
        auto* icon = new UIImageView(record.icon);
        icon->setFrame(QRectF(button->titleLabel()->frame().x() - side - 10, (kButtonHeight - side) / 2, side, side));
        button->addSubview(icon);
    }
    return button;
}

void UICustomActionSheet::showInView(UIView*)
{
    if (!m_view || m_showing)
        return;
    int position = 0;
    for (const ButtonRecord& record : m_blocks) {
        m_view->addSubview(makeButton(record, ++position));
        m_height += m_actionButtonInsets.top + kButtonHeight + kButtonSpacing + m_actionButtonInsets.bottom;
    }
    auto* background = new UIImageView(sharedBackgroundImage());
    background->setContentMode(UIViewContentMode::ScaleToFill);
    background->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    background->setFrame(m_view->bounds());
    m_view->addSubview(background);
    m_view->sendSubviewToBack(background);

    UIBackgroundWindow* backdrop = UIBackgroundWindow::sharedInstance();
    backdrop->setVignetteBackground(m_vignetteBackground);
    backdrop->addToMainWindow(m_view);
    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer*) { handleViewTapped(); });
    tap->setDelegate(this);
    tap->setCancelsTouchesInView(false);
    backdrop->addGestureRecognizer(tap);

    const QRectF frame = m_view->frame();
    m_view->setFrame(QRectF(frame.x(), backdrop->frame().height(), frame.width(), m_height));
    m_showing = true;
    const QPointer<UIView> panel = m_view;
    const qreal rise = m_height;
    UIView::animate(kSlideSeconds, 0, UIViewAnimationOption::CurveEaseOut, [backdrop, panel, rise] {
        backdrop->setAlpha(1);
        if (panel)
            panel->setCenter(panel->center() - QPointF(0, rise));
    });
}

void UICustomActionSheet::buttonClicked(UIButton* button)
{
    dismissWithClickedButtonIndex(button->tag() - 1, true);
}

void UICustomActionSheet::handleViewTapped()
{
    dismissWithClickedButtonIndex(-1, true);
}

bool UICustomActionSheet::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    // The panel, its title and its buttons keep their touches: only the dimmed area closes.
    return !isInside(touch->view(), m_view);
}

void UICustomActionSheet::dismissWithClickedButtonIndex(qsizetype index, bool animated)
{
    UIBackgroundWindow* backdrop = UIBackgroundWindow::sharedInstance();
    for (UIGestureRecognizer* recognizer : backdrop->gestureRecognizers()) {
        recognizer->setDelegate(nullptr);
        backdrop->removeGestureRecognizer(recognizer);
        recognizer->deleteLater();
    }
    if (index >= 0 && index < buttonCount() && m_blocks[std::size_t(index)].block)
        m_blocks[std::size_t(index)].block();
    if (!animated || !m_view) {
        finishClosing();
        return;
    }
    const QPointer<UIView> panel = m_view;
    const QPointer<UICustomActionSheet> self(this);
    UIView::animate(
        kSlideSeconds, 0, UIViewAnimationOption::CurveEaseIn,
        [backdrop, panel] {
            if (panel)
                panel->setCenter(panel->center() + QPointF(0, panel->frame().height()));
            backdrop->reduceAlphaIfEmpty();
        },
        [self](bool) {
            if (self)
                self->finishClosing();
        });
}

void UICustomActionSheet::finishClosing()
{
    if (m_view && m_view->superview())
        UIBackgroundWindow::sharedInstance()->removeView(m_view);
    m_view = nullptr;
    if (m_showing) {
        m_showing = false;
        deleteLater();
    }
}
