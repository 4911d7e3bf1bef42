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
    if (!m_document || !m_document->frame())
        return;
    for (const std::shared_ptr<STLine>& line : m_document->frame()->lines()) {
        for (const std::shared_ptr<STGlyphRun>& run : line->glyphRuns())
            run->renderInView(this, painter);
    }
}

QTransform STDocumentView::transformForCoreText() const
{
    return QTransform::fromTranslate(0, bounds().height()).scale(1, -1);
}

void STDocumentView::placeViewForElement(const STElementPtr& element, const QRectF& box, bool redraw)
{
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
