#!/usr/bin/env python3
"""Captures the seeds of the reply targets from the stand-in backend's own answers.

It starts the stand-in backend (devserver/) on free ports with a state folder of its own, logs
in as its demo users and asks each service what the client asks it; each answer becomes a seed
of the target that reads it, as that target takes its input (see each target's source in
fuzz/): for the JSON replies one selector byte (the decoder, in the order of the target's table)
before the body as it came; voice files, compressed replies and reply header lines as they are.
Run it from the repository root after the backend's answers or a target's table change:

    python3 fuzz/capture_replies.py [path of tovane-devserver]

(default: build/tests/devserver/tovane-devserver). The answers carry the day the backend was
started on and its port; the seeds keep them as they came.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import ssl
import subprocess
import sys
import tempfile
import urllib.error
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEVSERVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "tests", "devserver", "tovane-devserver")

# The demo users (devserver/seed/demo.json): a teacher, two students with items, flowers and
# friends, and the relation service's fixed header values (ClientIdentity.h).
TEACHER = ("T2001@1001", "tv200001")
STUDENT = ("2021110101@1001", "tv100001")
FRIEND = ("2021110102@1001", "tv100002")
FRESHMAN = ("2025110102@1001", "tv100032")
NEW_FRESHMAN = ("2025110101@1001", "tv100031")
RELATION_HEADERS = {"WEIBO-API-KEY": "local-weibo-key", "WEIBO-API-SECRET": "local-weibo-secret", "CLOUD-ID": "1"}


class Backend:
    def __init__(self, program):
        self.state = tempfile.mkdtemp(prefix="tovane-capture-")
        self.process = subprocess.Popen([program, "--state", self.state], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        for line in self.process.stdout:
            found = re.search(r"listening https=(\d+) control=(\d+)", line)
            if found:
                self.port, self.control_port = int(found.group(1)), int(found.group(2))
                break
        else:
            raise SystemExit("capture: the stand-in backend did not start")
        self.tls = ssl.create_default_context(cafile=os.path.join(self.state, "tls", "test-ca.pem"))

    def close(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.state, ignore_errors=True)

    def request(self, method, path, query=None, headers=None, body=None, raw=False, form=None):
        url = f"https://127.0.0.1:{self.port}/{path}"
        if query:
            url += ("&" if "?" in url else "?") + urllib.parse.urlencode(query)
        data = None
        headers = dict(headers or {})
        if body is not None:
            data = json.dumps(body, ensure_ascii=False).encode("utf-8")
            headers["Content-Type"] = "application/json"
        if form is not None:
            data = form.encode("utf-8")
            headers["Content-Type"] = "application/x-www-form-urlencoded"
        request = urllib.request.Request(url, data=data, method=method, headers=headers)
        try:
            with urllib.request.urlopen(request, context=self.tls) as answer:
                return (answer.status, answer.headers, answer.read()) if raw else answer.read()
        except urllib.error.HTTPError as error:
            if raw:
                return error.code, error.headers, error.read()
            raise SystemExit(f"capture: {method} {path} answered {error.code}: {error.read()[:200]!r}")

    def control(self, path, body):
        """The backend's test controls (plain HTTP on their own port)."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.control_port}/{path}", method="POST",
                                         data=json.dumps(body).encode("utf-8"),
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request) as answer:
            return answer.read()

    def login(self, account):
        number, password = account
        reply = json.loads(self.request("POST", "passport/login1", body={
            "account": number, "password": password, "blowfish": "demo-blowfish", "clientinfo": {}}))
        return User(self, reply["sid"], int(reply["uid"]))


