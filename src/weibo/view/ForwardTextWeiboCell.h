#pragma once

#include "weibo/view/PictureWeiboCell.h"

// The card of a forward: the forwarder's own text and, in a framed box below it, the forwarded
// topic opening with its author as a mention. The box takes the look of the forwarding topic's
// grade. A tap on the box, or on its text outside the links, reports the forwarding topic.
// Main thread.
class ForwardTextWeiboCell : public PictureWeiboCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ForwardTextWeiboCell");
    using PictureWeiboCell::PictureWeiboCell;
    ~ForwardTextWeiboCell() override;

    void initSubViews() override;
    double drawCellWithData(const QVariant& data) override;
    double cellHeightForWeiboCell(const QVariant& data) override;

    // The box from `y`; answers the y where the action bar begins.
    virtual double drawRootContentPart(double y);
    // "<M uid>@name:</M> " of the forwarded topic's author; empty without a forwarded topic,
    // for an empty forwarded text and for an author id 0.
    QString appendOrginalUid() const;
    // The box's picture and its text's colour by the forwarding topic's grade.
    void refreshRootContentPart();

    void onRootTopicClick();
    void onNotLinkAreaClick(UIGestureRecognizer* recognizer) override;

    UIImageView* rootTopicBackView() const { return m_rootTopicBackView; }
    STDocumentView* rootTopicContent() const { return m_rootTopicContent; }

    TopicBlock onRootTopicClickBlock;

protected:
    // The box placed at `y` + 8 with its text laid out in it; answers the text's height.
    double layoutRootText(double y);

private:
    UIImageView* m_rootTopicBackView = nullptr; // subview of the card
    STDocumentView* m_rootTopicContent = nullptr; // subview of the card, above the box
};
