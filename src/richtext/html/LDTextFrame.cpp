#include "richtext/html/LDTextFrame.h"

#include "uikit/UIFont.h"

#include <QPainter>

#include <libxml/HTMLparser.h>

namespace {

constexpr qreal kDefaultFontSize = 12;

// libxml2's HTML parser quiet (no error or warning reports), and never fetching anything a
// document names: the HTML comes from messages and servers.
constexpr int kParseOptions = HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;

} // namespace

LDTextFrame::LDTextFrame() = default;

LDTextFrame::LDTextFrame(const QString& html)
{
    const QByteArray utf8 = html.toUtf8();
    m_doc = htmlReadDoc(reinterpret_cast<const xmlChar*>(utf8.constData()), "", "UTF-8", kParseOptions);
    m_node = reinterpret_cast<xmlNode*>(m_doc);
}

LDTextFrame::LDTextFrame(xmlNode* node) : m_node(node) {}

LDTextFrame::~LDTextFrame()
{
    // The lines point at nodes of the document.
    m_lines.clear();
    if (m_doc)
        xmlFreeDoc(m_doc);
}

qreal LDTextFrame::fontSize() const
{
    return m_fontSize > 0 ? m_fontSize : kDefaultFontSize;
}

QFont LDTextFrame::fontWithAttributes(int attributes) const
{
    // The Helvetica faces show in the system family, which covers Chinese.
    QFont font = UIFont::systemFontOfSize(fontSize());
    font.setBold(attributes & Bold);
    font.setItalic(attributes & Italic);
    return font;
}

qreal LDTextFrame::height() const
{
    if (singleLine)
        return m_lines.empty() ? 0 : m_lines.front()->getHeight();
    if (linesLimit != 0 && !m_lines.empty()) {
        qreal sum = 0;
        for (size_t i = 0; i < m_lines.size() && i < linesLimit; ++i)
            sum += m_lines[i]->getHeight();
        return sum;
    }
    return m_height;
}

qreal LDTextFrame::properWidth() const
{
    if (m_lines.size() == 1)
        return m_lines.front()->width() - m_lines.front()->widthRemaining();
    return m_width;
}

void LDTextFrame::drawInRect(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    for (const auto& line : m_lines) {
        if (line->y > rect.height())
            break;
        line->drawAtPoint(painter, QPointF(rect.x(), rect.y() + line->y), textColor, linkColor);
        if (singleLine)
            break;
    }
    painter.restore();
}

const QList<QRectF>* LDTextFrame::rectsOf(const LDLinkKey& key) const
{
    for (const auto& [linkKey, rects] : m_links) {
        if (linkKey == key)
            return &rects;
    }
    return nullptr;
}

std::optional<LDLinkKey> LDTextFrame::linkAtPoint(const QPointF& point) const
{
    for (const auto& [key, rects] : m_links) {
        for (const QRectF& rect : rects) {
            if (rect.contains(point))
                return key;
        }
    }
    return std::nullopt;
}

bool LDTextFrame::touchBeganAtPoint(const QPointF& point)
{
    const std::optional<LDLinkKey> hit = linkAtPoint(point);
    if (!hit)
        return m_delegate && (m_delegate->operations() & LDTextFrameDelegate::NoLinkTouched);
    m_touchingLink = *hit;
    refreshButtonNodeState(true);
    if (m_delegate && (m_delegate->operations() & LDTextFrameDelegate::LinkTouchedIn))
        m_delegate->linkTouchedInRects(m_touchingLink, *rectsOf(m_touchingLink));
    return true;
}

bool LDTextFrame::touchMovedAtPoint(const QPointF& point)
{
    const QList<QRectF>* rects = m_touchingLink.isEmpty() ? nullptr : rectsOf(m_touchingLink);
    if (!rects)
        return false;
    for (const QRectF& rect : *rects) {
        if (rect.contains(point))
            return false;
    }
    if (m_delegate && (m_delegate->operations() & LDTextFrameDelegate::LinkTouchedUp)) {
        refreshButtonNodeState(false);
        m_delegate->linkTouchedUpInRects(m_touchingLink, *rects);
    }
    m_touchingLink = {};
    return true;
}

bool LDTextFrame::touchEndedAtPoint(const QPointF& point)
{
    const QList<QRectF>* rects = m_touchingLink.isEmpty() ? nullptr : rectsOf(m_touchingLink);
    const bool inside = rects && std::any_of(rects->begin(), rects->end(), [&](const QRectF& r) { return r.contains(point); });
    if (inside) {
        const LDLinkKey key = std::exchange(m_touchingLink, {});
        if (m_delegate && (m_delegate->operations() & LDTextFrameDelegate::LinkTouchedUp)) {
            refreshTouchedNode(key);
            m_delegate->linkTouchedUpInRects(key, *rects);
        }
        return true;
    }
    m_touchingLink = {};
    if (m_delegate && (m_delegate->operations() & LDTextFrameDelegate::NoLinkTouched)) {
        m_delegate->noLinkTouchedInLDTextFrame(this);
        return true;
    }
    return false;
}

void LDTextFrame::touchCancelled()
{
    refreshButtonNodeState(false);
    m_touchingLink = {};
}

void LDTextFrame::refreshButtonNodeState(bool pressed)
{
    if (m_touchingLink.isEmpty())
        return;
    for (const auto& line : m_lines) {
        for (const auto& node : line->stack) {
            if (auto* button = dynamic_cast<LDButtonNode*>(node.get()); button && button->src == m_touchingLink) {
                button->isTouch = pressed;
                return;
            }
        }
    }
}

// The first piece of the link: a button is released; a linked picture shows the thumbnail the
// cache holds now.
void LDTextFrame::refreshTouchedNode(const LDLinkKey& key)
{
    for (const auto& line : m_lines) {
        for (const auto& node : line->stack) {
            if (!(node->src == key))
                continue;
            if (auto* button = dynamic_cast<LDButtonNode*>(node.get())) {
                button->isTouch = false;
                return;
            }
            const QString name = framedName(key.url);
            if (auto* picture = dynamic_cast<LDImageNode*>(node.get());
                picture && !name.isEmpty() && name != u"set_secretLove_demo.png") {
                const QString path = cachedThumbPath(name);
                picture->image = path.isEmpty() ? UIImage::imageNamed(QStringLiteral("pic_start.png"))
                                                : UIImage::imageWithContentsOfFile(path);
            }
            return;
        }
    }
}
