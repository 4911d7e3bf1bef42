#include "chat/controller/detail/SerialSends.h"

namespace chat_detail {

void sendPictureList(const std::shared_ptr<MessageStrategy>& strategy, const std::shared_ptr<Outbox>& outbox,
                     const QList<QImage>& images, std::function<MsgBasePtr(const QImage&)> build)
{
    onSerialQueue(strategy, [outbox, images, build = std::move(build)] {
        QList<MsgBasePtr> messages;
        for (const QImage& image : images) {
            if (MsgBasePtr message = build(image))
                messages.append(std::move(message));
        }
        for (const MsgBasePtr& message : messages)
            outbox->post(message);
    });
}

} // namespace chat_detail
