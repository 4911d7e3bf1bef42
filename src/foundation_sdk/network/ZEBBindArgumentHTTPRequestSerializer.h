#pragma once

#include "foundation_sdk/network/ZEBHTTPRequestSerializer.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>

#include <mutex>

// A request serializer for URL templates: "${name}" placeholders in the path and as whole
// query values are replaced by the values bound on this serializer (instance arguments) or on
// the class (global arguments, shared by every instance). Placeholders left unbound are
// removed; with instance arguments bound, query parameters that end up empty are dropped and
// the query is rebuilt with sorted, percent-escaped pairs. An inner serializer, when set, builds
// the request from the rewritten URL text.
//
// Thread-safe: each rewrite and each change of the instance arguments is exclusive; the global
// arguments have a lock of their own, held only while they are read or changed.
class ZEBBindArgumentHTTPRequestSerializer : public ZEBHTTPRequestSerializer {
public:
    ZEBBindArgumentHTTPRequestSerializer();

    static std::shared_ptr<ZEBBindArgumentHTTPRequestSerializer> serializerWithSerializer(Ptr serializer);

    Ptr serializer() const;
    void setSerializer(Ptr serializer);

    using ZEBHTTPRequestSerializer::requestWithMethod;
    platform::Result<HTTPRequest> requestWithMethod(const QString& method, const QString& URLString,
                                                    const QVariant& parameters) const override;
    std::shared_ptr<ZEBHTTPRequestSerializer> copy() const override;

    // The URL text with its placeholders replaced and, when instance arguments are bound, its
    // query rebuilt; a null text for a URL text of blanks only.
    QString handleURLString(const QString& URLString) const;
    // Replaces the placeholders in the URL text and in the query values (the first value equal
    // to a placeholder), instance arguments before global ones, then removes what is left.
    QString replaceArguments(const QString& URLString, const QStringList& keys, QStringList& values) const;
    // The URL text with the query of the pairs (unbound placeholders removed, empty values
    // dropped, keys sorted) and without a closing "/"; unchanged when the lists differ in
    // length; a null text for a URL text of blanks only.
    QString groupURIWithURL(const QString& URLString, const QStringList& keys, const QStringList& values) const;

    // Instance arguments. A null name or an invalid value binds nothing.
    void bindArgument(const QString& name, const QVariant& value);
    void bindArguments(const QVariantMap& arguments);
    void unBindArgument(const QString& name);
    void unBindArguments(const QStringList& names);
    void unBindAllArguments();

    // Global arguments, shared by every serializer of this class.
    static void bindGlobalArgument(const QString& name, const QVariant& value);
    static void bindGlobalArguments(const QVariantMap& arguments);
    static void unBindGlobalArgument(const QString& name);
    static void unBindGlobalArguments(const QStringList& names);
    void unBindAllGlobalArguments();

private:
    // Unbound placeholders: "${", anything but "}", then "}". (Only one placeholder per match,
    // so the text between two unbound placeholders stays.)
    const QRegularExpression m_regularExpression{QStringLiteral("\\$\\{[^}]*\\}")};

    mutable std::recursive_mutex m_lock;
    QVariantMap m_bindArgumentsDictionary; // guarded by m_lock
    Ptr m_serializer;                      // guarded by m_lock
};
