#pragma once

#include "group/filedisk/UIBase.h"
#include "group/share/FileInfo.h"

#include <QPointer>

class UILabel;
class UIView;

// The preview of one downloaded file (window type 3); `data` of its parameter is the file.
// Text files (txt, log, plist, xml) show as text, PDFs page by page and pictures (png, jpg)
// scaled to fit; any other kind shows that it cannot be opened. The extension is compared as
// written. Nothing a file holds is run: there is no web view. Main thread.
class UIFileRead : public UIBase {
public:
    static constexpr qreal kBarHeight = 50;
    // The bar's lower edge: it stands below the status bar, which the view reaches under.
    static qreal barBottom();

    UIFileRead() = default;

    // The file of the parameter; none when it carries none.
    FileInfoPtr file() const;
    UILabel* lbTitle() const { return m_lbTitle; }
    // What shows the file below the bar: a text view, a PDF's pages, an image view or the
    // cannot-open label.
    UIView* contentView() const { return m_content; }

    void viewDidLoad() override;

    // A read-only text view below the bar with the file's text.
    void openText(const QString& path);
    // The PDF's pages or the picture below the bar, scaled to the screen's width.
    void openWeb(const QString& path);
    // The text across the screen at y 150.
    void tip(const QString& text);

private:
    QRectF contentFrame();
    void openPdf(const QString& path);
    void openImage(const QString& path);

    QPointer<UILabel> m_lbTitle;
    QPointer<UIView> m_content;
};
