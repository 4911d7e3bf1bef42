#pragma once

#include "uikit/UITableViewCell.h"

#include <QColor>
#include <QDateTime>
#include <QFont>

class UIView;

// The time row between the messages of an application's message screen: a date centred in
// small grey text, or, for the applications that want it, white text on a dark rounded
// background. Main thread.
class MessageTimeCell : public UITableViewCell {
public:
    enum BackgroundStyle : qint64 { NoBackground = 0, DarkRoundedBackground = 1 };
    enum TimeType : qint64 { DateWithTime = 0, DateWithoutTime = 1 };

    // The text colour of every time row that shows no background.
    static QColor defaultTextColor() { return QColor(156, 157, 157); }

    MessageTimeCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    const QDateTime& date() const { return m_date; }
    // Shows the date (its text from timeString()); nothing happens for the date already shown.
    void setDate(const QDateTime& date);
    qint64 timeCellTextLabelBackgroundStyle() const { return m_backgroundStyle; }
    void setTimeCellTextLabelBackgroundStyle(qint64 style);
    qint64 timeCellType() const { return m_timeCellType; }
    void setTimeCellType(qint64 type) { m_timeCellType = type; }
    const QFont& textFont() const { return m_textFont; }
    const QColor& textLabelColor() const { return m_textLabelColor; }
    UIView* textLabelBackGroundView() const { return m_textLabelBackGroundView; }

    // The date as the row's type shows it: with the time of day, or without it for older
    // days; no text for another type.
    QString timeString() const;

    void layoutSubviews() override;

private:
    QDateTime m_date;
    qint64 m_backgroundStyle = NoBackground;
    qint64 m_timeCellType = DateWithTime;
    QFont m_textFont;
    QColor m_textLabelColor;
    UIView* m_textLabelBackGroundView; // owned by the content view
};
