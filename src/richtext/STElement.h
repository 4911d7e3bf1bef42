#pragma once

#include <QSizeF>
#include <QString>

#include <memory>

// The pieces of a rich-text document as the message decoder makes them: a run of text, a
// picture (by its key on the file server) and a smiley (by its id). Data only for now: the
// rich-text model adds their attributes, sizes and drawing.
class STElement {
public:
    enum class Kind { Text, Image, Face };

    virtual ~STElement() = default;
    Kind kind() const { return m_kind; }

protected:
    explicit STElement(Kind kind) : m_kind(kind) {}

private:
    Kind m_kind;
};

using STElementPtr = std::shared_ptr<STElement>;

class STTextElement : public STElement {
public:
    explicit STTextElement(QString text) : STElement(Kind::Text), m_text(std::move(text)) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

class STImageElement : public STElement {
public:
    static std::shared_ptr<STImageElement> elementWithKey(const QString& key, bool isGif, const QSizeF& maxSize)
    {
        return std::shared_ptr<STImageElement>(new STImageElement(key, isGif, maxSize));
    }
    const QString& key() const { return m_key; }
    bool isGif() const { return m_isGif; }
    // The largest size the picture is shown in, its ratio kept.
    const QSizeF& maxSize() const { return m_maxSize; }

private:
    STImageElement(QString key, bool isGif, QSizeF maxSize)
        : STElement(Kind::Image), m_key(std::move(key)), m_isGif(isGif), m_maxSize(maxSize)
    {
    }

    QString m_key;
    bool m_isGif;
    QSizeF m_maxSize;
};

class STFaceElement : public STElement {
public:
    static std::shared_ptr<STFaceElement> elementWithKey(const QString& smileyId, bool isGif)
    {
        return std::shared_ptr<STFaceElement>(new STFaceElement(smileyId, isGif));
    }
    // The smiley id in decimal.
    const QString& key() const { return m_key; }
    bool isGif() const { return m_isGif; }

private:
    STFaceElement(QString key, bool isGif) : STElement(Kind::Face), m_key(std::move(key)), m_isGif(isGif) {}

    QString m_key;
    bool m_isGif;
};
