#include "register/guide/view/QNSurroundingInfoView.h"

#include "register/guide/view/QNAutoGenerateTool.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

const QString kLead = QStringLiteral("有 ");
const QString kTownsmen = QStringLiteral(" 位同学和你同乡，");
const QString kSchoolmates = QStringLiteral(" 位同学和你是校友。");
const QColor kTextColor(75, 75, 75);

} // namespace

QNSurroundingInfoView::QNSurroundingInfoView(const QRectF& frame) : UIView(frame) {}

QNSurroundingInfoView::QNSurroundingInfoView(const QRectF& frame, qint32 townsmenCount, qint32 schoolmateCount)
    : UIView(frame)
    , m_townsmenCount(townsmenCount)
    , m_schoolmateCount(schoolmateCount)
{
    setBackgroundColor(QColor(248, 232, 172));
    const QFont small = UIFont::systemFontOfSize(m_smallFontSize);
    m_leadWidth = QNAutoGenerateTool::calculateSizeWithString(kLead, small).width() + 1;
    m_townsmenTextWidth = QNAutoGenerateTool::calculateSizeWithString(kTownsmen, small).width();
    m_schoolmatesTextWidth = QNAutoGenerateTool::calculateSizeWithString(kSchoolmates, small).width();
    const qreal h = frame.height();
    const auto text = [&](const QString& content, int tag) {
        auto* label = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(0, 0, 0, h), content, m_smallFontSize,
                                                                      kTextColor, NSTextAlignment::Left);
        label->setTag(tag);
        addSubview(label);
    };
    const auto number = [&](qint32 count) {
        auto* label = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(0, -2, 0, h), QString::number(count),
                                                                      m_bigFontSize, kTextColor, NSTextAlignment::Left);
        addSubview(label);
        return label;
    };
    text(kLead, kLeadTag);
    m_countLabel = number(townsmenCount);
    text(kTownsmen, kTownsmenTag);
    m_flagLabel = number(schoolmateCount);
    text(kSchoolmates, kSchoolmatesTag);
    layoutLine(numberWidth(townsmenCount), numberWidth(schoolmateCount));
}

QNSurroundingInfoView::QNSurroundingInfoView(const QRectF& frame, const QString& number, const QString& place)
    : UIView(frame)
{
    const QFont body = UIFont::systemFontOfSize(14);
    const QFont big = UIFont::boldSystemFontOfSize(24);
    const qreal h = frame.height();
    qreal x = 0;
    const auto add = [&](const QString& content, const QFont& font, const QColor& color, qreal y) {
        const qreal width = QNAutoGenerateTool::calculateSizeWithString(content, font).width();
        auto* label = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(x, y, width, h), content, 14, color,
                                                                      NSTextAlignment::Left);
        label->setFont(font);
        addSubview(label);
        x += width;
    };
    add(QStringLiteral("有"), body, Qt::black, 0);
    add(number, big, Qt::black, -1);
    add(QStringLiteral("位同学和你一同来自于"), body, Qt::black, 0);
    add(place + u'!', body, Qt::blue, 0);
}

void QNSurroundingInfoView::modifySchoolmateInfoWithtownsmenCount(qint32 townsmenCount, qint32 schoolmateCount)
{
    if (townsmenCount == m_townsmenCount && schoolmateCount == m_schoolmateCount)
        return;
    if (!m_countLabel)
        return; // a single-count line or an empty view has no counts to change
    layoutLine(numberWidth(townsmenCount), numberWidth(schoolmateCount));
    m_countLabel->setText(QString::number(townsmenCount));
    m_flagLabel->setText(QString::number(schoolmateCount));
    m_townsmenCount = townsmenCount;
    m_schoolmateCount = schoolmateCount;
}

qreal QNSurroundingInfoView::numberWidth(qint32 count) const
{
    return QNAutoGenerateTool::calculateSizeWithString(QString::number(count), UIFont::boldSystemFontOfSize(m_bigFontSize))
        .width();
}

void QNSurroundingInfoView::layoutLine(qreal townsmenWidth, qreal schoolmateWidth)
{
    const qreal h = bounds().height();
    const qreal total = m_leadWidth + townsmenWidth + m_townsmenTextWidth + schoolmateWidth + m_schoolmatesTextWidth;
    qreal x = bounds().width() / 2 - total / 2;
    const auto place = [&](UIView* label, qreal width) {
        label->setFrame(QRectF(x, label->frame().y(), width, h));
        x += width;
    };
    place(viewWithTag(kLeadTag), m_leadWidth);
    place(m_countLabel, townsmenWidth);
    place(viewWithTag(kTownsmenTag), m_townsmenTextWidth);
    place(m_flagLabel, schoolmateWidth);
    place(viewWithTag(kSchoolmatesTag), m_schoolmatesTextWidth);
}
