#include "devserver/core/detail/MicroblogRequest.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include "platform/Clock.h"

namespace devserver::detail {

qint64 microblogNow()
{
    return platform::Clock::shared().now().toSecsSinceEpoch();
}

loopback_http::HttpResponse microblogTopicGone()
{
    return errorReply(404, QStringLiteral("tid指定的微博不存在"));
}

UserText decodedUserText(const QString& name, const QString& encoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded.toUtf8());
    if (bytes.contains('\0'))
        return {{}, QStringLiteral("%1 含有空字符（U+0000）").arg(name)};
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        return {{}, QStringLiteral("%1 不是按 UTF-8 编码的文本").arg(name)};
    return {text, {}};
}

MicroblogPaging MicroblogPaging::read(ForumPath& path)
{
    MicroblogPaging paging;
    const quint64 size = path.number(QStringLiteral("page_size"));
    if (size == 0)
        path.fail(QStringLiteral("page_size 不能为 0"));
    paging.size = std::min(size, kLargestPage);
    paging.idMax = path.optionalNumber(QStringLiteral("id_max"));
    return paging;
}

std::variant<MicroblogTopicPage, loopback_http::HttpResponse> MicroblogTopicPage::read(const loopback_http::HttpRequest& request,
                                                                                     const QString& prefix, const MicroblogModel& model)
{
    ForumPath path(request, prefix);
    MicroblogTopicPage page;
    page.tid = path.number(QStringLiteral("tid"));
    page.paging = MicroblogPaging::read(path);
    if (!path.ok())
        return path.refusal();
    if (!model.topic(page.tid))
        return microblogTopicGone();
    return page;
}

MicroblogBody::MicroblogBody(const loopback_http::HttpRequest& request)
{
    const auto object = jsonObjectBody(request);
    if (!object)
        fail(QStringLiteral("请求体应为 JSON 对象"));
    else
        m_object = *object;
}

void MicroblogBody::fail(const QString& problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}

QString MicroblogBody::userText(const QString& name)
{
    const QJsonValue value = m_object.value(name);
    if (!value.isString()) {
        if (value.isUndefined() || value.isNull())
            return {};
        fail(QStringLiteral("%1 应为文本").arg(name));
        return {};
    }
    const UserText text = decodedUserText(name, value.toString());
    if (!text.problem.isEmpty())
        fail(text.problem);
    return text.text;
}

QString MicroblogBody::optionalText(const QString& name)
{
    const QJsonValue value = m_object.value(name);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        fail(QStringLiteral("%1 应为文本").arg(name));
    return value.toString();
}

quint64 MicroblogBody::id(const QString& name)
{
    const auto id = JsonReader::toUnsigned(m_object.value(name));
    if (!id)
        fail(QStringLiteral("%1 应为编号").arg(name));
    return id.value_or(0);
}

bool MicroblogBody::flag(const QString& name)
{
    const QJsonValue value = m_object.value(name);
    if (value.isUndefined())
        return false;
    if (!value.isDouble() || (value.toDouble() != 0 && value.toDouble() != 1)) {
        fail(QStringLiteral("%1 应为 0 或 1").arg(name));
        return false;
    }
    return value.toDouble() == 1;
}

loopback_http::HttpResponse MicroblogBody::refusal() const
{
    return errorReply(400, m_problem);
}

} // namespace devserver::detail
