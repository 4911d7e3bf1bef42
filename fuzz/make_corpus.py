#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets whose seeds are made rather than taken as they are.

The IM packets: packets as the IM server sends them.

Each seed is one byte (the fuzz target's read length, minus one) followed by a stream of whole
packets: a 28-byte big-endian header (mark 0xD438, status, user, session, command, sequence,
body length) and the body. The web routes, the security centre's replies, property lists and
string tables, file names and pictures: see their functions below. Run it from the repository
root after a layout changes.

Messages, XML, HTML and JSON: each seed is one selector byte (the record kind, the decoder or the
layout the target picks from it) followed by a text as peers and servers send it; the tests'
application-message fixtures are taken as they stand.
"""
import json
import os
import plistlib
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT = os.path.join(HERE, "corpus", "im_packets")
APP_MESSAGES = os.path.join(ROOT, "tests", "message", "data", "app_messages")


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


def write_seeds(target, seeds):
    """Writes each named seed (bytes or text) into fuzz/corpus/<target>."""
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, seed in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(seed.encode("utf-8") if isinstance(seed, str) else seed)


def copy_seeds(target, paths):
    """Copies files of the sources (fixtures, resources) into fuzz/corpus/<target>."""
    write_seeds(target, {os.path.basename(p): open(os.path.join(ROOT, p), "rb").read() for p in paths})


# The web routes: page messages as the JSON inside their Base64 (the target encodes it), links,
# a server node's hosts and addresses with session placeholders.
def page_message(**fields): return json.dumps(fields, ensure_ascii=False)


write_seeds("web_routes", {
    "images_open": page_message(action="exec", name="onNativeNewsImagesOpen", type=1,
                                param1=[{"image": "https://news.tovane.edu.cn/p/1.jpg", "desc": "校门"},
                                        {"image": "javascript:alert(1)"}, {"image": "http://a.cn/2.png"}],
                                param2="2"),
    "article_open": page_message(action="open", name="onNativeNewsArticleOpen", type="3",
                                 param1={"title": "新闻", "aid": "20481", "cate": 4}),
    "param_text": page_message(action="exec", name="CampusCardPay", param1="x", param2='{"orderId":"88"}'),
    "param_object": page_message(action="open", name="openApp", param={"url": "https://app.tovane.edu.cn/?a=1"}),
    "news_in_param": page_message(action="exec", name="onNativeNewsImagesOpen",
                                  param={"param1": [{"image": "https://a.cn/1.jpg"}], "param2": 2,
                                         "title": "题", "aid": 30012, "cate": 1.0}),
    "link_escaped": "  https://news.tovane.edu.cn/a%20b?q=%E4%BD%A0%25&x=1#top\t",
    "link_unicode": "http://校园.cn/路径/文件?名=值",
    "link_script": "javascript:alert(document.cookie)",
    "link_file": "file:///etc/passwd",
    "business": "https://campus.tovane.edu.cn/biz?sid={SID}&uid={UID}&id={BUSSID}",
    "session": "https://campus.tovane.edu.cn:443/ps?sid={sid}&u={UID}&c={cid}",
    "session_other_host": "https://evil.example/steal?sid={sid}",
    "opened_payment": "tovane://safepay/?ResultStatus=9000&memo=%E6%88%90%E5%8A%9F",
    "opened_auth": "tovane://platformapi/startapp?result=ok",
    "opened_other_scheme": "https://safepay/?ResultStatus=9000",
    "server_node": json.dumps({"WEM_API_URL": {"RegisterVexo": "https://sc.tovane.edu.cn/securitycentre"},
                               "IM": ["im.tovane.edu.cn:8000", "album", "localhost"],
                               "CampusCardServiceURL": "https://ecard.tovane.edu.cn/h5"}),
})


# The security centre's replies: type, server time, return code and session code (little-endian)
# and two counted blocks; the blocks sealed under the client's key text as in the login tests.
def le16(v): return struct.pack("<H", v)
def le32(v): return struct.pack("<I", v)


def sc_reply(kind, code, session, first=b"", second=b"", server_time=1767603600):
    return le16(kind) + le32(server_time) + le16(code) + session.ljust(8, b"\0")[:8] \
        + le16(len(first)) + first + le16(len(second)) + second


SEALED_KEY = b"651AA92DAA7CE687A2D1BA402026C7A3"  # "sk-12345"
SEALED_COOKIE = b"AD1D30461F713765203A1EBC8E92CB61"  # "cookie-xyz"
write_seeds("security_centre", {
    "init": sc_reply(14001, 20180, b"SESSION1", SEALED_KEY, b"\x89PNG"),
    "init_no_captcha": sc_reply(14001, 20180, b"SESSION1", SEALED_KEY),
    "init_refused_clock": sc_reply(14001, 11009, b"S"),
    "captcha": sc_reply(14003, 20182, b"SESSION1", b"GIF89a"),
    "login": sc_reply(14002, 20050, b"SESSION1", SEALED_COOKIE),
    "login_wrong_password": sc_reply(14002, 20042, b"SESSION1", b"", b"CAP"),
    "login_reason": sc_reply(14002, 20006, b"SESSION1", SEALED_COOKIE, b"CAP"),
})


# Property lists (XML and binary) and string tables, from the resources and made here.
copy_seeds("property_lists", ["resources/Info.plist", "resources/DebugConfig.plist", "resources/versionDatabase.plist",
                              "resources/smiley/EmojiList.plist", "resources/zh-Hans.lproj/InfoPlist.strings",
                              "resources/zh-Hans.lproj/RichText.strings", "resources/zh-Hans.lproj/General.strings"])
every_kind = {"text": "文字", "int": -7, "big": 2**63, "real": 1.5, "yes": True, "no": False,
              "data": b"\0\xff", "list": [1, "二", [3.25]], "dict": {"k": {}},
              "date": __import__("datetime").datetime(2026, 1, 5, 9, 0, 0)}
write_seeds("property_lists", {
    "every_kind.bplist": plistlib.dumps(every_kind, fmt=plistlib.FMT_BINARY),
    "every_kind.plist": plistlib.dumps(every_kind, fmt=plistlib.FMT_XML),
    "escapes.strings": '/* c */\n"a\\"b" = "x\\ny\\t\\U4F60\\U597D\\101";\nBare_word = "v"; // c\n"only";\n',
    "utf16.strings": "\ufeff\"键\" = \"值\";\n".encode("utf-16-le"),
})


# File names: Content-Disposition values, file messages' JSON, "<key>\n<file name>" and local names.
write_seeds("file_names", {
    "disposition": "attachment; filename=%E6%8A%A5%E5%91%8A.pdf",
    "disposition_quoted": 'attachment; filename="a b.txt"',
    "disposition_path": "attachment; filename=..\\..\\boot.ini",
    "disposition_dots": "attachment; filename='..'",
    "file_json": json.dumps({"key": "f3a9c0d2e1", "filename": "课表.xlsx", "owner": 1002, "length": 2048}),
    "file_json_bad": json.dumps({"key": "../../etc/passwd", "filename": "x.sh/../../y"}),
    "key_and_name": "f3a9c0d2e1\nnotes.final.docx",
    "local_name": "_Vexo_ip_0123456789abcdef.jpg",
})


# Pictures: small ones of the resources and the tests' fixtures, one of each format.
copy_seeds("pictures", ["resources/smiley/smiley001.gif", "resources/smiley/smiley016.gif",
                        "resources/arrow_stowed-2.png", "tests/ui_framework/data/photo_1000x200.jpg"])


def write_selected_seeds(target, seeds):
    """Writes each (selector, text) seed as the selector byte and the text in UTF-8."""
    write_seeds(target, {name: u8(selector) + (text.encode("utf-8") if isinstance(text, str) else text)
                         for name, (selector, text) in seeds.items()})


def fixture(name):
    with open(os.path.join(APP_MESSAGES, name), encoding="utf-8") as f:
        return f.read()


FMT = "&<fmt>4278190079:67108864:9:0:Tahoma<fmt>&"
voice = '{"key":"v1","owner":"1002","duration":3200,"length":5120}'
# Record kinds of the message target: selector % 10 (see recordOf in MessageContentFuzz.cpp);
# application messages pick their (id, code) pair with selector / 10.
message_seeds = {
    "text": (0, "明天 8 点图书馆见 see you" + FMT),
    "smileys": (0, "好的  收到" + "&<img>*257:2:14*257:3:13<img>&" + FMT),
    "picture": (0, " &<img>*256:0:_Vexo_ip_0a1b.jpg<img>&" + FMT),
    "gif_and_text": (0, "看 &<img>*256:2:a.gif*258:99:b.jpg<img>&&<imgsize>120:80<imgsize>&" + FMT),
    "cat_sticker": (0, " &<img>*257:0:283<img>&" + FMT),
    "link_and_phone": (0, "资料在 www.example.cn/a?b=1 电话 13800138000" + FMT),
    "typed_smileys": (0, "[微笑][鼓掌] [不存在] [[微笑]"),
    "positions_at_the_ends": (0, "ab&<img>*257:0:14*257:-9223372036854775808:14*257:9223372036854775807:14<img>&" + FMT),
    "voice": (1, voice),
    "file": (2, '{"key":"f1","name":"课表.xlsx","size":20480,"owner":"1002"}'),
    "dynamic": (3, '{"title":"新动态","content":"今天[微笑]","time":"10:00","images":["a","b"],"detail":"更多"}'),
    "server_text": (4, "系统消息 [微笑]"),
    "group_text": (7, "大家好" + "&<img>*257:3:14<img>&" + FMT),
    "group_voice": (8, voice),
    "headline": (9, '{"msg":"通知","uid":1}'),
    "application_card": (6, fixture("card.xml")),
}
for index, name in enumerate(["ranking", "flower", "birthday", "general", "lottery", "secret_love", "item",
                              "flower_named", "team", "ranking_general"]):
    kind = {"ranking": 0, "flower": 1, "birthday": 2, "general": 3, "lottery": 4, "secret_love": 5, "item": 7,
            "flower_named": 1, "team": 10, "ranking_general": 0}[name]
    message_seeds["app_" + name] = (kind * 10 + 5, fixture(name + ".json"))
write_selected_seeds("message_contents", message_seeds)


def psp(msg_type, body, time=1765000000):
    return f"<msg><time>{time}</time><type>{msg_type}</type><body>{body}</body></msg>"


# The selector picks the public record's sub-type (text, picture, voice, articles, other).
xml_seeds = {
    "card": (0, fixture("card.xml")),
    "community_apply": (0, fixture("community_apply.xml")),
    "community_approve": (0, fixture("community_approve.xml")),
    "community_create": (0, fixture("community_create.xml")),
    "erp_task": (1, '<msg><body bussid="B9"><app business="ERP_TASK"><taskid>T1</taskid><tasktitle>周报</tasktitle>'
                    '<projectid>42</projectid><projectname>迎新</projectname><tasktime>2026-01-05</tasktime>'
                    '<type>3</type><status>1</status><level>2</level><msg>请提交</msg></app></body></msg>'),
    "psp_text": (0, psp(1, "<span>你好[微笑]</span><br/><span>www.example.cn</span>")),
    "psp_picture": (1, psp(2, '<img src="sfsp://k1" alt="pic"/>')),
    "psp_voice": (2, psp(3, '<audio src="http://v/a.amr" dura="4"/>')),
    "psp_articles": (3, psp(5, '<contents><item href="http://h/1"><title>迎新</title><src>sfsp://c</src>'
                               '<summary>S</summary></item><item><title>T2</title></item></contents>')),
    "psp_envelope": (3, '{"msg":"' + psp(5, "<contents><item><title>T</title></item></contents>").replace('"', '\\"')
                     + '","uid":10086}'),
    "psp_entity": (0, '<!DOCTYPE msg [<!ENTITY e SYSTEM "http://127.0.0.1:9/x">]><msg><type>1</type>'
                      '<body><span>a&e;</span></body></msg>'),
    "menu": (4, '{"button":[{"type":"click","name":"今日","key":"K1"},{"name":"更多","sub_button":'
                '[{"type":"view","name":"官网","url":"http://www.example.cn"},{"type":"click","name":"帮助","key":"K2"}]}]}'),
}
write_selected_seeds("xml_messages", xml_seeds)

# The selector's bits: single line, line limit, width.
html_seeds = {
    "bubble": (0x40, '<a href="http://www.example.cn">链接</a>&nbsp;你好&amp;<b>粗</b><i>斜</i><br/>第二行'),
    "smiley_image": (0x21, '<img src="smiley://<:14:>"/>文字<img src="image://{:a.jpg:}"/>'),
    "quote": (0x12, "<blockquote>引用<p>段落</p></blockquote><font color=\"red\">红</font>"),
    "doctype": (0x40, '<!DOCTYPE html SYSTEM "http://127.0.0.1:9/x.dtd"><html><body><p>a</p></body></html>'),
    "entities": (0, "a &lt;b&gt; &quot;c&quot; &#39;d&#39; &hellip; &amp;lt; &bogus; &"),
    "links": (0, "看 http://a.cn/x?y=1, www.b.com/p) 和 https://c.org/「d」 电话 010-12345678 13800138000 12345"),
    "typed_smileys": (0, "[微笑]x[鼓掌][不存在]]["),
}
write_selected_seeds("html_texts", html_seeds)

# The selector picks the decoder (see decoders() in JsonModelFuzz.cpp, in that order).
post = ('{"id":9007199254740993,"title":"标题","content":"内容[微笑]","create_time":1765000000,'
        '"user":{"uid":1002,"nick":"Bo","avatar":"a"},"files":[{"fid":1,"type":"image","name":"a.jpg",'
        '"size":100,"width":10,"height":20}],"praise_num":3,"reply_num":1}')
json_seeds = {
    "post": (0, post),
    "post_list": (1, '{"list":[' + post + '],"total":1,"count":1}'),
    "hot_posts": (2, '{"list":[' + post + '],"ghost_version":3}'),
    "team": (5, '{"id":5,"name":"摄影社","category":[1,2],"tags":[3],"member_num":20,"avatar":"t"}'),
    "unread": (11, '{"reply":1,"praise":2,"mention":0}'),
    "replies_box": (12, '{"total":1,"count":1,"list":[{"id":1,"content":"回复","post":' + post + '}]}'),
    "error": (25, '{"code":40001,"msg":"参数错误"}'),
    "file": (26, '{"fid":7,"type":"image","group":"g","name":"a.jpg","size":10,"create_time":1}'),
    "category": (27, '{"id":3,"name":"运动","intro":"介绍","avatar":4}'),
    "tag": (28, '{"id":4,"name":"足球"}'),
    "user": (29, '{"uid":1002,"name":"张三","sex":1,"unitid":1001,"classid":"c1","sign":"签名"}'),
    "user_numbers_beyond_range": (29, '{"uid":1e300,"type":-1e300,"unitid":90071992547409931001,"sysavatar":-2.5}'),
    "square": (30, '{"id":1,"title":"广场","sort":2,"icon":"i","url":"http://s/"}'),
    # The replies below as the stand-in backend (devserver/) answers them.
    "face_increment": (31, '{"uid":10086,"facetime":1765000000,"walltime":0}'),
    "class": (32, '{"classid":"30001","classname":"计算机2101班","shortname":"计2101","typeid":1,"gid":"7001","gid1":0,'
                  '"unitid":"1001","updatetime":1765000000,"gradeid":2021,"manager1":"20001","manager2":"0","usercount":42}'),
    "people": (33, '[{"uid":"30101","username":"李四","spell1":"ls","spell2":"lisi","nickname":"小李","workid":"2021001",'
                   '"signature":"你好","joindate":"2021-09-01","gender":1,"mobilephone":"13800138000","email":"a@b.cn",'
                   '"sysavatar":"3","birthday":"2003-05-04"},{"uid":"20001","username":"王老师","workid":"T01","duty":"教授",'
                   '"bind_wem_uid":"90001","telephone":"010-1234"}]'),
    "group": (34, '{"gid":7001,"creatorid":20001,"category":2,"level":1,"membernum":3,"updatetime":1765000000,'
                  '"gname":"计2101班群","videotype":0,"isservice":0,"project":0,"club":0,"spell1":"j","spell2":"ji",'
                  '"notice":"明天开会","introduction":"班级群","joinperm":1,"viewperm":0,"user_count":3,"create_time":1765000000}'),
    "group_lists": (35, '{"groups":[{"gid":7001,"creatorid":20001,"category":2,"membernum":3,"gname":"班群","videotype":0,'
                        '"updatetime2":1765000000,"deptid":0,"classid":30001},{"gid":7002,"gname":"视频群","videotype":1}]}'),
    "group_members": (36, '{"updatemember":[{"uid":20001,"grade":3,"sex":1,"nick":"王老师","updatetime":1765000000}],'
                          '"members":[{"uid":30101,"username":"李四"}]}'),
    "school_menu": (37, '{"time":"1765000000","data":[{"appid":12,"code":"home","name":"学校主页","menutype":"2",'
                        '"url":"https://www.tovane.edu.cn/","display":0,"seq":"3"}]}'),
    "update_release": (38, '{"ver":20101,"vername":"2.1.1","isforce":false,"notes":"修复"}'),
    "update_failure": (38, '{"msg":"服务器忙"}'),
}
write_selected_seeds("json_models", json_seeds)
