#pragma once

#include "richtext/AnimatedImage.h"
#include "richtext/STElementAttribute.h"

#include "uikit/NSAttributedString.h"

#include "platform/ObservableProperty.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class STElementAttachment;
class STLinkElement;

// Which glyph-run kind draws the runs of an element (see STGlyphRun.h).
enum class STGlyphRunClass {
    STGlyphRun,
    STTextGlyphRun,
    STWeiboTextGlyphRun,
    STLinkGlyphRun,
    STTopicGlyghRun,
    STAtFriendGlyphRun,
    STFaceGlyphRun,
    STImageGlyphRun,
};

// One piece of a rich-text document: plain text, or one of the kinds below. Feature code
// parses its own text into elements; the document joins the attributed strings they make.
//
// An element's attributed string is made once (generateAttributeString) and kept: changing the
// text or the attributes afterwards changes nothing shown; make a new element instead. Only
// the sizes of inline pictures are read again at every layout. Elements are always shared
// (std::shared_ptr): the text they make points back at them weakly. One thread at a time.
class STElement : public std::enable_shared_from_this<STElement> {
public:
    enum class Kind { Plain, Text, WeiboText, Link, Topic, AtFriend, Face, Image };

    STElement() : STElement(Kind::Plain) {}
    virtual ~STElement() = default;
    STElement(const STElement&) = delete;
    STElement& operator=(const STElement&) = delete;

    Kind kind() const { return m_kind; }
    virtual STGlyphRunClass glyphRunClass() const { return STGlyphRunClass::STGlyphRun; }

    const QString& text() const { return m_text; }
    void setText(QString text) { m_text = std::move(text); }
    const STElementAttributePtr& attribute() const { return m_attribute; }
    void setAttribute(STElementAttributePtr attribute) { m_attribute = std::move(attribute); }
    // Absent until the first addSubElementAttribute().
    const std::optional<QList<STElementAttributePtr>>& subElementAttributes() const { return m_subElementAttributes; }
    void addSubElementAttribute(STElementAttributePtr attribute);

    // The element's text over the base attributes, then its own attributes, its kind's
    // decoration and its sub-range attributes, in that order; made on the first call and kept.
    const NSAttributedString& generateAttributeString(const QTextCharFormat& baseAttributes);
    const std::optional<NSAttributedString>& attributeString() const { return m_attributeString; }

    // Called on every element before each layout pass.
    virtual void resetForBuild() {}

    // The size an inline picture takes on its line (its height all above the baseline); none
    // for text. Read at every layout, so a new size shows without rebuilding the string.
    virtual std::optional<QSizeF> runDelegateSize() const { return std::nullopt; }

protected:
    explicit STElement(Kind kind) : m_kind(kind) {}
    // The kind's own step of generateAttributeString(): nothing for plain text.
    virtual void decorateSubAttributes(NSAttributedString& string, const std::shared_ptr<STElementAttachment>& attachment);
    // Marks the text as one inline object sized by runDelegateSize().
    static void markInlineObject(NSAttributedString& string);

private:
    const Kind m_kind;
    QString m_text;
    STElementAttributePtr m_attribute;
    std::optional<QList<STElementAttributePtr>> m_subElementAttributes;
    std::optional<NSAttributedString> m_attributeString;
};

using STElementPtr = std::shared_ptr<STElement>;

// Ties laid-out text back to the element that made it ("kSTElementAttachmentName").
class STElementAttachment {
public:
    explicit STElementAttachment(const STElementPtr& originElement) : m_originElement(originElement) {}

    STElementPtr originElement() const { return m_originElement.lock(); }
    // Links were found in the element's text and stored under "kSTExtraElementName".
    bool hasExtraElement = false;

private:
    std::weak_ptr<STElement> m_originElement; // the element owns the text that holds this
};

using STElementAttachmentPtr = std::shared_ptr<STElementAttachment>;
Q_DECLARE_METATYPE(STElementAttachmentPtr)
Q_DECLARE_METATYPE(STElementPtr)

// Text in which web links, phone numbers and the service numbers are found and marked.
class STTextElement : public STElement {
public:
    explicit STTextElement(QString text = {}) : STElement(Kind::Text) { setText(std::move(text)); }
    static std::shared_ptr<STTextElement> elementWithText(const QString& text)
    {
        return std::make_shared<STTextElement>(text);
    }

    STGlyphRunClass glyphRunClass() const override { return STGlyphRunClass::STTextGlyphRun; }
    // The links found in the text, in the order found; made anew by each detection.
    const QList<std::shared_ptr<STLinkElement>>& linkElementArray() const { return m_linkElementArray; }

protected:
    void decorateSubAttributes(NSAttributedString& string, const std::shared_ptr<STElementAttachment>& attachment) override;

private:
    QList<std::shared_ptr<STLinkElement>> m_linkElementArray;
};

// The plain text of a microblog entry.
class STWeiboTextElement : public STElement {
public:
    explicit STWeiboTextElement(QString text = {}) : STElement(Kind::WeiboText) { setText(std::move(text)); }
    static std::shared_ptr<STWeiboTextElement> elementWithText(const QString& text)
    {
        return std::make_shared<STWeiboTextElement>(text);
    }
    STGlyphRunClass glyphRunClass() const override { return STGlyphRunClass::STWeiboTextGlyphRun; }
};

