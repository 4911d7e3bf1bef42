#!/usr/bin/env python3
"""Writes the seed corpus of the IM packet fuzz target: packets as the IM server sends them.

Each seed is one byte (the fuzz target's read length, minus one) followed by a stream of whole
packets: a 28-byte big-endian header (mark 0xD438, status, user, session, command, sequence,
body length) and the body. Run it from the repository root after a layout changes.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "im_packets")


def u8(v): return struct.pack(">B", v)
def u16(v): return struct.pack(">H", v)
def u32(v): return struct.pack(">I", v)
def u64(v): return struct.pack(">Q", v)
def s(text): b = text.encode("utf-8"); return u16(len(b)) + b
def block(b): return u16(len(b)) + b
def key(gid, t=0): return s(gid) + u16(t)


def packet(cmd, seq, body, status=200, uin=1001):
    return u32(0xD438) + u16(status) + u64(uin) + u32(0) + u16(cmd) + u32(seq) + u32(len(body)) + body


srv_msg = u8(0) + u64(1002) + u64(7) + u32(1767603600) + u64(88) + s("你好，明天见") + s("113|iPhone|17.0|1.0|tovane")
chat = u64(1002) + u64(7) + s("112|Linux") + s("<msg>hi</msg>")

seeds = {
    "login_sequence": packet(117, 1, u32(1)) + packet(36864, 1, u16(1) + u64(11) + s("113|iPhone") + u64(11))
    + packet(16, 2, b"") + packet(68, 3, b"") + packet(65025, 4, key("g1")) + packet(65025, 6, key("5001-u", 20)),
    "offline_pages": packet(119, 5, u16(1) + u64(40) + u16(31) + u16(len(srv_msg)) + srv_msg, status=206)
    + packet(119, 5, u16(0)),
    "peer_messages": packet(31, 0, srv_msg) + packet(32, 9, u32(1767603600) + u64(77)) + packet(193, 0, b""),
    "own_message": packet(36868, 0, u8(0) + u64(9) + u64(1002) + u32(5) + s("yo") + s("pc") + u64(66)),
    "file_arrive": packet(20481, 0, u64(5) + u32(9) + u64(1002) + u64(7) + s("pc") + u16(1007) + u8(5) + s("s1")
                          + u8(3) + u8(0) + s("k.amr") + u64(300) + s("") + s("1002") + s("k") + s("1500") + u64(0)),
    "contacts": packet(71, 8, u16(2) + u64(1002) + u32(10) + u64(1003) + u32(20), status=206)
    + packet(71, 8, u16(0)),
    "presence": packet(51, 0, u64(1002) + u16(1) + s("在线"))
    + packet(53, 0, u16(1) + u64(1002) + u16(1) + s("在线") + u16(1) + u64(5) + s("113|iPhone|17.0|1.0|tovane"))
    + packet(33, 0, b""),
    "group_messages": packet(65344, 0, key("g1") + u16(2) + u64(1) + u16(0) + u32(10) + block(chat)
                             + u64(2) + u16(1) + u32(11) + block(u64(1002) + u64(7) + s("pc") + s("s1") + u8(3)
                                                                 + u8(0) + s("v.amr") + u64(300) + s("") + s("1002")
                                                                 + s("k") + s("1500"))),
    "group_notices": packet(65352, 0, key("g1") + u16(3) + u16(10004) + u32(1) + block(u16(1) + u64(1003))
                            + u16(10009) + u32(2) + block(u64(1001) + u16(1) + u16(2) + u16(1) + u64(1002))
                            + u16(10003) + u32(3) + block('{"name":"新名字"}'.encode())),
    "group_answers": packet(65027, 12, key("g1") + b"".join(u64(i) for i in range(12)))
    + packet(65088, 13, key("g1") + u64(55) + u32(66)) + packet(65360, 0, key("g1") + u64(1005) + u64(7) + u64(99)
                                                             + u16(0) + u32(10) + block(chat)),
    "public_service": packet(65394, 0, key("p9", 40) + u16(1) + u64(3) + u32(30) + s("<xml><Content>hi</Content></xml>"))
    + packet(65137, 14, key("p9", 40)) + packet(65141, 15, key("p9", 40) + u64(1) + u64(2) + u64(3) + u64(4)),
    "notices": packet(30005, 0, u64(1002) + s("Bo")) + packet(30010, 0, u64(1002) + s("签名"))
    + packet(30011, 0, u64(1002) + u32(1) + u32(0)),
}

os.makedirs(OUT, exist_ok=True)
for name, stream in seeds.items():
    for read_length in (0, 27, 255):
        with open(os.path.join(OUT, f"{name}_{read_length + 1}"), "wb") as f:
            f.write(u8(read_length) + stream)
# The lookup reply the stand-in backend sends.
lookup_body = bytes([3, 2, 1, 10]) + struct.pack("<H", 8000) + bytes(12) + b"SFS|https://127.0.0.1:4443/files"
with open(os.path.join(OUT, "lookup_reply"), "wb") as f:
    f.write(struct.pack("<IHIHII", 0x1D2D3D4D, 2, 0, 7, 0x01000000, len(lookup_body)) + lookup_body)
