// The flower message page's voice messages: recording through the overlay, the clip made into
// its AMR, the upload, and one clip playing at a time.
#include "backpack/flower/FlowerMessageViewController.h"

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/RecordingFailureNotice.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QFile>

namespace {

// The other block's type: the thank-you's for the givers' message and the other way round.
std::int64_t otherType(std::int64_t messageType)
{
    return messageType == FlowerMessage::kGiverMessage ? FlowerMessage::kThankMessage : FlowerMessage::kGiverMessage;
}

// Files a saved clip: the recording moves to the voice path of the saved message (so that it
// plays without a download) and the uploaded AMR goes.
void fileSavedClip(const QString& md5Key, const FlowerMessage& saved)
{
    const QString wav = AudioWavFilePathByKey(md5Key);
    if (!wav.isEmpty() && QFile::exists(wav) && !saved.voicePath.isEmpty() && wav != saved.voicePath) {
        QFile::remove(saved.voicePath);
        if (!QFile::rename(wav, saved.voicePath))
            LOG_ERROR("the saved flower clip cannot be kept at %@", saved.voicePath);
    }
    const QString amr = AudioAmrFilePathByKey(md5Key);
    if (!amr.isEmpty())
        QFile::remove(amr);
}

} // namespace

void FlowerMessageViewController::flowerMessageSetViewBeginRecordAudio(std::int64_t messageType)
{
    stopPlayAudioMessage(otherType(messageType));
    m_recordMessageType = messageType;
    if (m_audioRecordingView)
        m_audioRecordingView->beginRecord();
}

void FlowerMessageViewController::flowerMessageSetViewDragOutsideRecordAudio()
{
    if (m_audioRecordingView)
        m_audioRecordingView->showCancelView(true);
}

void FlowerMessageViewController::flowerMessageSetViewDragInsideRecordAudio()
{
    if (m_audioRecordingView)
        m_audioRecordingView->showCancelView(false);
}

void FlowerMessageViewController::flowerMessageSetViewUpOutsideRecordAudio()
{
    if (m_audioRecordingView)
        m_audioRecordingView->cancelRecord();
}

void FlowerMessageViewController::flowerMessageSetViewEndRecordAudio()
{
    if (m_audioRecordingView)
        m_audioRecordingView->endRecord();
}

void FlowerMessageViewController::audioRecordingViewDidEndRecord(AudioRecordingView*, const QString& audioFilePath)
{
    showLoading(QStringLiteral("YbQXVwPeopleSetAvatarBaseController_hub_Msg_Uploading"));
    const QPointer<FlowerMessageViewController> self(this);
    // Converting two minutes of voice takes a while: off the main thread.
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [self, audioFilePath] {
        const std::optional<QString> key = AudioUtil::makeAudioMessage(audioFilePath);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, key] {
            if (!key || !self) {
                hideLoading(false);
                return;
            }
            self->netRequestSetFlowerAudioMessage(self->m_recordMessageType, *key);
        });
    });
}

void FlowerMessageViewController::audioRecordingViewFailed(const platform::Error& error)
{
    backpack_gift::showRecordingFailure(error);
}

void FlowerMessageViewController::netRequestSetFlowerAudioMessage(std::int64_t messageType, const QString& md5Key)
{
    QFile amr(AudioAmrFilePathByKey(md5Key));
    if (!amr.exists() || !amr.open(QIODevice::ReadOnly)) {
        hideLoading(true);
        NotifyHUD::presentErrorNotify(appText(QStringLiteral("FlowersManageViewController_alert_NoFindFileMessage")));
        return;
    }
    const QByteArray data = amr.readAll();
    const QPointer<FlowerMessageViewController> self(this);
    const auto operation = BackpackNetRequest::netReqSetFlowerMessage(
        messageType, QString(), data,
        [self, messageType, md5Key](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                                    const FlowerMessage& saved) {
            hideLoading(true);
            FlowerMessagePtr shown;
            if (success) {
                fileSavedClip(md5Key, saved);
                shown = std::make_shared<FlowerMessage>(saved);
                platform::NotificationCenter::defaultCenter().post(kSendFlowerNotifySetSendFlowerMessageSuccess, saved);
            } else {
                // The AMR stays for a resend.
                auto unsent = std::make_shared<FlowerMessage>();
                unsent->bSubmitSuccess = false;
                unsent->voiceNameKey = md5Key;
                unsent->voicePath = AudioWavFilePathByKey(md5Key);
                unsent->messageType = messageType;
                shown = unsent;
            }
            if (!self)
                return;
            self->m_recordMessageType = 0;
            self->messageSaved(messageType, error, success, shown);
        });
    if (operation)
        showLoading(QStringLiteral("YbQXVwPeopleSetAvatarBaseController_hub_Msg_Uploading"));
    else
        hideLoading(false); // nothing was sent: no reply will take the overlay down
}

void FlowerMessageViewController::flowerMessageSetViewWillBeginPlayAudioMessage(std::int64_t messageType)
{
    stopPlayAudioMessage(otherType(messageType));
}

void FlowerMessageViewController::stopPlayAudioMessage(std::int64_t messageType)
{
    FlowerMessageSetView* block = messageSetView(messageType);
    if (block && block->messageView())
        block->messageView()->stopPlayAudio();
}
