#pragma once

#include <QtGlobal>

namespace devserver::im::detail {

// The command words the server reads or writes. A request's answer carries the request's
// word; the server's own pushes have words of their own.
namespace ImCommand {

// Session and presence.
inline constexpr quint16 KQ_LOGOUT = 9;
inline constexpr quint16 KQ_CHANGE_STATUS = 16;
inline constexpr quint16 KQ_KEEPALIVE = 17;
inline constexpr quint16 KQ_EXIST_UIN = 33;
inline constexpr quint16 KQ_SRV_STATUS_CHANGED = 51;
inline constexpr quint16 KQ_SRV_STATUS_CHANGE_EX = 53;
inline constexpr quint16 KQ_GET_LOGININFO = 67;
inline constexpr quint16 KQ_SET_APNS = 68;
inline constexpr quint16 KQ_GET_CONTACT = 71;
inline constexpr quint16 KQ_VERIFY_CHECKCODE = 117;
inline constexpr quint16 KQ_GET_OFFLINEMSG = 119;

// One-to-one messages and their acknowledgements.
inline constexpr quint16 KQ_SRV_MSG = 31;
inline constexpr quint16 KQ_MSG = 32;
inline constexpr quint16 KQ_MESSAGE = 20480;
inline constexpr quint16 KQ_MESSAGE_ARRIVE = 20481;
inline constexpr quint16 KQ_OFFLINEMSG_ACK = 30001;
inline constexpr quint16 KQ_OFFLINEMSG_ACK_ONE = 30030;
inline constexpr quint16 KQ_NICK_NOTIFY = 30005;
inline constexpr quint16 KQ_PERSONAL_SIGN_NOTIFY = 30010;
inline constexpr quint16 KQ_PICTURE_NOTIFY = 30011;

// Several points of presence of one user.
inline constexpr quint16 KQ_MULTPOINT_LOGIN = 36864;
inline constexpr quint16 KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE = 36867;
inline constexpr quint16 KQ_MULTPOINT_OWN_MSG = 36868;
inline constexpr quint16 KQ_MULTPOINT_MSG_ACK = 36869;
inline constexpr quint16 KQ_MULTPOINT_MSG_ACK_ONE = 36877;
inline constexpr quint16 KQ_MULTPOINT_GET_LIST = 36878;

// Groups.
inline constexpr quint16 KQ_GROUP_CMD_C2N_LOGIN = 65025;
inline constexpr quint16 KQ_GROUP_CMD_C2N_LOGOUT = 65026;
inline constexpr quint16 KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS = 65027;
inline constexpr quint16 KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO = 65056;
inline constexpr quint16 KQ_GROUP_CMD_C2N_DISMISS = 65057;
inline constexpr quint16 KQ_GROUP_CMD_C2N_QUIT = 65058;
inline constexpr quint16 KQ_GROUP_CMD_C2N_JOIN = 65060;
inline constexpr quint16 KQ_GROUP_CMD_C2N_ADD_MEMBER = 65061;
inline constexpr quint16 KQ_GROUP_CMD_C2N_APPROVE = 65062;
inline constexpr quint16 KQ_GROUP_CMD_C2N_REMOVE_MEMBER = 65063;
inline constexpr quint16 KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE = 65064;
inline constexpr quint16 KQ_GROUP_CMD_N2C_ALIVE_CHECK = 65281;
inline constexpr quint16 KQ_GROUP_CMD_C2N_SEND_MSG = 65088;
inline constexpr quint16 KQ_GROUP_CMD_C2N_ACK_MSG = 65089;
inline constexpr quint16 KQ_GROUP_CMD_C2N_ACK_SYSMSG = 65091;
inline constexpr quint16 KQ_GROUP_CMD_C2N_ACK_PRIVMSG = 65093;
inline constexpr quint16 KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG = 65095;
inline constexpr quint16 KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG = 65105;
inline constexpr quint16 KQ_GROUP_CMD_N2C_MSG = 65344;

// Public-service accounts.
inline constexpr quint16 KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE = 65137;
inline constexpr quint16 KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE = 65138;
inline constexpr quint16 KQ_GROUP_CMD_C2N_PSP_LOGIN = 65139;
inline constexpr quint16 KQ_GROUP_CMD_C2N_PSP_LOGOUT = 65140;
inline constexpr quint16 KQ_GROUP_CMD_C2N_PSP_START_RECEIVING = 65141;
inline constexpr quint16 KQ_GROUP_CMD_C2N_PSP_REPLYMSG = 65142;
inline constexpr quint16 KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG = 65143;
inline constexpr quint16 KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG = 65144;
inline constexpr quint16 KQ_GROUP_CMD_N2C_PSP_APPMSG = 65393;
inline constexpr quint16 KQ_GROUP_CMD_N2C_PSP_USERMSG = 65394;
inline constexpr quint16 KQ_GROUP_CMD_N2C_PSP_NOTIFY_SUBSCRIBE = 65395;
inline constexpr quint16 KQ_GROUP_CMD_N2C_PSP_NOTIFY_UNSUBSCRIBE = 65396;

} // namespace ImCommand

// Result codes in the status field of the server's answers.
namespace ImStatus {
inline constexpr quint16 Ok = 200;
inline constexpr quint16 Partial = 206;         // another page of the same answer follows
inline constexpr quint16 BadRequest = 400;      // a value the server does not take
inline constexpr quint16 NotLoggedIn = 401;     // no session check passed, or a refused one
inline constexpr quint16 Forbidden = 403;       // not this user's to ask (another uin, not a member)
inline constexpr quint16 NotFound = 404;        // no such user or group
inline constexpr quint16 TooLarge = 413;        // too long to store for the offline fetch
} // namespace ImStatus

} // namespace devserver::im::detail
