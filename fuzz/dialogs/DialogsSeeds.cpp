// Seeds of the dialogs target: the dialog files of the dialog tests behind a few pick bytes, and near misses (no
// root, a broken balloon template, a nameless dialog first, an unclosed file).
#include <string>

#include "engine/dialogs/DialogFixtures.h"
#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    using dialogtest::DialogXml;
    using dialogtest::SDialogFile;
    seeds.Add("talk-memory", std::string(1, '\x00') + DialogXml());
    seeds.Add("talk-file-clicks", std::string(1, '\x0b') + DialogXml());

    SDialogFile wrapped;
    wrapped.root = R"(Def_Text_Key="menu" Perenos="1" PerenosString="-" MaxLenghtTextMislya="40")";
    wrapped.dialogs = R"(<Dialog Name="long"><Message PositionName="left" Dock="0x148" SizeX="30">
        <Text Value="ab cd ef gh ij ab cd ef"/></Message><Time Value="0.5"/>
        <Message PositionName="right" Dock="0x122" BegMove="none"><Text KeyText="menu" NameText="start"/></Message>
        <Click/><Message PositionName="left"><Text Value="x"/></Message></Dialog>
        <Dialog Name="second"><Stop/><Message PositionName="right"><Text Value="ab"/></Message><Stop/></Dialog>)";
    seeds.Add("wrapped-docked", std::string(1, '\x04') + DialogXml(wrapped));

    SDialogFile broken;
    broken.mislya = R"(<Mislya><Property><Font Name="Missing"/></Property></Mislya>)";
    seeds.Add("broken-template", std::string(1, '\x01') + DialogXml(broken));

    SDialogFile nameless;
    nameless.dialogs = "<Dialog><Click/></Dialog>" + nameless.dialogs;
    seeds.Add("nameless-first", std::string(1, '\x02') + DialogXml(nameless));

    seeds.Add("no-root", std::string(1, '\x00') + "<Other><Dialog Name='a'><Click/></Dialog></Other>");
    seeds.Add("unclosed", std::string(1, '\x01') + DialogXml().substr(0, 300));
}
