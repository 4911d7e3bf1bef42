#pragma once

#include "weibo/model/PickAsset.h"

#include "uikit/UIView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSizeF>

#include <optional>

class UIViewController;

// What a picture grid asks of its owner; every operation is optional.
class BaseMultiPicViewDelegate {
public:
    virtual ~BaseMultiPicViewDelegate() = default;
    // The size one picture of that pixel size is shown at; none when the owner does not say.
    virtual std::optional<QSizeF> filtImageSizeWithWidth(float /*width*/, float /*imageheight*/) { return std::nullopt; }
};

// A grid of square tiles in rows of three, `fPicFrameSize` wide with `fPicFrameMargin` between
// them, over a list of picked pictures. The base draws nothing into a tile (drawPicOfIndex):
// a subclass makes the tiles. Each drawing replaces the tiles of the one before. Main thread.
class BaseMultiPicView : public UIView {
public:
    explicit BaseMultiPicView(const QRectF& frame = QRectF());

    void removeAllViews();
    virtual qint64 picColumns() const { return 3; }
    QRectF getPicFrameOfIndex(qsizetype index) const;
    virtual void drawPicOfIndex(qsizetype /*index*/) {}
    // Both forms draw tiles 0 to n - 1 and size the grid at (x, y): three tiles wide, a row per
    // started three (no picture: height 0).
    virtual void drawWeiboTopicImages(const QList<PickAssetPtr>& pictures, float x, float y);
    virtual void drawWeiboTopicImages(const QList<PickAssetPtr>& pictures, float x, float y, bool hasAddBtn);
    // The tile's position in the drawing order; -1 for a view that is no tile.
    qsizetype getImgIndex(const UIView* tile) const { return m_arrPicImage.indexOf(tile); }
    virtual double calWbTopicImageListHeight(const QList<PickAssetPtr>& /*pictures*/, double /*extra*/) const { return 0; }

    const QList<UIView*>& arrPicImage() const { return m_arrPicImage; }
    double fPicFrameMargin() const { return m_fPicFrameMargin; }
    void setFPicFrameMargin(double margin) { m_fPicFrameMargin = margin; }
    bool isSmallImage() const { return m_isSmallImage; }
    void setIsSmallImage(bool small) { m_isSmallImage = small; }
    const QColor& bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    BaseMultiPicViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the owner clears it before it goes.
    void setDelegate(BaseMultiPicViewDelegate* delegate) { m_delegate = delegate; }
    double fPicFrameSize() const { return m_fPicFrameSize; }
    void setFPicFrameSize(double size) { m_fPicFrameSize = size; }
    const QList<PickAssetPtr>& arrSource() const { return m_arrSource; }
    void setArrSource(const QList<PickAssetPtr>& pictures) { m_arrSource = pictures; }
    UIViewController* parentVC() const { return m_parentVC; }
    void setParentVC(UIViewController* screen) { m_parentVC = screen; }

protected:
    // Tiles 0 to n - 1, then the grid's frame at (x, y).
    void drawWeiboMultiImages(const QList<PickAssetPtr>& pictures, float x, float y);
    // A drawn tile joins the drawing order.
    void appendTile(UIView* tile) { m_arrPicImage << tile; }

private:
    QList<UIView*> m_arrPicImage; // subviews, in drawing order
    double m_fPicFrameMargin = 3;
    bool m_isSmallImage = false;
    QColor m_bgColor;
    BaseMultiPicViewDelegate* m_delegate = nullptr; // not owned
    double m_fPicFrameSize = 60;
    QList<PickAssetPtr> m_arrSource;
    QPointer<UIViewController> m_parentVC;
};
