#pragma once

#include "ui_framework/view/MultiPicView.h"

#include <QSizeF>
#include <QVariantList>

class QuenHomeMultiPicView;

class QuenHomeMultiPicViewDelegate {
public:
    virtual ~QuenHomeMultiPicViewDelegate() = default;
    virtual void quenHomeMultiPicView(QuenHomeMultiPicView* view, qsizetype clickedIndex) = 0;
};

// The pictures of a microblog on a home page: picture records (YbQXEntpWeiboV2Image), or
// images when local; one picture at a size that follows its aspect, more as 60-point tiles in
// rows of two (exactly four) or three. It is the shared picture grid without single-big mode,
// so it draws and loads as the cards' grids do; taps on remote pictures reach its delegate.
// Main thread.
class QuenHomeMultiPicView : public MultiPicView, private MultiPicViewDelegate {
public:
    explicit QuenHomeMultiPicView(const QRectF& frame = QRectF());
    ~QuenHomeMultiPicView() override;

    // Stores the list and draws it.
    void setImageList(const QVariantList& imageList);
    // Draws the stored list again.
    void refreshContent();

    static int columnNumWithWeiboImages(const QVariantList& images) { return MultiPicView::columnNumWithWeiboImages(images); }
    static QSizeF filtImageSizeWithWidth(float width, float imageheight)
    {
        return MultiPicView::filtImageSizeWithWidth(width, imageheight);
    }
    static double calMultiPicViewHeightWithWeiboImages(const QVariantList& images, bool isLocal = false)
    {
        return calMultiPicViewHeightWithImageList(images, isLocal, false, 0);
    }

    // A remote picture's tap: reports its index to the delegate.
    void handleSingleTap(qsizetype index);

    // Whether the next drawing shows images (isLocal() tells what the last one showed).
    void setIsLocal(bool isLocal) { m_isLocal = isLocal; }
    QuenHomeMultiPicViewDelegate* quenDelegate() const { return m_quenDelegate; }
    // Not owned: the owner clears it before it goes.
    void setQuenDelegate(QuenHomeMultiPicViewDelegate* delegate) { m_quenDelegate = delegate; }

private:
    void multiPicView(MultiPicView* view, qsizetype index) override;

    bool m_isLocal = false;
    QuenHomeMultiPicViewDelegate* m_quenDelegate = nullptr; // not owned
};
