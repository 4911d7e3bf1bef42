#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct _xmlDoc;
struct _xmlNode;

// The small libxml2 wrapper the public-service message documents are read and written with.
namespace psp_xml {

// One node of a document (element, text or other); a null node reads as missing everywhere.
// Keeps its document alive. One thread at a time per document.
class XmlNode {
public:
    XmlNode() = default;

    bool isNull() const { return m_node == nullptr; }
    // The node's local name ("text" for a text node); empty for a null node.
    QString localName() const;
    // Every child node, in document order.
    QList<XmlNode> childNodes() const;
    // The child elements of that name, in document order.
    QList<XmlNode> elementsForName(const char* name) const;
    // The first child element of that name; null when there is none.
    XmlNode firstElement(const char* name) const;
    // The attribute's value; nothing when the node or the attribute is missing.
    std::optional<QString> attribute(const char* name) const;
    // The node's text with entities decoded (the descendants' texts joined); nothing for a null node.
    std::optional<QString> stringValue() const;
    // The node written out as XML, without blanks and line breaks at either end.
    QString xmlString() const;

    // A child element of this node's document appended as the last child, empty or with a text
    // (escaped when written); the new child.
    XmlNode addElement(const char* name, const QString& text = {});
    // Sets an attribute (escaped when written).
    void addAttribute(const char* name, const QString& value);
    // Unlinks and frees a child of this node.
    void removeChild(XmlNode child);

private:
    friend class XmlDocument;
    XmlNode(std::shared_ptr<_xmlDoc> document, _xmlNode* node) : m_document(std::move(document)), m_node(node) {}

    std::shared_ptr<_xmlDoc> m_document;
    _xmlNode* m_node = nullptr; // owned by m_document
};

// A parsed or new document.
class XmlDocument {
public:
    // Parses the text with CDATA merged into text and blank text nodes dropped; no network
    // access and no entity expansion (documents come from servers). On failure a null document
    // and the parser's message in `error`.
    static XmlDocument parse(const QString& xml, QString* error);
    // A document whose root is a new element of that name.
    static XmlDocument withRoot(const char* name);

    bool isNull() const { return !m_document; }
    XmlNode root() const;
    // The first node the XPath finds; null when none.
    XmlNode firstNodeForXPath(const char* xpath) const;

private:
    std::shared_ptr<_xmlDoc> m_document;
};

} // namespace psp_xml
