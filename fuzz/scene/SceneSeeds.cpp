// Seeds of the scene target: scene XMLs over the models of the objects target with modes, repeats, logic info of
// both kinds and an objects XML of every type the scene handles itself or makes as a game effect (control byte 0),
// and scene caches with a few near misses (control byte 1).
#include <cstdint>
#include <string>

#include "support/SeedWriter.h"

namespace
{

struct CacheBytes
{
    std::string out = std::string(1, '\1');
    CacheBytes& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    CacheBytes& Stamp() { return I32(0x5F5E1000).I32(0); }
    CacheBytes& Str(const std::string& ascii)
    {
        I32(static_cast<int32_t>(ascii.size()));
        for (char c : ascii)
        {
            out.push_back(c);
            out.push_back('\0');
        }
        return *this;
    }
};

const char kScene[] =
    "<?xml version=\"1.0\"?>\n<Level FileRender=\"m\\models.qorm\" FileTriangle=\"m\\hit.qort\">\n<RenderObject>\n"
    "<Object NameModel=\"alpha\" TriangleModel=\"area\" Modes=\"3,1,,3,7\"/>\n<Object NameModel=\"beta\" Modes=\"x\"/>"
    "\n<Object TriangleModel=\"btn_T\"/>\n<Object/>\n<Object NameModel=\"alpha\"/>\n<Object NameModel=\"lost\"/>\n"
    "</RenderObject>\n<Info>\n<find><Object Name=\"f\" ind=\"0\" ind_sel=\"1\"/><Object Name=\"far\" ind=\"40\"/>"
    "<Object Name=\"\" ind=\"0\"/></find>\n<hog><Object Name=\"k\"><Kusok ind=\"1\" num=\"2\"/><Kusok num=\"3\"/>"
    "<Kusok ind=\"2\"/><Kusok ind=\"9\" num=\"4\" ind_sel=\"-7\"/></Object></hog>\n</Info>\n</Level>\n";

const char kObjects[] =
    "<Objects>\n<Object Type=\"ROTATE\" NameObj=\"alpha\" Priority=\"Low\"><Properties Speed=\"2\"/></Object>\n"
    "<Object Type=\"STATIC_OBJECT3D\" NameObj=\"beta\" GenMipMap=\"true\"><Properties/></Object>\n"
    "<Object Type=\"PARTICLE_EFFECT\" NameObj=\"alpha\"><Properties fPosT=\"1\" Path=\"fx\\none\"/></Object>\n"
    "<Object Type=\"PARTICLE_EFFECT\" NameObj=\"beta\"><Properties/></Object>\n"
    "<Object Type=\"VIDEO_OBJ\" NameObj=\"alpha\" PerfomInit=\"VeryLow\"><Properties/></Object>\n"
    "<Object Type=\"LAMPA\" NameObj=\"nobody\"><Properties/></Object>\n<Object Type=\"ANY\" NameObj=\"beta\"/>\n"
    "</Objects>\n";

// The scene effect types the game registers, each with its Properties: models of the scene's model file, keys,
// curve pairs, bob and sway values, a way of the point set, frames (one by a number the file lacks).
const char kEffects[] =
    "<Objects>\n<Object Type=\"MAX_ANIM2\" NameObj=\"alpha\"><Properties NameModel=\"alpha\" Speed=\"0.5\" "
    "Truncate=\"1\"><Key Time=\"0\"/><Key Time=\"1\" X=\"3\" Turn=\"45\" Scale=\"2\" Alpha=\"0.5\"/></Properties>"
    "</Object>\n<Object Type=\"LUCHI\" NameObj=\"beta\"><Properties NameModel=\"beta\" TimeMin=\"0\" "
    "TimeMax=\"0\" AlphaMin=\"0.2\" Overlay=\"1\" Render2D=\"1\"/></Object>\n"
    "<Object Type=\"PLAVAET\" NameObj=\"alpha\"><Properties NameModel=\"alpha\" AmplitudaX=\"3\" "
    "ChastotaZ=\"nan\"/></Object>\n<Object Type=\"KACHANIE\" NameObj=\"beta\"><Properties NameModel=\"beta\" "
    "Amplituda=\"10\" Chastota=\"2\"/></Object>\n<Object Type=\"MOVE_SPLINE\" NameObj=\"alpha\"><Properties "
    "NameModel=\"alpha\" NamePoints=\"dots\" FilePoints=\"m\\pts.qorp\"><Move TimeMove=\"0\" Loop=\"1\" "
    "Rand=\"1\" TimeStop1=\"0.5\" TimeStop2=\"0.1\" SmoothDir=\"1\"/><Model Alpha=\"0.5\" Texture=\"t\"/>"
    "</Properties></Object>\n<Object Type=\"FRAME_ANIM\" NameObj=\"beta\"><Properties Speed=\"2\" "
    "PlayState=\"2\"><Frame NameModel=\"alpha\"/><Frame NameModel=\"beta\"/><Frame NumberModel=\"7\"/>"
    "</Properties></Object>\n<Object Type=\"MOVE_SPLINE\" NameObj=\"beta\"><Properties NamePoints=\"none\"/>"
    "</Object>\n</Objects>\n";

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    seeds.Add("xml-full", std::string(1, '\0') + kScene + std::string(1, '\0') + kObjects);
    seeds.Add("xml-effects", std::string(1, '\0') + kScene + std::string(1, '\0') + kEffects);
    seeds.Add("xml-no-objects", std::string(1, '\0') + kScene);
    seeds.Add("xml-no-render-list", std::string(1, '\0') + "<Level FileRender=\"r\" FileTriangle=\"t\"/>");
    seeds.Add("xml-broken", std::string(1, '\0') + "<Level FileRender=\"m\\models.qorm\"><RenderObject><Object");
    seeds.Add("cache", CacheBytes()
                           .Stamp()
                           .I32(2)
                           .Str("m\\models.qorm")
                           .Str("m\\hit.qort")
                           .Str("alpha")
                           .Str("area")
                           .I32(2)
                           .I32(3)
                           .I32(-1)
                           .Str("beta")
                           .Str("")
                           .I32(0)
                           .I32(1)
                           .Str("find")
                           .I32(1)
                           .Str("f")
                           .I32(0)
                           .I32(5)
                           .I32(1)
                           .Str("hog")
                           .I32(1)
                           .Str("k")
                           .I32(2)
                           .I32(1)
                           .I32(1)
                           .I32(-1)
                           .I32(2)
                           .I32(7)
                           .I32(0)
                           .out);
    seeds.Add("cache-empty-table", CacheBytes().Stamp().I32(0).I32(0).I32(0).out);
    seeds.Add("cache-long-name", CacheBytes().Stamp().I32(1).Str("r").Str("t").I32(260).out);
    seeds.Add("cache-count-too-large", CacheBytes().Stamp().I32(0x7FFFFFFF).Str("r").Str("t").Str("a").out);
    seeds.Add("cache-stamp-only", CacheBytes().Stamp().out);
}
