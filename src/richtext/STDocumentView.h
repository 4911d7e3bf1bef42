#pragma once

#include "richtext/STDocument.h"

#include "uikit/UIView.h"

#include <QTransform>

// Gives the views placed over the runs that need them: links, topics, mentioned users,
// pictures and animated smileys. Typically the cell that shows the document.
class STDocumentViewDelegate {
public:
    virtual ~STDocumentViewDelegate() = default;
    // A view to place over the element's run (the view then belongs to the document view), or
    // none.
    virtual UIView* viewForElement(const STElementPtr&) { return nullptr; }
};

// Draws a built document and places the delegate's views over its interactive runs.
//
// The first drawing pass after the document, the delegate or the view's size changed first
// queues the removal of the views placed before, then queues one placement per run that wants a
// view, all on the main queue; so once the queue has run, the views are those of the last such
// pass. Other passes only draw. A link that wraps gets one view per piece.
class STDocumentView : public UIView {
public:
    explicit STDocumentView(const QRectF& frame = QRectF());

    const STDocumentPtr& document() const { return m_document; }
    void setDocument(STDocumentPtr document);
    STDocumentViewDelegate* delegate() const { return m_delegate; }
    // Not owned: clear it before the delegate goes.
    void setDelegate(STDocumentViewDelegate* delegate);

    void drawRect(QPainter& painter, const QRectF& rect) override;
    // From the frame's bottom-up coordinates to the view's.
    QTransform transformForCoreText() const;

    // Queues asking the delegate for the element's view and placing it at `box`; `redraw` asks
    // the placed view to draw again. For the glyph runs; only in a placing pass.
    void placeViewForElement(const STElementPtr& element, const QRectF& box, bool redraw);

private:
    void removePlacedViews();

    STDocumentPtr m_document;
    // The placed views are not those of the document and the delegate (set since), or were
    // placed for another size.
    bool m_viewsStale = true;
    QSizeF m_placedSize;
    bool m_placing = false; // inside a drawing pass that places
    STDocumentViewDelegate* m_delegate = nullptr; // not owned
};
