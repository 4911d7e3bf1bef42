#include "square/view/PostPraiseCell.h"

#include "square/model/SquarePostCommentProcessor.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QFontMetricsF>
#include <QPointer>

#include <algorithm>

namespace {

// Names wider than this share of the label are cut.
constexpr double kPraiseNameShareOfLabel = 1.0 / 3.0;
constexpr quint64 kPraiseLongNameLength = 6;
constexpr double kPraiseIconWidth = 50;
constexpr quint64 kPraiseTenThousand = 10'000;
constexpr quint64 kPraiseHundredMillion = 100'000'000;

} // namespace

void PostPraiseCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(QColor(QStringLiteral("#F3F1F2")));
    const qreal width = frame().width();

    m_lineView = new UIView(QRectF(0, 0, width, 1));
    m_lineView->setBackgroundColor(QColor(QStringLiteral("#D6D6D6")));
    contentView()->addSubview(m_lineView);

    m_praiseNameLabel = new UILabel(QRectF(21, 0, width - kPraiseIconWidth, kHeight));
    m_praiseNameLabel->setBackgroundColor(Qt::transparent);
    m_praiseNameLabel->setTextColor(QColor(QStringLiteral("#A3A3A3")));
    m_praiseNameLabel->setFont(UIFont::systemFontOfSize(12));
    m_praiseNameLabel->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_praiseNameLabel);

    m_praiseTap = new UIImageView(QRectF(width - kPraiseIconWidth, 0, kPraiseIconWidth, kHeight));
    m_praiseTap->setBackgroundColor(Qt::transparent);
    m_praiseTap->setContentMode(UIViewContentMode::Center);
    m_praiseTap->setImage(UIImage::imageNamed(QStringLiteral("post_comment_praise.png")));
    m_praiseTap->setHighlightedImage(UIImage::imageNamed(QStringLiteral("post_comment_praise_yet.png")));
    m_praiseTap->setUserInteractionEnabled(true);
    const QPointer<PostPraiseCell> self(this);
    auto* tap = new UITapGestureRecognizer([self](UIGestureRecognizer* recognizer) {
        if (self && recognizer->state() == UIGestureRecognizerState::Recognized)
            self->onPraiseTapClicked();
    });
    tap->setNumberOfTapsRequired(1);
    m_praiseTap->addGestureRecognizer(tap);
    contentView()->addSubview(m_praiseTap);
}

void PostPraiseCell::drawCellWithData(const SquareCacheListPtr<PraiseInfo>& praises)
{
    m_dataArray = praises;
    const quint64 count = m_postInfo ? m_postInfo->praiseNum : 0;
    QString text;
    if (count == 0) {
        text = platform::localizedString(QStringLiteral("PostDetailViewController_label_title_NoPraise"));
    } else {
        // Only records at hand are named, newest first.
        const qsizetype named = std::min(qsizetype(std::min<quint64>(count, kShownNames)), praises ? praises->count() : 0);
        const double widest = m_praiseNameLabel->frame().width() * kPraiseNameShareOfLabel;
        QStringList names;
        for (qsizetype i = 0; i < named; ++i) {
            const std::shared_ptr<PraiseInfo>& record = praises->objectAtIndex(i);
            QString name = record && record->user ? record->user->username : QString();
            if (getLabelWidthWithText(name) > widest)
                name = SquarePostCommentProcessor::cutOutContent(name, kPraiseLongNameLength) + QStringLiteral("...");
            names << name;
        }
        text = names.join(QStringLiteral("、"));
        text += count <= kShownNames ? QStringLiteral("赞过") : platform::format("等%@人赞过", countConversion(count));
    }
    m_praiseNameLabel->setText(text);
    setPraiseImageView(m_postInfo && m_postInfo->isPraised);
}

void PostPraiseCell::setPraiseImageView(bool praised)
{
    m_praiseTap->setHighlighted(praised);
}

void PostPraiseCell::onPraiseTapClicked()
{
    if (m_delegate)
        m_delegate->postPraise(this);
}

double PostPraiseCell::getLabelWidthWithText(const QString& text) const
{
    return QFontMetricsF(m_praiseNameLabel->font()).horizontalAdvance(text);
}

QString PostPraiseCell::countConversion(quint64 count)
{
    if (count < kPraiseTenThousand)
        return QString::number(count);
    if (count < 11'000 || (count < kPraiseHundredMillion && count % kPraiseTenThousand == 0))
        return platform::format("%lu万", count / kPraiseTenThousand);
    if (count < kPraiseHundredMillion)
        return QString::number(double(count / 1'000) / 10.0, 'f', 1) + QStringLiteral("万");
    if (count < 110'000'000 || count % kPraiseHundredMillion == 0)
        return platform::format("%lu亿", count / kPraiseHundredMillion);
    return QString::number(double(count / 10'000'000) / 10.0, 'f', 1) + QStringLiteral("亿");
}
