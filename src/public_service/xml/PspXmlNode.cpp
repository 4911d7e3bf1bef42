#include "public_service/xml/PspXmlNode.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace psp_xml {

namespace {

QString pspFromXmlChars(const xmlChar* chars)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(chars));
}

const xmlChar* pspToXmlChars(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

const xmlChar* pspToXmlChars(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

} // namespace

QString XmlNode::localName() const
{
    return m_node && m_node->name ? pspFromXmlChars(m_node->name) : QString();
}

QList<XmlNode> XmlNode::childNodes() const
{
    QList<XmlNode> nodes;
    if (m_node) {
        for (xmlNodePtr node = m_node->children; node; node = node->next)
            nodes.append(XmlNode(m_document, node));
    }
    return nodes;
}

QList<XmlNode> XmlNode::elementsForName(const char* name) const
{
    QList<XmlNode> elements;
    if (m_node) {
        for (xmlNodePtr node = m_node->children; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, pspToXmlChars(name)))
                elements.append(XmlNode(m_document, node));
        }
    }
    return elements;
}

XmlNode XmlNode::firstElement(const char* name) const
{
    if (m_node) {
        for (xmlNodePtr node = m_node->children; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, pspToXmlChars(name)))
                return XmlNode(m_document, node);
        }
    }
    return {};
}

std::optional<QString> XmlNode::attribute(const char* name) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return std::nullopt;
    xmlChar* value = xmlGetProp(m_node, pspToXmlChars(name));
    if (!value)
        return std::nullopt;
    const QString text = pspFromXmlChars(value);
    xmlFree(value);
    return text;
}

std::optional<QString> XmlNode::stringValue() const
{
    if (!m_node)
        return std::nullopt;
    xmlChar* content = xmlNodeGetContent(m_node);
    const QString text = content ? pspFromXmlChars(content) : QStringLiteral("");
    xmlFree(content);
    return text;
}

QString XmlNode::xmlString() const
{
    if (!m_node)
        return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        return {};
    QString text;
    if (xmlNodeDump(buffer, m_node->doc, m_node, 0, 0) >= 0)
        text = pspFromXmlChars(xmlBufferContent(buffer)).trimmed();
    xmlBufferFree(buffer);
    return text;
}

XmlNode XmlNode::addElement(const char* name, const QString& text)
{
    if (!m_node)
        return {};
    xmlNodePtr element = xmlNewDocNode(m_node->doc, nullptr, pspToXmlChars(name), nullptr);
    if (!element)
        return {};
    if (!text.isEmpty()) {
        // A text node holds its text literally; it is escaped when written.
        const QByteArray utf8 = text.toUtf8();
        xmlAddChild(element, xmlNewDocTextLen(m_node->doc, pspToXmlChars(utf8), int(utf8.size())));
    }
    return XmlNode(m_document, xmlAddChild(m_node, element));
}

void XmlNode::addAttribute(const char* name, const QString& value)
{
    if (m_node)
        xmlSetProp(m_node, pspToXmlChars(name), pspToXmlChars(value.toUtf8()));
}

void XmlNode::removeChild(XmlNode child)
{
    if (!m_node || !child.m_node || child.m_node->parent != m_node)
        return;
    xmlUnlinkNode(child.m_node);
    xmlFreeNode(child.m_node);
}

XmlDocument XmlDocument::parse(const QString& xml, QString* error)
{
    XmlDocument document;
    const QByteArray utf8 = xml.toUtf8();
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        if (error)
            *error = QStringLiteral("out of memory");
        return document;
    }
    xmlDocPtr parsed = xmlCtxtReadMemory(context, utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                         XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR
                                             | XML_PARSE_NOWARNING);
    if (parsed && xmlDocGetRootElement(parsed)) {
        document.m_document = std::shared_ptr<_xmlDoc>(parsed, xmlFreeDoc);
    } else {
        if (parsed)
            xmlFreeDoc(parsed);
        if (error) {
            const xmlError* last = xmlCtxtGetLastError(context);
            *error = last && last->message ? QString::fromUtf8(last->message).trimmed()
                                           : QStringLiteral("empty document");
        }
    }
    xmlFreeParserCtxt(context);
    return document;
}

XmlDocument XmlDocument::withRoot(const char* name)
{
    XmlDocument document;
    xmlDocPtr created = xmlNewDoc(pspToXmlChars("1.0"));
    if (!created)
        return document;
    document.m_document = std::shared_ptr<_xmlDoc>(created, xmlFreeDoc);
    xmlDocSetRootElement(created, xmlNewDocNode(created, nullptr, pspToXmlChars(name), nullptr));
    return document;
}

XmlNode XmlDocument::root() const
{
    return m_document ? XmlNode(m_document, xmlDocGetRootElement(m_document.get())) : XmlNode();
}

XmlNode XmlDocument::firstNodeForXPath(const char* xpath) const
{
    if (!m_document)
        return {};
    xmlXPathContextPtr context = xmlXPathNewContext(m_document.get());
    if (!context)
        return {};
    XmlNode found;
    if (xmlXPathObjectPtr result = xmlXPathEvalExpression(pspToXmlChars(xpath), context)) {
        if (result->nodesetval && result->nodesetval->nodeNr > 0)
            found = XmlNode(m_document, result->nodesetval->nodeTab[0]);
        xmlXPathFreeObject(result);
    }
    xmlXPathFreeContext(context);
    return found;
}

} // namespace psp_xml
