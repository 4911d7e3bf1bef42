#!/usr/bin/env python3
"""Writes a large seed for tovane-devserver: the demo university grown to a realistic size.

Every demo account, identity and group stays as it is; the demo people gain places in the
larger university (a second class led, courses, a second department). Everything else comes
from a pseudo-random generator started at --seed, so the same arguments give the same bytes.
devserver/README.md describes the shape; only the Python standard library is used.
"""

import argparse
import json
import os
import random
import sys

from seed_codes import codes_for, id_card_number

HERE = os.path.dirname(os.path.abspath(__file__))

FIRST_YEAR = 2021
YEARS = 4
STUDENTS_PER_CLASS = 40
COURSES_PER_CLASS = 5
HIGH_UID_BASE = 1 << 32  # part of the students have ids above 2^32
STAFF_UID_BASE = 200000
STUDENT_UID_BASE = 110000
PARENT_UID_BASE = 400000
FIRST_DEPARTMENT_ID = 100
FIRST_CLASS_ID = 10001
MISSING_PARENT = 999999  # the declared orphan's parent, which does not exist
GROUPS_STAFF_UID = 200010  # the generated staff member in many personal groups (README)
DEPARTMENT_GROUP_BASE = 500000
CLASS_GROUP_BASE = 600000     # students and teachers (category 5), also the class's "gid"
GUARDIAN_GROUP_BASE = 700000  # teachers and guardians (category 6)
PERSONAL_GROUP_BASE = 800001
CLUBS = 10
DISCUSSIONS = 20
GROUP_TOPICS = [("读书会", "dushuhui"), ("摄影", "sheying"), ("羽毛球", "yumaoqiu"), ("考研", "kaoyan"),
                ("志愿者", "zhiyuanzhe"), ("科研", "keyan"), ("校友", "xiaoyou"), ("合唱", "hechang")]

SUBJECTS = ["计算机", "外国语", "经济管理", "数学", "物理", "化学", "生命科学", "历史", "哲学", "法学",
            "新闻传播", "艺术", "音乐", "体育", "医学", "药学", "建筑", "土木", "机械", "电子",
            "材料", "环境", "海洋", "地理", "教育", "心理", "社会", "公共管理", "软件", "信息"]
OFFICES = ["系", "教研室", "研究所", "实验中心", "办公室", "工作组", "课题组"]
MAJORS = ["计算机科学", "软件工程", "英语", "日语", "会计学", "金融学", "数学", "物理学", "化学",
          "生物科学", "历史学", "法学", "新闻学", "美术学", "临床医学", "土木工程", "机械工程"]
COURSES = ["高等数学", "大学英语", "线性代数", "概率论", "程序设计", "数据结构", "算法设计",
           "大学物理", "思想道德", "体育", "专业导论", "写作与沟通"]
DUTIES = ["教授", "副教授", "讲师", "助教", "辅导员", "行政", "实验师"]
SYSTEM_AVATARS = 12
# The names the client must survive in searches and SQL text.
ODD_NAMES = [("Sean O'Neil", "seanoneil", "so"), ("王_芳", "wang_fang", "w_f"), ("陈%磊", "chen%lei", "c%l")]


