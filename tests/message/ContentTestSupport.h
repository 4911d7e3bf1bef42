#pragma once

#include "richtext/ImageManager.h"
#include "richtext/STDocument.h"

#include <QString>
#include <QStringList>

namespace content_test {

// "[name]" of a smiley id, as typed.
inline QString smileyToken(int id)
{
    return u'[' + ImageManager::instance().smileyNameForId(id) + u']';
}

// The elements of a list in one line: "T:text" for plain text, "P:text" for other plain
// elements, "F:id" smileys, "I:name" named pictures, joined by "|".
inline QString describe(const QList<STElementPtr>& elements)
{
    QStringList parts;
    for (const STElementPtr& element : elements) {
        switch (element->kind()) {
        case STElement::Kind::Text:
            parts.append(QStringLiteral("T:") + element->text());
            break;
        case STElement::Kind::Plain:
            parts.append(QStringLiteral("P:") + element->text());
            break;
        case STElement::Kind::Face:
            parts.append(QStringLiteral("F:") + std::static_pointer_cast<STFaceElement>(element)->key());
            break;
        case STElement::Kind::Image:
            parts.append(QStringLiteral("I:") + std::static_pointer_cast<STImageElement>(element)->imageName());
            break;
        default:
            parts.append(QStringLiteral("?"));
        }
    }
    return parts.join(u'|');
}

// The document's elements as describe() writes them; "<none>" for no document, "<no list>"
// for a document without a list.
inline QString describe(const STDocumentPtr& document)
{
    if (!document)
        return QStringLiteral("<none>");
    if (!document->hasChildElements())
        return QStringLiteral("<no list>");
    return describe(document->childElements());
}

} // namespace content_test
