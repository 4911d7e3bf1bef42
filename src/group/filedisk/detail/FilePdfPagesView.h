#pragma once

#include "uikit/UIScrollView.h"

#include <QList>
#include <QPointer>

#include <memory>

class QPdfDocument;
class UIImageView;

namespace filedisk_detail {

// A PDF's pages one below the other, as wide as the view. Only the pages on screen and their
// neighbours are drawn; the others are let go as they scroll away, so a long document costs
// what a few pages do. Rendering runs no script the document may carry. Main thread.
class FilePdfPagesView : public UIScrollView {
public:
    explicit FilePdfPagesView(const QRectF& frame);
    ~FilePdfPagesView() override;

    // Opens the document; false when it cannot be read as a PDF.
    bool load(const QString& path);
    int pageCount() const;
    // Pages drawn at present (for the memory bound).
    int renderedPageCount() const;

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;

private:
    void renderVisiblePages();

    std::unique_ptr<QPdfDocument> m_document;
    QList<QPointer<UIImageView>> m_pages; // owned as subviews
    QList<bool> m_rendered;
    qreal m_laidOutWidth = -1;
};

} // namespace filedisk_detail
