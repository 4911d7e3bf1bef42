#pragma once

#include "devserver/core/detail/BlobStore.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QHash>

namespace devserver::detail {

// The IM file server ("sfs"): pictures by key through "ops", voice and files through "ofs".
//
// - POST /ops/upload_rest.php (session): a multipart body whose part "upfile" carries the
//   picture, its file name being the key; 200 {"result": 200}, or {"result": 409} when the key
//   is taken (the picture already there).
// - GET and HEAD /ops/down.php?k=KEY[&thumb=120]: the file, or a JPEG at most 120 pixels on
//   its longer side; HEAD sizes it with "Content-Length".
// - POST /ofs/upload_c_rest.php, upload_u_rest.php, upload_e_rest.php (session): a voice
//   upload in three steps: create ("n", "sz", "m", "s", "sh") answers {"result": 200, "fkey"};
//   data ("k", "rs", "re" and the part "chunk") appends the chunk, whose range must follow what
//   came before; end ("k") checks the size and both digests and stores the file.
// - GET /ofs/down.php?uid=OWNER&k=KEY: a voice or file of that owner, named in
//   "Content-Disposition: attachment; filename=<percent-encoded name>".
//
// Downloads need no session: the client's picture and file downloads send no cookie. Bad
// input is 400 {"msg"}, an unknown key 404 {"msg"}.
//
// Not thread-safe: it lives on the backend's state queue.
class FileServerService {
public:
    // What "Content-Disposition" the ofs downloads carry: the real one, or one of the forms a
    // client must refuse (a test switch).
    enum class Disposition { Attachment, Traversal, Quoted, Empty, Missing };

    explicit FileServerService(BlobStore& blobs) : m_blobs(blobs) {}

    void addRoutes(ServiceRouter& router);
    // POST /control/files {"disposition": "attachment" | "traversal" | "quoted" | "empty" | "missing"};
    // POST /control/files/add {"key", "owner", "name", "data" (base64)}: a file as if that owner
    // had uploaded it, for the files a headless client sends but cannot upload.
    void addControlRoutes(ServiceRouter& router);

private:
    struct VoiceUpload {
        quint64 owner = 0;
        QString name;
        QByteArray contentType;
        quint64 size = 0;
        QString md5;
        QString sha1;
        QByteArray received;
    };

    loopback_http::HttpResponse uploadPicture(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse downloadPicture(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse createVoice(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse voiceData(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse endVoice(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse downloadFile(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse setDisposition(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse addFile(const loopback_http::HttpRequest& request);

    // The running voice upload "k" names, when it is the session user's; else the refusal.
    VoiceUpload* voiceUploadOf(const QString& key, const Session& session, loopback_http::HttpResponse* refusal);
    QByteArray contentDisposition(const QString& name) const;

    BlobStore& m_blobs; // not owned, outlives this
    QHash<QString, VoiceUpload> m_voiceUploads; // by the key create handed out
    QHash<QString, QByteArray> m_thumbnails;    // by key, made on the first request
    Disposition m_disposition = Disposition::Attachment;
};

} // namespace devserver::detail
