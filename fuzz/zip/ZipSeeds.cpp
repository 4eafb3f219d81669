// Seeds of the zip target: small packs made by the zip fixture, stored and deflated members, folders, a damaged CRC
// and size, and a pack inside a pack (stored and deflated).
#include "engine/zip/ZipFixture.h"
#include "support/SeedWriter.h"

using qortest::ZipBytes;
using qortest::ZipEntry;

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string text = qortest::SampleBytes(300, 1);
    seeds.Add("empty-pack", ZipBytes({}));
    seeds.Add("one-stored", ZipBytes({{"a.txt", "first", 0}}));
    seeds.Add("one-deflated", ZipBytes({{"a.txt", text}}));
    seeds.Add("folders", ZipBytes({{"Data/Tex/a.TGA", "tga", 0},
                                   {"data/readme.txt", "read me"},
                                   {"A.TXT", "second"},
                                   {"empty/", "", 0},
                                   {"Data/Sub/", "", 0}}));
    ZipEntry badCrc{"bad_crc.bin", text};
    badCrc.claimedCrc = 0x12345678;
    ZipEntry shortData{"short.bin", text};
    shortData.claimedSize = 500;
    ZipEntry raw{"raw.bin", text, 0};
    raw.rawBytes = std::string("\x03\x00", 2);
    seeds.Add("damaged", ZipBytes({badCrc, shortData, raw}));

    const std::string inner = ZipBytes({{"in/one.txt", text}, {"in/two.bin", qortest::SampleBytes(200, 2), 0}});
    seeds.Add("inner-stored", ZipBytes({{"top.txt", "top"}, {"packs/stored.zip", inner, 0}}));
    seeds.Add("inner-deflated", ZipBytes({{"packs/deflated.zip", inner, 8}}));
}
