// Seeds of the hint-menu target: a full hint file (defaults, keyed and literal messages, a static arrow that bobs), one
// with an animated arrow, and near misses (no message box, another root, an unclosed file, a missing arrow model, keys
// longer than their fields).
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string box =
        "<MessageBox Name='mb'><BaseProperty Default_FileName_Model='hint/box.qorm' Default_Key_Text='hints'/>"
        "<Property><Ramka N_TL='tl' N_TC='tc' N_TR='tr' N_CL='cl' N_CC='cc' N_CR='cr' N_BL='bl' N_BC='bc' N_BR='br'/>"
        "<FontText Name='Mono'/><FontTitle Name='Mono'/><Text/><TextTitle/>"
        "<Button Name='ok'><BaseProperty><TriggerMouse3D><Rect x='-20' y='10' w='40' h='20'/></TriggerMouse3D>"
        "</BaseProperty></Button><CheckBox Name='again'><BaseProperty><TriggerMouse3D>"
        "<Rect x='-10' y='10' w='20' h='20'/></TriggerMouse3D></BaseProperty></CheckBox></Property></MessageBox>";
    const std::string messages =
        "<DefaultProperty ButtonOk='ok' CheckNameText='again' MaxLenghtText='120' PerenosText='1' SoundOpen='o'/>"
        "<Text Name='hint_region_close' NameText='body' NameTitle='head'/>"
        "<Text Name='literal' Value='a b' Title='c' CheckText='d' PerenosTitle='1' MaxLenghtTitle='8'/>"
        "<Text Value='no name'/><Text Name='literal' Value='second'/>";
    seeds.Add("full", std::string(1, '\x00') + "<HintMenu>" + box + messages +
                          "<Arrow Width='40'><Object3D NameModel='arrow'/><Move Delta='10' Speed='1'/></Arrow>"
                          "</HintMenu>");
    seeds.Add("animated", std::string(1, '\x25') + "<hintmenu>" + box + messages +
                              "<ARROW><Animation3D FileAnim='hint\\anim.xml' NameAnim='arrow_anim'/><Move Delta='4'/>"
                              "</ARROW></hintmenu>");
    seeds.Add("no-fade", std::string(1, '\x09') + "<HintMenu>" + box + messages +
                             "<Arrow><Object3D NameModel='arrow'/></Arrow></HintMenu>");
    seeds.Add("missing-arrow", std::string(1, '\x12') + "<HintMenu>" + box + messages +
                                   "<Arrow><Object3D NameModel='none'/><Animation3D NameAnim='empty'/></Arrow>"
                                   "</HintMenu>");
    seeds.Add("long-keys", std::string(1, '\x03') + "<HintMenu>" + box + "<Text Name='k' KeyText='" +
                               std::string(300, 'g') + "' NameText='" + std::string(300, 'n') + "' NameTitle='" +
                               std::string(200, 't') + "' CheckNameText='" + std::string(120, 'c') + "'/></HintMenu>");
    seeds.Add("no-message-box", std::string(1, '\x00') + "<HintMenu>" + messages + "</HintMenu>");
    seeds.Add("other-root", std::string(1, '\x00') + "<Other>" + box + messages + "</Other>");
    seeds.Add("unclosed", std::string(1, '\x20') + "<HintMenu>" + box + "<Text Name='a' Value='b'");
}
