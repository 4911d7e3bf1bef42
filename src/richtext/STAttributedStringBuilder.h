#pragma once

#include "uikit/NSAttributedString.h"

#include <QSizeF>

#include <memory>
#include <optional>

class STDocument;
class STFrame;

// Joins a document's element strings into one text, once, and lays it out into frames.
class STAttributedStringBuilder {
public:
    // `size`: the line width and a height that holds every line.
    STAttributedStringBuilder(STDocument* document, QSizeF size) : m_document(document), m_size(size) {}

    STDocument* document() const { return m_document; }
    QSizeF size() const { return m_size; }

    // Resets every element for a new pass, then lays the joined text out in at most
    // `numberOfLines` lines (0: all).
    std::shared_ptr<STFrame> createFrame(const QTextCharFormat& baseAttributes, quint64 numberOfLines);
    // The joined text: made on the first call and kept for the builder's life.
    const NSAttributedString& generateAttributeString(const QTextCharFormat& baseAttributes);
    // Every element's resetForBuild(), in order.
    void reset();

private:
    STDocument* m_document; // not owned: the document owns this builder
    QSizeF m_size;
    std::optional<NSAttributedString> m_attributeString;
};