def read_names(path):
    surnames, given = [], []
    with open(path, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            kind, han, pinyin = line.rstrip("\n").split("\t")
            if not pinyin:
                sys.exit(f"{path}: no pinyin for {han}")
            (surnames if kind == "s" else given).append((han, pinyin))
    return surnames, given


class University:
    def __init__(self, demo, names, rng, students, staff, personal_groups, large_group):
        self.seed = demo
        self.personal_groups = personal_groups
        self.large_group = large_group
        self.surnames, self.given = names
        self.rng = rng
        self.students = students
        self.staff = staff
        self.person_count = 0
        self.course_id = 0
        accounts = demo["accounts"]
        # The university's own demo staff, in the staff block. A demo staff account outside it (the
        # lottery's prize service) is passed through as it stands and takes no part in the draws,
        # so every generated person stays what it was before that account joined the demo seed.
        self.demo_staff = [i for a in accounts for i in a["identities"] if i["type"] == 1 and i["uid"] > STAFF_UID_BASE]
        self.demo_students = [i for a in accounts for i in a["identities"] if i["type"] == 2]
        # Generated students never take a uid the demo seed holds (the prize service's 118069).
        self.demo_uids = {i["uid"] for a in accounts for i in a["identities"]}

    # ---- people ----

    def name(self):
        surname, s_pinyin = self.rng.choice(self.surnames)
        given = [self.rng.choice(self.given) for _ in range(self.rng.choice((1, 2, 2)))]
        han = surname + "".join(g[0] for g in given)
        spell1 = s_pinyin + "".join(g[1] for g in given)
        spell2 = s_pinyin[0] + "".join(g[1][0] for g in given)
        return han, spell1, spell2

    def profile(self, name, born_from, born_to):
        self.person_count += 1
        han, spell1, spell2 = name
        year = self.rng.randint(born_from, born_to)
        return {
            "name": han, "spell1": spell1, "spell2": spell2,
            "gender": self.rng.choice((1, 2)),
            "birthday": f"{year}-{self.rng.randint(1, 12):02d}-{self.rng.randint(1, 28):02d}",
            # 199 followed by eight digits: the range the seeds keep for made-up numbers
            "mobile": f"199{self.person_count:08d}",
            "sysAvatar": self.rng.randint(1, SYSTEM_AVATARS) if self.rng.random() < 0.3 else 0,
        }

    # ---- places ----

    def sub_units(self):
        unit = self.seed["unit"]
        base = unit["id"] * 10

        def level(parent_id, depth, count):
            units = []
            for n in range(1, count + 1):
                uid = parent_id * 10 + n
                node = {"id": uid, "code": str(uid), "name": f"{unit['name']}分部{uid}",
                        "shortName": f"分部{uid}", "type": unit.get("type", 1), "seq": n}
                if depth < 3:
                    node["subUnits"] = level(uid, depth + 1, 2)
                units.append(node)
            return units

        return level(base, 1, 2)

    def departments(self):
        demo = self.seed["departments"]
        levels = {d["id"]: (1 if d["parent"] == 0 else 2) for d in demo}
        total = max(20, round(self.staff * 0.3))
        made = []
        next_id = FIRST_DEPARTMENT_ID
        colleges = [d["id"] for d in demo if levels[d["id"]] == 2]
        root = next(d["id"] for d in demo if d["parent"] == 0)
        # The demo's own colleges keep their names to themselves: a second 计算机学院 would be
        # listed twice wherever the colleges are shown by name.
        taken = {d["name"] for d in demo}
        subjects = [s for s in SUBJECTS if f"{s}学院" not in taken]
        for n in range(max(5, total // 10)):
            subject = subjects[n % len(subjects)]
            suffix = "" if n < len(subjects) else str(n // len(subjects) + 1)
            made.append({"id": next_id, "name": f"{subject}学院{suffix}", "parent": root})
            levels[next_id] = 2
            colleges.append(next_id)
            next_id += 1
        while len(made) < total:
            candidates = [d for d in made if levels[d["id"]] < 5]
            parent = self.rng.choice(candidates)
            office = self.rng.choice(OFFICES)
            made.append({"id": next_id, "name": f"{parent['name']}{office}{next_id}", "parent": parent["id"]})
            levels[next_id] = levels[parent["id"]] + 1
            next_id += 1
        children = {}
        for d in demo + made:
            children.setdefault(d["parent"], []).append(d)
        for siblings in children.values():
            for seq, d in enumerate(siblings, 1):
                d["seq"] = seq
        for d in made:
            d["shortName"] = d["name"][:6]
            if self.rng.random() < 0.1:
                d["allowGroup"] = True
                d["gid"] = 500000 + d["id"]
            d["allowBatch"] = self.rng.random() < 0.5
        # The oddities: one with a nested list but a sub-count of 0, one whose parent does not
        # exist, and one listed before its parent.
        nested = next(d for d in made if children.get(d["id"]))
        nested["zeroSubcount"] = True
        orphan = made[-1]
        orphan["parent"] = MISSING_PARENT
        orphan["orphan"] = True
        deep = next(d for d in reversed(made[:-1]) if levels[d["id"]] >= 3 and not children.get(d["id"]))
        parent_index = next(i for i, d in enumerate(made) if d["id"] == deep["parent"])
        made.remove(deep)
        made.insert(parent_index, deep)
        self.levels = levels
        self.colleges = colleges
        return made

    def classes(self):
        count = max(YEARS, round(self.students / STUDENTS_PER_CLASS)) - len(self.seed["classes"])
        made = []
        for n in range(count):
            year = FIRST_YEAR + n % YEARS
            major = MAJORS[n % len(MAJORS)]
            number = n // YEARS + 1
            class_id = FIRST_CLASS_ID + n
            made.append({"id": class_id, "name": f"{major}{year}级{number}班",
                         "shortName": f"{major[:2]}{year % 100}{number:02d}", "grade": year,
                         "department": self.rng.choice(self.colleges), "gid": 600000 + class_id})
        return made

    # ---- assembling ----

    def build(self):
        seed = dict(self.seed)
        seed["unit"] = dict(seed["unit"], subUnits=self.sub_units())
        departments = self.departments()
        classes = self.classes()
        all_departments = [d["id"] for d in self.seed["departments"]] + [d["id"] for d in departments]
        seed["departments"] = self.seed["departments"] + departments
        seed["classes"] = self.seed["classes"] + classes

        staff_accounts, staff_identities = self.make_staff(all_departments)
        everyone = self.demo_staff + staff_identities
        self.place_demo_people(classes, departments)
        self.lead_and_teach(classes, everyone)
        student_accounts, parent_accounts = self.make_students(classes)

        seed["accounts"] = self.seed["accounts"] + staff_accounts + student_accounts + parent_accounts
        for d in departments:
            members = [i["uid"] for i in everyone
                       if i.get("department") == d["id"] or d["id"] in i.get("moreDepartments", [])]
            if members:
                d["manager"] = members[0]
        seed["quirks"] = {"classWithIdZero": True, "mateWithUidZero": classes[0]["id"]}
        seed["groups"] = self.seed["groups"] + Groups(self.rng, seed, departments, everyone).build(
            self.personal_groups, self.large_group)
        return seed

    def make_staff(self, departments):
        accounts, identities = [], []
        for n in range(len(self.demo_staff) + 1, self.staff + 1):
            uid = STAFF_UID_BASE + n
            odd = n - len(self.demo_staff) - 1
            name = ODD_NAMES[odd] if odd < len(ODD_NAMES) else self.name()
            account = self.profile(name, 1960, 1995)
            account["email"] = f"t{uid}@example.edu.cn"
            identity = {"uid": uid, "type": 1, "workId": f"T{2000 + n}", "duty": self.rng.choice(DUTIES),
                        "department": self.rng.choice(departments),
                        "joinDate": f"{self.rng.randint(1990, 2023)}-09-01"}
            if self.rng.random() < 0.05:
                second = self.rng.choice(departments)
                if second != identity["department"]:
                    identity["moreDepartments"] = [second]
            account["password"] = f"tv{uid}"
            account["identities"] = [identity]
            accounts.append(account)
            identities.append(identity)
        return accounts, identities

    def demo_identity(self, work_or_student_id):
        for account in self.seed["accounts"]:
            for identity in account["identities"]:
                if work_or_student_id in (identity.get("workId"), identity.get("studentId")):
                    return identity
        sys.exit(f"the demo seed has no {work_or_student_id}")

    def place_demo_people(self, classes, departments):
        # 张子涵 leads a second class as well; 刘刚 works in a second department.
        teacher = self.demo_identity("T2001")
        first = teacher["masterOf"]
        second = next(c["id"] for c in classes if c["grade"] == FIRST_YEAR)
        teacher["masterOf"] = [first, second]
        self.demo_identity("T2004")["moreDepartments"] = [departments[0]["id"]]

    def add_course(self, identity, class_id, name):
        self.course_id += 1
        identity.setdefault("courses", []).append({"id": self.course_id, "name": name, "class": class_id})

    def lead_and_teach(self, classes, everyone):
        generated = [i for i in everyone if i not in self.demo_staff]
        teacher = self.demo_identity("T2001")
        demo_classes = [c["id"] for c in self.seed["classes"]]
        for class_id in demo_classes + [c["id"] for c in classes]:
            names = self.rng.sample(COURSES, COURSES_PER_CLASS)
            if class_id in teacher["masterOf"]:
                # a teacher with two courses in one class, read by the client as one teacher
                self.add_course(teacher, class_id, names[0])
                self.add_course(teacher, class_id, names[1])
                names = names[2:]
            for name in names:
                self.add_course(self.rng.choice(generated), class_id, name)
        for c in classes:
            if c["id"] in teacher["masterOf"]:
                continue
            leaders = self.rng.sample(generated, 2 if self.rng.random() < 0.3 else 1)
            for leader in leaders:
                leader.setdefault("masterOf", []).append(c["id"])

    def make_students(self, classes):
        students, parents = [], []
        generated = self.students - len(self.demo_students)
        seats = {}
        skipped = 0
        for n in range(generated):
            c = classes[n % len(classes)]
            seats[c["id"]] = seats.get(c["id"], 0) + 1
            while n % 10 != 3 and STUDENT_UID_BASE + n + skipped in self.demo_uids:
                skipped += 1
            uid = HIGH_UID_BASE + STUDENT_UID_BASE + n if n % 10 == 3 else STUDENT_UID_BASE + n + skipped
            name = self.name()
            account = self.profile(name, c["grade"] - 20, c["grade"] - 17)
            account["password"] = f"tv{uid}"
            account["identities"] = [{
                "uid": uid, "type": 2, "studentId": f"{c['grade']}9{c['id'] - FIRST_CLASS_ID:04d}{seats[c['id']]:02d}",
                "department": c["department"], "class": c["id"], "joinDate": f"{c['grade']}-09-01"}]
            # Codes by position, not by the generator, so the rest of the university stays as it was.
            region, school = codes_for(len(self.demo_students) + n)
            account["identities"][0].update({"nativeCode": region, "highSchoolCode": school,
                                             "idCardNo": id_card_number(region, account["birthday"], uid, account["gender"])})
            students.append(account)
            guardians = 0 if n % 17 == 5 else (2 if n % 9 == 0 else 1)
            for g in range(guardians):
                parent_uid = PARENT_UID_BASE + len(parents) + 1
                parent_name = (name[0][0] + self.rng.choice(self.given)[0] + self.rng.choice(self.given)[0],
                               name[1], name[2])
                parent = self.profile(parent_name, c["grade"] - 50, c["grade"] - 40)
                parent["password"] = f"tv{parent_uid}"
                parent["identities"] = [{"uid": parent_uid, "type": 3, "children": [uid],
                                         "joinDate": f"{c['grade']}-09-01"}]
                parents.append(parent)
        return students, parents


class Groups:
    """The groups of the grown university, beside the demo's: department groups where a
    department allows one, two groups per class (students and teachers; teachers and
    guardians), personal groups of one staff member (one of them with a video type), clubs,
    discussions and one large group for member paging."""

    def __init__(self, rng, seed, departments, staff):
        self.rng = rng
        self.staff = [i["uid"] for i in staff]
        self.identities = {i["uid"]: i for a in seed["accounts"] for i in a["identities"]}
        self.students = [uid for uid, i in self.identities.items() if i["type"] == 2]
        self.seed = seed
        self.departments = departments
        self.taken = {g["id"] for g in seed["groups"]}

    def group(self, gid, name, spell1, category, owner, members, **more):
        if gid in self.taken:
            sys.exit(f"group id {gid} is taken twice")
        self.taken.add(gid)
        spell2 = "".join(word[0] for word in spell1.split(" "))
        members = [owner] + [uid for uid in dict.fromkeys(members) if uid != owner]
        return dict({"id": gid, "name": name, "spell1": spell1.replace(" ", ""), "spell2": spell2,
                     "category": category, "owner": owner, "members": members,
                     "joinPermission": 2, "createTime": 1704067200}, **more)

    def build(self, personal_groups, large_group):
        return (self.department_groups() + self.class_groups() + self.personal(personal_groups)
                + self.clubs() + self.discussions() + [self.large(large_group)])

    def department_groups(self):
        staff_of = {}
        for uid, i in self.identities.items():
            if i["type"] == 1:
                for d in [i.get("department")] + i.get("moreDepartments", []):
                    staff_of.setdefault(d, []).append(uid)
        made = []
        for d in self.departments:
            members = staff_of.get(d["id"], [])
            if d.get("allowGroup") and members:
                made.append(self.group(d["gid"], d["name"] + "部门群", f"bu men qun {d['id']}", 4,
                                       d.get("manager", members[0]), members, department=d["id"]))
        return made

    def class_groups(self):
        students, teachers, leaders, guardians = {}, {}, {}, {}
        for uid, i in self.identities.items():
            if i["type"] == 2:
                students.setdefault(i.get("class"), []).append(uid)
            elif i["type"] == 1:
                led = i.get("masterOf", [])
                for c in ([led] if isinstance(led, int) else led):
                    leaders.setdefault(c, []).append(uid)
                    teachers.setdefault(c, []).append(uid)
                for course in i.get("courses", []):
                    teachers.setdefault(course["class"], []).append(uid)
            else:
                for child in i.get("children", []):
                    child_class = self.identities.get(child, {}).get("class")
                    guardians.setdefault(child_class, []).append(uid)
        made = []
        for c in self.seed["classes"]:
            class_teachers = teachers.get(c["id"], [])
            if not class_teachers:
                continue
            owner = (leaders.get(c["id"]) or class_teachers)[0]
            if "gid" in c and c["gid"] not in self.taken:
                made.append(self.group(c["gid"], c["name"] + "班级群", f"ban ji qun {c['id']}", 5, owner,
                                       class_teachers + students.get(c["id"], []), classId=c["id"]))
            made.append(self.group(GUARDIAN_GROUP_BASE + c["id"], c["name"] + "家长群", f"jia zhang qun {c['id']}", 6,
                                   owner, class_teachers + guardians.get(c["id"], []), classId=c["id"]))
        return made

    def personal(self, count):
        made = []
        others = [uid for uid in self.staff + self.students if uid != GROUPS_STAFF_UID]
        for n in range(count):
            han, pinyin = GROUP_TOPICS[n % len(GROUP_TOPICS)]
            owner = self.rng.choice(others)
            members = [GROUPS_STAFF_UID] + self.rng.sample(others, self.rng.randint(2, 8))
            more = {"joinPermission": n % 3, "managers": [members[1]] if n % 4 == 0 else []}
            if n == 7:
                more["videoType"] = 1  # a video group, which group lists leave out
            made.append(self.group(PERSONAL_GROUP_BASE + n, f"{han}{n + 1}群", f"{pinyin} {n + 1} qun", 2,
                                   owner, members, **more))
        return made

    def clubs(self):
        made = []
        for n in range(CLUBS):
            han, pinyin = GROUP_TOPICS[n % len(GROUP_TOPICS)]
            members = self.rng.sample(self.students, 20)
            made.append(self.group(PERSONAL_GROUP_BASE + 9000 + n, f"{han}社团{n + 1}", f"{pinyin} she tuan {n + 1}",
                                   1, members[0], members, club=1, joinPermission=n % 3, managers=[members[1]]))
        return made

    def discussions(self):
        made = []
        for n in range(DISCUSSIONS):
            members = self.rng.sample(self.staff + self.students, self.rng.randint(3, 12))
            made.append(self.group(PERSONAL_GROUP_BASE + 9100 + n, f"讨论组{n + 1}", f"tao lun zu {n + 1}", 3842,
                                   members[0], members, joinPermission=0))
        return made

    def large(self, size):
        # not the staff member with the personal groups, whose group list stays theirs alone
        everyone = [uid for uid in self.staff + self.students if uid != GROUPS_STAFF_UID]
        if size > len(everyone):
            sys.exit(f"a large group of {size} needs as many staff and students")
        return self.group(PERSONAL_GROUP_BASE + 9999, "新生交流大群", "xin sheng jiao liu da qun", 2,
                          self.staff[0], everyone[:size], joinPermission=1, managers=everyone[1:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--seed", type=int, default=1, help="start of the pseudo-random sequence")
    parser.add_argument("--students", type=int, default=30000)
    parser.add_argument("--staff", type=int, default=2000)
    parser.add_argument("--personal-groups", type=int, default=250,
                        help="personal groups of the staff member %d" % GROUPS_STAFF_UID)
    parser.add_argument("--large-group", type=int, default=None,
                        help="members of the large group (default 1,000; 5,000 from 30,000 students)")
    parser.add_argument("--demo", default=os.path.join(HERE, "..", "seed", "demo.json"))
    parser.add_argument("--names", default=os.path.join(HERE, "names.tsv"))
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    with open(args.demo, encoding="utf-8") as file:
        demo = json.load(file)
    demo_staff = sum(1 for a in demo["accounts"] for i in a["identities"] if i["type"] == 1)
    demo_students = sum(1 for a in demo["accounts"] for i in a["identities"] if i["type"] == 2)
    if args.staff < demo_staff + len(ODD_NAMES) + 2 or args.students < demo_students + YEARS * 2:
        sys.exit(f"needs at least {demo_staff + len(ODD_NAMES) + 2} staff and {demo_students + YEARS * 2} students")

    # a small university has a smaller large group: everyone but the staff member with the groups
    large_group = args.large_group or min(5000 if args.students >= 30000 else 1000, args.students + args.staff - 1)
    university = University(demo, read_names(args.names), random.Random(args.seed), args.students, args.staff,
                            args.personal_groups, large_group)
    seed = university.build()
    text = json.dumps(seed, ensure_ascii=False, separators=(",", ":"))
    temporary = args.out + ".part"
    with open(temporary, "w", encoding="utf-8") as file:
        file.write(text + "\n")
    os.replace(temporary, args.out)


if __name__ == "__main__":
    main()
