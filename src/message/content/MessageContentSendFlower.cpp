#include "message/content/MessageContentSendFlower.h"

#include "message/ChatMsgProcess.h"
#include "message/content/detail/ContentValues.h"

#include "user/core/UserInterface.h"

#include "uikit/UIFont.h"

#include "foundation/dispatch/CountedDispatch.h"

std::shared_ptr<MessageContentSendFlower> MessageContentSendFlower::parserMessageWithContent(const QVariantMap& body)
{
    using namespace content_values;
    auto content = std::make_shared<MessageContentSendFlower>();
    content->type = integer(body, QStringLiteral("type"));
    const QString greeting = text(body, QStringLiteral("content"));
    QList<STElementPtr> elements = ChatMsgProcess::separateFaceElements(greeting);
    content->senderUid = unsignedInteger(body, QStringLiteral("uid"));
    const bool onMainThread = platform::DispatchQueue::current() == platform::DispatchQueue::main().get();
    if (content->senderUid != 0 && !onMainThread) {
        if (const std::optional<QString> name = senderName(content->senderUid))
            elements = addColorForPersonNameInElements(std::move(elements), *name);
    }
    content->document = std::make_shared<STDocument>(std::move(elements));
    if (content->senderUid != 0 && onMainThread)
        content->highlightSenderLater(greeting);
    return content;
}

std::optional<QString> MessageContentSendFlower::senderName(quint64 uid)
{
    const auto users = UserInterface::singleton();
    std::optional<platform::Error> error;
    const DetailUserInfoPtr sender = users ? users->userInfoSyncWithUid(uid, &error) : nullptr;
    if (!sender)
        return std::nullopt;
    return sender->name();
}

void MessageContentSendFlower::highlightSenderLater(const QString& greeting)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [weak = weak_from_this(), uid = senderUid, greeting] {
        const std::optional<QString> name = senderName(uid);
        if (!name)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, greeting, name = *name] {
            const auto content = weak.lock();
            if (!content)
                return;
            // New elements: the shown ones keep the text attributes they were laid out with.
            content->document->setChildElements(
                addColorForPersonNameInElements(ChatMsgProcess::separateFaceElements(greeting), name));
            content->setNeedRecalculateHeight(true);
        });
    });
}

QList<STElementPtr> MessageContentSendFlower::addColorForPersonNameInElements(QList<STElementPtr> elements,
                                                                               const QString& name)
{
    if (name.isEmpty())
        return elements;
    for (const STElementPtr& element : elements) {
        if (!element || element->kind() != STElement::Kind::Text)
            continue;
        const qsizetype at = element->text().indexOf(name);
        if (at < 0)
            continue;
        auto highlight = std::make_shared<STElementAttribute>();
        highlight->range = NSRange{at, name.size()};
        highlight->font = UIFont::fontWithName(QStringLiteral("Helvetica"), 14);
        highlight->textColor = QColor(Qt::black);
        highlight->maximunLineSpacing = 6;
        highlight->minimunLineSpacing = 6;
        element->addSubElementAttribute(highlight);
        break;
    }
    return elements;
}
