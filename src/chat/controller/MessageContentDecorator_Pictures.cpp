// The message list's media checks for the picture kinds: pictures, GIFs and the inline
// pictures of rich texts.
#include "chat/controller/MessageContentDecorator.h"
#include "chat/controller/MessageViewController.h"

#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentText.h"
#include "message/net/PicRequestNet.h"

#include "ui_framework/category/UITableView_Util.h"

#include "foundation/category/SafeFileKey.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QPointer>

namespace {

using namespace media_content;

// The pause between a fetched picture and its showing.
constexpr std::chrono::milliseconds kPictureShowPause{300};

// After a picture arrived: its row is measured again with the new picture and the table
// reloads keeping the visible rows in place. Main thread.
void showFetchedPicture(const QPointer<UIViewController>& screen, const MessageContentPtr& content,
                        const std::function<void()>& dropImage)
{
    content->setNeedRecalculateHeight(true);
    dropImage();
    if (auto* chat = dynamic_cast<MessageViewController*>(screen.data()))
        reloadDataWithoutScroll(chat->tableView());
}

// Fetches one picture file of a key unless it is there: state 1 at once when it is, else 2
// while it is fetched, then 3 on failure or, after a short pause, 1 and a reload. A key that
// is not a file server key fails at once, without a request and without touching the disk.
// `exists` and `fetch` run on a background queue.
template<typename Content>
void checkPictureFile(const std::shared_ptr<Content>& content, const QString& key, const QPointer<UIViewController>& screen,
                      bool (PicRequestNet::*exists)(const QString&), bool (PicRequestNet::*fetch)(const QString&))
{
    if (!isSafeFileKey(key)) {
        LOG_WARN("图片的key不合法, 不下载:%@", key);
        content->pictureDownloadStatus.setValue(DownloadFailed);
        return;
    }
    if ((PicRequestNet::instance().*exists)(key)) {
        content->pictureDownloadStatus.setValue(Downloaded);
        return;
    }
    content->pictureDownloadStatus.setValue(Downloading);
    const platform::DispatchQueuePtr main = platform::DispatchQueue::main();
    platform::DispatchQueue::global()->async([content, key, screen, main, fetch] {
        if (!(PicRequestNet::instance().*fetch)(key)) {
            content->pictureDownloadStatus.setValue(DownloadFailed);
            return;
        }
        main->after(kPictureShowPause, [content, screen] {
            content->pictureDownloadStatus.setValue(Downloaded);
            showFetchedPicture(screen, content, [content] { content->dropImage(); });
        });
    });
}

} // namespace

void MessageContentDecorator::checkPictureMessage(const MsgBasePtr& message)
{
    if (!message)
        return;
    QPointer<UIViewController> screen = controller();
    if (const auto picture = std::dynamic_pointer_cast<MessageContentPicture>(message->content)) {
        checkPictureFile(picture, picture->pictureKey, screen, &PicRequestNet::isThumbPictureExist,
                         &PicRequestNet::downloadThumbPicture);
    } else if (const auto gif = std::dynamic_pointer_cast<MessageContentGif>(message->content)) {
        checkPictureFile(gif, gif->gifKey, screen, &PicRequestNet::isPictureExist, &PicRequestNet::downloadPicture);
    } else if (const auto rich = std::dynamic_pointer_cast<MessageContentRichText>(message->content)) {
        const std::weak_ptr<MessageContentRichText> weak = rich;
        rich->checkThumbPicture([weak, screen](bool downloaded) {
            const std::shared_ptr<MessageContentRichText> content = weak.lock();
            if (!content)
                return;
            if (!downloaded && content->document) {
                // A picture that could not be fetched stops waiting: a tap fetches it again.
                for (const STElementPtr& element : content->document->childElements())
                    if (const auto image = std::dynamic_pointer_cast<STImageElement>(element);
                        image && image->downloadStatus() != STImageElement::OnDevice)
                        image->setDownloadStatus(STImageElement::DownloadFailed);
                return;
            }
            if (auto* chat = dynamic_cast<MessageViewController*>(screen.data()))
                reloadDataWithoutScroll(chat->tableView());
        });
    }
}
