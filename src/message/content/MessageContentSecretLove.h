#pragma once

#include "message/content/MessageContentText.h"

// A secret-love notice: its text with smileys and without the "@picture" marks, followed by the
// demo picture.
class MessageContentSecretLove : public MessageContentRichText {
public:
    static constexpr QSizeF kDemoImageMaxSize{190, 190};

    // An empty text gives a document without elements (no demo picture either).
    static std::shared_ptr<MessageContentSecretLove> parserMessageWithContent(const QString& text);

    // Removes every occurrence of `text` from the plain text elements of the list (elements of
    // the other kinds keep theirs); answers the same list.
    static QList<STElementPtr> removeStringInElements(QList<STElementPtr> elements, const QString& text);
};