class User:
    def __init__(self, backend, sid, uid):
        self.backend, self.sid, self.uid = backend, sid, uid
        self.cookie = {"Cookie": f"KIVSID={sid}; PHPSESSID={sid}"}

    def get(self, path, query=None, headers=None):
        return self.backend.request("GET", path, query, {**self.cookie, **(headers or {})})

    def post(self, path, body=None, query=None, headers=None):
        return self.backend.request("POST", path, query, {**self.cookie, **(headers or {})}, body if body is not None else {})

    # The item and flower services name the session and the asker in the query.
    def items(self, method, path, query=None, body=None):
        ask = {"sid": self.sid, "cuid": self.uid, **(query or {})}
        return self.backend.request(method, path, ask, {"CLOUDID": "1"}, body)

    def forum(self, path):
        return self.backend.request("GET", "mg/api/aid/" + path, headers={
            "SID": self.sid, "TAGID": "1", "CUID": str(self.uid), "CLIENTTYPE": "iphone", "CLOUDID": "1",
            "APPID": "1", "APIKEY": "forum"})

    def relation(self, path, query=None):
        return self.backend.request("GET", path, query, {**RELATION_HEADERS, "WEM-SID": self.sid})


# Values no demo answer holds but every reader must take: numbers past the 64-bit and double
# ranges, a fraction, a negative zero, an escaped surrogate without its pair, and JSON's own kinds.
HOSTILE_TOKENS = ["1e300", "-1e300", "18446744073709551616", "-9223372036854775809", "4294967296", "0.5",
                  "-0", "\\ud800", "null", "true", "[]", "{}", '""']


def json_keys(value, keys):
    if isinstance(value, dict):
        for key, item in value.items():
            keys.add(key)
            json_keys(item, keys)
    elif isinstance(value, list):
        for item in value:
            json_keys(item, keys)
    return keys


def dictionary_entry(text):
    """One libFuzzer dictionary entry: printable ASCII as it is, '\\' and '"' escaped, other bytes as \\xNN."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        out.append("\\" + char if char in '\\"' else char if 32 <= byte < 127 else f"\\x{byte:02X}")
    return '"' + "".join(out) + '"'


def write_dictionary(target, seeds):
    """fuzz/dict/<target>.dict: the member names of the target's JSON seeds and the hostile values."""
    keys = set()
    for seed in seeds.values():
        try:
            json_keys(json.loads(seed[1]), keys)
        except ValueError:
            pass
    entries = [dictionary_entry(json.dumps(key, ensure_ascii=False)) for key in sorted(keys)]
    entries += [dictionary_entry(token) for token in HOSTILE_TOKENS]
    with open(os.path.join(HERE, "dict", f"{target}.dict"), "w", encoding="utf-8") as f:
        f.write("# Written by fuzz/capture_replies.py: the seeds' member names and values every reader must take.\n")
        f.write("".join(entry + "\n" for entry in entries))


def write_seeds(target, seeds):
    """Writes each named seed into fuzz/corpus/<target>: (selector, body) pairs or bytes."""
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, seed in seeds.items():
        data = bytes([seed[0]]) + seed[1] if isinstance(seed, tuple) else seed
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    if all(isinstance(seed, tuple) for seed in seeds.values()):
        write_dictionary(target, seeds)
    print(f"capture: {target}: {len(seeds)} seeds")


def main():
    backend = Backend(DEVSERVER)
    try:
        capture(backend)
    finally:
        backend.close()


def capture(backend):
    teacher = backend.login(TEACHER)
    student = backend.login(STUDENT)
    friend = backend.login(FRIEND)
    capture_weibo(student)
    capture_items(student, friend)
    capture_points(student)
    capture_lottery(student)
    capture_market(student)
    capture_birthdays(student)
    capture_feedback_promotion(student, backend)
    capture_friends(student)
    capture_welcome(student, backend.login(FRESHMAN))
    capture_org(teacher)
    capture_guide_album_news(student, backend.login(NEW_FRESHMAN))
    capture_login(backend)
    capture_services(student, backend)
    capture_bytes(student, teacher)


def page(count=5):
    return f"page_size/{count}"


def first(reply, key):
    """The first element of a reply's list, as its own body."""
    return json.dumps(json.loads(reply)[key][0], ensure_ascii=False).encode("utf-8")


