#pragma once

#include "uikit/UIView.h"

#include <QFont>

class UILabel;

// The one-line banner of the guide's schoolmates list, "有 N 位同学和你同乡，M 位同学和你是校友。",
// centred as one line; or a single-count line "有 N 位同学和你一同来自于<place>!".
class QNSurroundingInfoView : public UIView {
public:
    // The text labels' tags: "有 ", " 位同学和你同乡，", " 位同学和你是校友。".
    static constexpr int kLeadTag = 200;
    static constexpr int kTownsmenTag = 201;
    static constexpr int kSchoolmatesTag = 202;

    explicit QNSurroundingInfoView(const QRectF& frame = QRectF());
    QNSurroundingInfoView(const QRectF& frame, qint32 townsmenCount, qint32 schoolmateCount);
    QNSurroundingInfoView(const QRectF& frame, const QString& number, const QString& place);

    // Shows new counts, laid out again; nothing changes when both are the ones shown.
    void modifySchoolmateInfoWithtownsmenCount(qint32 townsmenCount, qint32 schoolmateCount);

    UILabel* countLabel() const { return m_countLabel; }
    UILabel* flagLabel() const { return m_flagLabel; }
    qint32 townsmenCount() const { return m_townsmenCount; }
    qint32 schoolmateCount() const { return m_schoolmateCount; }

private:
    // Places the five labels side by side, centred as one line, for the counts' widths.
    void layoutLine(qreal townsmenWidth, qreal schoolmateWidth);
    qreal numberWidth(qint32 count) const;

    const qreal m_smallFontSize = 13;
    const qreal m_bigFontSize = 20;
    qint32 m_townsmenCount = 0;
    qint32 m_schoolmateCount = 0;
    qreal m_leadWidth = 0;
    qreal m_townsmenTextWidth = 0;
    qreal m_schoolmatesTextWidth = 0;
    UILabel* m_countLabel = nullptr; // townsmen; owned by the view
    UILabel* m_flagLabel = nullptr;  // schoolmates; owned by the view
};
