#pragma once

#include "weibo/controller/messagebox/MessageBoxListViewController.h"

// The message box's praises of the user's microblogs (`YbQXEntpWeiboV2PraisorsMeUser`), in the
// server's order, 20 a page; a row shows the praiser and the topic and opens the topic. It does
// not follow "ReloadWeibo": praises changed elsewhere show after the next pull. Main thread.
class PraiseMyViewController : public MessageBoxListViewController {
public:
    static inline const QString kUpdateKey = QStringLiteral("YbQXVwCtrlMessageBoxPraiseMy");

    PraiseMyViewController(const QRectF& frame, UIViewController* parentVC);

    void creatWeiboCellHeadler() override;
    void addAllObserver() override {}
    void removeAllObserver() override {}
    void triggerTopicWork() override;

protected:
    YbQXEntpWeiboV2TopicPtr topicOfEntry(const QVariant& entry) const override;
};
