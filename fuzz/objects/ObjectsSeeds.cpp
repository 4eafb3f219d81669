// Seeds of the objects target: one element per object kind as scenes write them, with and without the placement
// flag and the default file. The first byte is the target's pick (object, flag 8, default, vertex data).
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const struct Seed
    {
        const char* name;
        int pick;
        const char* xml;
    } list[] = {
        {"static", 16,
         "<Object Name='vase' Visible='true' FileName='m\\models.qorm' NameModel='beta' fRender2D='false'>"
         "<Position3D x='1' y='2' z='3'/><Direction3D x='0' y='0' z='1'/></Object>"},
        {"static_number", 4, "<Object FileName='m\\models.qorm' NumberModel='1'><Position2D x='10' y='20'/></Object>"},
        {"static_default", 8 | 4, "<Object NameModel='alpha'><Direction2D x='1' y='0'/></Object>"},
        {"trigger", 1,
         "<T FileName='m\\hit.qort' NameModel='area'><Position3D x='5' y='1' z='2'/>"
         "<Sounds><Click Name='tick'/><Up/><DbClick Name='dd'/></Sounds>"
         "<Event><EMouseClick NameFunc='first'/><EMouseUp NameFunc='up'/><EMouseLeave/></Event></T>"},
        {"trigger_default", 8 | 1, "<T/>"},
        {"trigger_rect", 1, "<T><Rect x='-2' y='1' w='4' h='2'/></T>"},
        {"trigger_number", 4 | 1, "<T FileName='m\\hit.qort' NumberModel='1'/>"},
        {"triangles", 2, "<Hit FileName='m\\hit.qort' NameModel='area'/>"},
        {"triangles_default", 8 | 2, "<Hit NameModel='btn_T'/>"},
        {"points", 3, "<Pts FileName='m\\pts.qorp' NameModel='dots'/>"},
        {"points_missing", 3, "<Pts FileName='m\\pts.qorp' NameModel='none'/>"},
    };
    for (const Seed& seed : list)
    {
        seeds.Add(seed.name, std::string(1, static_cast<char>(seed.pick)) + seed.xml);
    }
}
