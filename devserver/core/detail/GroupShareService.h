#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/GroupShareDisk.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QJsonObject>

#include <optional>

namespace devserver::im {
class ImServer;
}

namespace devserver::detail {

// The groups' shared file disks on the "main" site. Every request is a POST whose body is a
// JSON object (also "{}"), sent without a content type (the upload alone is a multipart
// form), with the session in the "PHPSESSID" cookie; a value may come in the query or, for
// requests that carry none there, in the body:
//
// - gshare/list?gid&offset&limit&category: {total, files: [{fid, name, ctime, size, uid, md5,
//   sha1}]}, newest first; with "keyword" (and "start", "size") the files whose names hold it,
//   as {total, data: [...]}.
// - gshare/info?gid&category: {capacity, usedsize, filenum}.
// - gshare/down?gid&fid&category: the file's bytes.
// - gshare/remove {fid, category}, gshare/rename {fid, name, category}: by the uploader, the
//   group's owner or its managers.
// - gshare/upload?gid&category with the file in the part "upfile": {fkey, fsize, cflag}; the
//   disk takes a round's share of the file (GroupShareDisk), cflag 1 once it holds it all.
// - gshare/uploade {gid, category, fkey}: lists the complete upload, then pushes the
//   upload-finished entry (97) to the group's members who are online.
// - group/members?gid, group/list?...: the share client's POST forms of the group service's
//   GET requests of the same paths, answered as those are.
//
// A group's disk is for its members (403 for others); a discussion has none. Refusals are
// {"msg"}: 400 bad input, 403 not allowed, 404 an unknown group, file or upload, 409 an
// upload listed before it is complete, 413 a file the group's quota cannot take.
//
// Not thread-safe: it lives on the backend's state queue.
class GroupShareService {
public:
    explicit GroupShareService(const Directory& directory);

    void addRoutes(ServiceRouter& router);
    // POST /control/gshare {"roundBytes", "stalled", "capacity", "gid"}, each optional.
    void addControlRoutes(ServiceRouter& router);
    // The IM server the upload-finished entries go through; null detaches it.
    void attachIm(im::ImServer* im) { m_im = im; }

private:
    // The operations of the requests with a JSON body, alike in form so that one table routes them.
    loopback_http::HttpResponse list(const loopback_http::HttpRequest& request, const QJsonObject& body,
                                     const Session& session);
    loopback_http::HttpResponse info(const loopback_http::HttpRequest& request, const QJsonObject& body,
                                     const Session& session);
    loopback_http::HttpResponse download(const loopback_http::HttpRequest& request, const QJsonObject& body,
                                     const Session& session);
    loopback_http::HttpResponse remove(const loopback_http::HttpRequest& request, const QJsonObject& body,
                                     const Session& session);
    loopback_http::HttpResponse rename(const loopback_http::HttpRequest& request, const QJsonObject& body,
                                     const Session& session);
    loopback_http::HttpResponse upload(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse finishUpload(const loopback_http::HttpRequest& request, const QJsonObject& body,
                                             const Session& session);
    loopback_http::HttpResponse configure(const loopback_http::HttpRequest& request);

    // The group "gid" names (in the query or the body), of which the session's user must be a
    // member; else the refusal. A "category" must be a number when it is given.
    const Group* memberGroup(const loopback_http::HttpRequest& request, const QJsonObject& body, const Session& session,
                             loopback_http::HttpResponse* refusal) const;
    // The file "fid" names, which the session's user may change (`forChange`) or read; else
    // the refusal.
    SharedFile* fileOf(const loopback_http::HttpRequest& request, const QJsonObject& body, const Session& session,
                       bool forChange, loopback_http::HttpResponse* refusal);
    const Group* findGroup(quint64 gid) const;
    void announceUpload(const Group& group, const SharedFile& file, const QString& fkey) const;

    const Directory& m_directory; // not owned, outlives this
    GroupShareDisk m_disk;
    im::ImServer* m_im = nullptr; // not owned; attached while it runs
};

} // namespace devserver::detail
