#pragma once

#include "weibo/model/WeiboCounts.h"
#include "weibo/view/BaseWeiboCell.h"

// A message-box row of one praise of my microblog: who praised it and when, the fixed sentence
// saying so, and a quoted box with the microblog opening with its author as a mention. A tap on
// the box reports the microblog. Main thread.
class PraiseWeiboCell : public BaseWeiboCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PraiseWeiboCell");

    using BaseWeiboCell::BaseWeiboCell;
    ~PraiseWeiboCell() override;

    void initSubViews() override;
    // The praise (a YbQXEntpWeiboV2PraisorsMeUserPtr) drawn; answers the card's height.
    double drawCellWithData(const QVariant& data) override;
    double cellHeightForWeiboCell(const QVariant& data) override;

    double drawpersonInfoPart() override;
    double drawContentPart(double y);
    double drawRootContentPart(double y);
    // "<M uid>@name:</M> " of the microblog's author; empty for a microblog without text.
    QString appendPraiseTopicUid() const;

    void onHomePageClick() override;
    void onRootTopicClick();

    const YbQXEntpWeiboV2PraisorsMeUserPtr& weiboPraise() const { return m_weiboPraise; }
    UIImageView* rootTopicBackView() const { return m_rootTopicBackView; }
    STDocumentView* rootTopicContent() const { return m_rootTopicContent; }

private:
    YbQXEntpWeiboV2PraisorsMeUserPtr m_weiboPraise;
    UIImageView* m_rootTopicBackView = nullptr;   // subview of the card
    STDocumentView* m_rootTopicContent = nullptr; // subview of the card
};