def entry(reply, key, field):
    """The first entry's record of a reply's list, as its own body."""
    return json.dumps(json.loads(reply)[key][0][field], ensure_ascii=False).encode("utf-8")


# Selectors: WeiboReplyFuzz.cpp.
def capture_weibo(user):
    square = user.relation("topic_api/square/" + page(50))
    topics = [t["topic"] for t in json.loads(square)["topics"]]
    pictured = next(t["tid"] for t in topics if t.get("image"))
    commented = next(t["tid"] for t in topics if t.get("replys"))
    one = user.relation(f"topic_api/topic/tid/{pictured}")
    comments = user.relation(f"reply_api/replylist/tid/{commented}/" + page())
    # The coin sign-in's form carries the microblog's form keys as the backend prints them into
    # the client's configuration (MicroblogHomeService.h).
    sign_in = user.backend.request("POST", "api.php?mod=alumnus_money&code=sign", form=(
        "mode=alumnus_money&code=sign&__API__[app_key]=6c6f63616c2d776569626f2d666f726d"
        "&__API__[app_secret]=73656372657420666f72206c6f63616c"
        f"&__API__[sid]={user.sid}&__API__[uid]={user.uid}&__API__[output]=json"))
    write_seeds("weibo_replies", {
        "topic_record": (0, one),
        "comment_record": (1, entry(comments, "replylist", "reply")),
        "image": (3, json.dumps(json.loads(one)["image"][0], ensure_ascii=False).encode("utf-8")),
        "home_summary": (4, user.relation(f"user_api/tally/uid/{user.uid}")),
        "coin_sign_in": (4, sign_in),
        "topic": (5, one),
        "comment": (6, entry(comments, "replylist", "reply")),
        "square": (7, user.relation("topic_api/square/" + page())),
        "timeline": (7, user.relation("topic_api/timeline/" + page())),
        "own_topics": (7, user.relation(f"topic_api/user/uid/{user.uid}/" + page())),
        "forwards": (7, user.relation(f"topic_api/repolist/tid/{commented}/" + page())),
        "comments": (7, comments),
        "praisers": (7, user.relation(f"praise_api/praisors/tid/{pictured}/" + page())),
        "mentions": (7, user.relation("topic_api/mentionme/" + page())),
        "comment_mentions": (7, user.relation("reply_api/mentionme/" + page())),
        "box_comments": (7, user.relation("reply_api/replyme/" + page())),
        "box_praises": (7, user.relation("praise_api/tome/" + page())),
        "unread": (8, user.relation("user_api/unread")),
        "counters": (8, user.relation(f"topic_api/tallys/tids/{pictured}")),
        "reply_text": (9, comments),
        "refusal_text": (9, user.backend.request("GET", "topic_api/square/" + page(), raw=True)[2]),
    })


# Selectors: ItemReplyFuzz.cpp.
def capture_items(user, friend):
    write_seeds("item_replies", {
        "gift_box": (0, user.items("GET", "itemc/recvlist", {"start": 0, "count": 20})),
        "backpack": (1, user.items("GET", "itemc/myitemlist", {"type": 1, "start": 0, "count": 20})),
        "catalogue": (2, user.items("GET", "itemc/itemtypelist", {"updateTime": 0})),
        "flower_record": (5, user.items("GET", "flowerc/userflowerinfo", {"fuid": friend.uid})),
        "flower_message": (5, user.items("GET", "itemc/getmessage", {"mtype": 1, "fuid": friend.uid})),
        "received_flowers": (6, user.items("POST", "flowerc/flowerinforecv", body={
            "pos": 0, "size": 20, "tuid": user.uid, "total": 1})),
        "sent_flowers": (6, user.items("POST", "flowerc/flowerinfosend", body={"pos": 0, "size": 20})),
        "flower_ranking": (8, user.items("POST", "flowerc/userflowersrank", body={
            "history": 0, "deptid": 0, "gender": 0, "count": 20, "rank_min": 1, "rank_max": 20})),
        "secret_love_ranking": (8, user.post("api/secretlove/rank", {
            "history": 0, "deptid": 0, "gender": 0, "count": 20, "rank_min": 1, "rank_max": 20})),
        "send_flowers": (7, user.items("POST", "itemc/useitem", body={
            "amount": 1, "itemtype": 20000, "sendflower": {"tuid": friend.uid}})),
        "use_item": (3, user.items("POST", "itemc/useitem", body={"amount": 1, "itemtype": 10001})),
        "item_entry": (4, first(user.items("GET", "itemc/myitemlist", {"type": 1, "start": 0, "count": 1}), "data")),
    })


