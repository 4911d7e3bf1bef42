#pragma once

#include "uikit/UIImage.h"

#include <QColor>
#include <QFont>
#include <QString>


class QPainter;
// libxml2's node, kept out of this header.
struct _xmlNode;

// What a piece of an HTML text frame stands for when it is touched: the `a` element around it
// (the same element, by identity) or, for a linked picture, its source URL (by text).
struct LDLinkKey {
    const _xmlNode* element = nullptr;
    QString url;

    bool isEmpty() const { return !element && url.isEmpty(); }
    bool operator==(const LDLinkKey& other) const
    {
        return element ? element == other.element : (!other.element && url == other.url);
    }
};

// One drawable piece of a line of an HTML text frame.
class LDNode {
public:
    virtual ~LDNode() = default;
    virtual qreal width() const { return 0; }
    virtual qreal height() const { return 0; }
    // Draws the piece with its top-left corner at `point`.
    virtual void drawAtPoint(QPainter&, const QPointF&) const {}

    // A text piece with it set is drawn in the link colour.
    bool link = false;
    LDLinkKey src;
};

// A run of text in one font, measured when made.
class LDTextNode : public LDNode {
public:
    LDTextNode(QString text, QFont font, bool link);
    qreal width() const override { return m_width; }
    qreal height() const override { return m_height; }
    void drawAtPoint(QPainter& painter, const QPointF& point) const override;

    const QString& text() const { return m_text; }
    const QFont& font() const { return m_font; }

private:
    qreal m_width;
    qreal m_height;
    QString m_text;
    QFont m_font;
};

// A picture scaled into whole points.
class LDImageNode : public LDNode {
public:
    explicit LDImageNode(UIImage image);
    qreal width() const override { return qreal(imageWidth); }
    qreal height() const override { return qreal(imageHeight); }
    void drawAtPoint(QPainter& painter, const QPointF& point) const override;

    qint64 imageWidth;
    qint64 imageHeight;
    UIImage image;
};

// The short-link button standing for a run that holds a web address: a pill with the title,
// pressed while its link is touched.
class LDButtonNode : public LDNode {
public:
    LDButtonNode(QString title, QFont font, bool link);
    qreal width() const override { return buttonWidth; }
    qreal height() const override { return buttonHeight; }
    void drawAtPoint(QPainter& painter, const QPointF& point) const override;

    // The pill at scale 1 (the pictures are drawn at half their pixel size).
    UIImage createButtonImage(bool pressed) const;

    bool isTouch = false;
    QString title;
    QFont font; // kept; the pill's title has a font of its own
    qreal buttonWidth = 0;
    qreal buttonHeight = 0;
    UIImage buttonSelectImage;
    UIImage buttonUnselectImage;
};
