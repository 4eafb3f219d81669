// A character dialogue: the first byte sets the frame length (bits 1 to 7) and the developer's text log (bit 0); the
// rest is a dialogue XML, then after a zero byte the character list of the current game part. Loaded with a small
// texts file in the text manager, then updated through frames with an episode without scenes as handler (every
// fourth frame without one), with skips, a stop and a restart, a change of language with its text reload, the finish
// and a few updates of the finished dialogue.
#include <cstdint>
#include <string>

#include "play/BaseEpisod.h"
#include "play/Dialog.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "sound/GameSoundSystem.h"
#include "support/FuzzSupport.h"
#include "text/TextManager.h"

namespace
{

const char kCharDialogTexts[] = R"(<texts><group>
 <group Name="k_dialog_cut"><phrase Name="t_cut" text="Cut" Character="Ann"/></group>
 <group Name="k_dialog_for_translation"><phrase Name="t_tr" text="Translated" Character="Bob"/></group>
 <group Name="k_dialog"><phrase Name="t1" text="one" Character="Ann"/><phrase Name="t2" text="two" Character="Bob"/>
  <phrase Name="t3" text="three"/><phrase Name="t_plain" text="plain" Character="Cid"/>
  <phrase Name="solo1" text="solo" Character="Bob"/></group>
</group></texts>)";

// The second language: fewer test keys, other speakers.
const char kCharDialogTextsOther[] = R"(<texts><group>
 <group Name="k_dialog_cut"><phrase Name="t_cut" text="Schnitt" Character="Bob"/></group>
 <group Name="k_dialog"><phrase Name="t1" text="eins" Character="Bob"/></group>
</group></texts>)";

void CharDialogPlay(CDialog& dialog, CBaseEpisod& episode, float step)
{
    qorgame::CTextManager* texts = qorgame::CGlobalTextManagerGetInstance();
    for (int frame = 0; frame < 80; ++frame)
    {
        dialog.Update(step, frame % 4 == 3 ? nullptr : &episode);
        if (frame % 7 == 6)
        {
            dialog.Skip(&episode);
        }
        if (frame == 20)
        {
            dialog.m_bRun = false;
            dialog.m_CueFlash = 0.0f;
        }
        if (frame == 24)
        {
            dialog.m_bRun = true;
        }
        if (frame == 30)
        {
            texts->Release();
            texts->Load(L"texts_other.xml");
            dialog.ReLoadTexts();
        }
    }
    dialog.Finish(&episode);
    dialog.ReLoadTexts();
    dialog.Update(step, &episode);
    dialog.Skip(&episode);
    dialog.Finish(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t control = input.Byte();
    const std::string dialogXml = input.Until('\0');
    const bool written =
        !qorfuzz::WriteScratch("data/dialog.xml", dialogXml).empty() &&
        !qorfuzz::WriteScratch("data/dataepisode_08_01/data/text/help_message/character_list.xml", input.Rest())
             .empty() &&
        !qorfuzz::WriteScratch("data/texts.xml", kCharDialogTexts).empty() &&
        !qorfuzz::WriteScratch("data/texts_other.xml", kCharDialogTextsOther).empty();
    if (written)
    {
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("data").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        qorgame::CGameSoundSystem sounds;
        SetLogicGameSoundSystem(&sounds);
        {
            CLogic logic;
            logic.m_GamePart = 1;
            logic.m_bLogTextsForSound = (control & 1) != 0;
            g_pCurrentLogic = &logic;
            qorgame::CGlobalTextManagerGetInstance()->Load(L"texts.xml");
            CBaseEpisod episode;
            CDialog dialog;
            if (dialog.LoadFromXml(L"dialog.xml"))
            {
                CharDialogPlay(dialog, episode, 0.05f + static_cast<float>(control >> 1) * 0.1f);
            }
            g_pCurrentLogic = nullptr;
        }
        SetLogicGameSoundSystem(nullptr);
        qorgame::GlobalTextManagerDestroy();
    }
    qorfuzz::EndInput();
    return 0;
}
