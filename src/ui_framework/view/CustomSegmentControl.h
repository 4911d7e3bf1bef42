#pragma once

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIView.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

// What a segmented control tells the screen; both optional.
class CustomSegmentControlDelegate {
public:
    virtual ~CustomSegmentControlDelegate() = default;
    // The user touched down on another segment; sent after the control selected it.
    virtual void changeToIndex(qint64 index) { Q_UNUSED(index); }
    // The user touched down on the segment already selected; nothing changes.
    virtual void doubleClickIndex(qint64 index) { Q_UNUSED(index); }
};

// The tab strip that switches a screen between pages: equal-width segment buttons over a
// background image view, each with a title and optionally an icon, one selected at a time with
// its own colour, font and icon. Segments are laid out once, from the frame given at creation.
class CustomSegmentControl : public UIView {
public:
    CustomSegmentControl(const QRectF& frame, qint64 segmentsCount);

    qint64 selectIndex() const { return m_selectIndex; }
    // Restyles the previous and the new segment; an invalid or the current index changes
    // nothing. Never calls the delegate.
    void setSelectIndex(qint64 index);

    const QStringList& titleArray() const { return m_titleArray; }
    void setTitleArray(const QStringList& titles);
    const QList<UIImage>& normalImageArray() const { return m_normalImageArray; }
    void setNormalImageArray(const QList<UIImage>& images);
    const QList<UIImage>& selectImageArray() const { return m_selectImageArray; }
    void setSelectImageArray(const QList<UIImage>& images);
    QColor normalTitleColor() const { return m_normalTitleColor; }
    void setNormalTitleColor(const QColor& color);
    QColor selectTitleColor() const { return m_selectTitleColor; }
    void setSelectTitleColor(const QColor& color);
    QFont normalTextFont() const { return m_normalTextFont; }
    void setNormalTextFont(const QFont& font);
    QFont selectTextFont() const { return m_selectTextFont; }
    void setSelectTextFont(const QFont& font);
    double imageAndTextSpacing() const { return m_imageAndTextSpacing; }
    void setImageAndTextSpacing(double spacing);
    QSizeF imageSize() const { return m_imageSize; }
    void setImageSize(const QSizeF& size);

    const QList<UIButton*>& segmentArray() const { return m_segmentArray; }
    UIImageView* backgroundImageView() const { return m_backgroundImageView; }
    CustomSegmentControlDelegate* delegate() const { return m_delegate; }
    void setDelegate(CustomSegmentControlDelegate* delegate) { m_delegate = delegate; } // not owned

private:
    bool isValidIndex(qint64 index) const { return index >= 0 && index < m_segmentArray.size(); }
    void segmentTouchedDown(UIButton* segment);
    void restyle(qint64 previous, qint64 selected);
    void applyIconInsets(UIButton* segment);
    QList<UIImage> resizedIcons(const QList<UIImage>& images) const;

    qint64 m_selectIndex = 0;
    QStringList m_titleArray;
    QList<UIImage> m_normalImageArray;
    QList<UIImage> m_selectImageArray;
    QColor m_normalTitleColor;
    QColor m_selectTitleColor;
    QFont m_normalTextFont;
    QFont m_selectTextFont;
    double m_imageAndTextSpacing = 0;
    QSizeF m_imageSize;
    QList<UIButton*> m_segmentArray;          // owned as subviews
    UIImageView* m_backgroundImageView;       // owned as a subview
    CustomSegmentControlDelegate* m_delegate = nullptr;
};
