#include "chat/controller/FileCellHandler.h"

#include "chat/controller/MessageViewController.h"
#include "chat/controller/detail/DequeueCell.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/FileRequestNet.h"

#include "foundation/dispatch/CountedDispatch.h"

double FileCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (ChatFileCell::fileContentOf(message))
        return ChatFileCell::cellHeightForMsg(message);
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* FileCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!ChatFileCell::fileContentOf(message))
        return CellHandler::cellRowForMessage(message, tableView);
    return chat_detail::handlerRow<ChatFileCell>(this, tableView, QStringLiteral("ChatFileCell"), message);
}

void FileCellHandler::fileDownloadDidClick(ChatFileCell* cell)
{
    const std::shared_ptr<MessageContentFile> content = ChatFileCell::fileContentOf(messageOfCell(cell));
    // The card hides its buttons once the state reaches it; a tap that comes before that must
    // not start the same download twice.
    if (!content || content->fileDownloadStatus.value() == media_content::Downloading)
        return;
    content->fileDownloadStatus.setValue(media_content::Downloading);
    dispatch_async_counted(platform::DispatchQueue::global(), [content] {
        // A key or a file name unfit for a local path fails here, before any request or file.
        content->fileDownloadStatus.setValue(content->downloadFile() ? media_content::Downloaded
                                                                     : media_content::DownloadFailed);
    });
}

void FileCellHandler::fileContentDidClick(ChatFileCell* cell)
{
    MessageViewController* screen = controller();
    const std::shared_ptr<MessageContentFile> content = ChatFileCell::fileContentOf(messageOfCell(cell));
    if (!screen || !content)
        return;
    const QString path = FileRequestNet::instance().filePathByLocalFileName(FileRequestNet::localFileName(*content));
    m_url = path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
    m_fileName = content->fileName;
    if (m_url.isEmpty())
        return;
    auto* preview = ZqBaseViewController::create<DocumentPreviewController>();
    preview->setDataSource(this);
    preview->setDelegate(this);
    preview->setCurrentPreviewItemIndex(0);
    screen->presentViewController(preview, true);
}

QLPreviewItemCustom FileCellHandler::previewItemAtIndex(DocumentPreviewController*, qsizetype)
{
    return QLPreviewItemCustom(m_fileName, m_url);
}
