#pragma once

#include "weibo/controller/messagebox/MessageBoxReplyListViewController.h"

// The message box's comments that mention the user. It observes "ReloadWeibo" but does
// nothing on it. Main thread.
class AtMyReplyViewController : public MessageBoxReplyListViewController {
public:
    static inline const QString kUpdateKey = QStringLiteral("YbQXVwCtrlMessageBoxAtMyReply");

    AtMyReplyViewController(const QRectF& frame, UIViewController* parentVC);
};
