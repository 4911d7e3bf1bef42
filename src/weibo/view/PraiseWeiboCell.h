#pragma once

#include "weibo/model/WeiboCounts.h"
#include "weibo/view/BoxWeiboCell.h"

// A message-box row of one praise of my microblog: who praised it and when, the fixed sentence
// saying so, and a quoted box with the microblog opening with its author as a mention. A tap on
// the box reports the microblog. Main thread.
class PraiseWeiboCell : public BoxWeiboCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PraiseWeiboCell");

    // Draws a YbQXEntpWeiboV2PraisorsMeUserPtr.
    using BoxWeiboCell::BoxWeiboCell;

    double drawpersonInfoPart() override;
    double drawContentPart(double y) override;
    double drawRootContentPart(double y) override;
    // "<M uid>@name:</M> " of the microblog's author; empty for a microblog without text.
    QString appendPraiseTopicUid() const;

    void onHomePageClick() override;
    void onRootTopicClick() override;

    const YbQXEntpWeiboV2PraisorsMeUserPtr& weiboPraise() const { return m_weiboPraise; }

protected:
    void keepRecord(const QVariant& data) override { m_weiboPraise = data.value<YbQXEntpWeiboV2PraisorsMeUserPtr>(); }

private:
    YbQXEntpWeiboV2PraisorsMeUserPtr m_weiboPraise;
};
