#pragma once

#include "ui_framework/view/MultiPicView.h"

#include "richtext/STDocumentView.h"

#include "uikit/UIView.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

struct PostInfo;
struct YbQXEntpWeiboV2Image;

// The body of a post card: the post's text cut to two lines, with its mentions and links as
// buttons, and its pictures as a grid of 90-point squares under it. Taps go to the blocks.
// Main thread.
class PostContentSubCell : public UIView, public STDocumentViewDelegate, public MultiPicViewDelegate {
public:
    static constexpr double kPictureSide = 90;
    static constexpr double kPictureSpacing = 10;
    static constexpr quint64 kListLines = 2;

    explicit PostContentSubCell(const QRectF& frame);
    ~PostContentSubCell() override;

    // Lays the post's text out for the list (two lines) and answers the body's height: the
    // text's, plus the grid and 11 points when the post has pictures.
    double calculateCellHeightWithPostInfo(const std::shared_ptr<PostInfo>& post);
    void drawCellWithPostInfo(const std::shared_ptr<PostInfo>& post);

    // The grid's picture records of the addresses, in order.
    static QVariantList getImageArray(const QStringList& urls);
    // A record whose big and small picture are the address, sized from the file name
    // ("md5_len_w_h.jpg" gives w × h; a name without "_" gives 90 × 90).
    static std::shared_ptr<YbQXEntpWeiboV2Image> getImageWithImageUrl(const QString& url);

    UIView* viewForElement(const STElementPtr& element) override;
    void multiPicView(MultiPicView* view, qsizetype index) override;

    MultiPicView* contentPicsView() const { return m_contentPicsView; }
    STDocumentView* documentView() const { return m_documentView; }

    std::function<void(const QVariantList& pictures, qsizetype index)> jumpToLookPicBlock;
    std::function<void(const QString& linkText)> urlClickBlock;
    std::function<void(quint64 uid)> jumpToUserHome;

private:
    static double pictureGridHeight(const QVariantList& pictures);

    MultiPicView* m_contentPicsView = nullptr; // owned as a subview
    STDocumentView* m_documentView = nullptr;  // owned as a subview
};
