#pragma once

#include "richtext/STElement.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTextCharFormat>

#include <memory>

class QPainter;
class STDocumentView;
class STLine;

// One stretch of a line with equal attributes from one element: drawn as text, as a picture,
// or covered by a view that the document view's delegate gives for the element. `origin` is
// in the frame's bottom-up coordinates, like the line's.
class STGlyphRun {
public:
    // Makes the run kind the element asks for; null when the text carries no element.
    static std::shared_ptr<STGlyphRun> make(STLine* line, int start, int length, const QTextCharFormat& format);

    STGlyphRun(STLine* line, int start, int length, const QTextCharFormat& format, STElementAttachmentPtr attachment);
    virtual ~STGlyphRun() = default;
    STGlyphRun(const STGlyphRun&) = delete;
    STGlyphRun& operator=(const STGlyphRun&) = delete;

    STLine* line() const { return m_line; }
    const STElementAttachmentPtr& attachment() const { return m_attachment; }
    STElementPtr element() const { return m_attachment->originElement(); }
    QPointF origin() const { return m_origin; }
    qreal ascent() const { return m_ascent; }
    qreal descent() const { return m_descent; }
    qreal leading() const { return m_leading; }
    QSizeF size() const { return m_size; }
    const QTextCharFormat& format() const { return m_format; }
    // Positions in the laid-out text of the line.
    int start() const { return m_start; }
    int length() const { return m_length; }

    // The run's box in the coordinates of a view `viewHeight` high whose bottom is the
    // frame's bottom.
    QRectF boxInView(qreal viewHeight) const;

    // Draws the run and asks for the view over it, as its kind does.
    virtual void renderInView(STDocumentView* view, QPainter& painter);

protected:
    // Draws the run's glyphs in its colour and decorations.
    void drawGlyphs(STDocumentView* view, QPainter& painter) const;

private:
    STLine* m_line; // not owned: the line owns its runs
    int m_start;
    int m_length;
    QTextCharFormat m_format;
    STElementAttachmentPtr m_attachment;
    QPointF m_origin;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    qreal m_leading = 0;
    QSizeF m_size;
};

using STWeiboTextGlyphRun = STGlyphRun;

// Text with found links: each link piece gets a view (its box rounded outwards).
class STTextGlyphRun : public STGlyphRun {
public:
    using STGlyphRun::STGlyphRun;
    void renderInView(STDocumentView* view, QPainter& painter) override;
};

// A link element: the view stands in its place and shows it.
class STLinkGlyphRun : public STGlyphRun {
public:
    using STGlyphRun::STGlyphRun;
    void renderInView(STDocumentView* view, QPainter& painter) override;
};

// A topic or a mentioned user: drawn, with a view over it.
class STTopicGlyghRun : public STGlyphRun {
public:
    using STGlyphRun::STGlyphRun;
    void renderInView(STDocumentView* view, QPainter& painter) override;
};
using STAtFriendGlyphRun = STTopicGlyghRun;

// A smiley: a still one is drawn, an animated one is shown by a view.
class STFaceGlyphRun : public STGlyphRun {
public:
    using STGlyphRun::STGlyphRun;
    void renderInView(STDocumentView* view, QPainter& painter) override;
};

// A picture: always shown by a view.
class STImageGlyphRun : public STGlyphRun {
public:
    using STGlyphRun::STGlyphRun;
    void renderInView(STDocumentView* view, QPainter& painter) override;
};