# Selectors: the decoders' order in PointsReplyFuzz.cpp.
def capture_points(user):
    signed = user.post("ajax/sign/usersign")
    month = json.loads(signed)["signday"][:7]
    write_seeds("points_replies", {
        "sign_in": (0, signed),
        "level": (1, user.get("ajax/score/info")),
        "today": (3, user.post("ajax/sign/gettodaystatus")),
        "month": (4, user.post("ajax/sign/getsignlist", {"signmonth": month})),
        "items": (5, user.get("ajax/score/getitemlist")),
        "actions": (6, user.get("ajax/score/getactionlist")),
        "claim": (2, user.post("ajax/score/receivescore", {"itemcode": "SIGNIN"})),
        "tasks": (8, user.get("ajax/tasks")),
        "show_off": (9, user.get("ajax/tasks/finish")),
        "my_tasks": (10, user.get("ajax/tasks/personal")),
        "reward": (11, user.get("ajax/tasks/reward")),
    })


# Selectors: LotteryReplyFuzz.cpp.
def capture_lottery(user):
    write_seeds("lottery_replies", {
        "jackpot": (1, user.get("api/jackpot/list")),
        "draw": (1, user.post("api/lottery", {"turnid": 1, "itemtype": 10000})),
        "winners_page": (2, user.get("api/log/marquee")),
        "own_page": (2, user.get("api/log/user", {"uid": user.uid, "start": 0, "size": 10, "time": 0})),
        "grade_winners": (3, user.get("api/log/list")),
        "grade_prizes": (3, user.get("api/prize/list")),
        "rank_winners": (4, user.get("api/log/rank", {"rank": 3, "start": 0, "size": 10})),
        "prizes": (4, user.get("lottery/list")),
    })


# Selectors: MarketReplyFuzz.cpp.
def capture_market(user):
    identity = {"sid": user.sid}
    lists = user.get("deal/lists", {**identity, "unitid": 1001, "pagesize": 10, "uptime": 0, "downtime": 0,
                                    "longitude": 0, "latitude": 0, "scope": 0, "uid": 0, "status": 0})
    deal = json.loads(lists)["data"][0]["deal_id"]
    write_seeds("market_replies", {
        "deal": (0, user.get(f"deal/item/{deal}", identity)),
        "deals": (1, lists),
        "own_deals": (1, user.get("deal/personal", {**identity, "pagesize": 10, "uptime": 0, "downtime": 0})),
    })


# Selectors: BirthdayReplyFuzz.cpp.
def capture_birthdays(user):
    users = user.get("ajax/birthday/birthuserlist")
    someone = json.loads(users)["birth_users"][0]["uid"]
    write_seeds("birthday_replies", {
        "remind_list": (0, user.post("ajax/birthday/birthremindlist")),
        "birthday_users": (1, users),
        "birthday_record": (2, user.get("ajax/birthday/birthuser", {"uid": someone})),
        "wish": (3, user.post("ajax/birthday/bless", {"uid": someone})),
        "wishes_received": (4, user.post("ajax/birthday/myblesslist?page=1&size=10")),
    })


