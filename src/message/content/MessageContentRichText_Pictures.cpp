#include "message/content/MessageContentText.h"

#include "message/net/PicRequestNet.h"

#include "foundation/dispatch/CountedDispatch.h"

#include <QFileInfo>

void MessageContentRichText::checkThumbPicture(std::function<void(bool downloaded)> completion)
{
    // The keys are taken now: the chat screens change the content's fields on the main thread
    // while the pictures are fetched.
    const QStringList keys = pictures;
    if (keys.isEmpty())
        return;
    const auto self = shared_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [self, keys, completion = std::move(completion)] {
        PicRequestNet& net = PicRequestNet::instance();
        for (const QString& key : keys) {
            const bool whole = QFileInfo(key).suffix().compare(u"gif", Qt::CaseInsensitive) == 0;
            if (whole ? net.isPictureExist(key) : net.isThumbPictureExist(key))
                continue;
            const bool downloaded = whole ? net.downloadPicture(key) : net.downloadThumbPicture(key);
            if (!completion)
                continue;
            dispatch_async_counted(platform::DispatchQueue::main(), [self, completion, downloaded] {
                self->setNeedRecalculateHeight(true);
                completion(downloaded);
            });
        }
    });
}

QStringList MessageContentRichText::thumbPictureWebURLs() const
{
    QStringList urls;
    for (const QString& key : pictures)
        urls << PicRequestNet::instance().pictureThumbWebURL(key);
    return urls;
}

QStringList MessageContentRichText::realSizePictureWebURLs() const
{
    QStringList urls;
    for (const QString& key : pictures)
        urls << PicRequestNet::instance().pictureUrlByKey(key).toString();
    return urls;
}
