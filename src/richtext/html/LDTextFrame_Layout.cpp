// The layout of an HTML text frame: the tree walk, text runs and their line breaks, lines and
// block quotes, and the link rectangles.
#include "richtext/html/LDTextFrame.h"
#include "richtext/html/detail/LDXml.h"

#include "foundation/UrlEntityExtractor.h"

#include "platform/Bundle.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

namespace {

const QString kRichTextTable = QStringLiteral("RichText");
constexpr qreal kLinkRectOutset = 2;

bool isElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && node->name && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

// The start of the grapheme that holds `index` (or `index` at the end).
qsizetype graphemeStart(const QString& text, qsizetype index)
{
    if (index >= text.size())
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(index);
    if (finder.isAtBoundary())
        return index;
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? 0 : previous;
}

// The end of the graphemes covering the first `units` UTF-16 units.
qsizetype graphemesCovering(const QString& text, qsizetype units)
{
    if (units <= 0)
        return 0;
    if (units >= text.size())
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(units);
    if (finder.isAtBoundary())
        return units;
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? text.size() : next;
}

} // namespace

void LDTextFrame::setWidth(qreal width)
{
    m_textLengthCount = 0;
    m_links.clear();
    m_lines.clear();
    m_linksInCurrentLine.clear();
    m_width = width;
    setCurrentLine(std::make_unique<LDTextLine>(m_width));
    if (m_node)
        layoutNode(m_node, 0, nullptr);
    if (isArticle) {
        QFont italic = fontWithAttributes(Italic);
        if (fontSize() - 1 > 0)
            italic.setPixelSize(std::max(1, int(std::lround(fontSize() - 1))));
        pushText(platform::Bundle::mainBundle().localizedString(QStringLiteral("LDTextFrame_push_text_continue_reading"), {}, kRichTextTable),
                 italic, nullptr);
    }
    m_height = currentLine()->y + currentLine()->height();
    layoutLinksInCurrentLine();
}

void LDTextFrame::layoutNode(const xmlNode* node, int attributes, const xmlNode* linkTarget)
{
    for (; node; node = node->next) {
        if (m_textLengthCount >= limit())
            return;
        if (node->type == XML_TEXT_NODE) {
            layoutText(node, fontWithAttributes(attributes), linkTarget);
        } else if (isElement(node, "b")) {
            layoutNode(node->children, attributes | Bold, linkTarget);
        } else if (isElement(node, "i")) {
            layoutNode(node->children, attributes | Italic, linkTarget);
        } else if (isElement(node, "a")) {
            layoutNode(node->children, attributes | InLink, node);
        } else if (isElement(node, "br")) {
            pushNewline();
            m_whitespaceNeeded = false;
            layoutNode(node->children, attributes, linkTarget);
        } else if (isElement(node, "h4")) {
            layoutNode(node->children, attributes | Bold | Italic, linkTarget);
            pushNewline();
            m_whitespaceNeeded = false;
        } else if (isElement(node, "div") && richtext::detail::attributeOf(node, "class") == u"bbc-block") {
            layoutBlockQuote(node, attributes, linkTarget);
            m_whitespaceNeeded = false;
        } else if (isElement(node, "img")) {
            const QString replacement = pushImage(node, linkTarget);
            if (!replacement.isEmpty()) {
                pushText(replacement, fontWithAttributes(attributes), linkTarget);
                m_textLengthCount += 1;
            }
            if (m_textLengthCount >= limit())
                return;
            layoutNode(node->children, attributes, linkTarget);
        } else if (node->type == XML_ELEMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE || node->type == XML_DOCUMENT_NODE) {
            layoutNode(node->children, attributes, linkTarget);
        }
    }
}

QString LDTextFrame::stripWhitespace(const char* text)
{
    QByteArray kept;
    for (const char* c = text; c && *c; ++c) {
        if (*c == '\t' || *c == '\n' || *c == ' ') {
            if (m_whitespaceNeeded)
                kept.append(' ');
            m_whitespaceNeeded = false;
        } else {
            kept.append(*c);
            m_whitespaceNeeded = true;
        }
    }
    return QString::fromUtf8(kept);
}

void LDTextFrame::layoutText(const xmlNode* textNode, const QFont& font, const xmlNode* linkTarget)
{
    const QString text = stripWhitespace(reinterpret_cast<const char*>(textNode->content));
    const QStringList parts = text.split(u'\r');
    const bool severalParts = parts.size() >= 2;
    for (QString part : parts) {
        const qint64 budget = limit() - m_textLengthCount;
        if (part.size() > budget) {
            if (linkTarget && part.startsWith(u'@')) {
                // A mention is laid out whole.
                m_textLengthCount += budget;
            } else {
                part.truncate(graphemesCovering(part, budget));
                m_textLengthCount += part.size();
            }
            pushText(part, font, linkTarget);
            if (severalParts)
                pushNewline();
            return;
        }
        m_textLengthCount += part.size();
        pushText(part, font, linkTarget);
        if (severalParts)
            pushNewline();
        if (m_textLengthCount == limit())
            return;
    }
}