# Selectors: FeedbackPromotionFuzz.cpp. The answer is given through the backend's control.
def capture_feedback_promotion(user, backend):
    asked = ["a1b2c3d4-0000-4000-8000-00000000000a", "a1b2c3d4-0000-4000-8000-00000000000b"]
    for number in asked:
        backend.request("POST", "sendsuggest", body={
            "product": "tovane", "productid": "1", "os": "linux", "os_version": "12", "app_version": "0.1.0",
            "type": 0, "localid": "", "questno": number, "quest": f"({user.uid})聊天记录能导出吗？"})
    backend.control("control/feedback/answer", {"questno": asked[0], "answer": "可以，在设置里导出。"})
    write_seeds("feedback_promotion", {
        "answers": (0, backend.request("POST", "getanswer", body={
            "productid": "1", "localid": "", "vecquestno": [{"questno": number} for number in asked]})),
        "unit_open": (1, user.get("pwlqs/advact/judgeOpenWOflowBag/1001")),
        "claimed": (1, user.get(f"pwlqs/advact/judgeGotWOflowBag/{user.uid}/unitID/1001")),
        "apply": (1, backend.request("POST", "pwlqs/advact/applyWOflowBag", body={
            "uuid": str(user.uid), "imei": "358240051111110", "unitID": "1001"})),
    })


# Selectors: FriendReplyFuzz.cpp.
def capture_friends(user):
    def people(kind):
        return user.relation(f"relation_api/{kind}/uid/{user.uid}/page/1/page_size/5")
    # The friend service's combined group list, as its request manager builds it from the group
    # list and the member pages.
    groups = json.loads(user.get("friend/list"))["data"]
    members = json.loads(user.get("friend/listmember", {"pos": 0, "size": 100, "getfollow": 1}))
    for group in groups:
        group["friends"] = [f for f in members["tags"]["friends"] if f.get("tagid", 0) == group["tagid"]]
    combined = json.dumps({"data": groups}, ensure_ascii=False).encode("utf-8")
    write_seeds("friend_replies", {
        "follow_entry": (0, first(people("idols"), "idols")),
        "fans_entry": (0, first(people("fans"), "fans")),
        "black_entry": (0, first(user.get("api/blacklist/list", {"page": 1, "page_size": 5}), "users")),
        "recommended": (1, first(user.relation("relation_api/recommend_s"), "users")),
        "advised": (1, first(user.relation("relation_api/recommend"), "users")),
        "secret_love": (1, json.dumps(json.loads(user.post("api/secretlove/myloverinfo"))["result"]["info"][0],
                                      ensure_ascii=False).encode("utf-8")),
        "follow_change": (1, first(user.relation(f"relation_api/idols_change/uid/{user.uid}/ts/0/page/1/page_size/5"),
                                   "idols")),
        "friend_groups": (2, combined),
        "search": (3, user.get("api/student/search", {"size": 10, "page": 1})),
    })


# Selectors: WelcomeReplyFuzz.cpp.
def capture_welcome(senior, junior):
    def page(path, uid):
        return f"pwlqs/{path}/{uid}/page_no/1/page_size/10"
    write_seeds("welcome_replies", {
        "juniors": (0, senior.get(page("older/viewCoachedNewerStudents", senior.uid))),
        "applying_juniors": (0, senior.get(page("older/viewApplyNewerStudents", senior.uid))),
        "seniors": (1, junior.get(page("newer/viewCoachedOlders", junior.uid))),
        "seniors_to_apply": (1, junior.get(page("newer/viewCanApplyOlders", junior.uid))),
        "found": (2, senior.get("api/student/search", {"size": 10, "page": 1})),
    })


