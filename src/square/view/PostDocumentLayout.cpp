#include "square/view/PostDocumentLayout.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STElementAttribute.h"

#include <QColor>
#include <QFont>

#include <QHash>

#include <memory>

namespace post_document {

namespace {

struct TaggedDocument {
    std::weak_ptr<STDocument> source;
    STDocumentPtr tagged;
};

// Keyed by the source's address; an entry counts only while its source is alive, since a new
// document may take a dead one's address.
QHash<const STDocument*, TaggedDocument>& taggedDocuments()
{
    static QHash<const STDocument*, TaggedDocument> documents;
    return documents;
}

constexpr qsizetype kPruneAbove = 512;

} // namespace

QSizeF layout(STDocument& document, qreal width, quint64 lines)
{
    if (!document.builder()) {
        auto attribute = std::make_shared<STElementAttribute>();
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(int(kFontSize));
        attribute->font = font;
        attribute->textColor = QColor(QStringLiteral("#121212"));
        attribute->maximunLineSpacing = kLineSpacing;
        attribute->minimunLineSpacing = kLineSpacing;
        document.setAttribute(attribute);
        document.setBuilder(std::make_unique<STAttributedStringBuilder>(&document, QSizeF(width, kLayoutHeight)));
    } else if (document.frame() && document.numberOfLines == lines) {
        return document.size();
    }
    document.numberOfLines = lines;
    document.build();
    return document.size();
}

STDocumentPtr withTrailingPicture(const STDocumentPtr& source, const QString& imageName, const QSizeF& maxSize)
{
    if (!source)
        return nullptr;
    auto& documents = taggedDocuments();
    if (const auto found = documents.constFind(source.get());
        found != documents.cend() && found->source.lock() == source)
        return found->tagged;
    if (documents.size() > kPruneAbove)
        documents.removeIf([](const auto& entry) { return entry.value().source.expired(); });
    QList<STElementPtr> elements = source->childElements();
    elements.append(STImageElement::elementWithImageName(imageName, maxSize));
    auto tagged = std::make_shared<STDocument>(std::move(elements));
    documents.insert(source.get(), TaggedDocument{source, tagged});
    return tagged;
}

} // namespace post_document
