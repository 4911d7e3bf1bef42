#pragma once

#include "weibo/controller/messagebox/MessageBoxReplyListViewController.h"

// The message box's comments on the user's microblogs. It does not follow "ReloadWeibo".
// Main thread.
class ReplyMyViewController : public MessageBoxReplyListViewController {
public:
    static inline const QString kUpdateKey = QStringLiteral("YbQXVwCtrlMessageBoxCommentMy");

    ReplyMyViewController(const QRectF& frame, UIViewController* parentVC);

    void addAllObserver() override {}
    void removeAllObserver() override {}
};
