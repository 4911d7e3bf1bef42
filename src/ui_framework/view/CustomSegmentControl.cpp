#include "ui_framework/view/CustomSegmentControl.h"

#include "ui_framework/image/UIImage_MethodExt.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

CustomSegmentControl::CustomSegmentControl(const QRectF& frame, qint64 segmentsCount)
    : UIView(frame), m_backgroundImageView(new UIImageView(bounds()))
{
    m_backgroundImageView->setUserInteractionEnabled(true);
    addSubview(m_backgroundImageView);
    const qreal width = segmentsCount > 0 ? frame.width() / qreal(segmentsCount) : 0;
    for (qint64 i = 0; i < segmentsCount; ++i) {
        auto* segment = new UIButton(UIButtonType::Custom, QRectF(width * qreal(i), 0, width, frame.height()));
        segment->setAdjustsImageWhenHighlighted(false);
        segment->addAction(UIControlEvent::TouchDown, [this](UIControl* sender, UIEvent*) {
            segmentTouchedDown(static_cast<UIButton*>(sender));
        });
        addSubview(segment);
        m_segmentArray << segment;
    }
    setSelectTitleColor(Qt::white);
    setNormalTitleColor(Qt::black);
    setNormalTextFont(UIFont::systemFontOfSize(17));
    setSelectTextFont(UIFont::systemFontOfSize(17));
    setSelectIndex(0);
    setImageAndTextSpacing(10);
    setImageSize(QSizeF(20, 20));
}

void CustomSegmentControl::setTitleArray(const QStringList& titles)
{
    m_titleArray = titles;
    for (qsizetype i = 0; i < titles.size() && i < m_segmentArray.size(); ++i)
        m_segmentArray[i]->setTitle(titles[i], UIControlStateFlag::Normal);
}

void CustomSegmentControl::setNormalTitleColor(const QColor& color)
{
    m_normalTitleColor = color;
    for (qsizetype i = 0; i < m_segmentArray.size(); ++i) {
        if (i != m_selectIndex)
            m_segmentArray[i]->setTitleColor(color, UIControlStateFlag::Normal);
    }
}

void CustomSegmentControl::setSelectTitleColor(const QColor& color)
{
    m_selectTitleColor = color;
    if (isValidIndex(m_selectIndex))
        m_segmentArray[m_selectIndex]->setTitleColor(color, UIControlStateFlag::Normal);
}

void CustomSegmentControl::setNormalTextFont(const QFont& font)
{
    m_normalTextFont = font;
    for (qsizetype i = 0; i < m_segmentArray.size(); ++i) {
        if (i != m_selectIndex)
            m_segmentArray[i]->titleLabel()->setFont(font);
    }
}

void CustomSegmentControl::setSelectTextFont(const QFont& font)
{
    m_selectTextFont = font;
    if (isValidIndex(m_selectIndex))
        m_segmentArray[m_selectIndex]->titleLabel()->setFont(font);
}

QList<UIImage> CustomSegmentControl::resizedIcons(const QList<UIImage>& images) const
{
    QList<UIImage> resized;
    resized.reserve(images.size());
    for (const UIImage& image : images)
        resized << reSizeImage(image, m_imageSize);
    return resized;
}

void CustomSegmentControl::applyIconInsets(UIButton* segment)
{
    segment->setImageEdgeInsets({0, 0, 0, m_imageAndTextSpacing});
    segment->setTitleEdgeInsets({0, m_imageAndTextSpacing, 0, 0});
}

void CustomSegmentControl::setNormalImageArray(const QList<UIImage>& images)
{
    m_normalImageArray = resizedIcons(images);
    for (qsizetype i = 0; i < m_segmentArray.size() && i < m_normalImageArray.size(); ++i) {
        if (i == m_selectIndex)
            continue;
        m_segmentArray[i]->setImage(m_normalImageArray[i], UIControlStateFlag::Normal);
        applyIconInsets(m_segmentArray[i]);
    }
}

void CustomSegmentControl::setSelectImageArray(const QList<UIImage>& images)
{
    m_selectImageArray = resizedIcons(images);
    if (isValidIndex(m_selectIndex) && m_selectIndex < m_selectImageArray.size()) {
        m_segmentArray[m_selectIndex]->setImage(m_selectImageArray[m_selectIndex], UIControlStateFlag::Normal);
        applyIconInsets(m_segmentArray[m_selectIndex]);
    }
}

void CustomSegmentControl::setImageAndTextSpacing(double spacing)
{
    if (spacing == m_imageAndTextSpacing)
        return;
    m_imageAndTextSpacing = spacing;
    if (m_normalImageArray.isEmpty() && m_selectImageArray.isEmpty())
        return;
    for (UIButton* segment : std::as_const(m_segmentArray))
        applyIconInsets(segment);
}

void CustomSegmentControl::setImageSize(const QSizeF& size)
{
    if (size == m_imageSize)
        return;
    m_imageSize = size;
    // The stored icons are redrawn from themselves: the lists keep only the resized copies.
    if (!m_normalImageArray.isEmpty())
        setNormalImageArray(m_normalImageArray);
    if (!m_selectImageArray.isEmpty())
        setSelectImageArray(m_selectImageArray);
}

void CustomSegmentControl::setSelectIndex(qint64 index)
{
    if (index == m_selectIndex || !isValidIndex(index))
        return;
    restyle(m_selectIndex, index);
    m_selectIndex = index;
}

void CustomSegmentControl::restyle(qint64 previous, qint64 selected)
{
    if (isValidIndex(previous)) {
        UIButton* segment = m_segmentArray[previous];
        if (previous < m_normalImageArray.size())
            segment->setImage(m_normalImageArray[previous], UIControlStateFlag::Normal);
        segment->setTitleColor(m_normalTitleColor, UIControlStateFlag::Normal);
        segment->titleLabel()->setFont(m_normalTextFont);
    }
    UIButton* segment = m_segmentArray[selected];
    if (selected < m_selectImageArray.size())
        segment->setImage(m_selectImageArray[selected], UIControlStateFlag::Normal);
    segment->setTitleColor(m_selectTitleColor, UIControlStateFlag::Normal);
    segment->titleLabel()->setFont(m_selectTextFont);
}

void CustomSegmentControl::segmentTouchedDown(UIButton* segment)
{
    const qint64 index = m_segmentArray.indexOf(segment);
    if (index < 0)
        return;
    if (index == m_selectIndex) {
        if (m_delegate)
            m_delegate->doubleClickIndex(index);
        return;
    }
    setSelectIndex(index);
    if (m_delegate)
        m_delegate->changeToIndex(index);
}
