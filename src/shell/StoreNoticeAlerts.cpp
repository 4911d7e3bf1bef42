#include "shell/StoreNoticeAlerts.h"

#include "foundation/db/StoreNotices.h"

#include "uikit/UIAlertView.h"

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
    case StoreNotices::Notice::HistoryNotKept:
        return {platform::textKey(u"StoreNotice_historyNotKept_title"), platform::textKey(u"StoreNotice_historyNotKept_message")};
    case StoreNotices::Notice::HistorySetAside:
        break;
    }
    return {platform::textKey(u"StoreNotice_historySetAside_title"), platform::textKey(u"StoreNotice_historySetAside_message")};
}

void showPendingNotices()
{
    for (const StoreNotices::Notice notice : StoreNotices::takePending()) {
        const NoticeTexts texts = textsOf(notice);
        // A notice with nothing to answer: the alert window owns it once shown, and deletes it
        // when it is dismissed or goes with the window.
        auto* alert = new UIAlertView(platform::localizedString(QString::fromUtf16(texts.title)),
                                      platform::localizedString(QString::fromUtf16(texts.message)), nullptr,
                                      platform::localizedString(QStringLiteral("Common_msg_Confirm")));
        alert->show();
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