// One link: a web link (`linkText`, with a `GUID` of its own), a phone or service number
// (`linkString`) or a student number (`linkStudentNumber`).
class STLinkElement : public STElement {
public:
    STLinkElement() : STElement(Kind::Link) {}

    static std::shared_ptr<STLinkElement> elementWithLinkText(const QString& linkText);
    static std::shared_ptr<STLinkElement> elementWithLinkString(const QString& linkString);
    static std::shared_ptr<STLinkElement> elementWithLinkStudentNumber(const QString& studentNumber);

    STGlyphRunClass glyphRunClass() const override { return STGlyphRunClass::STLinkGlyphRun; }

    QString linkText;
    QString GUID;
    QString linkString;
    QString linkStudentNumber;

protected:
    explicit STLinkElement(Kind kind) : STElement(kind) {}
};

// One microblog topic.
class STTopicElement : public STLinkElement {
public:
    STTopicElement() : STLinkElement(Kind::Topic) {}
    static std::shared_ptr<STTopicElement> elementWithTopic(const QString& topic);
    STGlyphRunClass glyphRunClass() const override { return STGlyphRunClass::STTopicGlyghRun; }

    QString topic;
};

// One mentioned user; shows the name.
class STAtFriendElement : public STLinkElement {
public:
    STAtFriendElement() : STLinkElement(Kind::AtFriend) {}
    static std::shared_ptr<STAtFriendElement> elementWithFriendId(const QString& friendId, const QString& friendName);
    STGlyphRunClass glyphRunClass() const override { return STGlyphRunClass::STAtFriendGlyphRun; }

    QString friendId;
    QString friendName;
};

// One inline smiley, by its id, with its picture from the installed picture source.
class STFaceElement : public STElement {
public:
    // A smiley larger than this either way shows at exactly this size (its ratio not kept).
    static constexpr qreal kMaxSmileySide = 80;

    // The text is the object character; the picture and its size are read at once.
    static std::shared_ptr<STFaceElement> elementWithKey(const QString& smileyId, bool isGif);

    STGlyphRunClass glyphRunClass() const override { return STGlyphRunClass::STFaceGlyphRun; }
    std::optional<QSizeF> runDelegateSize() const override { return entitySize; }

    // The smiley id in decimal.
    const QString& key() const { return m_key; }
    bool isGif() const { return m_isGif; }
    const AnimatedImage& image() const { return m_image; }

    QString desc;
    QSizeF entitySize;

protected:
    void decorateSubAttributes(NSAttributedString& string, const std::shared_ptr<STElementAttachment>& attachment) override;

private:
    STFaceElement() : STElement(Kind::Face) {}

    QString m_key;
    bool m_isGif = false;
    AnimatedImage m_image;
};

// One inline picture: a chat picture by its file-server key, or a resource image by name.
// Its picture is read from the local file on first use and read again after every reset, so a
// finished download replaces the placeholder at the next layout.
class STImageElement : public STElement {
public:
    // `downloadStatus` values.
    enum DownloadStatus : quint64 { NotOnDevice = 0, Downloading = 1, OnDevice = 2, DownloadFailed = 3 };
    // An animated picture whose file is this large or larger (or empty) shows its first frame.
    static constexpr qint64 kMaxAnimatedFileBytes = 819200;

    static std::shared_ptr<STImageElement> elementWithKey(const QString& key, bool isGif, const QSizeF& maxSize);
    static std::shared_ptr<STImageElement> elementWithImageName(const QString& imageName, const QSizeF& maxSize);

    STGlyphRunClass glyphRunClass() const override { return STGlyphRunClass::STImageGlyphRun; }
    std::optional<QSizeF> runDelegateSize() const override;
    void resetForBuild() override { reset(); }

    const QString& key() const { return m_key; }
    const QString& imageName() const { return m_imageName; }
    bool isGif() const { return m_isGif; }
    // Set when an animated picture shows as its still first frame, for the GIF mark.
    bool isShowGifTag() const { return m_isShowGifTag; }
    // The largest size the picture takes, its ratio kept.
    const QSizeF& maxSize() const { return m_maxSize; }
    const QSizeF& entitySize() const { return m_entitySize; }

    // Loads the picture when it is not held (a placeholder while its file is missing).
    const AnimatedImage& image();

    // Forgets the picture and measures it again.
    void reset();
    void setImageSize();

    quint64 downloadStatus() const { return m_downloadStatus.value(); }
    // Stores the status and forgets the picture, then tells the observers (new, old).
    void setDownloadStatus(quint64 status);
    platform::ObservableProperty<quint64>& downloadStatusProperty() { return m_downloadStatus; }

protected:
    void decorateSubAttributes(NSAttributedString& string, const std::shared_ptr<STElementAttachment>& attachment) override;

private:
    STImageElement() : STElement(Kind::Image) {}
    AnimatedImage loadImage();

    QString m_key;
    QString m_imageName;
    bool m_isGif = false;
    bool m_isShowGifTag = false;
    QSizeF m_maxSize;
    QSizeF m_entitySize;
    std::optional<AnimatedImage> m_image;
    AnimatedImage m_resourceImage; // the last read of `imageName`
    platform::ObservableProperty<quint64> m_downloadStatus{NotOnDevice};
};
