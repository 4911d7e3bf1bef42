#pragma once

#include "weibo/view/BaseWeiboCell.h"

// The base of the message box's rows: the person row, what the person wrote (or the fixed
// sentence of a praise) and a quoted box with the microblog or comment the row concerns. A tap
// on the box reports the row's microblog. Main thread.
class BoxWeiboCell : public BaseWeiboCell {
public:
    using BaseWeiboCell::BaseWeiboCell;
    ~BoxWeiboCell() override;

    void initSubViews() override;
    // The record drawn; answers the card's height, 10 below the box.
    double drawCellWithData(const QVariant& data) override;
    double cellHeightForWeiboCell(const QVariant& data) override;

    virtual double drawContentPart(double y) = 0;
    virtual double drawRootContentPart(double y) = 0;
    virtual void onRootTopicClick() = 0;

    UIImageView* rootTopicBackView() const { return m_rootTopicBackView; }
    STDocumentView* rootTopicContent() const { return m_rootTopicContent; }

protected:
    // Keeps the row's record; first step of every drawing.
    virtual void keepRecord(const QVariant& data) = 0;
    // The box placed below `y` with the document, its text view `textHeight(T)` high; the box
    // is at least 44 high. Answers the y below the box.
    double placeQuotedBox(double y, const STDocumentPtr& document, const std::function<double(double)>& textHeight);

private:
    UIImageView* m_rootTopicBackView = nullptr;   // subview of the card
    STDocumentView* m_rootTopicContent = nullptr; // subview of the card
};
