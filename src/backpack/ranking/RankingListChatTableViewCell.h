#pragma once

#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

// The card of a ranking notice in the application's message screen: its title on top and its
// text on a panel below, from a body of exactly three members ("type", "title", "content"). A
// body of any other shape changes nothing, so a reused card keeps its earlier texts. Main
// thread.
class RankingListChatTableViewCell : public UITableViewCell {
public:
    static constexpr qreal kHeight = 200;
    static inline const QString kReuseIdentifier = QStringLiteral("RankListCell");

    RankingListChatTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    const QString& strAppMsg() const { return m_strAppMsg; }
    // Takes a new body: parsed as JSON (again without backslashes when it does not parse).
    void setStrAppMsg(const QString& body);
    const QVariantMap& dicAppMsg() const { return m_dicAppMsg; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* contentText() const { return m_contentText; }

    void layoutSubviews() override;

private:
    QString m_strAppMsg;
    QVariantMap m_dicAppMsg;
    QPointer<UILabel> m_titleLabel;  // owned by the background
    QPointer<UILabel> m_contentText; // owned by the background
};
