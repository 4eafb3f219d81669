// The background widget: which skin it draws for each state, input and skin set; skins from "BackImage" and from
// the load name; a second entry freeing the one it replaces; alpha, copies and the skin setters.

#include <gtest/gtest.h>

#include <cstdio>

#include "GuiTestSupport.h"
#include "gui/GUIBackground.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"

using namespace guitest;
using qorgame::CGUIBackground;
using qormeshwriter::EMeshFormat;

namespace
{

class CTestBackground : public CGUIBackground
{
public:
    using CGUIBackground::CGUIBackground;
    using CGUIBackground::Load;
};

// Skin models, told apart on screen by where their stored transform puts them: x 1 Default, 2 Active, 3 Disable,
// 4 Down, 5 Focus, 11 the gamepad Default, 12 the gamepad Active.
class GuiBackground : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        using objtest::OneTriangleModel;
        WriteMesh("m/skins.qorm", EMeshFormat::Model,
                  {OneTriangleModel("all_def", Vec3f(1, 0, 0)), OneTriangleModel("all_sel", Vec3f(2, 0, 0)),
                   OneTriangleModel("all_dis", Vec3f(3, 0, 0)), OneTriangleModel("all_down", Vec3f(4, 0, 0)),
                   OneTriangleModel("all_foc", Vec3f(5, 0, 0)), OneTriangleModel("all", Vec3f(9, 0, 0)),
                   OneTriangleModel("only", Vec3f(1, 0, 0)), OneTriangleModel("two_def", Vec3f(1, 0, 0)),
                   OneTriangleModel("two_sel", Vec3f(2, 0, 0)), OneTriangleModel("pad_def", Vec3f(11, 0, 0)),
                   OneTriangleModel("pad_sel", Vec3f(12, 0, 0))});
    }
    void TearDown() override
    {
        qorcore::CGlobalGamepadGetInstance()->SetIsActive(false);
        GuiTest::TearDown();
    }

    std::unique_ptr<CTestBackground> Make(const std::string& xml)
    {
        document = std::make_unique<TiXmlDocument>();
        document->Parse(xml.c_str());
        auto background = std::make_unique<CTestBackground>();
        EXPECT_TRUE(background->Load(document->RootElement(), L"m/skins.qorm", L"", L"", 0)) << xml;
        return background;
    }
    std::unique_ptr<CTestBackground> Named(const char* loadName)
    {
        return Make(std::string("<Background Name=\"b\" LoadName=\"") + loadName + "\"/>");
    }
    // The x of the skin drawn, or "-" when none is.
    std::string Drawn(CGUIBackground& background)
    {
        Recorder().Take();
        EXPECT_TRUE(background.Render());
        const std::string journal = Recorder().Take();
        const size_t at = journal.find("world2D ");
        if (at == std::string::npos)
        {
            return "-";
        }
        return journal.substr(at + 8, journal.find(' ', at + 8) - at - 8);
    }

    objtest::CScriptedMouse mouse;
};

TEST_F(GuiBackground, SkinForEachState)
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    const struct Case
    {
        const char* what;
        const char* skins; // the load name: "all" five skins, "only" the bare name, "two" Default and Active
        bool enable, down, active, focus;
        bool touch, gamepad, interfaceControl, padSkins;
        const char* drawn;
    } cases[] = {
        {"default", "all", true, false, false, false, false, false, false, false, "1"},
        {"pointer over", "all", true, false, true, false, false, false, false, false, "2"},
        {"held", "all", true, true, true, false, false, false, false, false, "4"},
        {"focused", "all", true, false, false, true, false, false, false, false, "5"},
        {"over and focused: over first", "all", true, false, true, true, false, false, false, false, "2"},
        {"disabled, whatever else", "all", false, true, true, true, false, false, false, false, "3"},
        {"touch never shows the pointer-over skin", "all", true, false, true, false, true, false, false, false, "1"},
        {"touch, focused", "all", true, false, true, true, true, false, false, false, "5"},
        {"the load name alone is the Default skin", "only", true, false, false, false, false, false, false, false, "1"},
        {"disabled with only a Default skin", "only", false, false, false, false, false, false, false, false, "1"},
        {"held without a Down skin: over", "two", true, true, true, false, false, false, false, false, "2"},
        {"held without a Down skin, not over: Default", "two", true, true, false, false, false, false, false, false,
         "1"},
        {"focused without a Focus skin", "two", true, false, false, true, false, false, false, false, "1"},
        {"... in interface-control mode: Active", "two", true, false, false, true, false, false, true, false, "2"},
        {"gamepad skins only while the gamepad is in use", "all", true, false, false, false, false, false, false, true,
         "1"},
        {"gamepad Default", "all", true, false, false, false, false, true, false, true, "11"},
        {"gamepad Active", "all", true, false, true, false, false, true, false, true, "12"},
        {"gamepad, held: the mouse Down skin", "all", true, true, true, false, false, true, false, true, "4"},
    };
    for (const Case& c : cases)
    {
        auto background = Named(c.skins);
        if (c.padSkins)
        {
            const wchar_t* names[2] = {L"pad_def", L"pad_sel"};
            for (int i = 0; i < 2; ++i)
            {
                auto skin = new qorgame::CStaticObject3D();
                skin->SetRender2D(true);
                ASSERT_TRUE(skin->LoadModel(L"m/skins.qorm", names[i], 0x8));
                background->SetModel(i == 0 ? qorgame::TT_DEFAULT : qorgame::TT_ACTIVE, skin, true, true);
            }
        }
        background->SetEnable(c.enable);
        background->SetDown(c.down);
        background->SetActiv(c.active);
        background->SetFocusPr(c.focus);
        mouse.touch = c.touch;
        pad->SetIsActive(c.gamepad);
        pad->SetIsInterfaceControl(c.interfaceControl);
        EXPECT_EQ(Drawn(*background), c.drawn) << c.what;
    }
    pad->SetIsInterfaceControl(false);
}

