#pragma once

#include "chat/view/QLPreviewItemCustom.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QByteArray>

#include <optional>

class DocumentPreviewController;
class UIImageView;
class UILabel;
class UIScrollView;
class UITextView;

class QLPreviewControllerDataSource {
public:
    virtual ~QLPreviewControllerDataSource() = default;
    virtual qsizetype numberOfPreviewItemsInPreviewController(DocumentPreviewController* controller) = 0;
    virtual QLPreviewItemCustom previewItemAtIndex(DocumentPreviewController* controller, qsizetype index) = 0;
};

class QLPreviewControllerDelegate {
public:
    virtual ~QLPreviewControllerDelegate() = default;
    virtual void previewControllerDidDismiss(DocumentPreviewController*) {}
};

// The document preview of received files, inside the application: a picture is shown scaled to
// fit, a text file as read-only text (UTF-8, UTF-16 with its mark, or GB 18030), and any other
// file by its name, size and folder. A file is never run, and never handed to another program,
// whatever its name says: a peer chose it. Shows the first item of its data source; the header's
// button closes it. Main thread only.
class DocumentPreviewController : public ZqBaseViewController {
public:
    enum class Kind { Picture, Text, Information };
    // Text beyond this many bytes is left out of the view.
    static constexpr qint64 kMaxTextBytes = 1024 * 1024;

    // Not owned: the handler that opens the preview outlives it (the chat screen owns both).
    void setDataSource(QLPreviewControllerDataSource* source) { m_dataSource = source; }
    void setDelegate(QLPreviewControllerDelegate* delegate) { m_delegate = delegate; }
    void setCurrentPreviewItemIndex(qsizetype index) { m_currentIndex = index; }

    // What the preview makes of a local file, by its content (never by its name): a picture,
    // text, else its information.
    static Kind kindOfFile(const QString& path);
    // The file's text as shown; none when it is not readable as text.
    static std::optional<QString> textOfFile(const QString& path);

    Kind kind() const { return m_kind; }
    UIImageView* imageView() const { return m_imageView; }
    UITextView* textView() const { return m_textView; }
    UILabel* informationLabel() const { return m_informationLabel; }

    void initContentView() override;
    void initNavigationHeader() override;
    void leftHeaderButtonClick(UIButton* button) override;

private:
    QLPreviewItemCustom currentItem();
    void showInformation(const QString& path, const QString& title);

    QLPreviewControllerDataSource* m_dataSource = nullptr;
    QLPreviewControllerDelegate* m_delegate = nullptr;
    qsizetype m_currentIndex = 0;
    Kind m_kind = Kind::Information;
    UIImageView* m_imageView = nullptr;       // owned by the view, when a picture shows
    UITextView* m_textView = nullptr;         // owned by the view, when text shows
    UILabel* m_informationLabel = nullptr;    // owned by the view, when neither can show
};
