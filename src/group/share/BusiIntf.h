#pragma once

#include "group/share/GroupShareRecords.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <memory>

// The client of the groups' shared file disks on the office platform's "main" host.
//
// Every request is a POST with a raw JSON body (pretty-printed, "{}" when it says nothing) and
// no content type, the upload alone a multipart form; it carries the current session as the
// one cookie "PHPSESSID" (no cookie without a session), accepts no compressed reply and gives up
// after 10 s. Each operation blocks its calling thread until the answer came and answers the
// HTTP status, 0 when no answer came: call them on a background queue, never on the main
// thread. Query values are percent-encoded. The operations keep no state of their own; the
// records they fill belong to the caller.
class BusiIntf {
public:
    static constexpr double kTimeoutSeconds = 10;
    // The status of an upload given up because the server's count of bytes it holds stopped
    // growing or passed the file's size.
    static constexpr int kUploadStalled = -1;
    // An upload stops after this many rounds in a row in which the server took nothing more.
    static constexpr int kUploadRoundsWithoutProgress = 2;

    // The shared instance, made on the first call (on the main thread, when a disk is opened).
    static BusiIntf& getInstance();

    // The disk in use: set field by field by whoever opens a disk screen, never cleared.
    const std::shared_ptr<GroupShareInfo>& gshareInfo() const { return m_gshareInfo; }

    // Kept for the callers that sign in through it; it has nothing to do.
    void doLogin(const QVariant&) {}

    // The base of every disk request: "https://" + the configured "main" host + "/".
    static QUrl baseUrl();
    // The base with the path and the query (values percent-encoded).
    static QUrl shareUrl(const QString& path, const QList<std::pair<QString, QString>>& query = {});

    // The three request forms. `result` (when given) is set to "" first, then to the reply
    // text when a reply came.
    static int doNetReq(const QUrl& url, const QString& json, QString* result);
    // Stores the reply body at the path whatever its status (not when no reply came), then
    // rewrites a GB 18030 text file (extension "txt" exactly) as UTF-16 with a byte-order mark.
    static int doNetReqDownload(const QUrl& url, const QString& json, const QString& filename);
    // Sends the file as the part "upfile" of a multipart form, under its own name and a content
    // type after its extension. The JSON text stays on this side: the form replaces the body.
    static int doNetReqUpload(const QUrl& url, const QString& json, const QString& filename, QString* result);

    // The share operations. On 200 they fill their records; otherwise the operations with a
    // message set it to the reply's "msg" and leave the records as they were.
    static int getShareList(const QString& gid, qint64 category, GroupShareList& list);
    static int getShareInfo(const QString& gid, qint64 category, ShareInfo& info, QString* msg);
    static int getShareDown(const QString& gid, const QString& fid, qint64 category, const QString& filename);
    static int getShareRemove(const QString& fid, qint64 category, QString* msg);
    static int getShareRename(const QString& fid, qint64 category, const QString& name, QString* msg);
    // Sends the whole file in rounds until the server holds it all ("cflag" not 0), then
    // confirms it with getShareUploade(). The server reports what it holds by "fsize": rounds go
    // on while that grows, and the upload is given up (kUploadStalled) when it stops growing
    // for kUploadRoundsWithoutProgress rounds or passes the file's size. The position and MD5
    // describe the upload; the server reads the query and the file.
    static int getShareUpload(const QString& gid, qint64 category, const QString& filename, const QString& md5,
                              qint64 totalsize, qint64 pos, QString* msg);
    static int getShareUploade(const QString& gid, qint64 category, const QString& fkey, QString* msg);
    static int getShareSearch(const QString& keyword, const QString& gid, qint64 category, GroupShareList& list);
    // On 200 the list is emptied, then filled from the reply.
    static int getGroupMembers(const QString& gid, QList<GroupShareMemberInfo>& data);
    static int getGroupList();

private:
    BusiIntf();

    std::shared_ptr<GroupShareInfo> m_gshareInfo;
};