TEST_F(GuiBackground, SkinsFromBackImage)
{
    qortest::LogCapture log;
    // Two Default entries: the second replaces (and frees) the first; Active from the element, the rest by name.
    auto background = Make(R"(<Background LoadName="all"><Property><BackImage>
        <Default><Static3D NameModel="all_foc"/></Default>
        <default><Static3D NameModel="all_dis"/></default>
        <Active><Static3D NameModel="all_down"/></Active>
        <Focus/>
        <Other><Static3D NameModel="all_sel"/></Other>
      </BackImage></Property></Background>)");
    EXPECT_EQ(Drawn(*background), "3");
    background->SetActiv(true);
    EXPECT_EQ(Drawn(*background), "4");
    background->SetActiv(false);
    background->SetFocusPr(true);
    EXPECT_EQ(Drawn(*background), "5") << "Focus found by name";
    EXPECT_EQ(background->GetFirstNameModel(), L"all_dis");

    // An explicit Default that fails stays in its slot: the name lookup does not replace it.
    auto failed = Make(R"(<Background LoadName="all"><Property><BackImage>
        <Default><Static3D NameModel="missing"/></Default></BackImage></Property></Background>)");
    EXPECT_NE(failed->GetModel(qorgame::TT_DEFAULT, false), nullptr);
    EXPECT_EQ(failed->GetModel(qorgame::TT_DEFAULT, false)->GetMesh().IsEmpty(), true);

    // A widget without skins draws its children only.
    auto bare = Named("nothing");
    EXPECT_EQ(Drawn(*bare), "-");
}

TEST_F(GuiBackground, AlphaCopiesAndSetters)
{
    auto background = Named("all");
    EXPECT_FLOAT_EQ(background->GetAlpha(), 1.0f);
    background->SetMaxAlpha(0.5f);
    EXPECT_FLOAT_EQ(background->GetAlpha(), 0.5f) << "the drawn alpha of the first skin";
    EXPECT_FLOAT_EQ(background->GetModel(qorgame::TT_FOCUS, false)->GetAlpha(), 0.5f);
    auto bare = Named("nothing");
    bare->SetMaxAlpha(0.5f);
    EXPECT_FLOAT_EQ(bare->GetAlpha(), 1.0f);

    {
        CTestBackground copy(*background);
        ASSERT_NE(copy.GetModel(qorgame::TT_DEFAULT, false), nullptr);
        EXPECT_NE(copy.GetModel(qorgame::TT_DEFAULT, false), background->GetModel(qorgame::TT_DEFAULT, false));
        EXPECT_EQ(Drawn(copy), "1");
    }
    EXPECT_EQ(Drawn(*background), "1") << "the source keeps its skins";

    // Types outside 0 to 4 change nothing and answer true; a skin taken out without deleting stays the caller's.
    qorcore::CTexture texture;
    EXPECT_TRUE(background->SetTexture(7, texture, false));
    EXPECT_TRUE(background->SetModel(7, nullptr, false, true));
    EXPECT_EQ(background->GetModel(7, false), nullptr);
    std::unique_ptr<qorgame::CBaseStaticObject> taken(background->GetModel(qorgame::TT_DEFAULT, false));
    EXPECT_TRUE(background->SetModel(qorgame::TT_DEFAULT, nullptr, false, false));
    EXPECT_EQ(Drawn(*background), "-");
    qortest::LogCapture log;
    EXPECT_FALSE(background->SetTexture(qorgame::TT_DEFAULT, L"missing.tga", false));
    EXPECT_NE(log.Text().find("Load texture background."), std::string::npos);
}

} // namespace
