#pragma once

#include "richtext/html/LDTextLine.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class LDTextFrame;
struct _xmlDoc;

// Hears about touches on a frame's links. Every operation is optional: `operations()` says
// which ones the delegate answers, and the frame's answers depend on it, as a touch that ends
// off every link is taken only by a delegate that hears about it.
class LDTextFrameDelegate {
public:
    enum Operation { LinkTouchedIn = 1, LinkTouchedUp = 2, NoLinkTouched = 4 };
    virtual ~LDTextFrameDelegate() = default;
    virtual int operations() const = 0;
    virtual void linkTouchedInRects(const LDLinkKey&, const QList<QRectF>&) {}
    virtual void linkTouchedUpInRects(const LDLinkKey&, const QList<QRectF>&) {}
    virtual void noLinkTouchedInLDTextFrame(LDTextFrame*) {}
};

// Lays a small subset of HTML out into lines of pieces for one width: text in four faces of the
// system family, inline pictures (smileys, chat thumbnails, resource images), short-link buttons
// and block-quote rules; records the rectangles of its links, draws itself and follows one touch
// over its links. Its own engine: libxml2's HTML parser, pieces measured one line at a time.
//
// Make it, set every option, then setWidth() lays it out; each layout starts afresh. Main thread.
class LDTextFrame {
public:
    static constexpr qint64 kNoTextLengthLimit = 2147483647;

    LDTextFrame();
    // Parses the HTML (the frame owns the parsed document).
    explicit LDTextFrame(const QString& html);
    // Lays out a node of someone else's document (not owned; it must outlive the frame).
    explicit LDTextFrame(_xmlNode* node);
    static std::unique_ptr<LDTextFrame> textFromHTML(const QString& html) { return std::make_unique<LDTextFrame>(html); }
    ~LDTextFrame();
    LDTextFrame(const LDTextFrame&) = delete;
    LDTextFrame& operator=(const LDTextFrame&) = delete;

    // Options; the layout ones take effect at the next setWidth().
    std::optional<qint64> textLengthLimit() const { return m_textLengthLimit; }
    void setTextLengthLimit(std::optional<qint64> limit) { m_textLengthLimit = limit; }
    qreal fontSize() const;
    void setFontSize(qreal size) { m_fontSize = size; }
    QColor textColor = QColor(144, 127, 111);
    QColor linkColor = QColor(0, 112, 191);
    bool isShortLink = false;
    bool singleLine = false;
    bool isArticle = false;
    // When not 0, height() counts only this many lines.
    quint64 linesLimit = 0;
    // When both sides are set, the largest size of an ordinary smiley.
    QSizeF smileySize;
    bool indented = false;
    // Stored only.
    qreal maxValue = 0;
    qreal maxWidth = 0;
    qreal isSendOut = 0;
    QString regularFontName = QStringLiteral("Helvetica");
    QString boldFontName = QStringLiteral("Helvetica-Bold");
    QString italicFontName = QStringLiteral("Helvetica-Oblique");
    QString boldItalicFontName = QStringLiteral("Helvetica-BoldOblique");

    LDTextFrameDelegate* delegate() const { return m_delegate; }
    // Not owned: clear it before the delegate goes.
    void setDelegate(LDTextFrameDelegate* delegate) { m_delegate = delegate; }

    // Lays everything out for the width.
    void setWidth(qreal width);
    qreal width() const { return m_width; }
    qreal height() const;
    // The width a one-line text uses; the layout width otherwise.
    qreal properWidth() const;
    const std::vector<std::unique_ptr<LDTextLine>>& lines() const { return m_lines; }
    LDTextLine* currentLine() const { return m_lines.empty() ? nullptr : m_lines.back().get(); }
    const QList<std::pair<LDLinkKey, QList<QRectF>>>& links() const { return m_links; }
    qint64 textLengthCount() const { return m_textLengthCount; }
    const _xmlNode* node() const { return m_node; }

    void drawInRect(QPainter& painter, const QRectF& rect) const;

    // The picture of an image source; null when there is none.
    UIImage imageForURL(const QString& url) const;

    // One touch over the links, in frame coordinates.
    bool touchBeganAtPoint(const QPointF& point);
    bool touchMovedAtPoint(const QPointF& point);
    bool touchEndedAtPoint(const QPointF& point);
    void touchCancelled();
    void refreshButtonNodeState(bool pressed);
    const LDLinkKey& touchingLink() const { return m_touchingLink; }

    // A URL's last path component less the two characters framing it at each end
    // ("image://{:name:}" -> "name"; "smiley://<:12:>" -> "12").
    static QString framedName(const QString& url);

    // The faces, all at fontSize(): attribute bits 1 bold, 2 italic (4, a link, changes none).
    enum Attribute { Bold = 1, Italic = 2, InLink = 4 };
    QFont fontWithAttributes(int attributes) const;

protected:
    // The building steps of the layout.
    void layoutNode(const _xmlNode* node, int attributes, const _xmlNode* linkTarget);
    void pushText(const QString& text, const QFont& font, const _xmlNode* linkTarget);
    QString pushImage(const _xmlNode* element, const _xmlNode* linkTarget);
    void pushBlockBorder();
    void pushNewline();
    void pushNewline(std::unique_ptr<LDTextLine> line);
    void setCurrentLine(std::unique_ptr<LDTextLine> line);
    void addLink(const LDLinkKey& key, const QRectF& rect);
    void layoutLinksInCurrentLine();
    QString stripWhitespace(const char* text);

private:
    void layoutText(const _xmlNode* textNode, const QFont& font, const _xmlNode* linkTarget);
    void layoutBlockQuote(const _xmlNode* element, int attributes, const _xmlNode* linkTarget);
    // Records a piece's rectangle under the key at the current pen position.
    void recordLinkRect(const LDLinkKey& key, qreal width, qreal height);
    // The length of the text's first piece that fits in `room` (at least one character on an
    // empty line, so the layout always moves on).
    qsizetype breakPoint(const QString& text, const QFont& font, qreal room) const;
    qint64 limit() const { return m_textLengthLimit.value_or(kNoTextLengthLimit); }
    const QList<QRectF>* rectsOf(const LDLinkKey& key) const;
    std::optional<LDLinkKey> linkAtPoint(const QPointF& point) const;
    void refreshTouchedNode(const LDLinkKey& key);
    // The chat thumbnail of a picture name in the cache folder; empty when there is none.
    static QString cachedThumbPath(const QString& name);


    std::optional<qint64> m_textLengthLimit;
    qint64 m_textLengthCount = 0;
    _xmlNode* m_node = nullptr;
    _xmlDoc* m_doc = nullptr; // owned when the frame parsed it
    LDLinkKey m_touchingLink;
    QList<LDLinkKey> m_linksInCurrentLine;
    qreal m_fontSize = 0;
    bool m_whitespaceNeeded = false;
    qreal m_width = 0;
    qreal m_height = 0;
    std::vector<std::unique_ptr<LDTextLine>> m_lines;
    QList<std::pair<LDLinkKey, QList<QRectF>>> m_links;
    LDTextFrameDelegate* m_delegate = nullptr; // not owned
};
