#include "shell/StoreNoticeAlerts.h"

#include "foundation/db/StoreNotices.h"

#include "ui_framework/alert/SimpleAlertController.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

namespace {

struct NoticeTexts {
    const char16_t* title;
    const char16_t* message;
};

NoticeTexts textsOf(StoreNotices::Notice notice)
{
    switch (notice) {
    case StoreNotices::Notice::KeysKeptInFile:
        return {platform::textKey(u"StoreNotice_keysKeptInFile_title"), platform::textKey(u"StoreNotice_keysKeptInFile_message")};
    case StoreNotices::Notice::HistoryTakenBack:
        return {platform::textKey(u"StoreNotice_historyTakenBack_title"), platform::textKey(u"StoreNotice_historyTakenBack_message")};
    case StoreNotices::Notice::HistorySetAside:
        break;
    }
    return {platform::textKey(u"StoreNotice_historySetAside_title"), platform::textKey(u"StoreNotice_historySetAside_message")};
}

void showPendingNotices()
{
    for (const StoreNotices::Notice notice : StoreNotices::takePending()) {
        const NoticeTexts texts = textsOf(notice);
        SimpleAlertController::create()->openUserConfirmAlert(
            platform::localizedString(QString::fromUtf16(texts.title)), platform::localizedString(QString::fromUtf16(texts.message)),
            platform::localizedString(QStringLiteral("Common_msg_Confirm")), false);
    }
}

} // namespace

void installStoreNoticeAlerts()
{
    // Notices come on the thread that left them; alerts belong to the main thread.
    static platform::ObserverToken observation = platform::NotificationCenter::defaultCenter().addObserver(
        StoreNotices::kNoticeNotification, [](const platform::Notification&) { platform::DispatchQueue::main()->async(&showPendingNotices); });
    showPendingNotices();
}
