#pragma once

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"

#include "uikit/UIAlertView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// What the post detail, the replies screen and their row handlers share. Main thread.
namespace post_detail_support {

// The mentioned users' ids from the input's decimal texts; a text that is no number is left out.
inline QList<quint64> mentionIds(const QStringList& atUids)
{
    QList<quint64> ids;
    for (const QString& uid : atUids) {
        bool ok = false;
        const quint64 id = uid.toULongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

// Without network says so for a second and answers true.
inline bool offline()
{
    if (CommonMethods::isNetworkAvaible(false))
        return false;
    ProgressHUDEx::instance().showMsg(QStringLiteral("暂无网络连接"), false, 1.0);
    return true;
}

// The delete confirmations the row handlers show: cancel and confirm, tagged, answered by the
// delegate. The alerts live in the alert window; the list lets their delegate let go of them
// before it goes.
class DeleteConfirmations {
public:
    ~DeleteConfirmations()
    {
        for (UIAlertView* alert : m_open) {
            if (alert)
                alert->setDelegate(nullptr);
        }
    }
    void show(UIAlertViewDelegate* delegate, const QString& title, const QString& message, int tag)
    {
        auto* alert = new UIAlertView(title, message, delegate, platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                                      {platform::localizedString(QStringLiteral("Common_msg_Confirm"))});
        alert->setTag(tag);
        m_open.removeAll(nullptr);
        m_open.append(alert);
        alert->show();
    }
    // An alert has been answered.
    void answered(UIAlertView* alert) { m_open.removeAll(alert); }

private:
    QList<QPointer<UIAlertView>> m_open;
};

} // namespace post_detail_support
