#pragma once

#include "chat/controller/CellHandler.h"
#include "chat/view/ChatFileCell.h"
#include "chat/view/DocumentPreviewController.h"

#include <QUrl>

// The file rows of a chat screen: it claims every message with a file content, makes and sizes
// its card, downloads the file on a tap (on the default global queue, counted) and opens a
// downloaded file in the document preview. The last link of the chains that hold it.
// Main thread only.
class FileCellHandler : public CellHandler,
                        public ChatFileCellDelegate,
                        public QLPreviewControllerDataSource,
                        public QLPreviewControllerDelegate {
public:
    using CellHandler::CellHandler;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;

    void fileDownloadDidClick(ChatFileCell* cell) override;
    void fileContentDidClick(ChatFileCell* cell) override;

    qsizetype numberOfPreviewItemsInPreviewController(DocumentPreviewController*) override { return 1; }
    QLPreviewItemCustom previewItemAtIndex(DocumentPreviewController* controller, qsizetype index) override;
    void previewControllerDidDismiss(DocumentPreviewController*) override {}

    // The last file opened.
    const QUrl& url() const { return m_url; }
    const QString& fileName() const { return m_fileName; }

private:
    QUrl m_url;
    QString m_fileName;
};
