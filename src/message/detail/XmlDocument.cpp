#include "message/detail/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace message_xml {

namespace {

QString fromXmlChars(const xmlChar* chars)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(chars));
}

const xmlChar* toXmlChars(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// The text of the node's text and CDATA descendants, in document order. An entity reference
// stays out: its replacement comes from the document's own declarations, which a peer writes.
void appendText(const xmlNode* node, QString& text)
{
    for (const xmlNode* child = node->children; child; child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            text += fromXmlChars(child->content);
            break;
        case XML_ELEMENT_NODE:
            appendText(child, text);
            break;
        default:
            break;
        }
    }
}

} // namespace

XmlElement XmlElement::child(const char* name) const
{
    if (!m_node)
        return {};
    for (xmlNodePtr node = m_node->children; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, toXmlChars(name)))
            return XmlElement(m_document, node);
    }
    return {};
}

QString XmlElement::text() const
{
    if (!m_node)
        return {};
    if (m_node->type == XML_TEXT_NODE || m_node->type == XML_CDATA_SECTION_NODE)
        return fromXmlChars(m_node->content);
    QString text = QStringLiteral("");
    appendText(m_node, text);
    return text;
}

QString XmlElement::attribute(const char* name) const
{
    if (!m_node)
        return {};
    // Read from the attribute's own nodes rather than through xmlGetProp(), which expands the
    // document's declared entities and supplies defaults from its DTD: a peer's declarations
    // must not make values up. Character and predefined references are text already.
    for (const xmlAttr* attr = m_node->properties; attr; attr = attr->next) {
        if (attr->ns || !xmlStrEqual(attr->name, toXmlChars(name)))
            continue;
        QString value = QStringLiteral("");
        for (const xmlNode* child = attr->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE)
                value += fromXmlChars(child->content);
        }
        return value;
    }
    return {};
}

void XmlElement::setText(const QString& text)
{
    if (!m_node)
        return;
    // xmlNodeSetContent() reads entity references; an encoded copy keeps the text literal.
    const QByteArray utf8 = text.toUtf8();
    xmlChar* encoded = xmlEncodeSpecialChars(m_node->doc, toXmlChars(utf8.constData()));
    xmlNodeSetContent(m_node, encoded);
    xmlFree(encoded);
}

XmlElement XmlElement::appendChild(const char* name, const QString& text)
{
    if (!m_node)
        return {};
    // xmlNewTextChild() escapes the content it is given.
    const QByteArray utf8 = text.toUtf8();
    xmlNodePtr added = xmlNewTextChild(m_node, nullptr, toXmlChars(name), toXmlChars(utf8.constData()));
    if (!added)
        return {};
    return XmlElement(m_document, added);
}

XmlDocument XmlDocument::parse(const QString& xml)
{
    XmlDocument document;
    const QByteArray utf8 = xml.toUtf8();
    if (utf8.isEmpty())
        return document;
    xmlDocPtr parsed = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (parsed)
        document.m_document = std::shared_ptr<_xmlDoc>(parsed, xmlFreeDoc);
    return document;
}

XmlElement XmlDocument::firstElement(const char* xpath) const
{
    if (!m_document)
        return {};
    const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(xmlXPathNewContext(m_document.get()),
                                                                                  xmlXPathFreeContext);
    if (!context)
        return {};
    const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> found(
        xmlXPathEvalExpression(toXmlChars(xpath), context.get()), xmlXPathFreeObject);
    if (!found || !found->nodesetval || found->nodesetval->nodeNr == 0)
        return {};
    // A node set is in document order.
    return XmlElement(m_document, found->nodesetval->nodeTab[0]);
}

QString XmlDocument::toString() const
{
    if (!m_document)
        return {};
    xmlChar* dumped = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(m_document.get(), &dumped, &size, "UTF-8");
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(dumped), size);
    xmlFree(dumped);
    return text;
}

} // namespace message_xml
