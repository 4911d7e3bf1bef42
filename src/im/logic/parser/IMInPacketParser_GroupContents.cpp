// The readers of the typed contents of group messages and notices.
#include "im/logic/parser/IMInPacketParser.h"

#include "im/logic/parser/detail/PacketReading.h"
#include "im/model/IMGroupContents.h"

namespace im {

using detail::readBlock;
using detail::readUserPointID;

namespace {

// Content types of group blocks.
enum GroupContentType : quint16 {
    GROUP_CLIENT_MSG_TYPE_CHAT = 0,
    GROUP_CLIENT_MSG_TYPE_FILE = 1,
    GROUP_CLIENT_MSG_TYPE_HEADLINE = 2,
    GROUP_CLIENT_MSG_TYPE_SHARE_FILE = 4,
    GROUP_CLIENT_MSG_TYPE_UPLOAD_FINISHED = 97,
    GROUP_CLIENT_MSG_TYPE_APPLICATION = 100,
    GROUP_CLIENT_SYSMSG_TYPE_GROUP_TRANSFERED = 10002,
    GROUP_CLIENT_SYSMSG_TYPE_GROUP_INFO_CHANGED = 10003,
    GROUP_CLIENT_SYSMSG_TYPE_USER_QUIT = 10004,
    GROUP_CLIENT_SYSMSG_TYPE_USER_ADDED = 10005,
    GROUP_CLIENT_SYSMSG_TYPE_USER_REMOVED = 10006,
    GROUP_CLIENT_SYSMSG_TYPE_TO_APPROVE = 10007,
    GROUP_CLIENT_SYSMSG_TYPE_APPROVED = 10008,
    GROUP_CLIENT_SYSMSG_TYPE_AUTHORITY_ROLE_UPDATED = 10009,
};

constexpr const char* kGroupBlock = "group block";

} // namespace

IMGroupN2CMsgContentPtr IMInPacketParser::parse_IMGroupN2CMsgContent(quint16 type, QByteArrayView block)
{
    switch (type) {
    case GROUP_CLIENT_MSG_TYPE_CHAT:
    case GROUP_CLIENT_MSG_TYPE_HEADLINE:
    case GROUP_CLIENT_MSG_TYPE_APPLICATION:
        return readBlock<IMGroupN2CMsgChat>(kGroupBlock, type, block, [](IMGroupN2CMsgChat& o, IMBodyReader& r) {
            o.sender_ptid = readUserPointID(r);
            o.sender_point_desc = r.readString();
            o.content = r.readString();
        });
    case GROUP_CLIENT_MSG_TYPE_FILE:
        return readBlock<IMGroupN2CMsgFile>(kGroupBlock, type, block, [](IMGroupN2CMsgFile& o, IMBodyReader& r) {
            o.sender_ptid = readUserPointID(r);
            o.sender_point_desc = r.readString();
            o.filesession = r.readString();
            o.filetype = r.readUInt8();
            o.filecompression = r.readUInt8();
            o.filename = r.readString();
            o.filesize = r.readUInt64();
            o.filehash = r.readString();
            o.fileowner = r.readString();
            o.filekey = r.readString();
            o.autio_duration = r.readString();
        });
    case GROUP_CLIENT_MSG_TYPE_SHARE_FILE:
        return readBlock<IMGroupN2CMsgShareFile>(kGroupBlock, type, block,
                                                 [](IMGroupN2CMsgShareFile& o, IMBodyReader& r) {
                                                     o.sender_ptid = readUserPointID(r);
                                                     o.sender_point_desc = r.readString();
                                                     o.filename = r.readString();
                                                     o.filesize = r.readUInt64();
                                                     o.filekey = r.readString();
                                                     o.uploadtime = r.readUInt32();
                                                 });
    case GROUP_CLIENT_MSG_TYPE_UPLOAD_FINISHED:
        return readBlock<IMGroupN2CMsgUploadFinished>(kGroupBlock, type, block,
                                                      [](IMGroupN2CMsgUploadFinished& o, IMBodyReader& r) {
                                                          o.sender_ptid = readUserPointID(r);
                                                          o.sender_point_desc = r.readString();
                                                          o.content = r.readString();
                                                      });
    case GROUP_CLIENT_SYSMSG_TYPE_GROUP_TRANSFERED:
        return readBlock<IMGroupN2CMsgGroupTransfered>(kGroupBlock, type, block,
                                                       [](IMGroupN2CMsgGroupTransfered& o, IMBodyReader& r) {
                                                           o.uid_transfered_from = r.readUInt64();
                                                           o.uid_transfered_to = r.readUInt64();
                                                       });
    case GROUP_CLIENT_SYSMSG_TYPE_GROUP_INFO_CHANGED: {
        // The whole block is the text, without a count of its own.
        auto change = std::make_shared<IMGroupN2CMsgGroupInfoChange>();
        change->groupInfoChange = IMBodyReader::decodeText(block);
        return change;
    }
    case GROUP_CLIENT_SYSMSG_TYPE_USER_QUIT:
        return readBlock<IMGroupN2CMsgUserQuit>(kGroupBlock, type, block,
                                                [](IMGroupN2CMsgUserQuit& o, IMBodyReader& r) { o.uids = r.readUInt64List(); });
    case GROUP_CLIENT_SYSMSG_TYPE_USER_ADDED:
    case GROUP_CLIENT_SYSMSG_TYPE_USER_REMOVED:
        return readBlock<IMGroupN2CMsgUserAdded>(kGroupBlock, type, block,
                                                 [](IMGroupN2CMsgUserAdded& o, IMBodyReader& r) {
                                                     o.op_uid = r.readUInt64();
                                                     o.uids = r.readUInt64List();
                                                 });
    case GROUP_CLIENT_SYSMSG_TYPE_TO_APPROVE:
        return readBlock<IMGroupN2CMsgToApprove>(kGroupBlock, type, block,
                                                 [](IMGroupN2CMsgToApprove& o, IMBodyReader& r) {
                                                     o.approval_type = r.readUInt16();
                                                     o.approval_msg = r.readString();
                                                     o.uids = r.readUInt64List();
                                                 });
    case GROUP_CLIENT_SYSMSG_TYPE_APPROVED:
        return readBlock<IMGroupN2CMsgApproved>(kGroupBlock, type, block,
                                                [](IMGroupN2CMsgApproved& o, IMBodyReader& r) {
                                                    o.approval_type = r.readUInt16();
                                                    o.approval_result = r.readUInt8();
                                                    o.approval_reason = r.readString();
                                                    o.uids = r.readUInt64List();
                                                });
    case GROUP_CLIENT_SYSMSG_TYPE_AUTHORITY_ROLE_UPDATED:
        return readBlock<IMGroupN2CMsgAuthorityRoleUpdated>(
            kGroupBlock, type, block, [](IMGroupN2CMsgAuthorityRoleUpdated& o, IMBodyReader& r) {
                o.op_uid = r.readUInt64();
                const quint16 count = r.readUInt16();
                for (quint16 i = 0; i < count && r.ok(); ++i) {
                    IMGroupN2CMsgAuthorityRoleUpdatedDesc role;
                    role.role = r.readUInt16();
                    role.uids = r.readUInt64List();
                    o.roles.append(std::move(role));
                }
            });
    default:
        // 3, 10001 and every other type have no reader; the block is skipped.
        return nullptr;
    }
}

} // namespace im