# Selectors: OrgReaderFuzz.cpp.
def capture_org(user):
    write_seeds("org_readers", {
        "class_skeleton": (0, user.get("api/class/snapshotver", {"skeleton": 1})),
        "dept_skeleton": (1, user.get("api/org/snapshotver", {"skeleton": 1})),
        "unit": (2, user.get("unit/info", {"unitid": 1001})),
        "depts": (2, user.get("unit/depts", {"unitid": 1001, "issub": 1})),
        "dept_users": (3, user.get("unit/deptusers", {"unitid": 1001, "size": 100, "isgender": 1, "istel": 1,
                                                      "ismob": 1, "isemail": 1, "pos": 0})),
        "guardians": (3, user.get("unit/guardian", {"start": 0, "size": 100, "classid": 2101})),
        "classmates": (3, user.get("unit/classmembers", {"start": 0, "size": 100, "classid": 2101, "isgender": 1})),
    })


# Selectors: GuideAlbumNewsFuzz.cpp.
def capture_guide_album_news(user, freshman):
    news = json.loads(user.forum("posts_list/region_type/1/size/20"))["data"]
    item = next(n["post_id"] for n in news if n.get("replys") and n.get("praises"))
    write_seeds("guide_album_news", {
        "suggestions": (0, freshman.post("api/guide/setinfo", {"areacode": 350100, "top": 20, "showcount": 20})),
        "album": (1, user.backend.request("GET", "photo", {
            "id": 7001, "start": 0, "count": 10, "thumb": 2, "sid": user.sid, "app": 1, "unitid": 1001,
            "appcode": "album", "apitype": "u"})),
        "comments": (2, user.forum(f"posts_list/region_type/512/region_id/{item}/post_type/8/size/20")),
        "praises": (3, user.forum(f"praise_api_list/post_type/3/post_id/{item}/size/20")),
    })

def answer_body(answer):
    """The body of a raw answer, whatever its status."""
    return answer[2]


# Selectors: LoginReplyFuzz.cpp (the statuses in the order of its tables).
LOGIN_PASSWORD_STATUSES = [200, 403, 404, 405, 410, 423, 500]
LOGIN_TICKET_STATUSES = [200, 403, 404, 409, 500]
LOGIN_OTHER_STATUSES = [200, 400, 403, 500]
LOGIN_COOKIE_STATUSES = [200, 403, 500]
LOGIN_ACCOUNT_TICKET_STATUSES = [200, 403, 404, 500]


