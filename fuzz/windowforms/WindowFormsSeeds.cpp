// Seeds of the window target: small forms with and without the widgets the decoration file names, beside
// decoration files with every kind of element, and near misses (no decoration file, an unclosed form, a decoration
// file with another root); then each message window and pop-up with the form of its tests, and one without its
// widgets; the slide-in notices with and without their children.
#include <iterator>
#include <string>
#include <utility>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string form = "<Form Name='w'><Component><Background Name='feather'/><Background Name='gear'/>"
                             "<Button Name='b'/></Component></Form>";
    const std::string decorations =
        "<BaseWindowAnimation><Element Type='Feather' Name='feather' Direction='-1' ZeroPower='0.3'"
        " KoefZatuhanie='0.1' KoefKolebanie='0.05'/><Element Type='Feather' Name='missing'/>"
        "<Element Type='Gear' Name='gear' Speed='2'/><Element Type='gear' Name='gear'/><Element Name='gear'/>"
        "</BaseWindowAnimation>";
    seeds.Add("window", std::string(1, '\x10') + form + std::string(1, '\0') + decorations);
    seeds.Add("window-flag8", std::string(1, '\x1b') + form + std::string(1, '\0') + decorations);
    seeds.Add("no-logic", std::string(1, '\x02') + form + std::string(1, '\0') + decorations);
    seeds.Add("no-decorations", std::string(1, '\x10') + form);
    seeds.Add("plain-form", std::string(1, '\x14') + "<Form Name='f'><BaseProperty Alpha='0.5'/></Form>" +
                                std::string(1, '\0') + decorations);
    seeds.Add("unclosed", std::string(1, '\x11') + "<Form Name='f'><Component><Background" + std::string(1, '\0') +
                              "<BaseWindowAnimation><Element Type='Feather'");
    seeds.Add("other-root", std::string(1, '\x15') + form + std::string(1, '\0') +
                                "<Other><Element Type='Gear' Name='gear'/></Other>");

    // The message windows and pop-ups, in the order of the target's pick, with the widgets each looks for.
    const char* const messageForms[] = {
        "<Label Name='GameMsgWnd_LTitleWnd'/><Label Name='GameMsgWnd_LGameMsg'/><Button Name='GameMsgWnd_BtOk'/>",
        "<Label Name='question'/><Button Name='BYes'/><Button Name='BNo'/><Background Name='feather'/>",
        "<Label Name='Name'/><Button Name='BOk'/>",
        "<Button Name='BOk'/>",
        "<Button Name='BOk'/><Background Name='gear'/>",
        "<Label Name='Title'/><Label Name='Text'/><Button Name='BOk'/>",
        "<Label Name='Title'/><Label Name='Text'/><Button Name='BOk'/>",
        "<Label Name='Text'/><Label Name='Text2'/><Label Name='TextSE'/><Button Name='BOk'/>",
    };
    for (size_t kind = 0; kind < std::size(messageForms); ++kind)
    {
        const std::string message = "<Form Name='m'><BaseProperty Default_Key_Text='msg'/><Component>" +
                                    std::string(messageForms[kind]) + "</Component></Form>";
        seeds.Add("message-" + std::to_string(kind), std::string(1, '\x30') + std::string(1, static_cast<char>(kind)) +
                                                         message + std::string(1, '\0') + decorations);
    }
    seeds.Add("message-bare", std::string(1, '\x38') + std::string(1, '\x02') + "<Form Name='m'/>");

    // The text layers' forms: the template children, the bar sizes in both orders and a balloon definition.
    const std::string balloon = "<Mislya><Property RamkaWidthLeft='10' RamkaWidthCenter='20' RamkaWidthRight='12'"
                                " RamkaHeightTop='6' RamkaHeightCenter='8' TextIntervalX='3' TextIntervalY='2'"
                                " T_du='0.1' T_dv='0.1'><Text Color='0xFF102030'/></Property>"
                                "</Mislya>";
    const std::string textChildren = "<Button Name='BSkip'><BaseProperty Notify='false'><TriggerMouse3D>"
                                     "<Rect x='-20' y='10' w='40' h='20'/></TriggerMouse3D></BaseProperty></Button>"
                                     "<Background Name='BottomSubstrate'/><Background Name='Bottom'/>"
                                     "<Background Name='Top'/><Label Name='LDialogText'/>";
    seeds.Add("text-sizes-in-order",
              std::string(1, '\x10') + "<Form Name='DialogInterface'><Component>" + textChildren +
                  "<DefultBottomSizeZ Value='2'/><DefultTopSizeZ Value='3'/>" + balloon + "</Component></Form>" +
                  std::string(1, '\0') + decorations);
    seeds.Add("text-top-first-skip",
              std::string(1, '\xd1') + "<Form Name='RolikInterface'><Component>" + textChildren +
                  "<DefultTopSizeZ Value='3'/><DefultBottomSizeZ Value='2'/>" + balloon + "</Component></Form>" +
                  std::string(1, '\0') + decorations);
    // The slide-in notices: the achievement form with and without its children, and a notice of the shared part.
    seeds.Add("notice-achievement",
              std::string(1, '\xd0') + "<Form Name='AchievementMoveWindow'><Component><Background Name='window'/>"
                                        "<Background Name='icotop'/><Background Name='icobottom'/>"
                                        "<Background Name='closewindow'/><Label Name='textachievement'/>"
                                        "<Label Name='titleachievements'/></Component></Form>");
    seeds.Add("notice-achievement-bare", std::string(1, '\xc5') + "<Form Name='AchievementMoveWindow'/>");
    seeds.Add("notice-shared-left",
              std::string(1, '\xd3') + "<Form Name='n'><Component><Background Name='Window'/><Label Name='text'/>"
                                        "<Background Name='other'/></Component></Form>" +
                  std::string(1, '\0') + decorations);
    seeds.Add("text-no-balloon", std::string(1, '\x02') + "<Form Name='DialogInterface'><Component>" + textChildren +
                                     "<Mislya><Property><Font Name='Missing'/></Property></Mislya></Component></Form>");
    // The help message window: its form, a character list with a name without an ID, chains (one empty, one
    // starting past its end) and voice scripts that end, pause, go missing and never end.
    const std::string helpForm = "<Form Name='help'><Component><Label Name='LHelpMessage'><Text Value=''/></Label>"
                                 "<Background Name='Close'/><Background Name='Window_01'/>"
                                 "<Background Name='Window_04'/></Component></Form>";
    const std::string helpCharacters = "<CharacterList><Character Name='Ann' ID='7'/><Character Name='Bob' ID='123'/>"
                                       "<Character Name='Mute'/></CharacterList>";
    const std::string helpChains =
        "<HelpMessages Def_Key_Text='k_help_message_window'><HelpMessageChain Name='intro'>"
        "<Message TextName='hello' NameCharacter='Ann' SoundName='v_01'/>"
        "<Message TextName='bye' NameCharacter='Mute' LifeTime='1.5' DialogPath='talk'/>"
        "<ActionAfter Name='a_intro_end'/></HelpMessageChain><HelpMessageChain Name='empty'/>"
        "<HelpMessageChain Name='other'><Message TextName='x' NameCharacter='Nobody' TextGroup='tips'/>"
        "</HelpMessageChain></HelpMessages>";
    const std::pair<const char*, std::string> helpScripts[] = {
        {"help-voice-ends", std::string("\x00\x00\x02", 3)},
        {"help-paused", std::string("\x01\x01\x02\x00", 4)},
        {"help-missing", std::string("\x04", 1)},
        {"help-no-script", std::string()},
    };
    for (const auto& [name, script] : helpScripts)
    {
        seeds.Add(name, std::string(1, '\x40') + helpForm + '\0' + helpCharacters + '\0' + helpChains + '\0' + script);
    }
    seeds.Add("help-no-form", std::string(1, '\x40') + "<Form" + '\0' + "<Other/>" + '\0' + "<HelpMessages/>");

    // The play menu and the start-over question with the forms of their tests, in every mode, part and profile the
    // kind byte picks, and the play menu without its widgets.
    const std::string playForm =
        "<Form Name='playmenu'><Component><Background Name='BonusImage'/><Label Name='TextBonus'/>"
        "<Label Name='TextBonus_dis'/><Background Name='Game_sel'/><Background Name='Bonus_sel'/>"
        "<Button Name='BGame'/><Button Name='BBonus'/><Button Name='BGameCollection'/>"
        "<Button Name='BBonusCollection'/><Button Name='BClose'/>"
        "<Button Name='BStartNewSE'><BaseProperty><Event><EMouseUp NameFunc='PMStartNewGameSE'/></Event>"
        "</BaseProperty></Button>"
        "<Button Name='BStartNewCE'><BaseProperty><Event><EMouseUp NameFunc='PMStartNewGameCE'/></Event>"
        "</BaseProperty></Button><Background Name='feather'/></Component></Form>";
    const std::string startOverForm = "<Form Name='gamestartovermenu'><Component><Label Name='LText'/>"
                                      "<Button Name='BYes'/><Button Name='BNo'/></Component></Form>";
    for (const char kind : {'\x00', '\x0a', '\x1c', '\x2e'})
    {
        seeds.Add("play-" + std::to_string(static_cast<int>(kind)),
                  std::string(1, '\x90') + std::string(1, kind) + playForm + std::string(1, '\0') + decorations);
    }
    for (const char kind : {'\x01', '\x03', '\x25'})
    {
        seeds.Add("start-over-" + std::to_string(static_cast<int>(kind)),
                  std::string(1, '\x98') + std::string(1, kind) + startOverForm);
    }
    seeds.Add("play-bare", std::string(1, '\x80') + std::string(1, '\x08') + "<Form Name='p'/>");

    // The difficulty choice, the custom editor and the hint-mode question with the forms of their tests, over
    // stored levels none to custom and times in and out of the editor's lists.
    const std::string difficultyForms[] = {
        "<Form Name='selectdifficultymenu'><Component><Label Name='DifficultName'/><Label Name='DifficultText'/>"
        "<Background Name='ButtonEffectCasual'/><Background Name='ButtonEffectMedium'/>"
        "<Background Name='ButtonEffectExpert'/><Background Name='ButtonEffectCustom'/>"
        "<Button Name='BCasual'/><Button Name='BMedium'/><Button Name='BExpert'/><Button Name='BCustom'/>"
        "<Button Name='BApply'/></Component></Form>",
        "<Form Name='customdifficultymenu'><Component><Label Name='HintName'/><Label Name='HintSet'/>"
        "<Label Name='SkipName'/><Label Name='SkipSet'/><Button Name='BHintLeft'/><Button Name='BHintRight'/>"
        "<Button Name='BSkipLeft'/><Button Name='BSkipRight'/></Component></Form>",
        "<Form Name='selecthintmenu'><Component>"
        "<Button Name='BCasual'><BaseProperty><Event><EMouseUp NameFunc='BCasualClick'/></Event></BaseProperty>"
        "</Button><Button Name='BExpert'><BaseProperty><Event><EMouseUp NameFunc='BExpertClick'/></Event>"
        "</BaseProperty></Button></Component></Form>",
    };
    for (int window = 0; window < 3; ++window)
    {
        for (const int profile : {0x00, 0x0c, 0x30, 0x3c})
        {
            const char kind = static_cast<char>(0x40 | profile | window);
            seeds.Add("difficulty-" + std::to_string(static_cast<int>(kind)),
                      std::string(1, '\x90') + std::string(1, kind) + difficultyForms[window]);
        }
    }
    // The panel's notices: the goal form with zero to six animations, and the book-page form.
    const std::string goalChildren = "<Background Name='Window'/><Background Name='ICO'/><Background Name='CloseWindow'/>"
                                     "<Label Name='TaskText'/><Label Name='TaskTitle'/><Background Name='ICOTop'/>"
                                     "<Background Name='ICOFin'/>";
    for (int anims = 0; anims <= 6; ++anims)
    {
        std::string objects = "<Objects>";
        for (int i = 0; i < anims; ++i)
        {
            objects += i == 1 ? "<MaxAnim2 Name='ICOFin'><Properties/></MaxAnim2>"
                              : (i == 3 ? "<MaxAnim2/>" : "<MaxAnim2 Name='ICO'><Properties/></MaxAnim2>");
        }
        seeds.Add("notice-goal-" + std::to_string(anims),
                  std::string(1, static_cast<char>(0xc0 | anims)) + "<Form Name='taskmovemenu'><Component>" +
                      goalChildren + "</Component>" + objects + "</Objects></Form>");
    }
    seeds.Add("notice-book",
              std::string(1, '\xd2') + "<Form Name='bookksmovemenu'><Component><Background Name='window'/>"
                                        "<Background Name='icobottom'/><Background Name='closewindow'/>"
                                        "<Label Name='bookkstext'/><Label Name='bookkscount'/>"
                                        "<Background Name='ico'/></Component></Form>");
    // The collection, morphing-object and magic-machine forms.
    seeds.Add("notice-collection",
              std::string(1, '\xc3') + "<Form Name='collectionmovemenu'><Component><Background Name='Window'/>"
                                        "<Background Name='ICOBottom'/><Background Name='CloseWindow'/>"
                                        "<Label Name='CollectionText'/><Label Name='CollectionCount'/>"
                                        "<Background Name='ICO_01'/><Background Name='ICO_06'/>"
                                        "<Background Name='ICO_08'/></Component></Form>");
    seeds.Add("notice-ghost",
              std::string(1, '\xdd') + "<Form Name='ghostobjectmovemenu'><Component><Background Name='Window'/>"
                                        "<Background Name='ICOBottom'/><Background Name='CloseWindow'/>"
                                        "<Label Name='GhostText'/><Label Name='GhostCount'/>"
                                        "<Background Name='ICO_01'/><Background Name='ICO_02'/></Component></Form>");
    seeds.Add("notice-magic-machine",
              std::string(1, '\xc6') + "<Form Name='magicmachinemovemenu'><Component><Background Name='Window'/>"
                                        "<Background Name='ICOBottom'/><Background Name='CloseWindow'/>"
                                        "<Label Name='MagicMachineText'/><Label Name='MagicMachineCount'/>"
                                        "<Background Name='ICO'/></Component></Form>");
    // The main menu with its own entries (a piece of each kind, a caption line without times, one with the trailer
    // flag), with and without a click during the intro, and with the entries misplaced.
    const std::string mainForm =
        "<Form Name='mainmenu'><Component><Label Name='NameUser'/><Label Name='Privet'/><Button Name='B_play'/>"
        "<LoaderComponent><Static Name='a' NameCE='b' Render2D='0' XMove='1' ZMove='2'/><TextScale Name='c'/>"
        "</LoaderComponent><LoaderComponent><TextScale Name='d'/></LoaderComponent>"
        "<Rolik><Voiceover Name='IntroVoice'/><Text Key='one'/><Text Key='two' Time1='0.5' Time2='3'/>"
        "<Text Key='' Time1='2' Time2='2.5' demoendtrailer='1'/></Rolik><Rolik><Voiceover/></Rolik>"
        "</Component></Form>";
    for (const char kind : {'\x80', '\x83', '\x84', '\x87'})
    {
        seeds.Add("main-menu-" + std::to_string(static_cast<int>(kind)),
                  std::string(1, '\x90') + std::string(1, kind) + mainForm);
    }
    seeds.Add("main-menu-misplaced", std::string(1, '\x88') + std::string(1, '\x85') +
                                         "<Form Name='m'><Rolik><Text Time1='x'/></Rolik><Component><Static/>"
                                         "<LoaderComponent/><Rolik><Text/><Voiceover Name=''/></Rolik></Component>"
                                         "</Form>");
    // The pause menu with its buttons and their commands, and the credits with a description of every line kind in
    // two languages, each with and without a logic, and the credits with and without the publisher's file.
    const std::string escForm =
        "<Form Name='escmenu'><Component><Label Name='LTitle'/>"
        "<Button Name='BContinue'><BaseProperty><Event><EMouseUp NameFunc='EscBCContinue'/></Event></BaseProperty>"
        "</Button><Button Name='BExit'><BaseProperty><Event><EMouseUp NameFunc='EscBCExit'/></Event></BaseProperty>"
        "</Button><Background Name='feather'/></Component></Form>";
    const std::string creditsForm =
        "<Form Name='creditsmenu'><BaseProperty Default_Key_Text='k_credits'/><Component><Label Name='t_a'/>"
        "<Label Name='t_Developer'/><Label Name='t_DeveloperQOR'/><Background Name='Line'/>"
        "<Background Name='logo'/><Label Name='tl'/><Button Name='BOk'/><Background Name='BLeft'/>"
        "<Background Name='BRight'/></Component>"
        "<Window><Element Type='Background' Name='BLeft'/><Element Type='Background' Name='BRight'/>"
        "<Element Type='Button' Name='BOk'/><Element Type='Label' Name='t_a'/></Window>"
        "<Pages><Page><Default><Title NameText='t_Developer'/><Title NameText='t_DeveloperQOR'/><EmptyLine/>"
        "</Default><De Value='de'><Text NameText='t_a'/></De></Page>"
        "<Page><x><Logo NameCE='logo' Name='tl'/><TextLogo NameText='tl' Name='tl'/><Other/></x></Page>"
        "<Page/></Pages></Form>";
    for (const char kind : {'\xd0', '\xd6'})
    {
        seeds.Add("pause-" + std::to_string(static_cast<int>(static_cast<uint8_t>(kind))),
                  std::string(1, '\x90') + std::string(1, kind) + escForm + std::string(1, '\0') + decorations);
    }
    seeds.Add("pause-no-logic", std::string(1, '\x80') + std::string(1, '\xd2') + escForm);
    for (const char kind : {'\xd1', '\xd3', '\xd5', '\xd7'})
    {
        seeds.Add("credits-" + std::to_string(static_cast<int>(static_cast<uint8_t>(kind))),
                  std::string(1, '\x90') + std::string(1, kind) + creditsForm + std::string(1, '\0') + decorations);
    }
    seeds.Add("credits-no-description", std::string(1, '\x88') + std::string(1, '\xd1') +
                                             "<Form Name='c'><Component><Label Name='t_a'/></Component></Form>");
    // The title book: its whole form with two spreads and their page list, locked on a small screen with a saved
    // spread past the pages, without a logic and with names from a crafted save, and a bare form without pages.
    const std::string bookForm =
        "<Form Name='book'><Component><Button Name='BOpenBook'/><Button Name='BCloseBook'/>"
        "<Button Name='BLeftBook'/><Button Name='BLeftBookPage'/><Button Name='BRightBook'/>"
        "<Button Name='BRightBookPage'/><Background Name='BookNumerationBottom'/><Label Name='BookNumerationLeft'/>"
        "<Label Name='BookNumerationRight'/><Background Name='under'/><Background Name='over'/>"
        "<BottomModel Name='under'/><topmodel name='over'/><TopModel Name='missing'/></Component></Form>";
    const std::string bookSpreads = "<Form Name='p001'><Component><Background Name='pic'/></Component></Form>" +
                                    std::string(1, '\0') + "<Form Name='p002'/>" + std::string(1, '\0');
    seeds.Add("title-book", std::string("\x30\x81", 2) + bookForm + std::string(1, '\0') + bookSpreads + "p001\np002");
    seeds.Add("title-book-locked-small",
              std::string("\x30\x9b", 2) + bookForm + std::string(1, '\0') + bookSpreads + "p001\np002");
    seeds.Add("title-book-crafted-names", std::string("\x20\xa2", 2) + bookForm + std::string(1, '\0') + bookSpreads +
                                              "..\\form\n\np001\nc:x\n/etc/passwd\np002");
    seeds.Add("title-book-bare", std::string("\x38\x80", 2) + "<Form Name='b'/>");
    // The panel's side windows: one form with the counter's and the bonus window's pieces (seven collections, the
    // morph pieces), the same without the object place and with another place, and a bare form.
    std::string panelPieces = "<Background Name='Window'/><Button Name='BOk'/><Label Name='Text'/>"
                              "<Label Name='LTextCountPredmets'/><Background Name='m1'/><Background Name='m2'/>"
                              "<Label Name='mc'/>";
    std::string panelParts;
    for (int i = 1; i <= 7; ++i)
    {
        const std::string n = std::to_string(i);
        panelPieces += "<Background Name='i" + n + "'/><Label Name='c" + n + "'/>";
        panelParts += "<Collection NameICO='i" + n + "' NameLabel='c" + n + "'/>";
    }
    const std::string panelForm = "<Form Name='p'><Component>" + panelPieces + "<BonusParts>" + panelParts +
                                  "<Morfing NameICO='m1' NameICO2='m2' NameLabel='mc'/></BonusParts></Component></Form>";
    seeds.Add("panel-windows", std::string(1, '\x30') + std::string(1, '\x44') + panelForm);
    seeds.Add("panel-windows-no-place", std::string(1, '\x38') + std::string(1, '\x4b') + panelForm);
    seeds.Add("panel-windows-far-place", std::string(1, '\x20') + std::string(1, '\x7e') + panelForm);
    seeds.Add("panel-windows-bare", std::string(1, '\x31') + std::string(1, '\x40') + "<Form Name='p'/>");
    // The two books: each with its children and counts, over 6, 2 and 0 slot points and without a point file, with
    // and without the goal cheat.
    const std::string achievementForm =
        "<Form Name='achievementmenu'><Component><Label Name='titleachievements'/><Label Name='textachievements'/>"
        "<Label Name='numpagetext'/><Button Name='bleft'/><Button Name='bright'/><Button Name='bclose'/>"
        "<Background Name='icofin'/><Background Name='icobottom'/><AchievementCount Count='9'/></Component></Form>";
    const std::string taskForm =
        "<Form Name='taskmenu'><Component><Label Name='TitleGoal'/><Label Name='TextGoal'/><Label Name='NumPageText'/>"
        "<Button Name='BLeft'/><Button Name='BRight'/><Button Name='BClose'/><TaskCount Count='5'/>"
        "<TaskCECount Count='3'/></Component></Form>";
    for (const char kind : {'\xcc', '\xc4', '\xc0', '\xce', '\xcd', '\xc5', '\xc9', '\xcf'})
    {
        seeds.Add("books-" + std::to_string(static_cast<int>(static_cast<uint8_t>(kind))),
                  std::string(1, (kind & 2) != 0 ? '\x98' : '\x90') + std::string(1, kind) +
                      ((kind & 1) == 0 ? achievementForm : taskForm));
    }
    seeds.Add("books-counts", std::string("\x90\xcb") + "<Form><Component><TaskCount Count='-5'/>"
                                                          "<TaskCECount Count='100000'/></Component></Form>");

    // The options window with every child it takes, and bare; the language codes after the decoration file's unit
    // separator: plain ones, hostile ones (parent folders, separators, empty), none at all.
    const std::string optionsForm =
        "<Form Name='optionsmenu'><Component><Background Name='Back'/>"
        "<Slayder Name='SlayderMusik'><Property PointMax='1'/></Slayder><Slayder Name='SlayderSound'/>"
        "<Slayder Name='SlayderSreda'><Property PointMax='1'/></Slayder><Slayder Name='SlayderVoiceover'/>"
        "<Button Name='BApply'/><Button Name='BCancel'/><Button Name='BCredits'/><Button Name='BLangMinus'/>"
        "<Button Name='BLangPlus'/><CheckBox Name='CheckFull'/><CheckBox Name='CheckCursor'/>"
        "<ListBox Name='ListLanguage'><Property><Images><Image><Default><Static3D NameModel='Lang_en'/></Default>"
        "</Image></Images></Property></ListBox><Background Name='IcoLanguage'/></Component></Form>";
    const std::pair<const char*, std::string> optionsCodes[] = {
        {"plain", "\x1f" "en,de,fr"},
        {"hostile", "\x1f" "../../etc/passwd,a/b,..,en,\\share\\x,"},
        {"empty", "\x1f"},
        {"none", ""},
    };
    for (const auto& [name, codes] : optionsCodes)
    {
        for (const char kind : {'\xe0', '\xe5', '\xea', '\xef'})
        {
            seeds.Add(std::string("options-") + name + "-" + std::to_string(static_cast<unsigned char>(kind)),
                      std::string(1, '\x90') + std::string(1, kind) + optionsForm + std::string(1, '\0') + decorations +
                          codes);
        }
    }
    seeds.Add("options-bare", std::string(1, '\x88') + std::string(1, '\xe3') + "<Form Name='o'/>" +
                                  std::string(1, '\0') + "\x1f" "en,..");
    // The strategy guide: the form of its tests with a page file of chapter marks, keys, one to six pictures, a
    // gap, a page without an ID and a hostile mark; opened from the pause menu, with the big picture on a small
    // one's place, with long frames, and a bare form without pages.
    const std::string guideForm =
        "<Form Name='guidewnd'><Component><Button Name='Guide_BtMenu'/><Button Name='Guide_BtNextImg'/>"
        "<Button Name='Guide_BtPrevImg'/><Button Name='Guide_BtOpenContent'/><Button Name='Guide_BtChapter0'/>"
        "<Button Name='Guide_BtChapter1'/><Background Name='Guide_BgSubstratePage'/>"
        "<Background Name='Guide_BkgRamkaBottom'/><Background Name='Guide_BkgBlackModel'/><Label Name='Guide_LPage'/>"
        "<Label Name='Guide_LGuideText'/><Label Name='Guide_LGuideTextSmall'/><Label Name='Guide_LSmallPic1'/>"
        "<Label Name='Guide_LSmallPic2'/><Label Name='Guide_LSmallPic5'/><Label Name='Guide_LCloseBigPic'/>"
        "</Component></Form>";
    const std::string guidePages =
        "<Form><Component><!--Chapter0--><Page ID='1' Text='t_a' scr1='1'/><Page ID='2' scr1='2' scr2='3'/>"
        "<!--Chapter1--><Page ID='3' scr1='1' scr2='2' scr3='3' scr4='4'/><Page ID='4' scr1='1' scr2='2' scr3='3'"
        " scr4='4' scr5='5'/><!--Chapter9--><Page ID='6' scr1='1' scr2='2' scr3='3' scr4='4' scr5='5' scr6='6'/>"
        "<Page Text='none'/><!--Chapter999999999--><Page ID='7' scr3='-4'/><!--Chapterx--><Page ID='7'/>"
        "</Component></Form>";
    seeds.Add("guide", std::string(1, '\x90') + std::string(1, '\xf0') + guideForm + std::string(1, '\0') + guidePages);
    seeds.Add("guide-pause-same-place",
              std::string(1, '\x98') + std::string(1, '\xf3') + guideForm + std::string(1, '\0') + guidePages);
    seeds.Add("guide-long-frames",
              std::string(1, '\x90') + std::string(1, '\xfc') + guideForm + std::string(1, '\0') + guidePages);
    seeds.Add("guide-bare", std::string(1, '\x80') + std::string(1, '\xf4') + "<Form Name='g'/>");

    // The extras window: a few of its children with every list of its "Component", the bar under another name;
    // point sets of 3 and 5, 1 and none, 7 (no file) and 0; and a bare form.
    std::string extrasPictures;
    for (int i = 1; i <= 3; ++i)
    {
        const std::string n = std::to_string(i);
        extrasPictures += "<Background Name='ExtrMExt_BgWallpaper" + n + "'/><Background Name='ExtrMExt_BgPuzzle" + n +
                          "'/><Background Name='ExtrMExt_BgMashineBackground" + n + "'/>";
    }
    const std::string extrasForm =
        "<Form Name='extrasmenuext'><Component><Label Name='ExtrMExt_LTitle'/><Label Name='ExtrMExt_LPage'/>"
        "<Button Name='ExtrMExt_BtWallpapers'/><Button Name='ExtrMExt_BtPrevImg'/><Button Name='ExtrMExt_BtNextImg'/>"
        "<Button Name='ExtrMExt_BtSetSaveEtc'/><Label Name='TitleAchievements'/><Label Name='TextAchievements'/>"
        "<Background Name='ExtrMExt_BgIconMorfingPuzzles1'/><Background Name='a'/><Background Name='b'/>" +
        extrasPictures +
        "<Cutscenes><Cutscene Number='1' NameCutscene='c'/><Cutscene Number='1'/></Cutscenes>"
        "<Minigames><minigame number='2' nameminigame='m'/></Minigames>"
        "<MusicTracks><MusicTrack Number='1' MTrackLoadName='t' MTrackTitleName='n' MTrackDuration='60'/>"
        "</MusicTracks><Puzzles><Puzzle Number='-4' PuzzleFileName='p'/></Puzzles><Project Name='x'/>"
        "<ProgressBar Name='other'/><BonusParts><BonusPart NameICO='a' NameICO2='b' NameLabel='missing'/>"
        "<BonusPart/></BonusParts></Component></Form>";
    for (const char kind : {'\xeb', '\xc1', '\xff', '\xc0'})
    {
        seeds.Add("extras-" + std::to_string(static_cast<int>(static_cast<uint8_t>(kind))),
                  std::string(1, '\x38') + std::string(1, kind) + extrasForm);
    }
    seeds.Add("extras-bad-bar", std::string("\x30\xc3") + "<Form><Component><ProgressBar Name='ExtrMExt_PrBMusic'/>"
                                                        "</Component></Form>");
    seeds.Add("extras-bare", std::string("\x20\xda") + "<Form Name='e'/>");
    // The music page: its templates and bar, tracks with a number missing and one without duration, three points
    // and a script that builds, plays, selects, stops and ends tracks through rows and a stranger, with sound states.
    const std::string musicForm =
        "<Form Name='extrasmenuext'><Component><Label Name='ExtrMExt_LPage'/>"
        "<Background Name='ExtrMExt_BkgSubstrateMusic1'/><Background Name='ExtrMExt_BkgSubstrateMusic2'/>"
        "<Background Name='ExtrMExt_BkgTopMusic1'/><Label Name='ExtrMExt_LMusicName'/>"
        "<Button Name='ExtrMExt_BtPlay'/><Button Name='ExtrMExt_BtStop'/>"
        "<ProgressBar Name='ExtrMExt_PrBMusic'><Property fScale='1'/></ProgressBar>"
        "<MusicTracks><MusicTrack Number='1' MTrackLoadName='a' MTrackTitleName='n' MTrackDuration='2'/>"
        "<MusicTrack Number='2' MTrackLoadName='b' MTrackTitleName='n' MTrackDuration='0'/>"
        "<MusicTrack Number='4' MTrackLoadName='a' MTrackTitleName='m' MTrackDuration='-3'/></MusicTracks>"
        "</Component></Form>";
    const std::string musicScript = std::string("\x28\x0e\x0b\x16\x0c\x36\x03\x1d\x06\x21\x05\x3e\x0f\xf8\xfa") +
                                    "\x13\x14\x1a\x07\x02\x0a\x46";
    for (const char kind : {'\xd8', '\xe0', '\xc3'})
    {
        seeds.Add("extras-music-" + std::to_string(static_cast<int>(static_cast<uint8_t>(kind))),
                  std::string(1, '\x38') + std::string(1, kind) + "<!--music:" + musicScript + "-->" + musicForm);
    }
}
