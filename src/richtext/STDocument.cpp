#include "richtext/STDocument.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STFrame.h"

STDocument::STDocument() = default;

STDocument::STDocument(QList<STElementPtr> childElements) : m_childElements(std::move(childElements)) {}

STDocument::~STDocument() = default;

const QList<STElementPtr>& STDocument::childElements() const
{
    static const QList<STElementPtr> none;
    return m_childElements ? *m_childElements : none;
}

void STDocument::addElement(const STElementPtr& element)
{
    if (element && m_childElements)
        m_childElements->append(element);
}

void STDocument::setBuilder(std::unique_ptr<STAttributedStringBuilder> builder)
{
    m_builder = std::move(builder);
}

void STDocument::build()
{
    if (!m_builder)
        return;
    const QTextCharFormat base = m_attribute ? m_attribute->generateCoreTextAttributes() : QTextCharFormat();
    m_frame = m_builder->createFrame(base, numberOfLines);
}

QSizeF STDocument::size() const
{
    return m_frame ? m_frame->size() : QSizeF(0, 0);
}

std::shared_ptr<STFrame> STAttributedStringBuilder::createFrame(const QTextCharFormat& baseAttributes, quint64 numberOfLines)
{
    reset();
    return std::make_shared<STFrame>(generateAttributeString(baseAttributes), m_size, numberOfLines);
}

const NSAttributedString& STAttributedStringBuilder::generateAttributeString(const QTextCharFormat& baseAttributes)
{
    if (m_attributeString)
        return *m_attributeString;
    NSAttributedString joined(QString(), baseAttributes);
    for (const STElementPtr& element : m_document->childElements())
        joined.append(element->generateAttributeString(baseAttributes));
    m_attributeString = std::move(joined);
    return *m_attributeString;
}

void STAttributedStringBuilder::reset()
{
    for (const STElementPtr& element : m_document->childElements())
        element->resetForBuild();
}
