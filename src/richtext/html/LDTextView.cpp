#include "richtext/html/LDTextView.h"
#include "richtext/html/detail/LDXml.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UITouch.h"

#include "platform/Bundle.h"
#include "platform/Services.h"

#include <QPainter>

namespace {

const QString kImageLinkScheme = QStringLiteral("image://");

} // namespace

LDTextView::LDTextView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
}

LDTextView* LDTextView::initWithHTML(const QString& html)
{
    auto* view = new LDTextView;
    view->setTextFrame(LDTextFrame::textFromHTML(html));
    return view;
}

LDTextView::~LDTextView()
{
    hideCopyMenu();
}

void LDTextView::setTextFrame(std::unique_ptr<LDTextFrame> frame)
{
    m_textFrame = std::move(frame);
    if (m_textFrame)
        m_textFrame->setDelegate(this);
    removeAllHighlightsLinks();
}

void LDTextView::setFontSize(qreal size)
{
    if (m_textFrame)
        m_textFrame->setFontSize(size);
}

void LDTextView::removeAllHighlightsLinks()
{
    for (UIView* highlight : std::exchange(m_linkHighlights, {})) {
        highlight->removeFromSuperview();
        delete highlight;
    }
}

void LDTextView::layOutFrameFor(qreal width) const
{
    const qreal inner = width - contentInset.left - contentInset.right;
    if (m_textFrame && m_textFrame->width() != inner)
        m_textFrame->setWidth(inner);
}

QSizeF LDTextView::sizeThatFits(const QSizeF& size) const
{
    layOutFrameFor(size.width());
    if (!m_textFrame)
        return {contentInset.left + contentInset.right, contentInset.top + contentInset.bottom};
    return {m_textFrame->width() + contentInset.left + contentInset.right,
            m_textFrame->height() + contentInset.top + contentInset.bottom};
}

void LDTextView::setFrame(const QRectF& frame)
{
    UIView::setFrame(frame);
    removeAllHighlightsLinks();
    layOutFrameFor(frame.width());
    setNeedsDisplay();
}

void LDTextView::drawRect(QPainter& painter, const QRectF& rect)
{
    UIView::drawRect(painter, rect);
    if (!m_textFrame)
        return;
    const QRectF b = bounds();
    m_textFrame->drawInRect(painter, QRectF(b.x() + contentInset.left, b.y() + contentInset.top,
                                            b.width() - contentInset.left - contentInset.right,
                                            b.height() - contentInset.top - contentInset.bottom));
}

QPointF LDTextView::framePoint(const QList<UITouch*>& touches) const
{
    const QPointF point = touches.isEmpty() ? QPointF() : touches.first()->locationInView(this);
    return point - QPointF(contentInset.left, contentInset.top);
}

void LDTextView::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    const bool taken = m_textFrame && m_textFrame->touchBeganAtPoint(framePoint(touches));
    setNeedsDisplay();
    if (taken)
        return;
    removeAllHighlightsLinks();
    UIView::touchesBegan(touches, event);
}

void LDTextView::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    const bool taken = m_textFrame && m_textFrame->touchEndedAtPoint(framePoint(touches));
    setNeedsDisplay();
    if (taken)
        return;
    removeAllHighlightsLinks();
    UIView::touchesEnded(touches, event);
}

void LDTextView::touchesMoved(const QList<UITouch*>& touches, UIEvent* event)
{
    // A finger that slides off a link lets it go: the frame reports the link released, and
    // the view takes that as no activation.
    m_touchLeavingLink = true;
    if (m_textFrame)
        m_textFrame->touchMovedAtPoint(framePoint(touches));
    m_touchLeavingLink = false;
    setNeedsDisplay();
    UIView::touchesMoved(touches, event);
}

void LDTextView::touchesCancelled(const QList<UITouch*>& touches, UIEvent* event)
{
    // The feedback views leave the screen; the list is emptied by the next removal.
    for (UIView* highlight : std::as_const(m_linkHighlights))
        highlight->removeFromSuperview();
    if (m_textFrame)
        m_textFrame->touchCancelled();
    setNeedsDisplay();
    UIView::touchesCancelled(touches, event);
}

void LDTextView::linkTouchedInRects(const LDLinkKey&, const QList<QRectF>& rects)
{
    removeAllHighlightsLinks();
    for (const QRectF& rect : rects) {
        auto* highlight = new UIView(rect.translated(contentInset.left, contentInset.top));
        highlight->setBackgroundColor(Qt::transparent);
        addSubview(highlight);
        m_linkHighlights.append(highlight);
    }
}

void LDTextView::linkTouchedUpInRects(const LDLinkKey& key, const QList<QRectF>&)
{
    removeAllHighlightsLinks();
    if (m_touchLeavingLink)
        return;
    if (!key.element) {
        if (key.url.startsWith(kImageLinkScheme) && m_delegate)
            m_delegate->didClickAtImageLink(LDTextFrame::framedName(key.url));
        return;
    }
    const std::optional<QString> href = richtext::detail::attributeOf(key.element, "href");
    if (href && m_delegate)
        m_delegate->didClickAtURLLink(*href);
}

void LDTextView::noLinkTouchedInLDTextFrame(LDTextFrame* frame)
{
    if (frame != m_textFrame.get())
        return;
    if (m_delegate)
        m_delegate->didClickAtNotLinkAreaInLDTextView(this);
    if (clickAtNotLinkArea)
        clickAtNotLinkArea(this);
}

void LDTextView::setShouldSelectText(bool shouldSelect)
{
    m_shouldSelectText = shouldSelect;
    if (m_longPress) {
        removeGestureRecognizer(m_longPress);
        m_longPress = nullptr;
    }
    if (!shouldSelect)
        return;
    m_longPress = new UILongPressGestureRecognizer([this](UIGestureRecognizer* recognizer) { handleLongPress(recognizer); });
    addGestureRecognizer(m_longPress);
}

void LDTextView::handleLongPress(UIGestureRecognizer*)
{
    if (textToSelect.isEmpty())
        return;
    removeAllHighlightsLinks();
    becomeFirstResponder();
    if (m_copyMenu || !superview())
        return;
    // The edit menu: one "copy" item above the view's frame in its superview.
    auto* menu = new UIButton(UIButtonType::Custom);
    menu->setTitle(platform::Bundle::mainBundle().localizedString(QStringLiteral("LDTextView_menu_copy"), {}, QStringLiteral("RichText")),
                   UIControlStateFlag::Normal);
    menu->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    menu->setBackgroundColor(QColor(0x20, 0x20, 0x20, 0xe6));
    menu->layer()->setCornerRadius(6);
    menu->setContentEdgeInsets({4, 12, 4, 12});
    menu->sizeToFit();
    const QRectF target = frame();
    menu->setCenter({target.center().x(), std::max(menu->frame().height() / 2, target.top() - menu->frame().height() / 2 - 4)});
    QPointer<LDTextView> self(this);
    menu->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (!self)
            return;
        self->copy();
        self->hideCopyMenu();
    });
    superview()->addSubview(menu);
    m_copyMenu = menu;
}

void LDTextView::hideCopyMenu()
{
    if (!m_copyMenu)
        return;
    m_copyMenu->removeFromSuperview();
    m_copyMenu->deleteLater();
    m_copyMenu = nullptr;
}

void LDTextView::copy()
{
    platform::Services::pasteboard()->setString(textToSelect);
}
