// Seeds of the diary target: a diary form with its buttons and labels, a decoration file with every effect word and
// three statics, a page form; pages stored beyond and inside the list, an empty list, a refused name, each game part,
// with tap-move and touch, and near misses (an unclosed form, no decoration file).
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string form = "<Form Name='dnevnik'><Component><Button Name='BClose'/><Button Name='BLeft'/>"
                             "<Button Name='BRight'/><Background Name='BLeftPage'/><Background Name='BRightPage'/>"
                             "<Label Name='LPageLeft'/><Label Name='LPageRight'/></Component></Form>";
    const std::string anim =
        "<Objects><Object Type='MAX_ANIM'><Properties/></Object><Object Type='STATIC'><Properties NameModel='s_a'/>"
        "</Object><Object Type='MAX_ANIM2'><Properties/></Object><Object Type='PARTICLE_EFFECT'><Properties "
        "Path='fx'/></Object><Object Type='LISTOPAD'><Properties/></Object><Object Type='OTRAGENIE'><Properties/>"
        "</Object><Object Type='LUCHI'><Properties/></Object><Object Type='KACHANIE'><Properties/></Object>"
        "<Object Type='STATIC' Render2D=''><Properties NameModel='s_b'/></Object><Object Type='STATIC'><Properties "
        "NameModel='s_c'/></Object><Object><Properties/></Object></Objects>";
    const std::string page = "<Form Name='page'><Component><Background Name='pic'/></Component></Form>";
    const std::string zero(1, '\0');
    auto seed = [&](const char* name, uint8_t pick, int8_t current, const std::string& list, const std::string& f,
                    const std::string& a, const std::string& p)
    {
        seeds.Add(name, std::string(1, static_cast<char>(pick)) + std::string(1, static_cast<char>(current)) + list +
                            zero + f + zero + a + zero + p);
    };
    seed("part0", 8, 2, "p001,p002,p003", form, anim, page);
    seed("part0-tapmove", 8 | 16, 1, "p001,p002", form, anim, page);
    seed("part0-touch", 8 | 16 | 32, 9, "p001,p002", form, anim, page);
    seed("empty-list", 8, 0, "", form, anim, page);
    seed("not-available", 0, 1, "p001", form, anim, page);
    seed("refused-name", 8, 1, "..\\..\\p001,p002", form, anim, page);
    seed("part1", 1 | 8, -3, "p021,p002", form, anim, page);
    seed("part2", 2 | 8, 1, "p001", form, anim, page);
    seed("part3", 3 | 8 | 16, 1, "p001,p002", form, anim, page);
    seed("unclosed-form", 8, 1, "p001", "<Form Name='d'><Component><Button", anim, page);
    seed("no-decorations", 8, 1, "p001", form, "", "<Form");
}