def capture_login(backend):
    def login1(account, password, blowfish="demo-blowfish"):
        return backend.request("POST", "passport/login1", raw=True, body={
            "account": account, "password": password, "blowfish": blowfish, "clientinfo": {}})

    def loginticket1(ticket, blowfish="demo-blowfish"):
        return backend.request("POST", "passport/loginticket1", raw=True, body={
            "ticket": ticket, "blowfish": blowfish, "clientinfo": {}})

    number, password = FRIEND
    accepted = login1(number, password)
    ticket = json.loads(answer_body(accepted))["ticket"]
    # Wrong passwords until the platform asks for the captcha (423 once it does).
    wrong = [login1(number, "wrong-password") for _ in range(4)]
    asked = next(answer for answer in wrong if answer[0] == 423)
    sid = json.loads(answer_body(accepted))["sid"]
    cookie = {"Cookie": f"KIVSID={sid}; PHPSESSID={sid}"}
    identities = backend.request("GET", "user/list", {"unitid": 0}, cookie, raw=True)
    binding = backend.request("POST", "api/account/bind", headers=cookie, raw=True,
                              body={"password": "wrong-password", "logincookie": "none"})

    def register(path, body):
        return backend.request("POST", path, raw=True, body=body)
    student = {"unitid": 1001, "username": "张磊", "idcardno": "350200200301010032"}
    statuses = {status: i for i, status in enumerate(LOGIN_PASSWORD_STATUSES)}
    tickets = {status: len(LOGIN_PASSWORD_STATUSES) + i for i, status in enumerate(LOGIN_TICKET_STATUSES)}
    sids = {status: len(statuses) + len(tickets) + i for i, status in enumerate(LOGIN_OTHER_STATUSES)}
    registrations = {status: len(statuses) + len(tickets) + len(sids) + i
                     for i, status in enumerate(LOGIN_OTHER_STATUSES)}
    identities_selector = len(statuses) + len(tickets) + len(sids) + len(registrations)
    cookies = {status: identities_selector + 2 + i for i, status in enumerate(LOGIN_COOKIE_STATUSES)}
    account_tickets = {status: identities_selector + 2 + len(cookies) + i
                       for i, status in enumerate(LOGIN_ACCOUNT_TICKET_STATUSES)}
    # A pass account's logins need the security centre's cookie, which this script does not
    # speak: their accepted answer is the job-number renewal's, its session under the pass
    # account's name, as the backend answers both logins from one record.
    renewed = json.loads(answer_body(loginticket1(ticket)))
    renewed["wem_sid"] = renewed.pop("sid")
    account_accepted = json.dumps(renewed, ensure_ascii=False).encode("utf-8")
    write_seeds("login_replies", {
        "password_accepted": (statuses[200], answer_body(accepted)),
        "password_wrong": (statuses[403], answer_body(wrong[0])),
        "password_unknown": (statuses[404], answer_body(login1("1999999999@1001", "x"))),
        "password_missing": (statuses[405], answer_body(login1("", ""))),
        "password_blowfish": (statuses[410], answer_body(login1(number, password, " "))),
        "password_captcha": (statuses[423], answer_body(asked)),
        "ticket_accepted": (tickets[200], answer_body(loginticket1(ticket))),
        "ticket_refused": (tickets[403], answer_body(loginticket1("no-such-ticket"))),
        "ticket_blowfish": (tickets[500], answer_body(loginticket1(ticket, "other-blowfish"))),
        "sid_accepted": (sids[200], answer_body(loginticket1(ticket))),
        "sid_refused": (sids[403], answer_body(loginticket1("no-such-ticket"))),
        "register_checked": (registrations[200], answer_body(register("api/student/check", student))),
        "register_unknown": (registrations[403], answer_body(register("api/student/check", {**student, "username": "某人"}))),
        "register_refused": (registrations[400], answer_body(register("api/student/check", {"unitid": 1001}))),
        "identities": (identities_selector, answer_body(identities)),
        "binding": (identities_selector + 1, answer_body(binding)),
        "cookie_accepted": (cookies[200], account_accepted),
        "cookie_refused": (cookies[403], answer_body(backend.request("POST", "passport/cookielogin", raw=True, body={
            "cookie": "no-such-cookie", "blowfish": "demo-blowfish", "clientinfo": {}}))),
        "account_ticket_accepted": (account_tickets[200], account_accepted),
        "account_ticket_refused": (account_tickets[403], answer_body(backend.request(
            "POST", "passport/loginticket", raw=True, body={"ticket": "no-such-ticket", "blowfish": "demo-blowfish",
                                                            "clientinfo": {}}))),
    })


# Selectors: ServiceReplyFuzz.cpp.
SERVICE_REFUSAL_STATUSES = [0, 400, 404, 409, 500]


def upload_block(user, data):
    """The first and only block of a picture, as the image upload sends it (multipart form)."""
    boundary = "tovane-capture-boundary"
    fields = {"sid": user.sid, "size": len(data), "chunks": 1, "chunk_id": 1, "chunk_size": len(data),
              "range_pos": 0, "md5": hashlib.md5(data).hexdigest()}
    parts = [f'--{boundary}\r\nContent-Disposition: form-data; name="{name}"\r\n\r\n{value}\r\n'.encode()
             for name, value in fields.items()]
    parts.append(f'--{boundary}\r\nContent-Disposition: form-data; name="file"; filename="p.jpg"\r\n'
                 "Content-Type: image/jpeg\r\n\r\n".encode() + data + f"\r\n--{boundary}--\r\n".encode())
    request = urllib.request.Request(f"https://127.0.0.1:{user.backend.port}/files", data=b"".join(parts),
                                     method="POST",
                                     headers={"Content-Type": f"multipart/form-data; boundary={boundary}"})
    try:
        with urllib.request.urlopen(request, context=user.backend.tls) as answer:
            return answer.read()
    except urllib.error.HTTPError as error:
        return error.read()


