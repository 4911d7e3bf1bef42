#pragma once

#include "weibo/controller/messagebox/MessageBoxListViewController.h"

// A message-box list of comments (`YbQXEntpWeiboV2Reply`), 20 a page from its page operation,
// drawn as comment rows; a row opens the microblog the comment belongs to. Main thread.
class MessageBoxReplyListViewController : public MessageBoxListViewController {
public:
    MessageBoxReplyListViewController(const QRectF& frame, UIViewController* parentVC, PageOperation operation,
                                      QString updateKey, QString countNotification);

    void creatWeiboCellHeadler() override;
    void triggerTopicWork() override;

protected:
    YbQXEntpWeiboV2TopicPtr topicOfEntry(const QVariant& entry) const override;

private:
    PageOperation m_operation;
};
