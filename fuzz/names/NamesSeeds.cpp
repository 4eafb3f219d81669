// Seeds of the names target: names as data writes them (backslashes, any letter case, localised folders, pack
// members), hostile ones (parent components, absolute paths, separators doubled, case twins), text with every
// UTF-8 length and a UTF-16 name with a surrogate pair, each with a listing pattern.
#include <string>

#include "support/SeedWriter.h"

namespace
{
std::string Seed(char flags, const std::string& pattern, const std::string& name)
{
    return std::string(1, flags) + pattern + "\n" + name;
}
} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const char bounded = 0x50; // conversions into 5 units of room
    seeds.Add("data-name", Seed(0, "*.*", "data\\xml\\FOO.XML"));
    seeds.Add("folder", Seed(0, "*.xml", "DATA\\Xml"));
    seeds.Add("pack-member", Seed(0, "O?ly.*", "Packed/only.TXT"));
    seeds.Add("parent", Seed(0, "*", "Data\\..\\..\\two\\y.txt"));
    seeds.Add("absolute", Seed(0, "", "/Data//XML/"));
    seeds.Add("case-twins", Seed(0, "*a*b?", "two\\X.TXT"));
    seeds.Add("utf8", Seed(bounded, "caf\xc3\xa9*", "Caf\xc3\xa9\\\xe2\x82\xac.txt \xf0\x9f\x98\x80 \xff\xc3"));
    seeds.Add("split", Seed(0, ", \\", ",a,,b\\ c,"));
    seeds.Add("cyrillic-case", Seed(0, "\xd0\x9f\xd0\xa0\xd0\x81/", "\xd0\xbf\xd1\x80\xd1\x91\\..\\x"));
    seeds.Add("utf16", Seed(1 | bounded, "*", std::string("D\0a\0\x3d\xd8\x00\xde\\\0x\0\x00\xdc", 14)));
}
