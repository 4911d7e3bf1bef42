#include "message/content/MessageContentSecretLove.h"

#include "message/ChatMsgProcess.h"

std::shared_ptr<MessageContentSecretLove> MessageContentSecretLove::parserMessageWithContent(const QString& text)
{
    auto content = std::make_shared<MessageContentSecretLove>();
    QList<STElementPtr> elements = removeStringInElements(ChatMsgProcess::separateFaceElements(text), QStringLiteral("@picture"));
    if (!elements.isEmpty())
        elements.append(STImageElement::elementWithImageName(QStringLiteral("set_secretLove_demo.png"), kDemoImageMaxSize));
    content->document = std::make_shared<STDocument>(std::move(elements));
    return content;
}

QList<STElementPtr> MessageContentSecretLove::removeStringInElements(QList<STElementPtr> elements, const QString& text)
{
    if (text.isEmpty())
        return elements;
    for (const STElementPtr& element : elements) {
        if (element && element->kind() == STElement::Kind::Text)
            element->setText(QString(element->text()).remove(text));
    }
    return elements;
}
