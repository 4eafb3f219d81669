// The dialog manager: the dialog file's tables, a dialog run frame by frame (which balloon shows what, when each
// step ends, which events fire), the replacement text and its reload, and the failures.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "DialogTestSupport.h"
#include "dialogs/DialogManager.h"
#include "engine/objects/ScriptedMouse.h"
#include "support/LogCapture.h"

namespace
{

using dialogtest::DialogXml;
using dialogtest::SDialogFile;
using qorgame::CDialogManager;

// Writes each event as "<code> <payload>".
class CListener : public qorgame::CBaseObject
{
public:
    bool Render() override { return true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    bool Release(int32_t) override { return true; }
    void OnEvent(uint32_t code, void* data) override
    {
        const auto* text = static_cast<const std::wstring*>(data);
        std::string line;
        switch (code)
        {
            case qorgame::kDialogEventStart:
                line = "start " + guitest::Narrow(text[0]);
                break;
            case qorgame::kDialogEventEnd:
                line = "end " + guitest::Narrow(text[0]);
                break;
            case qorgame::kDialogEventOpen:
                line = "open " + guitest::Narrow(text[0]) + " " + guitest::Narrow(text[1]);
                break;
            case qorgame::kDialogEventClose:
                line = "close " + guitest::Narrow(text[0]) + " " + guitest::Narrow(text[1]);
                break;
            default:
                line = "?";
        }
        events += (events.empty() ? "" : ", ") + line;
    }
    std::string Take()
    {
        std::string out = events;
        events.clear();
        return out;
    }
    std::string events;
};

class Dialogs : public dialogtest::DialogTest
{
protected:
    std::unique_ptr<CDialogManager> Make(const std::string& xml = DialogXml())
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        EXPECT_FALSE(document.Error()) << xml;
        auto manager = std::make_unique<CDialogManager>();
        EXPECT_TRUE(manager->LoadFromDocument(&document, 0));
        manager->PushListEvent(&listener);
        return manager;
    }
    // The balloons in use: "<slot>:<state>:<text>" in pool order.
    static std::string Shown(const CDialogManager& manager)
    {
        std::string out;
        for (size_t i = 0; i < manager.GetCountMislya(); ++i)
        {
            if (manager.GetSlotState(i) != 0)
            {
                out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + std::to_string(manager.GetSlotState(i)) +
                       ":" + guitest::Narrow(manager.GetMislya(i)->GetText());
            }
        }
        return out;
    }
    CListener listener;
    objtest::CScriptedMouse mouse;
};

TEST_F(Dialogs, FileTables)
{
    SDialogFile file;
    // Duplicate names: the first wins; a nameless entry is skipped.
    file.positions += R"(<Position Name="left" x="999"/><Position x="1"/><Position Name="mid" y="3"
        HOrientation="center" VOrientation="TOP"/>)";
    file.begMoves += R"(<Move Name="fast" Time="0" ScaleBeg="-1" ScaleEnd="0" AlphaBeg="2" AlphaEnd="-1"/>
        <Move Name="Default" Time="9"/><Move Time="3"/>)";
    file.endMoves = "";
    file.dialogs += R"(<Dialog Name="steps">
          <Message PositionName="left" BegMove="fast" Perenos="1" PerenosString="-" MaxLenght="50" SizeX="70"
            Dock="0x140"><Text KeyText="other" NameText="start"/></Message>
          <Time Value="0"/><Time/><Message><Text Value="no place"/></Message>
          <Message PositionName="left"><Text/></Message>
          <Unknown/><Time Value="0.5"/>
        </Dialog>
        <Dialog Name="empty"><Time Value="-1"/><Message PositionName="left"/></Dialog>
        <Dialog Name="talk"><Stop/></Dialog>
        <Dialog><Click/></Dialog>
        <Dialog Name="after"><Click/></Dialog>)";
    auto manager = Make(DialogXml(file));

    const auto& positions = manager->GetPositions();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions.at(L"left").m_vPoint.x, -100.0f);
    EXPECT_EQ(positions.at(L"left").m_iHOrientation, 0);
    EXPECT_EQ(positions.at(L"left").m_iVOrientation, 8);
    EXPECT_EQ(positions.at(L"right").m_iHOrientation, 2);
    EXPECT_EQ(positions.at(L"right").m_iVOrientation, 4);
    // Keywords are exact: "center" is not "CENTER" (and falls back to the centre anyway).
    EXPECT_EQ(positions.at(L"mid").m_iHOrientation, 1);
    EXPECT_EQ(positions.at(L"mid").m_iVOrientation, 0);
    EXPECT_EQ(positions.at(L"mid").m_vPoint.y, 3.0f);

    const auto& beg = manager->GetBegMoves();
    ASSERT_EQ(beg.size(), 2u);
    EXPECT_EQ(beg.at(L"Default").Time, 0.5f);
    const CDialogManager::SMoveInfo& fast = beg.at(L"fast");
    EXPECT_EQ(fast.Time, 1.0f);
    EXPECT_EQ(fast.ScaleBeg, 0.1f);
    EXPECT_EQ(fast.ScaleEnd, 0.1f);
    EXPECT_EQ(fast.AlphaBeg, 1.0f);
    EXPECT_EQ(fast.AlphaEnd, 0.0f);
    // No close move in the file: the built-in one.
    const CDialogManager::SMoveInfo& end = manager->GetEndMoves().at(L"Default");
    EXPECT_EQ(manager->GetEndMoves().size(), 1u);
    EXPECT_EQ(end.Time, 1.0f);
    EXPECT_EQ(end.AlphaBeg, 1.0f);
    EXPECT_EQ(end.AlphaEnd, 0.0f);
    EXPECT_EQ(end.ScaleBeg, 1.0f);
    EXPECT_EQ(end.ScaleEnd, 0.1f);

    // "empty" has no step, the second "talk" and every dialog after the nameless one are ignored.
    const auto& dialogs = manager->GetDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs.at(L"talk").m_Messages.size(), 8u);
    const auto& steps = dialogs.at(L"steps").m_Messages;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].m_iType, CDialogManager::MESSAGE_TEXT);
    EXPECT_EQ(steps[0].m_sText, L""); // the group "other" has no such phrase
    EXPECT_EQ(std::wstring(steps[0].m_KeyText.m_KeyText), L"other");
    EXPECT_EQ(steps[0].m_sBegMove, L"fast");
    EXPECT_EQ(steps[0].m_sEndMove, L"Default");
    EXPECT_EQ(steps[0].m_iPerenos, 1);
    EXPECT_EQ(steps[0].m_sPerenosString, L"-");
    EXPECT_EQ(steps[0].m_fMaxLenght, 50.0f);
    EXPECT_EQ(steps[0].m_fSizeX, 70.0f);
    EXPECT_EQ(steps[0].m_dwDock, 0x140u);
    EXPECT_EQ(steps[1].m_iType, CDialogManager::MESSAGE_TIME);
    EXPECT_EQ(steps[1].m_fTime, 0.5f);
    // The text from the default group, and the root's defaults.
    const auto& talk = dialogs.at(L"talk").m_Messages;
    EXPECT_EQ(talk[1].m_sText, L"Start");
    EXPECT_EQ(talk[1].m_fMaxLenght, 400.0f);
    EXPECT_EQ(talk[2].m_iType, CDialogManager::MESSAGE_CLICK);
    EXPECT_EQ(talk[7].m_iType, CDialogManager::MESSAGE_STOP);
    // Five messages read before the last separator of "talk".
    EXPECT_EQ(manager->GetCountMislya(), 5u);
}

