#pragma once

#include "ui_framework/image/ImageLoadOperation.h"

#include "uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QVariantList>

#include <memory>

class MultiPicView;
class UIImageView;

class MultiPicViewDelegate {
public:
    virtual ~MultiPicViewDelegate() = default;
    // A remote picture was tapped; `index` counts from 0.
    virtual void multiPicView(MultiPicView* /*view*/, qsizetype /*index*/) {}
};

// The pictures of a microblog entry, a post or a comment inside a table cell: one picture at a
// size that follows its aspect (or at `imageWidth` in single-big mode), two or more as a grid
// of square thumbnails in rows of two (exactly four pictures) or three. The class operations
// answer the height the content takes, so a cell is sized before the view exists; the view
// never changes its own frame.
//
// `imageList` holds UIImages when `isLocal`, else picture records (ZEBModelPtr of WeiboImage).
// Remote pictures load through the shared ImageLoader (retrying URLs that failed before) and
// report taps; a picture that fails stays as its background colour. Main thread only.
class MultiPicView : public UIView {
public:
    static constexpr int kFirstPictureTag = 222;
    static constexpr QSizeF kTipSize{22, 13};

    explicit MultiPicView(const QRectF& frame = QRectF());
    ~MultiPicView() override;

    // Sets the four properties and rebuilds the content.
    void drawMuitiPivViewWithImageList(const QVariantList& imageList, bool isLoocal, bool isSingleBig, double imageWidth);

    static double calMultiPicViewHeightWithImageList(const QVariantList& imageList, bool isLoocal, bool isSingleBig,
                                                     double imageWidth, double picWidth = 60, double picMargin = 3);
    static int columnNumWithWeiboImages(const QVariantList& imageList);
    // A single picture's display size by the thumbnail rule.
    static QSizeF filtImageSizeWithWidth(double width, double imageheight);
    // A single picture's display size in single-big mode.
    static QSizeF filtSingleBigImageSizeWithWidth(double width, double imageheight, double imageWidth);

    const QList<UIImageView*>& getPicViewArray() const { return m_imageViews; }
    const QVariantList& imageList() const { return m_imageList; }
    bool isLocal() const { return m_isLocal; }
    bool isSingleBig() const { return m_isSingleBig; }
    double imageWidth() const { return m_imageWidth; }
    double picWidth() const { return m_picWidth; }
    void setPicWidth(double width) { m_picWidth = width; }
    double picMargin() const { return m_picMargin; }
    void setPicMargin(double margin) { m_picMargin = margin; }
    MultiPicViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(MultiPicViewDelegate* delegate) { m_delegate = delegate; }

private:
    void rebuild();
    void addPicture(qsizetype index, const QRectF& frame);
    void addTip(UIImageView* picture, const QString& kind);

    QVariantList m_imageList;
    bool m_isLocal = false;
    bool m_isSingleBig = false;
    double m_imageWidth = 0;
    double m_picWidth = 60;
    double m_picMargin = 3;
    QList<UIImageView*> m_imageViews; // subviews of this view
    // The loads of the pictures shown now; a rebuild cancels them with the views they fill.
    QList<std::shared_ptr<ImageLoadOperation>> m_loads;
    MultiPicViewDelegate* m_delegate = nullptr; // not owned
};