def capture_services(user, backend):
    menu = user.get("app/unitmenu", {"type": "3g", "cfg": 1})
    app = json.loads(menu)[0]
    platform = {"sid": user.sid}
    followed = backend.request("GET", "Vexou/psp/sublist", {**platform, "status": 1, "size": 20, "start": 0})
    pspid = json.loads(followed)["psp"][0]["pspid"]
    refusals = {
        "task_refused": answer_body(backend.request("POST", "ajax/tasks/edit", headers=user.cookie, raw=True,
                                                    body={"itemid": 1, "isnew": 1})),
        "search_refused": answer_body(backend.request("GET", "api/search/users", {"keyword": ""},
                                                      user.cookie, raw=True)),
    }
    seeds = {
        "applications": (0, menu),
        "menu_types": (1, user.get("app/typemenu")),
        "application": (2, user.get("app/info", {"appid": app["appid"], "code": app.get("code", ""), "cfg": 1})),
        "followed": (3, followed),
        "compulsory": (4, backend.request("GET", "Vexou/psp/defaultlist", {**platform, "size": 20, "start": 0})),
        "searched": (5, backend.request("GET", "Vexou/psp/search", {**platform, "name": "校", "size": 20, "start": 0})),
        "account_info": (6, backend.request("GET", "Vexou/psp/info", {**platform, "pspid": pspid})),
        "stored_account": (7, first(followed, "psp")),
        "upload_whole": (8, upload_block(user, b"\xff\xd8\xff\xe0tovane\xff\xd9")),
        "upload_refused": (8, upload_block(user, b"")),
    }
    for name, body in refusals.items():
        for status in (400, 409, 500):
            seeds[f"{name}_{status}"] = (9 + SERVICE_REFUSAL_STATUSES.index(status), body)
    write_seeds("service_replies", seeds)



# The targets that read bytes: the demo voice, replies compressed as the backend would send them,
# and the header lines of real replies (a login's cookie, a resumed download's range).
def capture_bytes(user, owner):
    voice = owner.get("ops/down.php", {"k": "demovoice01"})
    replies = [user.get("ajax/score/info"), user.items("GET", "itemc/itemtypelist", {"updateTime": 0})]
    # The WAV reader's seeds are the program's own sounds: no peer sends a WAV.
    sounds = {name: open(os.path.join(ROOT, "resources", "Sounds", name), "rb").read()
              for name in ("end.wav", "breeding.wav")}
    write_seeds("voice_files", {"demo_voice.amr": voice, **sounds})
    write_seeds("gzip_inflate", {f"reply_{i}.gz": bytes([0]) + gzip.compress(reply, mtime=0)
                                 for i, reply in enumerate(replies)})

    def header_lines(answer, *more):
        _status, headers, _body = answer
        lines = [f"{name}: {value}" for name, value in headers.items()] + list(more)
        return "".join(line + "\r\n" for line in lines).encode("latin-1")
    # The backend answers no partial replies: the resumed download's range is the one a reply to
    # "Range: bytes=100-" of that voice carries ("bytes 100-<last>/<length>").
    download = owner.backend.request("GET", "ops/down.php?k=demovoice01", headers=owner.cookie, raw=True)
    length = len(download[2])
    write_seeds("http_headers", {
        "captcha_cookie": header_lines(user.backend.request("GET", "passport/checkcode", raw=True)),
        "download": header_lines(download),
        "resumed_download": header_lines(download, f"Content-Range: bytes 100-{length - 1}/{length}"),
        "head": header_lines(owner.backend.request("HEAD", "ops/down.php?k=demo-photo.jpg", headers=owner.cookie,
                                                   raw=True)),
    })


if __name__ == "__main__":
    main()