TEST_F(Dialogs, RunFrameByFrame)
{
    auto manager = Make();
    struct Frame
    {
        const char* mouse; // the left button's states this frame
        bool next;         // NextMessage before the frame
        const char* events;
        const char* shown;
        bool active;
    };
    // 0.25 s a frame; balloons open and close in 0.5 s.
    const Frame frames[] = {
        {"", false, "open left talk, open right talk", "0:1:ab 1:1:Start", true},
        // A click while the group's first balloon still opens is ignored.
        {"1", false, "", "0:1:ab 1:1:Start", true},
        {"1", false, "close left talk, close right talk", "0:-1:ab 1:-1:Start", true},
        // The next group opens while the last one still closes.
        {"", false, "open left talk", "2:1:cd", true},
        {"", false, "", "2:1:cd", true},
        // A click passes a running Time step.
        {"1", false, "close left talk", "2:-1:cd", true},
        // "nowhere" is dropped; the next message takes the first free balloon.
        {"", false, "open right talk", "0:1:ef", true},
        {"1", false, "", "0:1:ef", true},
        {"", true, "close right talk, end talk", "0:-1:ef", false},
        {"", false, "", "", false},
        {"1", false, "", "", false},
    };
    ASSERT_TRUE(manager->StartDialog(L"talk", nullptr, nullptr));
    EXPECT_EQ(listener.Take(), "start talk");
    EXPECT_TRUE(manager->GetActive());
    int index = 0;
    for (const Frame& f : frames)
    {
        mouse.frame = f.mouse;
        if (f.next)
        {
            manager->NextMessage();
        }
        EXPECT_EQ(manager->Update(0.25f, nullptr), 0);
        EXPECT_EQ(listener.Take(), f.events) << "frame " << index;
        EXPECT_EQ(Shown(*manager), f.shown) << "frame " << index;
        EXPECT_EQ(manager->GetActive(), f.active) << "frame " << index;
        ++index;
    }
    EXPECT_EQ(manager->GetTempNameDialog(), L"talk");
}

