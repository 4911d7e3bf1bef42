#pragma once

#include "richtext/STElement.h"

#include <QList>

#include <memory>

// A rich-text document: its elements in reading order. Data only for now: the rich-text model
// adds the document's attributes and layout.
class STDocument {
public:
    STDocument() = default;
    explicit STDocument(QList<STElementPtr> childElements) : m_childElements(std::move(childElements)) {}

    const QList<STElementPtr>& childElements() const { return m_childElements; }
    void setChildElements(QList<STElementPtr> elements) { m_childElements = std::move(elements); }

private:
    QList<STElementPtr> m_childElements;
};

using STDocumentPtr = std::shared_ptr<STDocument>;
