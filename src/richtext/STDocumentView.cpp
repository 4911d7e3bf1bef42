#include "richtext/STDocumentView.h"

#include "richtext/STFrame.h"
#include "richtext/STGlyphRun.h"

#include "foundation/dispatch/CountedDispatch.h"

#include <QPainter>
#include <QPointer>

STDocumentView::STDocumentView(const QRectF& frame) : UIView(frame)
{
    setOpaque(false);
}

void STDocumentView::drawRect(QPainter& painter, const QRectF& rect)
{
    UIView::drawRect(painter, rect);
    // The views over the runs follow the layout, not the paint: placing them repaints this view,
    // so placing on every paint would never end.
    m_placing = m_viewsStale || m_placedSize != bounds().size();
    if (m_placing) {
        m_viewsStale = false;
        m_placedSize = bounds().size();
        removePlacedViews();
    }
    if (m_document && m_document->frame()) {
        for (const std::shared_ptr<STLine>& line : m_document->frame()->lines()) {
            for (const std::shared_ptr<STGlyphRun>& run : line->glyphRuns())
                run->renderInView(this, painter);
        }
    }
    m_placing = false;
}

void STDocumentView::setDocument(STDocumentPtr document)
{
    m_document = std::move(document);
    // Even the same document, which may have been laid out again, gets its views anew.
    m_viewsStale = true;
    setNeedsDisplay();
}

void STDocumentView::setDelegate(STDocumentViewDelegate* delegate)
{
    m_delegate = delegate;
    // A new delegate gives its own views at the next paint.
    m_viewsStale = true;
    setNeedsDisplay();
}

void STDocumentView::removePlacedViews()
{
    QPointer<STDocumentView> self(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [self] {
        if (!self)
            return;
        const QList<UIView*> placed = self->subviews();
        for (UIView* view : placed) {
            view->removeFromSuperview();
            view->deleteLater();
        }
    });
}

QTransform STDocumentView::transformForCoreText() const
{
    return QTransform::fromTranslate(0, bounds().height()).scale(1, -1);
}

void STDocumentView::placeViewForElement(const STElementPtr& element, const QRectF& box, bool redraw)
{
    if (!m_placing)
        return;
    QPointer<STDocumentView> self(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [self, element, box, redraw] {
        if (!self || !self->m_delegate)
            return;
        UIView* view = self->m_delegate->viewForElement(element);
        if (!view)
            return;
        view->setFrame(box);
        self->addSubview(view);
        if (redraw)
            view->setNeedsDisplay();
    });
}