TEST_F(Dialogs, TimedStepEndsByItselfAndBalloonsDrawWhileInUse)
{
    SDialogFile file;
    file.dialogs = R"(<Dialog Name="wait"><Message PositionName="right" Dock="0x10"><Text Value="ab"/></Message>
        <Time Value="0.6"/></Dialog>)";
    auto manager = Make(DialogXml(file));
    ASSERT_EQ(manager->GetCountMislya(), 1u);
    ASSERT_TRUE(manager->StartDialog(L"wait", nullptr, nullptr));
    listener.Take();
    const char* timeline[] = {"open right wait", "", "close right wait, end wait", "", ""};
    for (const char* expected : timeline)
    {
        manager->Update(0.25f, nullptr);
        EXPECT_EQ(listener.Take(), expected);
    }
    EXPECT_EQ(Shown(*manager), "");

    // The balloon stands at its position, anchored right, and is drawn only while its slot is in use.
    ASSERT_TRUE(manager->StartDialog(L"wait", nullptr, nullptr));
    manager->Update(0.25f, nullptr);
    qorgame::CMislya* balloon = manager->GetMislya(0);
    EXPECT_EQ(balloon->GetPosition3D().x, 100.0f);
    EXPECT_EQ(balloon->GetTailColumn(), 4);
    EXPECT_EQ(balloon->GetDock(), 0x10u);
    Journal().Take();
    EXPECT_TRUE(manager->Render());
    EXPECT_NE(Journal().Take().find("'ab'"), std::string::npos);
    manager->Stop(0);
    EXPECT_FALSE(manager->GetActive());
    EXPECT_EQ(Shown(*manager), "");
    manager->Render();
    EXPECT_EQ(Journal().Take(), "");
}

TEST_F(Dialogs, ReplacementTextAndReload)
{
    auto manager = Make();
    qorgame::SInitInfoKeyText key;
    qorgame::CopyFixedText(key.m_KeyText, std::wstring(L"menu"));
    qorgame::CopyFixedText(key.m_NameText, std::wstring(L"start"));
    ASSERT_TRUE(manager->StartDialog(L"talk", L"Custom", &key));
    manager->Update(0.25f, nullptr);
    // Only the first balloon that opens takes the replacement.
    EXPECT_EQ(Shown(*manager), "0:1:Custom 1:1:Start");
    manager->ReLoadTexts();
    // The replacement follows its key; a literal text stays.
    EXPECT_EQ(Shown(*manager), "0:1:Start 1:1:Start");

    // An unknown dialog: false, no event, and the manager is inactive.
    listener.Take();
    EXPECT_FALSE(manager->StartDialog(L"nothing", nullptr, nullptr));
    EXPECT_FALSE(manager->GetActive());
    EXPECT_EQ(listener.Take(), "");
}

// A listener that, the first time it hears one event, starts another dialog or stops the manager.
class CActingListener : public CListener
{
public:
    CActingListener(CDialogManager& manager, uint32_t code, const wchar_t* start)
        : m_Manager(manager), m_Code(code), m_Start(start)
    {
    }
    void OnEvent(uint32_t code, void*) override
    {
        if (code != m_Code || m_bDone)
        {
            return;
        }
        m_bDone = true;
        if (m_Start != nullptr)
        {
            m_Manager.StartDialog(m_Start, nullptr, nullptr);
        }
        else
        {
            m_Manager.Stop(0);
        }
    }

private:
    CDialogManager& m_Manager;
    uint32_t m_Code;
    const wchar_t* m_Start;
    bool m_bDone = false;
};

