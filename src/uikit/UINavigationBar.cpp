#include "uikit/UINavigationBar.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/detail/BarButtonView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kNavigationBarHeight = 44;
constexpr qreal kNavigationBarMargin = 8;
constexpr qreal kNavigationBarSpacing = 6;

// The back button's chevron, drawn at the device's scale in the bar's tint.
UIImage backChevron(const QColor& color)
{
    QImage image(QSize(13, 21) * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(10.5, 2);
    path.lineTo(2, 10.5);
    path.lineTo(10.5, 19);
    painter.drawPath(path);
    painter.end();
    return UIImage(image, 2);
}

} // namespace

UINavigationBar::UINavigationBar(const QRectF& frame) : UIView(frame), m_titleLabel(new UILabel)
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(17));
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    addSubview(m_titleLabel);
}

UINavigationBar::~UINavigationBar()
{
    for (const auto& item : std::as_const(m_items))
        item->setChangeHandler({});
    // Borrowed views stay with their items.
    clearItemViews();
    if (m_titleView)
        m_titleView->removeFromSuperview();
}

void UINavigationBar::setItems(const QList<UINavigationItemPtr>& items)
{
    for (const auto& item : std::as_const(m_items))
        item->setChangeHandler({});
    m_items = items;
    // Only the top two items show anything.
    const qsizetype from = std::max<qsizetype>(0, m_items.size() - 2);
    for (qsizetype i = from; i < m_items.size(); ++i)
        m_items[i]->setChangeHandler([this] { rebuild(); });
    rebuild();
}

void UINavigationBar::setBarStyle(UIBarStyle style)
{
    m_barStyle = style;
    if (m_underlap)
        m_underlap->setBackgroundColor(fillColor());
    rebuild();
}

void UINavigationBar::setBarTintColor(const QColor& color)
{
    m_barTintColor = color;
    if (m_underlap)
        m_underlap->setBackgroundColor(fillColor());
    update();
}

void UINavigationBar::setBackgroundImage(const UIImage& image)
{
    m_backgroundImage = image;
    update();
}

UIView* UINavigationBar::viewForItem(const UIBarButtonItem* item) const
{
    for (const auto* list : {&m_leftViews, &m_rightViews}) {
        for (const ItemView& shown : *list) {
            if (shown.item == item)
                return shown.view;
        }
    }
    return nullptr;
}

QString UINavigationBar::titleText() const
{
    return m_titleLabel->text();
}

QString UINavigationBar::backTitle() const
{
    const UINavigationItem* below = backItem();
    if (!below)
        return {};
    if (const auto& back = below->backBarButtonItem(); back && !back->title().isEmpty())
        return back->title();
    return below->title().isEmpty() ? QStringLiteral("返回") : below->title();
}

void UINavigationBar::clearItemViews()
{
    for (auto* list : {&m_leftViews, &m_rightViews}) {
        for (const ItemView& shown : std::as_const(*list)) {
            if (shown.view == shown.item->customView())
                shown.view->removeFromSuperview(); // the item's own view goes back to it
            else
                delete shown.view;
        }
        list->clear();
    }
    delete std::exchange(m_backButton, nullptr);
}

void UINavigationBar::rebuild()
{
    clearItemViews();
    if (m_titleView && (!topItem() || topItem()->titleView() != m_titleView))
        m_titleView->removeFromSuperview();
    m_titleView.clear();

    UINavigationItem* top = topItem();
    const bool onBlack = m_barStyle == UIBarStyle::Black;
    m_titleLabel->setTextColor(onBlack ? Qt::white : Qt::black);
    m_titleLabel->setText(top ? top->title() : QString());
    if (top && top->titleView()) {
        m_titleView = top->titleView();
        addSubview(m_titleView);
    }
    m_titleLabel->setHidden(!m_titleView.isNull());
    if (!top) {
        setNeedsLayout();
        return;
    }
    auto makeViews = [&](const QList<UIBarButtonItemPtr>& items, QList<ItemView>& into) {
        for (const auto& item : items) {
            if (item->isSpace())
                continue;
            UIView* view = item->customView() ? item->customView() : detail::makeBarButtonView(item, onBlack);
            addSubview(view);
            into << ItemView{item.get(), view};
        }
    };
    makeViews(top->leftBarButtonItems(), m_leftViews);
    makeViews(top->rightBarButtonItems(), m_rightViews);
    if (m_leftViews.isEmpty() && backItem() && !top->hidesBackButton()) {
        m_backButton = new UIButton(UIButtonType::System);
        m_backButton->setTitle(backTitle(), UIControlStateFlag::Normal);
        m_backButton->titleLabel()->setFont(UIFont::systemFontOfSize(17));
        const QColor tint = onBlack ? QColor(Qt::white) : tintColor();
        m_backButton->setTintColor(tint);
        m_backButton->setImage(backChevron(tint), UIControlStateFlag::Normal);
        m_backButton->setTitleEdgeInsets(UIEdgeInsets{0, 6, 0, 0});
        m_backButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
            if (m_backAction)
                m_backAction();
        });
        addSubview(m_backButton);
    }
    setNeedsLayout();
    update();
}

