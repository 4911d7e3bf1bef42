#include "message/detail/MediaSend.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/AudioRequestNet.h"
#include "message/net/PicRequestNet.h"

#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Log.h"

#include <QFileInfo>

namespace media_send {

namespace {

enum class Need { Nothing, Upload, Unsendable };

struct Upload {
    Need need = Need::Nothing;
    std::function<bool()> run;
};

Upload uploadFor(const MsgBasePtr& record)
{
    if (const auto voice = std::dynamic_pointer_cast<MessageContentAudio>(record->content)) {
        const QString amr = voice->amrFilePath();
        if (amr.isEmpty() || !QFileInfo(amr).isFile())
            return {Need::Unsendable, {}};
        return {Need::Upload, [amr, record] { return AudioRequestNet::instance().uploadAudio(amr, record); }};
    }
    if (const auto picture = std::dynamic_pointer_cast<MessageContentPicture>(record->content)) {
        const QString key = picture->pictureKey;
        if (key.isEmpty())
            return {Need::Unsendable, {}};
        return {Need::Upload, [key] { return PicRequestNet::instance().uploadPicture(key); }};
    }
    return {};
}

void failOnServiceQueue(const MsgBasePtr& record, std::function<void()> afterwards = {})
{
    dispatch_async_counted(im::IMService::instance()->serviceQueue(), [record, afterwards] {
        record->setSendStatus(MsgBase::Failed);
        record->updateToDb();
        if (afterwards)
            afterwards();
    });
}

} // namespace

namespace {

// The upload and its result's step; on the calling thread, which waits for the upload.
void uploadThenSend(const MsgBasePtr& record, const Sender& sender, const std::function<bool()>& run)
{
    const platform::DispatchQueuePtr serviceQueue = im::IMService::instance()->serviceQueue();
    // Queued before the upload starts, so it precedes the result's step on the serial queue. The
    // row id is read there: the record's insert was queued there before, so it has its id by then.
    dispatch_async_counted(serviceQueue, [record, sender] { sender.setCacheMessage(record, record->dbId); });
    if (!run()) {
        failOnServiceQueue(record, [record, sender] { sender.removeCacheMessage(record->dbId); });
        return;
    }
    // Handed over from here, not from a further hop: the sender queues the write on
    // "IMService.queue" at once, so records handed over one after another on one thread reach
    // the link in that order (a text sent after a picture waits for the picture's upload).
    record->setSendStatus(MsgBase::Sending);
    sender.asyncSendMessage(record);
}

// The upload the record needs; none when it is sent or failed at once.
std::function<bool()> startSend(const MsgBasePtr& record, const Sender& sender)
{
    record->setSendStatus(MsgBase::Sending);
    const Upload upload = uploadFor(record);
    switch (upload.need) {
    case Need::Nothing:
        sender.asyncSendMessage(record);
        return {};
    case Need::Unsendable:
        LOG_WARN("message %@ has no file to upload and is not sent", record->dbId);
        failOnServiceQueue(record);
        return {};
    case Need::Upload:
        break;
    }
    return upload.run;
}

} // namespace

void sendMessage(const MsgBasePtr& record, const Sender& sender)
{
    if (std::function<bool()> run = startSend(record, sender)) {
        dispatch_async_counted(platform::DispatchQueue::global(),
                               [record, sender, run = std::move(run)] { uploadThenSend(record, sender, run); });
    }
}

void sendMessageWaiting(const MsgBasePtr& record, const Sender& sender)
{
    if (const std::function<bool()> run = startSend(record, sender))
        uploadThenSend(record, sender, run);
}

} // namespace media_send
