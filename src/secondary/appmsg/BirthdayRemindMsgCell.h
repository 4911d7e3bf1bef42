#pragma once

#include "uikit/UITableViewCell.h"

#include <QColor>
#include <QString>

class UIImageView;
class UILabel;

// The row of one birthday reminder in the birthday application's message screen: the reminder
// sentence over a stretched tip background, with the "@name" it speaks of in blue, and the
// disclosure mark (a tap opens that person's home page). Main thread.
class BirthdayRemindMsgCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("BirthdayRemindMsgCell");
    static constexpr qreal kHeight = 60;
    static constexpr qreal kFontSize = 15;
    static inline const QColor kNameColor{0, 102, 183};

    BirthdayRemindMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UIImageView* bgImageView() const { return m_bgImageView; }
    UILabel* titleLab() const { return m_titleLab; }

    // Shows the sentence ("&nbsp;" as a blank) with the first "@" + name in the name colour.
    void setTitleLabWithContent(const QString& content, const QString& userName);

    void layoutSubviews() override;

private:
    UIImageView* m_bgImageView; // owned by the background view
    UILabel* m_titleLab;        // owned by the content view
};
