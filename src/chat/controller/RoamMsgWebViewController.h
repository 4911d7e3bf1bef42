#pragma once

#include "chat/view/ChatAudioContentView.h" // the accessor below converts its QPointer
#include "chat/view/DocumentPreviewController.h"

#include "shell/browser/ZqWebViewController.h"

#include "platform/Timer.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

class AudioPlayManager;
class UIView;

// The chat history kept on the server: the office platform's page in the in-app browser. The
// page's picture links ("downloadimg:KEY") open the photo viewer; its links to the configured
// file server's "ofs/down.php" fetch the item and open it in the document preview, or play it
// over the page when it is a voice. Neither kind of link ever navigates the page.
//
// A fetched item is stored under the key of its link, never under the name the server sends: a
// name is only read for its extension and, for a voice, its key, and an unusable name ends with
// the download-failed toast. Main thread.
class RoamMsgWebViewController : public ZqWebViewController,
                                 public QLPreviewControllerDataSource,
                                 public QLPreviewControllerDelegate {
public:
    static constexpr std::chrono::milliseconds kPlayerTick{150};

    explicit RoamMsgWebViewController(const QUrl& url);
    ~RoamMsgWebViewController() override;

    bool shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                    ZqWebViewNavigationType type) override;

    // Fetches the picture of the key off the main thread and pushes the viewer with it; a
    // picture that cannot be fetched shows nothing.
    void downloadImg(const QString& key);
    // Fetches a file-server link off the main thread, then previews the file or plays the voice.
    void downloadFile(const QString& link);
    // Plays the WAV file under a layer that covers the page until the voice ends or its
    // animation is tapped.
    void playAudio(const QString& wavPath);
    void updatePlayerPercent();
    void stopPlayAudio();

    // The file folder of received files, made when missing.
    static QString fileSaveDirectory();
    // Whether the link is an "ofs/down.php" download of the configured file server.
    static bool isFileServerDownload(const QUrl& link);

    // The last file opened, and the voice layer while a voice plays.
    const QUrl& fileURL() const { return m_fileURL; }
    UIView* audioMaskView() const { return m_audioMaskView; }
    ChatAudioContentView* audioContentView() const { return m_audioContentView; }
    bool isPlayingAudio() const { return m_playerTimer.isActive(); }

    qsizetype numberOfPreviewItemsInPreviewController(DocumentPreviewController*) override { return 1; }
    QLPreviewItemCustom previewItemAtIndex(DocumentPreviewController* controller, qsizetype index) override;
    void previewControllerDidDismiss(DocumentPreviewController*) override {}

private:
    class PlayerEvents;
    struct Fetched;

    // What a finished fetch does on the main queue.
    void showFetched(const Fetched& fetched);
    void presentPreview(const QString& path);

    QUrl m_fileURL;
    std::shared_ptr<PlayerEvents> m_playerEvents;
    std::unique_ptr<AudioPlayManager> m_playManager; // made on the first voice
    platform::Timer m_playerTimer;
    qint64 m_playStartMs = 0; // on the shared clock
    qint64 m_playDurationMs = 0;
    QPointer<UIView> m_audioMaskView;                  // a subview of the web view while a voice plays
    QPointer<ChatAudioContentView> m_audioContentView; // inside the layer
};
