#pragma once

#include "message/net/FileRequestNetDelegate.h"

#include "message/net/detail/TransferSupport.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

class MessageContentFile;

// The file client of the IM file server: downloads a received file message's file into the
// delegate's folder as "<key>.<extension of its name>", reports progress into the file content,
// and keeps the downloads that are running so a chat screen rebuilt meanwhile finds them.
//
// Keys and extensions are checked by the path functions (MediaFileNames.h): a content whose key
// or extension is unsafe has no local name, and its download fails without a request.
//
// The download is synchronous: it blocks a background thread (never the main thread) for up to
// 120 s. Thread-safe.
class FileRequestNet : public BaseHTTPRequestOperationManager {
public:
    static FileRequestNet& instance();
    FileRequestNet();

    std::shared_ptr<FileRequestNetDelegate> delegate() const;
    // Held weakly; set by the IM module at every login.
    void setDelegate(std::weak_ptr<FileRequestNetDelegate> delegate);

    // True when the file is in the folder at the end (already there, or downloaded and moved
    // there). A failure resets the content's progress to 0 and leaves no temporary file.
    bool downloadFile(const std::shared_ptr<MessageContentFile>& content);

    // "<key>.<extension>" of the content's file name; empty when either is unsafe.
    static QString localFileName(const MessageContentFile& content);
    // The local path of a local name; empty for a name that is not "<safe key>.<safe extension>"
    // and while the delegate names no folder.
    QString filePathByLocalFileName(const QString& localName);
    // The content whose download of the key is running, or none.
    std::shared_ptr<MessageContentFile> cacheDownloadingFile(const QString& key) const;

private:
    mutable std::mutex m_mutex;
    media_transfer::DelegateSlot<FileRequestNetDelegate> m_delegate;
    QHash<QString, std::shared_ptr<MessageContentFile>> m_runningRequests;      // guarded by m_mutex
};
