#pragma once

#include "ui_framework/image/ImageLoadOperation.h"
#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include <memory>

class UIImageView;
class UILabel;

// One cell of the draw screen's rim: its background (highlighted while the spin passes), the
// category's picture and its name. Main thread.
class LotteryCell : public UIView {
public:
    explicit LotteryCell(const QRectF& frame);
    ~LotteryCell() override;

    // Highlights the cell (the selected background) or puts the normal one back.
    void setSeled(bool selected);
    bool isSeled() const { return m_seled; }
    void setCellDescrip(const QString& text);
    // Loads the category's picture from the address, the placeholder showing until it comes.
    void setCellImageNormal(const QString& url);

    QRectF cellFrame() const { return m_cellFrame; }
    const UIImage& imgNormal() const { return m_imgNormal; }
    const UIImage& imgSel() const { return m_imgSel; }
    UIImageView* imgCellBgImg() const { return m_imgCellBgImg; }
    UIImageView* imgCellShowImg() const { return m_imgCellShowImg; }
    UILabel* lblCellDescrip() const { return m_lblCellDescrip; }

private:
    QRectF m_cellFrame;
    UIImage m_imgNormal;
    UIImage m_imgSel;
    bool m_seled = false;
    UIImageView* m_imgCellBgImg = nullptr;   // owned by this view, like the two below
    UIImageView* m_imgCellShowImg = nullptr;
    UILabel* m_lblCellDescrip = nullptr;
    std::shared_ptr<ImageLoadOperation> m_imageLoad; // the running picture load; replaced by the next
};
