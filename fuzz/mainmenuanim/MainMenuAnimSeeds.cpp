// Seeds of the main menu's scene target: a scene with every type word, floating buttons (one with a frequency of 0),
// a click video after its videos, recurring effects, blink models, conditions and marked objects; clicks let
// through or not, with and without a cursor; console words in any case; and near misses (no "Objects", an unclosed
// file, the click element before its videos, an empty file); the effect types with their Properties.
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string buttons =
        "<ButtonAnim NameObj='B_play'><Properties PosX='0' PosZ='-42' AmplitudaX='3' AmplitudaZ='4' ChastotaX='0.7' "
        "ChastotaZ='1.1'/></ButtonAnim><ButtonAnim NameObj='B_quit'><Properties ChastotaX='0' ChastotaZ='2'/>"
        "</ButtonAnim>";
    const std::string objects =
        "<Object NameObj='a' Type='STATIC' Delete='1'><Properties NameModel='s_a' Overlay='0.5' RotateDir='0.2' "
        "Render2D='1'/></Object>"
        "<Object Type='RANDOM_STATIC'><Properties NameModel='s_b' TimeRestart='0.2' TimeRestart2='0.3'/></Object>"
        "<Object Type='MAX_ANIM' TempPlayerCondition='cond'><Properties/></Object>"
        "<Object Type='MAX_ANIM2'><Properties/></Object>"
        "<Object Type='RANDOM_MAX_ANIM'><Properties TimeStop='0.3' TimeRestart='0.5' TimeRestart2='1'/></Object>"
        "<Object Type='RANDOM_MAX_ANIM2'><Properties TimeStop='1' TimeStop2='1' TimeRestart='0.2'/></Object>"
        "<Object NameObj='node' Type='PARTICLE_EFFECT'><Properties Path='fx' fPosT='1'/></Object>"
        "<Object NameObj='nonode' Type='RANDOM_PARTICLE_EFFECT'><Properties Path='fx' fPosT='1' TimeStop='0.1'/>"
        "</Object>"
        "<Object Type='LUCHI'><Properties/></Object><Object Type='MOLNIA'><Properties/></Object>"
        "<Object Type='LISTOPAD'><Properties/></Object><Object Type='KACHANIE'><Properties/></Object>"
        "<Object Type='OTRAGENIE'><Properties/></Object><Object Type='PLAVAET'><Properties/></Object>"
        "<Object Type='ANIM_TEXTURE_LOOP'><Properties/></Object><Object Type='MOVE_TEXTURE'><Properties/></Object>"
        "<Object NameObj='vi' Type='VIDEO_OBJ'><Properties><Video Name='vi' File='idle.ogv'/><Size SizeX='64' "
        "SizeZ='32'/><OpornPoint ValueX='5' ValueZ='7'/><Active Value='1'/></Properties></Object>"
        "<Object NameObj='vc' Type='VIDEO_OBJ'><Properties><Video Name='vc' File='click.ogv' FileAlpha='a.ogv'/>"
        "<Active Value='0'/></Properties></Object>"
        "<Object Type='static'><Properties NameModel='s_a'/></Object><Object Type='FIRE'/><Object/>";
    const std::string click = "<Object Type='CLIC_VIDEO' NameObj='vi' NameObj2='vc' NameTri='click' VideoTime='0.4'/>";
    const std::string words = "nstatoff\nPARTON\nvideooff extra\n\nmolnia_on\nunknown\nluchi_off\nnstaton";
    const std::string zero(1, '\0');
    auto seed = [&](const char* name, uint8_t pick, const std::string& scene, const std::string& lines)
    { seeds.Add(name, std::string(1, static_cast<char>(pick)) + scene + zero + lines); };
    const std::string full = "<Objects>" + buttons + objects + click +
                             "<Object Type='STATIC'><Properties "
                             "NameModel='s_b'/></Object></Objects>";
    seed("full-clicks", 0x10 | 0x05 | 0x40, full, words);
    seed("full-no-click-state", 0x0F, full, words);
    seed("full-no-cursor", 0x10 | 0x20 | 0x0F, full, "");
    seed("click-before-videos", 0x10 | 0x01, "<Objects>" + click + objects + "</Objects>", "videooff\nvideoon");
    seed("no-video-time", 0x10 | 0x03,
         "<Objects>" + objects + "<Object Type='CLIC_VIDEO' NameObj='vi' NameObj2='vi' NameTri='nomesh'/></Objects>",
         words);
    seed("no-objects-root", 0x10, "<Things>" + objects + "</Things>", words);
    seed("unclosed", 0x10, "<Objects>" + buttons + "<Object Type='STATIC'><Properties", words);
    seed("empty", 0, "", "");
    // The effect types in their Properties layout: models of the menu's file, keys, pairs, bob and sway values.
    const std::string effects =
        "<Object Type='MAX_ANIM2'><Properties NameModel='s_a' Speed='0.5' Alpha='0.5' Truncate='1'><Key Time='0'/>"
        "<Key Time='1' X='3' Turn='45' Scale='2' Alpha='0.5'/><Key Time='0.5' Y='nan'/></Properties></Object>"
        "<Object Type='RANDOM_MAX_ANIM2'><Properties NameModel='s_b' TimeStop='0.2' TimeRestart='0.1'><Key/>"
        "</Properties></Object>"
        "<Object Type='LUCHI'><Properties NameModel='s_b' TimeMin='0' TimeMax='0' AlphaMin='0.2' AlphaMax='0.9' "
        "OverlayMin='0.1' Overlay='1' Render2D='1'/></Object>"
        "<Object Type='PLAVAET'><Properties NameModel='s_a' AmplitudaX='3' AmplitudaZ='-2' ChastotaX='1e30' "
        "ChastotaZ='0'/></Object>"
        "<Object Type='KACHANIE'><Properties NameModel='s_b' Amplituda='10' Chastota='2'/></Object>"
        "<Object Type='KACHANIE'><Properties NameModel='missing'/></Object>";
    seed("effects", 0x10 | 0x03, "<Objects>" + effects + "</Objects>", "luchi_off\nkachanieoff\nplavaeton");
}
