#include "richtext/STElement.h"

#include <QUuid>

void STElement::addSubElementAttribute(STElementAttributePtr attribute)
{
    if (!m_subElementAttributes)
        m_subElementAttributes.emplace();
    m_subElementAttributes->append(std::move(attribute));
}

const NSAttributedString& STElement::generateAttributeString(const QTextCharFormat& baseAttributes)
{
    if (m_attributeString)
        return *m_attributeString;
    NSAttributedString string(m_text, baseAttributes);
    auto attachment = std::make_shared<STElementAttachment>(shared_from_this());
    QTextCharFormat attachmentFormat;
    attachmentFormat.setProperty(st::kSTElementAttachmentName, QVariant::fromValue(attachment));
    string.addAttributes(attachmentFormat, {0, string.length()});
    if (m_attribute)
        string.addAttributes(m_attribute->generateCoreTextAttributes(), {0, string.length()});
    decorateSubAttributes(string, attachment);
    if (m_subElementAttributes) {
        for (const STElementAttributePtr& sub : *m_subElementAttributes)
            string.addAttributes(sub->generateCoreTextAttributes(), sub->range);
    }
    m_attributeString = std::move(string);
    return *m_attributeString;
}

void STElement::decorateSubAttributes(NSAttributedString&, const std::shared_ptr<STElementAttachment>&) {}

void STElement::markInlineObject(NSAttributedString& string)
{
    QTextCharFormat object;
    object.setObjectType(st::kInlineObjectType);
    string.addAttributes(object, {0, string.length()});
}

std::shared_ptr<STLinkElement> STLinkElement::elementWithLinkText(const QString& linkText)
{
    auto element = std::make_shared<STLinkElement>();
    element->linkText = linkText;
    element->setText(linkText);
    element->GUID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return element;
}

std::shared_ptr<STLinkElement> STLinkElement::elementWithLinkString(const QString& linkString)
{
    auto element = std::make_shared<STLinkElement>();
    element->linkString = linkString;
    return element;
}

std::shared_ptr<STLinkElement> STLinkElement::elementWithLinkStudentNumber(const QString& studentNumber)
{
    auto element = std::make_shared<STLinkElement>();
    element->linkStudentNumber = studentNumber;
    return element;
}

std::shared_ptr<STTopicElement> STTopicElement::elementWithTopic(const QString& topic)
{
    auto element = std::make_shared<STTopicElement>();
    element->topic = topic;
    element->setText(topic);
    return element;
}

std::shared_ptr<STAtFriendElement> STAtFriendElement::elementWithFriendId(const QString& friendId,
                                                                         const QString& friendName)
{
    auto element = std::make_shared<STAtFriendElement>();
    element->friendId = friendId;
    element->friendName = friendName;
    element->setText(friendName);
    return element;
}
