#pragma once

#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlNode;

namespace message_xml {

class XmlDocument;

// One element of a parsed document; a null element reads as missing everywhere (empty texts,
// null children). Keeps its document alive.
class XmlElement {
public:
    XmlElement() = default;

    bool isNull() const { return m_node == nullptr; }
    // The first child element of that name.
    XmlElement child(const char* name) const;
    // The element's text (its descendants' text joined); a null text for a null element. Entity
    // references declared by the document itself are left out, never expanded.
    QString text() const;
    // The attribute's value; a null text when the element or the attribute is missing. As in
    // text(), declared entity references are left out, and the DTD supplies no default.
    QString attribute(const char* name) const;
    // Replaces the element's children by one text.
    void setText(const QString& text);
    // Appends a child element holding the text (escaped by the library); the new element, or a
    // null one for a null element.
    XmlElement appendChild(const char* name, const QString& text);

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<_xmlDoc> document, _xmlNode* node) : m_document(std::move(document)), m_node(node) {}

    std::shared_ptr<_xmlDoc> m_document;
    _xmlNode* m_node = nullptr; // owned by m_document
};

// An XML text parsed with libxml2 for XPath reading. A text that does not parse gives an empty
// document, in which every element reads as missing. No network access and no entity
// expansion: bodies come from peers and servers. One thread at a time.
class XmlDocument {
public:
    static XmlDocument parse(const QString& xml);

    bool isNull() const { return !m_document; }
    // The first element (in document order) the path finds.
    XmlElement firstElement(const char* xpath) const;
    // The whole document written out again as UTF-8 text (with its XML declaration); a null
    // text for an empty document.
    QString toString() const;

private:
    std::shared_ptr<_xmlDoc> m_document;
};

} // namespace message_xml
