#pragma once

#include "weibo/handler/TextWeiboCellHandler.h"

class MultiPicView;
class PictureWeiboCell;

// The handler of microblogs with pictures: the text handler's rows on the picture card, whose
// picture taps open a web picture's page or the photo browser. Main thread.
class PictureWeiboCellHandler : public TextWeiboCellHandler {
public:
    PictureWeiboCellHandler();
    ~PictureWeiboCellHandler() override;

    // One picture of type 1 opens its web address; any other the photo browser at the index.
    void onMultiPicViewClick(MultiPicView* view, qsizetype index);
    void onMultiPicViewClickAtNormalPicView(MultiPicView* view, qsizetype index);

    PictureWeiboCell* pictureWeiboCellForHeight() const { return m_pictureWeiboCellForHeight.get(); }

protected:
    bool servesTopic(const YbQXEntpWeiboV2Topic& topic) const override;
    TextWeiboCell* measuringCell() const override;
    QString reuseIdentifier() const override;
    TextWeiboCell* makeCell() const override;
    bool cachesDetailHeight() const override { return false; }
    void wireOwnBlocks(TextWeiboCell* cell) override;

private:
    std::unique_ptr<PictureWeiboCell> m_pictureWeiboCellForHeight;
};
