#include "backpack/gift/RecordingFailureNotice.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/audio/AudioRecordManager.h"

#include "uikit/UIAlertView.h"

#include "platform/Bundle.h"

namespace backpack_gift {

namespace {

QString text(const QString& key)
{
    return platform::localizedString(key);
}

} // namespace

void showRecordingFailure(const platform::Error& error)
{
    switch (error.code) {
    case AudioRecordManager::kNoMicrophone:
        ProgressHUDExt::instance().show(true, text(QStringLiteral("ChatViewController_hub_Msg_CannotFindVoiceInput")));
        break;
    case AudioRecordManager::kMicrophoneRefused: {
        auto* alert = new UIAlertView(text(QStringLiteral("RecordVoice_microphoneCannotUse_alert_title")),
                                      text(QStringLiteral("RecordVoice_microphoneCannotUse_alert_msg")), nullptr,
                                      text(QStringLiteral("Common_msg_Confirm")));
        alert->show();
        break;
    }
    case AudioRecordManager::kRecorderUnavailable:
        ProgressHUDExt::instance().show(true, error.localizedDescription());
        break;
    case AudioRecordManager::kTooShort:
        ProgressHUDExt::instance().show(true, text(QStringLiteral("ChatViewController_hub_Msg_VoiceIsTooShort")));
        break;
    default:
        break;
    }
}

} // namespace backpack_gift
