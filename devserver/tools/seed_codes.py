"""The region and high-school codes of the seeds, and their ID-card numbers.

Region codes are six-digit national codes the client's region resource holds
(resources/db/administrative_regions.sql); high-school codes are our own: the region's code
followed by two digits. devserver/README.md lists them all with their names.
"""

# region code: (province, city)
REGIONS = {
    "350200": ("福建", "厦门"), "350100": ("福建", "福州"), "330100": ("浙江", "杭州"), "320100": ("江苏", "南京"),
    "440300": ("广东", "深圳"), "510100": ("四川", "成都"), "420100": ("湖北", "武汉"), "370200": ("山东", "青岛"),
}

# high-school code: name
SCHOOLS = {
    "35020001": "厦门第一中学", "35020002": "厦门双十中学", "35010001": "福州第一中学", "35010002": "福州第三中学",
    "33010001": "杭州第二中学", "33010002": "杭州学军中学", "32010001": "南京外国语学校", "32010002": "南京金陵中学",
    "44030001": "深圳中学", "44030002": "深圳实验学校", "51010001": "成都第七中学", "51010002": "成都石室中学",
    "42010001": "武汉第二中学", "42010002": "武汉外国语学校", "37020001": "青岛第二中学", "37020002": "青岛第一中学",
}

_WEIGHTS = [7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2]
_CHECKS = "10X98765432"


def codes_for(index):
    """The region and high school of the index-th student: the regions in turn, two schools each."""
    regions = list(REGIONS)
    region = regions[index % len(regions)]
    school = region + ("01" if (index // len(regions)) % 2 == 0 else "02")
    return region, school


def id_card_number(region, birthday, uid, gender):
    """A fictional ID-card number with a valid check character: region, birth date, a sequence
    that is odd for gender 1, and the ISO 7064 MOD 11-2 check."""
    sequence = (uid % 500) * 2 + (1 if gender == 1 else 0)
    first17 = region + birthday.replace("-", "") + f"{sequence % 1000:03d}"
    total = sum(int(digit) * weight for digit, weight in zip(first17, _WEIGHTS))
    return first17 + _CHECKS[total % 11]
