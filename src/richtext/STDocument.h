#pragma once

#include "richtext/STElement.h"

#include <QList>
#include <QSizeF>

#include <memory>
#include <optional>

class STAttributedStringBuilder;
class STFrame;

// A rich-text document: its elements in reading order, the base attributes under all of them,
// a line limit, and the frame of its last layout.
//
// Typical use: set the elements, give the document a builder with the drawing width and a
// height that holds every line (5000), set the base attributes, build(), read size() for the
// row height and hand the document to an STDocumentView. Building again (after a picture
// arrived) lays the kept text out afresh with the pictures' new sizes. One thread at a time.
class STDocument {
public:
    STDocument();
    explicit STDocument(QList<STElementPtr> childElements);
    ~STDocument();
    STDocument(const STDocument&) = delete;
    STDocument& operator=(const STDocument&) = delete;

    // Empty while the document has no list.
    const QList<STElementPtr>& childElements() const;
    bool hasChildElements() const { return m_childElements.has_value(); }
    void setChildElements(QList<STElementPtr> elements) { m_childElements = std::move(elements); }
    // Appends a present element to the list; nothing while the document has no list.
    void addElement(const STElementPtr& element);

    const STElementAttributePtr& attribute() const { return m_attribute; }
    void setAttribute(STElementAttributePtr attribute) { m_attribute = std::move(attribute); }
    STAttributedStringBuilder* builder() const { return m_builder.get(); }
    void setBuilder(std::unique_ptr<STAttributedStringBuilder> builder);
    // The most lines shown; 0 for no limit.
    quint64 numberOfLines = 0;

    // Lays the document out into a new frame (nothing without a builder).
    void build();
    const std::shared_ptr<STFrame>& frame() const { return m_frame; }
    // The laid-out size; empty before the first build.
    QSizeF size() const;

private:
    std::optional<QList<STElementPtr>> m_childElements;
    STElementAttributePtr m_attribute;
    std::unique_ptr<STAttributedStringBuilder> m_builder;
    std::shared_ptr<STFrame> m_frame;
};

using STDocumentPtr = std::shared_ptr<STDocument>;
