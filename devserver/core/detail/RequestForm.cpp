#include "devserver/core/detail/RequestForm.h"

#include "devserver/core/detail/JsonReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace devserver::detail {

namespace {

// The value of one parameter of a header field ("boundary", "name", "filename"), unquoted.
QByteArray headerParameter(QByteArrayView field, QByteArrayView name)
{
    for (const QByteArray& part : field.toByteArray().split(';')) {
        const QByteArrayView piece = QByteArrayView(part).trimmed();
        const qsizetype equals = piece.indexOf('=');
        if (equals <= 0 || piece.first(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArrayView value = piece.sliced(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        return value.toByteArray();
    }
    return {};
}

QByteArray mediaType(const QByteArray& contentType)
{
    return contentType.split(';').first().trimmed().toLower();
}

} // namespace

RequestForm RequestForm::read(const loopback_http::HttpRequest& request)
{
    RequestForm form;
    const QByteArray contentType = request.header("Content-Type");
    const QByteArray type = mediaType(contentType);
    if (type == "multipart/form-data") {
        const QByteArray boundary = headerParameter(contentType, "boundary");
        if (boundary.isEmpty() || boundary.size() > 200)
            form.m_problem = QStringLiteral("multipart 请求体没有可用的分隔符");
        else
            form.readMultipart(request.body(), boundary);
    } else if (type == "application/x-www-form-urlencoded") {
        form.readUrlEncoded(request.body());
    } else if (type == "application/json") {
        form.readJson(request.body());
    } else {
        form.m_problem = QStringLiteral("请求体应为表单（multipart/form-data 或 x-www-form-urlencoded）");
    }
    return form;
}

void RequestForm::readMultipart(const QByteArray& body, const QByteArray& boundary)
{
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    if (at < 0) {
        m_problem = QStringLiteral("multipart 请求体缺少分隔符");
        return;
    }
    at += delimiter.size();
    const QByteArray partDelimiter = "\r\n" + delimiter;
    const QByteArrayView whole(body); // views: an upload's bytes are copied once, into their part
    for (;;) {
        if (whole.sliced(at).startsWith("--"))
            return; // the closing delimiter: every part was whole
        if (!whole.sliced(at).startsWith("\r\n"))
            break;
        at += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
        if (headersEnd < 0)
            break;
        QByteArray disposition;
        QByteArray partType;
        for (const QByteArray& line : whole.sliced(at, headersEnd - at).toByteArray().split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.first(colon).trimmed();
            if (name.compare("Content-Disposition", Qt::CaseInsensitive) == 0)
                disposition = line.sliced(colon + 1).trimmed();
            else if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
                partType = line.sliced(colon + 1).trimmed();
        }
        const qsizetype dataStart = headersEnd + 4;
        const qsizetype dataEnd = body.indexOf(partDelimiter, dataStart);
        if (dataEnd < 0)
            break;
        const QString name = QString::fromUtf8(headerParameter(disposition, "name"));
        if (name.isEmpty()) {
            m_problem = QStringLiteral("multipart 请求体中有一部分没有名称");
            return;
        }
        const QByteArray data = body.sliced(dataStart, dataEnd - dataStart);
        if (disposition.contains("filename="))
            m_files.insert(name, FilePart{QString::fromUtf8(headerParameter(disposition, "filename")), partType, data});
        else
            m_fields.insert(name, QString::fromUtf8(data));
        at = dataEnd + partDelimiter.size();
    }
    m_problem = QStringLiteral("multipart 请求体不完整或格式不正确");
}

void RequestForm::readUrlEncoded(const QByteArray& body)
{
    const QUrlQuery query(QString::fromUtf8(body));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        m_fields.insert(name, value);
}

void RequestForm::readJson(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        m_problem = QStringLiteral("请求体不是 JSON 对象");
        return;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it->isString())
            m_fields.insert(it.key(), it->toString());
        else if (const auto number = JsonReader::toUnsigned(*it))
            m_fields.insert(it.key(), QString::number(*number));
    }
}

std::optional<QString> RequestForm::field(const QString& name) const
{
    const auto it = m_fields.constFind(name);
    if (it == m_fields.cend())
        return std::nullopt;
    return *it;
}

std::optional<quint64> RequestForm::number(const QString& name) const
{
    const auto text = field(name);
    if (!text)
        return std::nullopt;
    return JsonReader::toUnsigned(QJsonValue(*text));
}

const RequestForm::FilePart* RequestForm::file(const QString& name) const
{
    const auto it = m_files.constFind(name);
    return it == m_files.cend() ? nullptr : &*it;
}

const RequestForm::FilePart* RequestForm::onlyFile() const
{
    return m_files.size() == 1 ? &*m_files.cbegin() : nullptr;
}

} // namespace devserver::detail