void LDTextFrame::recordLinkRect(const LDLinkKey& key, qreal width, qreal height)
{
    const LDTextLine* line = currentLine();
    const qreal x = line->width() - line->widthRemaining() - kLinkRectOutset + (line->indented ? LDTextLine::kIndent : 0);
    addLink(key, QRectF(x, line->y, width + 2 * kLinkRectOutset, height));
}

void LDTextFrame::pushText(const QString& input, const QFont& font, const xmlNode* linkTarget)
{
    const LDLinkKey key{linkTarget, {}};
    QString text = input;
    while (true) {
        if (isShortLink && !foundation::extractUrlEntities(text).isEmpty()) {
            auto button = std::make_unique<LDButtonNode>(
                platform::Bundle::mainBundle().localizedString(QStringLiteral("LDTextFrame_lb_Text_ShortLink"), {}, kRichTextTable),
                font, linkTarget != nullptr);
            button->src = key;
            if (button->width() > currentLine()->widthRemaining())
                pushNewline();
            if (linkTarget)
                recordLinkRect(key, button->width(), button->height());
            const qreal height = button->height();
            currentLine()->addNode(std::move(button), height);
            return;
        }
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= currentLine()->widthRemaining()) {
            auto node = std::make_unique<LDTextNode>(text, font, linkTarget != nullptr);
            node->src = key;
            if (linkTarget)
                recordLinkRect(key, node->width(), node->height());
            const qreal height = node->height();
            currentLine()->addNode(std::move(node), height);
            return;
        }
        const qsizetype lineBreak = text.indexOf(u'\n');
        if (lineBreak >= 0 && lineBreak < text.size() - 1) {
            pushText(text.left(lineBreak + 1), font, linkTarget);
            text = text.mid(lineBreak + 1);
            continue;
        }
        // A fresh line would be no wider than an empty one.
        if (currentLine()->widthRemaining() < fontSize() && !currentLine()->stack.empty())
            pushNewline();
        if (metrics.horizontalAdvance(text) <= currentLine()->widthRemaining())
            continue;
        const qsizetype cut = breakPoint(text, font, currentLine()->widthRemaining());
        auto node = std::make_unique<LDTextNode>(text.left(cut), font, linkTarget != nullptr);
        node->src = key;
        if (linkTarget)
            recordLinkRect(key, node->width(), node->height());
        const qreal height = node->height();
        currentLine()->addNode(std::move(node), height);
        if (cut >= text.size())
            return;
        pushNewline();
        text = text.mid(cut);
    }
}

qsizetype LDTextFrame::breakPoint(const QString& text, const QFont& font, qreal room) const
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::max<qreal>(0, room));
    layout.endLayout();
    qsizetype cut = graphemeStart(text, line.textLength());
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text.left(cut)) > room && room > 0) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        qsizetype accepted = 0;
        for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
            if (std::floor(metrics.horizontalAdvance(text.left(next))) > room)
                break;
            accepted = next;
        }
        cut = std::min(cut, accepted);
    }
    // A grapheme wider than a whole line stands alone on its line rather than stopping the
    // layout from moving on.
    if (cut == 0 && currentLine()->stack.empty()) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        cut = std::max<qsizetype>(1, graphemes.toNextBoundary());
    }
    return cut;
}

void LDTextFrame::pushNewline()
{
    layoutLinksInCurrentLine();
    pushNewline(std::make_unique<LDTextLine>(m_width));
}

void LDTextFrame::pushNewline(std::unique_ptr<LDTextLine> line)
{
    line->indented = indented;
    if (LDTextLine* current = currentLine(); current && current->height() == 0)
        current->storedHeight = fontSize();
    setCurrentLine(std::move(line));
}

void LDTextFrame::setCurrentLine(std::unique_ptr<LDTextLine> line)
{
    const LDTextLine* current = currentLine();
    line->y = current ? current->y + current->height() : 0;
    m_lines.push_back(std::move(line));
}

void LDTextFrame::pushBlockBorder()
{
    pushNewline(std::make_unique<LDBlockBorder>(m_width));
}

void LDTextFrame::layoutBlockQuote(const xmlNode* element, int attributes, const xmlNode* linkTarget)
{
    pushBlockBorder();
    indented = true;
    pushNewline();
    layoutNode(element->children, attributes, linkTarget);
    indented = false;
    // The line the quote's content left open goes only when it holds nothing: a quote that
    // ends in text keeps its last line.
    if (m_lines.size() > 1 && m_lines.back()->stack.empty())
        m_lines.pop_back();
    pushBlockBorder();
    pushNewline();
}

void LDTextFrame::addLink(const LDLinkKey& key, const QRectF& rect)
{
    auto found = std::find_if(m_links.begin(), m_links.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == m_links.end())
        m_links.append({key, {rect}});
    else
        found->second.append(rect);
    m_linksInCurrentLine.append(key);
}

void LDTextFrame::layoutLinksInCurrentLine()
{
    const LDTextLine* line = currentLine();
    for (const LDLinkKey& key : std::as_const(m_linksInCurrentLine)) {
        for (auto& [linkKey, rects] : m_links) {
            if (!(linkKey == key))
                continue;
            for (QRectF& rect : rects) {
                if (std::floor(rect.top()) == std::floor(line->y) && rect.height() < line->height())
                    rect.translate(0, (line->height() - rect.height()) / 2);
            }
        }
    }
    m_linksInCurrentLine.clear();
}
