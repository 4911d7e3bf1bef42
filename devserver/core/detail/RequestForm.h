#pragma once

#include "loopback_http/HttpRequest.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace devserver::detail {

// The form fields and file parts of a request body, as a PHP-style server reads them: a
// "multipart/form-data" body, an "application/x-www-form-urlencoded" one, or a JSON object
// whose members are texts or numbers (the platform's clients send some forms as JSON).
//
// A body that does not hold together (a truncated multipart body, a part without a name, a
// body of another type) leaves the form not ok() with the reason in problem(); nothing read
// from it is then to be trusted.
class RequestForm {
public:
    struct FilePart {
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    static RequestForm read(const loopback_http::HttpRequest& request);

    bool ok() const { return m_problem.isEmpty(); }
    const QString& problem() const { return m_problem; }

    // The field's text; nothing when the form has no such field.
    std::optional<QString> field(const QString& name) const;
    // The field as an unsigned decimal number; nothing when missing or not one.
    std::optional<quint64> number(const QString& name) const;
    // The file part of that name; null when there is none.
    const FilePart* file(const QString& name) const;
    // The form's one file part, whatever its name; null when it has none or several.
    const FilePart* onlyFile() const;

private:
    void readMultipart(const QByteArray& body, const QByteArray& boundary);
    void readUrlEncoded(const QByteArray& body);
    void readJson(const QByteArray& body);

    QHash<QString, QString> m_fields;
    QHash<QString, FilePart> m_files;
    QString m_problem;
};

} // namespace devserver::detail
