#pragma once

#include "weibo/view/TextWeiboCell.h"

#include "ui_framework/view/MultiPicView.h"

// The card of a topic with pictures: the text card with the picture grid between the text and
// the action bar (a post not yet on the server shows its local pictures). Main thread.
class PictureWeiboCell : public TextWeiboCell, public MultiPicViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PictureWeiboCell");

    using TextWeiboCell::TextWeiboCell;
    ~PictureWeiboCell() override;

    void initSubViews() override;
    double drawCellWithData(const QVariant& data) override;
    double cellHeightForWeiboCell(const QVariant& data) override;

    // The grid from `y`; answers the y below it.
    double drawContentMultiViewPart(double y);
    // A picture of one of the card's grids was tapped.
    void multiPicView(MultiPicView* view, qsizetype index) override;

    MultiPicView* contentMultiView() const { return m_contentMultiView; }

    std::function<void(MultiPicView* view, qsizetype index)> onMultiPicViewClick;

protected:
    // A grid laid out for `pictures` in the card at (x, y) with the card's single-big rule: on
    // the detail page single-big at `detailWidth`, elsewhere the grid's own sizes in
    // `listWidth`; answers the grid's height.
    double layoutGrid(MultiPicView* grid, const QVariantList& pictures, bool isLocal, double x, double y,
                      double detailWidth, double listWidth);

private:
    MultiPicView* m_contentMultiView = nullptr; // subview of the card
};

// The pictures of a topic as a grid shows them: its local images while it is not on the
// server, else its picture records.
QVariantList weiboGridPictures(const YbQXEntpWeiboV2TopicPtr& topic, bool isLocal);
