#pragma once

#include "message/net/AudioNetDelegate.h"

#include "foundation/audio/VoiceFilePaths.h"
#include "message/net/detail/TransferSupport.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>

#include <memory>
#include <mutex>

class MessageContentAudio;
class MessageContentPublicSrvAudio;
class MsgBase;

// The voice paths of the voice client: the delegate's voice folder, and before there is one the
// configuration's default. Installed at start-up as the process's voice paths.
class AudioVoiceFilePaths : public VoiceFilePaths {
public:
    QString folder();

protected:
    QString audioSaveDirectory() override;
};

// The voice client of the IM file server: uploads an outgoing voice message's AMR file in three
// steps (create, upload, end; the message then takes the server's key and its WAV file that
// name), downloads a received voice message's AMR file and keeps it as WAV, downloads the
// voice of public-service messages, and answers the voice paths of a key.
//
// A key that is not a safe media key (MediaFileNames.h) has no path: its transfers fail
// without a request and without touching the disk.
//
// Transfers are synchronous: they block a background thread (never the main thread) for up
// to 120 s per request. Thread-safe.
class AudioRequestNet : public BaseHTTPRequestOperationManager {
public:
    static AudioRequestNet& instance();

    std::shared_ptr<AudioNetDelegate> delegate() const;
    // Held weakly; set by the IM module at every login.
    void setDelegate(std::weak_ptr<AudioNetDelegate> delegate);

    // Uploads the AMR file of the voice message in three steps; true when all succeeded. A
    // failure leaves the local files and key as they were, so a resend starts over.
    bool uploadAudio(const QString& amrPath, const std::shared_ptr<MsgBase>& message);
    // Step 2 (the whole file as one chunk), then step 3.
    bool doUploadFileData(const QByteArray& data, const QString& serverKey, const QString& md5,
                          const std::shared_ptr<MessageContentAudio>& content);
    // Step 3, then the message takes the server's key (row written back, WAV file renamed).
    bool finishUpload(const QString& serverKey, const QString& md5, const std::shared_ptr<MessageContentAudio>& content);

    // True when the WAV file of the content's key is there at the end; only the WAV is kept.
    bool downloadAudio(const std::shared_ptr<MessageContentAudio>& content);
    // True when the public-service voice is there at the end (kept as it came).
    bool downloadPSPAudio(const std::shared_ptr<MessageContentPublicSrvAudio>& content);

    // "<folder>/<key>.wav", "<folder>/<key>.amr", "<folder>/<key>"; empty for an unsafe key.
    QString wavFileNameByKey(const QString& key);
    QString amrFileNameByKey(const QString& key);
    QString fileNameByKeyName(const QString& keyName);

private:
    AudioRequestNet();

    QString serverURL(const QString& path);
    HeaderBlock cookie();

    AudioVoiceFilePaths m_paths;
    media_transfer::DelegateSlot<AudioNetDelegate> m_delegate;
};