TEST_F(Dialogs, ListenersMayStartOrStopDialogsFromTheirEvents)
{
    SDialogFile file;
    file.dialogs += R"(<Dialog Name="short"><Message PositionName="right"><Text Value="zz"/></Message>
        <Time Value="0.5"/></Dialog>)";
    const struct Case
    {
        const char* what;
        uint32_t code;
        const wchar_t* start; // null: Stop
        const char* events;   // the frame of the event, then three more frames
        const char* active;
    } cases[] = {
        {"a closing balloon chains a shorter dialog", qorgame::kDialogEventClose, L"short",
         "close left talk, start short | open right short | close right short, end short | ", "YYNN"},
        {"a closing balloon stops every dialog", qorgame::kDialogEventClose, nullptr, "close left talk |  |  | ",
         "NNNN"},
        {"an opening balloon chains a dialog", qorgame::kDialogEventOpen, L"short",
         "open left talk, start short | open right short | close right short, end short | ", "YYNN"},
        {"an opening balloon stops every dialog", qorgame::kDialogEventOpen, nullptr, "open left talk |  |  | ",
         "NNNN"},
        {"the end of a dialog starts the next", qorgame::kDialogEventEnd, L"short", "", ""},
    };
    for (const Case& c : cases)
    {
        auto manager = Make(DialogXml(file));
        CActingListener actor(*manager, c.code, c.start);
        manager->PushListEvent(&actor);
        ASSERT_TRUE(manager->StartDialog(L"talk", nullptr, nullptr));
        listener.Take();
        if (c.code == qorgame::kDialogEventClose)
        {
            // Open the first group, then click it away once it is open.
            manager->Update(0.25f, nullptr);
            manager->Update(0.25f, nullptr);
            listener.Take();
            mouse.frame = "1";
        }
        std::string events;
        std::string active;
        for (int frame = 0; frame < 4 && c.active[0] != '\0'; ++frame)
        {
            manager->Update(0.25f, nullptr);
            mouse.frame = "";
            events += std::string(frame == 0 ? "" : " | ") + listener.Take();
            active += manager->GetActive() ? 'Y' : 'N';
        }
        if (c.active[0] == '\0')
        {
            // Played through: the end event starts the next dialog, which then plays on its own.
            mouse.frame = "1";
            for (int frame = 0; frame < 40 && manager->GetTempNameDialog() != L"short"; ++frame)
            {
                manager->NextMessage();
                manager->Update(0.25f, nullptr);
            }
            const std::string heard = listener.Take();
            EXPECT_NE(heard.find("end talk, start short"), std::string::npos) << heard;
            EXPECT_TRUE(manager->GetActive()) << c.what;
            mouse.frame = "";
            manager->Update(0.25f, nullptr);
            EXPECT_EQ(listener.Take(), "open right short") << c.what;
            continue;
        }
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(active, c.active) << c.what;
        manager->Render();
    }
}

TEST_F(Dialogs, ListenersAndFailures)
{
    auto manager = Make();
    CListener second;
    manager->PushListEvent(&second);
    manager->PushListEvent(&second);
    manager->PushListEvent(nullptr);
    manager->StartDialog(L"talk", nullptr, nullptr);
    EXPECT_EQ(second.Take(), "start talk");
    manager->EraseListEvent(&second);
    manager->EraseListEvent(nullptr);
    manager->StartDialog(L"talk", nullptr, nullptr);
    EXPECT_EQ(second.Take(), "");
    EXPECT_EQ(listener.Take(), "start talk, start talk");

    {
        qortest::LogCapture log;
        CDialogManager missing;
        EXPECT_FALSE(missing.Load(L"/no/such/dialogs.xml", 0));
        EXPECT_NE(log.Text().find("Open file xml /no/such/dialogs.xml"), std::string::npos);
    }
    // A file on disk, loaded by name; a broken template leaves its slots empty and their messages dropped.
    SDialogFile file;
    file.mislya = R"(<Mislya><Property><Font Name="Missing"/></Property></Mislya>)";
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/dialogs.xml", DialogXml(file)));
    qortest::LogCapture log;
    CDialogManager broken;
    EXPECT_TRUE(broken.Load(dir.Wide("game/dialogs.xml").c_str(), 0));
    EXPECT_NE(log.Text().find("Load mislya."), std::string::npos);
    EXPECT_EQ(broken.GetCountMislya(), 5u);
    EXPECT_EQ(broken.GetMislya(0), nullptr);
    broken.PushListEvent(&second);
    ASSERT_TRUE(broken.StartDialog(L"talk", nullptr, nullptr));
    broken.Update(0.25f, nullptr);
    EXPECT_EQ(second.Take(), "start talk");
    EXPECT_TRUE(broken.ReInit());
    broken.Render();
}

} // namespace