QSizeF UINavigationBar::sizeThatFits(const QSizeF& size) const
{
    return QSizeF(size.width() > 0 ? size.width() : bounds().width(), kNavigationBarHeight);
}

void UINavigationBar::layoutSubviews()
{
    const QRectF b = bounds();
    auto widthOf = [](UIView* view, const UIBarButtonItem* item) {
        if (item->width() > 0)
            return item->width();
        if (view == item->customView())
            return view->bounds().width();
        return view->sizeThatFits(QSizeF()).width();
    };
    // Buttons take the bar's height; custom views keep their own, centred.
    auto place = [&](UIView* view, qreal x, qreal w, bool ownHeight) {
        const qreal h = ownHeight ? view->bounds().height() : b.height();
        view->setFrame(QRectF(x, b.top() + (b.height() - h) / 2, w, h));
    };
    qreal left = b.left() + kNavigationBarMargin;
    if (m_backButton) {
        const qreal w = std::min(m_backButton->sizeThatFits(QSizeF()).width() + 6, b.width() / 3);
        place(m_backButton, left, w, false);
        left += w + kNavigationBarSpacing;
    }
    for (const ItemView& shown : std::as_const(m_leftViews)) {
        const qreal w = widthOf(shown.view, shown.item);
        place(shown.view, left, w, shown.view == shown.item->customView());
        left += w + kNavigationBarSpacing;
    }
    qreal right = b.right() - kNavigationBarMargin;
    for (const ItemView& shown : std::as_const(m_rightViews)) {
        const qreal w = widthOf(shown.view, shown.item);
        right -= w;
        place(shown.view, right, w, shown.view == shown.item->customView());
        right -= kNavigationBarSpacing;
    }
    // The title stays centred on the bar as long as it fits between the buttons.
    const qreal side = std::max(left - b.left(), b.right() - right);
    const QRectF titleRect(b.left() + side, b.top(), std::max<qreal>(0, b.width() - 2 * side), b.height());
    if (m_titleView) {
        const QSizeF size = m_titleView->bounds().size().boundedTo(titleRect.size());
        m_titleView->setFrame(QRectF(titleRect.center().x() - size.width() / 2, titleRect.center().y() - size.height() / 2,
                                     size.width(), size.height()));
    }
    m_titleLabel->setFrame(titleRect);
}

QColor UINavigationBar::fillColor() const
{
    if (m_barTintColor.isValid())
        return m_barTintColor;
    return m_barStyle == UIBarStyle::Black ? QColor(20, 20, 20) : QColor(247, 247, 247);
}

void UINavigationBar::setStatusBarUnderlap(qreal height)
{
    if (height <= 0) {
        delete std::exchange(m_underlap, nullptr);
        return;
    }
    if (!m_underlap) {
        m_underlap = new UIView;
        m_underlap->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
        addSubview(m_underlap);
    }
    m_underlap->setFrame(QRectF(0, -height, bounds().width(), height));
    m_underlap->setBackgroundColor(fillColor());
}

void UINavigationBar::drawRect(QPainter& painter, const QRectF& rect)
{
    if (!m_backgroundImage.isNull()) {
        m_backgroundImage.drawInRect(painter, bounds());
        return;
    }
    painter.fillRect(rect, fillColor());
    const QRectF b = bounds();
    painter.fillRect(QRectF(b.left(), b.bottom() - 0.5, b.width(), 0.5), QColor(0, 0, 0, 76));
}
