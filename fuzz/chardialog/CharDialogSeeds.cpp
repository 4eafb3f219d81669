// Seeds of the chardialog target: dialogues with every element (talks, lines by key and by character, sounds,
// actions, skip points), test dialogues of several keys, of one key and of none, a file without the root, each with
// the character list after a zero byte; slow and fast frames, with and without the developer's text log.
#include <string>

#include "support/SeedWriter.h"

namespace
{

const char kCharDialogCharacters[] =
    "<CharacterList><Character Name=\"Ann\" ID=\"3\"/><Character Name=\"Bob\" ID=\"5\"/>"
    "<Character Name=\"Cid\"/><Character ID=\"7\"/></CharacterList>";

const char kCharDialogFull[] =
    "<?xml version=\"1.0\"?>\n<Dialog EndTime=\"6\">\n<StartTalkAction Name=\"a_start\"/>"
    "<StopTalkAction Name=\"a_stop\"/><EndDialogAction Name=\"a_dialog_end\"/>\n"
    "<Talk Time1=\"0.5\" Time2=\"1.5\"/><Talk Time1=\"1.5\" Time2=\"2\" StartTalkAction=\"a_dialog_start_talk\"/>"
    "<Talk Time1=\"3\" Time2=\"4\" StopTalkAction=\"a_dialog_stop_talk\"/>\n"
    "<Text Time1=\"0\" Time2=\"2\" Text=\"t_cut\" ICO=\"Bob\"/><Text Time1=\"2\" Time2=\"4\" Text=\"t_tr\"/>"
    "<Text Time1=\"4\" Time2=\"5\" Text=\"t_plain\"/><Text Time1=\"5\" Time2=\"6\" ICO=\"Ann\"/>\n"
    "<Sound Time=\"0\" Name=\"s_intro\"/><Sound Time=\"2\" Name=\"s_mid\"/><Action Time=\"1\" Name=\"a_cue\"/>"
    "<Action Time=\"5\" Name=\"a_late\"/>\n<SkipTime Time=\"2\"/><SkipTime Time=\"4\"/><SkipTime/>\n</Dialog>\n";
const char kCharDialogLines[] = "<dialog endtime=\"3\"><text time1=\"0\" time2=\"1\" text=\"t1\"/>"
                                "<text time1=\"1\" time2=\"3\" text=\"t_missing\"/></dialog>";
const char kCharDialogTest[] = "<Dialog Test=\"t\" TestTime=\"2\"><Sound Time=\"1\" Name=\"s\"/></Dialog>";
const char kCharDialogTestOne[] = "<Dialog Test=\"solo\"/>";
const char kCharDialogTestNone[] = "<Dialog Test=\"none\" EndTime=\"2\"/>";
const char kCharDialogOdd[] = "<Dialog EndTime=\"nan\" TestTime=\"-1\" Test=\"t\"><Talk Time1=\"inf\"/>"
                              "<SkipTime Time=\"-5\"/><Sound Time=\"1e30\"/></Dialog>";

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::pair<const char*, const char*> dialogs[] = {
        {"full", kCharDialogFull},        {"lines", kCharDialogLines},        {"test", kCharDialogTest},
        {"test-one", kCharDialogTestOne}, {"test-none", kCharDialogTestNone}, {"odd", kCharDialogOdd},
        {"no-root", "<Other/>"},
    };
    for (const auto& [name, dialog] : dialogs)
    {
        const std::string body = std::string(dialog) + '\0' + kCharDialogCharacters;
        seeds.Add(std::string("slow-") + name, std::string(1, '\x04') + body);
        seeds.Add(std::string("fast-log-") + name, std::string(1, '\x51') + body);
    }
    seeds.Add("no-list", std::string(1, '\x06') + kCharDialogFull);
    // Speakers the list does not name, and one it names without an ID.
    seeds.Add("missing-and-no-id", std::string(1, '\x04') +
                                       "<Dialog EndTime=\"2\"><Text Time1=\"0\" Time2=\"1\" ICO=\"Zed\"/>"
                                       "<Text Time1=\"1\" Time2=\"2\" ICO=\"Cid\"/></Dialog>" +
                                       '\0' + kCharDialogCharacters);
}
